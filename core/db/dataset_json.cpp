/*
 * Writes dataset records as indented JSON text by mutual recursion. DataSetToJsonArray walks the
 * rows and calls RecordToJson for each, which writes the fields through FieldToJsonValue and then
 * calls DataSetToJsonArray again for the detail datasets that have an entry. The options and the
 * detail entries go down unchanged, so one flat list of entries serves every depth of nesting.
 */
#include "core/db/dataset_json.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/util/json.h"

#include <QScopeGuard>

namespace zq::db {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kStep = QStringLiteral("   ");

// Blank parts are dropped: "A; B;;" gives A and B.
QStringList fieldList(const QString& text) {
    QStringList names;
    for (const QString& part : text.split(u';'))
        if (const QString name = part.trimmed(); !name.isEmpty())
            names << name;
    return names;
}

// The inside of the string literal: the member names are escaped like texts.
QString escapedName(const QString& name) {
    const QString quoted = zq::util::JsonQuoteString(name);
    return quoted.mid(1, quoted.size() - 2);
}

struct DetailToWrite {
    DataSet* ds;
    QString member;
    QString booleanFields;
};

// The datasets that follow ds as their master: those the entries name, and
// those among the objects beside ds (its owner's children) whose name an
// entry gives; in the owner's order, then in the entries' order.
QList<DetailToWrite> detailsToWrite(DataSet& ds, const TJsonDetails& entries) {
    // Two passes find the candidates: first the datasets under the same owner, then the ones an
    // entry points to directly, which may belong to another owner. The contains() check keeps a
    // dataset found both ways from being written twice.
    QList<DataSet*> candidates;
    if (QObject* owner = ds.parent())
        for (DataSet* d : owner->findChildren<DataSet*>())
            if (d->masterDataSet() == &ds)
                candidates << d;
    for (const TJsonDetailEntry& e : entries)
        if (e.detail && e.detail->masterDataSet() == &ds && !candidates.contains(e.detail))
            candidates << e.detail;
    QList<DetailToWrite> out;
    for (DataSet* d : candidates) {
        // An entry that points to the dataset wins over one that only gives its name, wherever
        // they stand in the list.
        const TJsonDetailEntry* found = nullptr;
        for (const TJsonDetailEntry& e : entries)
            if (e.detail == d) {
                found = &e;
                break;
            }
        if (!found)
            for (const TJsonDetailEntry& e : entries)
                if (!e.detail && !d->objectName().isEmpty() && e.text == d->objectName()) {
                    found = &e;
                    break;
                }
        if (!found)
            continue;
        // "lines=PAID;SENT" gives member "lines" and boolean fields "PAID;SENT"; "=PAID" falls
        // back to the object name as member.
        const qsizetype eq = found->text.indexOf(u'=');
        QString member = eq < 0 ? found->text : found->text.left(eq);
        if (member.isEmpty())
            member = d->objectName();
        out.push_back({d, member, eq < 0 ? QString() : found->text.mid(eq + 1)});
    }
    return out;
}

// Being listed as boolean has an effect for these types only; a Double in the list is still
// written as a number.
bool isIntegerKind(FieldType type) {
    return type == FieldType::SmallInt || type == FieldType::Integer || type == FieldType::Boolean;
}

} // namespace

QString JsonQuote(const QString& text) {
    return zq::util::JsonQuoteString(text);
}

QString FieldToJsonValue(const Field& field, bool asBoolean, bool datesAsDateTime) {
    const FieldType type = field.dataType();
    // A null gives false here, so a reader cannot tell it from a stored 0.
    if ((asBoolean && isIntegerKind(type)) || type == FieldType::Boolean)
        return !field.isNull() && field.asLargeInt() != 0 ? QStringLiteral("true") : QStringLiteral("false");
    switch (type) {
    case FieldType::Float:
    case FieldType::Double:
    case FieldType::Numeric:
        // Fifteen significant digits hide the binary rounding tail: a sum held as
        // 0.30000000000000004 is written as 0.3.
        return field.isNull() ? QStringLiteral("0") : QString::number(field.asFloat(), 'g', 15);
    case FieldType::Char:
    case FieldType::VarChar:
    case FieldType::TextBlob:
        // Trimming removes the padding of fixed-length texts, so "AB   " becomes "AB". A text of
        // blanks only becomes "", not null.
        return field.isNull() ? QStringLiteral("null") : JsonQuote(field.asString().trimmed());
    case FieldType::Timestamp:
        return field.isNull() ? QStringLiteral("null")
                              : zq::util::DateTimeToJsonXSDateTime(field.asDateTime());
    case FieldType::Date:
        if (field.isNull())
            return QStringLiteral("null");
        return datesAsDateTime ? zq::util::DateTimeToJsonXSDateTime(field.asDateTime())
                               : zq::util::DateToJsonXSDate(field.asDateTime().date());
    case FieldType::Time:
        if (field.isNull())
            return QStringLiteral("null");
        // A time has no day of its own, so the date-time form places it on 1899-12-30.
        if (datesAsDateTime)
            return zq::util::DateTimeToJsonXSDateTime(QDateTime(QDate(1899, 12, 30), field.value().toTime()));
        return zq::util::TimeToJsonXSTime(field.value().toTime());
    default:
        // This text goes out without quotes, as an integer 42 does.
        return field.isNull() ? QStringLiteral("null") : field.asString();
    }
}

