/*
 * Keeps rows in the base class's store and adds sorting, copying to and from other datasets, and a
 * master-detail filter. compareFieldValues is the shared ordering: sort uses it on its keys and
 * internalAcceptRow uses it to match detail fields to master values, with texts going on to
 * compareEstonian. The sort keys outlive a sort, so loadFromDataSet can put newly loaded rows in
 * the same order. Code that replaces or removes the stored rows must then reset the position and
 * notify, as the bulk methods do.
 */
#include "core/db/memdataset.h"

#include "core/db/datasource.h"
#include "core/util/translation.h"

#include <QCollator>
#include <QLocale>

namespace zq::db {
namespace {

// The Estonian alphabet (foreign letters in their usual places).
const QString kEstonianOrder = QString::fromUtf8("abcdefghijklmnopqrsšzžtuvwõäöüxy");

// Sort weight of one character for the built-in order: digits, then letters
// of the alphabet (accented foreign letters with their base letter), then the rest.
int weight(QChar c) {
    const QChar lower = c.toLower();
    if (lower.isDigit())
        return 100 + lower.digitValue();
    qsizetype i = kEstonianOrder.indexOf(lower);
    if (i < 0) {
        // Decomposing splits a letter from its mark: é becomes e plus an accent, index 4, weight
        // 1004. Accented s and z are kept out of this, so ś weighs 5347 instead of tying with s.
        const QString base = QString(lower).normalized(QString::NormalizationForm_D);
        if (!base.isEmpty() && base[0] != lower && (base[0] != u's' && base[0] != u'z'))
            i = kEstonianOrder.indexOf(base[0]);
    }
    if (i >= 0)
        return 1000 + int(i);
    // Stays within 10 to 99, below the digits at 100 to 109: a space (32) weighs 42.
    if (lower.isSpace() || lower.isPunct() || lower.isSymbol())
        return 10 + lower.unicode() % 90;
    return 5000 + lower.unicode();
}

// The first differing weight decides. When one text is the start of the other the shorter goes
// first, so "tee" precedes "teed"; weight folds case, so "Tee" and "tee" are equal.
int builtinCompare(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int wa = weight(a[i]);
        const int wb = weight(b[i]);
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return 0;
}

struct EstonianCollator {
    QCollator collator{QLocale(QLocale::Estonian, QLocale::Estonia)};
    bool usable = false;
    EstonianCollator() {
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // Without the Estonian rules (no ICU, no et_EE locale) z sorts after t.
        usable = collator.compare(QStringLiteral("z"), QStringLiteral("t")) < 0 &&
                 collator.compare(QString::fromUtf8("š"), QStringLiteral("t")) < 0 &&
                 collator.compare(QString::fromUtf8("õ"), QStringLiteral("w")) > 0;
    }
};

bool isNullValue(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
        return true;
    default:
        return v.metaType() == QMetaType::fromType<Decimal>();
    }
}

template <typename T> int cmp(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

int compareEstonian(const QString& a, const QString& b) {
    // Built once per thread, so the probing in the constructor is not repeated for each comparison
    // and threads share no collator.
    thread_local EstonianCollator c;
    if (c.usable) {
        const int r = c.collator.compare(a, b);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    return builtinCompare(a, b);
}

int compareFieldValues(const QVariant& a, const QVariant& b) {
    const bool na = isNullValue(a);
    const bool nb = isNullValue(b);
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    const QMetaType dec = QMetaType::fromType<Decimal>();
    if (isNumber(a) && isNumber(b)) {
        if (a.metaType() == dec || b.metaType() == dec) {
            // A Decimal beside a non-double is compared as Decimal, keeping digits a double would
            // round away. When fromVariant yields nothing for either side, the double comparison
            // below takes over.
            if (a.typeId() != QMetaType::Double && b.typeId() != QMetaType::Double) {
                const auto da = Decimal::fromVariant(a);
                const auto db = Decimal::fromVariant(b);
                if (da && db)
                    return cmp(*da, *db);
            }
        }
        if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double || a.metaType() == dec ||
            b.metaType() == dec) {
            const double x = a.metaType() == dec ? a.value<Decimal>().toDouble() : a.toDouble();
            const double y = b.metaType() == dec ? b.value<Decimal>().toDouble() : b.toDouble();
            return cmp(x, y);
        }
        return cmp(a.toLongLong(), b.toLongLong());
    }
    // The type of a picks the comparison and b is converted to it. Pairs without a case here end
    // as texts, for example an Int beside a string.
    switch (a.typeId()) {
    case QMetaType::QDate:
        return cmp(a.toDate(), b.toDate());
    case QMetaType::QTime:
        return cmp(a.toTime(), b.toTime());
    case QMetaType::QDateTime:
        return cmp(a.toDateTime(), b.toDateTime());
    case QMetaType::Bool:
        return cmp(int(a.toBool()), int(b.toBool()));
    case QMetaType::QByteArray:
        return cmp(a.toByteArray(), b.toByteArray());
    default:
        return compareEstonian(a.toString(), b.toString());
    }
}

MemDataSet::MemDataSet(QObject* parent)
    : DataSet(parent) {}

// Closes here because virtual calls still reach this class's overrides; once the base destructor
// runs they no longer do.
MemDataSet::~MemDataSet() {
    closeForDestruction();
}

void MemDataSet::internalOpen() {}

void MemDataSet::internalClose() {}

void MemDataSet::internalPost(bool) {}

void MemDataSet::internalDelete() {}

// --- sorting -----------------------------------------------------------------

void MemDataSet::sort(const QList<SortKey>& keys) {
    // Names are looked up before m_sortKeys changes, so an exception from a lookup leaves the old
    // keys in place.
    QList<std::pair<int, bool>> order;
    for (const SortKey& k : keys)
        order.append({fieldByName(k.field).index(), k.descending});
    // Remembered even while closed, for a later load. An empty list clears the memory and leaves
    // the rows in their present order.
    m_sortKeys = keys;
    if (!isActive() || keys.isEmpty())
        return;
    checkBrowseMode();
    std::vector<int> slots;
    for (const auto& s : order)
        slots.push_back(field(s.first)->slot());
    // The rows passed in hold only the sort slots, in key order, so position k is the k-th key and
    // not the k-th field.
    sortStoredRows(slots, [&](const RowValues& a, const RowValues& b) {
        for (qsizetype k = 0; k < order.size(); ++k) {
            const int c = compareFieldValues(a.at(k), b.at(k));
            // Descending swaps the test for nulls too, so they come last. With A ascending and B
            // descending, rows (1,5) and (1,7) tie on A, and 7 goes first.
            if (c != 0)
                return order[k].second ? c > 0 : c < 0;
        }
        return false;
    });
}

void MemDataSet::sortBy(const QString& fieldName, bool descending) {
    sort({SortKey{fieldName, descending}});
}

// --- copying -----------------------------------------------------------------

void MemDataSet::loadFromDataSet(DataSet& source) {
    // Loading from itself would remove the very rows to be copied.
    if (&source == this)
        return;
    if (!source.isActive())
        source.open();
    if (fieldCount() == 0) {
        close();
        for (int i = 0; i < source.fieldCount(); ++i) {
            const Field& sf = *source.field(i);
            const FieldType t = sf.dataType() == FieldType::Unknown ? FieldType::VarChar : sf.dataType();
            Field& f = addField(sf.fieldName(), t, sf.size());
            f.assignProperties(sf);
            // Cleared after assignProperties, so the new fields can be written here whatever the
            // source field's setting.
            f.setReadOnly(false);
        }
    }
    if (isActive())
        cancel();
    else
        open();
    QList<std::pair<Field*, Field*>> pairs; // mine, theirs
    for (int i = 0; i < fieldCount(); ++i)
        if (Field* sf = source.findField(field(i)->fieldName()); sf && field(i)->isData())
            pairs.append(std::make_pair(field(i), sf));
    disableControls();
    // A failure after removeAllRows leaves the rows copied so far. The position is still reset,
    // the change announced and the controls enabled again before the exception passes on.
    try {
        removeAllRows();
        // Everything is fetched first so that fetchedCount covers all rows; reading by row number
        // then leaves the source's position alone.
        source.fetchAll();
        for (int row = 0; row < source.fetchedCount(); ++row) {
            RowValues values(fieldCount());
            for (const auto& [mine, theirs] : pairs)
                values[mine->slot()] = mine->convert(source.rowValue(row, *theirs));
            // Goes straight into the store without append and post, so internalInitRecord puts no
            // master values over the copied ones.
            appendStoredRow(std::move(values));
        }
        if (!m_sortKeys.isEmpty())
            sort(m_sortKeys);
        resetPosition();
        notifyDataSetChanged();
    } catch (...) {
        resetPosition();
        notifyDataSetChanged();
        enableControls();
        throw;
    }
    enableControls();
}

void MemDataSet::saveToDataSet(DataSet& destination) {
    // Appending to itself would add to the rows the loop below is counting.
    if (&destination == this)
        return;
    if (!isActive())
        return;
    checkBrowseMode();
    if (!destination.isActive())
        destination.open();
    QList<std::pair<Field*, Field*>> pairs; // mine, theirs
    for (int i = 0; i < fieldCount(); ++i) {
        Field* df = destination.findField(field(i)->fieldName());
        if (df && df->isData() && !df->isReadOnly())
            pairs.append(std::make_pair(field(i), df));
    }
    for (int row = 0; row < fetchedCount(); ++row) {
        destination.append();
        try {
            for (const auto& [mine, theirs] : pairs)
                theirs->setValue(rowValue(row, *mine));
            destination.post();
        } catch (...) {
            // Abandons only the row being written; rows posted before the failure stay in the
            // destination.
            destination.cancel();
            throw;
        }
    }
}

void MemDataSet::emptyTable() {
    if (!isActive()) {
        open();
        return;
    }
    cancel();
    removeAllRows();
    resetPosition();
    notifyDataSetChanged();
}

// --- detail range ------------------------------------------------------------

void MemDataSet::setMasterFields(const QString& fields) {
    m_masterFields = fields;
    if (isActive())
        checkMaster(true);
}

void MemDataSet::setDetailFields(const QString& fields) {
    m_detailFields = fields;
    if (isActive())
        checkMaster(true);
}

// With any of the three parts missing there is no range, and internalAcceptRow lets every row
// through.
bool MemDataSet::rangeActive() const {
    return masterSource() && !m_masterFields.isEmpty() && !m_detailFields.isEmpty();
}

QStringList MemDataSet::masterLinkFields() const {
    return rangeActive() ? splitFieldNames(m_masterFields) : QStringList();
}

bool MemDataSet::internalAcceptRow() const {
    if (!rangeActive())
        return true;
    const DataSet* master = masterDataSet();
    // A master without a current row shows no details, rather than all of them.
    if (!master || master->currentRow() < 0)
        return false;
    const QStringList detail = splitFieldNames(m_detailFields);
    const QVariantList keys = masterValues();
    for (qsizetype i = 0; i < detail.size() && i < keys.size(); ++i) {
        const Field* f = findField(detail[i]);
        // A null master value matches nothing, not even a null detail field, although
        // compareFieldValues calls two nulls equal.
        if (!f || isNullValue(keys[i]) || compareFieldValues(f->value(), keys[i]) != 0)
            return false;
    }
    return true;
}

// Gives a new row the values internalAcceptRow tests for, so it belongs to the current master row
// when those values are not null.
void MemDataSet::internalInitRecord() {
    if (!rangeActive())
        return;
    const QStringList detail = splitFieldNames(m_detailFields);
    const QVariantList keys = masterValues();
    for (qsizetype i = 0; i < detail.size() && i < keys.size(); ++i)
        if (const Field* f = findField(detail[i]))
            setFieldValueDirect(*f, keys[i]);
}

void MemDataSet::masterChanged() {
    if (!isActive())
        return;
    checkBrowseMode();
    rebuildView();
}

} // namespace zq::db
