// Opening an object in another program that may not run yet: the sender
// starts it from its own program folder (the identity's executables by full
// path, in their order), gives it a time to listen and sends the link. The
// started programs are copies of linkchannel_peer that record their links.
#include "core/ipc/linkchannel.h"

#include "core/util/scripted_user_dialogs.h"
#include "core/util/user_dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace zq::ipc;

namespace {

// Environment for the test and the programs it starts; the old values come
// back at the end.
class EnvVars {
public:
    void set(const char* name, const QByteArray& value) {
        m_saved.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvVars() {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->had)
                qputenv(it->name, it->value);
            else
                qunsetenv(it->name);
        }
    }

private:
    struct Saved {
        const char* name;
        bool had;
        QByteArray value;
    };
    std::vector<Saved> m_saved;
};

enum class Open { Leping, Kanne };

struct StartCase {
    const char* what;
    // Files in the program folder: a name, with ":deaf" (runs without ever
    // listening), ":ends" (ends at once) or ":plain" (not executable).
    std::vector<const char*> files;
    Open open;
    int result;
    const char* takenBy; // the file that recorded the link; null: none did
    const char* link;    // the link it recorded
    const char* message; // what the user is told, %1 the program folder; empty: nothing
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.what;
}

class LinkStart : public ::testing::TestWithParam<StartCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid() && programs.isValid() && records.isValid());
        // The sockets of this test only, so that no other program's
        // instances answer and none of these reaches them.
        env.set("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        env.set("ZQ_PEER_TRUST", QFile::encodeName(QCoreApplication::applicationFilePath()));
        env.set("ZQ_PEER_RECORD", QFile::encodeName(recordFile()));
        env.set("ZQ_PEER_LIFE_MS", "8000");
        peer = QCoreApplication::applicationDirPath() + QStringLiteral("/linkchannel_peer");
        ASSERT_TRUE(QFileInfo(peer).isExecutable()) << peer.toStdString();
        folder = QDir::cleanPath(programs.path());
    }
    QString recordFile() const { return records.filePath(QStringLiteral("links.txt")); }
    void addProgram(const QString& spec) {
        const QString name = spec.section(u':', 0, 0);
        const QString kind = spec.section(u':', 1);
        const QString path = folder + u'/' + name;
        ASSERT_TRUE(QFile::copy(peer, path));
        if (kind == QLatin1String("plain")) {
            ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        }
        if (kind == QLatin1String("deaf")) {
            // Not much longer than the sender waits: the test's output waits for it.
            env.set("ZQ_PEER_DEAF", "1");
            env.set("ZQ_PEER_LIFE_MS", "1000");
        }
        if (kind == QLatin1String("ends")) {
            env.set("ZQ_PEER_DEAF", "1");
            env.set("ZQ_PEER_LIFE_MS", "1");
        }
    }
    // The recorded lines, waiting a while for the n-th.
    QStringList recorded(int n) const {
        QElapsedTimer timer;
        timer.start();
        QStringList lines;
        do {
            QFile file(recordFile());
            if (file.open(QIODevice::ReadOnly | QIODevice::Text))
                lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
            if (lines.size() >= n)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (timer.elapsed() < 5000);
        return lines;
    }
    // The sender: the warehouse program with company ABC open, its folder
    // the program folder.
    std::unique_ptr<TMessageSenderMrlTs> sender() const {
        auto channel = std::make_unique<TMessageSenderMrlTs>(QStringLiteral("/x/varuna"));
        channel->ProgramFolder = folder;
        channel->SetFirma(QStringLiteral("abc"));
        channel->StartTimeoutMs = 400;
        return channel;
    }
    static int open(TMessageSenderMrlTs& channel, Open what) {
        return what == Open::Leping ? OpenLeping(channel, 77, QStringLiteral("demo"))
                                    : OpenKanneInFinance(channel, 5);
    }

    QTemporaryDir runtime, programs, records;
    EnvVars env;
    QString peer, folder;
};

