#pragma once

// A stand-in for the staff's information program: a link channel receiver
// named "zqinfo" on a thread of its own (a send blocks until the receiver
// answers, so the receiver cannot share the sender's thread). It takes every
// link from this test executable and keeps the texts.

#include "core/ipc/linkchannel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QThread>

#include <future>

namespace zq::banktest {

class InfoProgramStub : public QThread {
public:
    InfoProgramStub() {
        std::future<void> ready = m_ready.get_future();
        start();
        ready.wait();
    }
    ~InfoProgramStub() override {
        quit();
        wait();
    }
    QStringList links() const {
        QMutexLocker lock(&m_mutex);
        return m_links;
    }
    // Waits (handling events) until n links arrived.
    bool waitForLinks(int n, int ms = 5000) const {
        QElapsedTimer timer;
        timer.start();
        while (links().size() < n && timer.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return links().size() >= n;
    }
    bool listening() const { return m_listening; }

protected:
    void run() override {
        zq::ipc::TMessageSenderMrlTs receiver(QStringLiteral("/x/zqinfo"));
        receiver.TrustedExecutables << QCoreApplication::applicationFilePath();
        receiver.AcceptLink = [](const QString&) { return true; };
        receiver.OnLinkReceived = [this](const QString&, const QString&, const QString& link) {
            QMutexLocker lock(&m_mutex);
            m_links << link;
        };
        m_listening = receiver.IsListening();
        m_ready.set_value();
        exec();
    }

private:
    mutable QMutex m_mutex;
    QStringList m_links;
    std::promise<void> m_ready;
    bool m_listening = false;
};

} // namespace zq::banktest
