// The designable warehouse report form: nested levels, left and right
// column stacks, titles, sum footers and the fitting of the columns.
#include "ui/framework/fmlbaasqreport.h"

#include "core/db/datasource.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "tests/ui/framework/test_qrbaas_util.h"
#include "ui/framework/window_services.h"
#include "ui/report/datasource.h"

#include <gtest/gtest.h>

using namespace zq::report;
using namespace zq::qrtest;
using namespace zq::ui;
using zq::Decimal;
using zq::db::FieldType;
using zq::db::MemDataSet;

namespace {

// Item groups (level 0) with their items (level 1).
class LBaasReport : public ::testing::Test {
protected:
    // Both datasets carry a GRUPP column, and the master link ties them through it. The object
    // names matter too, because the sum expressions are built from them, as in
    // SUM(quArtiklid.SUMMA).
    void SetUp() override {
        grupid.setObjectName(QStringLiteral("quGrupid"));
        grupid.addField(QStringLiteral("GRUPP"), FieldType::VarChar, 10);
        grupid.addField(QStringLiteral("NIMI"), FieldType::VarChar, 40);
        grupid.addField(QStringLiteral("KOKKU"), FieldType::Numeric).setScale(2);
        grupid.open();
        artiklid.setObjectName(QStringLiteral("quArtiklid"));
        artiklid.addField(QStringLiteral("GRUPP"), FieldType::VarChar, 10);
        artiklid.addField(QStringLiteral("ART_NIMI"), FieldType::VarChar, 40);
        artiklid.addField(QStringLiteral("SUMMA"), FieldType::Numeric).setScale(2);
        artiklid.setMasterSource(&link);
        artiklid.setMasterFields(QStringLiteral("GRUPP"));
        artiklid.setDetailFields(QStringLiteral("GRUPP"));
        artiklid.open();
    }
    // Amounts come in cents: 150000 with scale 2 is stored as 1500.00. The posted group stays
    // current, so the items added next belong to it.
    void addGroup(const char* code, const char* name, qint64 cents) {
        grupid.append();
        grupid.setValue(QStringLiteral("GRUPP"), QString::fromLatin1(code));
        grupid.setValue(QStringLiteral("NIMI"), QString::fromUtf8(name));
        grupid.setValue(QStringLiteral("KOKKU"), Decimal(cents, 2).toVariant());
        grupid.post();
    }
    // GRUPP is not set here. The item gets its group through the master link from the current row
    // of grupid, so call addGroup first and don't move that cursor in between.
    void addItem(const char* name, qint64 cents) {
        artiklid.append();
        artiklid.setValue(QStringLiteral("ART_NIMI"), QString::fromUtf8(name));
        artiklid.setValue(QStringLiteral("SUMMA"), Decimal(cents, 2).toVariant());
        artiklid.post();
    }

    MemDataSet grupid;
    // Takes the address of grupid, so it must be declared after it. Members are destroyed in
    // reverse order, so the link goes before the dataset it points to.
    zq::db::DataSource link{&grupid};
    MemDataSet artiklid;
};

TEST_F(LBaasReport, LevelsAreMadeOnDemandAndNest) {
    TWindowServices services;
    TfmLBaasQReport rep(services);
    // LastLevel is the highest level number in use, not a count, so -1 means that no level exists
    // yet.
    EXPECT_EQ(rep.LastLevel, -1);
    EXPECT_EQ(rep.Scale, 1.0);
    // Level numbers run from 0 to 9. Both 10 and -1 are refused with false, and asking for the
    // band of an unused or out-of-range level gives null.
    EXPECT_FALSE(rep.AddLevel(10, &artiklid, false, false));
    EXPECT_FALSE(rep.AddLevel(-1, &artiklid, false, false));
    EXPECT_EQ(rep.GetLevelBand(0), nullptr);
    EXPECT_EQ(rep.GetLevelBand(10), nullptr);

    // The third argument asks for a header and the fourth for a sum footer. Level 0 takes over the
    // existing QRBand2 and makes its dataset the one the report walks.
    ASSERT_TRUE(rep.AddLevel(0, &grupid, true, true));
    EXPECT_EQ(rep.GetLevelBand(0), rep.QRBand2);
    EXPECT_TRUE(rep.QRBand2->frame().top);
    ASSERT_NE(rep.QuickRep1.dataSource(), nullptr);
    EXPECT_EQ(rep.QuickRep1.dataSource()->name(), QStringLiteral("quGrupid"));
    // The right stack starts at unit 717 and grows leftwards, while the left stack grows
    // rightwards from NextLeft.
    EXPECT_EQ(rep.Levels[0].NextRight, 717);

    ASSERT_TRUE(rep.AddLevel(1, &artiklid, true, false));
    auto* one = dynamic_cast<ReportSubDetail*>(rep.GetLevelBand(1));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->master(), nullptr) << "level 1 under the report's rows";
    EXPECT_EQ(px(one->height()), 14);
    ASSERT_NE(one->headerBand(), nullptr);
    EXPECT_EQ(px(one->headerBand()->height()), 14);
    EXPECT_EQ(rep.Levels[1].NextLeft, 15);

