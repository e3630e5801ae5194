/*
 * Checks that an exception thrown in a guarded slot or action is reported and goes no further, so
 * that clicks, timers and event loops carry on. The text of an EZQError is shown as it stands, one
 * without text shows nothing, and other exceptions show a general text while the log keeps the
 * detail. ScriptedUserDialogs collects the messages and LogCapture the log, and both have to exist
 * before the throwing code runs. connectGuarded is tested through real Qt signals, runGuarded by
 * direct calls.
 */
#include "ui/framework/slot_guard.h"

#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/log_capture.h"

#include <QAction>
#include <QEventLoop>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace zq::util;

namespace {

using zq::ui::connectGuarded;
using zq::ui::runGuarded;

// One kind of failure and its expected traces. The name becomes part of the generated test name,
// so it has to be unique and free of spaces.
struct GuardCase {
    const char* name;
    std::function<void()> raise;
    QString shown;  // empty: nothing shown
    QString logged; // a text the log must hold (empty: anything)
};

class SlotGuard : public ::testing::TestWithParam<GuardCase> {
protected:
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
};

// A click on a real button runs a slot that throws: the guard reports it
// and the click returns normally.
TEST_P(SlotGuard, AClickThatThrowsIsReportedAndEnds) {
    const GuardCase& c = GetParam();
    zq::test::LogCapture log;
    QPushButton button;
    int runs = 0;
    connectGuarded(&button, &QPushButton::clicked, &button, [&] {
        ++runs;
        c.raise();
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    // The second click proves that the connection survived the first exception.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(runs, 2) << "the button keeps working";
    // Two clicks give the same text twice; a silent case must give an empty list, not two empty
    // texts.
    EXPECT_EQ(dialogs.Messages(), c.shown.isEmpty() ? QStringList() : QStringList(2, c.shown));
    EXPECT_TRUE(log.text().contains(c.logged)) << log.text().toStdString();
}

// NotAnException throws a plain int, which a handler for std::exception would not catch, so the
// guard has to cover that too.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlotGuard,
    ::testing::Values(GuardCase{"OurError",
                                [] { throw EZQError(QStringLiteral("Konto 1000 on suletud")); },
                                QStringLiteral("Konto 1000 on suletud"),
                                {}},
                      GuardCase{"OutOfRange", [] { throw std::out_of_range("QList index 7 out of range"); },
                                zq::util::unexpectedErrorText(),
                                QStringLiteral("QList index 7 out of range")},
                      GuardCase{"SilentAbort", [] { throw EZQError(QString()); }, QString(), {}},
                      GuardCase{"NotAnException", [] { throw 1; }, zq::util::unexpectedErrorText(),
                                QStringLiteral("unknown type")}),
    [](const ::testing::TestParamInfo<GuardCase>& param) { return std::string(param.param.name); });

// A timer slot that throws inside a running event loop: the loop goes on to
// the next event and ends as it was told to.
TEST(SlotGuardLoop, TheEventLoopContinuesAfterAFailedSlot) {
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    zq::test::LogCapture log;
    QEventLoop loop;
    QTimer failing;
    failing.setSingleShot(true);
    connectGuarded(&failing, &QTimer::timeout, &loop, [] { throw std::out_of_range("vector::at"); });
    QTimer later;
    later.setSingleShot(true);
    bool laterRan = false;
    connectGuarded(&later, &QTimer::timeout, &loop, [&] {
        laterRan = true;
        // An unusual exit code, so the check on exec shows that the loop ended here and not in
        // some other way.
        loop.exit(7);
    });
    // Neither timer can fire before exec runs the loop. With 0 ms against 20 ms the failing slot
    // comes first.
    failing.start(0);
    later.start(20);
    EXPECT_EQ(loop.exec(), 7);
    EXPECT_TRUE(laterRan);
    EXPECT_EQ(dialogs.Messages(), QStringList{zq::util::unexpectedErrorText()});
    EXPECT_TRUE(log.text().contains(QStringLiteral("std::out_of_range"))) << log.text().toStdString();
}

class Receiver : public QObject {
public:
    // Throws before storing, so a refused value leaves the list as it was.
    void take(int value) {
        if (value < 0)
            throw EZQError(QStringLiteral("Koopiate arv ei saa olla negatiivne"));
        values << value;
    }
    // Takes no argument although valueChanged sends one, which covers a slot with fewer parameters
    // than its signal.
    void plain() { ++plainRuns; }
    QList<int> values;
    int plainRuns = 0;
};

// Member slots and callables get the signal's leading arguments, as with
// Qt's connect, and the connection ends with its context.
TEST(SlotGuardConnect, ArgumentsPassAndTheContextEndsTheConnection) {
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    QSpinBox spin;
    spin.setRange(-5, 5);
    auto receiver = std::make_unique<Receiver>();
    connectGuarded(&spin, &QSpinBox::valueChanged, receiver.get(), &Receiver::take);
    connectGuarded(&spin, &QSpinBox::valueChanged, receiver.get(), &Receiver::plain);
    QString typed;
    connectGuarded(&spin, &QSpinBox::textChanged, receiver.get(), [&](const QString& text) { typed = text; });
    // From the initial 0, 3 is stored; -1 makes take throw, giving the one message, yet plain
    // still runs; 2 is stored. That leaves {3, 2} and three plain runs.
    spin.setValue(3);
    spin.setValue(-1);
    spin.setValue(2);
    EXPECT_EQ(receiver->values, (QList<int>{3, 2}));
    EXPECT_EQ(receiver->plainRuns, 3);
    EXPECT_EQ(typed, QStringLiteral("2"));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Koopiate arv ei saa olla negatiivne")});
    // Destroying the context object ends its three connections, the lambda's too, though that does
    // not use the receiver itself.
    receiver.reset();
    spin.setValue(4); // no receiver any more: nothing runs
    EXPECT_EQ(typed, QStringLiteral("2"));
}

TEST(SlotGuardRun, TellsWhetherTheActionRanThrough) {
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    EXPECT_TRUE(runGuarded([] {}));
    EXPECT_FALSE(runGuarded([] { throw EZQError(QStringLiteral("Periood on suletud")); }));
    QStringList failures;
    // The handler gets the shown text in addition to the dialog, not in its place: the same text
    // turns up in failures and in Messages.
    EXPECT_FALSE(runGuarded([] { throw std::logic_error("bad state"); },
                            [&](const QString& shown) { failures << shown; }));
    EXPECT_TRUE(runGuarded([] {}, [&](const QString& shown) { failures << shown; }));
    EXPECT_EQ(failures, QStringList{zq::util::unexpectedErrorText()});
    // A failure handler that throws is reported too, never passed on.
    EXPECT_FALSE(runGuarded([] { throw EZQError(QString()); },
                            [](const QString&) { throw EZQError(QStringLiteral("Logi ei saa kirjutada")); }));
    // The empty EZQError adds no message of its own, but its failure handler still runs, and what
    // that handler throws is the third entry.
    EXPECT_EQ(dialogs.Messages(),
              (QStringList{QStringLiteral("Periood on suletud"), zq::util::unexpectedErrorText(),
                           QStringLiteral("Logi ei saa kirjutada")}));
}

} // namespace
