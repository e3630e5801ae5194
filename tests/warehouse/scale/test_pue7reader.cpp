// The Radwag PUE 7 serial line: the reply lines as they are parsed, and the
// reader against a terminal on a pseudo-terminal (polling, tare or zero,
// the watchdog, a hang-up and the reopened port).
#include "core/util/error.h"
#include "tests/warehouse/scale/fake_pue7.h"
#include "warehouse/scale/autoscale.h"
#include "warehouse/scale/pue7reader.h"

#include <QTest>

#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

using namespace zq::scale;
using zq::test::FakePue7;

namespace {

// Waits while the event loop runs (the port's bytes, the timers).
template <class F> bool until(F condition) {
    // Gives false after 3000 ms. The fake terminal's notifier and timers run on this thread's
    // event loop, so a plain sleep here would keep it from answering.
    return QTest::qWaitFor(condition, 3000);
}

// Readings are compared in grams with a small tolerance, because a kilogram value turned into
// grams need not come out exact in binary.
bool near(double a, double b) {
    return std::abs(a - b) < 1e-6;
}

// One reply line and what ParseLine must make of it, with the value in grams.
struct ParseCase {
    const char* name;
    QByteArray line;
    TPue7ReplyKind kind;
    double value;
    bool stable;
    bool hasReading;
};

TEST(Pue7ParseLine, RepliesGiveGramsKindAndStability) {
    // In the first row -1.250 kg becomes -1250 g, and the question mark makes it unsettled. The
    // row without digits expects -1 with hasReading false: negative weights are valid readings, so
    // the value alone cannot tell that a number was absent.
    const ParseCase cases[] = {
        {"worked example weight", "SUI ?   -1.250 kg\r\n", TPue7ReplyKind::Weight, -1250, false, true},
        {"worked example tare", "OT    0.500 kg\r\n", TPue7ReplyKind::Tare, 500, true, true},
        {"kilograms", "SUI     0.35 kg\r\n", TPue7ReplyKind::Weight, 350, true, true},
        {"grams", "SUI     350 g\r\n", TPue7ReplyKind::Weight, 350, true, true},
        {"unit in capitals", "SUI     1.5 KG\r\n", TPue7ReplyKind::Weight, 1500, true, true},
        {"unsettled", "SUI ?   12.5 g\r\n", TPue7ReplyKind::Weight, 12.5, false, true},
        {"no digits", "SUI     kg\r\n", TPue7ReplyKind::Weight, -1, true, false},
        {"foreign line", "ES\r\n", TPue7ReplyKind::Ignored, 0, true, false},
        // The unit must follow the number after one blank: two blanks leave grams.
        {"unit too far", "SUI     2  kg\r\n", TPue7ReplyKind::Weight, 2, true, true},
        // The first character is the command's, never the number's.
        {"first character skipped", "5OT 3 g\r\n", TPue7ReplyKind::Tare, 3, true, true},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TPue7Reply r = ParseLine(c.line);
        EXPECT_EQ(r.kind, c.kind);
        // For an ignored line only the kind is laid down; its value and flags are not compared.
        if (c.kind == TPue7ReplyKind::Ignored)
            continue;
        EXPECT_NEAR(r.value, c.value, 1e-9);
        EXPECT_EQ(r.stable, c.stable);
        EXPECT_EQ(r.hasReading, c.hasReading);
    }
}

TEST(Pue7Lines, LinesSplitOverReadsAreParsedOnceEachAndForeignLinesChangeNothing) {
    // Counts the notifications, which is how the test sees that a line was completed, whatever its
    // kind.
    struct Counter : TEPue7LineListener {
        int received = 0;
        void OnReceived() override { ++received; }
    } counter;
    TEPue7Lines lines(&counter);
    const int& received = counter.received;
    // These 9 bytes hold no line end, so nothing is reported yet. The next 7 complete the line to
    // 12.5 g; parsed apart, the halves would give 1 or 2.5.
    lines.Feed("SUI ?   1", 9);
    EXPECT_EQ(received, 0);
    lines.Feed("2.5 g\r\n", 7);
    EXPECT_EQ(received, 1);
    EXPECT_NEAR(lines.Weight(), 12.5, 1e-9);
    EXPECT_FALSE(lines.Stable());
    // A tare line settles the mark again; a foreign one leaves every value.
    const QByteArray more = "OT    0.500 kg\r\nES\r\n";
    lines.Feed(more.constData(), more.size());
    // One Feed() with two lines notifies twice, 1 + 2 = 3. The foreign line counts as received
    // although it changes no value.
    EXPECT_EQ(received, 3);
    EXPECT_NEAR(lines.Tare(), 500, 1e-9);
    EXPECT_NEAR(lines.Weight(), 12.5, 1e-9);
    EXPECT_TRUE(lines.Stable());
    // Bytes that never end a line do not gather without end.
    const QByteArray noise(TEPue7Lines::kMaxLine + 10, 'x');
    // The noise is ten bytes longer than kMaxLine and has no line end. The complete line after it
    // must still be read as 7 g, so an overlong run may not spoil the next reply.
    lines.Feed(noise.constData(), noise.size());
    lines.Feed("SUI 7 g\r\n", 9);
    EXPECT_NEAR(lines.Weight(), 7, 1e-9);
}

// --- against the terminal ---------------------------------------------------------------------

class Pue7ReaderTest : public ::testing::Test {
protected:
    // Declared before the reader, so it is destroyed after it and the line outlives the reader
    // that uses it.
    FakePue7 terminal;
    TEPue7Reader reader;

