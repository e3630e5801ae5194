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
        // Every link taken and kept.
        struct Keeper final : zq::ipc::TLinkReceiver {
            explicit Keeper(InfoProgramStub& owner)
                : stub(owner) {}
            bool AcceptLink(const QString&) override { return true; }
            void OnLinkReceived(const QString&, const QString&, const QString& link) override {
                QMutexLocker lock(&stub.m_mutex);
                stub.m_links << link;
            }
            InfoProgramStub& stub;
        } keeper(*this);
        zq::ipc::TMessageSenderMrlTs receiver(QStringLiteral("/x/zqinfo"));
        receiver.TrustedExecutables << QCoreApplication::applicationFilePath();
        receiver.SetReceiver(&keeper);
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