    ASSERT_TRUE(rep.AddLevel(2, &artiklid, false, false));
    auto* two = dynamic_cast<ReportSubDetail*>(rep.GetLevelBand(2));
    // The master is the band of the level directly above, looked up by number. Level 2 finds level
    // 1, but level 5 below looks for level 4, which was never made, and gets null.
    EXPECT_EQ(two->master(), one);
    EXPECT_EQ(two->headerBand(), nullptr);
    ASSERT_TRUE(rep.AddLevel(5, &artiklid, false, false));
    EXPECT_EQ(dynamic_cast<ReportSubDetail*>(rep.GetLevelBand(5))->master(), nullptr)
        << "the previous level has no band";
    EXPECT_EQ(rep.LastLevel, 5);
    // Adding a level again still returns true. The band pointer taken earlier stays valid and
    // LastLevel remains 5, although 1 was the last number passed.
    EXPECT_TRUE(rep.AddLevel(1, &artiklid, false, true));
    EXPECT_EQ(rep.GetLevelBand(1), one) << "an existing level keeps its band";
    EXPECT_EQ(rep.LastLevel, 5);
}

TEST_F(LBaasReport, ColumnStacksMoveOnEvenForMissingFields) {
    TWindowServices services;
    TfmLBaasQReport rep(services);
    // A column needs its level's band, so before AddLevel the call does nothing but return false.
    EXPECT_FALSE(rep.AddLeftColumn(0, QStringLiteral("GRUPP"), &grupid, 50, QStringLiteral("Grupp"),
                                   Qt::AlignLeft, false))
        << "no band yet";
    rep.AddLevel(0, &grupid, false, false);
    rep.AddLevel(1, &artiklid, false, false);
    EXPECT_TRUE(rep.AddLeftColumn(0, QStringLiteral("GRUPP"), &grupid, 50, {}, Qt::AlignLeft, false));
    // quGrupid has no field POLE. The call still returns true and reserves the width, but no text
    // element is made; the empty field name on the right side behaves the same way.
    EXPECT_TRUE(rep.AddLeftColumn(0, QStringLiteral("POLE"), &grupid, 30, {}, Qt::AlignLeft, false));
    EXPECT_TRUE(rep.AddLeftColumn(0, QStringLiteral("NIMI"), &grupid, 100, {}, Qt::AlignLeft, false));
    EXPECT_TRUE(rep.AddRightColumn(0, QStringLiteral("KOKKU"), &grupid, 60, {}, Qt::AlignRight, false));
    EXPECT_TRUE(rep.AddRightColumn(0, {}, &grupid, 20, {}, Qt::AlignRight, false));
    EXPECT_TRUE(rep.AddRightColumn(0, QStringLiteral("KOKKU"), &grupid, 40, {}, Qt::AlignRight, false));
    EXPECT_TRUE(rep.AddLeftColumn(1, QStringLiteral("ART_NIMI"), &artiklid, 80, {}, Qt::AlignLeft, false));

    struct Placed {
        const char* field;
        int left;
        int width;
    };
    // Each column takes its width plus a gap of 5. On the left, GRUPP ends at 50, the missing POLE
    // uses 55 to 85, and NIMI starts at 90. On the right, 717 - 60 = 657, then 652 less 20 and 5
    // for the empty name leaves 627, and 627 - 40 = 587.
    const Placed expected[] = {{"GRUPP", 0, 50}, {"NIMI", 90, 100}, {"KOKKU", 657, 60}, {"KOKKU", 587, 40}};
    std::vector<ReportDBText*> texts;
    for (const auto& e : rep.QRBand2->elements())
        if (auto* t = dynamic_cast<ReportDBText*>(e.get()))
            texts.push_back(t);
    // Fatal on purpose of indexing: the loop and the checks after it use fixed positions in both
    // lists.
    ASSERT_EQ(texts.size(), std::size(expected));
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i]->dataField(), QString::fromLatin1(expected[i].field)) << i;
        EXPECT_EQ(px(texts[i]->left()), expected[i].left) << i;
        EXPECT_EQ(px(texts[i]->width()), expected[i].width) << i;
        EXPECT_EQ(texts[i]->font().pointSizeF(), 8.0);
    }
    EXPECT_TRUE(texts[0]->autoStretch()) << "text fields stretch";
    EXPECT_FALSE(texts[2]->autoStretch());
    // The next free places after the last columns: 90 + 100 + 5 = 195 on the left and 587 - 5 =
    // 582 on the right.
    EXPECT_EQ(rep.Levels[0].NextLeft, 195);
    EXPECT_EQ(rep.Levels[0].NextRight, 582);
    auto* item = dynamic_cast<ReportDBText*>(rep.GetLevelBand(1)->elements().at(0).get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(px(item->left()), 15) << "level 1 starts 15 units in";
}