    void connect() {
        // The name has to be set before Connect(), since SetPortName() throws once the port is
        // open.
        reader.SetPortName(terminal.Path());
        reader.Connect();
        ASSERT_TRUE(reader.IsActive());
    }
};

TEST_F(Pue7ReaderTest, PollsWeightAndTareAndKeepsTheReadings) {
    terminal.weight = FakePue7::weightLine("1.250", "kg", false);
    terminal.tare = FakePue7::tareLine("0.500");
    connect();
    ASSERT_TRUE(until([&] { return near(reader.GetWeight(), 1250.0); })) << reader.GetWeight();
    EXPECT_GE(terminal.count(QStringLiteral("SUI")), 1);
    EXPECT_GE(terminal.count(QStringLiteral("OT")), 1);
    // The tare line comes last in each poll and is settled.
    EXPECT_TRUE(reader.IsStable());
    terminal.weight = FakePue7::weightLine("350", "g");
    // The cut falls inside the number: "SUI", five blanks and "3" go out first, "50 g" and the
    // line end about 20 ms later. Only a reader that joins the two gets 350.
    terminal.splitAt = 9;
    ASSERT_TRUE(until([&] { return near(reader.GetWeight(), 350.0); })) << reader.GetWeight();
    EXPECT_FALSE(reader.IsConnectionLost());
}

TEST_F(Pue7ReaderTest, TareWithALoadAndZeroWithoutOne) {
    // The expected command follows the sign of weight plus tare, the whole load. For -0.100 kg
    // with a tare of 0.050 that is -0.050, so Z; with a tare of 0.150 it is +0.050, so T.
    struct Case {
        const char* weight;
        const char* tare;
        const char* command;
    } cases[] = {
        {"0.200", "0.000", "T"}, {"0.000", "0.000", "Z"}, {"-0.100", "0.050", "Z"}, {"-0.100", "0.150", "T"}};
    connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        terminal.weight = FakePue7::weightLine(c.weight);
        terminal.tare = FakePue7::tareLine(c.tare);
        const double expected = QByteArray(c.weight).toDouble() * 1000;
        ASSERT_TRUE(until([&] { return near(reader.GetWeight(), expected); })) << reader.GetWeight();
        // The weight alone does not show that the tare has arrived. The last two rows share the
        // weight -0.100, so the wait above ends at once there, and with the former tare of 0.050
        // the command would be Z instead of T.
        QTest::qWait(250); // the tare of the same poll
        // Cleared just before the call, so that the checks below see only commands sent from here
        // on.
        terminal.commands.clear();
        reader.TareOrZero();
        ASSERT_TRUE(until([&] { return terminal.commands.contains(QLatin1String(c.command)); }));
        EXPECT_EQ(terminal.count(QLatin1String(std::strcmp(c.command, "T") == 0 ? "Z" : "T")), 0);
    }
}

