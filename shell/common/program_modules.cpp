/*
 * Builds the objects a program needs around its login, owns them, and lends plain pointers to them
 * through the window services and the main window's services. startServices comes first, then
 * login with the encoder it returned; makePreferences and makeSharedData follow, since both
 * dereference the main data module that login makes. releaseModules withdraws the lent pointers
 * before it frees their objects, from dmTsData back to dmZQMainData. The destructor then drops the
 * start-up services, which stay alive through all of that.
 */
#include "shell/common/program_modules.h"

#include "core/ipc/linkchannel.h"
#include "core/maindata/demo_setup.h"
#include "core/maindata/maindata_ini.h"
#include "core/maindata/updater.h"
#include "core/redirector/redirector.h"
#include "core/util/inifile.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "shell/common/cmdhandler.h"
#include "shell/common/fmeelistused.h"
#include "shell/common/fmsplash.h"
#include "shell/common/fzqpasword.h"
#include "shell/common/program_main_window.h"
#include "ui/framework/dmtsdata.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/fmlistbaas.h"
#include "ui/framework/langmodulezt5.h"
#include "ui/framework/mysqldatasetfilter.h"
#include "ui/framework/txtprintexport.h"
#include "ui/lookup/otsija.h"

#include <QApplication>

using namespace zq::maindata;
using namespace zq::util;
using namespace zq::redirector;

namespace zq::shell {

// Without the export and print modules a list's "Nimekirja väljatrükk" and
// its preview would do nothing at all.
TProgramModules::TProgramModules()
    : txtOutput(std::make_unique<zq::ui::TTxtOutputModules>(windows)) {}

// releaseModules must have run by now if login was reached: a module still owned here would be
// destroyed after this body, when the message sender, the filters and the language module are
// already gone.
TProgramModules::~TProgramModules() {
    // Its setup dialogs go while the application still runs.
    txtOutput.reset();
    windows.MessageSender = nullptr;
    MessageSender.reset();
    windows.DataSetFilters = nullptr;
    DataSetFilters.reset();
    LangModuleZt5.reset();
}

std::optional<TDbNameEncoder> TProgramModules::startServices(bool commandMode) {
    DataSetFilters = std::make_unique<zq::ui::TMySQLDataSetFilters>();
    windows.DataSetFilters = DataSetFilters.get();
    MessageSender = std::make_unique<zq::ipc::TMessageSenderMrlTs>();
    windows.MessageSender = MessageSender.get();
    windows.program = &windowProgram;
    return prepareProgramStart(commandMode);
}

void TProgramModules::makeLanguageModule(const QString& programFile, const QStringList& arguments) {
    LangModuleZt5 = languageModuleFor(programFile, arguments);
}

std::optional<TDbNameEncoder> prepareProgramStart(bool commandMode) {
    // Before the update check: it may open a local database, after which the
    // embedded engine's lock folder is fixed.
    PrepareFirstStart(GetMainIniFileName());
    // Has to follow PrepareFirstStart, so that a first start reads the redirector settings from
    // the ini just prepared.
    TDbNameEncoder encoder =
        redirectorDbNameEncoder(readRedirectorSettings(*zq::util::readIniFileOnce(GetMainIniFileName())));
    // Updates only through the signed updater; the updater restarts the
    // program after it.
    if (!commandMode)
        installUpdateSplash();
    // True means the updater was started, so the caller gets no encoder and must end the start.
    if (RunUpdateCheck(commandMode ? UpdateCheckOptions{} : UpdateCheckOptions::interactive(), encoder))
        return std::nullopt;
    return encoder;
}

std::unique_ptr<zq::ui::TLangModuleZt5> languageModuleFor(const QString& programFile,
                                                          const QStringList& arguments) {
    // With an empty programFile the path comes from Qt, which needs the application object to
    // exist already.
    return std::make_unique<zq::ui::TLangModuleZt5>(
        nullptr, programFile.isEmpty() ? QCoreApplication::applicationFilePath() : programFile, arguments);
}

// The encoder and the lent pointers are set before window.Login, which may open the first company.
// A false result leaves both objects made and lent, so releaseModules is still needed.
bool TProgramModules::login(TProgramMainWindow& window, TMainWindowServices& services,
                            zq::ledger::TZQProgram program, const TDbNameEncoder& encoder,
                            TCMDComandHandler& handler) {
    dmZQMainData = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, program, &mainDataHost);
    dmZQMainData->setDbNameEncoder(encoder);
    windows.dmMainData = dmZQMainData.get();
    fZQPasword = std::make_unique<TfZQPasword>();
    services.mainData = dmZQMainData.get();
    services.loginDialog = fZQPasword.get();
    services.windows = &windows;
    return window.Login(&handler);
}

