// The preferences' card-terminal group of the warehouse program against a
// scripted terminal on loopback: "Test" with the address as typed, the
// terminal asked for its parameters when its settings change, and an
// unreachable terminal ending with its message.

#include "core/maindata/maindata_ini.h"
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "shell/common/fmeelistused.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"
#include "tests/warehouse/cardterminal/scripted_terminal.h"
#include "tests/warehouse/cardterminal_ui/card_flow_fixture.h"
#include "warehouse/cardterminal_ui/ladukaarditerminal.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

using namespace zq::test;
using zq::shell::TfmEelistused;

namespace {

// Builds the preferences window and the terminal object on an open company, with a scripted
// terminal as the peer and recorded dialogs in place of real ones. A test scripts the answers,
// types into the window and clicks, then compares the requests the peer received, the messages
// shown and the ini files.
class EelistusedTerminalTest : public MainDataTest {
protected:
    // The order follows the references: the preferences are built on the main data with its
    // company open, and the terminal on the preferences.
    void SetUp() override {
        MainDataTest::SetUp();
        zq = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Warehouse);
        // A failed login ends SetUp here, and the test body is then not run. TearDown still runs,
        // and its resets do nothing on empty pointers.
        ASSERT_EQ(zq->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        zq->OpenFirma(QStringLiteral("DEMO"), QStringLiteral("DEMO"), QString(), QStringLiteral("REZUZO"));
        prefs = std::make_unique<TfmEelistused>(*zq, zq::ledger::TZQProgram::Warehouse, nullptr,
                                                QStringLiteral("varuna"));
        terminal = std::make_unique<zq::cardterminal::TLaduKaardiTerminal>(*prefs, nullptr);
    }
    // Taken down in the reverse order of SetUp, because the terminal was built on the preferences
    // and these on the main data. The check of the dialogs' problems applies to each test of this
    // class.
    void TearDown() override {
        terminal.reset();
        prefs.reset();
        zq.reset();
        EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
        MainDataTest::TearDown();
    }
    QLineEdit* url() { return prefs->lineEdit(QStringLiteral("edPosXMLURL")); }
    QCheckBox* olemas() { return prefs->checkBox(QStringLiteral("cbKaardiTerminalOlemas")); }
    // Clears the field first, because the key clicks add to the text already there. The text
    // arrives as key events, as it does from a user.
    void typeUrl(const QString& text) {
        url()->clear();
        QTest::keyClicks(url(), text);
    }
    QStringList requestNames() const {
        QStringList names;
        for (const QByteArray& r : peer.requests())
            names.append(requestName(r));
        return names;
    }
    // Polls for up to ten seconds while events go on being handled, which the scripted terminal
    // and the connection in this same process need. A message counts when it contains the part;
    // after the time limit the result is false.
    bool waitForMessage(const QString& part) {
        return QTest::qWaitFor(
            [&] {
                for (const QString& m : dialogs.Messages())
                    if (m.contains(part))
                        return true;
                return false;
            },
            10000);
    }

    std::unique_ptr<zq::ledger::TdmZQMainData> zq;
    std::unique_ptr<TfmEelistused> prefs;
    std::unique_ptr<zq::cardterminal::TLaduKaardiTerminal> terminal;
    TerminalScript script;
    // The script is consulted at each request, so a test can add answers after the peer has been
    // made. It is declared after the script and therefore destroyed before it.
    ScriptedTerminal peer{[this](const QByteArray& body) { return script.reply(body); }};
    zq::util::ScriptedUserDialogs dialogs;
    // Refers to the dialogs and so must be declared after them. Being members, both are in place
    // before SetUp runs.
    zq::util::UserDialogsScope scope{dialogs};
};

} // namespace

TEST_F(EelistusedTerminalTest, TestAsksTheTypedAddressAndShowsTheAnswer) {
    script.answer("GetTerminalStatusRequest", "GetTerminalStatusResponse",
                  "<ReturnCode>0</ReturnCode><TerminalStatus>Valmis</TerminalStatus>");
    prefs->show();
    // Neither saved nor switched on: "Test" takes the address as typed.
    ASSERT_FALSE(olemas()->isChecked());
    typeUrl(peer.address());
    QTest::mouseClick(zq::test::child<QPushButton>(*prefs, QStringLiteral("btTestPosXML")), Qt::LeftButton);
    ASSERT_TRUE(waitForMessage(QStringLiteral("GetTerminalStatusResponse")))
        << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.Messages().join(u'\n').contains(QStringLiteral("Valmis")));
    // Exactly one request: the test does not ask for the parameters first.
    EXPECT_EQ(requestNames(), QStringList{QStringLiteral("GetTerminalStatusRequest")});
    // Nothing was written by the test.
    EXPECT_EQ(zq::util::TUTF8IniFile(iniPath).ReadString(QStringLiteral("Main"), QStringLiteral("PosXML_URL"),
                                                         QStringLiteral("<none>")),
              QStringLiteral("<none>"));
}

