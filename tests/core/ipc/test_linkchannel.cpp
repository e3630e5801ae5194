/*
 * Checks the link texts, the frame that carries a link, and the local socket channel that hands
 * links from one program to another. The receiver accepts and answers in this thread's Qt event
 * loop, so a test sends from a second thread or from the linkchannel_peer program and keeps
 * processing events meanwhile. On that base the tests vary who is trusted, which links are
 * accepted, how many connections stay idle and whether descriptors run out. The last groups check
 * who owns the socket folder and the listener; their steps that need a second user are skipped
 * without root.
 */
#include "core/ipc/linkchannel.h"

#include "core/util/scripted_user_dialogs.h"
#include "core/util/user_dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace zq::ipc;

namespace {

TEST(LinkText, ParseBuildAndSplit) {
    const TParsedLink p = ParseLink(QStringLiteral("morlan:kontiva2/abc/kanne?KANDE_NR=5"));
    EXPECT_EQ(p.program, QStringLiteral("KONTIVA2"));
    EXPECT_EQ(p.part2, QStringLiteral("ABC"));
    EXPECT_EQ(p.part3, QStringLiteral("KANNE"));
    EXPECT_EQ(p.params, QStringLiteral("KANDE_NR=5"));
    EXPECT_TRUE(p.hadScheme);
    // A single word is the program alone, and the other parts stay empty.
    const TParsedLink bare = ParseLink(QStringLiteral("zqinfo"));
    EXPECT_EQ(bare.program, QStringLiteral("ZQINFO"));
    EXPECT_TRUE(bare.part2.isEmpty() && bare.part3.isEmpty() && !bare.hadScheme);
    // The text is cut at the first two slashes. Whatever follows the second one is the third part,
    // slashes included, so a/b/c/d gives C/D.
    EXPECT_EQ(ParseLink(QStringLiteral("a/b/c/d")).part3, QStringLiteral("C/D"));

    // Empty parts at the end are dropped together with their slashes.
    EXPECT_EQ(BuildLink(QStringLiteral("zqinfo"), QStringLiteral("kysimus"), {}, {}, false),
              QStringLiteral("ZQINFO/KYSIMUS"));
    // An empty middle part keeps its slash, otherwise X would be read back as the second part.
    EXPECT_EQ(BuildLink(QStringLiteral("zqinfo"), {}, QStringLiteral("x"), {}, false),
              QStringLiteral("ZQINFO//X"));
    EXPECT_EQ(
        BuildLink(QStringLiteral("k"), QStringLiteral("a"), QStringLiteral("o"), QStringLiteral("A=1"), true),
        QStringLiteral("morlan:K/A/O?A=1"));

    // A leading "!" sends a parameter to the controls. The title is returned and also stays among
    // the controls, and the closing "&" adds no empty entry.
    QStringList params, controls;
    const QString title =
        SplitLinkParams(QStringLiteral("A=1&!ON_PRIMAARNE&!LINK_TIITEL=Arve&"), params, &controls);
    EXPECT_EQ(params, QStringList{QStringLiteral("A=1")});
    EXPECT_EQ(controls, (QStringList{QStringLiteral("!ON_PRIMAARNE"), QStringLiteral("!LINK_TIITEL=Arve")}));
    EXPECT_EQ(title, QStringLiteral("Arve"));
    EXPECT_EQ(ParamsToLinkText({QStringLiteral("A=1"), QStringLiteral("B=2")}), QStringLiteral("A=1&B=2&"));
    // Each unsafe character is replaced by one space: " & " becomes three spaces and "\r\n" two.
    EXPECT_EQ(linkSafeValue(QStringLiteral("Tamm & Poeg\r\nAS")), QStringLiteral("Tamm   Poeg  AS"));
    // An identity can differ from the file name, and the case of the name does not matter. Trust
    // lists and recorded senders use the identity.
    EXPECT_EQ(programIdentity(QStringLiteral("OV2PANK")), QStringLiteral("ZQLIISING"));
    EXPECT_EQ(programIdentity(QStringLiteral("zt5juht")), QStringLiteral("VARUNA"));
}

TEST(LinkText, OnlyKnownCommandsWithTypedParametersAreAccepted) {
    // With false as the last field a link may carry just the listed parameters, so MUU=1 is
    // refused for KANNE.
    TLinkCommandSpec kanne{
        QStringLiteral("KANNE"), {{QStringLiteral("KANDE_NR"), TLinkParamType::Integer}}, false};
    // With true, parameters that are not listed pass too, as KUUP1 and KONTO do. Their names must
    // still be well formed, and unknown "!" controls are refused.
    TLinkCommandSpec report{QStringLiteral("PAEVARAAMAT"), {}, true};
    const QList<TLinkCommandSpec> specs{kanne, report};
    // The whole value has to fit its type: "1)OR(1=1" starts with a digit but is no integer, and
    // neither is "12" followed by a line break.
    struct Case {
        const char* link;
        bool ok;
    } cases[] = {
        {"KONTIVA2/DEMO/KANNE?KANDE_NR=12", true},
        {"KONTIVA2/DEMO/KANNE?KANDE_NR=12&!LINK_TIITEL=Kanne 12", true},
        {"KONTIVA2/DEMO/KANNE?KANDE_NR=1)OR(1=1", false},
        {"KONTIVA2/DEMO/KANNE?MUU=1", false},
        {"KONTIVA2/DEMO/KUSTUTA?X=1", false},
        {"KONTIVA2/DEMO/PAEVARAAMAT?KUUP1=01.01.2025&KONTO=1000", true},
        {"KONTIVA2/DEMO/PAEVARAAMAT?BAD NAME=1", false},
        {"KONTIVA2/DEMO/PAEVARAAMAT?!TUNDMATU=1", false},
        // A final line break belongs to no name or number.
        {"//PAEVARAAMAT?S\n", false},
        {"KONTIVA2/DEMO/PAEVARAAMAT?KONTO\n=1000", false},
        {"KONTIVA2/DEMO/KANNE?KANDE_NR=12\n", false},
        {"KONTIVA2/DEMO/KANNE?KANDE_NR=12&!VASTAJA_ID=5\n", false},
        {"KONTIVA2/DEMO/KANNE?KANDE_NR=12&!ON_PRIMAARNE=1\n", false},
        {"KONTIVA2/DEMO/KANNE?KANDE_NR=12&!VASTAJA_ID=5&!ON_PRIMAARNE=1", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsLinkAcceptable(QString::fromUtf8(c.link), specs), c.ok) << c.link;
}

// Keeps the event loop running for the given time. The receiver's sockets and timers live in this
// thread, so they make progress while this runs and would stand still during a plain sleep.
void pumpEvents(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(LinkFrame, RoundTripAndBrokenPayloads) {
    const QByteArray frame =
        buildLinkFrame(QStringLiteral("DEMO"), QStringLiteral("KONTIVA2/DEMO/KANNE?KANDE_NR=5"));
    // The length prefix, big-endian, counts the payload that follows.
    ASSERT_GT(frame.size(), 8);
    // Each byte goes through quint8 first. A plain char may be signed, and a byte of 0x80 or more
    // would then fill the upper bits with ones. The bytes 00 00 01 02 give 1 * 256 + 2 = 258.
    const quint32 size = (quint32(quint8(frame[0])) << 24) | (quint32(quint8(frame[1])) << 16) |
                         (quint32(quint8(frame[2])) << 8) | quint32(quint8(frame[3]));
    EXPECT_EQ(size, quint32(frame.size() - 4));
    EXPECT_EQ(frame.mid(4, 4), QByteArray("ZQLK"));
    // The parser takes the payload without its four length bytes, so the payload begins with the
    // ZQLK marker.
    const QByteArray payload = frame.mid(4);
    QString company, link;
    ASSERT_TRUE(parseLinkFramePayload(payload, company, link));
    EXPECT_EQ(company, QStringLiteral("DEMO"));
    EXPECT_EQ(link, QStringLiteral("KONTIVA2/DEMO/KANNE?KANDE_NR=5"));
    QByteArray otherMarker = payload;
    otherMarker[0] = 'X';
    // In turn: one byte missing at the end, a wrong marker, nothing at all, three bytes where the
    // marker alone needs four, and 71680 bytes without a marker.
    for (const QByteArray& broken : {payload.left(payload.size() - 1), otherMarker, QByteArray(),
                                     payload.left(3), QByteArray(70 * 1024, 'Z')})
        EXPECT_FALSE(parseLinkFramePayload(broken, company, link)) << broken.left(16).toHex().toStdString();
}

// The channel: a receiver in this process, senders on another thread of it
// (the send blocks until the receiver answers) or in a peer process.
// The fixture is the receiver: it takes the links acceptOnly names (every
// link when empty) and records them.
class LinkChannelTest : public ::testing::Test, public TLinkReceiver {
protected:
    // Decides before delivery: a link refused here does not reach OnLinkReceived, and the sender
    // learns that it was not taken.
    bool AcceptLink(const QString& link) override {
        return acceptOnly.isEmpty() || link.contains(acceptOnly);
    }
    // Keeps one "program|company|link" text per link, where the program is the sender's identity.
    void OnLinkReceived(const QString& p, const QString& c, const QString& l) override {
        got << p + u'|' + c + u'|' + l;
    }

    void SetUp() override {
        // Eight random hex digits give each test a socket name of its own, so tests running side
        // by side do not take each other's links. They are in capitals because program names are
        // compared in capitals.
        program = QStringLiteral("ZQTEST") + QUuid::createUuid().toString(QUuid::Id128).left(8).toUpper();
        // The constructor already starts listening, before a receiver is set. A failure to listen
        // therefore shows here and not later as an unexplained refusal.
        receiver = std::make_unique<TMessageSenderMrlTs>(QStringLiteral("/x/") + program);
        ASSERT_TRUE(receiver->IsListening());
        selfPath = QCoreApplication::applicationFilePath();
        self = programIdentity(QFileInfo(selfPath).completeBaseName());
        // The peer program must lie beside this test program. The trust cases depend on that as
        // well, since trust by name is tied to the program's folder.
        peerPath = QCoreApplication::applicationDirPath() + QStringLiteral("/linkchannel_peer");
        ASSERT_TRUE(QFileInfo(peerPath).isExecutable()) << peerPath.toStdString();
        // Without a receiver the channel refuses its links, so this has to be done before a test
        // sends.
        receiver->SetReceiver(this);
    }
    // Closes this end of the idle connections; the receiver itself goes later, with the fixture's
    // members.
    void TearDown() override {
        for (int fd : idle)
            ::close(fd);
    }
    // Sends from a second thread while this one processes events. Called directly, the send would
    // wait for an answer that this same thread has to give.
    bool send(const QString& company, const QString& link) {
        // The loop below reads done while the thread runs, so it is atomic. The plain bool taken
        // is read after join and needs no such care.
        std::atomic<bool> done{false};
        bool taken = false;
        std::thread t([&] {
            taken = TMessageSenderMrlTs::sendLinkTo(program, company, QStringLiteral("SENDERCO"), link);
            done = true;
        });
        QElapsedTimer timer;
        timer.start();
        while (!done && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The join is needed after a timeout too, because the thread writes to local variables of
        // this function.
        t.join();
        return taken;
    }
    // Runs a peer executable that sends the link: its exit code (0 taken).
    int sendFrom(const QString& executable, const QString& link) {
        // The peer gets the program, an empty company and the link as its three arguments. A peer
        // that does not start, runs longer than 20 seconds or crashes gives -1, which matches
        // neither "taken" nor "not taken".
        QProcess peer;
        peer.start(executable, {program, QString(), link});
        if (!peer.waitForStarted(5000))
            return -1;
        QElapsedTimer timer;
        timer.start();
        // Events are processed here in place of a blocking wait for the process, which would keep
        // the receiver from answering the peer.
        while (peer.state() != QProcess::NotRunning && timer.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return peer.state() == QProcess::NotRunning && peer.exitStatus() == QProcess::NormalExit
                   ? peer.exitCode()
                   : -1;
    }
    // Opens connections from this process that send nothing.
    void openIdle(int count) {
        // Raw sockets are used because the channel's own sender would write a frame at once and
        // would not stay idle.
        const QByteArray path = QFile::encodeName(TMessageSenderMrlTs::socketPathFor(receiver->ServerName()));
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // The zeroed structure supplies the final null byte, so the path has to be shorter than
        // sun_path.
        std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
        for (int i = 0; i < count; ++i) {
            // A blocking connect would wait on a full backlog for ever, since the receiver that
            // empties it runs in this thread. Non-blocking, it fails with EAGAIN and the loop
            // below can let the receiver work.
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            ASSERT_GE(fd, 0);
            int tries = 0;
            // A full backlog refuses for now; the receiver takes some in between.
            while (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
                ASSERT_EQ(errno, EAGAIN) << std::strerror(errno);
                ASSERT_LT(++tries, 1000);
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            }
            // From here on TearDown closes the descriptor.
            idle.push_back(fd);
        }
    }
    // Of the idle connections, those the receiver has not closed.
    int stillOpen() const {
        int open = 0;
        for (int fd : idle) {
            char c = 0;
            // Looks without waiting and without consuming. EAGAIN means that the connection is
            // open and quiet; a result of 0 means that the receiver has closed it. Other results
            // count as not open.
            const ssize_t n = ::recv(fd, &c, 1, MSG_DONTWAIT | MSG_PEEK);
            open += n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
        return open;
    }
    QString program, self, selfPath, peerPath;
    std::unique_ptr<TMessageSenderMrlTs> receiver;
    QStringList got;
    QString acceptOnly;
    std::vector<int> idle;
};

TEST_F(LinkChannelTest, TrustedPeerAndAcceptedLinkArrive) {
    // The sender is this test program itself, so its full path has to be trusted before the link
    // filter is even asked.
    receiver->TrustedExecutables << selfPath;
    acceptOnly = QStringLiteral("KANNE");
    EXPECT_TRUE(send({}, QStringLiteral("X/Y/KANNE?KANDE_NR=1")));
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0], self + QStringLiteral("|SENDERCO|X/Y/KANNE?KANDE_NR=1"));
    // The same trusted sender now fails on the filter alone: the text holds no KANNE. The refusal
    // is counted and nothing more is recorded.
    EXPECT_FALSE(send({}, QStringLiteral("X/Y/MUU")));
    EXPECT_EQ(got.size(), 1);
    EXPECT_EQ(receiver->rejectedCount(), 1);
}

TEST_F(LinkChannelTest, UntrustedExecutableOrNoFilterIsRefused) {
    // The name alone trusts nothing outside the program's folder.
    receiver->TrustedPrograms << self;
    // The temporary folder is not where this program lies, so its listed name does not count.
    receiver->ProgramFolder = QDir::tempPath();
    EXPECT_FALSE(send({}, QStringLiteral("X/Y/KANNE")));
    // Now the sender is trusted by its path, which leaves the missing receiver as the reason for
    // the second refusal.
    receiver->TrustedExecutables << selfPath;
    receiver->SetReceiver(nullptr);
    EXPECT_FALSE(send({}, QStringLiteral("X/Y/KANNE")));
    EXPECT_TRUE(got.isEmpty());
}

TEST_F(LinkChannelTest, CompanyChangesTheNameAndASenderFallsBackToNoCompany) {
    receiver->TrustedExecutables << selfPath;
    // No instance with company ABC: the company-less instance takes it.
    EXPECT_TRUE(send(QStringLiteral("ABC"), QStringLiteral("L1")));
    // The code is stored in capitals, and the channel moves to a name with ".ABC" after the
    // program.
    receiver->SetFirma(QStringLiteral("abc"));
    EXPECT_EQ(receiver->CompanyCode, QStringLiteral("ABC"));
    EXPECT_TRUE(receiver->ServerName().contains(program + QStringLiteral(".ABC")));
    EXPECT_TRUE(send(QStringLiteral("ABC"), QStringLiteral("L2")));
    // The fallback works in one direction: ABC falls back to no company, but a sender without a
    // company does not look for ABC.
    EXPECT_FALSE(send(QString(), QStringLiteral("L3"))); // the company-less name is gone
    EXPECT_TRUE(got.last().endsWith(QStringLiteral("|L2")));
}

struct TrustCase {
    const char* what;
    const char* copyAs; // a copy of the peer in another folder under this name; none: the peer itself
    bool trustPath;     // the peer's own full path is configured
    bool trustName;     // the peer's identity is among the suite's programs
    bool taken;
};

class LinkChannelTrust : public LinkChannelTest, public ::testing::WithParamInterface<TrustCase> {};

TEST_P(LinkChannelTrust, OnlyTheTrustedExecutablesThemselvesAreHeard) {
    const TrustCase& c = GetParam();
    // Starts from an empty path list so that the case alone decides. The list of program names is
    // kept and at most added to.
    receiver->TrustedExecutables.clear();
    if (c.trustPath)
        receiver->TrustedExecutables << peerPath;
    if (c.trustName)
        receiver->TrustedPrograms << programIdentity(QStringLiteral("linkchannel_peer"));
    QString executable = peerPath;
    QTemporaryDir elsewhere;
    // The copy has the same content as the peer, so a refusal shows that the place of the file
    // counts. In the third case its name and the original's path are both trusted, and it is still
    // refused.
    if (c.copyAs) {
        executable = elsewhere.filePath(QString::fromLatin1(c.copyAs));
        ASSERT_TRUE(QFile::copy(peerPath, executable));
    }
    // The exit code must be exactly 1 for a refusal, so a peer that crashed or hung (-1) does not
    // pass for one.
    EXPECT_EQ(sendFrom(executable, QStringLiteral("X/Y/KANNE?KANDE_NR=1")), c.taken ? 0 : 1) << c.what;
    if (c.taken) {
        ASSERT_EQ(got.size(), 1) << c.what;
        // The program part follows from the sender's executable, while the company is what the
        // peer sent.
        EXPECT_EQ(got[0], QStringLiteral("LINKCHANNEL_PEER|PEERCO|X/Y/KANNE?KANDE_NR=1"));
    } else {
        EXPECT_TRUE(got.isEmpty()) << c.what;
        EXPECT_EQ(receiver->rejectedCount(), 1) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkChannelTrust,
    ::testing::Values(TrustCase{"configured by its full path", nullptr, true, false, true},
                      TrustCase{"a suite program in the program's own folder", nullptr, false, true, true},
                      TrustCase{"a copy of a trusted path elsewhere", "linkchannel_peer", true, true, false},
                      TrustCase{"renamed to a suite program elsewhere", "kontiva2", false, false, false},
                      TrustCase{"untrusted in the program's own folder", nullptr, false, false, false}));

// One flood with the limits it meets. For a trusted flood the smaller of the first two limits
// decides: 16 and 4 leave 4 open, and so do 4 and 100.
struct FloodCase {
    const char* what;
    TLinkChannelLimits limits;
    bool floodTrusted; // the flooding executable (this test's) is trusted
    int open;          // idle connections left open while the flood lasts
};

class LinkChannelFlood : public LinkChannelTest, public ::testing::WithParamInterface<FloodCase> {};

// Far more idle connections than the limits: the surplus is closed at once,
// another peer still gets its link through, and the rest is closed when idle.
TEST_P(LinkChannelFlood, IdleConnectionsAreCutAndALinkStillGetsThrough) {
    const FloodCase& c = GetParam();
    // The channel is already listening; the new limits are set before the first connection
    // arrives.
    receiver->Limits = c.limits;
    // The assignment replaces the whole list, so this test program is trusted just in the cases
    // that add it below.
    receiver->TrustedExecutables = {peerPath};
    if (c.floodTrusted)
        receiver->TrustedExecutables << selfPath;
    openIdle(300);
    // 50 ms is enough to take the queue and well below the idle time of 200 ms, so the connections
    // within the limits are still open.
    pumpEvents(50);
    // Counted from both ends: what these sockets see and what the receiver believes it holds.
    EXPECT_EQ(stillOpen(), c.open) << c.what;
    EXPECT_EQ(receiver->connectionCount(), c.open) << c.what;
    // In the third case the flood holds all four places at this point, and the peer must still be
    // served.
    EXPECT_EQ(sendFrom(peerPath, QStringLiteral("X/Y/KANNE")), 0) << c.what;
    EXPECT_EQ(got.size(), 1) << c.what;
    // The idle time plus a margin, here 200 + 300 = 500 ms, after which the quiet connections must
    // be gone.
    pumpEvents(c.limits.idleTimeoutMs + 300);
    EXPECT_EQ(stillOpen(), 0) << c.what;
    EXPECT_EQ(receiver->connectionCount(), 0) << c.what;
    EXPECT_TRUE(receiver->IsListening());
    if (c.floodTrusted) {
        // A longer idle time keeps a slowly starting sender thread from being cut off as idle.
        receiver->Limits.idleTimeoutMs = 5000;
        EXPECT_TRUE(send({}, QStringLiteral("X/Y/KANNE"))); // its own turn comes again
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkChannelFlood,
    ::testing::Values(FloodCase{"an untrusted flood", {16, 4, 200}, false, 0},
                      FloodCase{"a trusted peer over its own limit", {16, 4, 200}, true, 4},
                      FloodCase{"a trusted peer holding all connections", {4, 100, 200}, true, 4}));

// Accepting fails while the process has no descriptor free; the channel
// waits and takes the queued peer later instead of closing for good.
TEST_F(LinkChannelTest, RunningOutOfDescriptorsOnlyDelaysAccepting) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers probe memory through a pipe of their own: with every
    // descriptor taken they report sound objects as broken.
    GTEST_SKIP() << "needs free descriptors under the sanitizers";
#endif
    receiver->TrustedExecutables << selfPath;
    rlimit saved{};
    // The limit belongs to the whole process and is put back below, or later tests would run
    // short.
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    int highest = 0;
    // Sockets and pipes are neither files nor folders to QDir, hence the System filter. Names that
    // are not numbers would count as 0.
    for (const QString& entry : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System))
        highest = qMax(highest, entry.toInt());
    rlimit low = saved;
    // The limit bounds descriptor numbers, not their count. With 20 as the highest number in use
    // it becomes 52, so 51 is the last number that can be given out and the loop below ends soon.
    low.rlim_cur = rlim_t(highest + 32);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<int> fillers;
    // Each open takes the lowest free number, so this also fills the gaps until none is left and
    // open fails.
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        fillers.push_back(fd);
    ASSERT_FALSE(fillers.empty());
    ::close(fillers.back()); // one left: the peer's end, none for accepting it
    // Dropped from the list because the idle connection gets this number next. Closing it again
    // with the fillers would cut that connection.
    fillers.pop_back();
    // The connect succeeds without being accepted: the kernel queues it in the listener's backlog.
    openIdle(1);
    pumpEvents(250);
    // Kept in a variable and checked after the descriptors and the limit are restored, so a
    // failure is reported by a process that can open files again.
    const bool listening = receiver->IsListening();
    for (int fd : fillers)
        ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_TRUE(listening);
    // Still zero, because no events have run since the descriptors were freed. The next wait gives
    // the channel time to try again.
    EXPECT_EQ(receiver->connectionCount(), 0);
    pumpEvents(250);
    EXPECT_EQ(receiver->connectionCount(), 1) << "the queued peer is taken once descriptors are free";
    EXPECT_TRUE(send({}, QStringLiteral("X/Y/KANNE")));
    EXPECT_EQ(got.size(), 1);
}

// Sets an environment variable for one test and puts the old value back.
class EnvScope {
public:
    // The old value is read in the initializers, before the body changes it. A null value removes
    // the variable, while an empty one that is not null sets it to empty text.
    EnvScope(const char* name, const QByteArray& value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name)) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvScope() {
        // The flag is needed because an unset and an empty variable read back alike.
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // The name is not copied, so it must outlive the scope; the callers pass literals.
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

struct FolderCase {
    const char* what;
    bool runtimeDir;     // the folder is $XDG_RUNTIME_DIR; else the program's own in $TMPDIR
    const char* prepare; // "" nothing, "mode NNN", "owner", "link"
    const char* problem; // empty: the channel listens there
};

// GoogleTest finds this by the parameter's type, so it must stay in the same namespace as
// FolderCase. Without it the messages would show the raw bytes of the structure.
void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.what;
}

// Does not build on LinkChannelTest, whose SetUp would start a channel before the case has
// prepared its folder.
class LinkSocketFolder : public ::testing::TestWithParam<FolderCase> {};

// The sockets live where no other user can make a name; a folder that is
// someone else's, open to others or no folder is refused and said why, and
// then nothing listens or is sent.
TEST_P(LinkSocketFolder, OnlyAPrivateFolderOfTheUserHoldsTheSockets) {
    const FolderCase& c = GetParam();
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    // The program's own folder carries the effective user id, for example zq-link-1000 for user
    // 1000.
    const QString folder = c.runtimeDir ? base.filePath(QStringLiteral("run"))
                                        : base.path() + QStringLiteral("/zq-link-%1").arg(uint(::geteuid()));
    const QByteArray encoded = QFile::encodeName(folder);
    const QString prepare = QString::fromLatin1(c.prepare);
    // The one case left out is the own folder with nothing to prepare: there the channel has to
    // make the folder itself.
    if (c.runtimeDir || !prepare.isEmpty()) {
        ASSERT_EQ(::mkdir(encoded.constData(), S_IRWXU), 0);
        if (prepare.startsWith(QLatin1String("mode "))) {
            // The digits after "mode " are read as octal. A separate chmod is used because the
            // mode given to mkdir is cut by the process's umask.
            ASSERT_EQ(::chmod(encoded.constData(), mode_t(prepare.mid(5).toUInt(nullptr, 8))), 0);
        }
        if (prepare == QLatin1String("owner")) {
            if (::geteuid() != 0) {
                GTEST_SKIP()
                    << "a folder of another user needs root; folderProblem's own cases cover the check";
            }
            // The message expected for this case names the same id, 65534.
            ASSERT_EQ(::chown(encoded.constData(), 65534, 65534), 0);
        }
        // The real folder moves aside and a link takes its name. The target is still private and
        // the user's own, so the link itself must be the reason for the refusal.
        if (prepare == QLatin1String("link")) {
            const QByteArray target = QFile::encodeName(base.filePath(QStringLiteral("elsewhere")));
            ASSERT_EQ(::rename(encoded.constData(), target.constData()), 0);
            ASSERT_EQ(::symlink(target.constData(), encoded.constData()), 0);
        }
    }
    // Both variables must be set before the receiver is made, since it looks for its folder while
    // starting. An unset runtime folder makes the channel use TMPDIR. The receiver is declared
    // later and so ends before the old values return.
    EnvScope runtime("XDG_RUNTIME_DIR", c.runtimeDir ? encoded : QByteArray());
    EnvScope temp("TMPDIR", QFile::encodeName(base.path()));

    const QString program =
        QStringLiteral("ZQDIR") + QUuid::createUuid().toString(QUuid::Id128).left(8).toUpper();
    // Every link taken, none kept.
    struct TakesAll final : TLinkReceiver {
        bool AcceptLink(const QString&) override { return true; }
        void OnLinkReceived(const QString&, const QString&, const QString&) override {}
    } takesAll;
    TMessageSenderMrlTs receiver(QStringLiteral("/x/") + program);
    receiver.TrustedExecutables << QCoreApplication::applicationFilePath();
    receiver.SetReceiver(&takesAll);
    QString why;
    const QString used = TMessageSenderMrlTs::socketFolder(&why);
    const QString expected = QString::fromUtf8(c.problem);
    if (expected.isEmpty()) {
        EXPECT_EQ(used, folder) << c.what;
        EXPECT_TRUE(why.isEmpty()) << c.what << ": " << why.toStdString();
        EXPECT_TRUE(receiver.IsListening()) << c.what << ": " << receiver.LastError().toStdString();
        EXPECT_TRUE(QFileInfo::exists(folder + u'/' + receiver.ServerName())) << c.what;
        // lstat does not follow a link. The mask drops the file type but keeps the sticky and
        // set-id bits, so the mode must be exactly 0700, also for a folder the channel has just
        // made.
        struct stat st {};
        ASSERT_EQ(::lstat(encoded.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode_t(S_IRWXU)) << c.what;
        return;
    }
    EXPECT_TRUE(used.isEmpty()) << c.what;
    // The reason has to name the folder as well as the fault found in it.
    EXPECT_TRUE(why.contains(folder) && why.contains(expected)) << c.what << ": " << why.toStdString();
    EXPECT_FALSE(receiver.IsListening()) << c.what;
    // The folder lookup, the receiver and the sender below all have to give the same text.
    EXPECT_EQ(receiver.LastError(), why) << c.what;
    QString sendError;
    EXPECT_FALSE(
        TMessageSenderMrlTs::sendLinkTo(program, {}, QStringLiteral("X"), QStringLiteral("L"), &sendError))
        << c.what;
    EXPECT_EQ(sendError, why) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkSocketFolder,
    ::testing::Values(FolderCase{"the session's runtime folder", true, "", ""},
                      FolderCase{"the program's own folder, made on first use", false, "", ""},
                      FolderCase{"a runtime folder the group may enter", true, "mode 750",
                                 "teistele kasutajatele avatud (õigused 0750)"},
                      FolderCase{"an own folder others may write into", false, "mode 1777",
                                 "teistele kasutajatele avatud (õigused 1777)"},
                      FolderCase{"an own folder another user made first", false, "owner",
                                 "kuulub teisele kasutajale (uid 65534)"},
                      FolderCase{"an own folder that is a link", false, "link", "ei ole kaust"}));

// The checks themselves, with the attributes and the credentials they read:
// the cases a test cannot make without a second user.
TEST(LinkChannelChecks, FolderAndListenerOwnerAreThoseOfTheUser) {
    // A made-up id for the current user: the checks take the ids as arguments and do not ask the
    // system, so this runs without root.
    const uid_t self = 1000;
    // One bit for the group or for others is enough: 0710 and 0702 are both refused. The link with
    // mode 0777 must be reported as no folder, so the type is judged before the mode.
    struct Case {
        mode_t mode;
        uid_t owner;
        const char* problem;
    } folders[] = {
        {S_IFDIR | 0700, self, ""},
        {S_IFDIR | 0700, 4242, "/run/x kuulub teisele kasutajale (uid 4242)"},
        {S_IFDIR | 0710, self, "/run/x on teistele kasutajatele avatud (õigused 0710)"},
        {S_IFDIR | 0702, self, "/run/x on teistele kasutajatele avatud (õigused 0702)"},
        {S_IFLNK | 0777, self, "/run/x ei ole kaust"},
        {S_IFSOCK | 0700, self, "/run/x ei ole kaust"},
    };
    for (const Case& c : folders) {
        struct stat st {};
        st.st_mode = c.mode;
        st.st_uid = c.owner;
        const QString problem = TMessageSenderMrlTs::folderProblem(QStringLiteral("/run/x"), st, self);
        // This line carries the check for the good folder, because a text always contains the
        // empty string and the next line would pass whatever was said.
        EXPECT_EQ(problem.isEmpty(), *c.problem == 0) << std::oct << c.mode << " " << problem.toStdString();
        EXPECT_TRUE(problem.contains(QString::fromUtf8(c.problem))) << problem.toStdString();
    }
    EXPECT_TRUE(TMessageSenderMrlTs::peerProblem(QStringLiteral("ZQINFO"), self, self).isEmpty());
    // The ids are the listener's and then the user's own. The message names the first of them.
    EXPECT_EQ(
        TMessageSenderMrlTs::peerProblem(QStringLiteral("KONTIVA2/DEMO"), 4242, self),
        QStringLiteral("Programmi KONTIVA2/DEMO ühenduse nime on võtnud teine kasutaja (uid 4242): linki ei "
                       "saadetud"));
}

// A listener that runs as another user under the program's socket name is
// sent nothing: the sender reads the listener's owner first and reports it.
TEST(LinkChannelChecks, AListenerOfAnotherUserIsSentNothing) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "listening as another user needs root; the check's own cases cover peerProblem";
    const QString program =
        QStringLiteral("ZQPEER") + QUuid::createUuid().toString(QUuid::Id128).left(8).toUpper();
    // The same name a sender looks for when no company is given. The path is empty if no folder
    // can be used.
    const QByteArray path = QFile::encodeName(
        TMessageSenderMrlTs::socketPathFor(TMessageSenderMrlTs::serverNameFor(program, {})));
    ASSERT_FALSE(path.isEmpty());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0) << std::strerror(errno);
    // The kernel records the owner when listening begins.
    ASSERT_EQ(::seteuid(65534), 0);
    // The result is checked after root's id is back, so a failed listen does not leave the process
    // running as another user.
    const int listened = ::listen(fd, 4);
    ASSERT_EQ(::seteuid(0), 0);
    ASSERT_EQ(listened, 0);

    QString error;
    // No second thread is needed here: the connection waits in the backlog and the sender gives up
    // by itself, before it would wait for an answer.
    EXPECT_FALSE(TMessageSenderMrlTs::sendLinkTo(program, {}, QStringLiteral("SENDERCO"),
                                                 QStringLiteral("X/Y/KANNE?KANDE_NR=1"), &error));
    EXPECT_EQ(error,
              QStringLiteral("Programmi %1 ühenduse nime on võtnud teine kasutaja (uid 65534): linki ei "
                             "saadetud")
                  .arg(program));
    // The program's own send says so to the user.
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    TMessageSenderMrlTs sender(QStringLiteral("/x/ZQSENDER"));
    // Starts as true, so the false below shows that SendLink has written it. The return value
    // alone would not tell, being 0 although the link was not taken.
    bool taken = true;
    EXPECT_EQ(sender.SendLink(program, {}, QStringLiteral("X/Y/KANNE"), true, false, &taken), 0);
    EXPECT_FALSE(taken);
    EXPECT_EQ(sender.LastError(), error);
    EXPECT_EQ(dialogs.Messages(), QStringList{error});
    // Two connections wait in the backlog, one from sendLinkTo and one from SendLink.
    for (int i = 0; i < 2; ++i) {
        // Non-blocking, so that a sender that left its connection open shows as an error in recv
        // and does not hang the test.
        const int peer = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        ASSERT_GE(peer, 0) << "the sender connected";
        char buffer[64];
        // Zero means that the other end closed without writing a byte; had the sender written
        // first, its bytes would be read here.
        EXPECT_EQ(::recv(peer, buffer, sizeof(buffer), 0), 0) << "the sender wrote before it checked";
        ::close(peer);
    }
    ::close(fd);
    ::unlink(path.constData());
}

} // namespace
