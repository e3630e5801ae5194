// The base of the print-layout reports: the page header (company, title,
// print time, page number, presentation currency), the explanation stretch,
// the compact-print helper and the all-amounts-zero test.
#include "ui/framework/fmbaasqreport.h"

#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "tests/support/maindata_fixture.h"
#include "tests/ui/framework/test_qrbaas_util.h"
#include "ui/framework/window_services.h"
#include "ui/report/datasetsource.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace zq::report;
using namespace zq::qrtest;
using namespace zq::ui;
using zq::db::FieldType;
using zq::db::MemDataSet;

namespace {

// Gives a null string when nothing matches. The caller's date then fails to parse and the test
// stops there with a clear message.
QString textStartingWith(const QStringList& texts, const QString& prefix) {
    for (const QString& t : texts)
        if (t.startsWith(prefix))
            return t;
    return QString();
}

// These tests need the main data, because the company line of the header is taken from it.
class BaasQReportHeader : public zq::test::MainDataTest {};

TEST_F(BaasQReportHeader, CarriesCompanyTitleTimePageAndCurrency) {
    TWindowServices services;
    services.dmMainData = &openDemo();
    TfmBaasQReport rep(services);
    rep.QuickRep1.setTitle(QString::fromUtf8("Müük: õun, šokk, žürii"));
    rep.PresentationCurrency = QStringLiteral("EUR");
    // One second of slack on each side, because the printed time has no fractions: a report made
    // at 12:00:05.7 prints 12:00:05, which would otherwise count as earlier than its start.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    std::shared_ptr<PreparedReport> pages = rep.QuickRep1.prepare();
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    ASSERT_EQ(pages->pageCount(), 1);
    expectGolden(QStringLiteral("qrbaas_header.pages"), pageListing(*pages));

    const QStringList t = texts(*pages, 0);
    EXPECT_TRUE(t.contains(QString::fromUtf8("Demo OÜ  12345678"))) << t.join(u'|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Lehekülg: 1")));
    EXPECT_TRUE(t.contains(QStringLiteral("Esitusvaluuta: EUR")));
    const QString printed = textStartingWith(t, QString::fromUtf8("Trükitud: "));
    // "Trükitud: " is 10 characters long, with ü counted as one in a QString, so the rest is the
    // date and time alone.
    const QDateTime at = QDateTime::fromString(printed.mid(10), QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    ASSERT_TRUE(at.isValid()) << printed.toStdString();
    EXPECT_GE(at, before);
    EXPECT_LE(at, after);

    // Every Estonian letter reaches the PDF as text.
    expectGolden(QStringLiteral("qrbaas_header.pdftext"), pdfTextOf(*pages));
}

TEST_F(BaasQReportHeader, CompanyLineIsEmptyWithoutAnOpenCompany) {
    TWindowServices services;
    // Main data is there but no company is open, unlike in the test above.
    services.dmMainData = &login();
    TfmBaasQReport rep(services);
    std::shared_ptr<PreparedReport> pages = rep.QuickRep1.prepare();
    // The side margin is 10, so a text that begins left of 11 starts at the left edge of its band,
    // where the company line stands. The other header texts lie further right and are passed over.
    for (const PageItem& item : pages->page(0)->items)
        if (item.kind == PageItem::Text && item.rect.left() < 11) {
            EXPECT_EQ(item.text.trimmed(), QString()) << "no company name or code";
        }
    EXPECT_TRUE(texts(*pages, 0).contains(QStringLiteral("Baasaruanne")));
}

struct CurrencyCase {
    const char* currency;
    const char* printed; // what lbEsitusVal prints
};

class PresentationCurrencyLine : public ::testing::TestWithParam<CurrencyCase> {};

// Calls the print handler directly, without making a page.
TEST_P(PresentationCurrencyLine, PrintsOnlyANonBlankCurrency) {
    TWindowServices services;
    TfmBaasQReport rep(services);
    rep.PresentationCurrency = QString::fromUtf8(GetParam().currency);
    // Starts with a text, so a handler that merely left a blank currency alone would fail: it has
    // to empty the label.
    QString text = QStringLiteral("designed");
    rep.lbEsitusValPrint(*rep.lbEsitusVal, text);
    EXPECT_EQ(text, QString::fromUtf8(GetParam().printed));
}

// Blanks alone count as no currency, but "USD " keeps its trailing blank: trimming serves the
// decision and does not change what is printed.
INSTANTIATE_TEST_SUITE_P(Cases, PresentationCurrencyLine,
                         ::testing::Values(CurrencyCase{"", ""}, CurrencyCase{"   ", ""},
                                           CurrencyCase{"EUR", "Esitusvaluuta: EUR"},
                                           CurrencyCase{"USD ", "Esitusvaluuta: USD "}));

// Pins the starting values and the layout, since descendants place their own fields against them.
TEST(BaasQReport, StartsAsTheDesignedA4Form) {
    TWindowServices services;
    TfmBaasQReport rep(services);
    EXPECT_FALSE(rep.CompactPrint);
    EXPECT_FALSE(rep.StretchExplanations);
    EXPECT_TRUE(rep.PresentationCurrency.isEmpty());
    EXPECT_FALSE(rep.IsEmptyRow());
    const PageSetup& page = rep.QuickRep1.pageSetup();
    EXPECT_EQ(page.paperSize(), PaperSize::A4);
    EXPECT_FALSE(page.isLandscape());
    EXPECT_EQ(page.margins(), QMarginsF(10, 10, 10, 10));
    // A4 is 210 mm wide; without the two margins of 10 mm, 190 mm remain, which is 718 pixels at
    // 96 to the inch.
    EXPECT_EQ(rep.pageHeaderWidth(), 718);
    EXPECT_EQ(rep.QuickRep1.title(), QStringLiteral("Baasaruanne"));
    EXPECT_TRUE(rep.QuickRep1.printIfEmpty());
    EXPECT_EQ(rep.QuickRep1.copies(), 1);
    EXPECT_EQ(rep.QuickRep1.previewSettings().zoomPercent, 100);
    EXPECT_TRUE(rep.QuickRep1.previewSettings().maximized);
    EXPECT_EQ(rep.QuickRep1.previewSettings().defaultSaveType, QStringLiteral("PDF"));
    EXPECT_EQ(px(rep.QRBand1->height()), 55);
    EXPECT_TRUE(rep.QRBand1->frame().bottom);
    EXPECT_EQ(px(rep.QRBand2->height()), 21);
    EXPECT_EQ(px(rep.QRLabel1->width()), 237);
    EXPECT_EQ(px(rep.QRSysData1->left()), 248);
    EXPECT_EQ(px(rep.lbEsitusVal->left()), 490);
    EXPECT_EQ(px(rep.QRSysData2->geometry().right()), 718) << "right-aligned at the right edge";
    EXPECT_TRUE(rep.QRSysData2->alignment() & Qt::AlignRight);
    EXPECT_GT(rep.QRSysData3->top(), rep.QRSysData2->top()) << "the page number below the time";
}

TEST(BaasQReport, PageNumbersFollowThePages) {
    TWindowServices services;
    MemDataSet rows;
    rows.addField(QStringLiteral("NR"), FieldType::Integer);
    rows.open();
    // Sixty rows of 10 mm need 600 mm, while a page has 277 mm between its margins, so at least
    // three pages come out.
    for (int i = 0; i < 60; ++i) {
        rows.append();
        rows.setValue(QStringLiteral("NR"), i);
        rows.post();
    }
    DataSetSource source(rows);
    TfmBaasQReport rep(services);
    rep.QuickRep1.setDataSource(&source);
    rep.QRBand2->addDBText(&source, QStringLiteral("NR"), QRectF(0, 0, 20, 5));
    rep.QRBand2->setHeight(10);
    std::shared_ptr<PreparedReport> pages = rep.QuickRep1.prepare();
    ASSERT_GE(pages->pageCount(), 3);
    for (int i = 0; i < pages->pageCount(); ++i)
        EXPECT_TRUE(texts(*pages, i).contains(QStringLiteral("Lehekülg: %1").arg(i + 1))) << i;
}

// The field name decides, in any mix of upper and lower case and on either band. SELGITUS_2 must
// stay as it is, which shows that the whole name is compared and not its beginning.
TEST(BaasQReport, StretchExplanationsReachesOnlyTheExplanationFields) {
    TWindowServices services;
    TfmBaasQReport rep(services);
    ReportDBText* kande = rep.QRBand2->addDBText(nullptr, QStringLiteral("kande_selgitus"), QRectF());
    ReportDBText* rea = rep.QRBand2->addDBText(nullptr, QStringLiteral("REA_SELGITUS"), QRectF());
    ReportDBText* selgitus = rep.QRBand1->addDBText(nullptr, QStringLiteral("Selgitus"), QRectF());
    ReportDBText* other = rep.QRBand2->addDBText(nullptr, QStringLiteral("SELGITUS_2"), QRectF());
    rep.SetStretchExplanations(true);
    EXPECT_TRUE(rep.StretchExplanations);
    EXPECT_TRUE(kande->autoStretch());
    EXPECT_TRUE(rea->autoStretch());
    EXPECT_TRUE(selgitus->autoStretch()) << "every band counts";
    EXPECT_FALSE(other->autoStretch());
    // Switching off has to reach the same fields again, not just reset the flag.
    rep.SetStretchExplanations(false);
    EXPECT_FALSE(kande->autoStretch());
    EXPECT_FALSE(selgitus->autoStretch());
}

// A descendant as the ledger printouts make them: compact print shrinks its
// detail texts and band.
class CompactLedgerPrint : public TfmBaasQReport {
public:
    explicit CompactLedgerPrint(TWindowServices& services)
        : TfmBaasQReport(services) {
        // The base constructor has already made the band, so it can be filled here.
        text = QRBand2->addLabel(QStringLiteral("Kassa"), QRectF(0, 1, 40, 4.5));
        line = QRBand2->addShape(ShapeKind::HorizontalLine, QRectF(0, 5, 190, 0.5));
    }
    // The base keeps the flag, so it is called first. The band is touched only when compact print
    // is turned on.
    void SetCompactPrint(bool on) override {
        TfmBaasQReport::SetCompactPrint(on);
        if (on)
            compactBandTexts(*QRBand2);
    }
    ReportLabel* text = nullptr;
    ReportShape* line = nullptr;
};

TEST(BaasQReport, CompactPrintMakesTheDescendantsTextsSmall) {
    TWindowServices services;
    CompactLedgerPrint rep(services);
    // Taken before anything shrinks, as the measure for the shape afterwards.
    const double lineHeight = rep.line->height();
    // Switching off at the start must leave the designed band height of 21.
    rep.SetCompactPrint(false);
    EXPECT_FALSE(rep.CompactPrint);
    EXPECT_EQ(px(rep.QRBand2->height()), 21);
    rep.SetCompactPrint(true);
    EXPECT_TRUE(rep.CompactPrint);
    // Text and band both end at 9 pixels, so the smaller print really saves paper and does not
    // just leave gaps between the rows.
    EXPECT_EQ(rep.text->font().pointSizeF(), 5.0);
    EXPECT_EQ(px(rep.text->height()), 9);
    EXPECT_EQ(px(rep.QRBand2->height()), 9);
    EXPECT_EQ(rep.line->height(), lineHeight) << "shapes keep their size";
    // Looks at the fonts of the finished pages too, because a size set only on the label would not
    // prove that it is printed.
    std::shared_ptr<PreparedReport> pages = rep.QuickRep1.prepare();
    EXPECT_TRUE(dumpFonts(pages->fonts()).contains(QStringLiteral("Arial 5pt")))
        << dumpFonts(pages->fonts()).toStdString();
}

// One row of amounts together with the answer expected for it.
struct AmountsCase {
    QVariant numeric;
    QVariant dbl;
    QVariant integer; // not an amount: ignored
    bool zero;
};

TEST(BaasQReport, AllAmountsZeroLooksAtAmountFieldsOnly) {
    // Nulls count as zero, and whole numbers such as 5 or 7 do not matter. The last case shows
    // that -0.001 is not rounded away, although the amount beside it has two decimals.
    const AmountsCase cases[] = {
        {zq::Decimal(0, 2).toVariant(), 0.0, 5, true},
        {QVariant(), QVariant(), 7, true},
        {zq::Decimal(1, 2).toVariant(), 0.0, 0, false},
        {zq::Decimal(0, 2).toVariant(), -0.001, 0, false},
    };
    for (const AmountsCase& c : cases) {
        MemDataSet ds;
        ds.addField(QStringLiteral("SUMMA"), FieldType::Numeric).setScale(2);
        ds.addField(QStringLiteral("KURSS"), FieldType::Double);
        ds.addField(QStringLiteral("KOGUS"), FieldType::Integer);
        ds.addField(QStringLiteral("SELGITUS"), FieldType::VarChar, 20);
        ds.open();
        // The text "12" looks like a number but stands in a text field, so it must not make the
        // row count as non-zero.
        ds.append();
        ds.setValue(QStringLiteral("SUMMA"), c.numeric);
        ds.setValue(QStringLiteral("KURSS"), c.dbl);
        ds.setValue(QStringLiteral("KOGUS"), c.integer);
        ds.setValue(QStringLiteral("SELGITUS"), QStringLiteral("12"));
        ds.post();
        EXPECT_EQ(TfmBaasQReport::AllAmountsZero(ds), c.zero)
            << c.numeric.toString().toStdString() << " " << c.dbl.toString().toStdString();
    }
}

} // namespace