TEST_F(EelistusedTerminalTest, AnUnreachableTerminalEndsWithItsMessage) {
    // A port nobody listens on any more.
    QTcpServer gone;
    // Port 0 lets the system choose a free port. Closing the server gives it up again, which
    // leaves an address on this machine where nothing answers.
    ASSERT_TRUE(gone.listen(QHostAddress::LocalHost, 0));
    const quint16 port = gone.serverPort();
    gone.close();
    prefs->show();
    typeUrl(QStringLiteral("127.0.0.1:%1").arg(port));
    QTest::mouseClick(zq::test::child<QPushButton>(*prefs, QStringLiteral("btTestPosXML")), Qt::LeftButton);
    const QString expected = QStringLiteral("Kaarditerminaliga 127.0.0.1:%1 ei saa ühendust").arg(port);
    ASSERT_TRUE(waitForMessage(expected)) << dialogs.Messages().join(u'\n').toStdString();
    // The failure is told once, and the window stays open so that the address can be corrected.
    EXPECT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(prefs->isVisible());
}

TEST_F(EelistusedTerminalTest, SavingAsksTheTerminalOnlyWhenTheAddressChanged) {
    script.answer("GetParametersRequest", "GetParametersResponse", kEcrOk);
    prefs->show();
    olemas()->click();
    // The address is typed with a space on either side, and the ini file is later expected to hold
    // it without them.
    typeUrl(QStringLiteral(" ") + peer.address() + QStringLiteral(" "));
    QTest::mouseClick(prefs->findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    EXPECT_FALSE(prefs->isVisible());
    // The window is already closed here, but the request may still be on its way, so it is waited
    // for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.requests().size() == 1; }, 5000));
    EXPECT_EQ(requestNames(), QStringList{QStringLiteral("GetParametersRequest")});
    const zq::util::TUTF8IniFile main(iniPath);
    EXPECT_EQ(main.ReadString(QStringLiteral("Main"), QStringLiteral("PosXML_URL"), {}), peer.address());
    // The settings are kept in two places: the address in the program's ini file, the switch for
    // having a terminal in that of the company.
    EXPECT_EQ(zq::util::TUTF8IniFile(zq->GetFirmaIniFileName())
                  .ReadString(QStringLiteral("PREFERENCES"), QStringLiteral("PosXML"), {}),
              QStringLiteral("1"));
    // The terminal object was made before the settings were saved, so it must take up the change
    // without being made again.
    EXPECT_TRUE(terminal->IsKaardiTerminalOlemas());

    // Showing again reads the same settings: nothing changed, nothing asked;
    // only "Trace" changed on saving: nothing asked either.
    prefs->show();
    prefs->checkBox(QStringLiteral("cbPosXMLTrace"))->click();
    QTest::mouseClick(prefs->findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    // A request that should not come cannot be waited for. Events are handled for 200 ms instead,
    // so that a wrongly sent one has time to arrive before the count is compared.
    QTest::qWait(200);
    EXPECT_EQ(peer.requests().size(), 1);
    EXPECT_EQ(zq::util::TUTF8IniFile(iniPath).ReadString(QStringLiteral("Main"),
                                                         QStringLiteral("PosXML_Trace"), {}),
              QStringLiteral("1"));
}

TEST_F(EelistusedTerminalTest, ATerminalThatFailsAfterSavingIsToldWithTheSettingsKept) {
    QTcpServer gone;
    ASSERT_TRUE(gone.listen(QHostAddress::LocalHost, 0));
    const QString address = QStringLiteral("127.0.0.1:%1").arg(gone.serverPort());
    gone.close();
    prefs->show();
    olemas()->click();
    typeUrl(address);
    QTest::mouseClick(prefs->findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    // Looked at without waiting: the message must be there when the click on the save button
    // returns.
    ASSERT_EQ(dialogs.Messages().size(), 1);
    // Only the start is compared; the text after the line break is left open.
    EXPECT_TRUE(dialogs.Messages().front().startsWith(QStringLiteral("Kaarditerminali ühenduse viga:\n")))
        << dialogs.Messages().front().toStdString();
    // The address was written although the terminal could not be reached, so a failed connection
    // does not undo the saving.
    EXPECT_EQ(
        zq::util::TUTF8IniFile(iniPath).ReadString(QStringLiteral("Main"), QStringLiteral("PosXML_URL"), {}),
        address);
}
