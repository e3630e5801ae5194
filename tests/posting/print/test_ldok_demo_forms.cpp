// The demo's general print forms: stored as the code builds them, and a
// fresh demo prints its stock documents with them.
#include "tests/posting/print/ldok_print_fixture.h"

#include "posting/print/demo/demo_ldok_forms.h"

namespace zq::test {
namespace {

using zq::posting::print::demo::DemoLDokForm;

TEST_F(LDokPrintTest, TheCentralDemoScriptHoldsTheFormsTheCodeBuilds) {
    const std::pair<DemoLDokForm, const char*> forms[] = {
        {DemoLDokForm::SalesInvoice,
         "--sql schema/demo/central/data/demo_5730_invoice_bank_accounts_at_foot.sql"},
        {DemoLDokForm::PurchaseInvoice,
         "--sql schema/demo/central/data/demo_5730_invoice_bank_accounts_at_foot.sql"},
        {DemoLDokForm::Receipt, "--sql schema/demo/central/data/demo_5730_invoice_bank_accounts_at_foot.sql"},
        {DemoLDokForm::CoverSheet,
         "--cover-sheet-sql schema/demo/central/data/demo_5101_cover_sheet_form_layout.sql"},
    };
    for (const auto& [form, regenerate] : forms) {
        const QByteArray stored =
            selectAsOwner(sysCentral, QStringLiteral("SELECT VORM_SISU FROM TRYKIVORMID WHERE VORM_ID = :ID"),
                          {{QStringLiteral("ID"), zq::posting::print::demo::demoFormId(form)}})
                .toByteArray();
        EXPECT_EQ(stored, zq::printforms::printFormBytes(zq::posting::print::demo::demoLDokForm(form)))
            << "run ldok_forms_demo_gen " << regenerate;
    }
}

TEST_F(LDokPrintTest, AFreshDemoSavesASalesInvoiceWithItsTotalInEstonianWords) {
    const int id = makeInvoice(QStringLiteral("2026-001"), 3);
    const QString text = storedFormPdfText(id, QStringLiteral("demo-arve.pdf"));
    ASSERT_FALSE(text.isEmpty());
    for (const QString& expected :
         {QStringLiteral("ARVE"), QStringLiteral("Nr 2026-001"), QStringLiteral("Põhjala Puit OÜ"),
          QStringLiteral("Maksja: Saare Kala OÜ"), QStringLiteral("Ruuduline vihik"),
          QStringLiteral("1 234,50"),
          QStringLiteral("Summa sõnadega: üks tuhat kakssada kolmkümmend neli eurot ja 50 senti")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

// The sales invoice reads from the top: its rows, its totals and the total
// in words, then the company's bank accounts for the payment (the demo's
// main account and its account in every currency), then who made it.
TEST_F(LDokPrintTest, TheSalesInvoicesBankAccountsComeAfterItsTotals) {
    const QString text =
        storedFormPdfText(makeInvoice(QStringLiteral("2026-002")), QStringLiteral("pangad.pdf"));
    ASSERT_FALSE(text.isEmpty());
    const QStringList order{QStringLiteral("Ruuduline vihik"),      QStringLiteral("Tasuda EUR"),
                            QStringLiteral("Summa sõnadega"),       QStringLiteral("EE382200221020145685"),
                            QStringLiteral("EE887700770000123453"), QStringLiteral("Koostas:")};
    qsizetype previous = -1;
    for (const QString& t : order) {
        const qsizetype at = text.indexOf(t);
        EXPECT_GT(at, previous) << t.toStdString() << "\n" << text.toStdString();
        previous = std::max(previous, at);
    }
}

TEST_F(LDokPrintTest, ThePurchaseInvoiceAndTheReceiptHaveTheirForms) {
    for (const auto& [type, heading] : {std::pair{"OSA", "OSTUARVE"}, std::pair{"SL", "SISSETULEKULEHT"}}) {
        const int id = makeInvoice(QStringLiteral("V-1"));
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE L_DOK_HEAD SET DOK_TYYP_KOOD = :T, TEH_LIIK_KOOD = :T "
                                    "WHERE L_DOK_HEAD_ID = :ID")},
                    {{QStringLiteral("T"), QLatin1String(type)}, {QStringLiteral("ID"), id}});
        auto rows = printRows(QStringLiteral("WHERE H.L_DOK_HEAD_ID = %1").arg(id));
        zq::posting::print::LDokPrintServices s = services();
        s.readForm = &zq::posting::print::readStoredPrintForm;
        zq::posting::print::TLDokPrint out(s);
        const QString file = folder.file(QLatin1String(type) + QStringLiteral(".pdf"));
        ASSERT_EQ(out.SalvestaLDokPdf(*rows, file), 1) << type;
        const QString text = pdfText(file).simplified();
        EXPECT_TRUE(text.contains(QLatin1String(heading))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Raamatupidamise käsiraamat"))) << text.toStdString();
    }
}

// A document without a number of its own prints the number its type gave it.
TEST_F(LDokPrintTest, ADocumentWithoutItsOwnNumberPrintsTheTypesNumber) {
    const int id = makeInvoice(QString());
    const QString nr =
        selectAsOwner(sysFirma, QStringLiteral("SELECT DOK_NR FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
                      {{QStringLiteral("ID"), id}})
            .toString();
    ASSERT_FALSE(nr.isEmpty());
    auto rows = printRows(QStringLiteral("WHERE H.L_DOK_HEAD_ID = %1").arg(id));
    zq::posting::print::LDokPrintServices s = services();
    s.readForm = &zq::posting::print::readStoredPrintForm;
    zq::posting::print::TLDokPrint out(s);
    const QString file = folder.file(QStringLiteral("nr.pdf"));
    ASSERT_EQ(out.SalvestaLDokPdf(*rows, file), 1) << dialogs.Messages().join(u'\n').toStdString();
    const QString text = pdfText(file).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Nr ") + nr)) << text.toStdString();
}

} // namespace
} // namespace zq::test
