// Every print form the demo stores (TRYKIVORMID of the central and the
// company database) rendered with the longest values its fields hold: a
// field takes the declared width of the database column of its name (texts
// of that length, dates, whole numbers of seven digits, amounts below a
// thousand million), and no text box may overlap another or cut its text.

#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "tests/support/db_fixture.h"
#include "tests/support/report_layout_check.h"
#include "tests/support/report_long_values.h"
#include "ui/printdata/summa_s0nadega_function.h"
#include "ui/printforms/printform.h"
#include "ui/report/barcode.h"
#include "ui/report/datasource.h"
#include "ui/report/elements.h"

#include <QDate>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

namespace zq::test {
namespace {

// A column of the database by its name: its kind and declared length.
struct ColumnKind {
    // Text with length 0 is also what a lookup gives for a name that no table has; such a field is
    // later filled with 100 characters.
    enum Kind { Text, Date, Integer, Amount } kind = Text;
    int length = 0;
};

// The widest declaration of every column name in the database's tables.
QMap<QString, ColumnKind> columnKinds(zq::db::Database& db) {
    // Only the catalogue is read, and the transaction is this function's own, finished before the
    // caller starts its query on the forms.
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    // Firebird keeps a column's name in RDB$RELATION_FIELDS and its type in the domain the column
    // points to, hence the join. TRIM removes the padding of the system names, without which a
    // lookup by field name would miss. System tables are left out.
    zq::db::Query q(tr, QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
                                       "COALESCE(F.RDB$CHARACTER_LENGTH, 0), COALESCE(F.RDB$FIELD_SCALE, 0) "
                                       "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
                                       "ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                       "WHERE COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0"));
    q.open();
    QMap<QString, ColumnKind> out;
    while (q.next()) {
        const QString name = q.value(0).toString();
        const int type = q.value(1).toInt(), length = q.value(2).toInt(), scale = q.value(3).toInt();
        // Scaled integers have a negative scale: type 16 with scale -2 becomes an Amount, with
        // scale 0 an Integer. A type not listed below stays Text with its character length, which
        // is 0 where the catalogue has none.
        ColumnKind k;
        // Firebird's type codes: 12 date, 35 timestamp, 7/8/16 integers
        // (scaled: exact numbers), 10/27 floating, 14/37 texts.
        if (type == 12 || type == 35)
            k.kind = ColumnKind::Date;
        else if ((type == 7 || type == 8 || type == 16) && scale == 0)
            k.kind = ColumnKind::Integer;
        else if (type == 7 || type == 8 || type == 16 || type == 10 || type == 27)
            k.kind = ColumnKind::Amount;
        else
            k.length = length;
        // One name can occur in many tables. The first row sets the kind, and only a longer text
        // replaces a text: lengths 40, 60 and 50 leave 60. A text never displaces a number or a
        // date.
        const auto it = out.constFind(name);
        if (it == out.cend() ||
            (k.kind == ColumnKind::Text && it->kind == ColumnKind::Text && k.length > it->length))
            out.insert(name, k);
    }
    return out;
}

// The named sources of a stored form with rows of the longest values of
// the fields its elements, expressions and barcodes name.
class LongStoredRows {
public:
    // Works in two passes: it first collects, per source, the fields that the form mentions, then
    // builds one source for each with rows of the widest values and hands it to the report.
    LongStoredRows(zq::printforms::PrintForm& form, const QMap<QString, ColumnKind>& kinds) {
        using namespace zq::report;
        QMap<QString, QStringList> fields; // by source name, upper case
        QSet<QString> barcodeFields;
        // Source names are gathered in upper case, so that different spellings end in one source.
        // A field is listed once, whatever its case, in the spelling met first. An element without
        // a source or a field adds nothing.
        const auto need = [&fields](const QString& source, const QString& field) {
            if (source.isEmpty() || field.isEmpty())
                return;
            QStringList& list = fields[source.toUpper()];
            if (!list.contains(field, Qt::CaseInsensitive))
                list << field;
        };
        // Finds fields written with their source: "quRead.HIND * 2" gives quRead and HIND. Both
        // parts must start with a letter or an underscore, so a number like 1.5 does not match.
        static const QRegularExpression qualified(QStringLiteral("\\b([A-Za-z_]\\w*)\\.([A-Za-z_]\\w*)\\b"));
        const auto needIn = [&need](const QString& expression) {
            for (auto m = qualified.globalMatch(expression); m.hasNext();) {
                const auto found = m.next();
                need(found.captured(1), found.captured(2));
            }
        };
        Report& report = *form.report;
        // Indexing the map creates an entry with no fields, so the master source exists, and gives
        // rows to print, even when no element names a field of it. The sub-details below need the
        // same.
        if (!form.masterDataSet.isEmpty())
            fields[form.masterDataSet.toUpper()];
        for (const auto& band : report.bands()) {
            if (auto* sub = dynamic_cast<ReportSubDetail*>(band.get()); sub && !sub->dataSetName().isEmpty())
                fields[sub->dataSetName().toUpper()];
            for (const auto& e : band->elements()) {
                // A barcode is asked about twice: here for its data field, and further down for
                // its expression. Either may name the field it prints.
                if (auto* b = dynamic_cast<ReportFieldBinding*>(e.get())) {
                    need(b->dataSetName(), b->dataField());
                    // Kept by field name alone, so a field of the same name in another source is
                    // given the barcode value as well.
                    if (dynamic_cast<ReportBarcode*>(e.get()))
                        barcodeFields.insert(b->dataField().toUpper());
                }
                if (auto* x = dynamic_cast<ReportExpression*>(e.get()))
                    needIn(x->expression());
                if (auto* bc = dynamic_cast<ReportBarcode*>(e.get()))
                    needIn(bc->expression());
            }
        }
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
            auto rows = std::make_unique<VectorDataSource>(it.key(), it.value());
            QVariantList values;
            for (const QString& f : it.value()) {
                // A barcode field gets thirteen digits with a right EAN-13 check digit instead of
                // long text: 4 + 4 + 3 * (7 + 1) = 32, and 8 makes it 40. The amount is
                // -99999999999 with two decimals, that is -999999999.99, where the minus sign adds
                // to the width.
                const ColumnKind k = kinds.value(f.toUpper());
                if (barcodeFields.contains(f.toUpper()))
                    values << QStringLiteral("4740000000018");
                else if (k.kind == ColumnKind::Date)
                    values << QDate(2026, 12, 31);
                else if (k.kind == ColumnKind::Integer)
                    values << widestInteger(7).toLongLong();
                else if (k.kind == ColumnKind::Amount)
                    values << zq::Decimal(-99999999999LL, 2).toVariant();
                else
                    values << longText(k.length > 0 ? k.length : 100);
            }
            // Three equal rows make the detail bands repeat, so boxes of neighbouring rows can be
            // checked against each other too.
            for (int i = 0; i < 3; ++i)
                rows->addRow(values);
            report.addDataSource(rows.get());
            // The source of the master data set also drives the report. The key is in upper case
            // and the form's name may not be, hence the comparison without case.
            if (it.key().compare(form.masterDataSet, Qt::CaseInsensitive) == 0)
                report.setDataSource(rows.get());
            // Moving the pointer does not move the source, so the addresses given to the report
            // above stay valid.
            m_rows.push_back(std::move(rows));
        }
    }
    ~LongStoredRows() = default;

private:
    // Owns the sources, which the report knows only by address. This object must therefore live
    // until the pages are prepared.
    std::vector<std::unique_ptr<zq::report::VectorDataSource>> m_rows;
};

TEST(StoredPrintForms, EveryDemoFormHoldsTheLongestValuesOfItsFields) {
    // The function the document forms print their total in words with.
    zq::printdata::registerSummaSonadegaFunction();
    // Declared before the databases made in it, so it is destroyed after them, when their files
    // are closed.
    TempFolder folder;
    struct Db {
        const char* name;
        QStringList schema;
        const char* file;
    };
    // Counts the forms of both databases, since a test that found none would otherwise pass
    // without having checked anything.
    int forms = 0;
    for (const Db& d :
         {Db{"central", {QStringLiteral("central"), QStringLiteral("demo/central")}, "central.fdb"},
          Db{"company", {QStringLiteral("company"), QStringLiteral("demo/company")}, "demo.fdb"}}) {
        zq::db::Database db = databaseFromSchema(folder, d.schema, QString::fromLatin1(d.file));
        const QMap<QString, ColumnKind> kinds = columnKinds(db);
        zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
        zq::db::Query q(tr, QStringLiteral("SELECT VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU FROM TRYKIVORMID "
                                           "WHERE VORM_SISU IS NOT NULL ORDER BY VORM_ID"));
        q.open();
        while (q.next()) {
            ++forms;
            const QString what = QStringLiteral("%1 form %2 (class %3) \"%4\"")
                                     .arg(QString::fromLatin1(d.name), q.value(0).toString(),
                                          q.value(1).toString(), q.value(2).toString().trimmed());
            SCOPED_TRACE(what.toStdString());
            // A stored form that cannot be read throws here and ends the test; the trace above
            // tells which form it was.
            zq::printforms::PrintForm form = zq::printforms::printFormFromBytes(q.value(3).toByteArray());
            LongStoredRows rows(form, kinds);
            auto pages = form.report->prepare();
            // No pages would also mean no faults, so at least one page is required before the
            // layout is judged.
            ASSERT_GE(pages->pageCount(), 1);
            const QStringList faults = reportLayoutFaults(*pages);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        }
    }
    EXPECT_GT(forms, 0);
}

} // namespace
} // namespace zq::test
