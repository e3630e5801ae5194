#pragma once

#include "assets/shell_ui/fmmainpv.h"
#include "assets/shell_ui/kestra_program.h"
#include "core/ipc/linkchannel.h"
#include "ledger/maindata/zqmaindata.h"
#include "shell/common/fzqpasword.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/program_shell_fixture.h"
#include "ui/framework/fmlistbaas.h"
#include "ui/framework/mysqldatasetfilter.h"
#include "ui/lookup/otsija.h"

#include <QTest>
#include <QUuid>

#include <functional>

namespace zq::test {

// The demo's forklift (4530): two components, the battery written off, the
// frame revalued (act 4532), its warranty letter attached.
inline constexpr int kTostuk = 4530;

// A step for a modal driver: the transaction-type pick list chooses the
// type of the code; any other dialog is closed.
inline std::function<void(QWidget*)> pickTransactionType(const QString& code) {
    return [code](QWidget* modal) {
        auto* list = qobject_cast<zq::ui::TfmListBaas*>(modal);
        if (list && list->GetDataSet()->locate(QStringLiteral("TEH_LIIK_KOOD"), code)) {
            list->SetNavigated(true);
            list->AcceptChoice();
            return;
        }
        modal->close();
    };
}

// The demo installation set up for the fixed-assets program's runs.
class KestraShellTest : public ProgramShellTest {
protected:
    KestraShellTest()
        : ProgramShellTest(QStringLiteral("kestra"), QStringLiteral("Orvantis Põhivara")) {}
};

// The program's modules made as the start-up makes them, with the login of a
// user through the dialog.
class MainPVTest : public KestraShellTest {
protected:
    void TearDown() override {
        modules.reset();
        KestraShellTest::TearDown();
    }
    zq::assets::TfmMainPV& loggedIn(const QString& user = QStringLiteral("demo")) {
        modules = std::make_unique<zq::assets::TKestraModules>();
        zq::assets::TKestraModules& m = *modules;
        m.DataSetFilters = std::make_unique<zq::ui::TMySQLDataSetFilters>();
        m.windows.DataSetFilters = m.DataSetFilters.get();
        m.MessageSender = std::make_unique<zq::ipc::TMessageSenderMrlTs>(
            QStringLiteral("/x/ZQK") + QUuid::createUuid().toString(QUuid::Id128).left(8));
        m.fmMainPV = std::make_unique<zq::assets::TfmMainPV>(
            zq::assets::TfmMainPV::Services{nullptr, m.MessageSender.get()}, &m);
        m.dmZQMainData =
            std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::FixedAssets);
        m.windows.dmMainData = m.dmZQMainData.get();
        m.fZQPasword = std::make_unique<zq::shell::TfZQPasword>();
        zq::assets::TfmMainPV& w = *m.fmMainPV;
        w.services().mainData = m.dmZQMainData.get();
        w.services().loginDialog = m.fZQPasword.get();
        w.services().windows = &m.windows;
        {
            zq::test::ModalDriver driver(zq::test::loginAnswers({{user, QStringLiteral("x")}}));
            EXPECT_TRUE(w.Login(nullptr));
        }
        m.dmOtsija = std::make_unique<zq::lookup::TdmOtsija>(*m.dmZQMainData,
                                                             zq::lookup::TdmOtsija::Program::FixedAssets);
        m.windows.dmOtsija = m.dmOtsija.get();
        w.services().otsija = m.dmOtsija.get();
        return w;
    }
    zq::assets::TfmMainPV& withDemoCompany(const QString& user = QStringLiteral("demo")) {
        zq::assets::TfmMainPV& w = loggedIn(user);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.AppIdle();
        return w;
    }
    std::unique_ptr<zq::assets::TKestraModules> modules;
};

} // namespace zq::test
