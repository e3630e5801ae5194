// The datasets every print form sees and the amount-in-words function.
#include "core/db/decimal.h"
#include "core/util/error.h"
#include "tests/support/golden.h"
#include "tests/support/maindata_fixture.h"
#include "ui/printdata/fmbaasprinterdata.h"
#include "ui/printdata/summa_s0nadega_function.h"
#include "ui/report/band.h"
#include "ui/report/datasetsource.h"
#include "ui/report/expression.h"
#include "ui/report/pdffilter.h"
#include "ui/report/report.h"

#include <gtest/gtest.h>

using namespace zq::printdata;

namespace zq::test {
namespace {

struct FunctionCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores and wants each name once.
    const char* name;
    // In the order amount, currency, language and an optional fourth; the later ones may be left
    // out.
    QVariantList args;
    const char* expected;
};

class SummaSonadegaFunction : public ::testing::TestWithParam<FunctionCase> {};

TEST_P(SummaSonadegaFunction, PicksTheLanguageAndReadsItsArguments) {
    EXPECT_EQ(summaSonadega(GetParam().args).toString().toStdString(), GetParam().expected);
}

// Language 1 gives English, while 0, the fraction 1.5 or a missing language gives Estonian, and a
// fourth argument gives Estonian even with language 1. An amount passed as text counts as zero, so
// "12" reads "null eurot". A currency that is missing or not a text leaves its word empty, which
// is where the two spaces in "kaks  ja 00" come from.
INSTANTIATE_TEST_SUITE_P(
    Cases, SummaSonadegaFunction,
    ::testing::Values(
        FunctionCase{"Estonian",
                     {QVariant::fromValue(zq::Decimal::fromString(QStringLiteral("1234.5"))),
                      QStringLiteral("EUR"), 0},
                     "üks tuhat kakssada kolmkümmend neli eurot ja 50 senti"},
        FunctionCase{"English",
                     {1234.5, QStringLiteral("EUR"), 1},
                     "one thousand two hundred and thirty- four euros and 50 cents"},
        FunctionCase{"LanguageNotWhole",
                     {1234.5, QStringLiteral("EUR"), 1.5},
                     "üks tuhat kakssada kolmkümmend neli eurot ja 50 senti"},
        FunctionCase{
            "FourthArgumentIgnoresLanguage", {5, QStringLiteral("EUR"), 1, 1}, "viis eurot ja 0 senti"},
        FunctionCase{"AmountAsText", {QStringLiteral("12"), QStringLiteral("EUR")}, "null eurot ja 0 senti"},
        FunctionCase{"CurrencyNotText", {2, 7}, "kaks  ja 00"},
        FunctionCase{"AmountOnly", {3}, "kolm  ja 00"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The amount is the one argument the function can't do without; an empty list raises the program's
// own error type instead of giving an empty text.
TEST(SummaSonadegaFunctionErrors, NoArgumentsIsAnError) {
    EXPECT_THROW(summaSonadega({}), zq::util::EZQError);
}

class BaasPrinterDataTest : public MainDataTest {};

// Follows one print from start to end: start the transactions, open the data, read, close, roll
// back.
TEST_F(BaasPrinterDataTest, OpensTheCompanyTheUserAndTheAuthorOfTheDocument) {
    // Written before the company is opened, so the values are there for whatever is read on
    // opening and later.
    execAsOwner(sysCentral, {QStringLiteral("UPDATE FIRMAD SET FIR_GLN = '4740000000017', "
                                            "FIR_TELEMA_ID = 'TLM-42', EVREGNR = '37605030299' "
                                            "WHERE FIR_KOOD = 'DEMO'")});
    openDemo();
    TfmBaasPrinterData data(*dm);
    // The author comes from the master a descendant gives it.
    zq::db::MemDataSet head;
    // A memory dataset with the one column MADE_BY is enough as a master: the author query takes
    // its user code from the master's current row.
    head.addField(QStringLiteral("MADE_BY"), zq::db::FieldType::VarChar, 30);
    head.open();
    head.append();
    head.setValue(QStringLiteral("MADE_BY"), QStringLiteral("demo"));
    head.post();
    zq::db::DataSource dsHead(&head);
    data.DOKUMENDI_KOOSTAJA().setMasterSource(&dsHead);

    data.StartTransactions();
    ASSERT_TRUE(data.OpenData(0));
    EXPECT_EQ(data.OMA_FIRMA().value(QStringLiteral("FIR_KOOD")).toString().trimmed(),
              QStringLiteral("DEMO"));
    EXPECT_FALSE(data.OMA_FIRMA().value(QStringLiteral("NIMI")).toString().isEmpty());
    EXPECT_FALSE(data.OMA_FIRMA().fieldByName(QStringLiteral("FIR_TELEMA_ID")).isVisible());
    // The EDI identifiers and the personal code are the company card's.
    EXPECT_EQ(data.OMA_FIRMA().value(QStringLiteral("FIR_GLN")).toString(), QStringLiteral("4740000000017"));
    EXPECT_EQ(data.OMA_FIRMA().value(QStringLiteral("FIR_TELEMA_ID")).toString(), QStringLiteral("TLM-42"));
    EXPECT_EQ(data.OMA_FIRMA().value(QStringLiteral("EVREGNR")).toString(), QStringLiteral("37605030299"));
    ASSERT_TRUE(data.AKTIIVNE_KASUTAJA().isActive());
    // Both sides are trimmed, so that padding of the code column doesn't decide the comparison.
    EXPECT_EQ(data.AKTIIVNE_KASUTAJA().value(QStringLiteral("KAS_KOOD")).toString().trimmed(),
              dm->GetKasKood().trimmed());
    EXPECT_FALSE(data.DOKUMENDI_KOOSTAJA().isEmpty());

    // An author that is no user of the central database leaves it empty.
    head.edit();
    head.setValue(QStringLiteral("MADE_BY"), QStringLiteral("KEEGI_VOORAS"));
    head.post();
    // The author is looked up on opening, so the dataset is closed and opened again to read with
    // the changed MADE_BY.
    data.DOKUMENDI_KOOSTAJA().close();
    data.DOKUMENDI_KOOSTAJA().open();
    EXPECT_TRUE(data.DOKUMENDI_KOOSTAJA().isEmpty());

    // Done closes the datasets; the two transactions are ended by the separate rollback below.
    data.Done();
    EXPECT_FALSE(data.OMA_FIRMA().isActive());
    data.RollbackTransactions();
    EXPECT_FALSE(data.trKesk().isActive());
    EXPECT_FALSE(data.trFirma().isActive());
}

// Covers the states a print can find the two transactions in: not started, already running, ended
// by other code, or begun by a dataset without StartTransactions.
TEST_F(BaasPrinterDataTest, EachPrintBeginsItsReadingAgainHoweverTheLastOneEnded) {
    openDemo();
    TfmBaasPrinterData data(*dm);
    data.StartTransactions();
    EXPECT_TRUE(data.trKesk().isActive());
    EXPECT_TRUE(data.trFirma().isActive());
    // A second start keeps the reading that is open.
    data.StartTransactions();
    ASSERT_TRUE(data.OpenData(0));
    data.CloseData();
    // The last reading ended elsewhere: the next print begins a new one.
    data.trKesk().commit();
    // One is committed and the other rolled back, so both ways of ending are followed by a new
    // start.
    data.trFirma().rollback();
    data.StartTransactions();
    EXPECT_TRUE(data.trKesk().isActive());
    EXPECT_TRUE(data.trFirma().isActive());
    ASSERT_TRUE(data.OpenData(0));
    EXPECT_EQ(data.OMA_FIRMA().value(QStringLiteral("FIR_KOOD")).toString().trimmed(),
              QStringLiteral("DEMO"));
    data.CloseData();
    data.RollbackTransactions();
    EXPECT_FALSE(data.trKesk().isActive());
    EXPECT_FALSE(data.trFirma().isActive());
    // One begun by a dataset's open ends there too.
    data.OMA_FIRMA().open();
    EXPECT_TRUE(data.trKesk().isActive());
    // Closing the dataset comes first; the transaction that its opening began is then ended by
    // RollbackTransactions, as if StartTransactions had begun it.
    data.OMA_FIRMA().close();
    data.RollbackTransactions();
    EXPECT_FALSE(data.trKesk().isActive());
}

// Takes the whole way to paper: the bound datasets and the report function are used by name in
// expressions, and the result is read back from the PDF.
TEST_F(BaasPrinterDataTest, AFormPrintsTheCompanyAndAnAmountInWordsIntoAPdf) {
    openDemo();
    TfmBaasPrinterData data(*dm);
    data.StartTransactions();
    ASSERT_TRUE(data.OpenData(0));
    zq::report::Report report;
    // Makes the datasets known to the report, which the expression OMA_FIRMA.NIMI below depends
    // on.
    data.bindReport(report);
    data.AfterReportLoaded(report);
    EXPECT_EQ(report.previewSettings().zoomPercent, 100);
    EXPECT_EQ(report.previewSettings().defaultSaveType, QStringLiteral("PDF"));
    zq::report::ReportBand* title = report.addBand(zq::report::BandType::Title);
    title->setHeight(20);
    title->addExpression(QStringLiteral("OMA_FIRMA.NIMI"), QRectF(0, 0, 150, 6));
    title->addExpression(QStringLiteral("SUMMA_S0NADEGA(1234.5, 'EUR', 0)"), QRectF(0, 8, 180, 6));
    const QString file = folder.file(QStringLiteral("vorm.pdf"));
    zq::report::TMyQrPdfExportFilter(file).Export(report);
    // Runs of white space and line breaks become single spaces, so a text that is split in the PDF
    // can still be found as one piece.
    const QString text = pdfText(file).simplified();
    EXPECT_TRUE(text.contains(data.OMA_FIRMA().value(QStringLiteral("NIMI")).toString().trimmed()))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("üks tuhat kakssada kolmkümmend neli eurot ja 50 senti")))
        << text.toStdString();
    // Closed only now, because both the export and the comparison above read from the open company
    // dataset.
    data.CloseData();
}

} // namespace
} // namespace zq::test
