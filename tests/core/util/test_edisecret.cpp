// The installation's secrets key: programs that make it at the same moment
// all end with the one key, so a password any of them protected opens for
// every other.

#include "core/util/edisecret.h"
#include "tests/support/db_fixture.h"

#include <QDir>

#include <gtest/gtest.h>

#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace zq::test {
namespace {

using zq::util::TEdiSecretProtector;

QByteArray readAllFrom(int fd) {
    QByteArray bytes;
    char block[1024];
    for (ssize_t n; (n = ::read(fd, block, sizeof block)) > 0;)
        bytes.append(block, n);
    return bytes;
}

// Each child waits for the start signal (the closing of a pipe), protects
// its own password under the key file and sends back the protected text.
TEST(EdiSecret, ProgramsMakingTheKeyAtOnceAllKeepTheOneKey) {
    constexpr int kPrograms = 6;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        TempFolder dir;
        const QString keyFile = dir.file(QStringLiteral("zq_secret.key"));
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        std::vector<std::pair<pid_t, int>> programs;
        for (int i = 0; i < kPrograms; ++i) {
            int answer[2];
            ASSERT_EQ(::pipe(answer), 0);
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                ::close(start[1]);
                ::close(answer[0]);
                char c;
                (void)::read(start[0], &c, 1);
                QByteArray text;
                try {
                    text =
                        TEdiSecretProtector(keyFile).Protect(QStringLiteral("salasõna %1").arg(i)).toUtf8();
                } catch (...) {
                }
                (void)::write(answer[1], text.constData(), size_t(text.size()));
                ::_exit(0);
            }
            ::close(answer[1]);
            programs.emplace_back(pid, answer[0]);
        }
        ::close(start[0]);
        ::close(start[1]);
        const TEdiSecretProtector protector(keyFile);
        for (int i = 0; i < kPrograms; ++i) {
            const QString stored = QString::fromUtf8(readAllFrom(programs[i].second));
            ::close(programs[i].second);
            int status = 0;
            ::waitpid(programs[i].first, &status, 0);
            ASSERT_TRUE(TEdiSecretProtector::IsProtected(stored)) << i;
            EXPECT_EQ(protector.Unprotect(stored), QStringLiteral("salasõna %1").arg(i));
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("zq_secret.key")});
    }
}

} // namespace
} // namespace zq::test
