// The sick-leave certificates through the payroll main window's menus: both
// commands show the one list, and its "Arvuta hüvitis" on the demo's
// continuation certificate goes through the real payment dialog, whose save
// box keeps the raised coefficient as the person's own.

#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc_ui/dlghaigushyvitisemaksmine.h"
#include "payroll/registers_ui/fmhaiguslehed.h"
#include "shell/common/main_client_area.h"
#include "tests/payroll/shell_ui/payroll_shell_fixture.h"
#include "tests/support/child_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace zq::payroll;
using zq::test::selectAsOwner;

namespace {

// Both tests reach their window by walking the client area's sub-windows after a command, since
// triggering a menu action returns nothing to hold on to.
class MainPalkHaigusLehedTest : public zq::test::MainPalkTest {
protected:
    // Gives the first sub-window whose widget casts to the list, or null when there is none, so
    // callers assert on it before use. A second list would go unnoticed here.
    TfmHaigusLehed* list(TfmMainPalk& w) {
        for (QMdiSubWindow* s : w.ClientArea()->subWindowList())
            if (auto* l = qobject_cast<TfmHaigusLehed*>(s->widget()))
                return l;
        return nullptr;
    }
    // Climbs the action's QObject parents and prepends each menu title, so the outermost menu
    // comes first. Parents that are not menus are passed over, and an action with no menu above it
    // gives an empty string.
    static QString menuPath(QAction* a) {
        QStringList path;
        for (QObject* p = a->parent(); p; p = p->parent())
            if (auto* m = qobject_cast<QMenu*>(p))
                path.prepend(m->title());
        return path.join(QStringLiteral(" > "));
    }
};

TEST_F(MainPalkHaigusLehedTest, BothCommandsShowTheOneList) {
    TfmMainPalk& w = withDemoCompany();
    QAction* lehed = w.findMenuAction(QStringLiteral("Töövõimetuslehed"));
    QAction* sisesta = w.findMenuAction(QStringLiteral("Sisesta töövõimetuslehed"));
    ASSERT_NE(lehed, nullptr);
    ASSERT_NE(sisesta, nullptr);
    EXPECT_EQ(menuPath(lehed), QStringLiteral("Tööprotsess"));
    EXPECT_EQ(menuPath(sisesta), QStringLiteral("Tööprotsess > Palgaperioodid > Sisesta perioodi andmed"));
    lehed->trigger();
    TfmHaigusLehed* l = list(w);
    ASSERT_NE(l, nullptr);
    sisesta->trigger();
    // The same pointer shows that the second command reused the window; the count below rules out
    // any other window beside it.
    EXPECT_EQ(list(w), l);
    EXPECT_EQ(w.ClientArea()->subWindowList().size(), 1);
}

TEST_F(MainPalkHaigusLehedTest, TheBenefitThroughThePaymentDialogKeepsTheRaisedCoefficient) {
    TfmMainPalk& w = withDemoCompany();
    w.findMenuAction(QStringLiteral("Töövõimetuslehed"))->trigger();
    TfmHaigusLehed* l = list(w);
    ASSERT_NE(l, nullptr);
    TdmTooPalkFirma& palk = *w.services().tooPalkFirma;
    // The card number checked after the dialog is read from the dataset's current row, so the
    // certificate has to be located first.
    ASSERT_TRUE(palk.quHaigusLehed().locate(QStringLiteral("HL_NR"), QStringLiteral("HL-2026-1010")));
    ASSERT_TRUE(zq::test::child<QPushButton>(l, QStringLiteral("btArvutaHaigusHyvit"))->isEnabled());
    // The date is queued before the click because the handler asks for it while the click is still
    // running.
    dialogs.answerInput(QStringLiteral("01.12.2026"));
    bool naidatud = false;
    {
        zq::test::ModalDriver driver([&](QWidget* modal) {
            auto* dlg = qobject_cast<TdlgHaigusHyvitiseMaksmine*>(modal);
            if (!dlg)
                return;
            // Set only after the cast succeeds, so a run in which the payment dialog never
            // appeared fails after the block instead of passing with these checks unrun.
            naidatud = true;
            EXPECT_TRUE(
                zq::test::child<QCheckBox>(dlg, QStringLiteral("cbSalvestaHHyvitKoefd"))->isVisible());
            // The click lands near the left edge because a check box wider than its caption
            // ignores clicks in the empty space to the right, where the default centre point could
            // fall.
            QTest::mouseClick(zq::test::child<QCheckBox>(dlg, QStringLiteral("cbSalvestaHHyvitKoefd")),
                              Qt::LeftButton, {}, QPoint(5, 5));
            // The coefficient is written straight into the first row; edit() has to precede
            // setValue(), and post() completes the row before btOk is pressed.
            zq::db::MemDataSet& read = palk.tamHHyvitRead();
            read.first();
            read.edit();
            read.setValue(QStringLiteral("PAEVATASU_KOEF_USE"), 0.9);
            read.post();
            QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
        });
        QTest::mouseClick(zq::test::child<QPushButton>(l, QStringLiteral("btArvutaHaigusHyvit")),
                          Qt::LeftButton);
    }
    EXPECT_TRUE(naidatud);
    EXPECT_GT(palk.quHaigusLehed().value(QStringLiteral("HL_PALGA_AK_NR")).toInt(), 0)
        << dialogs.Messages().join(u'|').toStdString();
    // Counts rows in the database itself: 0 would mean the coefficient was not kept, 2 that it was
    // stored twice.
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM H_HYVIT_KOEF WHERE I_K_ID = 1 AND "
                                                     "PAEVATASU_KOEF_USE = 0.9"))
                  .toInt(),
              1);
    EXPECT_EQ(palk.haigusHyvitiseMaksmine(), nullptr);
}

} // namespace
