// The working-time commands of the payroll main window driven through its
// menus: the period's totals computed and shown, one person's working time,
// and the run that stops at the working-time question.

#include "core/db/datasetmodel.h"
#include "core/db/transaction.h"
#include "core/db/ui/editbtn.h"
#include "payroll/calc/otsijapalk.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc_ui/dlgpperarvutparams.h"
#include "payroll/calc_ui/fmtooajadkokku.h"
#include "registers/persons/isikuallkonto.h"
#include "registers/persons_ui/fmisikukaardidlist.h"
#include "shell/common/main_client_area.h"
#include "tests/payroll/shell_ui/payroll_shell_fixture.h"
#include "tests/support/child_widget.h"
#include "ui/framework/fmbaaskuupvahe.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace zq::payroll;
using namespace zq::persons;
using zq::test::selectAsOwner;
using zq::util::DialogAnswer;

namespace {

// The tests reach the commands by their menu captions through run(), which answers the dialogs on
// the way. Scripted answers to questions go into the fixture's dialogs object before the command
// that asks them.
class MainPalkTooajadTest : public zq::test::MainPalkTest {
protected:
    // The period dialog takes December, the unconfirmed period, and its OK.
    static void pickAndConfirm(QWidget* modal) {
        // The period dialog is told apart by its type. Any other modal gets Return on the widget
        // in focus, or on the modal itself when nothing has the focus, since a key cannot be sent
        // to a null widget.
        if (auto* params = qobject_cast<TdlgPPerArvutParams*>(modal)) {
            // The 2 is the period id that the queries below look for as P_PER_ID = 2.
            params->ValiPeriood(
                {2, QStringLiteral("01.12.2026-31.12.2026"), QDate(2026, 12, 1), QDate(2026, 12, 31), false});
            QTest::mouseClick(zq::test::child<QPushButton>(params, QStringLiteral("btOk")), Qt::LeftButton);
        } else {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal,
                            Qt::Key_Return);
        }
    }
    // The driver lives until run() returns, so it serves all the dialogs one command opens in
    // turn. A missing caption ends run() but not the calling test, which goes on with the failure
    // recorded.
    void run(TfmMainPalk& w, const char* caption, std::function<void(QWidget*)> handler = pickAndConfirm) {
        QAction* a = w.findMenuAction(QString::fromUtf8(caption));
        ASSERT_NE(a, nullptr) << caption;
        zq::test::ModalDriver driver(std::move(handler));
        a->trigger();
    }
    // The December shifts generated and copied into working time.
    void schedules(TfmMainPalk& w) {
        // The order matters: the schedules must exist before they can be copied, and the Yes is
        // set just before the command that asks the copying question.
        run(w, "Genereeri perioodi töögraafikud");
        dialogs.Answer(DialogAnswer::Yes,
                       QStringLiteral("Kopeerime isikute töögraafikud tegelikuks tööajaks?"));
        run(w, "Kopeeri tööajad töögraafikust");
    }
    // Gives the first totals window in the client area, or null when none is open. qobject_cast
    // turns a subwindow without a widget into null, so such a one is passed over.
    TfmTooAjadKokku* totalsWindow(TfmMainPalk& w) {
        for (QMdiSubWindow* s : w.ClientArea()->subWindowList())
            if (auto* t = qobject_cast<TfmTooAjadKokku*>(s->widget()))
                return t;
        return nullptr;
    }
    // Walks up the parents and puts each menu title in front, so the outermost menu comes first.
    // An action in "Palgaperioodid" under "Tööprotsess" gives "Tööprotsess > Palgaperioodid";
    // parents that are not menus are skipped and the action's own caption is left out.
    QString menuPath(QAction* a) {
        QStringList path;
        for (QObject* p = a->parent(); p; p = p->parent())
            if (auto* m = qobject_cast<QMenu*>(p))
                path.prepend(m->title());
        return path.join(QStringLiteral(" > "));
    }
};

