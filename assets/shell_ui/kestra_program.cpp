#include "assets/shell_ui/kestra_program.h"

#include "assets/data/dmpohivarad.h"
#include "assets/redirector/redirector.h"
#include "assets/registers_ui/pv_pickers.h"
#include "assets/shell_ui/fmmainpv.h"
#include "core/maindata/demo_setup.h"
#include "core/maindata/maindata_ini.h"
#include "core/maindata/updater.h"
#include "core/util/file_version.h"
#include "core/util/inifile.h"
#include "finance/banking/linkchannel.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/register_pickers_activity.h"
#include "registers/register_pickers_finance.h"
#include "shell/common/app_title.h"
#include "shell/common/cmdhandler.h"
#include "shell/common/fmeelistused.h"
#include "shell/common/fzqpasword.h"
#include "shell/common/program_run.h"
#include "ui/framework/dmtsdata.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/fmlistbaas.h"
#include "ui/framework/langmodulezt5.h"
#include "ui/framework/mysqldatasetfilter.h"
#include "ui/lookup/otsija.h"
#include "warehouse/maindata/ladumaindata.h"

#include <QApplication>
#include <QScopeGuard>

using namespace zq::util;
using namespace zq::ledger;
using namespace zq::maindata;
using namespace zq::shell;

namespace zq::assets {

// The program file carries the build's version (read back by the update
// check through GetFileVersionText).
ZQ_FILE_VERSION(ZQ_VERSION_MAJOR, ZQ_VERSION_MINOR, ZQ_VERSION_PATCH, ZQ_VERSION_BUILD);

TKestraModules::TKestraModules() = default;

TKestraModules::~TKestraModules() {
    // Nobody keeps pointing at a module that goes.
    freeFirmaModules();
    windows.dmTsData = nullptr;
    if (fmMainPV)
        fmMainPV->services().tsData = nullptr;
    dmTsData.reset();
    windows.dmLaduMainData = nullptr;
    dmLaduMainData.reset();
    windows.dmOtsija = nullptr;
    if (fmMainPV)
        fmMainPV->services().otsija = nullptr;
    dmOtsija.reset();
    if (fmMainPV)
        fmMainPV->services().preferences = nullptr;
    if (dmZQMainData)
        dmZQMainData->setPreferences(nullptr);
    fmEelistused.reset();
    if (fmMainPV)
        fmMainPV->services().loginDialog = nullptr;
    fZQPasword.reset();
    windows.dmMainData = nullptr;
    if (fmMainPV)
        fmMainPV->services().mainData = nullptr;
    dmZQMainData.reset();
    fmMainPV.reset();
    windows.MessageSender = nullptr;
    MessageSender.reset();
    windows.DataSetFilters = nullptr;
    DataSetFilters.reset();
    LangModuleZt5.reset();
}

void TKestraModules::makeFirmaModules() {
    freeFirmaModules();
    dmPohiVarad = std::make_unique<TdmPohiVarad>(*dmZQMainData);
    if (fmMainPV)
        fmMainPV->services().pohiVarad = dmPohiVarad.get();
}

void TKestraModules::freeFirmaModules() {
    if (fmMainPV)
        fmMainPV->services().pohiVarad = nullptr;
    dmPohiVarad.reset();
}

namespace {

// The broker's pick lists: the program's simple list, the finance registers
// (accounts, sub-accounts, contracts, projects, transaction types), the
// groups and assets, and the fixed-assets registers of the open company.
void installPickers(TKestraModules& modules) {
    zq::lookup::TdmOtsija& broker = *modules.dmOtsija;
    zq::ui::TWindowServices* services = &modules.windows;
    broker.SimplePickList = [services](const zq::lookup::TSimplePickRequest& request, QString& key,
                                       QString& name) {
        zq::ui::TfmLihtValikuList list(*services, nullptr, request.dataSet, request.caption, request.keyField,
                                       request.nameField, request.locateValue, request.doLocate,
                                       request.saveSection);
        if (list.exec() != QDialog::Accepted)
            return false;
        key = list.ResultKey;
        name = list.ResultName;
        return true;
    };
    zq::registers::installFinanceRegisterPickers(broker, modules.windows);
    zq::registers::installActivityPickers(broker, modules.windows);
    TKestraModules* owned = &modules;
    installPvRegistriPickers(
        broker, modules.windows, [owned] { return owned->dmPohiVarad.get(); },
        [owned] { return owned->fmMainPV ? owned->fmMainPV->Lugeja : 0; });
}

} // namespace

TKestraProgram::TKestraProgram(QStringList arguments, QString programFile)
    : m_arguments(std::move(arguments))
    , m_programFile(std::move(programFile)) {}

int TKestraProgram::Run() {
    setApplicationTitle(QStringLiteral("Orvantis Põhivara"));
    TCMDComandHandler handler(m_arguments, m_programFile);
    return runProgramSteps(handler, InstallDialogs, [this](TCMDComandHandler& h) { return runSteps(h); });
}

int TKestraProgram::runSteps(TCMDComandHandler& handler) {
    const bool cmd = handler.IsBackground;
    TKestraModules modules;
    m_modules = &modules;
    const auto forget = qScopeGuard([this] { m_modules = nullptr; });
    zq::ui::TWindowServices& windows = modules.windows;
    modules.DataSetFilters = std::make_unique<zq::ui::TMySQLDataSetFilters>();
    windows.DataSetFilters = modules.DataSetFilters.get();
    modules.MessageSender = std::make_unique<zq::finance::TMessageSenderMrlTs>();
    windows.MessageSender = modules.MessageSender.get();
    // Before the update check: it may open a local database, after which the
    // embedded engine's lock folder is fixed.
    PrepareFirstStart(GetMainIniFileName());
    const TDbNameEncoder encoder =
        redirectorDbNameEncoder(readRedirectorSettings(TUTF8IniFile(GetMainIniFileName())));
    windows.PerCompanySearchValues = [] { return zq::ui::readPerCompanySearchValues(GetMainIniFileName()); };
    // Updates only through the signed updater; the updater restarts the
    // program after it.
    if (RunUpdateCheck(cmd ? UpdateCheckOptions{} : UpdateCheckOptions::interactive(), encoder))
        return cmd ? -10 : 0;

    modules.LangModuleZt5 = std::make_unique<zq::ui::TLangModuleZt5>(
        nullptr, m_programFile.isEmpty() ? QCoreApplication::applicationFilePath() : m_programFile,
        m_arguments);
    modules.fmMainPV = std::make_unique<TfmMainPV>(TfmMainPV::Services{nullptr, modules.MessageSender.get()});
    TfmMainPV& mainWindow = *modules.fmMainPV;
    modules.dmZQMainData = std::make_unique<TdmZQMainData>(nullptr, TZQProgram::FixedAssets);
    modules.dmZQMainData->setDbNameEncoder(encoder);
    windows.dmMainData = modules.dmZQMainData.get();
    modules.fZQPasword = std::make_unique<TfZQPasword>();
    mainWindow.services().mainData = modules.dmZQMainData.get();
    mainWindow.services().loginDialog = modules.fZQPasword.get();
    mainWindow.services().windows = &windows;

    if (!mainWindow.Login(&handler))
        return cmd ? handler.ResultCode : 0;

    modules.fmEelistused = std::make_unique<TfmEelistused>(*modules.dmZQMainData, TZQProgram::FixedAssets);
    // The preferences window is the one source of the settings the main
    // data module reads.
    modules.dmZQMainData->setPreferences(modules.fmEelistused->preferencesSource());
    mainWindow.services().preferences = modules.fmEelistused.get();
    modules.dmOtsija = std::make_unique<zq::lookup::TdmOtsija>(*modules.dmZQMainData,
                                                               zq::lookup::TdmOtsija::Program::FixedAssets);
    windows.dmOtsija = modules.dmOtsija.get();
    mainWindow.services().otsija = modules.dmOtsija.get();
    modules.dmLaduMainData = std::make_unique<zq::warehouse::TdmLaduMainData>(*modules.dmZQMainData);
    windows.dmLaduMainData = modules.dmLaduMainData.get();
    modules.dmOtsija->setLaduMainData(modules.dmLaduMainData.get());
    installPickers(modules);
    modules.dmTsData = std::make_unique<zq::ui::TdmTsData>(*modules.dmZQMainData, *modules.MessageSender);
    windows.dmTsData = modules.dmTsData.get();
    mainWindow.services().tsData = modules.dmTsData.get();
    TKestraModules* owned = &modules;
    mainWindow.OnFirmaAvatud = [owned] { owned->makeFirmaModules(); };
    mainWindow.OnFirmaSulgemas = [owned] { owned->freeFirmaModules(); };
    if (!cmd)
        mainWindow.show();
    QApplication::exec();
    mainWindow.OnFirmaAvatud = nullptr;
    mainWindow.OnFirmaSulgemas = nullptr;
    return cmd ? handler.ResultCode : 0;
}

std::optional<QString> kestraDisplayRefusal(const QStringList& arguments, const QProcessEnvironment& env) {
    return programDisplayRefusal(QStringLiteral("Kestra"), QStringLiteral("kestra"),
                                 QStringLiteral("KESTRA/DEMO/TEST_RETURN_VALUE?RETURN_VALUE=7"), arguments,
                                 env);
}

} // namespace zq::assets
