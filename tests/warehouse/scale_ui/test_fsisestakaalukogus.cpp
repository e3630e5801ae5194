// The weighed-quantity dialogs against a terminal on a pseudo-terminal: the
// weight in the item's unit, the status line and its buttons, the zero
// command, and the count of pieces by a weighed sample.
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/child_widget.h"
#include "tests/warehouse/scale/fake_pue7.h"
#include "warehouse/scale_ui/fsisestakaalukogus.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::scale;
using zq::test::child;
using zq::test::FakePue7;

namespace {

// Shows the weighed-quantity dialogs against the fake terminal and checks what they display, which
// buttons they enable and what Quantity they hand back. A test sets the terminal's weight line,
// the dialog polls it while until() runs the event loop, and the widgets are then read by object
// name. Because the display follows the polls, tests wait for the expected text or button before
// they click. ScaleDialogTest supplies the settings and collects the user messages;
// PieceDialogTest builds on it and starts each test with a dialog that already shows 123.4 g.
template <class F> bool until(F condition) {
    return QTest::qWaitFor(condition, 4000);
}

class ScaleDialogTest : public ::testing::Test {
protected:
    // While the scope lives, messages to the user can be read back from dialogs. TearDown() ends
    // it while dialogs still exists.
    void SetUp() override { m_scope = std::make_unique<zq::util::UserDialogsScope>(dialogs); }
    void TearDown() override { m_scope.reset(); }

    // Settings of a working scale on the given port. The timeout of 100 is the lowest that
    // timeoutFrom() gives, which keeps the waits short.
    TAutoScaleSettings settings(const QString& port) const {
        TAutoScaleSettings s;
        s.kasutusel = true;
        s.scaleType = QStringLiteral("Radwag PUE7");
        s.scalePort = port;
        s.scaleTimeout = 100;
        return s;
    }
    static QString text(QWidget& d, const char* name) {
        return child<QLineEdit>(d, QLatin1String(name))->text();
    }
    static QString status(QWidget& d) { return child<QLabel>(d, QStringLiteral("lblError"))->text(); }
    static bool enabled(QWidget& d, const char* name) {
        return child<QPushButton>(d, QLatin1String(name))->isEnabled();
    }

    FakePue7 terminal;
    zq::util::ScriptedUserDialogs dialogs;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_scope;
};

TEST_F(ScaleDialogTest, StableWeightInTheItemsUnitIsHandedBack) {
    struct Case {
        const char* unit;
        const char* caption;
        const char* shown;
        double quantity;
    } cases[] = {{"kg", "Kaalul (kg):", "1.25", 1.25},
                 {"KG", "Kaalul (kg):", "1.25", 1.25},
                 {"TONN", "Kaalul (t):", "0.00125", 0.00125},
                 {"MG", "Kaalul (mg):", "1250000", 1250000},
                 {"g", "Kaalul (g):", "1250", 1250}};
    // The load is the same 1250 g in every row, and the expected text is that load in the item's
    // unit: 0.00125 for TONN and 1250000 for MG, in plain digits without an exponent. The KG row
    // shows that the unit's letter case does not matter.
    terminal.weight = FakePue7::weightLine("1.250");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        TfSisestaKaaluKogusLadu dialog(settings(terminal.Path()));
        dialog.SetUnit(QLatin1String(c.unit));
        dialog.show();
        EXPECT_EQ(child<QLabel>(dialog, QStringLiteral("lblUnitsWeight"))->text(), QLatin1String(c.caption));
        ASSERT_TRUE(until([&] { return text(dialog, "edUnitsWeight") == QLatin1String(c.shown); }))
            << text(dialog, "edUnitsWeight").toStdString();
        // Waited for separately, since the weight may be shown before the button is enabled, and a
        // click on a disabled button does nothing.
        ASSERT_TRUE(until([&] { return enabled(dialog, "btOkKaal"); }));
        EXPECT_TRUE(status(dialog).isEmpty());
        EXPECT_TRUE(enabled(dialog, "btNullScale"));
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btOkKaal")), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // The quantity is in the item's unit, not in the grams of the scale: 1.25 for kg.
        EXPECT_DOUBLE_EQ(dialog.Quantity, c.quantity);
    }
}

