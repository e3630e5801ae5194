#pragma once

#include "core/ipc/linkchannel.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "payroll/shell_ui/tasuro_program.h"
#include "shell/common/fzqpasword.h"
#include "tests/support/earlier_installation.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/program_shell_fixture.h"

#include <QTest>
#include <QTimer>
#include <QUuid>

#include <functional>

namespace zq::test {

// The demo installation set up for the payroll program's runs.
class PayrollShellTest : public ProgramShellTest {
protected:
    PayrollShellTest()
        : ProgramShellTest(QStringLiteral("tasuro"), QStringLiteral("Orvantis Palk")) {}
};

// Tasuro as started from programFile, the demo user logged in through the
// dialog: seen runs once in the program's event loop as soon as the main
// window shows with a company open. The program's result.
inline int runTasuroWhenCompanyOpen(const QString& programFile,
                                    const std::function<void(zq::payroll::TfmMainPalk&)>& seen) {
    zq::payroll::TTasuroProgram program(QStringList{programFile}, programFile);
    program.InstallDialogs = false;
    ModalDriver driver(loginAnswers({{QStringLiteral("DEMO"), QStringLiteral("x")}}));
    QTimer watch;
    whenProgramReady(
        watch,
        [&] {
            const zq::payroll::TTasuroModules* m = program.Modules();
            return m && m->fmMainPalk && m->fmMainPalk->isVisible() && m->fmMainPalk->FirmaValitud;
        },
        [&] { seen(*program.Modules()->fmMainPalk); });
    return program.Run();
}

// The program's modules made as the start-up makes them, with the login of
// the demo user through the dialog.
class MainPalkTest : public PayrollShellTest {
protected:
    void TearDown() override {
        modules.reset();
        PayrollShellTest::TearDown();
    }
    zq::payroll::TfmMainPalk& loggedIn() {
        modules = std::make_unique<zq::payroll::TTasuroModules>();
        zq::payroll::TTasuroModules& m = *modules;
        m.MessageSender = std::make_unique<zq::ipc::TMessageSenderMrlTs>(
            QStringLiteral("/x/ZQP") + QUuid::createUuid().toString(QUuid::Id128).left(8));
        m.fmMainPalk = std::make_unique<zq::payroll::TfmMainPalk>(
            zq::payroll::TfmMainPalk::Services{nullptr, m.MessageSender.get()}, &m, nullptr, dokumendiAknad);
        m.dmZQMainData =
            std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Payroll);
        m.windows.dmMainData = m.dmZQMainData.get();
        m.fZQPasword = std::make_unique<zq::shell::TfZQPasword>();
        zq::payroll::TfmMainPalk& w = *m.fmMainPalk;
        w.services().mainData = m.dmZQMainData.get();
        w.services().loginDialog = m.fZQPasword.get();
        {
            zq::test::ModalDriver driver(
                zq::test::loginAnswers({{QStringLiteral("demo"), QStringLiteral("x")}}));
            EXPECT_TRUE(w.Login(nullptr));
        }
        return w;
    }
    zq::payroll::TfmMainPalk& withDemoCompany() {
        zq::payroll::TfmMainPalk& w = loggedIn();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.AppIdle();
        return w;
    }
    int periodCount() {
        return zq::test::selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM PALGA_PERIOODID"))
            .toInt();
    }
    // The document windows a test gives the main window it makes.
    zq::payroll::TPalkDokumendiAknad* dokumendiAknad = nullptr;
    std::unique_ptr<zq::payroll::TTasuroModules> modules;
};

} // namespace zq::test
