#include "shell/common/termination_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace zq::shell {

namespace {

sigset_t terminationSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

} // namespace

void blockTerminationSignals() {
    const sigset_t set = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

bool terminationSignalPending() {
    sigset_t pending;
    sigemptyset(&pending);
    if (sigpending(&pending) != 0)
        return false;
    return sigismember(&pending, SIGTERM) == 1 || sigismember(&pending, SIGINT) == 1 ||
           sigismember(&pending, SIGHUP) == 1;
}

TTerminationWatch::TTerminationWatch(std::function<void(int)> onSignal)
    : m_onSignal(std::move(onSignal)) {
    blockTerminationSignals();
    const sigset_t set = terminationSignals();
    m_fd = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (m_fd < 0)
        return; // the signals stay blocked; the program then ends only when killed
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TTerminationWatch::readSignal);
}

TTerminationWatch::~TTerminationWatch() {
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

void TTerminationWatch::readSignal() {
    signalfd_siginfo info{};
    int signal = 0;
    while (::read(m_fd, &info, sizeof info) == ssize_t(sizeof info))
        signal = int(info.ssi_signo);
    if (signal == 0 || m_ending)
        return;
    m_ending = true;
    if (m_onSignal)
        m_onSignal(signal);
    endLoops();
}

// exit() ends the loops that run now; a question asked afterwards, on the
// way out, starts a loop of its own, which the next call ends in turn, until
// the program's own loop has returned and this watch is gone.
void TTerminationWatch::endLoops() {
    QCoreApplication::exit(0);
    QMetaObject::invokeMethod(this, &TTerminationWatch::endLoops, Qt::QueuedConnection);
}

} // namespace zq::shell