TEST_F(LBaasReport, TitlesGoToThePageHeaderOrTheLevelsHeader) {
    TWindowServices services;
    TfmLBaasQReport rep(services);
    rep.AddLevel(0, &grupid, true, false);
    rep.AddLevel(1, &artiklid, true, false);
    rep.AddLeftColumn(0, QStringLiteral("NIMI"), &grupid, 120, QStringLiteral("Grupi nimi"), Qt::AlignLeft,
                      false);
    rep.AddRightColumn(1, QStringLiteral("SUMMA"), &artiklid, 60, QStringLiteral("Summa"), Qt::AlignRight,
                       false);
    const ReportLabel* pageTitle = nullptr;
    // The page header also holds other elements, so the title is found by its caption and not by
    // its position.
    for (const auto& e : rep.QRBand1->elements())
        if (auto* l = dynamic_cast<ReportLabel*>(e.get()); l && l->caption() == QStringLiteral("Grupi nimi"))
            pageTitle = l;
    ASSERT_NE(pageTitle, nullptr);
    // Level 0 has no header band of its own. Its title goes into the page header, 2 units below
    // the parameter line, and the band is stretched by the title's 14 units.
    EXPECT_EQ(px(pageTitle->top()), px(rep.qrlAruParams->top() + rep.qrlAruParams->height()) + 2);
    EXPECT_EQ(px(rep.QRBand1->height()), px(pageTitle->top()) + 14) << "the page header grows to hold it";
    EXPECT_TRUE(pageTitle->autoStretch());
    // The cast holds for level 1, whose band is a ReportSubDetail. Level 0 answers with QRBand2
    // and must not be cast this way.
    const ReportBand* header = static_cast<ReportSubDetail*>(rep.GetLevelBand(1))->headerBand();
    auto* levelTitle = dynamic_cast<ReportLabel*>(header->elements().at(0).get());
    ASSERT_NE(levelTitle, nullptr);
    EXPECT_EQ(levelTitle->caption(), QStringLiteral("Summa"));
    EXPECT_EQ(px(levelTitle->top()), 1);
    // The title stands exactly over its column, at 717 - 60 = 657. The 15 unit indent of level 1
    // applies to the left stack only.
    EXPECT_EQ(px(levelTitle->left()), 717 - 60);
    EXPECT_TRUE(levelTitle->alignment() & Qt::AlignRight);
}

TEST_F(LBaasReport, SumsPrintPerLevelAndForTheWholeReport) {
    TWindowServices services;
    // Group A's own KOKKU is 1500.00 while its items add up to 1234.50. The two levels' sums can
    // therefore be told apart: the groups give 1525.00 and the items would give 1259.50.
    addGroup("A", "Õunad", 150000);
    addItem("Antonovka", 100000);
    addItem("Valge klaar", 23450);
    addGroup("B", "Šokolaad", 2500);
    addItem("Kalev", 2500);
    // Adding the items left the cursor on group B, so it goes back to A before the report is
    // built.
    grupid.first();

    TfmLBaasQReport rep(services);
    rep.AddLevel(0, &grupid, false, true);
    rep.AddLevel(1, &artiklid, false, true);
    rep.AddLeftColumn(0, QStringLiteral("NIMI"), &grupid, 150, {}, Qt::AlignLeft, false);
    rep.AddRightColumn(0, QStringLiteral("KOKKU"), &grupid, 80, {}, Qt::AlignRight, true);
    rep.AddLeftColumn(1, QStringLiteral("ART_NIMI"), &artiklid, 150, {}, Qt::AlignLeft, false);
    rep.AddRightColumn(1, QStringLiteral("SUMMA"), &artiklid, 80, {}, Qt::AlignRight, true);
    rep.AddRightColumn(1, QStringLiteral("POLE"), &artiklid, 80, {}, Qt::AlignRight, true);

    // Level 0 has no sub-detail to carry a footer, so its sum goes into the report's summary band.
    // Level 1's sum goes into the footer of its own sub-detail.
    ReportBand* summary = rep.QuickRep1.band(BandType::Summary);
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->frame().top);
    EXPECT_EQ(px(summary->height()), 14);
    auto* footer = static_cast<ReportSubDetail*>(rep.GetLevelBand(1))->footerBand();
    ASSERT_NE(footer, nullptr);
    int sums = 0;
    for (const auto& e : footer->elements())
        if (auto* x = dynamic_cast<ReportExpression*>(e.get())) {
            ++sums;
            EXPECT_EQ(x->expression(), QStringLiteral("SUM(quArtiklid.SUMMA)"));
            EXPECT_EQ(x->mask(), QStringLiteral("#,##0.00"));
            // The sum must start again after each footer. A prints 1 234,50 and B 25,00; a sum
            // carried over would make B's 1 259,50.
            EXPECT_TRUE(x->resetAfterPrint());
            EXPECT_EQ(x->master(), rep.GetLevelBand(1));
        }
    EXPECT_EQ(sums, 1) << "a missing field gets no sum";

    std::shared_ptr<PreparedReport> pages = rep.QuickRep1.prepare();
    const QStringList t = texts(*pages, 0);
    // The count compares whole strings, so the two group footers are counted without the summary's
    // longer text.
    EXPECT_EQ(t.count(QStringLiteral("kokku:")), 2);
    EXPECT_EQ(t.count(QString::fromUtf8("kõik kokku:")), 1);
    const qsizetype first = t.indexOf(QStringLiteral("1 234,50"));
    const qsizetype second = t.indexOf(QStringLiteral("25,00"));
    ASSERT_GE(first, 0) << t.join(u'|').toStdString();
    // This also fails when the second amount is missing, since indexOf then gives -1.
    EXPECT_GT(second, first);
    EXPECT_TRUE(t.contains(QStringLiteral("1 525,00"))) << "the report's total of the groups";
    // Checked after prepare. A level 0 that stands alone still has its top line straight after
    // AddLevel, as the level test shows.
    EXPECT_FALSE(rep.GetLevelBand(1)->frame().top) << "the last level loses its top line";
    EXPECT_TRUE(rep.GetLevelBand(0)->frame().top);
}

