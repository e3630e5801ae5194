// The warehouse program's "Aruanded" on the demo company: "Lao aruanded"
// and "Kassa aruanded" choose a stored description, ask its conditions and
// open its result window; the commands "LAOARUANNE" and "KASSAARUANNE" run
// the same way from their lines.
#include "tests/support/child_widget.h"
#include "tests/warehouse/shell/warehouse_shell_fixture.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/ui/editbtn.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "shell/common/main_client_area.h"
#include "tests/support/grid_headers.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/fmvaliaru.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/reports_ui/fmlaoarukir.h"
#include "warehouse/reports_ui/fmlarumdi.h"
#include "warehouse/reports_ui/fmlaruparamsinput.h"
#include "warehouse/reports_ui/fmmaaralaru.h"
#include "warehouse/reports_ui/larurun.h"
#include "warehouse/shell/aruanded_commands.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace zq::warehouse;
using namespace zq::ledger;
using zq::reports::TfmLAruMDI;
using zq::reports::TfmLAruParamsInput;
using zq::reports::TfmMaaraLAru;

namespace zq::test {
namespace {

// Tests call companyOpen() first and then start a report. The shared dialog driver answers
// whatever modal dialogs come up during that call, and the finished report is read back through
// lastReport(). The driver records what it saw in choosersShown and formLines, so a test can check
// the dialogs after the run has returned.
class VarunaAruandedTest : public MainLaduTest {
protected:
    // Builds the modules in dependency order, each taking a reference to the one before: partner
    // data on zq, stock data on both, lookup on the stock data. The window gets the modules and
    // the services before OpenFirma() runs.
    TfmMainLadu& companyOpen() {
        TfmMainLadu& w = loggedIn();
        partners = std::make_unique<zq::partners::TdmPartnerData>(*zq);
        ladu = std::make_unique<TdmLaduMainData>(*zq, *partners);
        otsija = std::make_unique<TdmOtsijaLadu>(*zq, *ladu);
        w.setWarehouseModules(ladu.get(), otsija.get());
        // The services hold raw pointers; the fixture keeps ownership, so the modules have to stay
        // alive while the window can still use them.
        set.services.dmMainData = zq.get();
        set.services.dmOtsija = otsija.get();
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
        w.setWindowServices(&set.services);
        EXPECT_TRUE(w.OpenFirma(QString(), true));
        // The simple pick lists as the program shows them.
        otsija->SimplePickList = [this](const zq::lookup::TSimplePickRequest& request, QString& key,
                                        QString& name) {
            // The list lives on the stack for one modal run. key and name are written only after
            // acceptance, so a cancelled pick returns false and leaves the caller's values as they
            // were.
            zq::ui::TfmLihtValikuList list(set.services, nullptr, request.dataSet, request.caption,
                                           request.keyField, request.nameField, request.locateValue,
                                           request.doLocate, request.saveSection);
            if (list.exec() != QDialog::Accepted)
                return false;
            key = list.ResultKey;
            name = list.ResultName;
            return true;
        };
        // The chooser takes the company's list; the form keeps what it
        // was given and is confirmed.
        answers = std::make_unique<ModalDriver>([this](QWidget* d) {
            if (auto* chooser = qobject_cast<TfmMaaraLAru*>(d)) {
                ++choosersShown;
                // The tab is switched before the button is pressed, because the confirmation
                // applies to the page then showing.
                zq::test::child<QTabWidget>(*chooser, QStringLiteral("PageControl1"))->setCurrentIndex(1);
                zq::test::child<QPushButton>(*chooser, QStringLiteral("BitBtn1"))->click();
            } else if (auto* form = qobject_cast<TfmLAruParamsInput*>(d)) {
                // Read before anything is filled in, so the entry is the value the form opened
                // with, such as "1" from a command line "LADU=1".
                formLines << form->paramEdit(0)->text();
                zq::test::child<zq::db::TEditBtn>(form, QStringLiteral("edAlgusKuup"))
                    ->setText(QStringLiteral("01.01.2020"));
                QTest::keyClick(zq::test::child<QPushButton>(form, QStringLiteral("BitBtn1")), Qt::Key_Space);
            }
        });
        return w;
    }
    // Undoes companyOpen() from the outside in. The driver goes first, as its lambda uses this
    // fixture; then the window releases the company and drops its module pointers while the
    // modules still exist; then each module goes before the one it refers to. The base class comes
    // last because the modules are built on zq.
    void TearDown() override {
        answers.reset();
        // The window may be null here, for instance when a test stopped before logging in.
        if (window) {
            window->ReleaseCompany();
            window->setWarehouseModules(nullptr, nullptr);
        }
        otsija.reset();
        ladu.reset();
        partners.reset();
        MainLaduTest::TearDown();
    }
    // Takes the last entry of the client area's sub-window list. Returns null both when no
    // sub-window is open and when the last one holds some other kind of widget, so a test should
    // check the result before using it.
    TfmLAruMDI* lastReport() const {
        const QList<QMdiSubWindow*> subs = window->ClientArea()->subWindowList();
        return subs.isEmpty() ? nullptr : qobject_cast<TfmLAruMDI*>(subs.last()->widget());
    }