TEST_F(Pue7ReaderTest, SilenceMarksTheConnectionLostUntilTheNextLine) {
    connect();
    // A poll has to go through and the mark has to be clear first, so that the loss seen below
    // comes from the silence and not from the start.
    ASSERT_TRUE(until([&] { return terminal.count(QStringLiteral("OT")) > 0; }));
    ASSERT_TRUE(until([&] { return !reader.IsConnectionLost(); }));
    // The terminal goes on recording commands but answers none: the line stays open, and only the
    // missing replies can give the loss away.
    terminal.silent = true;
    ASSERT_TRUE(until([&] { return reader.IsConnectionLost(); }));
    EXPECT_EQ(reader.GetErrorText(), QStringLiteral("Connection lost!"));
    EXPECT_TRUE(reader.IsActive()); // the port stays open and polling goes on
    // The watchdog repeats: clearing the mark does not end it.
    (void)reader.GetWeight();
    ASSERT_TRUE(until([&] { return reader.IsConnectionLost(); }));
    terminal.silent = false;
    // Nobody calls Connect() again: polling never stopped, so the next answered command clears the
    // mark and the error text with it.
    ASSERT_TRUE(until([&] { return !reader.IsConnectionLost(); }));
    EXPECT_TRUE(reader.GetErrorText().isEmpty());
}

TEST_F(Pue7ReaderTest, HangUpClosesThePortAndTheNextPollsOpenItAgain) {
    terminal.weight = FakePue7::weightLine("0.750");
    connect();
    ASSERT_TRUE(until([&] { return near(reader.GetWeight(), 750.0); })) << reader.GetWeight();
    // Closes both ends and removes the link, so attempts to reopen the port find no device until
    // plugIn().
    terminal.unplug();
    ASSERT_TRUE(until([&] { return !reader.IsActive(); }));
    EXPECT_TRUE(reader.IsConnectionLost());
    // While the port is down the weight reads -1, although the last reading was 750 g.
    EXPECT_EQ(reader.GetWeight(), -1);
    EXPECT_TRUE(reader.IsPolling()); // polling goes on and tries the port
    // Leaves time for polls to try the port; with the link gone it has to stay closed.
    QTest::qWait(300);
    EXPECT_FALSE(reader.IsActive());
    // Differs from the earlier 750 g, so that 900 can only be a new reading, and is set before
    // plugIn() so that the first answer already carries it.
    terminal.weight = FakePue7::weightLine("0.900");
    terminal.plugIn();
    ASSERT_TRUE(until([&] { return reader.IsActive(); }));
    // The readings kept over the gap give way to the terminal's new ones.
    ASSERT_TRUE(until([&] { return near(reader.GetWeight(), 900.0); })) << reader.GetWeight();
}

TEST_F(Pue7ReaderTest, PortNameAndOpenFailures) {
    EXPECT_THROW(reader.Open(), zq::util::EZQError); // no name
    // EXPECT_THROW checks only the type, so the call is repeated here to compare the message.
    try {
        reader.Open();
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Port name not set!"));
    }
    reader.SetPortName(terminal.Path() + QStringLiteral(".missing"));
    try {
        reader.Open();
        ADD_FAILURE() << "a missing device opened";
    } catch (const zq::util::EZQError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Connection failed:  ")))
            << e.message().toStdString();
        // The prefix with its two closing blanks is 20 characters long, so a longer message shows
        // that a cause follows it.
        EXPECT_GT(e.message().size(), 20);
    }
    EXPECT_FALSE(QFile::exists(terminal.Path() + QStringLiteral(".missing"))); // never created
    connect();
    // A refused rename must leave the old name in place; after Close() the same call succeeds.
    try {
        reader.SetPortName(QStringLiteral("/dev/null"));
        ADD_FAILURE() << "renamed while open";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Can not change port name on active conection!"));
    }
    EXPECT_EQ(reader.PortName(), terminal.Path());
    reader.Close();
    reader.SetPortName(QStringLiteral("/dev/null"));
    EXPECT_EQ(reader.PortName(), QStringLiteral("/dev/null"));
}

// --- the driver ---------------------------------------------------------------------------------