TEST(LBaasFit, FitsTheColumnsToThePage) {
    TWindowServices services;
    struct Case {
        const char* name;
        bool landscapeBefore;
        int values, levels;
        bool code;
        int codeW;
        // Whether the name column is printed; nameW is adjusted even when it is not, as the third
        // case shows.
        bool name_;
        int nameW, valueW;
        // expected
        int codeOut, nameOut;
        bool landscape;
    };
    // The numbers follow from this sum: the widths, 5 between neighbouring columns, and 15 for
    // each level beyond the first, against 718 units upright or 1046 in landscape. For 4 values on
    // 2 levels: 50 + 100 + 4 x 80 + 5 x 5 + 15 = 510, which leaves 208; the code takes 12 and the
    // name 196. With levels 0 the last term is -15, so a 748 wide name needs 733.
    const Case cases[] = {
        {"excess 15 from the name", false, 0, 0, false, 0, true, 748, 10, 0, 733, false},
        {"excess 25 turns the page", false, 0, 0, false, 0, true, 758, 10, 0, 758 + 1046 - 743, true},
        {"excess 15 without a name", false, 0, 0, true, 748, false, 100, 10, 760, 100 + 1046 - 733 - 12,
         true},
        {"code gets 12, name the rest", false, 4, 2, true, 50, true, 100, 80, 62, 100 + 208 - 12, false},
        {"code gets a small rest", false, 4, 2, true, 50, true, 300, 80, 58, 300, false},
        {"no code: all to the name", false, 2, 1, false, 70, true, 100, 80, 70, 100 + 718 - 270, false},
        {"too wide on landscape", true, 10, 1, true, 100, true, 200, 90, 100, 100, true},
        {"landscape shrink to what is left", true, 8, 1, true, 100, true, 400, 90, 100, 400 - 219, true},
    };
    for (const Case& c : cases) {
        // A new report for each case, because FitColumns may turn the page and the orientation
        // stays with the report.
        TfmLBaasQReport rep(services);
        if (c.landscapeBefore)
            rep.QuickRep1.pageSetup().setOrientation(Orientation::Landscape);
        // FitColumns changes the widths it is given, so it works on copies and the table keeps its
        // input for comparison.
        int codeW = c.codeW, nameW = c.nameW, valueW = c.valueW;
        rep.FitColumns(c.values, c.levels, c.code, codeW, c.name_, nameW, valueW);
        EXPECT_EQ(codeW, c.codeOut) << c.name;
        EXPECT_EQ(nameW, c.nameOut) << c.name;
        // The value columns keep their width in every case; only the code and the name give or
        // take space. In the too wide landscape case the need is 1255, which is 209 over, yet the
        // name comes out at 100 and not at -9.
        EXPECT_EQ(valueW, c.valueW) << c.name;
        EXPECT_EQ(rep.QuickRep1.pageSetup().isLandscape(), c.landscape) << c.name;
    }
}

} // namespace