TEST_F(MainPalkTooajadTest, TheCommandsSitWhereTheUserLooksForThem) {
    TfmMainPalk& w = withDemoCompany();
    // Captions and paths are plain char literals with Estonian letters, so they go through
    // fromUtf8; fromLatin1 would garble them and the lookup would miss.
    const std::pair<const char*, const char*> places[] = {
        {"Uus palgaperiood", "Tööprotsess > Palgaperioodid"},
        {"Genereeri perioodi töögraafikud", "Tööprotsess > Palgaperioodid"},
        {"Kopeeri tööajad töögraafikust", "Tööprotsess > Palgaperioodid > Sisesta perioodi andmed"},
        {"Arvuta tööajad kokku", "Tööprotsess > Palgaperioodid"},
        {"Kontrolli / kinnita tööajad kokku", "Tööprotsess > Palgaperioodid"},
        {"Kanna perioodi tooted tööühikuteks", "Tööprotsess > Palgaperioodid"},
        {"Arvuta perioodi arvestuskaardid", "Tööprotsess > Palgaperioodid"},
        {"Kinnita palgaperiood", "Tööprotsess > Palgaperioodid"},
        {"Tööajad kokku", "Tööprotsess"},
        {"Arvuta isikule perioodi kaart", "Tööprotsess > Palga arvestuskaardid"},
        {"Isiku tööaeg kokku", "Aruanded"},
    };
    for (const auto& [caption, path] : places) {
        QAction* a = w.findMenuAction(QString::fromUtf8(caption));
        ASSERT_NE(a, nullptr) << caption;
        EXPECT_EQ(menuPath(a), QString::fromUtf8(path)) << caption;
    }
}

// "Arvuta tööajad kokku" stores the period's totals and shows them; the
// second opening of the window only brings it forward.
TEST_F(MainPalkTooajadTest, ThePeriodsTotalsAreComputedAndShown) {
    TfmMainPalk& w = withDemoCompany();
    schedules(w);
    run(w, "Arvuta tööajad kokku");
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
    // Every person employed in December has the period's totals.
    EXPECT_EQ(
        selectAsOwner(
            sysFirma,
            QStringLiteral("SELECT CAST(TG_KOKKU_TUNDE AS VARCHAR(20)) FROM TOOAEG_KOKKU WHERE I_K_ID = 1 "
                           "AND P_PER_ID = 2"))
            .toString(),
        QStringLiteral("162.0000"));
    // The cards counted are those whose employment overlaps December: begun by the 31st and either
    // open-ended or ended on the 1st or later. An end on 2026-11-30 is left out, one on 2026-12-01
    // counts.
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM TOOAEG_KOKKU WHERE P_PER_ID = 2"))
            .toInt(),
        selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM ISIKU_KAARDID WHERE STATE IN (0, 4) "
                                               "AND TOOSUHE_ALATES <= '2026-12-31' AND (TOOSUHTE_LOPP IS "
                                               "NULL OR TOOSUHTE_LOPP >= '2026-12-01')"))
            .toInt());
    TfmTooAjadKokku* t = totalsWindow(w);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(zq::test::child<QLabel>(t, QStringLiteral("lblPeriood"))->text(),
              QStringLiteral("Periood: 01.12.2026-31.12.2026"));
    EXPECT_GT(zq::test::child<QTableView>(t, QStringLiteral("DBGrid1"))->model()->rowCount(), 0);

    // Opened from its own menu item the window has no chosen period, so the label goes empty while
    // the window pointer and the subwindow count stay the same.
    run(w, "Tööajad kokku");
    EXPECT_EQ(totalsWindow(w), t);
    EXPECT_EQ(w.ClientArea()->subWindowList().size(), 1);
    EXPECT_TRUE(zq::test::child<QLabel>(t, QStringLiteral("lblPeriood"))->text().isEmpty());
}