// Ties the two both ways: fmEelistused works on *dmZQMainData, which reads its settings from
// fmEelistused.
void TProgramModules::makePreferences(TMainWindowServices& services, zq::ledger::TZQProgram program) {
    fmEelistused = std::make_unique<TfmEelistused>(*dmZQMainData, program);
    dmZQMainData->setPreferences(fmEelistused->preferencesSource());
    services.preferences = fmEelistused.get();
}

// Needs login's main data module and startServices' message sender. makeSharedModules runs first
// because the hook is set on the dmLaduMainData it makes.
void TProgramModules::makeSharedData(TMainWindowServices& services) {
    // The payroll and fixed-assets programs offer the partner module only
    // the business register.
    makeSharedModules(*dmZQMainData, nullptr);
    // The module's pickers (the users of the company) show the program's
    // simple pick list.
    dmLaduMainData->LihtValikHook = [this](zq::db::DataSet& ds, const QString& caption,
                                           const QString& keyField, const QString& nameField,
                                           const QVariant& current) -> std::optional<QVariant> {
        // A blank current value turns off the search for a starting row: 12 is passed as "12" with
        // true, a null or a few spaces with false.
        zq::ui::TfmLihtValikuList list(windows, nullptr, &ds, caption, keyField, nameField,
                                       current.toString(), !current.toString().trimmed().isEmpty(),
                                       QString());
        // A cancelled list gives no value at all, which differs from picking a row whose key is
        // empty.
        if (list.exec() != QDialog::Accepted)
            return std::nullopt;
        return QVariant(list.ResultKey);
    };
    dmTsData = std::make_unique<zq::ui::TdmTsData>(*dmZQMainData, *MessageSender);
    windows.dmTsData = dmTsData.get();
    services.tsData = dmTsData.get();
}

int runProgramWindow(QWidget& window, const TCMDComandHandler& handler) {
    const bool cmd = handler.IsBackground;
    if (!cmd)
        window.show();
    QApplication::exec();
    // Read after the loop has ended, so a result set while it ran counts. An interactive run
    // returns 0 whatever the handler holds.
    return cmd ? handler.ResultCode : 0;
}

// Works after a start that stopped early: resetting an empty unique_ptr does nothing, and services
// and ownModules may be missing.
void TProgramModules::releaseModules(TMainWindowServices* services, const std::function<void()>& ownModules) {
    windows.dmTsData = nullptr;
    if (services)
        services->tsData = nullptr;
    dmTsData.reset();
    releaseSharedModules();
    // Runs when the shared modules are gone but the main data module, the preferences and the
    // login dialog still exist.
    if (ownModules)
        ownModules();
    if (services)
        services->preferences = nullptr;
    // The source belongs to fmEelistused, so it is detached before that goes; without a login
    // there is no main data module to detach it from.
    if (dmZQMainData)
        dmZQMainData->setPreferences(nullptr);
    fmEelistused.reset();
    if (services)
        services->loginDialog = nullptr;
    fZQPasword.reset();
    windows.dmMainData = nullptr;
    if (services)
        services->mainData = nullptr;
    dmZQMainData.reset();
}

zq::lookup::TSimplePickList simplePickList(zq::ui::TWindowServices& windows) {
    // The returned function keeps this pointer, so the window services must outlive it.
    zq::ui::TWindowServices* services = &windows;
    return [services](const zq::lookup::TSimplePickRequest& request, QString& key, QString& name) {
        zq::ui::TfmLihtValikuList list(*services, nullptr, request.dataSet, request.caption, request.keyField,
                                       request.nameField, request.locateValue, request.doLocate,
                                       request.saveSection);
        // On cancel, key and name keep the caller's values.
        if (list.exec() != QDialog::Accepted)
            return false;
        key = list.ResultKey;
        name = list.ResultName;
        return true;
    };
}

} // namespace zq::shell
