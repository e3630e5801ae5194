/*
 * Checks what a user with the reader flag can do in a payroll company, once without a window and
 * once through the main window. The fixture first stores the user and its payroll access in the
 * central database, as both tests log in with it. One test runs a background command through the
 * whole program and reads the exit code and the log. The other builds the modules by hand, logs in
 * through the dialog, and then looks at the role, the menus and two tables readable under that
 * role.
 */
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/ipc/linkchannel.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "payroll/shell_ui/tasuro_program.h"
#include "shell/common/fzqpasword.h"
#include "tests/payroll/shell_ui/payroll_shell_fixture.h"

#include <QAction>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

using namespace zq::payroll;
using zq::test::execAsOwner;

namespace {

// A user with the reader flag and payroll access on the demo company: the
// central and the company database let it in only under their read-only
// roles.
class ReaderPalkTest : public zq::test::PayrollShellTest {
protected:
    // The base SetUp runs first because the user and the access flag are written to the databases
    // it prepares. Without the flag the company would not open for payroll.
    void SetUp() override {
        PayrollShellTest::SetUp();
        addUser(QStringLiteral("LUGEJA1"), QStringLiteral("LUGEJA"), QStringLiteral("ACCOUNTANT"), 1);
        execAsOwner(sysCentral, {QStringLiteral("UPDATE KASUTAJA_FIRMAD SET PALGAMOODULI_KASUTUS = 1 "
                                                "WHERE KASUTAJA = 'LUGEJA1'")});
    }
    void TearDown() override {
        // The modules hold the company open, so they go before the base fixture takes its
        // databases down. For the test that leaves the pointer null the reset does nothing.
        modules.reset();
        PayrollShellTest::TearDown();
    }
    std::unique_ptr<TTasuroModules> modules;
};

// The user name is given in lower case although it is stored as LUGEJA1, and the command's
// RETURN_VALUE=7 must come back as the exit code. The log's line count is asserted before its last
// line is read.
TEST_F(ReaderPalkTest, ThePayrollProgramRunsACommandInTheCompanyOfAReader) {
    const QString command = QStringLiteral("TASURO/DEMO/TEST_RETURN_VALUE?RETURN_VALUE=7");
    TTasuroProgram p(QStringList{programFile, QStringLiteral("-BACKGROUND"), QStringLiteral("-U:lugeja1"),
                                 "-C:" + command},
                     programFile);
    p.InstallDialogs = false;
    EXPECT_EQ(p.Run(), 7);
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 2) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("RESULT=7 Test Success"))) << lines.last().toStdString();
}

// The company opens with its payroll modules; the persons and the work
// process are closed to a reader.
TEST_F(ReaderPalkTest, AReaderSeesPersonsAndWorkProcessDisabled) {
    // Kept in the fixture's member, not in a local, so that TearDown destroys the modules in order
    // even when an ASSERT leaves the test early.
    modules = std::make_unique<TTasuroModules>();
    TTasuroModules& m = *modules;
    // Eight digits of a random UUID make the channel name differ from run to run, so runs side by
    // side do not hear each other. The sender is made before the main window, which takes a plain
    // pointer to it.
    m.MessageSender = std::make_unique<zq::ipc::TMessageSenderMrlTs>(
        QStringLiteral("/x/ZQR") + QUuid::createUuid().toString(QUuid::Id128).left(8));
    m.fmMainPalk = std::make_unique<TfmMainPalk>(TfmMainPalk::Services{nullptr, m.MessageSender.get()}, &m);
    m.dmZQMainData = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Payroll);
    m.windows.dmMainData = m.dmZQMainData.get();
    m.fZQPasword = std::make_unique<zq::shell::TfZQPasword>();
    TfmMainPalk& w = *m.fmMainPalk;
    w.services().mainData = m.dmZQMainData.get();
    w.services().loginDialog = m.fZQPasword.get();
    {
        // The block limits the driver to the login; a dialog opened later is not answered by it.
        zq::test::ModalDriver driver(
            zq::test::loginAnswers({{QStringLiteral("lugeja1"), QStringLiteral("x")}}));
        ASSERT_TRUE(w.Login(nullptr));
    }
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The idle step is called by hand, and the company menu is checked after it.
    w.AppIdle();
    ASSERT_EQ(w.currentMenu(), TPalkMenu::FirManu) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(m.dmZQMainData->RoleName(), QStringLiteral("LUGEJA"));
    EXPECT_EQ(w.Lugeja, 1);
    EXPECT_NE(m.dmTooPalkFirma, nullptr);
    EXPECT_NE(m.dmIsikuKaardid, nullptr);
    for (const auto& [key, caption] :
         {std::pair{"miIsikud", "&Isikud"}, std::pair{"miTooprotsess", "Tööprotsess"}}) {
        QAction* top = w.topMenuAction(QString::fromLatin1(key));
        ASSERT_NE(top, nullptr) << key;
        EXPECT_EQ(top->text(), QString::fromUtf8(caption));
        EXPECT_FALSE(top->isEnabled()) << key;
    }
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();

    // The period queue and the partner merge log are read under the
    // reader's own role, as its payroll and partner windows read them.
    zq::db::Transaction tr(m.dmZQMainData->GetFirmaBaas());
    // This transaction belongs to the database the login opened, so the rights are the reader's
    // own and not the owner's as in execAsOwner.
    tr.start();
    for (const char* table : {"PALGA_PERIOODID_JARJEKORD", "LOG_KUSTUTA_ASENDA_LOG"}) {
        zq::db::Query q(tr, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table));
        EXPECT_NO_THROW(q.execute()) << table;
    }
    tr.commit();
}

} // namespace
