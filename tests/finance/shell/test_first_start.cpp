#include "core/maindata/demo_setup.h"
#include "core/maindata/maindata_ini.h"
#include "core/maindata/updater.h"
#include "core/util/file_version.h"
#include "core/util/inifile.h"
#include "finance/shell/fmmain.h"
#include "finance/shell/kontiva2_program.h"
#include "ledger/maindata/zqmaindata.h"
#include "shell/common/fzqpasword.h"
#include "tests/finance/shell/finance_shell_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/db_fixture.h"
#include "tests/support/modal_dialogs.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/file.h>

using namespace zq::util;
using namespace zq::finance;
using namespace zq::maindata;
using namespace zq::shell;

// This test program is the program file the update check reads: it carries
// the build's version as the finance program's file does (where the program's
// code sits in a shared library, the test program would have none of its own).
ZQ_FILE_VERSION(ZQ_VERSION_MAJOR, ZQ_VERSION_MINOR, ZQ_VERSION_PATCH, ZQ_VERSION_BUILD);

namespace {

using zq::test::ModalDriver;
using zq::test::TempFolder;

// The environment of a user who starts the program for the first time with
// ZQ_INI naming a file in a new folder; the windowed dialogs are the
// program's own (nothing replaces them).
class RealFirstStart : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedIni = qgetenv("ZQ_INI");
        iniPath = folder.file(QStringLiteral("zqini.ini"));
        qputenv("ZQ_INI", iniPath.toUtf8());
        qputenv("ZQ_TEMPLATE_DIR",
                (QDir::tempPath() + QStringLiteral("/zq-test-first-start-templates")).toUtf8());
    }
    void TearDown() override { qputenv("ZQ_INI", m_savedIni); }
    // Logs DEMO in through the login dialog, answers "Yes" to the closing
    // question and records the text of every other message box.
    std::function<void(QWidget*)> answers() {
        return [this](QWidget* w) {
            if (auto* login = qobject_cast<TfZQPasword*>(w)) {
                if (logins++ > 0) {
                    login->reject();
                    return;
                }
                zq::test::child<QLineEdit>(login, QStringLiteral("edNimi"))->setText(QStringLiteral("DEMO"));
                zq::test::child<QLineEdit>(login, QStringLiteral("edPassword"))->setText(QStringLiteral("x"));
                zq::test::child<QPushButton>(login, QStringLiteral("BitBtn1"))->click();
            } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
                if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
                    yes->click();
                    return;
                }
                boxes << box->text();
                box->accept();
            }
        };
    }
    TempFolder folder;
    QString iniPath;
    QStringList boxes;
    int logins = 0;

private:
    QByteArray m_savedIni;
};

// No ini, no data folder, update check on (the default): the program writes
// its ini, makes the demo databases, asks nothing about updates and shows the
// demo company.
TEST_F(RealFirstStart, NewFolderStartsWithTheIniTheProgramWrites) {
    const QString programFile = folder.file(QStringLiteral("kontiva2"));
    TKontiva2Program program(QStringList{programFile}, programFile);
    ModalDriver driver(answers());
    QString caption;
    QTimer watch;
    zq::test::whenCompanyWindowShows(watch, program, [&](const TKontiva2Modules&, TfmMain& fmMain) {
        caption = fmMain.windowTitle();
        fmMain.close();
    });
    EXPECT_EQ(program.Run(), 0);
    EXPECT_EQ(boxes, QStringList());
    // The update check knew the program's version: the build's, from the file.
    EXPECT_EQ(UpdaterEnvironment::current().runningVersion.count(u'.'), 3);
    EXPECT_EQ(caption, QStringLiteral("DEMO-Demo OÜ :: Orvantis Zivozev"));
    TUTF8IniFile ini(iniPath);
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Main"), QStringLiteral("CheckUpdates")));
    EXPECT_EQ(readMainIniSettings(iniPath).dataDir, folder.file(QStringLiteral("data")));
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("data/zqkesk.fdb"))));
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("data/demo.fdb"))));
}

// A start-up error reaches the user in the standard error box, and the run
// ends with a non-zero exit code.
TEST_F(RealFirstStart, StartUpErrorIsShownInTheErrorBoxAndEndsTheRunWithAFailure) {
    qputenv("ZQ_INI", folder.file(QStringLiteral("puudub/zqini.ini")).toUtf8());
    const QString programFile = folder.file(QStringLiteral("kontiva2"));
    TKontiva2Program program(QStringList{programFile}, programFile);
    ModalDriver driver(answers());
    EXPECT_EQ(program.Run(), 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.front().contains(QStringLiteral("ei ole olemas"))) << boxes.front().toStdString();
    EXPECT_EQ(logins, 0) << "the start ended before the login";
}

// A login that fails on a cause (the central database held locked by another
// program) shows it in the error box, and the run ends with a failure.
TEST_F(RealFirstStart, LoginErrorNamesTheLockedDatabaseAndEndsTheRunWithAFailure) {
    const TDemoSetupResult made = PrepareFirstStart(iniPath);
    ASSERT_TRUE(made.created);
    QFile central(made.centralPath);
    ASSERT_TRUE(central.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(central.handle(), LOCK_EX | LOCK_NB), 0);
    const QString programFile = folder.file(QStringLiteral("kontiva2"));
    TKontiva2Program program(QStringList{programFile}, programFile);
    ModalDriver driver(answers());
    EXPECT_EQ(program.Run(), 1);
    ::flock(central.handle(), LOCK_UN);
    EXPECT_EQ(logins, 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.front().contains(QStringLiteral("lukus"))) << boxes.front().toStdString();
}

// A command-mode start whose setting is megabytes long: the cause is logged
// on a line of bounded length, with the marker of the cut.
TEST_F(RealFirstStart, AHugeSettingValueIsCutInTheLog) {
    QDir().mkpath(folder.file(QStringLiteral("data")));
    QFile company(folder.file(QStringLiteral("data/demo.fdb")));
    ASSERT_TRUE(company.open(QIODevice::WriteOnly));
    company.close();
    TUTF8IniFile ini(iniPath);
    ini.WriteString(QStringLiteral("Main"), QStringLiteral("DataDir"), folder.file(QStringLiteral("data")));
    ini.WriteString(QStringLiteral("Main"), QStringLiteral("MainDatabase"), QString(5 * 1024 * 1024, u'k'));
    const QString programFile = folder.file(QStringLiteral("kontiva2"));
    TKontiva2Program program({programFile, QStringLiteral("-BACKGROUND"), QStringLiteral("-U:DEMO"),
                              QStringLiteral("-C:KONTIVA2/DEMO/TEST_RETURN_VALUE?RETURN_VALUE=7")},
                             programFile);
    EXPECT_EQ(program.Run(), -5);
    QFile log(folder.file(QStringLiteral("kontiva2_commandhandler.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_LT(text.size(), 20000);
    EXPECT_TRUE(text.contains("Keskandmebaasi")) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains("kärbitud")) << text.left(400).toStdString();
}

} // namespace
