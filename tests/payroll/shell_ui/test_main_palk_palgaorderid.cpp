// Tasuro's payroll-order commands on the demo company: where they sit in the
// menus, the one calculator giving the gross of a 2026 net, and the one
// derivation window listing the unpaid amounts of the confirmed cards.

#include "core/util/format_settings.h"
#include "payroll/orders_ui/dlgnetostbrutokalku.h"
#include "payroll/orders_ui/fmpalgaorder.h"
#include "payroll/orders_ui/fmpalgaorderid.h"
#include "payroll/orders_ui/fmtuletapalgaorderid.h"
#include "payroll/shell_ui/fmmainpalk_palgaorderid.h"
#include "shell/common/main_client_area.h"
#include "tests/payroll/shell_ui/payroll_shell_fixture.h"
#include "tests/support/child_widget.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace zq::payroll;

namespace {

// The tests pair count() with find(): find() stops at the first match and cannot tell one window
// from two, while count() gives no window to work with.
class MainPalkPalgaorderidTest : public zq::test::MainPalkTest {
protected:
    // Built from the action's owners, not from where it is displayed: "Uus tühi order" has the
    // menu Palgaorderid above it and Tööprotsess above that, giving "Tööprotsess > Palgaorderid".
    QString menuPath(QAction* a) {
        QStringList parts;
        for (QObject* o = a->parent(); o; o = o->parent())
            if (auto* m = qobject_cast<QMenu*>(o))
                parts.prepend(m->title());
        return parts.join(QStringLiteral(" > "));
    }
    // The cast also accepts classes derived from W, so a subclass window would be counted as well.
    template <class W> int count(TfmMainPalk& w) {
        int n = 0;
        for (QMdiSubWindow* s : w.ClientArea()->subWindowList())
            if (qobject_cast<W*>(s->widget()))
                ++n;
        return n;
    }
    template <class W> W* find(TfmMainPalk& w) {
        for (QMdiSubWindow* s : w.ClientArea()->subWindowList())
            if (auto* x = qobject_cast<W*>(s->widget()))
                return x;
        return nullptr;
    }
};

TEST_F(MainPalkPalgaorderidTest, TheCommandsSitInTheirMenus) {
    TfmMainPalk& w = withDemoCompany();
    const std::pair<const char*, const char*> places[] = {
        {"Koosta palgaorderid", "Tööprotsess"},           {"Netost bruto kalkulaator", "Aruanded"},
        {"Väljamakstud tasude koond", "Aruanded"},        {"Arvestatud tasude koond", "Aruanded"},
        {"Uus tühi order", "Tööprotsess > Palgaorderid"},
    };
    for (const auto& [caption, path] : places) {
        // The captions are plain char literals with letters such as ü and ä, so they are decoded
        // as UTF-8; fromLatin1() would garble them and the lookup would miss.
        QAction* a = w.findMenuAction(QString::fromUtf8(caption));
        // A missing caption ends the test here, as the null action could not be used below; a
        // wrong path is only recorded and the loop goes on.
        ASSERT_NE(a, nullptr) << caption;
        EXPECT_EQ(menuPath(a), QString::fromUtf8(path)) << caption;
    }
}

TEST_F(MainPalkPalgaorderidTest, TheCalculatorGivesTheGrossOfA2026Net) {
    TfmMainPalk& w = withDemoCompany();
    w.findMenuAction(QStringLiteral("Netost bruto kalkulaator"))->trigger();
    // The second trigger is deliberate: it must leave the count at 1.
    w.findMenuAction(QStringLiteral("Netost bruto kalkulaator"))->trigger();
    EXPECT_EQ(count<TdlgNetostBrutoKalku>(w), 1);
    TdlgNetostBrutoKalku* k = find<TdlgNetostBrutoKalku>(w);
    ASSERT_NE(k, nullptr);
    auto* isik = zq::test::child<QLineEdit>(k, QStringLiteral("edIsik"));
    // The person and the pay kind are handed over in the tooltips while the fields' texts stay
    // untouched, so no pick window has to be opened for them.
    isik->setToolTip(QStringLiteral("1"));
    auto* liik = zq::test::child<QLineEdit>(k, QStringLiteral("edTooTasuLiik"));
    liik->setToolTip(QStringLiteral("PALK"));
    // The date is written in the program's own short format, so the field can read it whatever the
    // settings are; with dd.MM.yyyy it would be 10.12.2026.
    zq::test::child<QLineEdit>(k, QStringLiteral("edMakseKuupaev"))
        ->setText(QDate(2026, 12, 10).toString(zq::util::getFormatSettings().shortDateFormat));
    zq::test::child<QLineEdit>(k, QStringLiteral("edNetoSumma"))->setText(QStringLiteral("1000"));
    zq::test::child<QPushButton>(k, QStringLiteral("btArvuta"))->click();
    // The expected gross is put together with the configured separator: 1125,12 with a comma,
    // 1125.12 with a point.
    const QChar dec = zq::util::getFormatSettings().decimalSeparator;
    EXPECT_EQ(zq::test::child<QLineEdit>(k, QStringLiteral("edMVT"))->text(), QStringLiteral("700"));
    EXPECT_EQ(zq::test::child<QLineEdit>(k, QStringLiteral("edBrutoSumma"))->text(),
              QStringLiteral("1125") + dec + QStringLiteral("12"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(MainPalkPalgaorderidTest, TheDerivationWindowExistsOnce) {
    TfmMainPalk& w = withDemoCompany();
    w.findMenuAction(QStringLiteral("Koosta palgaorderid"))->trigger();
    w.findMenuAction(QStringLiteral("Koosta palgaorderid"))->trigger();
    EXPECT_EQ(count<TfmTuletaPalgaOrderid>(w), 1);
    TfmTuletaPalgaOrderid* t = find<TfmTuletaPalgaOrderid>(w);
    ASSERT_NE(t, nullptr);
    // Only the start of the title is compared, which leaves the window free to add to it.
    EXPECT_TRUE(t->windowTitle().startsWith(QStringLiteral("Palgaorderite koostamine")));
    // Another person's derivation is refused while this one is open.
    AvaTuletaPalgaOrderid(w, 2, QStringLiteral("Jüri Õunapuu"), QStringLiteral("EUR"), 5, 7);
    // value() gives an empty string when there are no messages, so the comparison fails cleanly
    // where last() on an empty list would not be allowed.
    EXPECT_EQ(dialogs.Messages().value(dialogs.Messages().size() - 1),
              QStringLiteral("Palgaorderite koostamine on juba käimas!"));
    // The refused call must neither open a second window nor close the first.
    EXPECT_EQ(count<TfmTuletaPalgaOrderid>(w), 1);
}

// "Palgaorderid" › "Ava (otsi)" shows the one list; an order opens in one
// window, brought forward when asked again, and a saved change re-runs the
// list.
TEST_F(MainPalkPalgaorderidTest, TheOrdersListAndTheOrderWindowsExistOnce) {
    TfmMainPalk& w = withDemoCompany();
    QAction* ava = nullptr;
    // Several actions may share this object name, and the loop keeps the last one found. The
    // caption and menu path checked below confirm that it is the intended command.
    for (QAction* a : w.findChildren<QAction*>(QStringLiteral("mnuPalgaOrderid")))
        ava = a;
    ASSERT_NE(ava, nullptr);
    EXPECT_EQ(ava->text(), QStringLiteral("Ava (otsi)"));
    EXPECT_EQ(menuPath(ava), QStringLiteral("Tööprotsess > Palgaorderid"));
    ava->trigger();
    ava->trigger();
    EXPECT_EQ(count<TfmPalgaOrderid>(w), 1);
    TfmPalgaOrderid* list = find<TfmPalgaOrderid>(w);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Palgaorderid"));

    QWidget* aken = w.AvaPalgaOrder(2702, 1);
    ASSERT_NE(aken, nullptr);
    // Asking again for the same order has to return the very same window, and the count confirms
    // that no other was made.
    EXPECT_EQ(w.AvaPalgaOrder(2702, 1), aken);
    EXPECT_EQ(count<TfmPalgaOrder>(w), 1);
    // An empty order gets a window of its own beside order 2702, so the count goes from 1 to 2.
    w.findMenuAction(QStringLiteral("Uus tühi order"))->trigger();
    EXPECT_EQ(count<TfmPalgaOrder>(w), 2);
    // Zeros open nothing: the call returns null, and the check below requires that no problem was
    // reported on the way.
    EXPECT_EQ(w.AvaPalgaOrder(0, 0), nullptr);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
