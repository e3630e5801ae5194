// The change-reason question of a person card offscreen: its own OK and
// the card module's question through it.

#include "registers/persons_ui/fmisikukaardimuutmpohjus.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"

#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace zq::test;
using zq::persons::TfmIsikuKaardiMuutmPohjus;
using zq::persons::TMuudatusePohjus;

namespace {

TEST(IsikuKaardiMuutmPohjus, OkWantsAChoiceAndGivesItsReason) {
    int pohjus = 0;
    // The window keeps a reference to pohjus and writes the choice there, so the variable has to
    // outlive it.
    TfmIsikuKaardiMuutmPohjus dlg(nullptr, pohjus);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Isikukaart"));
    // OK without a choice leaves the window open and the reason at 0, which thus means that
    // nothing was chosen.
    child<QPushButton>(dlg, QStringLiteral("btOk"))->click();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(pohjus, 0);
    child<QRadioButton>(dlg, QStringLiteral("rbVeaparandus"))->setChecked(true);
    child<QPushButton>(dlg, QStringLiteral("btOk"))->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The correction button stands for reason 2.
    EXPECT_EQ(pohjus, 2);

    // As the card module's question: Loobu makes no version.
    TMuudatusePohjus reason = TMuudatusePohjus::Vigane;
    // Set up before Kysi(), which returns only once its window is closed; a click placed after the
    // call would never be reached.
    whenModal([](QWidget* w) { child<QPushButton>(*w, QStringLiteral("btLoobu"))->click(); });
    EXPECT_FALSE(TfmIsikuKaardiMuutmPohjus::Kysi(nullptr, reason));
    whenModal([](QWidget* w) {
        child<QRadioButton>(*w, QStringLiteral("rbTaiendused"))->setChecked(true);
        child<QPushButton>(*w, QStringLiteral("btOk"))->click();
    });
    EXPECT_TRUE(TfmIsikuKaardiMuutmPohjus::Kysi(nullptr, reason));
    // The starting value Vigane is replaced, so the reason really comes from the button.
    EXPECT_EQ(reason, TMuudatusePohjus::Taiendused);
}

} // namespace
