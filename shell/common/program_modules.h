#pragma once

#include "core/maindata/maindata.h"
#include "shell/common/company_modules.h"
#include "shell/common/program_maindata_host.h"
#include "shell/common/shared_modules.h"
#include "ui/framework/window_services.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace zq::ipc {
class TMessageSenderMrlTs;
}
namespace zq::lookup {
struct TSimplePickRequest;
}
namespace zq::ledger {
class TdmZQMainData;
enum class TZQProgram;
} // namespace zq::ledger
namespace zq::ui {
class TdmTsData;
class TLangModuleZt5;
class TMySQLDataSetFilters;
class TTxtOutputModules;
} // namespace zq::ui

namespace zq::shell {

class TCMDComandHandler;
class TfZQPasword;
class TfmEelistused;
class TProgramMainWindow;
struct TMainWindowServices;

// The modules a program that works on one company at a time shares with the
// others: the suite's shared modules after the login (the base) and the
// start-up's services, the main data module and the login around them; the
// program's own modules struct adds its main window and its own modules.
// The start-up is their one owner: each module and window gets the ones it
// uses through its constructor. A member stays empty when the start ended
// before its step.
struct TProgramModules : TSharedModules {
    TProgramModules();
    ~TProgramModules();
    TProgramModules(const TProgramModules&) = delete;
    TProgramModules& operator=(const TProgramModules&) = delete;

    zq::ui::TMainIniWindowProgram windowProgram;
    std::unique_ptr<zq::ui::TMySQLDataSetFilters> DataSetFilters;
    // The export and print commands of the list and document windows.
    std::unique_ptr<zq::ui::TTxtOutputModules> txtOutput;
    std::unique_ptr<zq::ipc::TMessageSenderMrlTs> MessageSender;
    // Declared before the main data module, which asks it while it lives.
    TProgramMainDataHost mainDataHost;
    std::unique_ptr<zq::ledger::TdmZQMainData> dmZQMainData;
    std::unique_ptr<TfZQPasword> fZQPasword;
    // After a successful login; the shared modules follow it.
    std::unique_ptr<TfmEelistused> fmEelistused;
    std::unique_ptr<zq::ui::TdmTsData> dmTsData;

    // The start before the main window: the list filters and the link
    // channel, the first start's ini and databases, the database names'
    // encoder and the update check. nullopt when the updater was started
    // (it restarts the program).
    std::optional<zq::maindata::TDbNameEncoder> startServices(bool commandMode);
    // The language module of the program file (the running one when empty).
    void makeLanguageModule(const QString& programFile, const QStringList& arguments);
    // The main data module and the login dialog, handed to the window (whose
    // services are given); then the login. false when it failed or was
    // cancelled.
    bool login(TProgramMainWindow& window, TMainWindowServices& services, zq::ledger::TZQProgram program,
               const zq::maindata::TDbNameEncoder& encoder, TCMDComandHandler& handler);
    // After the login: the preferences, the one source of the settings the
    // main data module reads.
    void makePreferences(TMainWindowServices& services, zq::ledger::TZQProgram program);
    // The shared modules (the partner module, the warehouse main data built
    // on it and the modules beside it), the warehouse pickers' simple pick
    // list and the information-system module.
    void makeSharedData(TMainWindowServices& services);
    // Frees the modules from the information-system module back to the main
    // data module, and the program's own modules (ownModules) after the
    // warehouse main data and the partner module; nobody keeps pointing at a module that goes. The
    // program frees its window after it; the rest goes with this struct.
    void releaseModules(TMainWindowServices* services, const std::function<void()>& ownModules = {});
};

// The start before the main window every program makes: the first start's
// ini and databases, the database names' encoder and the update check (with
// its splash when interactive). nullopt when the updater was started (it
// restarts the program).
std::optional<zq::maindata::TDbNameEncoder> prepareProgramStart(bool commandMode);
// The language module of the program file (the running one when empty).
std::unique_ptr<zq::ui::TLangModuleZt5> languageModuleFor(const QString& programFile,
                                                          const QStringList& arguments);
// The program's main window (shown unless in command mode) until the message
// loop ends; the exit code (the handler's result in command mode).
int runProgramWindow(QWidget& window, const TCMDComandHandler& handler);

// The lookup broker's simple pick list: the program's list window with the
// request's rows, modal and without owner; true with the picked key and name.
// The type is the broker's TSimplePickList, spelled out so that this header
// does without the broker's.
std::function<bool(const zq::lookup::TSimplePickRequest& request, QString& key, QString& name)>
simplePickList(zq::ui::TWindowServices& windows);

} // namespace zq::shell
