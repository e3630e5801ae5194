// The text print: the table report built from a window's grids and the
// user's choice in the setup dialog (levels, columns, titles, the parameter
// line), the preview, the list window's print button and the PDF text.
#include "tests/support/child_widget.h"
#include "ui/framework/txtprintexport.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/window_services.h"
#include "tests/ui/framework/test_export_modal.h"
#include "tests/ui/framework/test_qrbaas_util.h"
#include "ui/framework/fmsimpledynqreport.h"
#include "ui/report/preview.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace zq::util;

using namespace zq::db;
using namespace zq::exporttest;
using namespace zq::ui;
using zq::qrtest::texts;

namespace {

// A window with the invoice headers in the upper grid and their rows below.
class TxtPrint : public ::testing::Test {
protected:
    // Builds a master and detail pair: invoice 1 has two rows, invoice 2 has one and invoice 3 has
    // none. The ID fields get no label, unlike the fields that the tests choose as columns.
    void SetUp() override {
        heads = makeDataSet(QStringLiteral("quArve"),
                            {{"ID", FieldType::Integer},
                             {"NR", FieldType::VarChar, "Arve nr"},
                             {"KLIENT", FieldType::VarChar, "Klient"}},
                            {{1, QStringLiteral("A-1"), QStringLiteral("Õie OÜ")},
                             {2, QStringLiteral("A-2"), QStringLiteral("Žürii AS")},
                             {3, QStringLiteral("A-3"), QStringLiteral("Tühi OÜ")}});
        rows = makeDataSet(QStringLiteral("quRead"),
                           {{"ARVE_ID", FieldType::Integer},
                            {"ART", FieldType::VarChar, "Artikkel"},
                            {"MARKUS", FieldType::VarChar, "Märkus"}},
                           {{1, QStringLiteral("õun"), QStringLiteral("küps")},
                            {1, QStringLiteral("pirn"), QString()},
                            {2, QStringLiteral("šokolaad"), QStringLiteral("äärmiselt hea")}});
        headSource.setDataSet(heads.get());
        // Ties the rows to the current header by ARVE_ID = ID. While the header stands on invoice
        // 1, the lower grid holds "õun" and "pirn" but not "šokolaad", which several tests rely
        // on.
        linkDetail(*rows, headSource, QStringLiteral("ID"), QStringLiteral("ARVE_ID"));

        window.setWindowTitle(QStringLiteral("Arved"));
        auto* layout = new QVBoxLayout(&window);
        headGrid = new QTableView(&window);
        // The grid is the model's parent, so the model is deleted along with it.
        headGrid->setModel(new DataSetModel(heads.get(), headGrid));
        rowGrid = new QTableView(&window);
        rowGrid->setModel(new DataSetModel(rows.get(), rowGrid));
        layout->addWidget(headGrid);
        layout->addWidget(rowGrid);
        window.resize(600, 500);
        window.show();
        // Wait until the window is really on screen, since the export module can look for visible
        // grids on the bound window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The rows as the printed grid (level 0), the headers above it (level 1).
    void registerGrids(TdmBaasTxtExport& m, bool headerSelectable) {
        ASSERT_TRUE(m.BindForm(&window));
        // The order of the two calls matters, as it sets the levels. The captions are the group
        // names the tests choose by: the window title "Arved" for the rows and "Päis" for the
        // headers.
        m.AddGrid(rowGrid, window.windowTitle(), true, true, false, true);
        m.AddGrid(headGrid, QStringLiteral("Päis"), headerSelectable, true, false, true);
    }

    // Sets the check mark on the lines with this caption. More than one line may match; those
    // without a check box are left alone. A caption that is not in the list fails the test, so a
    // misspelt column does not go unnoticed.
    static void checkLine(QListWidget* list, const QString& caption, bool on) {
        const auto found = list->findItems(caption, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << caption.toStdString();
        for (QListWidgetItem* item : found) {
            if (item->flags().testFlag(Qt::ItemIsUserCheckable))
                item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    }

    // Answers the next setup dialog: the groups and columns given are set
    // (every other column unchecked), then OK or Cancel.
    static void answerSetup(const QStringList& groups, const QStringList& columns, bool ok = true,
                            std::function<void(TfmTxtPrintExportSetup*)> also = {}) {
        // Captures by copy, because the callback runs after answerSetup has returned and its
        // parameters are gone.
        whenModal([=](QWidget* w) {
            auto* dlg = qobject_cast<TfmTxtPrintExportSetup*>(w);
            ASSERT_NE(dlg, nullptr);
            for (int i = 0; i < zq::test::child<QListWidget>(*dlg, QStringLiteral("lbGroups"))->count();
                 ++i) {
                QListWidgetItem* g = zq::test::child<QListWidget>(*dlg, QStringLiteral("lbGroups"))->item(i);
                // Groups not named are switched off, so the result does not depend on what the
                // dialog offers as its default.
                g->setCheckState(groups.contains(g->text()) ? Qt::Checked : Qt::Unchecked);
            }
            for (int i = 0;
                 i <
                 zq::test::child<zq::ui::TExportColumnListBox>(*dlg, QStringLiteral("lbColumns"))->count();
                 ++i) {
                QListWidgetItem* c =
                    zq::test::child<zq::ui::TExportColumnListBox>(*dlg, QStringLiteral("lbColumns"))->item(i);
                // Lines without a check box are skipped here too. Clearing the rest first means
                // that just the columns named below end up chosen.
                if (c->flags().testFlag(Qt::ItemIsUserCheckable))
                    c->setCheckState(Qt::Unchecked);
            }
            for (const QString& c : columns)
                checkLine(zq::test::child<zq::ui::TExportColumnListBox>(*dlg, QStringLiteral("lbColumns")), c,
                          true);
            // The extra step comes last, when groups and columns are already set, and may close
            // the dialog itself.
            if (also)
                also(dlg);
            // Click only while the dialog is still open, since the extra step may have ended it.
            if (dlg->isVisible())
                QTest::mouseClick(ok ? zq::test::child<QPushButton>(*dlg, QStringLiteral("btOk"))
                                     : zq::test::child<QPushButton>(*dlg, QStringLiteral("btCancel")),
                                  Qt::LeftButton);
        });
    }

    // Prepares the report and gathers the texts of its pages in one list. A contains check on that
    // list compares whole text items, so "A-1" does not match a longer text that has it inside.
    static QStringList pageTexts(TfmSimpleDynQReport& report) {
        auto pages = report.QuickRep1.prepare();
        QStringList all;
        for (int i = 0; i < pages->pageCount(); ++i)
            all << texts(*pages, i);
        return all;
    }

    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
    zq::test::WindowServicesSet set;
    std::unique_ptr<MemDataSet> heads, rows;
    DataSource headSource;
    // Declared after the datasets, so it is destroyed before them, and its grids and models go
    // before the data they point to.
    QWidget window;
    QTableView* headGrid = nullptr;
    QTableView* rowGrid = nullptr;
};

// Texts expected on the printout, and texts that must not be there.
struct LevelCase {
    // Becomes the test name's suffix, so it may hold no spaces.
    const char* name;
    bool headerSelectable;
    QStringList groups;
    QStringList columns;
    // The expected LevelCount. It is also 2 when the header is printed only as a heading.
    int levels;
    // The expected BindsReport. It is false just for the case where the current header is printed
    // once and the report does not step through the invoices.
    bool binds;
    QStringList present;
    QStringList absent;
};

// WithParamInterface adds the parameter to the existing fixture, so TxtPrint can go on serving the
// plain TEST_F tests.
class TxtPrintLevels : public TxtPrint, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(TxtPrintLevels, TheChoiceGivesTheReportLevels) {
    const LevelCase& c = GetParam();
    TdmTxtPrintExport m(set.services);
    registerGrids(m, c.headerSelectable);
    m.ReportSubTitle = QStringLiteral("Periood: 01.01.2024 - 31.01.2024");
    // Has to come before BuildReport, which runs the setup dialog modally and returns when it is
    // answered.
    answerSetup(c.groups, c.columns);
    std::unique_ptr<TfmSimpleDynQReport> report = m.BuildReport();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->LevelCount, c.levels);
    EXPECT_EQ(report->BindsReport, c.binds);
    EXPECT_FALSE(report->NewPagePerRecord);
    // No ReportTitle was set, so the title falls back to the caption of the bound window.
    EXPECT_EQ(report->QuickRep1.title(), QStringLiteral("Arved")) << "the window's caption by default";
    const QStringList printed = pageTexts(*report);
    for (const QString& t : c.present)
        EXPECT_TRUE(printed.contains(t)) << t.toStdString() << " missing in\n"
                                         << printed.join(u'|').toStdString();
    for (const QString& t : c.absent)
        EXPECT_FALSE(printed.contains(t)) << t.toStdString() << " printed in\n"
                                          << printed.join(u'|').toStdString();
}

// Has to equal the ReportSubTitle set in the test above, because the first case looks for it among
// the printed texts.
const QString kParams = QStringLiteral("Periood: 01.01.2024 - 31.01.2024");

// The cases vary which groups and columns are chosen over the same data. The absent texts matter
// as much as the present ones: a column left out must lose both its title and its values, and a
// report of one invoice must not show rows of another.
INSTANTIATE_TEST_SUITE_P(
    Choices, TxtPrintLevels,
    ::testing::Values(
        // Both groups: every invoice with its rows, the one without rows too.
        LevelCase{"masterAndDetail",
                  true,
                  {QStringLiteral("Arved"), QStringLiteral("Päis")},
                  {QStringLiteral("Arve nr"), QStringLiteral("Klient"), QStringLiteral("Artikkel")},
                  2,
                  true,
                  {QStringLiteral("Arved"), kParams, QStringLiteral("Arve nr"), QStringLiteral("Klient"),
                   QStringLiteral("Artikkel"), QStringLiteral("A-1"), QStringLiteral("Õie OÜ"),
                   QStringLiteral("õun"), QStringLiteral("pirn"), QStringLiteral("A-2"),
                   QStringLiteral("šokolaad"), QStringLiteral("A-3"), QStringLiteral("Tühi OÜ")},
                  {QStringLiteral("Märkus"), QStringLiteral("küps")}},
        // Only the rows' group, with header columns: the current header once
        // as a heading, then its rows; no other invoice.
        LevelCase{
            "headerAsHeading",
            false,
            {QStringLiteral("Arved")},
            {QStringLiteral("Arve nr"), QStringLiteral("Artikkel"), QStringLiteral("Märkus")},
            2,
            false,
            {QStringLiteral("A-1"), QStringLiteral("õun"), QStringLiteral("küps"), QStringLiteral("pirn")},
            {QStringLiteral("A-2"), QStringLiteral("šokolaad"), QStringLiteral("Klient")}},
        // Only the rows' group and its columns: a plain list of the rows.
        LevelCase{"rowsOnly",
                  false,
                  {QStringLiteral("Arved")},
                  {QStringLiteral("Artikkel")},
                  1,
                  true,
                  {QStringLiteral("õun"), QStringLiteral("pirn")},
                  {QStringLiteral("A-1"), QStringLiteral("Arve nr"), QStringLiteral("šokolaad")}},
        // Both groups but header columns only: the rows still drive nothing
        // visible, every invoice prints once.
        LevelCase{"detailWithoutColumns",
                  true,
                  {QStringLiteral("Arved"), QStringLiteral("Päis")},
                  {QStringLiteral("Klient")},
                  2,
                  true,
                  {QStringLiteral("Õie OÜ"), QStringLiteral("Žürii AS"), QStringLiteral("Tühi OÜ")},
                  {QStringLiteral("õun"), QStringLiteral("Artikkel"), QStringLiteral("A-1")}}),
    [](const ::testing::TestParamInfo<LevelCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(TxtPrint, TheTitleAndTheParameterLineComeFromTheModule) {
    TdmTxtPrintExport m(set.services);
    registerGrids(m, true);
    m.ReportTitle = QStringLiteral("Arved jaanuaris");
    m.ReportSubTitle = QStringLiteral("Klient: Õie OÜ");
    answerSetup({QStringLiteral("Arved")}, {QStringLiteral("Artikkel")});
    const auto report = m.BuildReport();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->QuickRep1.title(), QStringLiteral("Arved jaanuaris"));
    EXPECT_EQ(report->qrlAruParams->caption(), QStringLiteral("Klient: Õie OÜ"));
    const QStringList printed = pageTexts(*report);
    EXPECT_TRUE(printed.contains(QStringLiteral("Arved jaanuaris")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Klient: Õie OÜ")));
    // Binding again to the same window keeps the list but not the titles.
    m.ReportTitle.clear();
    // With both texts cleared, the second run shows what the module uses on its own: the window's
    // caption as title and no parameter line.
    m.ReportSubTitle.clear();
    // False means that the window was already bound. The registered grids are kept, so
    // registerGrids must not be called again.
    EXPECT_FALSE(m.BindForm(&window));
    // Every BuildReport runs its own setup dialog, so the second one needs its own answer.
    answerSetup({QStringLiteral("Arved")}, {QStringLiteral("Artikkel")});
    const auto again = m.BuildReport();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->QuickRep1.title(), QStringLiteral("Arved"));
    EXPECT_TRUE(again->qrlAruParams->caption().isEmpty());
}

TEST_F(TxtPrint, ColumnsFollowTheDialogsOrder) {
    TdmTxtPrintExport m(set.services);
    registerGrids(m, true);
    answerSetup(
        {QStringLiteral("Arved"), QStringLiteral("Päis")},
        {QStringLiteral("Arve nr"), QStringLiteral("Klient"), QStringLiteral("Artikkel")}, true,
        [](TfmTxtPrintExportSetup* dlg) {
            // Looks the line up by caption at each call, as a row number may change once lines
            // have moved.
            const auto row = [dlg](const char* caption) {
                return zq::test::child<zq::ui::TExportColumnListBox>(*dlg, QStringLiteral("lbColumns"))
                    ->row(zq::test::child<zq::ui::TExportColumnListBox>(*dlg, QStringLiteral("lbColumns"))
                              ->findItems(QString::fromUtf8(caption), Qt::MatchExactly)
                              .value(0));
            };
            // Calls the drag handlers directly instead of moving the mouse. "Klient" is picked up
            // and dropped on "Arve nr", so it takes the place before it.
            dlg->lbColumnsStartDrag(row("Klient"));
            dlg->lbColumnsDragDrop(row("Arve nr"));
        });
    const auto report = m.BuildReport();
    ASSERT_NE(report, nullptr);
    QStringList fields;
    // Collects the field names in the order in which they stand on the band, skipping elements
    // that are not data texts, such as labels.
    for (const auto& e : report->QRBand2->elements())
        if (auto* t = dynamic_cast<zq::report::ReportDBText*>(e.get()))
            fields << t->dataField();
    // These are the header's fields only: "Artikkel" was chosen as well, but it belongs to the
    // rows and is not on this band.
    EXPECT_EQ(fields, (QStringList{QStringLiteral("KLIENT"), QStringLiteral("NR")}));
}

TEST_F(TxtPrint, AnEmptyChoiceOrCancelLeavesNoReport) {
    TdmTxtPrintExport m(set.services);
    registerGrids(m, true);
    // A QPointer turns null when its object is destroyed, which lets the test see after the run
    // that the report has been freed.
    QPointer<TfmBaasQReport> offered;
    bool printerShown = false;
    // No column: OK is refused with a message and the user cancels.
    answerSetup({QStringLiteral("Arved")}, {}, true, [&](TfmTxtPrintExportSetup* dlg) {
        // The report exists while the dialog is open, before the user has confirmed anything.
        offered = dlg->Report();
        printerShown = zq::test::child<QPushButton>(*dlg, QStringLiteral("btPrinter"))->isVisible();
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Väljatrüki seadistused"));
        QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("btOk")), Qt::LeftButton);
        EXPECT_TRUE(dlg->isVisible());
        // Closes the dialog within the extra step, so answerSetup makes no click of its own
        // afterwards.
        QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("btCancel")), Qt::LeftButton);
    });
    EXPECT_EQ(m.BuildReport(), nullptr);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Ühtegi veergu pole valitud")});
    EXPECT_TRUE(printerShown) << "the run's report is attached for its printer settings";
    EXPECT_TRUE(offered.isNull()) << "the cancelled run's report is freed";

