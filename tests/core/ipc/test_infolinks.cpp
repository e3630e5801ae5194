// The requests to the staff's information program: their link texts, the
// window link with a hostile title, and delivery to a running "zqinfo".
#include "core/ipc/infolinks.h"

#include "core/ipc/linkchannel.h"
#include "core/util/scripted_user_dialogs.h"
#include "core/util/user_dialogs.h"
#include "tests/core/ipc/info_program_stub.h"
#include "tests/support/db_fixture.h"

#include <QDir>

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zq::ipc;

namespace {

// Channels named in a folder of the test's own (TMPDIR), so parallel tests
// and a real information program never meet.
class InfoLinks : public ::testing::Test {
protected:
    // The variable has to change before a test body makes its channel or stub, because those look
    // for the socket folder when they start. SetUp runs first, so they all meet in this folder.
    void SetUp() override {
        m_savedTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", folder.path().toUtf8());
    }
    void TearDown() override {
        // An unset and an empty TMPDIR both read back as an empty array, so both end up unset
        // here.
        if (m_savedTmp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_savedTmp);
    }
    QTemporaryDir folder{QStringLiteral("/tmp/zqil-XXXXXX")};

private:
    QByteArray m_savedTmp;
};

// Each control parameter brings its own "&" in front. After "A=1&", which already ends with one,
// this gives "&&", and the order is title, primary mark, responder.
TEST_F(InfoLinks, RequestParametersCarryTitlePrimaryMarkAndResponder) {
    EXPECT_EQ(infoRequestParams(QStringLiteral("A=1&"), QStringLiteral("MARI"), true, QStringLiteral("Arve")),
              QStringLiteral("A=1&&!LINK_TIITEL=Arve&!ON_PRIMAARNE&!VASTAJA_ID=MARI"));
    EXPECT_EQ(infoRequestParams(QString(), QString(), false, QString()), QString());
    // A caption that holds "&" or line breaks cannot add parameters.
    const QString hostile = QStringLiteral("Arve & Co\r\n&!VASTAJA_ID=ADMIN");
    // Each "&", carriage return and line feed of the title turns into one space. The "\r\n&"
    // before "!VASTAJA_ID" becomes three spaces, so the rest stays part of the title text.
    const QString params = infoRequestParams(QStringLiteral("A=1&"), QString(), false, hostile);
    QStringList objectParams, controls;
    EXPECT_EQ(SplitLinkParams(params, objectParams, &controls),
              QStringLiteral("Arve   Co   !VASTAJA_ID=ADMIN"));
    EXPECT_EQ(objectParams, QStringList{QStringLiteral("A=1")});
    // The title is the single control. A second one would mean that the caption had smuggled in a
    // responder.
    EXPECT_EQ(controls.size(), 1);
}

TEST_F(InfoLinks, OwnLinkNamesThisProgramAndCompany) {
    // The path need not exist: its last part supplies the program name, in capitals.
    TMessageSenderMrlTs channel(QStringLiteral("/x/kontiva2"));
    channel.SetFirma(QStringLiteral("demo"));
    EXPECT_EQ(channel.BuildOwnLink(QStringLiteral("arve"), QStringLiteral("ID=5&"), QStringLiteral("Arve 5")),
              QStringLiteral("morlan:KONTIVA2/DEMO/ARVE?ID=5&&!LINK_TIITEL=Arve 5"));
    // Without a company its place stays empty but keeps its slash, so OBJ remains the third part
    // of the link.
    channel.SetFirma(QString());
    EXPECT_EQ(channel.BuildOwnLink(QStringLiteral("OBJ"), QString(), QString()),
              QStringLiteral("morlan:KONTIVA2//OBJ"));
    // The "&" and the line break become spaces, while "=" and "?" stay. The parser must therefore
    // cut at the first "?" and the title at its first "=".
    const TParsedLink parsed =
        ParseLink(channel.BuildOwnLink(QStringLiteral("OBJ"), QString(), QStringLiteral("a&b=c\nd?e")));
    QStringList params, controls;
    EXPECT_EQ(SplitLinkParams(parsed.params, params, &controls), QStringLiteral("a b=c d?e"));
    EXPECT_TRUE(params.isEmpty());
}

TEST_F(InfoLinks, RequestsReachARunningInformationProgram) {
    zq::banktest::InfoProgramStub info;
    ASSERT_TRUE(info.listening());
    TMessageSenderMrlTs channel(QStringLiteral("/x/kontiva2"));
    // A second number above zero wins over the first: 7 and 12 give FOORUM_ID=12, 7 and 0 give
    // INFO_ID=7, and two zeros give no parameter.
    EXPECT_EQ(OpenInfoKild(channel, 7, 12), 0);
    EXPECT_EQ(OpenInfoKild(channel, 7, 0), 0);
    EXPECT_EQ(OpenInfoKild(channel, 0, 0), 0);
    const QString title = QStringLiteral("Arve 5");
    EXPECT_EQ(NewKysimus(channel, QStringLiteral("arve"), QStringLiteral("ID=5&"), QString(), false, title),
              0);
    NewSelgita(channel, QStringLiteral("arve"), QStringLiteral("ID=5&"), QStringLiteral("MARI"), true, title);
    NewSelgitus(channel, QStringLiteral("arve"), QString(), true, QString());
    NewYlesanne(channel, QStringLiteral("arve"), QString(), QString(), false, title);
    NewInstruktsioon(channel, QString(), QString(), false, QString());
    // Three OpenInfoKild calls and five New calls make eight links, compared below in the order
    // they were sent.
    ASSERT_TRUE(info.waitForLinks(8));
    EXPECT_EQ(
        info.links(),
        QStringList(
            {QStringLiteral("ZQINFO/AVA/INFOKILD?FOORUM_ID=12"),
             QStringLiteral("ZQINFO/AVA/INFOKILD?INFO_ID=7"), QStringLiteral("ZQINFO/AVA/INFOKILD"),
             QStringLiteral("ZQINFO/KYSIMUS/ARVE?ID=5&&!LINK_TIITEL=Arve 5"),
             QStringLiteral("ZQINFO/SELGITA/ARVE?ID=5&&!LINK_TIITEL=Arve 5&!ON_PRIMAARNE&!VASTAJA_ID=MARI"),
             QStringLiteral("ZQINFO/SELGITUS/ARVE?&!ON_PRIMAARNE"),
             QStringLiteral("ZQINFO/YLESANNE/ARVE?&!LINK_TIITEL=Arve 5"),
             QStringLiteral("ZQINFO/INSTRUKTSIOON")}));
}

// None runs and the program's folder has none to start: the user is told
// which file is missing and the request fails.
TEST_F(InfoLinks, WithoutAnInformationProgramTheUserIsToldItIsMissing) {
    // The scripted dialogs must be in place before the request, which reports through them.
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    QTemporaryDir programs;
    TMessageSenderMrlTs channel(QStringLiteral("/x/kontiva2"));
    // The folder is empty and TMPDIR is the fixture's own, so the request finds neither a listener
    // nor a file to start.
    channel.ProgramFolder = programs.path();
    EXPECT_EQ(NewKysimus(channel, QStringLiteral("X"), QString(), QString(), false, QString()), -1);
    EXPECT_EQ(
        dialogs.Messages(),
        QStringList{
            QStringLiteral("Viga: ei leia programmi '%1/zqinfo' !").arg(QDir::cleanPath(programs.path()))});
}

} // namespace
