// The web-shop commands of the warehouse program: offered to a company that
// uses the web shop, and "Veebipoe tellimused" making an order's goods
// issue, saved in its window, after which the order shows "Täidetud".
#include "tests/warehouse/shell/ldok_program_fixture.h"

#include "core/db/querydataset.h"
#include "shell/common/main_client_area.h"
#include "tests/support/child_widget.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"
#include "warehouse/webshop_ui/fmveebipoetellimused.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace zq::test {
namespace {

using zq::stockdocs::TfmLDokMDI;
using zq::webshop::TfmVeebiPoeTellimused;

// Checks which web-shop commands the warehouse window shows and follows one order from the menu to
// a saved goods issue. Both tests write the company's web-shop key into the central database
// before they open the company, then find commands by object name and orders windows through the
// client area. In the second test control passes from the menu to the orders window, on to the
// document it opens and back when that document is saved. The result is then compared in the
// stored order row and in the orders window's own dataset.
class VeebiPoodMenuTest : public LDokProgramTest {
protected:
    QAction* command(const char* name) { return window->findChild<QAction*>(QLatin1String(name)); }
    QList<TfmVeebiPoeTellimused*> ordersWindows() {
        QList<TfmVeebiPoeTellimused*> out;
        for (QMdiSubWindow* sub : window->ClientArea()->subWindowList())
            if (auto* w = qobject_cast<TfmVeebiPoeTellimused*>(sub->widget()))
                out << w;
        return out;
    }
};

TEST_F(VeebiPoodMenuTest, TheOrdersAndTheirRegistersNeedTheWebShopKey) {
    const struct {
        const char* name;
        // The text goes into the UPDATE as it stands, so NULL is unquoted and the real key brings
        // its own SQL quotes.
        const char* key;
        bool shown;
    } cases[] = {{"without the key", "NULL", false}, {"with the key", "'v6ti'", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        execAsOwner(sysCentral, {QStringLiteral("UPDATE FIRMAD SET WSHOP_APIKEY = %1 WHERE FIR_KOOD = 'DEMO'")
                                     .arg(QLatin1String(c.key))});
        // The company is opened again in each pass, after the key is written, so that the menu
        // reflects that pass's key.
        companyOpen();
        for (const char* name :
             {"mnuVeebiPoeMakseViisid", "mnuVeebiPoeTehinguLiigid", "mnuVeebiPoeTellimused"}) {
            QAction* a = command(name);
            ASSERT_NE(a, nullptr) << name;
            EXPECT_EQ(a->isVisible(), c.shown) << name;
        }
        // Only the caption of this command is checked, in both passes; its visibility is left out
        // of the expectations.
        ASSERT_NE(command("mnuVeebiPoeTranspordiViisid"), nullptr);
        EXPECT_EQ(command("mnuVeebiPoeTranspordiViisid")->text(), QStringLiteral("Transpordiviisid"));
    }
}

TEST_F(VeebiPoodMenuTest, AGoodsIssueSavedInItsWindowFulfilsTheOrder) {
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE FIRMAD SET WSHOP_APIKEY = 'v6ti' WHERE FIR_KOOD = 'DEMO'")});
    companyOpen();
    window->setWindowServices(&set.services);
    QAction* open = command("mnuVeebiPoeTellimused");
    ASSERT_NE(open, nullptr);
    open->trigger();
    // The second trigger must bring back the window that is already open, so the count below stays
    // at one.
    open->trigger();
    ASSERT_EQ(ordersWindows().size(), 1) << dialogs.Messages().join(u'\n').toStdString();
    TfmVeebiPoeTellimused& orders = *ordersWindows().front();
    zq::test::child<QLineEdit>(orders, QStringLiteral("edDokNr"))->setText(QStringLiteral("1001"));
    zq::test::child<QPushButton>(orders, QStringLiteral("btOtsi"))->click();
    ASSERT_TRUE(orders.Orders().HasOrder());
    zq::test::child<QPushButton>(orders, QStringLiteral("btKaubaValjastus"))->click();
    ASSERT_EQ(dialogs.Messages(), QStringList());
    // Qt lists sub-windows in creation order by default, so the last one is the document the
    // button has just opened.
    auto* doc = qobject_cast<TfmLDokMDI*>(window->ClientArea()->subWindowList().last()->widget());
    ASSERT_NE(doc, nullptr);
    // The orders window waits for the document.
    EXPECT_FALSE(orders.isEnabled());
    EXPECT_TRUE(orders.Run().Running());
    // Saving ends the run within the call: the checks below follow at once, with no event loop
    // between them.
    doc->btSobibClick();
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_FALSE(orders.Run().Running());
    EXPECT_TRUE(orders.isEnabled());
    const int id = doc->GetHeadId();
    EXPECT_EQ(selectAsOwner(sysFirma,
                            QStringLiteral("SELECT ORDER_STATE FROM W_ORDER_HEAD WHERE W_ORDER_HEAD_ID = 1"))
                  .toInt(),
              2);
    // The order row must point at the very document saved above, not merely at some goods issue.
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral(
                                          "SELECT L_DOK_HEAD_ID FROM W_ORDER_HEAD WHERE W_ORDER_HEAD_ID = 1"))
                  .toInt(),
              id);
    // The test asks for no refresh, so the orders window has to show the new state by itself; the
    // stored 2 reads as "Täidetud".
    EXPECT_EQ(orders.Orders().qOrders().fieldByName(QStringLiteral("ORDER_STATE")).displayText(),
              QStringLiteral("Täidetud"));
}

} // namespace
} // namespace zq::test
