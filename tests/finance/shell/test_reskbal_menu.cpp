// The company menu's "Reskontro" on the demo company: the conditions dialog
// answered as a user would, the currency window with "Eralda valuutad" in
// the client area, and the link command "RESKONTRA" opening the same
// report from the values the window carries.

#include "tests/finance/shell/finance_shell_fixture.h"

#include "core/db/querydataset.h"
#include "finance/shell/link_commands.h"
#include "finance/shell/main_client_area.h"
#include "finance/shell/main_menu_reskbal.h"
#include "finance/statements/dmreskontra.h"
#include "finance/statements_ui/fmpeafil.h"
#include "finance/statements_ui/fmreskontraval.h"
#include "tests/support/child_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::posting;
using namespace zq::test;

namespace {

// Both tests answer the same filter and differ only in whether the currencies are split, which
// decides the class of the window that opens.
class SubledgerBalanceMenuTest : public FinanceMenuTest {
protected:
    // The filter gets the period start and the account typed, the currencies
    // split when asked, and OK.
    static std::function<void(QWidget*)> answer(bool byCurrency) {
        // The flag is captured by value, because the function runs only when the dialog appears,
        // long after answer() has returned.
        return [byCurrency](QWidget* w) {
            auto* filter = qobject_cast<zq::statements::TfmBaasFil*>(w);
            ASSERT_NE(filter, nullptr);
            // Start and end are both 1200, so the range covers that single account. Each field is
            // cleared first, as the keys would otherwise be added to the text already there.
            for (const auto& [name, text] :
                 {std::pair{"edP_KUUP_ALG", "01.01.2026"}, std::pair{"edP_KONTO_ALG", "1200"},
                  std::pair{"edP_KONTO_LOPP", "1200"}}) {
                auto* edit = child<QLineEdit>(filter, QString::fromLatin1(name));
                edit->clear();
                QTest::keyClicks(edit, QString::fromLatin1(text));
            }
            if (byCurrency)
                child<QCheckBox>(filter, QStringLiteral("cbValEraldi"))->setChecked(true);
            QTest::mouseClick(child<QPushButton>(filter, QStringLiteral("btOk")), Qt::LeftButton);
        };
    }
    // The current line goes to the customer with the dollar invoice.
    static bool toDollarCustomer(zq::statements::TdmReskontra& data) {
        // The search leaves the cursor on the row it finds, and the callers depend on that. When
        // no row has P_AK 2, it ends past the last row and returns false.
        auto& pais = *data.quResPais;
        for (pais.first(); !pais.eof(); pais.next())
            if (pais.value(QStringLiteral("P_AK")).toInt() == 2)
                return true;
        return false;
    }
};

TEST_F(SubledgerBalanceMenuTest, SeparatedCurrenciesShowTheCurrencyLinesOfTheCurrentCustomer) {
    QAction* action = window->findMenuAction(QStringLiteral("Reskontro"));
    ASSERT_NE(action, nullptr);
    auto timer = whenModal(answer(true));
    action->trigger();
    delete timer.data();
    auto* report = childWindow<zq::statements::TfmReskontraVal>();
    ASSERT_NE(report, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(report->TSActionId, QStringLiteral("RESKONTRA"));
    // data() is declared with the plain report's type. The cast is valid because the window found
    // above is the one with currencies.
    auto& data = static_cast<zq::statements::TdmReskontraVal&>(*report->data());
    // The currency lines belong to the current customer, so the cursor has to be placed before
    // quResVal is read.
    ASSERT_TRUE(toDollarCustomer(data));
    QStringList currencies;
    for (data.quResVal->first(); !data.quResVal->eof(); data.quResVal->next())
        currencies << data.quResVal->value(QStringLiteral("VAL_KOOD")).toString().trimmed();
    EXPECT_TRUE(currencies.contains(QStringLiteral("USD"))) << currencies.join(u',').toStdString();
    EXPECT_GT(child<QTableView>(report, QStringLiteral("grValRead"))->model()->rowCount(), 0);

    // The link command with the window's values opens the same selection.
    const QStringList values = *report->TSParams;
    window->ClientArea()->closeAllSubWindows();
    // A closed window is deleted only when its deferred delete is handled. Forcing that here
    // ensures that the report found later is the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(RegisteredLinkObjects().contains(QStringLiteral("RESKONTRA")));
    // This time only OK is pressed and nothing is typed, so the account 1200 checked below can
    // come only from the values handed to the command.
    auto ok = whenModal(
        [](QWidget* w) { QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btOk")), Qt::LeftButton); });
    RunReskontraCommand(*window, &values);
    delete ok.data();
    auto* again = childWindow<zq::statements::TfmReskontraVal>();
    ASSERT_NE(again, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(again->data()->param(QStringLiteral("P_KONTO_ALG")).toString(), QStringLiteral("1200"));
    window->ClientArea()->closeAllSubWindows();
}

TEST_F(SubledgerBalanceMenuTest, PlainReportWithoutSeparatedCurrencies) {
    auto timer = whenModal(answer(false));
    window->findMenuAction(QStringLiteral("Reskontro"))->trigger();
    delete timer.data();
    auto* report = childWindow<zq::statements::TfmReskontra>();
    ASSERT_NE(report, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    // The search for TfmReskontra would also accept a window of a derived class, so the cast makes
    // sure that this is not the one with currencies.
    EXPECT_EQ(qobject_cast<zq::statements::TfmReskontraVal*>(report), nullptr);
    EXPECT_TRUE(toDollarCustomer(*report->data()));
    EXPECT_TRUE(report->data()->quResRead->isActive());
    window->ClientArea()->closeAllSubWindows();
}

} // namespace