    // Nothing registered and no visible grid on the window.
    TdmTxtPrintExport none(set.services);
    // With both grids hidden and none registered, the module finds no data to print. No setup
    // answer is armed, because BuildReport ends with a message instead.
    headGrid->hide();
    rowGrid->hide();
    none.BindForm(&window);
    EXPECT_EQ(none.BuildReport(), nullptr);
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Andmekogum valimata"));
}

TEST_F(TxtPrint, PreviewShowsTheReportAndFreesItAfterwards) {
    TdmTxtPrintExport m(set.services);
    registerGrids(m, true);
    QPointer<TfmBaasQReport> offered;
    QStringList shown;
    answerSetup({QStringLiteral("Arved"), QStringLiteral("Päis")},
                {QStringLiteral("Arve nr"), QStringLiteral("Artikkel")}, true,
                [&](TfmTxtPrintExportSetup* dlg) {
                    offered = dlg->Report();
                    // Armed from inside the setup callback, since the preview opens only after OK
                    // there and Preview() does not return to the test in between.
                    whenModal(
                        [&](QWidget* w) {
                            auto* preview = qobject_cast<zq::report::ReportPreview*>(w);
                            ASSERT_NE(preview, nullptr);
                            // Renders the pages up front, so the count and texts read next do not
                            // depend on what has been painted so far.
                            preview->renderAll();
                            EXPECT_EQ(preview->pageCount(), 1);
                            shown = preview->pages().page(0)->texts(preview->pageCount());
                            // Closing ends the preview's modal run; without it Preview() would not
                            // return.
                            preview->close();
                        },
                        dlg);
                });
    m.Preview();
    EXPECT_TRUE(shown.contains(QStringLiteral("A-2")));
    EXPECT_TRUE(shown.contains(QStringLiteral("šokolaad")));
    EXPECT_TRUE(offered.isNull()) << "the previewed report is freed";
    ASSERT_NE(m.setupDialog(), nullptr);
    // The setup dialog outlives the run and stays with the module, so its link to the freed report
    // has to be cleared.
    EXPECT_EQ(static_cast<TfmTxtPrintExportSetup*>(m.setupDialog())->Report(), nullptr);
}

TEST_F(TxtPrint, ThePdfCarriesTheEstonianLetters) {
    TdmTxtPrintExport m(set.services);
    registerGrids(m, true);
    m.ReportSubTitle = QStringLiteral("Õppeaasta ühendus");
    answerSetup({QStringLiteral("Arved"), QStringLiteral("Päis")},
                {QStringLiteral("Klient"), QStringLiteral("Artikkel"), QStringLiteral("Märkus")});
    const auto report = m.BuildReport();
    ASSERT_NE(report, nullptr);
    auto pages = report->QuickRep1.prepare();
    // Reads the text back out of the produced PDF, so a letter that was drawn but cannot be
    // extracted as text would fail here.
    const QString text = zq::qrtest::pdfTextOf(*pages);
    // Covers õ, ä, ü, Ž and š in the title, the parameter line, a column heading and the data, as
    // different parts of the page may use different fonts.
    for (const char* s :
         {"Arved", "Õppeaasta ühendus", "Märkus", "Õie OÜ", "Žürii AS", "šokolaad", "äärmiselt hea", "küps"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << " missing in\n" << text.toStdString();
}

TEST_F(TxtPrint, TheListWindowsPrintButtonReachesTheModule) {
    auto list = std::make_unique<TfmListBaas>(set.services);
    list->setWindowTitle(QStringLiteral("Arve read"));
    // The list window gets just the rows; their header is found through the link that SetUp made
    // to headSource.
    zq::test::child<zq::db::DataSource>(*list, QStringLiteral("DataSource1"))->setDataSet(rows.get());
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    // Shown explicitly, so the click below reaches a visible button.
    zq::test::child<QPushButton>(*list, QStringLiteral("btPrint"))->show();
    QStringList shown;
    // The group is named after this window's title. "Arve nr" is a header column and can be chosen
    // although the header group is not.
    answerSetup({QStringLiteral("Arve read")}, {QStringLiteral("Arve nr"), QStringLiteral("Artikkel")}, true,
                [&](TfmTxtPrintExportSetup* dlg) {
                    whenModal(
                        [&](QWidget* w) {
                            auto* preview = qobject_cast<zq::report::ReportPreview*>(w);
                            ASSERT_NE(preview, nullptr);
                            preview->renderAll();
                            shown = preview->pages().page(0)->texts(preview->pageCount());
                            preview->close();
                        },
                        dlg);
                });
    // Both dialogs run within this click, which returns once the preview has been closed.
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btPrint")), Qt::LeftButton);
    // Read after the click, because the module is made on first use.
    TdmTxtPrintExport* dmTxtPrintExport = set.output.dmTxtPrintExport.data();
    ASSERT_NE(dmTxtPrintExport, nullptr);
    EXPECT_EQ(dmTxtPrintExport->boundForm(), list.get());
    // Fatal if the count is wrong, since the next check reads the entry at index 1.
    ASSERT_EQ(dmTxtPrintExport->Entries().count(), 2) << "the grid and its master under \"Päis\"";
    EXPECT_EQ(dmTxtPrintExport->Entries().at(1).caption, QStringLiteral("Päis"));
    // The header's current record once, then its rows.
    for (const char* s : {"Arve read", "Arve nr", "A-1", "Artikkel", "õun", "pirn"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(s)))
            << s << " missing in " << shown.join(u'|').toStdString();
    // This row belongs to invoice A-2, while the header stands on A-1.
    EXPECT_FALSE(shown.contains(QStringLiteral("šokolaad")));
    // Destroys the window while the module lives on; the module must drop its entries, as they
    // refer to grids that no longer exist.
    list.reset();
    EXPECT_TRUE(dmTxtPrintExport->Entries().isEmpty()) << "reset when the list went away";
}

TEST(TxtPrintModule, TheProgramInstanceIsMadeOnFirstUseAndForgottenWhenFreed) {
    TWindowServices services;
    TTxtOutputModules modules(services);
    // A reference to the holder's own pointer, not a copy, so it follows the instance as it is
    // made and freed.
    const QPointer<TdmTxtPrintExport>& dmTxtPrintExport = modules.dmTxtPrintExport;
    // With false the call just looks and makes nothing, so the pointer is still null on the next
    // line.
    EXPECT_EQ(services.getTxtPrint(false), nullptr);
    EXPECT_TRUE(dmTxtPrintExport.isNull());
    // With true a missing instance is made; the second such call below gives the same one back.
    TdmTxtPrintExport& first = *modules.txtPrintExport(true);
    EXPECT_EQ(&first, dmTxtPrintExport.data());
    EXPECT_EQ(modules.txtPrintExport(true), &first);
    EXPECT_EQ(services.getTxtPrint(false), &first) << "the windows reach the same instance";
    EXPECT_EQ(&first.ExportModule(), &first);
    // Freed from outside, without telling the holder. The QPointer turns null by itself, which is
    // how the next request knows to make a new instance.
    delete dmTxtPrintExport.data();
    EXPECT_TRUE(dmTxtPrintExport.isNull());
    EXPECT_NE(modules.txtPrintExport(true), nullptr) << "the next use makes a new one";
}

} // namespace
