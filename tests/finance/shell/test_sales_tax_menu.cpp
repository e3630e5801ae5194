// The company menu's "Müügimaksud": the period dialog answered for the
// demo's November 2026 opens the sales-tax window in the client area with
// the demo's two administrators; the state-accounting account turnover is
// in both company menus and answers its link command.

#include "tests/finance/shell/finance_shell_fixture.h"

#include "core/db/memdataset.h"
#include "finance/shell/link_commands.h"
#include "finance/shell/main_menu.h"
#include "finance/tax_ui/fmmyygimaksuarupar.h"
#include "finance/tax_ui/fmmyygimaksudaru.h"
#include "shell/common/main_client_area.h"
#include "tests/support/child_widget.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::test;

namespace {

class SalesTaxMenuTest : public FinanceMenuTest {};

TEST_F(SalesTaxMenuTest, TheDemoNovemberOpensTheAdministratorsWindow) {
    QAction* action = window->findMenuAction(QStringLiteral("Müügimaksud"));
    ASSERT_NE(action, nullptr);
    // Set only when the period dialog really came up, so a window opened without asking fails the
    // test too.
    bool asked = false;
    ModalDriver driver([&](QWidget* w) {
        if (auto* par = qobject_cast<zq::tax::TfmMyygiMaksuAruPar*>(w)) {
            asked = true;
            EXPECT_EQ(par->windowTitle(), QStringLiteral("Müügimaksud"));
            // The end date field is edP_KUUP_LOPP here, without the extra underscore that the
            // ledger filters have in theirs.
            for (const auto& [name, text] :
                 {std::pair{"edP_KUUP_ALG", "01.11.2026"}, std::pair{"edP_KUUP_LOPP", "30.11.2026"}}) {
                auto* edit = child<QLineEdit>(par, QString::fromLatin1(name));
                edit->setFocus();
                // Selecting the old text makes the typed date replace it.
                edit->selectAll();
                QTest::keyClicks(edit, QString::fromLatin1(text));
            }
            QTest::mouseClick(child<QPushButton>(par, QStringLiteral("btOk")), Qt::LeftButton);
        }
    });
    action->trigger();
    EXPECT_TRUE(asked);
    zq::tax::TfmMyygiMaksudAru* report = nullptr;
    for (QMdiSubWindow* sub : window->ClientArea()->subWindowList())
        if (auto* w = qobject_cast<zq::tax::TfmMyygiMaksudAru*>(sub->widget()))
            report = w;
    ASSERT_NE(report, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Müügimaksud 01.11.2026 - 30.11.2026"));
    // Fatal, because the checks below read a record and need one to be there.
    ASSERT_EQ(report->tamAruanne->recordCount(), 2);
    // The values are read from the current record, so the cursor is put on the first one.
    report->tamAruanne->first();
    EXPECT_EQ(report->tamAruanne->value(QStringLiteral("MM_HALDUR_NIMI")).toString(),
              QStringLiteral("Tallinna Linnavalitsus"));
    // The amount is compared as text with its four decimals; "20.00" would not match.
    EXPECT_EQ(report->tamAruanne->fieldByName(QStringLiteral("MAKSU_SUMMA")).asDecimal().toString(),
              QStringLiteral("20.0000"));
}

TEST_F(SalesTaxMenuTest, TheStateAccountingTurnoverIsInBothMenusAndAnswersItsLink) {
    int menus = 0;
    for (const TMainMenuItem& item : mainMenuItems())
        if (item.caption == QStringLiteral("Riigi raamatupidamise kontokäibmik"))
            menus += int(item.sets.size());
    EXPECT_EQ(menus, 2);
    // Checks that the link name is registered; the command itself is not run here.
    EXPECT_TRUE(RegisteredLinkObjects().contains(QStringLiteral("RRMTP_KONTOKAIBMIK")));
    // The demo's chart is no state-accounting chart: the item stays hidden.
    TMainMenuState state;
    EXPECT_FALSE(mainMenuItemVisible(TMainMenuSet::FirManu, QStringLiteral("miAruanded"),
                                     QStringLiteral("Riigi raamatupidamise kontokäibmik"), state));
    state.StateAccounting = true;
    // The same question with only StateAccounting changed, so the different answer comes from that
    // flag. Visibility is asked for the FirManu set alone.
    EXPECT_TRUE(mainMenuItemVisible(TMainMenuSet::FirManu, QStringLiteral("miAruanded"),
                                    QStringLiteral("Riigi raamatupidamise kontokäibmik"), state));
}

} // namespace
