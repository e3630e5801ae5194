// A network request made from the window thread: the window stays live
// while it waits, the shared progress dialog shows the wait, and its cancel
// button ends the request.

#include "core/util/http.h"
#include "ui/framework/qt_user_dialogs.h"

#include "tests/support/local_http_server.h"
#include "tests/support/scripted_http_server.h"

#include <QApplication>
#include <QBuffer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>

using namespace zq::util;
using namespace zq::test;
using zq::ui::QtUserDialogs;
using namespace std::chrono_literals;

namespace {

constexpr qint64 kLimit = 64 * 1024;

QProgressDialog* shownProgress() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible())
            return p;
    return nullptr;
}

class NetworkWait : public ::testing::Test {
protected:
    NoProxyForLoopback noProxy;
    QtUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
    QWidget window;
    void SetUp() override {
        window.show();
        window.activateWindow();
    }
};

TEST_F(NetworkWait, WindowStaysLiveAndTheCancelButtonEndsTheRequest) {
    ScriptedHttpServer server(scripts::hang(10s));
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        if (QProgressDialog* p = shownProgress(); p && ticks > 20)
            if (auto* cancel = p->findChild<QPushButton*>())
                cancel->click();
    });
    timer.start(50);
    QByteArray data;
    QBuffer stream(&data);
    stream.open(QIODevice::WriteOnly);
    const auto started = std::chrono::steady_clock::now();
    bool cancelled = false;
    try {
        WinInetHelper_GetURLData(server.Url("/ootab"), stream, kLimit);
    } catch (const EHttpCancelled& e) {
        cancelled = true;
        EXPECT_EQ(e.message(), QStringLiteral("Päring katkestati"));
    }
    EXPECT_TRUE(cancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    // The window's own timer kept running while the request waited.
    EXPECT_GT(ticks, 20);
    EXPECT_TRUE(data.isEmpty());
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_FALSE(dialogs.progressActive());
}

TEST_F(NetworkWait, AQuickAnswerComesWithoutAnyDialogLeftBehind) {
    LocalHttpServer server([](const SeenRequest&) { return CannedReply{200, "vastus"}; });
    QByteArray data;
    QBuffer stream(&data);
    stream.open(QIODevice::WriteOnly);
    WinInetHelper_GetURLData(server.Url("/kiire"), stream, kLimit);
    EXPECT_EQ(data, "vastus");
    EXPECT_FALSE(dialogs.progressActive());
    EXPECT_EQ(shownProgress(), nullptr);
}

// A request inside a long run of the caller's own (with its progress up)
// uses that run's display and its cancel instead of replacing it.
TEST_F(NetworkWait, InsideARunItUsesTheRunsProgressAndCancel) {
    ScriptedHttpServer server(scripts::hang(10s));
    dialogs.ProgressStart(QStringLiteral("Arvete saatmine"), 10);
    QProgressDialog* run = nullptr;
    QTimer::singleShot(700ms, [&] {
        run = shownProgress();
        if (run)
            run->cancel();
    });
    QByteArray data;
    QBuffer stream(&data);
    stream.open(QIODevice::WriteOnly);
    EXPECT_THROW(WinInetHelper_GetURLData(server.Url("/ootab"), stream, kLimit), EHttpCancelled);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->labelText(), QStringLiteral("Arvete saatmine"));
    EXPECT_TRUE(dialogs.progressActive());
    dialogs.ProgressFinish();
}

} // namespace
