// The termination command of the payroll main window on the demo company:
// the dialog picks the person whose card records the end, and the final
// settlement shows its card in the main window.
#include "core/db/ui/editbtn.h"
#include "payroll/calc_ui/dlgtooleplopetam.h"
#include "payroll/calc_ui/fmpalgaarvestkaart.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "registers/persons_ui/fmisikukaardidlist.h"
#include "shell/common/main_client_area.h"
#include "tests/payroll/shell_ui/payroll_shell_fixture.h"
#include "tests/support/child_widget.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::payroll;
using namespace zq::persons;
using zq::test::MainPalkTest;
using zq::test::selectAsOwner;
using zq::util::DialogAnswer;

namespace {

// Replaces the field's text through key events, so its key handling and textEdited signal run as
// they do for a user; setText() would skip both. Selecting all and pressing Backspace first keeps
// the old text from being joined to the new, and an empty text just clears the field.
void typeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

int kaardiAknad(TfmMainPalk& w) {
    int n = 0;
    for (QMdiSubWindow* s : w.ClientArea()->subWindowList())
        if (qobject_cast<TfmPalgaArvestKaart*>(s->widget()))
            ++n;
    return n;
}

// The trigger returns only when the termination dialog has closed, so the work inside it is done
// by callbacks: the driver's for the dialog, and a nested one for the person list. What the dialog
// showed is carried out in captured strings and compared afterwards.
TEST_F(MainPalkTest, TheTerminationCommandMakesTheSettlementOfThePickedPerson) {
    TfmMainPalk& w = withDemoCompany();
    QAction* a = w.findMenuAction(QStringLiteral("Isiku töölepingu lõpetamine: lõpparve"));
    ASSERT_NE(a, nullptr);
    QString lopetamKuup, alus;
    // This answer must be waiting before the command starts, since the question comes up while
    // trigger() is still running.
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("kinnitamiseks vajutage ok"));
    {
        zq::test::ModalDriver driver([&](QWidget* modal) {
            auto* dlg = qobject_cast<TdlgTooLepLopetam*>(modal);
            ASSERT_NE(dlg, nullptr);
            // A widget takes keyboard focus only in the active window, so the dialog is activated
            // and waited for before setFocus() and the keys.
            dlg->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dlg));
            // The person list opens inside the dialog's handler: a timer of
            // its own answers it.
            zq::test::whenModal([](QWidget* inner) {
                auto* list = qobject_cast<TfmIsikuKaardidList*>(inner);
                ASSERT_NE(list, nullptr);
                list->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(list));
                typeInto(zq::test::child<QLineEdit>(list, QStringLiteral("edNimi")), QStringLiteral("Tamm"));
                QTest::keyClick(zq::test::child<QLineEdit>(list, QStringLiteral("edNimi")), Qt::Key_Return);
                QTest::keyClick(zq::test::child<QLineEdit>(list, QStringLiteral("edNimi")), Qt::Key_Return);
                // If the two Returns did not finish the list, it is closed here; otherwise the
                // Alt+Down below would never return and the test would hang instead of failing.
                if (list->isVisible())
                    list->reject();
            });
            zq::test::child<zq::db::TEditBtn>(dlg, QStringLiteral("edIsik"))->setFocus();
            // This key press comes back only after the person list has closed. The list's callback
            // therefore has to be set up above it, and the fields read below already reflect the
            // pick.
            QTest::keyClick(zq::test::child<zq::db::TEditBtn>(dlg, QStringLiteral("edIsik")), Qt::Key_Down,
                            Qt::AltModifier);
            // The test types into neither of these two fields, so their texts are what the dialog
            // itself shows once the person is picked.
            lopetamKuup = zq::test::child<zq::db::TEditBtn>(dlg, QStringLiteral("edLepLopetamKuup"))->text();
            alus = zq::test::child<zq::db::TEditBtn>(dlg, QStringLiteral("edLepLopetamAlus"))->text();
            typeInto(zq::test::child<zq::db::TEditBtn>(dlg, QStringLiteral("edTasuMakseKuup")),
                     QStringLiteral("31.12.2026"));
            QTest::keyClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::Key_Space);
            if (dlg->isVisible()) // the keys went astray: the test fails below
                dlg->reject();
        });
        a->trigger();
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(lopetamKuup, QStringLiteral("31.12.2026"));
    EXPECT_EQ(alus, QStringLiteral("Koondamine"));
    EXPECT_EQ(kaardiAknad(w), 1);
    // The cast makes the sum comparable as exact text, two decimals included. With no matching
    // rows SUM gives NULL, which reads as an empty string and fails the comparison.
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT CAST(SUM(VTP_KORR_PAEVI) AS VARCHAR(20)) FROM "
                                               "VTP_KORR WHERE I_K_ID = 5 AND VTP_KORR_ALUS = 'Lõpparve'"))
            .toString(),
        QStringLiteral("-33.00"));
}

// "Jäta" ends the command with nothing made.
TEST_F(MainPalkTest, TheTerminationDialogCancelledMakesNothing) {
    TfmMainPalk& w = withDemoCompany();
    QAction* a = w.findMenuAction(QStringLiteral("Isiku töölepingu lõpetamine: lõpparve"));
    ASSERT_NE(a, nullptr);
    {
        zq::test::ModalDriver driver([](QWidget* modal) {
            auto* dlg = qobject_cast<TdlgTooLepLopetam*>(modal);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Töölepingu lõpetamine"));
            // Leaves through the button rather than reject(), so the button's own connection is
            // tested too.
            QTest::keyClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btCancel")), Qt::Key_Space);
        });
        a->trigger();
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(kaardiAknad(w), 0);
    // The count has no person filter, so it also relies on the demo company starting with no rows
    // in this table.
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM VTP_KORR")).toInt(), 0);
}

} // namespace
