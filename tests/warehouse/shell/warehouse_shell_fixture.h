#pragma once

#include "core/ipc/linkchannel.h"
#include "ledger/maindata/zqmaindata.h"
#include "shell/common/cmdhandler.h"
#include "tests/support/main_data_host.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/program_shell_fixture.h"
#include "warehouse/shell/fmmainladu.h"
#include "warehouse/shell/varuna_program.h"

#include <QUuid>

#include <memory>

namespace zq::test {

// The demo installation set up for the warehouse program's runs.
class WarehouseShellTest : public ProgramShellTest {
protected:
    WarehouseShellTest()
        : ProgramShellTest(QStringLiteral("varuna"), QStringLiteral("Orvantis Ladu")) {}
    int runProgram(const QStringList& args) {
        zq::warehouse::TVarunaProgram p(QStringList{programFile} + args, programFile);
        p.InstallDialogs = false;
        return p.Run();
    }
    // One more company for DEMO, in the demo company's database file.
    void addCompany(const QString& code, const QString& roleName = QStringLiteral("REZUZO"), int lugeja = 0) {
        execAsOwner(
            sysCentral,
            {QStringLiteral("INSERT INTO FIRMAD (FIR_KOOD, NIMI, FIR_KOGUNIMI, FILE_NAME, SERVER_ID) "
                            "VALUES (:K, 'Muu', 'Muu AS', 'demo.fdb', 1)"),
             QStringLiteral("INSERT INTO KASUTAJA_FIRMAD (KASUTAJA, FIR_KOOD, ROLE_ID, ROLE_NAME, LUGEJA) "
                            "VALUES ('DEMO', :K, 2, :R, :L)")},
            {{QStringLiteral("K"), code}, {QStringLiteral("R"), roleName}, {QStringLiteral("L"), lugeja}});
    }
};

// A main window over the warehouse program's main data module, as the
// start-up makes it.
class MainLaduTest : public WarehouseShellTest {
protected:
    void SetUp() override {
        WarehouseShellTest::SetUp();
        channel = std::make_unique<zq::ipc::TMessageSenderMrlTs>(
            QStringLiteral("/x/ZQL") + QUuid::createUuid().toString(QUuid::Id128).left(8));
    }
    void TearDown() override {
        window.reset();
        zq.reset();
        WarehouseShellTest::TearDown();
    }
    zq::warehouse::TfmMainLadu& makeWindow() {
        zq = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Warehouse,
                                                         &mainDataHost);
        window = std::make_unique<zq::warehouse::TfmMainLadu>(
            zq::warehouse::TfmMainLadu::Services{zq.get(), channel.get(), &loginDialog, nullptr});
        return *window;
    }
    zq::warehouse::TfmMainLadu& loggedIn() {
        zq::warehouse::TfmMainLadu& w = makeWindow();
        ModalDriver driver(loginAnswers({{QStringLiteral("demo"), QStringLiteral("x")}}));
        EXPECT_TRUE(w.Login(nullptr));
        return w;
    }
    std::unique_ptr<zq::ipc::TMessageSenderMrlTs> channel;
    zq::shell::TfZQPasword loginDialog;
    // The program's answers to the main data module (the calendar a test
    // picks in); it outlives the module.
    TestMainDataHost mainDataHost;
    std::unique_ptr<zq::ledger::TdmZQMainData> zq;
    std::unique_ptr<zq::warehouse::TfmMainLadu> window;
};

} // namespace zq::test
