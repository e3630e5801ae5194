/*
 * Checks how link texts are taken apart, built and filtered, and then sends links through the
 * channel with both ends in this process. The fixture opens a receiver under a random program
 * name; send() runs the sender on a second thread while the main thread processes Qt events, and
 * an accepted link ends up in `got` through OnLinkReceived. A receiver takes a link only with both
 * a trusted program and an AcceptLink filter set, so the tests set these before sending.
 */
#include "finance/banking/linkchannel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QUuid>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(LinkText, ParseBuildAndSplit) {
    const TParsedLink p = ParseLink(QStringLiteral("morlan:kontiva2/abc/kanne?KANDE_NR=5"));
    EXPECT_EQ(p.program, QStringLiteral("KONTIVA2"));
    EXPECT_EQ(p.part2, QStringLiteral("ABC"));
    EXPECT_EQ(p.part3, QStringLiteral("KANNE"));
    EXPECT_EQ(p.params, QStringLiteral("KANDE_NR=5"));
    EXPECT_TRUE(p.hadScheme);
    const TParsedLink bare = ParseLink(QStringLiteral("zqinfo"));
    EXPECT_EQ(bare.program, QStringLiteral("ZQINFO"));
    EXPECT_TRUE(bare.part2.isEmpty() && bare.part3.isEmpty() && !bare.hadScheme);
    // Only the first two slashes separate parts; what follows stays together in the third.
    EXPECT_EQ(ParseLink(QStringLiteral("a/b/c/d")).part3, QStringLiteral("C/D"));

    EXPECT_EQ(BuildLink(QStringLiteral("zqinfo"), QStringLiteral("kysimus"), {}, {}, false),
              QStringLiteral("ZQINFO/KYSIMUS"));
    // The empty middle part keeps its slash, otherwise X would be read back as part2.
    EXPECT_EQ(BuildLink(QStringLiteral("zqinfo"), {}, QStringLiteral("x"), {}, false),
              QStringLiteral("ZQINFO//X"));
    EXPECT_EQ(
        BuildLink(QStringLiteral("k"), QStringLiteral("a"), QStringLiteral("o"), QStringLiteral("A=1"), true),
        QStringLiteral("morlan:K/A/O?A=1"));

    QStringList params, controls;
    // Pieces that start with "!" go to the controls and the rest to the parameters; the closing
    // "&" adds no empty piece. The title returned is the value of !LINK_TIITEL, which also stays
    // among the controls.
    const QString title =
        SplitLinkParams(QStringLiteral("A=1&!ON_PRIMAARNE&!LINK_TIITEL=Arve&"), params, &controls);
    EXPECT_EQ(params, QStringList{QStringLiteral("A=1")});
    EXPECT_EQ(controls, (QStringList{QStringLiteral("!ON_PRIMAARNE"), QStringLiteral("!LINK_TIITEL=Arve")}));
    EXPECT_EQ(title, QStringLiteral("Arve"));
    EXPECT_EQ(ParamsToLinkText({QStringLiteral("A=1"), QStringLiteral("B=2")}), QStringLiteral("A=1&B=2&"));
    // "&", CR and LF each become one space, so the length is kept: three spaces in the first gap,
    // two in the second. An "&" left in would end the parameter early.
    EXPECT_EQ(LinkSafeValue(QStringLiteral("Tamm & Poeg\r\nAS")), QStringLiteral("Tamm   Poeg  AS"));
    EXPECT_EQ(ProgramIdentity(QStringLiteral("OV2PANK")), QStringLiteral("ZQLIISING"));
    EXPECT_EQ(ProgramIdentity(QStringLiteral("zt5juht")), QStringLiteral("VARUNA"));
}

TEST(LinkText, OnlyKnownCommandsWithTypedParametersAreAccepted) {
    // With the last member false only the listed parameters pass, so MUU=1 fails; with true, as
    // for the report, unlisted names such as KONTO pass too if well formed. A control that isn't
    // known fails even there.
    TLinkCommandSpec kanne{
        QStringLiteral("KANNE"), {{QStringLiteral("KANDE_NR"), TLinkParamType::Integer}}, false};
    TLinkCommandSpec report{QStringLiteral("PAEVARAAMAT"), {}, true};
    const QList<TLinkCommandSpec> specs{kanne, report};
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
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsLinkAcceptable(QString::fromUtf8(c.link), specs), c.ok) << c.link;
}

