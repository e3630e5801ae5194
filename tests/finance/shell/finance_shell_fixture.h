#pragma once

#include "core/ipc/linkchannel.h"
#include "finance/banking/zt5com.h"
#include "finance/shell/fmmain.h"
#include "finance/shell/kontiva2_program.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/program_shell_fixture.h"
#include "ui/lookup/otsija.h"

#include "shell/common/cmdhandler.h"
#include "shell/common/fzqpasword.h"
#include "shell/common/main_client_area.h"
#include "tests/support/window_services.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QTimer>
#include <QUuid>

#include <functional>
#include <memory>

namespace zq::test {

// Appends the name of each of the program's modules to freed as it goes.
inline void recordFreeing(const zq::finance::TKontiva2Modules& modules, QStringList& freed) {
    const std::pair<QObject*, const char*> owned[] = {{modules.dmZT5Com.get(), "TdmZT5Com"},
                                                      {modules.fmMain.get(), "TfmMain"},
                                                      {modules.dmZQMainData.get(), "TdmZQMainData"},
                                                      {modules.fZQPasword.get(), "TfZQPasword"},
                                                      {modules.dmOtsija.get(), "TdmOtsija"},
                                                      {modules.dmPartnerData.get(), "TdmPartnerData"},
                                                      {modules.dmLaduMainData.get(), "TdmLaduMainData"}};
    for (const auto& [module, name] : owned)
        if (module)
            QObject::connect(module, &QObject::destroyed,
                             [&freed, name] { freed << QString::fromLatin1(name); });
}

// Calls seen once, from the program's event loop, as soon as its main window
// shows with a company open. The caller's timer must outlive program.Run().
inline void whenCompanyWindowShows(
    QTimer& watch, zq::finance::TKontiva2Program& program,
    std::function<void(const zq::finance::TKontiva2Modules&, zq::finance::TfmMain&)> seen) {
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&watch, &program, seen = std::move(seen)] {
        const zq::finance::TKontiva2Modules* modules = program.Modules();
        if (!modules || !modules->fmMain || !modules->dmZQMainData || !modules->dmZQMainData->isFirmaOpen() ||
            !modules->fmMain->isVisible())
            return;
        watch.stop();
        seen(*modules, *modules->fmMain);
    });
    watch.start();
}

// The order in which the start-up makes the finance program's modules; it
// frees them in reverse.
inline QStringList kontiva2ModulesFreed(bool loggedIn = false) {
    if (loggedIn)
        return QStringList{QStringLiteral("TdmLaduMainData"), QStringLiteral("TdmPartnerData"),
                           QStringLiteral("TdmOtsija")} +
               kontiva2ModulesFreed(false);
    return {QStringLiteral("TfZQPasword"), QStringLiteral("TdmZQMainData"), QStringLiteral("TfmMain"),
            QStringLiteral("TdmZT5Com")};
}

// The demo installation set up for the finance program's runs, with the
// program-wide idle state reset.
class FinanceShellTest : public ProgramShellTest {
protected:
    FinanceShellTest()
        : ProgramShellTest(QStringLiteral("kontiva2"), QStringLiteral("Orvantis Zivozev")) {}
    int runProgram(const QStringList& args) {
        zq::finance::TKontiva2Program p(QStringList{programFile} + args, programFile);
        p.InstallDialogs = false;
        return p.Run();
    }
    void addCompany(const QString& code, int kliendihaldur = 0, int lugeja = 0) {
        execAsOwner(
            sysCentral,
            {QStringLiteral("INSERT INTO FIRMAD (FIR_KOOD, NIMI, FIR_KOGUNIMI, FILE_NAME, SERVER_ID) "
                            "VALUES (:K, 'Muu', 'Muu AS', 'demo.fdb', 1)"),
             QStringLiteral("INSERT INTO KASUTAJA_FIRMAD (KASUTAJA, FIR_KOOD, ROLE_ID, ROLE_NAME, LUGEJA, "
                            "KLIENDIHALDUR) VALUES ('DEMO', :K, 2, 'REZUZO', :L, :H)")},
            {{QStringLiteral("K"), code},
             {QStringLiteral("L"), lugeja},
             {QStringLiteral("H"), kliendihaldur}});
    }
};

// The finance main window with the program's window services, logged in as
// the demo user with the demo company open: the ground of the menu command
// tests. A test that needs more in the company first adds it in
// prepareCompany, which runs before the login.
class FinanceMenuTest : public FinanceShellTest {
protected:
    void SetUp() override {
        FinanceShellTest::SetUp();
        prepareCompany();
        channel = std::make_unique<zq::ipc::TMessageSenderMrlTs>(
            QStringLiteral("/x/ZQT") + QUuid::createUuid().toString(QUuid::Id128).left(8));
        dm.reset();
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
        windows.services.dmMainData = dm.get();
        formDescEditors.dmMainData = dm.get();
        window = std::make_unique<zq::finance::TfmMain>(
            zq::finance::TfmMain::Services{static_cast<zq::ledger::TdmZQMainData*>(dm.get()), &hub,
                                           channel.get(), &loginDialog, &windows.services, &formDescEditors});
        formDescEditors.mainWindow = window.get();
        ModalDriver driver(loginAsDemo);
        zq::shell::TCMDComandHandler handler({programFile}, programFile);
        ASSERT_TRUE(window->Login(handler));
        window->AppIdle();
        ASSERT_TRUE(dm->isFirmaOpen());
    }
    void TearDown() override {
        // Windows a test closed go now, while the services they point at are
        // still there; otherwise the next test's event loop frees them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FinanceShellTest::TearDown();
    }
    virtual void prepareCompany() {}

    // Answers the login dialog as the demo user.
    static void loginAsDemo(QWidget* w) {
        if (auto* dlg = qobject_cast<zq::shell::TfZQPasword*>(w)) {
            child<QLineEdit>(dlg, QStringLiteral("edNimi"))->setText(QStringLiteral("demo"));
            child<QLineEdit>(dlg, QStringLiteral("edPassword"))->setText(QStringLiteral("x"));
            child<QPushButton>(dlg, QStringLiteral("BitBtn1"))->click();
        }
    }
    // The first window of the type in the client area, or none.
    template <class W> W* childWindow() const {
        for (QMdiSubWindow* sub : window->ClientArea()->subWindowList())
            if (auto* w = qobject_cast<W*>(sub->widget()))
                return w;
        return nullptr;
    }

    zq::banking::TdmZT5Com hub;
    std::unique_ptr<zq::ipc::TMessageSenderMrlTs> channel;
    zq::shell::TfZQPasword loginDialog;
    WindowServicesSet windows;
    zq::ui::TFormDescEditorServices formDescEditors;
    std::unique_ptr<zq::finance::TfmMain> window;
};

} // namespace zq::test