TEST_F(ScaleDialogTest, UnsettledSilentOrMissingScaleGivesNoQuantity) {
    struct Case {
        const char* name;
        bool silent;
        // With nullptr the row uses the fake terminal's own path.
        const char* port;
        const char* type;
        QByteArray weight;
        const char* status;
    } cases[] = {
        {"unsettled", false, nullptr, "Radwag PUE7", FakePue7::weightLine("0.800", "kg", false),
         "Kaal stabiliseerub"},
        {"no digits", false, nullptr, "Radwag PUE7", "SUI     kg\r\n", "Kaal stabiliseerub"},
        {"silent", true, nullptr, "Radwag PUE7", FakePue7::weightLine("0.800"), "Kaaluga ühendus puudub!"},
        {"missing port", false, "/nonexistent/scale", "Radwag PUE7", FakePue7::weightLine("0.800"),
         "Kaaluga ühendus puudub!"},
        {"type in other case", false, nullptr, "radwag pue7", FakePue7::weightLine("0.800"),
         "Kaaluga ühendus puudub!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The terminal is shared by all rows, so its silence and weight are both set anew before
        // the dialog is built and its first poll goes out.
        terminal.silent = c.silent;
        terminal.weight = c.weight;
        TAutoScaleSettings s = settings(c.port ? QString::fromLatin1(c.port) : terminal.Path());
        // The type name is matched exactly, so the row in other letter case has no scale and shows
        // the same status as a missing port.
        s.scaleType = QLatin1String(c.type);
        TfSisestaKaaluKogusLadu dialog(s);
        dialog.SetUnit(QStringLiteral("kg"));
        dialog.show();
        // A reply without digits counts as a reading still settling and not as a lost connection,
        // because the terminal did answer.
        ASSERT_TRUE(until([&] { return status(dialog) == QString::fromUtf8(c.status); }))
            << status(dialog).toStdString();
        // Later polls change nothing: still no quantity to take.
        QTest::qWait(400);
        EXPECT_FALSE(enabled(dialog, "btOkKaal"));
        EXPECT_FALSE(enabled(dialog, "btNullScale"));
        // Enter takes the default button, which is disabled: nothing is handed back.
        QTest::keyClick(&dialog, Qt::Key_Return);
        // Accepting would close the dialog, so a visible dialog without the Accepted result shows
        // that Enter had no effect.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
}

TEST_F(ScaleDialogTest, ZeroTaresALoadedScaleAndPollIntervalHasAFloor) {
    terminal.weight = FakePue7::weightLine("0.300");
    TAutoScaleSettings s = settings(terminal.Path());
    // 50 is below the floor and becomes 100, which the dialog must then report as its poll
    // interval.
    s.scaleTimeout = TAutoScaleSettings::timeoutFrom(QStringLiteral("50"));
    TfSisestaKaaluKogus dialog(s);
    EXPECT_EQ(dialog.PollInterval(), 100);
    dialog.SetUnit(QStringLiteral("kg"));
    dialog.show();
    // The load has to be known before the click: with 0.3 kg on the scale the command must be T,
    // with an empty one it would be Z.
    ASSERT_TRUE(
        until([&] { return enabled(dialog, "btNullScale") && text(dialog, "edUnitsWeight") == "0.3"; }));
    // Drops the polls recorded so far, so that the counts below cover only what follows the click.
    terminal.commands.clear();
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btNullScale")), Qt::LeftButton);
    ASSERT_TRUE(until([&] { return terminal.count(QStringLiteral("T")) == 1; }));
    EXPECT_EQ(terminal.count(QStringLiteral("Z")), 0);
}

// --- the count of pieces ------------------------------------------------------------------

class PieceDialogTest : public ScaleDialogTest {
protected:
    void SetUp() override {
        ScaleDialogTest::SetUp();
        // Set before the dialog is built, so that its first reading is already the 123.4 g the
        // tests work with.
        terminal.weight = FakePue7::weightLine("123.4", "g");
        dialog = std::make_unique<TfSisestaTykiKogusLadu>(settings(terminal.Path()));
        dialog->SetUnit(QStringLiteral("tk"));
        dialog->show();
        ASSERT_TRUE(until([&] { return text(*dialog, "edUnitsWeight") == "123.4"; }));
    }
    // Runs against the order of SetUp(): the dialog goes first, while the message scope and the
    // terminal are still there.
    void TearDown() override {
        dialog.reset();
        ScaleDialogTest::TearDown();
    }
    // Returns once btConfirmInput is enabled, so that confirm() does not click a disabled button
    // to no effect.
    void typeCount(const QString& count) {
        child<QLineEdit>(*dialog, QStringLiteral("edUnits"))->setText(count);
        ASSERT_TRUE(until([&] { return enabled(*dialog, "btConfirmInput"); }));
    }
    void confirm() {
        QTest::mouseClick(child<QPushButton>(*dialog, QStringLiteral("btConfirmInput")), Qt::LeftButton);
    }

    std::unique_ptr<TfSisestaTykiKogusLadu> dialog;
};

TEST_F(PieceDialogTest, SampleGivesTheUnitWeightAndTheLoadItsCount) {
    EXPECT_EQ(child<QLabel>(*dialog, QStringLiteral("lblUnitsWeight"))->text(),
              QStringLiteral("Kaalul (g):"));
    EXPECT_FALSE(enabled(*dialog, "btOkKaal")); // nothing typed yet
    typeCount(QStringLiteral("10"));
    confirm();
    EXPECT_TRUE(dialog->Confirmed());
    // 123.4 g over 10 pieces makes 12.34 g a piece, shown with three decimals.
    EXPECT_EQ(text(*dialog, "edWeightPerUnit"), QStringLiteral("12.340"));
    EXPECT_EQ(text(*dialog, "edWholeWeight"), QStringLiteral("123.4"));
    EXPECT_EQ(text(*dialog, "edEnteredUnits"), QStringLiteral("10"));
    // The count is rounded to the nearest whole piece: 1000 / 12.34 = 81.04 gives 81, 1055 / 12.34
    // = 85.49 gives 85 and 1056 / 12.34 = 85.58 gives 86.
    const std::pair<const char*, const char*> loads[] = {{"1000", "81"}, {"1055", "85"}, {"1056", "86"}};
    for (const auto& [grams, count] : loads) {
        SCOPED_TRACE(grams);
        terminal.weight = FakePue7::weightLine(grams, "g");
        ASSERT_TRUE(until([&] { return text(*dialog, "edUnits") == QLatin1String(count); }))
            << text(*dialog, "edUnits").toStdString();
    }
    ASSERT_TRUE(until([&] { return enabled(*dialog, "btOkKaal"); }));
    QTest::mouseClick(child<QPushButton>(*dialog, QStringLiteral("btOkKaal")), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The count derived from the last load, 1056 g, and not the 10 typed for the sample.
    EXPECT_EQ(dialog->Quantity, 86);
}

TEST_F(PieceDialogTest, ZeroOrNonNumberCountIsRefusedAndChangesNothing) {
    typeCount(QStringLiteral("10"));
    confirm();
    ASSERT_DOUBLE_EQ(dialog->UnitWeight(), 12.34);
    for (const char* bad : {"0", "abc", "00"}) {
        SCOPED_TRACE(bad);
        dialogs.Recorded(); // keep the earlier ones
        // Messages pile up over the three rounds, so each round compares with the number it
        // started from.
        const qsizetype before = dialogs.Messages().size();
        // A tick writes the derived count back; the user's typing comes between ticks.
        child<QLineEdit>(*dialog, QStringLiteral("edUnits"))->setText(QLatin1String(bad));
        // Clicked at once and without typeCount(): its wait runs the event loop, and a tick could
        // then replace the bad text with the derived count.
        confirm();
        ASSERT_EQ(dialogs.Messages().size(), before + 1);
        const QString message = dialogs.Messages().last();
        EXPECT_TRUE(message.contains(QStringLiteral("ühikute kogus"), Qt::CaseInsensitive))
            << message.toStdString();
        // The sample confirmed before stays in force: 12.34 g a piece, still confirmed.
        EXPECT_DOUBLE_EQ(dialog->UnitWeight(), 12.34);
        EXPECT_EQ(text(*dialog, "edWeightPerUnit"), QStringLiteral("12.340"));
        EXPECT_TRUE(dialog->Confirmed());
    }
}

TEST_F(PieceDialogTest, TypedCountEnablesOkWhileTheReadingSettlesButNotWithoutTheScale) {
    terminal.weight = FakePue7::weightLine("123.4", "g", false);
    ASSERT_TRUE(until([&] { return status(*dialog) == QStringLiteral("Kaal stabiliseerub"); }));
    typeCount(QStringLiteral("7"));
    // A typed count needs no settled weight, so OK is enabled here, whereas the weight dialog
    // keeps it disabled under the same status.
    EXPECT_TRUE(enabled(*dialog, "btOkKaal"));
    // Never confirmed: the count the user typed is the quantity.
    QTest::mouseClick(child<QPushButton>(*dialog, QStringLiteral("btOkKaal")), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->Quantity, 7);

    // Accepting closed the dialog, so it is shown again and its result reset before the scale
    // falls silent.
    dialog->show();
    dialog->setResult(0);
    terminal.silent = true;
    ASSERT_TRUE(until([&] { return status(*dialog) == QString::fromUtf8("Kaaluga ühendus puudub!"); }));
    // The typed 7 no longer helps: without the scale, OK, confirm and zero are all disabled.
    EXPECT_FALSE(enabled(*dialog, "btOkKaal"));
    EXPECT_FALSE(enabled(*dialog, "btConfirmInput"));
    EXPECT_FALSE(enabled(*dialog, "btNullScale"));
}

TEST_F(PieceDialogTest, ConfirmingAnEmptyScaleIsRefused) {
    // With nothing on the scale the sample would make 0 / 10 = 0 g a piece, and no later load
    // could be divided by that.
    terminal.weight = FakePue7::weightLine("0", "g");
    ASSERT_TRUE(until([&] { return text(*dialog, "edUnitsWeight") == "0"; }));
    typeCount(QStringLiteral("10"));
    confirm();
    ASSERT_EQ(dialogs.Messages().size(), 1);
    // The refusal shows one message and leaves the dialog as before: not confirmed, with a unit
    // weight of 0.
    EXPECT_FALSE(dialog->Confirmed());
    EXPECT_EQ(dialog->UnitWeight(), 0);
}

} // namespace