// The channel: a receiver in this process, a sender on another thread (the
// send blocks until the receiver answers).
class LinkChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Eight random hex digits keep test runs going on at the same time from receiving each
        // other's links.
        program = QStringLiteral("ZQTEST") + QUuid::createUuid().toString(QUuid::Id128).left(8).toUpper();
        receiver = std::make_unique<TMessageSenderMrlTs>(QStringLiteral("/x/") + program);
        ASSERT_TRUE(receiver->IsListening());
        // The sender is this same executable, so its identity is the one the receiver has to
        // trust.
        self = ProgramIdentity(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
        receiver->OnLinkReceived = [this](const QString& p, const QString& c, const QString& l) {
            got << p + u'|' + c + u'|' + l;
        };
    }
    bool send(const QString& company, const QString& link) {
        std::atomic<bool> done{false};
        // Needs no atomic: the thread writes it before it ends, and it is read only after join().
        bool taken = false;
        std::thread t([&] {
            taken = TMessageSenderMrlTs::SendLinkTo(program, company, QStringLiteral("SENDERCO"), link);
            done = true;
        });
        QElapsedTimer timer;
        timer.start();
        // The receiver lives on this thread and can answer only while events are processed;
        // joining at once would leave the sender waiting for it.
        while (!done && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        t.join();
        return taken;
    }
    QString program, self;
    std::unique_ptr<TMessageSenderMrlTs> receiver;
    QStringList got;
};

TEST_F(LinkChannelTest, TrustedPeerAndAcceptedLinkArrive) {
    receiver->TrustedPrograms << self;
    receiver->AcceptLink = [](const QString& l) { return l.contains(QStringLiteral("KANNE")); };
    EXPECT_TRUE(send({}, QStringLiteral("X/Y/KANNE?KANDE_NR=1")));
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0], self + QStringLiteral("|SENDERCO|X/Y/KANNE?KANDE_NR=1"));
    EXPECT_FALSE(send({}, QStringLiteral("X/Y/MUU")));
    EXPECT_EQ(got.size(), 1);
    // Counts the link that the filter turned down, not the accepted one before it.
    EXPECT_EQ(receiver->RejectedCount(), 1);
}

// Leaves out one of the two conditions at a time: first the trusted program, then the filter.
TEST_F(LinkChannelTest, UntrustedExecutableOrNoFilterIsRefused) {
    receiver->AcceptLink = [](const QString&) { return true; };
    EXPECT_FALSE(send({}, QStringLiteral("X/Y/KANNE")));
    receiver->TrustedPrograms << self;
    receiver->AcceptLink = nullptr;
    EXPECT_FALSE(send({}, QStringLiteral("X/Y/KANNE")));
    EXPECT_TRUE(got.isEmpty());
}

TEST_F(LinkChannelTest, CompanyChangesTheNameAndASenderFallsBackToNoCompany) {
    receiver->TrustedPrograms << self;
    receiver->AcceptLink = [](const QString&) { return true; };
    // No instance with company ABC: the company-less instance takes it.
    EXPECT_TRUE(send(QStringLiteral("ABC"), QStringLiteral("L1")));
    // The company becomes part of the server name in upper case, replacing the earlier name.
    // Falling back works one way only: ABC may reach an instance without a company, but not the
    // reverse.
    receiver->SetFirma(QStringLiteral("abc"));
    EXPECT_EQ(receiver->CompanyCode, QStringLiteral("ABC"));
    EXPECT_TRUE(receiver->ServerName().contains(program + QStringLiteral(".ABC")));
    EXPECT_TRUE(send(QStringLiteral("ABC"), QStringLiteral("L2")));
    EXPECT_FALSE(send(QString(), QStringLiteral("L3"))); // the company-less name is gone
    EXPECT_TRUE(got.last().endsWith(QStringLiteral("|L2")));
}

} // namespace
