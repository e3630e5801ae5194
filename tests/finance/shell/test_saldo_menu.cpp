// "Saldoteatised" of the company menu and its link command: the conditions
// answered, the window in the client area carrying the conditions as its
// link, the link's list filling the dialog in place of the remembered
// values, and an empty request that opens no window.

#include "tests/finance/shell/finance_shell_fixture.h"

#include "finance/shell/link_commands.h"
#include "finance/shell/main_client_area.h"
#include "finance/statements/dmsaldoteatis.h"
#include "finance/statements_ui/fmsaldofilter.h"
#include "finance/statements_ui/fmsaldoteatis.h"
#include "tests/support/child_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::posting;
using namespace zq::test;

namespace {

class SaldoMenuTest : public FinanceMenuTest {
protected:
    // The next filter: the values typed when given, then OK; what the
    // dialog showed in its receivable accounts is kept.
    void answer(const QString& nende, bool typeValues) {
        whenModal([this, nende, typeValues](QWidget* w) {
            auto* filter = qobject_cast<zq::statements::TfmSaldoFilter*>(w);
            ASSERT_NE(filter, nullptr);
            if (typeValues) {
                child<QLineEdit>(filter, QStringLiteral("edArvestusKuup"))
                    ->setText(QStringLiteral("31.12.2026"));
                child<QLineEdit>(filter, QStringLiteral("edTagastusKuup"))
                    ->setText(QStringLiteral("15.01.2027"));
                child<QLineEdit>(filter, QStringLiteral("edNendeVolaKontod"))->setText(nende);
                child<QCheckBox>(filter, QStringLiteral("cbVolgMeile"))->setChecked(true);
            }
            shownNende = child<QLineEdit>(filter, QStringLiteral("edNendeVolaKontod"))->text();
            child<QPushButton>(filter, QStringLiteral("btOk"))->click();
            if (filter->isVisible())
                filter->reject();
        });
    }
    QString shownNende;
};

TEST_F(SaldoMenuTest, MenuOpensTheWindowAndTheLinkCarriesTheConditions) {
    EXPECT_TRUE(RegisteredLinkObjects().contains(QStringLiteral("SALDOTEATISED")));
    QAction* action = window->findMenuAction(QStringLiteral("Saldoteatised"));
    ASSERT_NE(action, nullptr);
    answer(QStringLiteral("1200"), true);
    action->trigger();
    auto* saldo = childWindow<zq::statements::TfmSaldoTeatis>();
    ASSERT_NE(saldo, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(saldo->parentWidget()), nullptr);
    EXPECT_EQ(saldo->TSActionId, QStringLiteral("SALDOTEATISED"));
    ASSERT_NE(saldo->TSParams, nullptr);
    EXPECT_TRUE(saldo->TSParams->contains(QStringLiteral("NENDE_KONTOD=1200")))
        << saldo->TSParams->join(u'|').toStdString();
    EXPECT_GT(saldo->data()->quPartnerid->recordCount(), 0);
    const QStringList link = *saldo->TSParams;
    window->ClientArea()->closeAllSubWindows();

    // The link's list fills the dialog.
    answer(QString(), false);
    window->RunCommand(QStringLiteral("SALDOTEATISED"), link);
    EXPECT_EQ(shownNende, QStringLiteral("1200"));
    auto* again = childWindow<zq::statements::TfmSaldoTeatis>();
    ASSERT_NE(again, nullptr);
    window->ClientArea()->closeAllSubWindows();

    // No partner on an account without sub-accounts: a message, no window.
    answer(QStringLiteral("4000"), true);
    action->trigger();
    EXPECT_EQ(childWindow<zq::statements::TfmSaldoTeatis>(), nullptr);
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Antud päringule vastab tühi aruanne")))
        << dialogs.Messages().join(u'\n').toStdString();
}

} // namespace
