#include "payroll/shell_ui/tasuro_program.h"

#include "assets/redirector/redirector.h"
#include "core/maindata/demo_setup.h"
#include "core/maindata/maindata_ini.h"
#include "core/maindata/updater.h"
#include "core/util/file_version.h"
#include "core/util/inifile.h"
#include "finance/banking/linkchannel.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/otsijapalk.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc_ui/fmisikukaardidlist.h"
#include "payroll/persons/isikukaardid.h"
#include "payroll/persons/kogumpens.h"
#include "payroll/shell_ui/fmmainpalk.h"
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
#include "warehouse/maindata/ladumaindata.h"

#include <QApplication>
#include <QScopeGuard>

using namespace zq::util;
using namespace zq::assets;
using namespace zq::ledger;
using namespace zq::maindata;
using namespace zq::shell;

namespace zq::payroll {

// The payroll program's file carries the build's version (read back by the
// update check through GetFileVersionText).
ZQ_FILE_VERSION(ZQ_VERSION_MAJOR, ZQ_VERSION_MINOR, ZQ_VERSION_PATCH, ZQ_VERSION_BUILD);

TTasuroModules::TTasuroModules() = default;

TTasuroModules::~TTasuroModules() {
    // Nobody keeps pointing at a module that goes.
    freeFirmaModules();
    windows.dmTsData = nullptr;
    if (fmMainPalk)
        fmMainPalk->services().tsData = nullptr;
    dmTsData.reset();
    windows.dmLaduMainData = nullptr;
    dmLaduMainData.reset();
    if (fmMainPalk)
        fmMainPalk->services().preferences = nullptr;
    if (dmZQMainData)
        dmZQMainData->setPreferences(nullptr);
    fmEelistused.reset();
    if (fmMainPalk)
        fmMainPalk->services().loginDialog = nullptr;
    fZQPasword.reset();
    windows.dmMainData = nullptr;
    if (fmMainPalk)
        fmMainPalk->services().mainData = nullptr;
    dmZQMainData.reset();
    fmMainPalk.reset();
    windows.MessageSender = nullptr;
    MessageSender.reset();
    windows.DataSetFilters = nullptr;
    DataSetFilters.reset();
    LangModuleZt5.reset();
}

void TTasuroModules::makeFirmaModules() {
    freeFirmaModules();
    dmIsikuKaardid = std::make_unique<TdmIsikuKaardid>(*dmZQMainData);
    dmIsikuKaardid->KogumPensTeenus = readKogumPensTeenus(GetMainIniFileName());
    dmTooPalkFirma = std::make_unique<TdmTooPalkFirma>(*dmZQMainData);
    dmOtsijaPalk = std::make_unique<TdmOtsijaPalk>(*dmZQMainData, *dmTooPalkFirma);
    zq::ui::TWindowServices* services = &windows;
    dmOtsijaPalk->SimplePickList = [services](const zq::lookup::TSimplePickRequest& request, QString& key,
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
    // The accounts and sub-accounts (the persons' sub-account of a card),
    // currencies, references, contracts, document types and projects are
    // picked in the finance registers' lists.
    zq::registers::installFinanceRegisterPickers(*dmOtsijaPalk, windows);
    TfmMainPalk* main = fmMainPalk.get();
    installIsikuKaartPicker(*dmOtsijaPalk, windows, *dmIsikuKaardid,
                            [main] { return main ? main->Lugeja : 0; });
    // The payroll broker is the program-wide one.
    windows.dmOtsija = dmOtsijaPalk.get();
    if (fmMainPalk) {
        fmMainPalk->services().tooPalkFirma = dmTooPalkFirma.get();
        fmMainPalk->services().otsijaPalk = dmOtsijaPalk.get();
        fmMainPalk->services().isikuKaardid = dmIsikuKaardid.get();
        fmMainPalk->services().windows = &windows;
    }
}

void TTasuroModules::freeFirmaModules() {
    if (fmMainPalk) {
        fmMainPalk->services().otsijaPalk = nullptr;
        fmMainPalk->services().isikuKaardid = nullptr;
        fmMainPalk->services().tooPalkFirma = nullptr;
    }
    windows.dmOtsija = nullptr;
    dmOtsijaPalk.reset();
    dmTooPalkFirma.reset();
    dmIsikuKaardid.reset();
}

TTasuroProgram::TTasuroProgram(QStringList arguments, QString programFile)
    : m_arguments(std::move(arguments))
    , m_programFile(std::move(programFile)) {}

int TTasuroProgram::Run() {
    setApplicationTitle(QStringLiteral("Orvantis Palk"));
    TCMDComandHandler handler(m_arguments, m_programFile);
    return runProgramSteps(handler, InstallDialogs, [this](TCMDComandHandler& h) { return runSteps(h); });
}

int TTasuroProgram::runSteps(TCMDComandHandler& handler) {
    const bool cmd = handler.IsBackground;
    TTasuroModules modules;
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
    modules.fmMainPalk =
        std::make_unique<TfmMainPalk>(TfmMainPalk::Services{nullptr, modules.MessageSender.get()});
    TfmMainPalk& mainWindow = *modules.fmMainPalk;
    modules.dmZQMainData = std::make_unique<TdmZQMainData>(nullptr, TZQProgram::Payroll);
    modules.dmZQMainData->setDbNameEncoder(encoder);
    windows.dmMainData = modules.dmZQMainData.get();
    modules.fZQPasword = std::make_unique<TfZQPasword>();
    mainWindow.services().mainData = modules.dmZQMainData.get();
    mainWindow.services().loginDialog = modules.fZQPasword.get();

    if (!mainWindow.Login(&handler))
        return cmd ? handler.ResultCode : 0;

    modules.fmEelistused = std::make_unique<TfmEelistused>(*modules.dmZQMainData, TZQProgram::Payroll);
    // The preferences window is the one source of the settings the main
    // data module reads.
    modules.dmZQMainData->setPreferences(modules.fmEelistused->preferencesSource());
    mainWindow.services().preferences = modules.fmEelistused.get();
    modules.dmLaduMainData = std::make_unique<zq::warehouse::TdmLaduMainData>(*modules.dmZQMainData);
    windows.dmLaduMainData = modules.dmLaduMainData.get();
    modules.dmTsData = std::make_unique<zq::ui::TdmTsData>(*modules.dmZQMainData, *modules.MessageSender);
    windows.dmTsData = modules.dmTsData.get();
    mainWindow.services().tsData = modules.dmTsData.get();
    TTasuroModules* owned = &modules;
    mainWindow.OnFirmaAvatud = [owned] { owned->makeFirmaModules(); };
    mainWindow.OnFirmaSulgemas = [owned] { owned->freeFirmaModules(); };
    if (!cmd)
        mainWindow.show();
    QApplication::exec();
    mainWindow.OnFirmaAvatud = nullptr;
    mainWindow.OnFirmaSulgemas = nullptr;
    return cmd ? handler.ResultCode : 0;
}

std::optional<QString> tasuroDisplayRefusal(const QStringList& arguments, const QProcessEnvironment& env) {
    return programDisplayRefusal(QStringLiteral("Tasuro"), QStringLiteral("tasuro"),
                                 QStringLiteral("TASURO/DEMO/TEST_RETURN_VALUE?RETURN_VALUE=7"), arguments,
                                 env);
}

} // namespace zq::payroll