TEST_F(Pue7ReaderTest, DriverSoftwareZeroAndFailures) {
    terminal.weight = FakePue7::weightLine("0.120");
    // The driver opens the port itself. The fixture's reader stays closed in this test, as two
    // readers on one line would take each other's replies.
    TdmRadwagPUE7Scale scale(terminal.Path());
    double weight = -5;
    QString error;
    scale.GetWeight(weight, error, false); // opens the port
    EXPECT_TRUE(scale.IsActive());
    ASSERT_TRUE(until([&] {
        scale.GetWeight(weight, error, false);
        return near(weight, 120);
    }));
    EXPECT_TRUE(error.isEmpty());
    terminal.commands.clear();
    scale.Zero(true); // no command, only the reading as zero
    EXPECT_NEAR(scale.SoftwareZero(), 120, 1e-9);
    // Gives a command, had one been sent, time to reach the terminal before the count.
    QTest::qWait(150);
    EXPECT_EQ(terminal.count(QStringLiteral("T")) + terminal.count(QStringLiteral("Z")), 0);
    // With true as the last argument the weight counts from the software zero: 120 g against a
    // zero of 120 g gives 0.
    scale.GetWeight(weight, error, true);
    EXPECT_NEAR(weight, 0, 1e-9);
    scale.Zero(false);
    // The load is 120 g with no tare, so the terminal is tared with T, as in the reader's cases
    // above.
    ASSERT_TRUE(until([&] { return terminal.count(QStringLiteral("T")) == 1; }));
    // An unsettled weight stays unsettled though its tare line comes settled;
    // a reply without digits is no weight.
    for (const QByteArray& unsure :
         {FakePue7::weightLine("0.130", "kg", false), QByteArray("SUI     kg\r\n")}) {
        // Back to a settled weight first; otherwise the second row would pass on the unsettled
        // state left by the first.
        terminal.weight = FakePue7::weightLine("0.120");
        ASSERT_TRUE(until([&] { return scale.IsStable(); }));
        terminal.weight = unsure;
        ASSERT_TRUE(until([&] { return !scale.IsStable(); })) << unsure.constData();
    }
    terminal.silent = true;
    // On silence the driver reports itself inactive, where the bare reader above stayed active,
    // and GetWeight() then gives 0 with the error text.
    ASSERT_TRUE(until([&] { return !scale.IsActive(); }));
    scale.GetWeight(weight, error, false);
    EXPECT_EQ(weight, 0);
    EXPECT_EQ(error, QStringLiteral("Connection lost!"));

    TdmRadwagPUE7Scale missing(terminal.Path() + QStringLiteral(".gone"));
    // A port that cannot be opened is reported in two ways: GetWeight() returns the text in its
    // error argument with a weight of 0, while Zero(false) throws. Callers have to be ready for
    // both.
    missing.GetWeight(weight, error, false);
    EXPECT_EQ(weight, 0);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Connection failed:  "))) << error.toStdString();
    EXPECT_FALSE(missing.IsActive());
    EXPECT_THROW(missing.Zero(false), zq::util::EZQError);
}

TEST(AutoScaleSettings, TypeNameIsExactAndTimeoutHasAFloor) {
    TAutoScaleSettings s;
    s.scalePort = QStringLiteral("/nonexistent");
    // A different letter case, a trailing blank, an empty name and another name: each gives no
    // scale at all.
    for (const char* type : {"radwag pue7", "Radwag PUE7 ", "", "DIBAL"}) {
        s.scaleType = QLatin1String(type);
        EXPECT_EQ(createAutoScale(s), nullptr) << type;
    }
    s.scaleType = QStringLiteral("Radwag PUE7");
    // The port does not exist, yet an object comes back: creating the scale does not need the port
    // to open.
    EXPECT_NE(createAutoScale(s), nullptr);
    // 50 is raised to the floor of 100, empty or non-numeric text falls back to 500, and 750
    // passes unchanged.
    const std::pair<const char*, int> timeouts[] = {{"50", 100}, {"", 500}, {"abc", 500}, {"750", 750}};
    for (const auto& [text, ms] : timeouts)
        EXPECT_EQ(TAutoScaleSettings::timeoutFrom(QLatin1String(text)), ms) << text;
}

} // namespace
