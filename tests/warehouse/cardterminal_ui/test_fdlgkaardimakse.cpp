// The waiting dialog offscreen: its buttons, keys and results.

#include "tests/support/child_widget.h"
#include "warehouse/cardterminal_ui/fdlgkaardimakse.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zq::cardterminal;

TEST(FdlgKaardiMakse, LayoutAndStartState) {
    TfdlgKaardiMakse d;
    EXPECT_EQ(d.windowTitle(), "Kaardimakse");
    EXPECT_EQ(d.size(), QSize(349, 175));
    EXPECT_EQ(zq::test::child<QPushButton>(d, QStringLiteral("btCancelClose"))->text(), "Katkesta [Esc]");
    EXPECT_EQ(zq::test::child<QPushButton>(d, QStringLiteral("btRetry"))->text(), "Proovi uuesti [F11]");
    // Both buttons start disabled, so neither Esc nor F11 closes the dialog until the matching one
    // is enabled.
    EXPECT_FALSE(zq::test::child<QPushButton>(d, QStringLiteral("btCancelClose"))->isEnabled());
    EXPECT_FALSE(zq::test::child<QPushButton>(d, QStringLiteral("btRetry"))->isEnabled());
    EXPECT_TRUE(zq::test::child<QPlainTextEdit>(d, QStringLiteral("memInfo"))->isReadOnly());
    d.addLine("Kaart sisestati");
    d.addLine("Uus proov...");
    EXPECT_EQ(d.memoText(), "Kaart sisestati\nUus proov...");
}

TEST(FdlgKaardiMakse, KeysCloseOnlyThroughEnabledButtons) {
    struct Case {
        const char* name;
        bool cancelEnabled, retryEnabled;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        TKaardiMakseTulemus expected; // None: still open after the key
    };
    // When a key's own button is off, the other one is on, which shows that each key depends on
    // its own button. Ctrl+F11 must not count as F11 even with both enabled.
    const Case cases[] = {
        {"Esc while cancel is off", false, true, Qt::Key_Escape, Qt::NoModifier, TKaardiMakseTulemus::None},
        {"Esc", true, false, Qt::Key_Escape, Qt::NoModifier, TKaardiMakseTulemus::Cancel},
        {"F11 while retry is off", true, false, Qt::Key_F11, Qt::NoModifier, TKaardiMakseTulemus::None},
        {"F11", false, true, Qt::Key_F11, Qt::NoModifier, TKaardiMakseTulemus::Retry},
        {"Ctrl+F11", true, true, Qt::Key_F11, Qt::ControlModifier, TKaardiMakseTulemus::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfdlgKaardiMakse d;
        d.setCancelEnabled(c.cancelEnabled);
        d.setRetryEnabled(c.retryEnabled);
        bool stillOpen = false;
        // showModal returns only when the dialog closes, so the key has to come from a timer. A
        // second timer then looks whether the dialog is still open and, if so, closes it with Ok,
        // or the test would hang. When the key did close it, stillOpen keeps its false.
        QTimer::singleShot(50, &d, [&] {
            QTest::keyClick(&d, c.key, c.modifiers);
            QTimer::singleShot(50, &d, [&] {
                stillOpen = d.isVisible();
                if (stillOpen)
                    d.closeWith(TKaardiMakseTulemus::Ok);
            });
        });
        const TKaardiMakseTulemus r = d.showModal();
        if (c.expected == TKaardiMakseTulemus::None) {
            EXPECT_TRUE(stillOpen);
            // No case expects Ok from a key, so this result can only come from the timer's own
            // closing.
            EXPECT_EQ(r, TKaardiMakseTulemus::Ok);
        } else {
            EXPECT_EQ(r, c.expected);
        }
    }
}

TEST(FdlgKaardiMakse, TheTerminalsAnswerClosesWithItsResult) {
    for (TKaardiMakseTulemus result : {TKaardiMakseTulemus::Ok, TKaardiMakseTulemus::Yes,
                                       TKaardiMakseTulemus::Retry, TKaardiMakseTulemus::Cancel}) {
        TfdlgKaardiMakse d;
        // The closing comes from a timer while showModal is running, and showModal must hand back
        // the same result.
        QTimer::singleShot(20, &d, [&] { d.closeWith(result); });
        EXPECT_EQ(d.showModal(), result);
    }
}
