// A received invoice made into an unconfirmed stock document in the engine:
// the sign of a credit invoice, a row without detail lines, additions, the
// penalty row, items by the supplier's code, and a locked period.
#include "tests/support/error_of.h"

#include "posting/einvoice/e_invoice_xml_binding_sums.h"
#include "posting/einvoice_imp/dmearveimp.h"
#include "tests/warehouse/stockdocs/ldok_fixture.h"
#include "warehouse/earve_laodok/earvelaodok.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so the overload has to sit in the
// namespace QString belongs to, which these macros open when Qt is built inside one. Declared in
// zq::test it would not be found, and a failed comparison of strings or string lists would not
// print as readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << s.toStdString();
}
QT_END_NAMESPACE

using namespace zq::einvoice_imp;
using namespace zq::warehouse;

namespace zq::test {
namespace {

// One received invoice and the document rows it must give. The XML fragments go into the invoice
// template unescaped, so they must be well-formed already.
struct StockCase {
    const char* name;
    QString type;    // DEB or CRE
    QString entries; // the ItemEntry elements
    QString penalty; // PenaltySum, empty for none
    // Expected rows: LISASTR|ART_ID|KOGUS|HIND_VAL|KOKKU_VAL|KOKKU_SOOD_VAL
    QStringList rows;
};

// Prints a failing case by its name; without this GoogleTest would dump the struct's raw bytes.
void PrintTo(const StockCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds one ItemEntry. The extra elements (%4) come before the description and the details after
// it. All four values are filled in by a single arg call, so a percent sign followed by a digit
// inside one of them is not taken for a placeholder.
QString entry(const char* text, const char* details, const char* sum, const char* extra = "") {
    return QStringLiteral(
               "<ItemEntry>%4<Description>%1</Description>%2<ItemSum>%3</ItemSum><VAT vatId=\"TAX\">"
               "<VATRate>24</VATRate><VATSum>0</VATSum></VAT></ItemEntry>")
        .arg(QString::fromUtf8(text), QLatin1String(details), QLatin1String(sum), QLatin1String(extra));
}

// The order matters: the tests below take element 1, the entry without detail lines, by its index.
// In the credit case the XML states 2 pieces and 20.00, both positive; the row must hold -2 and
// -20 while the price stays 20 / 2 = 10. In the addition case the price is 10 / 5 = 2 and
// KOKKU_VAL stays 10; only KOKKU_SOOD_VAL takes the -1.00 and becomes 9.
const StockCase kStockCases[] = {
    {"a credit invoice: negative quantities and sums",
     QStringLiteral("CRE"),
     entry("Joonlaud", "<ItemDetailInfo><ItemAmount>2</ItemAmount></ItemDetailInfo>", "20.00",
           "<SellerProductId>KA-JL-30</SellerProductId>"),
     QString(),
     {QStringLiteral("Joonlaud|JOONLAUD-30|-2|10|-20|-20")}},
    {"no detail lines: one piece",
     QStringLiteral("DEB"),
     entry("Teenus", "", "12.50"),
     QString(),
     {QStringLiteral("Teenus||1|12.5|12.5|12.5")}},
    {"an addition lowers the sum with discount",
     QStringLiteral("DEB"),
     entry("Vihik", "<ItemDetailInfo><ItemAmount>5</ItemAmount></ItemDetailInfo>", "10.00",
           "<SellerProductId>KA-VH-12</SellerProductId>")
         .replace(QStringLiteral("<VAT "), QStringLiteral("<Addition addCode=\"DSC\"><AddContent>"
                                                          "Allahindlus</AddContent><AddSum>-1.00"
                                                          "</AddSum></Addition><VAT ")),
     QString(),
     {QStringLiteral("Vihik|VIHIK|5|2|10|9")}},
    {"the penalty is a row of its own",
     QStringLiteral("DEB"),
     entry("Teenus", "", "5.00"),
     QStringLiteral("3.00"),
     {QStringLiteral("Teenus||1|5|5|5"), QStringLiteral("Viivis/trahv||1|3|3|3")}},
};

// Serves both TEST_P and TEST_F. A TEST_F has no parameter, so it must not call GetParam() and
// passes a StockCase of its own to invoice().
class StockDocTable : public LDokTest, public ::testing::WithParamInterface<StockCase> {
protected:
    // Debit and credit invoices are both given the operation SL, so the cases differ only in what
    // the invoice holds. MATCHING makes the statement overwrite a setting that is already there.
    void prepareDatabases() override {
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE OR INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) "
                                    "VALUES ('E_ARVE_XML_LAODOK_TEH_LIIK', 'SL') MATCHING (PARAM_NAME)"),
                     QStringLiteral("UPDATE OR INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) "
                                    "VALUES ('E_ARVE_XML_LAODOK_TEH_LIIK_KRED', 'SL') MATCHING "
                                    "(PARAM_NAME)")});
    }
    // Parses the case into an invoice handle; the document behind it is kept in doc, which the
    // next call replaces. An empty penalty leaves the whole PenaltySum element out instead of
    // stating a zero. The default date lies in January 2026, which the locked period test relies
    // on.
    zq::einvoice::IXMLInvoice invoice(const StockCase& c, const char* date = "2026-01-20") {
        const QString xml =
            QStringLiteral(
                "<Invoice invoiceId=\"S1\"><InvoiceInformation><Type type=\"%1\"/><DocumentName>Arve"
                "</DocumentName><InvoiceNumber>KA-1</InvoiceNumber><InvoiceDate>%4</InvoiceDate>"
                "</InvoiceInformation><InvoiceSumGroup>%3<TotalSum>0</TotalSum><Currency>EUR</Currency>"
                "</InvoiceSumGroup><InvoiceItem><InvoiceItemGroup>%2</InvoiceItemGroup></InvoiceItem>"
                "</Invoice>")
                .arg(c.type, c.entries,
                     c.penalty.isEmpty() ? QString()
                                         : QStringLiteral("<PenaltySum>%1</PenaltySum>").arg(c.penalty),
                     QLatin1String(date));
        doc = zq::einvoice::TXMLDocument::LoadFromXml(xml.toUtf8());
        doc->SetReadView(true);
        return doc->handle(doc->objectFor<zq::einvoice::TXMLInvoice>(doc->rootElement()));
    }
    // The register row the import is started from, with the same invoice id and number as the XML.
    // It says DEB for the credit case too, so the negative sign expected there has to come from
    // the XML. The id is fixed: call this once in a test.
    int registerRow() {
        execAsOwner(sysFirma,
                    {QStringLiteral("INSERT INTO E_ARVE_IMP (E_ARVE_IMP_ID, INVOICE_ID, DOCUMENT_NAME, "
                                    "INVOICE_NUMBER, INVOICE_TYPE, SELLER_NAME, SELLER_REGNUMBER, TOTAL_SUM, "
                                    "SRC_TYPE_ID) VALUES (44001, 'S1', 'Arve', 'KA-1', 'DEB', 'Kontoriabi', "
                                    "'14603274', 0, 1)")});
        return 44001;
    }
    // Made on first use. The document types are loaded and given to the engine here, so a test has
    // to go through module() before the engine can make a document.
    TdmEArveImp& module() {
        if (!imp) {
            sets->LoadDokTypes(false);
            engine->SetDokDescSets(sets.get());
        }
        if (!imp)
            imp = std::make_unique<TdmEArveImp>(zq(), TEArveImpServices{});
        return *imp;
    }
    // The engine's rows as LISASTR|ART_ID|KOGUS|HIND_VAL|KOKKU_VAL|KOKKU_SOOD_VAL.
    QStringList engineRows() {
        // Walks the engine's own data set, so its cursor is left past the last row.
        QStringList out;
        zq::db::QueryDataSet& rows = engine->quLDokRead();
        for (rows.first(); !rows.eof(); rows.next()) {
            QStringList values;
            for (const char* f : {"LISASTR", "ART_ID", "KOGUS", "HIND_VAL", "KOKKU_VAL", "KOKKU_SOOD_VAL"}) {
                const QVariant v = rows.value(QLatin1String(f));
                QString t = v.userType() == qMetaTypeId<zq::Decimal>() ? v.value<zq::Decimal>().toString()
                                                                       : v.toString().trimmed();
                // Amounts compared without the scale they are kept in.
                if (v.userType() == qMetaTypeId<zq::Decimal>() && t.contains(u'.')) {
                    // Runs only on text with a decimal point, so a whole 10 is not cut to 1: 12.50
                    // becomes 12.5, and 10.00 becomes "10." and then loses the point below.
                    while (t.endsWith(u'0'))
                        t.chop(1);
                    if (t.endsWith(u'.'))
                        t.chop(1);
                }
                values << t;
            }
            out << values.join(u'|');
        }
        return out;
    }

    std::unique_ptr<TdmEArveImp> imp;
    zq::einvoice::IXMLDocument doc;
};

