#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace zq::shell {

// A system shutdown or an administrator ends a program with SIGTERM (a
// terminal with SIGINT or SIGHUP). The embedded database engine would take
// such a signal for itself and cut every attachment ("connection shutdown")
// while the program runs on; so the program blocks these signals in every
// thread and reads them in its event loop instead.

// Blocks SIGTERM, SIGINT and SIGHUP in the calling thread; threads started
// afterwards inherit the mask. Call first in main(), before any thread.
void blockTerminationSignals();

// True while a termination signal has come and waits, blocked, for the
// watch to read it in the event loop. A step that the loop would start
// before the watch's turn (a command, a company's opening) does not start:
// the program is about to end.
bool terminationSignalPending();

// While it lives, a termination signal ends every event loop of the program,
// the open questions and dialogs among them, without an answer, so the
// start-up returns and frees its modules as after "Välju". onSignal is told
// the signal first (command mode writes its result line there).
class TTerminationWatch : public QObject {
public:
    explicit TTerminationWatch(std::function<void(int signal)> onSignal);
    ~TTerminationWatch() override;
    TTerminationWatch(const TTerminationWatch&) = delete;
    TTerminationWatch& operator=(const TTerminationWatch&) = delete;

private:
    void readSignal();
    void endLoops();

    std::function<void(int)> m_onSignal;
    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    bool m_ending = false;
};

} // namespace zq::shell