TEST_P(LinkStart, TheTargetIsStartedFromTheProgramFolderAndGetsTheLink) {
    const StartCase& c = GetParam();
    for (const char* file : c.files)
        addProgram(QString::fromLatin1(file));
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    auto channel = sender();
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(open(*channel, c.open), c.result) << c.what;
    // A program that never listens holds the sender only for its time.
    EXPECT_LT(timer.elapsed(), 4000) << c.what;
    const QString message = QString::fromUtf8(c.message).arg(folder);
    EXPECT_EQ(dialogs.Messages(), message.isEmpty() ? QStringList() : QStringList{message}) << c.what;
    if (!c.takenBy) {
        EXPECT_TRUE(recorded(0).isEmpty()) << c.what;
        return;
    }
    const QStringList lines = recorded(1);
    ASSERT_EQ(lines.size(), 1) << c.what;
    const QString sender =
        programIdentity(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    EXPECT_EQ(lines[0].section(u'|', 1),
              QStringLiteral("%1|%2|ABC|%3")
                  .arg(QString::fromLatin1(c.takenBy), sender, QString::fromLatin1(c.link)))
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkStart,
    ::testing::Values(
        StartCase{"ov2pank goes first for the leasing program",
                  {"ov2pank", "zqliising"},
                  Open::Leping,
                  0,
                  "ov2pank",
                  "ZQLIISING/DEMO/LEPING?LEPING_ID=77",
                  ""},
        StartCase{"zqliising when there is no ov2pank",
                  {"zqliising"},
                  Open::Leping,
                  0,
                  "zqliising",
                  "ZQLIISING/DEMO/LEPING?LEPING_ID=77",
                  ""},
        StartCase{"the finance program with the sender's company",
                  {"kontiva2"},
                  Open::Kanne,
                  0,
                  "kontiva2",
                  "KONTIVA2/ABC/KANNE?KANDE_NR=5",
                  ""},
        StartCase{"no program in the folder",
                  {},
                  Open::Leping,
                  -1,
                  nullptr,
                  nullptr,
                  "Viga: ei leia programmi '%1/zqliising' !"},
        StartCase{"a file that cannot be run",
                  {"ov2pank:plain"},
                  Open::Leping,
                  -1,
                  nullptr,
                  nullptr,
                  "Viga programmi '%1/ov2pank' käivitamisel (13) !"},
        StartCase{"one that never listens",
                  {"ov2pank:deaf"},
                  Open::Leping,
                  0,
                  nullptr,
                  nullptr,
                  "Käivitatud programm '%1/ov2pank' ei hakanud 1 sekundi jooksul linke vastu võtma"},
        StartCase{"one that ends before it listens",
                  {"ov2pank:ends"},
                  Open::Leping,
                  0,
                  nullptr,
                  nullptr,
                  "Käivitatud programm '%1/ov2pank' lõpetas töö enne, kui võttis linke vastu"}));

// The started program keeps running: the next link goes to it, and no second
// one is started.
TEST_F(LinkStart, ARunningTargetIsSentToNotStartedAgain) {
    env.set("ZQ_PEER_LINKS", "2");
    addProgram(QStringLiteral("ov2pank"));
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    auto channel = sender();
    channel->StartTimeoutMs = 5000;
    EXPECT_EQ(OpenLeping(*channel, 1), 0);
    ASSERT_EQ(recorded(1).size(), 1);
    EXPECT_EQ(OpenLeping(*channel, 2), 0);
    const QStringList lines = recorded(2);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].section(u'|', 0, 0), lines[1].section(u'|', 0, 0)) << "one process took both";
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("|ZQLIISING/ABC/LEPING?LEPING_ID=2")));
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

// A link that the running target refuses (an object it does not take) is
// dropped: the target runs, so nothing is started and nothing is recorded.
TEST_F(LinkStart, ARefusedLinkStartsNothing) {
    addProgram(QStringLiteral("ov2pank"));
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    auto channel = sender();
    channel->StartTimeoutMs = 5000;
    bool taken = true;
    EXPECT_EQ(channel->SendLink(QStringLiteral("zqliising"), {}, QStringLiteral("ZQLIISING//KUSTUTA"), true,
                                false, &taken),
              0);
    EXPECT_FALSE(taken);
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/ov2pank")));
    EXPECT_EQ(channel->SendLink(QStringLiteral("zqliising"), {}, QStringLiteral("ZQLIISING//MUU"), true,
                                false, &taken),
              0);
    EXPECT_FALSE(taken);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(OpenLeping(*channel, 3), 0);
    EXPECT_TRUE(recorded(1).last().endsWith(QStringLiteral("|ZQLIISING/ABC/LEPING?LEPING_ID=3")));
}

TEST(LinkIdentity, TheTableReadBackwardsGivesTheFilesAStartTries) {
    EXPECT_EQ(executablesFor(QStringLiteral("ZQLIISING")),
              (QStringList{QStringLiteral("ov2pank"), QStringLiteral("zqliising")}));
    EXPECT_EQ(executablesFor(QStringLiteral("varuna")),
              (QStringList{QStringLiteral("zt5juht"), QStringLiteral("varuna")}));
    EXPECT_EQ(executablesFor(QStringLiteral("Kontiva2")), QStringList{QStringLiteral("kontiva2")});
    for (const QString& identity : {QStringLiteral("ZQLIISING"), QStringLiteral("VARUNA")})
        for (const QString& file : executablesFor(identity))
            EXPECT_EQ(programIdentity(file), identity) << file.toStdString();
    // A name whose case does not read back, or that names a folder, starts nothing.
    for (const QString& identity : {QStringLiteral("\u03F4"), QStringLiteral(".."), QStringLiteral("A B"),
                                    QStringLiteral("KONTIVA2/..")})
        EXPECT_TRUE(executablesFor(identity).isEmpty()) << identity.toStdString();
}

} // namespace
