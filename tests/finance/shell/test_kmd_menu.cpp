// The company menu's "KMD": the parameter dialog answered with real key and
// mouse events for the demo's November 2026 opens the VAT return window in
// the client area, with the main part taken from the demo's description.

#include "tests/finance/shell/finance_shell_fixture.h"

#include "core/db/memdataset.h"
#include "finance/tax_ui/fmkmd_inf.h"
#include "finance/tax_ui/fmvdarupar.h"
#include "shell/common/fzqpasword.h"
#include "shell/common/main_client_area.h"
#include "tests/support/child_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::posting;
using namespace zq::ledger;
using namespace zq::shell;
using namespace zq::test;

namespace {

class KmdMenuTest : public FinanceMenuTest {};

TEST_F(KmdMenuTest, TheDemoMonthOpensTheReturnWindow) {
    QAction* action = window->findMenuAction(QStringLiteral("KMD"));
    ASSERT_NE(action, nullptr);
    bool asked = false;
    ModalDriver driver([&](QWidget* w) {
        if (auto* par = qobject_cast<zq::tax::TfmVDAruPar*>(w)) {
            asked = true;
            EXPECT_EQ(par->windowTitle(), QStringLiteral("KMD"));
            EXPECT_EQ(zq::test::child<QCheckBox>(par, QStringLiteral("cbNaita"))->text(),
                      QStringLiteral("INF: alates 1000 EUR"));
            EXPECT_TRUE(zq::test::child<QWidget>(par, QStringLiteral("panEsitusValuuta"))->isHidden())
                << "the currency keeps its default";
            zq::test::child<QSpinBox>(par, QStringLiteral("edAasta"))->setFocus();
            zq::test::child<QSpinBox>(par, QStringLiteral("edAasta"))->selectAll();
            QTest::keyClicks(zq::test::child<QSpinBox>(par, QStringLiteral("edAasta")),
                             QStringLiteral("2026"));
            zq::test::child<QComboBox>(par, QStringLiteral("cbKuu"))->setFocus();
            zq::test::child<QComboBox>(par, QStringLiteral("cbKuu"))
                ->setCurrentIndex(11); // the empty item first, then 1 to 12
            QTest::mouseClick(zq::test::child<QPushButton>(par, QStringLiteral("btOk")), Qt::LeftButton);
        }
    });
    action->trigger();
    EXPECT_TRUE(asked);
    zq::tax::TfmKMD_INF* kmd = nullptr;
    for (QMdiSubWindow* sub : window->ClientArea()->subWindowList())
        if (auto* w = qobject_cast<zq::tax::TfmKMD_INF*>(sub->widget()))
            kmd = w;
    ASSERT_NE(kmd, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(kmd->windowTitle(), QStringLiteral("KMD 11/2026"));
    // The report type of the form from 07.2025: a row per rate line, the
    // standard rate's first, and one per other line the demo's entries reach.
    EXPECT_EQ(kmd->AruTyyp, 4);
    ASSERT_EQ(kmd->tamPohiOsa->recordCount(), 11);
    kmd->tamPohiOsa->first();
    EXPECT_EQ(kmd->tamPohiOsa->value(QStringLiteral("ROW_SYMBOL")).toString(),
              QStringLiteral("transactions24"));
    EXPECT_GT(kmd->tamPohiOsa->value(QStringLiteral("SUMMA")).toDouble(), 0.0);
    EXPECT_NE(kmd->findChild<QAction*>(QStringLiteral("SalvestaXML1")), nullptr);
}

} // namespace