QString RecordToJson(DataSet& ds, const QString& booleanFields, const QString& indent,
                     const TJsonWriteOptions& options, const TJsonDetails& details, bool braces) {
    QString out;
    const QString member = braces ? indent + kStep : indent;
    if (braces)
        out += indent + u'{' + kCrLf;
    // Finds the last field that will really be written, because i < last below tells JsonPairText
    // whether another field follows. With A and B visible and C hidden, last is 1 and B ends the
    // list.
    int last = ds.fieldCount() - 1;
    if (options.visibleOnly)
        while (last >= 0 && !ds.field(last)->isVisible())
            --last;
    QList<DetailToWrite> toWrite;
    if (!details.isEmpty())
        for (const DetailToWrite& d : detailsToWrite(ds, details)) {
            // A detail opened here stays open afterwards.
            if (options.openDetails && !d.ds->isActive())
                d.ds->open();
            if (d.ds->isActive())
                toWrite << d;
        }
    const QStringList booleans = fieldList(booleanFields);
    for (int i = 0; i <= last; ++i) {
        const Field& f = *ds.field(i);
        if (options.visibleOnly && !f.isVisible())
            continue;
        // Only the written name follows displayNames; the boolean list is matched against the
        // field name in either case.
        const QString name = options.displayNames ? f.displayLabel() : f.fieldName();
        out +=
            zq::util::JsonPairText(member, escapedName(name),
                                   FieldToJsonValue(f, booleans.contains(f.fieldName(), Qt::CaseInsensitive),
                                                    options.datesAsDateTime),
                                   i < last) +
            kCrLf;
    }
    // The last field was written as the end of the list, so each detail brings its own comma in
    // front. The recursive call gets the same entries; at the next level they count only for
    // datasets whose master is d.ds, which ends the recursion where no such dataset is left.
    for (const DetailToWrite& d : toWrite) {
        const QString head = member + QStringLiteral(", \"") + escapedName(d.member) + u'"';
        if (d.ds->isEmpty())
            out += head + QStringLiteral(": []") + kCrLf;
        else
            out += head + u':' + kCrLf +
                   DataSetToJsonArray(true, *d.ds, d.booleanFields, member, options, details);
    }
    if (braces)
        out += indent + u'}' + kCrLf;
    return out;
}

QString DataSetToJsonArray(bool allRows, DataSet& ds, const QString& booleanFields, const QString& indent,
                           const TJsonWriteOptions& options, const TJsonDetails& details) {
    const QString row = indent + kStep;
    QString out = indent + u'[' + kCrLf;
    if (!ds.isEmpty()) {
        if (!allRows) {
            out += RecordToJson(ds, booleanFields, row, options, details, true);
        } else {
            // The walk moves the cursor, so the place is remembered first. The guard also runs
            // when a row throws, and it goes back to the bookmark before enabling the controls, so
            // they do not show the rows passed on the way.
            const Bookmark here = ds.bookmark();
            ds.disableControls();
            const auto back = qScopeGuard([&] {
                if (ds.bookmarkValid(here))
                    ds.gotoBookmark(here);
                ds.enableControls();
            });
            bool first = true;
            for (ds.first(); !ds.eof(); ds.next()) {
                // The comma stands on a line of its own between two rows, since each record
                // already ends with a line break.
                if (!first)
                    out += row + u',' + kCrLf;
                first = false;
                out += RecordToJson(ds, booleanFields, row, options, details, true);
            }
        }
    }
    out += indent + u']' + kCrLf;
    return out;
}

} // namespace zq::db
