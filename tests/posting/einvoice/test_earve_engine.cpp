// A sales invoice made and confirmed through the stock-document engine of
// the demo company becomes a valid e-invoice whose sums are the document's.
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "posting/einvoice/earvekoostaja.h"
#include "posting/print/fmldokprinterdata.h"
#include "tests/posting/einvoice/xsd_check.h"
#include "tests/warehouse/stockdocs/ldok_fixture.h"
#include "ui/framework/xml_values.h"

namespace zq::test {
namespace {

using namespace zq::einvoice;

// Adds nothing of its own: deriving from LDokTest gives the test below a suite name of its own
// while the base fixture does the setup. The test runs as one chain, in which a failed step would
// leave the later ones without their document.
class EArveFromEngine : public LDokTest {};

// Formats a head column with the same DecimalToXmlStr arguments as the footer total below, so
// trailing zeros drop out and a stored 12.00 reads "12". The results can therefore be compared as
// plain text with the elements of the XML.
QString headText(zq::db::QueryDataSet& head, const char* field) {
    return zq::ui::DecimalToXmlStr(head.value(QLatin1String(field)).value<zq::Decimal>(), 2, false);
}

TEST_F(EArveFromEngine, AConfirmedDemoSalesInvoiceBecomesAValidEInvoice) {
    // Goods into the warehouse, then sold to the demo partner.
    selectType("SL");
    newDok("SIHT_LADU");
    addRow(QStringLiteral("VIHIK"), QStringLiteral("50"), QStringLiteral("0.60"));
    // ASSERT rather than EXPECT, because the sale below sells from these 50 pieces; the engine's
    // own message explains a failed posting.
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    engine->CloseDok();
    storeSalesDescription();
    selectType("MYA");
    // The id is kept because the state check, the printer data and the VAT line count below all
    // find the sale by it.
    const int id = newDok("LAHTE_LADU");
    setHead("PART_ID", 1);
    engine->quLDokHead().post();
    addRow(QStringLiteral("VIHIK"), QStringLiteral("10"), QStringLiteral("1.20"));
    // The row's text, which an e-invoice row must have.
    engine->quLDokRead().edit();
    engine->quLDokRead().fieldByName(QStringLiteral("LISASTR")).setText(QStringLiteral("Ruuduline vihik"));
    engine->quLDokRead().post();
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    engine->CloseDok();
    ASSERT_EQ(headState(id), 0);

    zq::posting::print::TfmLDokPrinterData data(*dm);
    zq::partners::TdmPartnerData partners(zq());
    zq::ledger::TdmLaduMainData ladu(zq(), partners);
    ASSERT_TRUE(data.Open(id));
    const IXMLE_Invoice root = NewE_Invoice();
    // KoostaEArve is called directly here, without the file mode's start and finish, so the header
    // and later the footer are filled by hand; the schema check below reads the whole document.
    root->Header()->Set_Date(QStringLiteral("2026-01-15"));
    root->Header()->Set_FileId(QStringLiteral("1"));
    root->Header()->Set_Version(E_InvoiceVersion);
    EInvoiceOptions options;
    options.ownAccountId = 1;
    zq::Decimal toPay;
    ASSERT_TRUE(KoostaEArve(data, ladu, root, toPay, options));
    zq::db::QueryDataSet& head = data.DOKUMENDI_PAIS();
    // The head texts are copied out before CloseData, so the comparisons further down do not
    // depend on a dataset that is already closed.
    const QString net = headText(head, "KOKKU_KM_TA_VAL");
    const QString vat = headText(head, "KAIBEMAKS_VAL");
    const QString total = headText(head, "KOIK_KOKKU_VAL");
    const QString number = head.value(QStringLiteral("DOK_NR")).toString();
    data.CloseData();
    root->Footer()->Set_TotalNumberInvoices(1);
    root->Footer()->Set_TotalAmount(zq::ui::DecimalToXmlStr(toPay, 2, false));
    const QByteArray xml = root->OwnerDocument()->SaveToXml();
    // An empty string means that the schema check found nothing; otherwise the whole XML is
    // printed with the errors.
    EXPECT_EQ(einvoiceSchemaErrors(xml), QString()) << xml.toStdString();

    // The engine's sums: 10 x 1.20 with the standard rate of 24 %.
    EXPECT_EQ(net, QStringLiteral("12"));
    // 12 x 0.24 = 2.88, and 12 + 2.88 = 14.88.
    EXPECT_EQ(vat, QStringLiteral("2.88"));
    EXPECT_EQ(total, QStringLiteral("14.88"));
    // The saved bytes are parsed again, so the checks see what a receiver would read and not the
    // tree the invoice was built in.
    const IXMLE_Invoice read = LoadE_InvoiceFromXml(xml);
    const IXMLInvoice inv = read->Invoice()->Items(0);
    const IXMLInvoiceSumGroup sums = inv->InvoiceSumGroup()->Items(0);
    EXPECT_EQ(sums->InvoiceSum(), net);
    EXPECT_EQ(sums->TotalVATSum(), vat);
    EXPECT_EQ(sums->TotalSum(), total);
    EXPECT_EQ(sums->TotalToPay(), total);
    // One VAT record per VAT line the engine stored (it stores them for a
    // screen form with a VAT grid only).
    EXPECT_EQ(sums->VAT()->Count(),
              value(QStringLiteral("SELECT COUNT(*) FROM L_DOK_KM WHERE L_DOK_HEAD_ID = :ID"),
                    {{QStringLiteral("ID"), id}})
                  .toInt());
    EXPECT_EQ(inv->InvoiceInformation()->InvoiceNumber(), number);
    const IXMLItemEntryList rows = inv->InvoiceItem()->InvoiceItemGroup()->Items(0)->ItemEntry();
    ASSERT_EQ(rows->Count(), 1);
    EXPECT_EQ(rows->Items(0)->Description(), QStringLiteral("Ruuduline vihik"));
    // The single row holds the whole invoice, so its sum, VAT and total must repeat the group's
    // figures.
    EXPECT_EQ(rows->Items(0)->ItemSum(), QStringLiteral("12"));
    EXPECT_EQ(rows->Items(0)->VAT()->VATSum(), QStringLiteral("2.88"));
    EXPECT_EQ(rows->Items(0)->ItemTotal(), QStringLiteral("14.88"));
    EXPECT_EQ(toPay, zq::Decimal::fromString(u"14.88"));
}

} // namespace
} // namespace zq::test