// The 4 passed to the import is the partner, read back from the head as PART_ID. The document is
// still unconfirmed here, so its id must be held as pending.
TEST_P(StockDocTable, TheInvoicesRowsBecomeTheDocumentsRows) {
    const StockCase& c = GetParam();
    const int id = registerRow();
    const int headId = ImportToStockDocument(module(), id, invoice(c), 4, *engine, *engineLadu);
    ASSERT_GT(headId, 0) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(module().PendingStockDocumentHeadId, headId);
    EXPECT_EQ(engine->quLDokHead().value(QStringLiteral("PART_ID")).toInt(), 4);
    EXPECT_EQ(engine->quLDokHead().value(QStringLiteral("DOK_TEG_NR")).toString(), QStringLiteral("KA-1"));
    EXPECT_EQ(engineRows(), c.rows);
}

INSTANTIATE_TEST_SUITE_P(Cases, StockDocTable, ::testing::ValuesIn(kStockCases));

TEST_F(StockDocTable, ALockedPeriodRefusesTheDocumentBeforeAnyIsMade) {
    execAsOwner(sysCentral, {QStringLiteral("INSERT INTO FIR_LUKK (FIR_KOOD, MOODULI_ID, LUKUS_KUNI) "
                                            "VALUES ('DEMO', 1, DATE '2026-01-31')")});
    // The lock was written straight into the database, so it is loaded before the import can meet
    // it. The invoice's 2026-01-20 falls before the lock's end, 2026-01-31.
    ASSERT_TRUE(zq().periodLocks().LoadModuleLocks());
    const int id = registerRow();
    const StockCase c = kStockCases[1];
    const std::string error =
        ErrorOf([&] { ImportToStockDocument(module(), id, invoice(c), 4, *engine, *engineLadu); });
    EXPECT_TRUE(error.starts_with("Periood kuni ")) << error;
    EXPECT_EQ(module().PendingStockDocumentHeadId, 0);
    // The refusal has to come before a head is stored, not merely undo the rows.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE DOK_TEG_NR = 'KA-1'")).toInt(), 0);
}

