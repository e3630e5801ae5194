#pragma once

#include "core/util/error.h"

#include <QByteArray>
#include <QString>

#include <functional>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zq::test {

// What a run under a file-size limit ended with.
struct LimitedRun {
    bool finished = false; // the work returned normally
    QString error;         // the EZQError it raised: message, a line break, detail
};

// Runs work in a child process whose files may not grow beyond limit bytes,
// the way a full disk or a quota stops a write: RLIMIT_FSIZE with SIGXFSZ
// ignored, so a write past the limit fails with EFBIG instead of ending the
// process. The parent's own limit stays as it was.
inline LimitedRun runWithFileSizeLimit(rlim_t limit, const std::function<void()>& work) {
    int fds[2];
    if (::pipe(fds) != 0)
        return {false, QStringLiteral("pipe failed")};
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return {false, QStringLiteral("fork failed")};
    }
    if (pid == 0) {
        ::close(fds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit rl{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &rl);
        QByteArray report;
        try {
            work();
            report = "+";
        } catch (const zq::util::EZQError& e) {
            report = "-" + (e.message() + u'\n' + e.detail()).toUtf8();
        } catch (...) {
            report = "?";
        }
        for (qsizetype done = 0; done < report.size();) {
            const ssize_t n = ::write(fds[1], report.constData() + done, size_t(report.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        ::_exit(0); // no test runner's exit handlers in the child
    }
    ::close(fds[1]);
    QByteArray report;
    char block[4096];
    for (ssize_t n; (n = ::read(fds[0], block, sizeof block)) != 0;) {
        if (n < 0)
            break;
        report.append(block, n);
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (report.startsWith('+'))
        return {true, {}};
    if (report.startsWith('-'))
        return {false, QString::fromUtf8(report.mid(1))};
    return {false, QStringLiteral("the child ended without an EZQError (status %1)").arg(status)};
}

} // namespace zq::test