// "Isiku tööaeg kokku": a date range, a person from the pick list, the
// hours in a message.
TEST_F(MainPalkTooajadTest, OnePersonsWorkingTimeOverAChosenRange) {
    TfmMainPalk& w = withDemoCompany();
    schedules(w);
    // One handler serves both dialogs of the command, the date range first and the person list
    // after it, and tells them apart by type.
    run(w, "Isiku tööaeg kokku", [](QWidget* modal) {
        // A widget takes the keyboard focus only in an active window, so the modal is activated
        // before any typing.
        modal->activateWindow();
        if (auto* range = qobject_cast<zq::ui::TfmBaasKuupVahe*>(modal)) {
            zq::test::child<zq::db::TEditBtn>(*range, QStringLiteral("edAlgusKuupaev"))
                ->setText(QStringLiteral("01.12.2026"));
            zq::test::child<zq::db::TEditBtn>(*range, QStringLiteral("edLopuKuupaev"))
                ->setText(QStringLiteral("11.12.2026"));
            QTest::mouseClick(zq::test::child<QPushButton>(*range, QStringLiteral("BitBtn1")),
                              Qt::LeftButton);
        } else if (auto* list = qobject_cast<TfmIsikuKaardidList*>(modal)) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(list));
            // Both search fields are emptied so that the name typed next is the sole condition.
            zq::test::child<QLineEdit>(list, QStringLiteral("edNimi"))->setFocus();
            zq::test::child<QLineEdit>(list, QStringLiteral("edNimi"))->clear();
            zq::test::child<QLineEdit>(list, QStringLiteral("edNr"))->clear();
            QTest::keyClicks(zq::test::child<QLineEdit>(list, QStringLiteral("edNimi")),
                             QStringLiteral("Maasikas"));
            QTest::keyClick(zq::test::child<QLineEdit>(list, QStringLiteral("edNimi")), Qt::Key_Return);
            QTest::keyClick(zq::test::child<QLineEdit>(list, QStringLiteral("edNimi")), Qt::Key_Return);
            // A list still open after the two Returns is rejected, as the command cannot go on
            // while the modal stays open.
            if (list->isVisible())
                list->reject();
        } else {
            // An unexpected dialog is reported by its class and closed; left open, it would hang
            // the test instead of failing it.
            ADD_FAILURE() << modal->metaObject()->className();
            modal->close();
        }
    });
    // The counts are asserted, not just expected, because first() and the indexes below need the
    // message and its lines to be there.
    ASSERT_EQ(dialogs.Messages().size(), 1) << dialogs.Messages().join(u'\n').toStdString();
    const QStringList lines = dialogs.Messages().first().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], QStringLiteral("Isik ID=1 Mari Maasikas"));
    // 1 December 2026 is a Tuesday, so the range to the 11th holds nine weekdays, and nine days of
    // eight hours make 72.
    EXPECT_EQ(lines[3], QStringLiteral("Planeeritud tööaeg: 72"));
    // The main window keeps the chosen range in its own fields after the command is done.
    EXPECT_EQ(w.TooaegKokkuAlgus, QDate(2026, 12, 1));
    EXPECT_EQ(w.TooaegKokkuLopp, QDate(2026, 12, 11));
}

// The run stops at the working-time question when the user says so, and
// the totals window is where the user goes on.
TEST_F(MainPalkTooajadTest, ARunStoppedAtTheWorkingTimeQuestionShowsTheTotals) {
    TfmMainPalk& w = withDemoCompany();
    // This Yes names no question text, unlike the one in schedules(), which is not called here:
    // the run starts without that preparation.
    dialogs.Answer(DialogAnswer::Yes);
    run(w, "Arvuta perioodi arvestuskaardid");
    EXPECT_TRUE(dialogs.Questions().join(u'\n').contains(QStringLiteral("Katkestame arvutuse ?")))
        << dialogs.Questions().join(u'\n').toStdString();
    EXPECT_NE(totalsWindow(w), nullptr);
    // No card header is stored for the period, so the stop leaves no half-made run behind.
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE P_PER_ID = 2"))
                  .toInt(),
              0);
}

} // namespace

namespace {

// The payroll broker picks sub-accounts in the finance registers' list and
// names the card a sub-account is linked to.
TEST_F(MainPalkTooajadTest, TheBrokerPicksSubaccountsAndLinksThemToPersons) {
    // Called for its effect alone: it opens the company and fills the modules used below.
    withDemoCompany();
    TdmOtsijaPalk& otsija = *modules->dmOtsijaPalk;
    ASSERT_TRUE(otsija.hasPicker(QStringLiteral("PickAllkonto")));
    QString caption;
    // The handler must be in place before PickAllkonto, which returns its value after the list has
    // closed. Return takes the row offered for the starting value "2"; a list that stays open is
    // closed so the call can end.
    zq::test::whenModal([&](QWidget* modal) {
        caption = modal->windowTitle();
        modal->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, Qt::Key_Return);
        if (modal->isVisible())
            modal->close();
    });
    zq::db::Transaction& tr = modules->dmTooPalkFirma->GetTransaction();
    const QString nr = otsija.PickAllkonto(QStringLiteral("2"), tr, QStringLiteral("1200"), false);
    EXPECT_FALSE(caption.isEmpty());
    // Asserted because the number is converted and used as the key of the search below, which runs
    // in the same transaction as the pick.
    ASSERT_EQ(nr, QStringLiteral("2"));
    // The card that holds the chosen sub-account already.
    const zq::persons::TAllkontoIsik holder =
        zq::persons::FindIsikByAllkonto(nr.toInt(), zq::persons::kIsikuteAkg, tr);
    EXPECT_EQ(holder.iKId, 2);
    EXPECT_EQ(holder.nimi, QStringLiteral("Jüri Õunapuu"));
}

} // namespace