TEST_F(StockDocTable, AFailedConversionCancelsItsDocument) {
    const int id = registerRow();
    execAsOwner(sysFirma, {QStringLiteral("UPDATE E_ARVE_IMP SET SRC_TYPE_ID = 3 WHERE E_ARVE_IMP_ID = :ID")},
                {{QStringLiteral("ID"), id}});
    // A copy, because the table is constant and shared by the other tests.
    StockCase c = kStockCases[1];
    // The reserve element stands where the format has it: after the
    // description.
    c.entries =
        QStringLiteral("<ItemEntry><Description>Teenus</Description><ItemReserve extensionId=\"eakVatCode\">"
                       "<InformationContent>XX-99</InformationContent></ItemReserve><ItemSum>5.00</ItemSum>"
                       "</ItemEntry>");
    EXPECT_EQ(ErrorOf([&] { ImportToStockDocument(module(), id, invoice(c), 4, *engine, *engineLadu); }),
              "Tundmatu km-kood 'XX-99'");
    // A failure midway must leave nothing behind: the engine is out of editing, no document is
    // pending and no head is stored under the invoice's number.
    EXPECT_FALSE(engine->Editing());
    EXPECT_EQ(module().PendingStockDocumentHeadId, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE DOK_TEG_NR = 'KA-1'")).toInt(), 0);
}

TEST_F(StockDocTable, ARowWithALiveDocumentGetsNoSecondOne) {
    const int id = registerRow();
    const int headId = ImportToStockDocument(module(), id, invoice(kStockCases[1]), 4, *engine, *engineLadu);
    ASSERT_GT(headId, 0);
    const int posted = engine->PostDok();
    ASSERT_EQ(posted, 0) << engine->ResultMessage(posted).toStdString();
    // The link is stored by the caller once the document is confirmed; the second import below
    // depends on it.
    module().StoreStockDocumentLink(id, headId, true);
    EXPECT_EQ(value(QStringLiteral("SELECT L_DOK_HEAD_ID FROM E_ARVE_IMP WHERE E_ARVE_IMP_ID = :ID"),
                    {{QStringLiteral("ID"), id}})
                  .toInt(),
              headId);
    // The refusal is an answer of 0 and not an exception, unlike the locked period and the unknown
    // VAT code above.
    EXPECT_EQ(ImportToStockDocument(module(), id, invoice(kStockCases[1]), 4, *engine, *engineLadu), 0);
}

} // namespace
} // namespace zq::test
