// "Aruanded" › "Reskontra aruanded" › "Kõik klientidelt laekumata arved" of
// Varuna's main window on the demo company: the parameter dialog, then the
// report window with its partner summary over the sub-ledger's debts.
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"

#include "core/db/memdataset.h"
#include "shell/common/main_client_area.h"
#include "warehouse/subledger_letters_ui/fmresmaksmataarvedaru.h"

#include <QAction>
#include <QDialog>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>

namespace zq::test {
namespace {

// Uses the shared fixture as it is, under a suite name of its own.
class ReskontraMenuTest : public LDokProgramTest {};

TEST_F(ReskontraMenuTest, AllUnpaidCustomerInvoicesShowTheirSummaries) {
    // A partner with a single debt is added before the company opens. The dates count back from
    // today, so the debt is 46 days past its RES_KUUP whenever the test runs.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, KOOD) VALUES (99911, 'Menüü', 'MEN')"),
                 QStringLiteral("INSERT INTO RES_VOLAD (RES_V_ID, PART_ID, RES_OPT, DOK_KUUP, RES_KUUP, "
                                "VAL_KOOD, DOK_SUMMA, ALUSDOK_LIIK, ALUSDOK_ID, DOK_TEG_NR) VALUES (NEXT "
                                "VALUE FOR RES_V_ID_GEN, 99911, 2, CURRENT_DATE - 60, CURRENT_DATE - 46, "
                                "'EUR', 12.5, 0, 0, 'M-1')")});
    TfmMainLadu& w = companyOpen();
    w.setWindowServices(&set.services);
    auto* menu = w.findChild<QMenu*>(QStringLiteral("miReskontraAruanded"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->menuAction()->isVisible()) << "the demo uses the sub-ledger";
    auto* action = w.findChild<QAction*>(QStringLiteral("miResKliVoladKoik"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QStringLiteral("Kõik klientidelt laekumata arved"));
    ASSERT_NE(w.findChild<QAction*>(QStringLiteral("mnuLResMkGenereeri")), nullptr);

    // Registered before the trigger, because the parameter dialog comes up inside it. OK is
    // pressed without changing anything, so the report runs with the dialog's own starting values.
    whenModal([](QWidget* modal) { child<QPushButton>(modal, "btOk")->click(); });
    action->trigger();
    // The action hands back no window, so the report is looked for by type among the open
    // subwindows and stays null if none was opened.
    zq::warehouse::TfmResMaksmataArvedAru* report = nullptr;
    for (QMdiSubWindow* sub : w.ClientArea()->subWindowList())
        if (auto* r = qobject_cast<zq::warehouse::TfmResMaksmataArvedAru*>(sub->widget()))
            report = r;
    ASSERT_NE(report, nullptr);
    zq::db::MemDataSet& summary = report->summaries().tamAruPaisPartner();
    // Finds the added partner's row, so other debts in the demo data do not affect the result.
    ASSERT_TRUE(summary.locate(QStringLiteral("PART_ID"), 99911));
    // The whole debt of 12.5 is expected in the column for 46 days, which matches the RES_KUUP
    // inserted above.
    EXPECT_DOUBLE_EQ(summary.value(QStringLiteral("VOLG_46")).toDouble(), 12.5);
}

} // namespace
} // namespace zq::test