    WindowServicesSet set;
    // Declared in dependency order, so that even implicit destruction, which runs backwards,
    // removes otsija before ladu and ladu before partners.
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<TdmLaduMainData> ladu;
    std::unique_ptr<TdmOtsijaLadu> otsija;
    // Counts only the choosers confirmed by the shared driver; a test that resets answers and
    // installs its own driver leaves it unchanged.
    int choosersShown = 0;
    // One entry for each condition form the shared driver answered, holding the text of that
    // form's first parameter.
    QStringList formLines;
    // Answers the chooser and the condition form as a user would.
    std::unique_ptr<ModalDriver> answers;
};

// Runs both menu items through the shared driver and tells the two results apart by grid count and
// command name.
TEST_F(VarunaAruandedTest, MenuItemsRunTheStoredDescriptions) {
    TfmMainLadu& w = companyOpen();
    QAction* aruanded = w.findMenuAction(QStringLiteral("Aruanded"));
    ASSERT_NE(aruanded, nullptr);
    QStringList captions;
    for (QAction* a : aruanded->menu()->actions())
        captions << a->text();
    // Only the first two captions are compared, so further items in the menu do not matter, but
    // the order of these two does: the loop below triggers them by position.
    EXPECT_EQ(captions.mid(0, 2),
              (QStringList{QStringLiteral("Lao aruanded"), QStringLiteral("Kassa aruanded")}));

    // Pairs of menu position and expected grid count: item 0 must open a window with three grids,
    // item 1 one with two.
    for (const auto& [index, groups] : {std::pair{0, 3}, std::pair{1, 2}}) {
        aruanded->menu()->actions().at(index)->trigger();
        TfmLAruMDI* report = lastReport();
        ASSERT_NE(report, nullptr) << index;
        EXPECT_EQ(report->gridCount(), groups);
        EXPECT_EQ(report->TSActionId,
                  index == 0 ? QStringLiteral("LAOARUANNE") : QStringLiteral("KASSAARUANNE"));
    }
    // Two runs with one chooser each make 2; a run that skipped or repeated its chooser would
    // change the sum.
    EXPECT_EQ(choosersShown, 2);
}

// The result windows of the stock and cash reports show their groups'
// columns captioned, no bare column name and no internal column.
TEST_F(VarunaAruandedTest, ReportWindowsShowCaptionsOnly) {
    TfmMainLadu& w = companyOpen();
    QAction* aruanded = w.findMenuAction(QStringLiteral("Aruanded"));
    ASSERT_NE(aruanded, nullptr);
    for (int index : {0, 1}) {
        aruanded->menu()->actions().at(index)->trigger();
        TfmLAruMDI* report = lastReport();
        ASSERT_NE(report, nullptr) << index;
        // Comparing with an empty list, rather than testing for emptiness, makes a failure print
        // the offending headers.
        EXPECT_EQ(gridHeaderProblems(report), QStringList()) << index;
    }
}

// Each line is a name=value pair: the first two set controls of the chooser, the third a condition
// of the report.
TEST_F(VarunaAruandedTest, CommandsRunFromTheirLines) {
    TfmMainLadu& w = companyOpen();
    const QStringList lines{QStringLiteral("PageControl1=1"), QStringLiteral("edARU_ID_Hidden=1601"),
                            QStringLiteral("LADU=1")};
    EXPECT_TRUE(w.RunCommand(QStringLiteral("LAOARUANNE"), lines));
    // The stock chooser is confirmed unseen; the form shows the lines.
    EXPECT_EQ(choosersShown, 0);
    EXPECT_EQ(formLines, (QStringList{QStringLiteral("1")}));
    ASSERT_NE(lastReport(), nullptr);
    // The open window gives back the condition it was run with among its own parameters.
    EXPECT_TRUE(lastReport()->GetTSParams()->contains(QStringLiteral("LADU=1")));

    EXPECT_TRUE(w.RunCommand(QStringLiteral("KASSAARUANNE"),
                             {QStringLiteral("PageControl1=1"), QStringLiteral("edARU_ID_Hidden=1602")}));
    // The count was 0 after the stock command, so this one chooser belongs to the cash command,
    // which shows it even though its lines already name a description.
    EXPECT_EQ(choosersShown, 1);
    EXPECT_EQ(lastReport()->TSActionId, QStringLiteral("KASSAARUANNE"));
}

TEST_F(VarunaAruandedTest, StoreLookupPutsThePickedIdAtTheCaret) {
    TfmMainLadu& w = companyOpen();
    QStringList picked;
    // The shared driver has to go first, otherwise it would confirm the condition form before the
    // lookup could be tried in it.
    answers.reset();
    ModalDriver own([&](QWidget* d) {
        if (auto* chooser = qobject_cast<TfmMaaraLAru*>(d)) {
            zq::test::child<QTabWidget>(*chooser, QStringLiteral("PageControl1"))->setCurrentIndex(1);
            zq::test::child<QPushButton>(*chooser, QStringLiteral("BitBtn1"))->click();
        } else if (auto* form = qobject_cast<TfmLAruParamsInput*>(d)) {
            QLineEdit* laduEdit = form->paramEdit(0);
            laduEdit->setFocus();
            // Typing leaves the caret behind the separator, so picking store 1 there turns "2;"
            // into "2;1".
            QTest::keyClicks(laduEdit, QStringLiteral("2;"));
            // Must exist before Alt+O is sent, since the pick list runs modally inside that key
            // press. It stays until the end of this branch and so answers both lookups.
            ModalDriver driver([](QWidget* dlg) {
                auto* list = qobject_cast<zq::ui::TfmLihtValikuList*>(dlg);
                ASSERT_NE(list, nullptr);
                QTest::keyClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::Key_Space);
            });
            QTest::keyClick(laduEdit, Qt::Key_O, Qt::AltModifier);
            // Each lookup adds two entries, text and tooltip. The list "2;1" is expected to have
            // no tooltip, while the single id "1" shows the store's name.
            picked << laduEdit->text() << laduEdit->toolTip();
            laduEdit->clear();
            QTest::keyClick(laduEdit, Qt::Key_O, Qt::AltModifier);
            picked << laduEdit->text() << laduEdit->toolTip();
            zq::test::child<QPushButton>(form, QStringLiteral("BitBtn2"))->click();
        }
    });
    // The form is left through BitBtn2, so the run reports false and, as checked below, opens no
    // window. The entries in picked are gathered during this call and can be compared only
    // afterwards.
    EXPECT_FALSE(w.AruandedCommands().RunLaoAruanne(nullptr));
    EXPECT_EQ(picked, (QStringList{QStringLiteral("2;1"), QString(), QStringLiteral("1"),
                                   QStringLiteral("Põhiladu")}));
    EXPECT_EQ(lastReport(), nullptr);
}

// The stored reports' groups of countries, CN units and item classes are
// named as the registers name them, and an item without a class is counted
// in the company's default class of its kind.
TEST_F(VarunaAruandedTest, TheRunsNameTheCountryCnUnitAndItemClassGroups) {
    TfmMainLadu& w = companyOpen();
    zq::reports::TLAruRunHost& host = w.AruandedCommands().LAruRunHost();
    // Expected names are read from the same company database through a read-only transaction, so
    // the test follows the demo data instead of repeating it.
    zq::db::Transaction tr(zq->GetKeskbaas(), zq::db::TransactionOptions::readCommittedReadOnly());
    auto text = [&tr](const char* sql) {
        return zq::db::selectValue(tr, QString::fromLatin1(sql)).toString();
    };
    const QString estonia = text("SELECT RIIGI_NIMI FROM RIIGID WHERE RIIGI_KOOD = 'EE'");
    // Without this, two empty strings would compare equal and the country check would prove
    // nothing.
    ASSERT_FALSE(estonia.isEmpty());
    EXPECT_EQ(host.CountryName(QStringLiteral("EE")), estonia);
    EXPECT_EQ(host.CnUnit(QStringLiteral("p/st")),
              text("SELECT KN_MOOTYHIK FROM ART_KN_YHIKUD WHERE KN_YHIK_KOOD = 'p/st'"));
    EXPECT_EQ(host.ItemClassName(2), text("SELECT ART_KONT_KLASS_NIMI FROM ART_KONT_KLASSID WHERE "
                                          "ART_KONT_KLASS_ID = 2 AND KPLAAN_ID = 'EE'"));
    // An unknown code or class number gives an empty name rather than an error.
    EXPECT_EQ(host.CountryName(QStringLiteral("XX")), QString());
    EXPECT_EQ(host.ItemClassName(99), QString());
    const std::optional<std::pair<int, int>> defaults = host.ItemClassDefaults();
    ASSERT_TRUE(defaults.has_value());
    // The order within the pair matters: first must be the class flagged VAIKIMISI_LADUSTATUD,
    // second the one flagged VAIKIMISI_MITTELADUST.
    EXPECT_EQ(defaults->first,
              zq::db::selectValue(tr, QStringLiteral("SELECT ART_KONT_KLASS_ID FROM "
                                                     "ART_KONT_KLASSID WHERE KPLAAN_ID = 'EE' "
                                                     "AND VAIKIMISI_LADUSTATUD = 1"))
                  .toInt());
    EXPECT_EQ(defaults->second,
              zq::db::selectValue(tr, QStringLiteral("SELECT ART_KONT_KLASS_ID FROM "
                                                     "ART_KONT_KLASSID WHERE KPLAAN_ID = 'EE' "
                                                     "AND VAIKIMISI_MITTELADUST = 1"))
                  .toInt());
}

// "Süsteem" > "Aruandekirjeldused" > "Lao aruanded" > "Ava firma baasist"
// opens the demo's stored description; a sum whose formula is picked from
// the popup, saved with "Salvesta", is a column of the report that
// "Aruanded" > "Lao aruanded" runs next.
TEST_F(VarunaAruandedTest, DescriptionEditedInItsEditorRunsChanged) {
    TfmMainLadu& w = companyOpen();
    QAction* open = w.menuBar()->findChild<QAction*>(QStringLiteral("Avafirmabaasisit1"));
    ASSERT_NE(open, nullptr);
    ASSERT_NE(w.menuBar()->findChild<QMenu*>(QStringLiteral("mnuAruandekirjeldused")), nullptr);
    int choosers = 0;
    {
        // A second driver, limited to this block, handles the description list, a dialog type the
        // shared driver has no branch for.
        ModalDriver chooser([&](QWidget* d) {
            if (auto* list = qobject_cast<zq::ui::TfmValiAruL*>(d)) {
                ++choosers;
                QTest::keyClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::Key_Space);
            }
        });
        open->trigger();
    }
    EXPECT_EQ(choosers, 1);
    const QList<QMdiSubWindow*> subs = w.ClientArea()->subWindowList();
    ASSERT_FALSE(subs.isEmpty());
    auto* editor = qobject_cast<zq::reports::TfmLaoAruKir*>(subs.last()->widget());
    ASSERT_NE(editor, nullptr);
    // The title joins the company code, the description's number and its name; 1601 is also the
    // number the stock command is given in its lines.
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("DEMO : 1601 : LAOSEIS"));
    EXPECT_FALSE(editor->isChanged());

    zq::test::child<QPushButton>(*editor, QStringLiteral("btNewSumma"))->click();
    zq::test::child<QLineEdit>(*editor, QStringLiteral("edSumTitle"))->setText(QStringLiteral("Sisse veel"));
    // The formula is taken from the submenu of the popup's first item; its second entry must write
    // KOGUS_SISSE_PERIOODIL into the formula field.
    QMenu* kogus = zq::test::child<QMenu>(*editor, QStringLiteral("PopupMenu1"))->actions().at(0)->menu();
    ASSERT_NE(kogus, nullptr);
    kogus->actions().at(1)->trigger();
    EXPECT_EQ(zq::test::child<QLineEdit>(*editor, QStringLiteral("edSumFormula"))->text(),
              QStringLiteral("KOGUS_SISSE_PERIOODIL"));
    editor->findChild<QAction*>(QStringLiteral("Salvesta1"))->trigger();
    // Saving has to clear the changed mark, and the check below makes sure it did so without
    // showing a message.
    EXPECT_FALSE(editor->isChanged());
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'|').toStdString();

    // Runs only after the save, with the shared driver confirming chooser and form again, so the
    // new column can come only from the stored description.
    ASSERT_TRUE(w.AruandedCommands().RunLaoAruanne(nullptr));
    TfmLAruMDI* report = lastReport();
    ASSERT_NE(report, nullptr);
    QStringList headers;
    // Only the first group's grid is searched, and the sum's title must appear there as a column
    // header.
    QAbstractItemModel* model = report->grid(0)->model();
    for (int c = 0; c < model->columnCount(); ++c)
        headers << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_TRUE(headers.contains(QStringLiteral("Sisse veel"))) << headers.join(u'|').toStdString();
}

} // namespace
} // namespace zq::test
