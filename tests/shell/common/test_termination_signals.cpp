#include "shell/common/termination_signals.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <pthread.h>

namespace {

// The signal goes to this (the event loop's) thread, where it is blocked: the
// way a process-wide SIGTERM reaches a program whose threads all block it.
void sendToSelf(int signal) {
    pthread_kill(pthread_self(), signal);
}

// Ends a loop that the signal did not end; gone with the test's scope.
struct Guard {
    Guard() {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            timedOut = true;
            QCoreApplication::exit(1);
        });
        timer.start(10000);
    }
    QTimer timer;
    bool timedOut = false;
};

// A shutdown's signal while a question waits: the question ends unanswered,
// the program's loop returns, and the signal is told once.
TEST(TerminationSignals, ASignalEndsTheOpenQuestionAndTheProgramsLoop) {
    QList<int> told;
    const zq::shell::TTerminationWatch watch([&told](int signal) { told << signal; });
    bool questionEnded = false;
    bool askedOnTheWayOut = false;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(20, [] { sendToSelf(SIGTERM); });
        QMessageBox box(QMessageBox::Question, QStringLiteral("Välju"), QStringLiteral("Salvestada?"),
                        QMessageBox::Yes | QMessageBox::No);
        box.exec();
        questionEnded = true;
        // A second question asked after the first one is not waited for either.
        QTimer::singleShot(20, [] { sendToSelf(SIGTERM); });
        QMessageBox again(QMessageBox::Question, QStringLiteral("Välju"), QStringLiteral("Kindel?"),
                          QMessageBox::Yes | QMessageBox::No);
        again.exec();
        askedOnTheWayOut = true;
    });
    Guard guard;
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(guard.timedOut);
    EXPECT_TRUE(questionEnded);
    EXPECT_TRUE(askedOnTheWayOut);
    EXPECT_EQ(told, QList<int>{SIGTERM});
}

TEST(TerminationSignals, SigintAndSighupEndTheLoopToo) {
    for (const int signal : {SIGINT, SIGHUP}) {
        QList<int> told;
        const zq::shell::TTerminationWatch watch([&told](int s) { told << s; });
        QTimer::singleShot(0, [signal] { sendToSelf(signal); });
        Guard guard;
        EXPECT_EQ(QCoreApplication::exec(), 0);
        EXPECT_FALSE(guard.timedOut);
        EXPECT_EQ(told, QList<int>{signal});
    }
}

} // namespace
