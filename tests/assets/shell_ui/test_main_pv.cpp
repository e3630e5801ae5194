/*
 * Drives the fixed-assets main window through its menus and typed keys: opening and leaving a
 * company, a reader's rights, child windows, links and tiling. Tests begin from loggedIn(), which
 * stops before a company is open, or from withDemoCompany(), which goes on to open the demo one.
 * Message boxes are collected in dialogs, and answers to questions are queued there beforehand. A
 * ModalDriver must exist before the action that opens a modal window, because trigger() returns
 * only once that window is closed.
 */
#include "assets/data/dmpohivarad.h"
#include "assets/registers_ui/fmamordipohimlist.h"
#include "assets/registers_ui/fmpvresursikasutused.h"
#include "assets/registers_ui/fmpvresursiyhikud.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/ui/editbtn.h"
#include "ledger/autopost/firperlukust_data.h"
#include "registers/autopost_ui/fmfirperlukust.h"
#include "shell/common/main_client_area.h"
#include "tests/assets/shell_ui/kestra_shell_fixture.h"
#include "tests/support/child_widget.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>

#include <gtest/gtest.h>

using namespace zq::assets;
using zq::test::execAsOwner;
using zq::test::MainPVTest;
using zq::util::DialogAnswer;

namespace {

// A child whose user has not finished: it stays open when asked to close.
class TStubbornChild : public QWidget {
protected:
    // Ignoring the event makes close() return false and leaves the window where it is; the MDI
    // frame around it then refuses to close as well.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

TEST_F(MainPVTest, TheOnlyCompanyOpensOnTheFirstIdleStepWithTheCompanyMenu) {
    TfmMainPV& w = loggedIn();
    // Logging in does not open a company yet; until the first idle step the window has just the
    // two menus below.
    EXPECT_EQ(w.currentMenu(), TPvMenu::AlgMenu);
    EXPECT_EQ(w.topMenuCaptions(), (QStringList{QStringLiteral("Süsteem"), QStringLiteral("Välju")}));
    EXPECT_EQ(w.panelText(0), QStringLiteral("Mari Maasikas"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Orvantis Põhivara"));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Called by hand, so the step that opens the company happens at a known point and its results
    // can be checked right after it.
    w.AppIdle();
    ASSERT_EQ(w.currentMenu(), TPvMenu::FirManu) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_TRUE(w.FirmaValitud);
    EXPECT_EQ(w.panelText(1), QStringLiteral("Demo OÜ"));
    // The title puts the company's code and name before the program's name; closing the company
    // takes them off again.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("DEMO-Demo OÜ :: Orvantis Põhivara"));
    // Only the commands whose windows exist; "Dokument" is there, disabled.
    EXPECT_EQ(w.topMenuCaptions(),
              (QStringList{QStringLiteral("Süsteem"), QStringLiteral("Dokument"),
                           QStringLiteral("Baasandmed"), QStringLiteral("Põhivarad"),
                           QStringLiteral("Aruanded"), QStringLiteral("Aknad"), QStringLiteral("Välju")}));
    EXPECT_FALSE(w.topMenuAction(QStringLiteral("miDokument"))->isEnabled());
    EXPECT_TRUE(w.topMenuAction(QStringLiteral("miPohivarad"))->isEnabled());
    // The captions contain Estonian letters, so they are read as UTF-8; a wrong conversion would
    // make the lookup by text return null.
    for (const char* caption : {"Amordi põhimõtted", "Põhivara grupid", "Põhivara ressursi ühikud",
                                "Põhivara ressursi kulu", "Tüüp menetlusringid", "Vali firma", "Eelistused"})
        EXPECT_NE(w.findMenuAction(QString::fromUtf8(caption)), nullptr) << caption;
    ASSERT_NE(modules->dmPohiVarad, nullptr);
    // The services handed to other windows must point to this same data module, not to a second
    // one.
    EXPECT_EQ(w.services().pohiVarad, modules->dmPohiVarad.get());
    // The code follows the open company and is emptied when the company is closed.
    EXPECT_EQ(modules->MessageSender->CompanyCode, QStringLiteral("DEMO"));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

// A reader's registers open read-only, the assets menu is closed, and the
// company database refuses the reader's writes whatever the program shows.
TEST_F(MainPVTest, AReaderOnlyReads) {
    // The user is added in capitals and logs in below in small letters, so the login must not
    // depend on case.
    addUser(QStringLiteral("LUGEJA1"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"), 1);
    TfmMainPV& w = withDemoCompany(QStringLiteral("lugeja1"));
    ASSERT_EQ(w.currentMenu(), TPvMenu::FirManu) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(w.Lugeja, 1);
    EXPECT_EQ(modules->dmZQMainData->RoleName(), QStringLiteral("LUGEJA"));
    EXPECT_FALSE(w.topMenuAction(QStringLiteral("miPohivarad"))->isEnabled());
    QStringList seen;
    // Notes each register that opens together with the state of its add button. The cast to the
    // shared list base lets one handler serve the three registers.
    zq::test::ModalDriver driver([&](QWidget* dlg) {
        if (auto* list = qobject_cast<zq::ui::TfmListTransBaas*>(dlg)) {
            seen << list->objectName() +
                        (zq::test::child<QPushButton>(*list, QStringLiteral("btLias"))->isEnabled()
                             ? QStringLiteral(" editable")
                             : QStringLiteral(" read-only"));
            // Escape closes the register, which lets trigger() return and the loop go on to the
            // next caption.
            QTest::keyClick(dlg, Qt::Key_Escape);
        }
    });
    for (const char* caption : {"Amordi põhimõtted", "Põhivara grupid", "Põhivara ressursi ühikud"})
        w.findMenuAction(QString::fromUtf8(caption))->trigger();
    // Comparing the whole list also catches a register that did not open or that opened out of
    // turn.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("fmAmordiPohimList read-only"),
                                 QStringLiteral("fmPohivaraGrupid read-only"),
                                 QStringLiteral("fmPvResursiYhikud read-only")}));
    // The program's own transaction, so the statements run with the reader's rights and go past
    // the disabled menu and buttons straight to the database.
    zq::db::Transaction& tr = modules->dmPohiVarad->trPohiVarad();
    for (const char* sql :
         {"INSERT INTO PV_RESURSI_YHIKUD (RESURSI_YHIK, RESURSI_YHIK_NIMI) VALUES ('X', 'X')",
          "EXECUTE PROCEDURE PV_RESURSI_KASUTUS_INS_UPD(NULL, 2, '2025-12-31', NULL, 1, NULL, NULL, NULL)",
          "UPDATE PV_RESURSI_KASUTUS SET DELETED = CURRENT_TIMESTAMP"}) {
        // The rollback at the end of each round finishes the transaction, so the next statement
        // needs it started again.
        tr.ensureStarted();
        zq::db::Query q(tr, QString::fromLatin1(sql));
        EXPECT_ANY_THROW(q.execute()) << sql;
        // Undoes whatever a statement may have done, so that one round cannot influence the next.
        tr.rollback();
    }
}

TEST_F(MainPVTest, AClientManagerIsRefusedAndNoCompanyOpens) {
    // Set before the login, since the right is looked at while the company is being opened.
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE KASUTAJA_FIRMAD SET KLIENDIHALDUR = 1 WHERE KASUTAJA = 'DEMO'")});
    TfmMainPV& w = withDemoCompany();
    EXPECT_EQ(w.currentMenu(), TPvMenu::AlgMenu);
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("JUURDEPÄÄS KEELATUD: kasutajaõigused puuduvad")});
    // The refusal has to leave nothing half open: no company in the main data and no fixed-assets
    // module.
    EXPECT_FALSE(modules->dmZQMainData->isFirmaOpen());
    EXPECT_EQ(modules->dmPohiVarad, nullptr);
}

TEST_F(MainPVTest, AChildThatRefusesToCloseKeepsTheCompanyOpen) {
    TfmMainPV& w = withDemoCompany();
    ASSERT_EQ(w.currentMenu(), TPvMenu::FirManu);
    w.ClientArea()->addSubWindow(new TStubbornChild)->show();
    // Would cancel the company choice if it came up; its count tells whether it did.
    zq::test::ModalDriver driver([](QWidget* dlg) { QTest::keyClick(dlg, Qt::Key_Escape); });
    // Changing company first asks the child windows to close. The refusal stops the command there,
    // so the open company, its data module and the panel text stay as they were.
    w.findMenuAction(QStringLiteral("Vali firma"))->trigger();
    EXPECT_EQ(driver.Count(), 0); // no company choice was offered
    EXPECT_EQ(w.currentMenu(), TPvMenu::FirManu);
    EXPECT_TRUE(modules->dmZQMainData->isFirmaOpen());
    EXPECT_NE(modules->dmPohiVarad, nullptr);
    EXPECT_EQ(w.panelText(1), QStringLiteral("Demo OÜ"));
    // Once it is gone the choice runs; cancelled, no company is left.
    for (QMdiSubWindow* s : w.ClientArea()->subWindowList())
        delete s;
    // The frames were deleted, which sends no close event, so nothing refuses this time. The
    // company is closed before the choice is shown, and Escape therefore leaves none open.
    w.findMenuAction(QStringLiteral("Vali firma"))->trigger();
    EXPECT_EQ(driver.Count(), 1);
    EXPECT_EQ(w.currentMenu(), TPvMenu::AlgMenu);
    EXPECT_EQ(w.panelText(1), QStringLiteral("firma pole aktiivne"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Orvantis Põhivara"));
    EXPECT_EQ(modules->dmPohiVarad, nullptr);
    EXPECT_EQ(modules->MessageSender->CompanyCode, QString());
}

// The approval-round templates are made once and kept while the company is
// open.
// The active child window's own menu takes the "Dokument" placeholder and
// gives it back when the child goes; a child without a menu leaves it empty.
TEST_F(MainPVTest, TheActiveChildsMenuTakesTheDocumentPlaceholder) {
    TfmMainPV& w = withDemoCompany();
    ASSERT_EQ(w.currentMenu(), TPvMenu::FirManu);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Finds the visible "Dokument" entry in the main menu bar. The placeholder and the child's
    // menu carry the same text, so the tests compare the pointers to learn which of them is shown.
    const auto shownDokument = [&w]() -> QAction* {
        for (QAction* a : w.menuBar()->actions())
            if (a->text() == QStringLiteral("&Dokument") && a->isVisible())
                return a;
        return nullptr;
    };
    // Fetched while it is still in the menu bar. The swap takes it out without deleting it, so the
    // pointer stays good for the checks below.
    QAction* placeholder = w.topMenuAction(QStringLiteral("miDokument"));
    ASSERT_NE(placeholder, nullptr);

    auto* child = new QWidget;
    auto* ownBar = new QMenuBar(child);
    QMenu* dokument = ownBar->addMenu(QStringLiteral("&Dokument"));
    dokument->addAction(QStringLiteral("Salvesta"));
    QMdiSubWindow* frame = w.ClientArea()->addSubWindow(child);
    frame->show();
    // The swap follows the active child window, so the frame is made active explicitly.
    w.ClientArea()->setActiveSubWindow(frame);
    EXPECT_EQ(shownDokument(), dokument->menuAction());
    EXPECT_FALSE(w.menuBar()->actions().contains(placeholder));
    // The child's menu takes the placeholder's position, second after "Süsteem"; the captions are
    // compared without the ampersand.
    EXPECT_EQ(w.topMenuCaptions().at(1), QStringLiteral("Dokument"));
    // The child's own bar is hidden, otherwise the same menu would be on screen twice.
    EXPECT_FALSE(ownBar->isVisible());

    QMdiSubWindow* plain = w.ClientArea()->addSubWindow(new QWidget);
    plain->show();
    w.ClientArea()->setActiveSubWindow(plain);
    EXPECT_EQ(shownDokument(), placeholder) << "a child without a menu leaves the placeholder";
    EXPECT_FALSE(placeholder->isEnabled());
    w.ClientArea()->setActiveSubWindow(frame);
    EXPECT_EQ(shownDokument(), dokument->menuAction());
    // Deletes the active child along with the menu that the main bar is showing at that moment;
    // the main bar must let go of it and bring the placeholder back to index 1.
    delete frame;
    delete plain;
    EXPECT_EQ(shownDokument(), placeholder);
    EXPECT_EQ(w.menuBar()->actions().indexOf(placeholder), 1);
}

TEST_F(MainPVTest, TheApprovalRoundTemplatesOpenModally) {
    TfmMainPV& w = withDemoCompany();
    QStringList seen;
    zq::test::ModalDriver driver([&](QWidget* dlg) {
        seen << dlg->objectName();
        dlg->close();
    });
    QAction* open = w.findMenuAction(QStringLiteral("Tüüp menetlusringid"));
    ASSERT_NE(open, nullptr);
    open->trigger();
    // The second run shows that the command still works after its window has been closed once.
    open->trigger();
    EXPECT_EQ(seen.size(), 2);
    EXPECT_EQ(seen.front(), seen.back());
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

// "Perioodide lukustamine" shows the fixed-assets row only, with the finance
// lock read for its check.
TEST_F(MainPVTest, ThePeriodLockDialogShowsTheOwnModule) {
    TfmMainPV& w = withDemoCompany();
    QList<int> rows;
    QDate finance;
    zq::test::ModalDriver driver([&](QWidget* dlg) {
        // The lock data belongs to the dialog, so the rows and the date are copied out before it
        // is closed. If another window came up instead, both would stay empty and the checks below
        // would fail.
        if (auto* locks = qobject_cast<zq::autopost::TfmFirPerLukust*>(dlg)) {
            auto& q = locks->Data().quFirLukk();
            for (q.first(); !q.eof(); q.next())
                rows << q.fieldByName(QStringLiteral("MOODULI_ID")).asInteger();
            finance = locks->Data().MainLockDate;
        }
        dlg->close();
    });
    QAction* open = w.findMenuAction(QStringLiteral("Perioodide lukustamine"));
    ASSERT_NE(open, nullptr);
    open->trigger();
    EXPECT_EQ(rows, QList<int>{3});
    EXPECT_EQ(finance, QDate(2025, 12, 31));
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

TEST_F(MainPVTest, ClosingAsks) {
    TfmMainPV& w = withDemoCompany();
    // The question is asked inside close(), so its answer has to be queued before the call. After
    // No, close() returns false and the window stays.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kas soovid töö lõpetada?"));
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas soovid töö lõpetada?"));
    EXPECT_TRUE(w.close());
}

// Links open nothing here: one for the open company shows its text, one for
// another company is dropped, and the channel takes only whole links.
TEST_F(MainPVTest, LinksShowTheirTextForTheOpenCompanyOnly) {
    TfmMainPV& w = withDemoCompany();
    const auto link = [](const char* company, const char* object, const char* params) {
        return zq::ipc::BuildLink(QStringLiteral("KESTRA"), QString::fromLatin1(company),
                                  QString::fromLatin1(object), QString::fromLatin1(params), true);
    };
    // A whole link names a company as well: the same link with an empty company is refused, and so
    // is the bare program name.
    EXPECT_TRUE(TfmMainPV::isKnownLink(link("DEMO", "PV_KAART", "PV_ID=1")));
    EXPECT_FALSE(TfmMainPV::isKnownLink(link("", "PV_KAART", "PV_ID=1")));
    EXPECT_FALSE(TfmMainPV::isKnownLink(QStringLiteral("KESTRA")));
    // The company here is MUU while DEMO is open. The link is dropped without a message, and DEMO
    // is not closed for it.
    w.LinkReceived(QStringLiteral("KONTIVA2"), QStringLiteral("X"), link("MUU", "PV_KAART", "PV_ID=1"));
    w.AppIdle();
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_TRUE(modules->dmZQMainData->isFirmaOpen());
    w.LinkReceived(QStringLiteral("KONTIVA2"), QStringLiteral("DEMO"), link("DEMO", "PV_KAART", "PV_ID=1"));
    // The idle step deals with a link that is still waiting, after which OotelLink must be empty.
    w.AppIdle();
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("TS: Message: PV_KAART?PV_ID=1\r\n")});
    EXPECT_TRUE(w.OotelLink.isEmpty());
}

// One resource-use window; its box counts only with both dates typed, and
// Enter in a filter edit applies the filter.
TEST_F(MainPVTest, TheResourceUseWindowFiltersAndListsTheMissingReadings) {
    TfmMainPV& w = withDemoCompany();
    QAction* open = w.findMenuAction(QStringLiteral("Põhivara ressursi kulu"));
    ASSERT_NE(open, nullptr);
    open->trigger();
    TfmPvResursiKasutused* list = w.ResursiKasutused();
    ASSERT_NE(list, nullptr);
    // Triggering the command again must bring back the window already open, so the client area
    // still holds one.
    open->trigger();
    EXPECT_EQ(w.ClientArea()->subWindowList().size(), 1);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Põhivara ressursi kulu"));
    // The dataset belongs to the company's data module and not to the window, so this reference
    // stays good after the window is closed and serves the next one too.
    zq::db::QueryDataSet& ds = modules->dmPohiVarad->quPvResursiKasutus();
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_FALSE(zq::test::child<QCheckBox>(list, QStringLiteral("cbSisestamata"))->isEnabled());
    QTest::keyClicks(zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edAlgus")),
                     QStringLiteral("01.12.2025"));
    // One date is not enough: missing readings can be looked for only within a period closed at
    // both ends.
    EXPECT_FALSE(zq::test::child<QCheckBox>(list, QStringLiteral("cbSisestamata"))->isEnabled());
    QTest::keyClicks(zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edLopp")),
                     QStringLiteral("31.12.2025"));
    ASSERT_TRUE(zq::test::child<QCheckBox>(list, QStringLiteral("cbSisestamata"))->isEnabled());
    QTest::keyClick(zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edLopp")), Qt::Key_Return);
    EXPECT_EQ(ds.recordCount(), 0); // no reading in December
    QTest::mouseClick(zq::test::child<QCheckBox>(list, QStringLiteral("cbSisestamata")), Qt::LeftButton);
    // Ticking the box changes nothing in the list by itself; Enter applies it together with the
    // dates.
    QTest::keyClick(zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edLopp")), Qt::Key_Return);
    // With the box ticked the list turns round: December, which had no readings, now gives one row
    // for the asset that lacks one, dated on the last day of the period.
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.value(QStringLiteral("PV_ID")).toInt(), 2);
    EXPECT_EQ(ds.value(QStringLiteral("PV_RK_KUUP")).toDate(), QDate(2025, 12, 31));
    // Clearing a date unticks the box: plain readings from the start date on.
    zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edLopp"))->clear();
    EXPECT_FALSE(zq::test::child<QCheckBox>(list, QStringLiteral("cbSisestamata"))->isChecked());
    // Cleared before typing, or the new date would be added to 01.12.2025.
    zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edAlgus"))->clear();
    QTest::keyClicks(zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edAlgus")),
                     QStringLiteral("01.10.2025"));
    QTest::keyClick(zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edAlgus")), Qt::Key_Return);
    // With no end date the period stays open, so two of the three readings, those from 1 October
    // 2025 on, remain.
    EXPECT_EQ(ds.recordCount(), 2);
    // The filter comes back with the next window.
    w.ClientArea()->subWindowList().front()->close();
    // Closing only schedules the window for deletion. Handling the deferred deletes here destroys
    // it now, so that the check for null below can hold.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.ResursiKasutused(), nullptr);
    open->trigger();
    ASSERT_NE(w.ResursiKasutused(), nullptr);
    EXPECT_EQ(zq::test::child<zq::db::TEditBtn>(w.ResursiKasutused(), QStringLiteral("edAlgus"))->text(),
              QStringLiteral("01.10.2025"));
    // The remembered date is also applied, not just shown: the new window opens with two rows
    // instead of three.
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

} // namespace

namespace {

// A reading typed as "abc" is refused with the column's name, and the row
// keeps its reading.
TEST_F(MainPVTest, AnUnreadableReadingIsRefusedByItsColumn) {
    TfmMainPV& w = withDemoCompany();
    QAction* open = w.findMenuAction(QStringLiteral("Põhivara ressursi kulu"));
    ASSERT_NE(open, nullptr);
    open->trigger();
    TfmPvResursiKasutused* list = w.ResursiKasutused();
    ASSERT_NE(list, nullptr);
    auto* grid = list->findChild<QTableView*>();
    ASSERT_NE(grid, nullptr);
    // The column is looked up by its caption, so its place in the grid does not matter; -1 remains
    // if no header matches and stops the test below.
    int column = -1;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Lõppseis"))
            column = c;
    ASSERT_GE(column, 0);
    const QModelIndex cell = grid->model()->index(0, column);
    const QString before = cell.data().toString();
    // The cell editor is found through the application's focus widget, so the grid needs the focus
    // before editing starts.
    grid->setFocus();
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // Selects the old reading so that the typed text replaces it instead of being joined to it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("abc"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Qt's item delegate queues the commit after Enter, so the refusal appears only once pending
    // events have been handled.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("'abc' ei ole sobiv väärtus väljale 'Lõppseis'")});
    // The refused text must not stay in the cell either; it shows the earlier reading again.
    EXPECT_EQ(cell.data().toString(), before);
}

// "Aknad" -> "Kõrvuti" sets the open windows side by side inside the client
// area; windows that cannot be that narrow stay inside it, and the main
// window keeps its size.
TEST_F(MainPVTest, SideBySideTilesInsideTheMainWindow) {
    TfmMainPV& w = withDemoCompany();
    w.resize(808, 582);
    // Gives the resize time to take effect before the size is noted for comparison.
    QTest::qWait(20);
    const QSize before = w.size();
    QWidget* viewport = w.ClientArea()->viewport();
    QList<QMdiSubWindow*> frames;
    for (int i = 0; i < 3; ++i) {
        auto* child = new QWidget;
        // The first child needs at least 500 pixels, more than a third of a window 808 wide (about
        // 269), so it cannot shrink to its share; the other two can.
        child->setMinimumSize(i == 0 ? 500 : 100, 100);
        frames << w.ClientArea()->addSubWindow(child);
        frames.back()->show();
    }
    w.findMenuAction(QStringLiteral("Kõrvuti"))->trigger();
    QTest::qWait(20);
    EXPECT_EQ(w.size(), before);
    // Checked for the wide window too: it may cover its neighbours, but it must not reach outside
    // the client area.
    for (QMdiSubWindow* frame : std::as_const(frames))
        EXPECT_TRUE(viewport->rect().contains(frame->geometry()))
            << frame->geometry().x() << "," << frame->geometry().y() << " " << frame->width() << "x"
            << frame->height() << " in " << viewport->width() << "x" << viewport->height();
    // The narrow ones side by side, each a third of the width.
    EXPECT_EQ(frames[1]->width(), viewport->width() / 3);
    // The offset is twice the rounded-down third, as the tiles have whole widths: for a width of
    // 800 that is 2 * 266 = 532, whereas 2 * 800 / 3 would give 533.
    EXPECT_EQ(frames[2]->x(), 2 * (viewport->width() / 3));
    qDeleteAll(frames);
}

} // namespace
