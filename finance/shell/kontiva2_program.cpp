#include "finance/shell/kontiva2_program.h"

#include "core/db/memdataset.h"
#include "core/ipc/linkchannel.h"
#include "core/maindata/maindata_ini.h"
#include "core/redirector/redirector.h"
#include "core/util/error.h"
#include "core/util/file_version.h"
#include "core/util/language.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/banking/zt5com.h"
#include "finance/desktop_ui/autoreflist_pick.h"
#include "finance/desktop_ui/fimpsess.h"
#include "finance/desktop_ui/fmhaigedkanded.h"
#include "finance/desktop_ui/fmkandeajalugu.h"
#include "finance/shell/fmmain.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "posting/echannels_setup/earve_channels.h"
#include "registers/address_dialog.h"
#include "registers/address_services.h"
#include "registers/dmariregautocompleter.h"
#include "registers/fmlresmkliigid.h"
#include "registers/partner_picklist.h"
#include "registers/register_menu.h"
#include "registers/register_pickers_activity.h"
#include "registers/register_pickers_central.h"
#include "registers/register_pickers_chart.h"
#include "registers/register_pickers_classifiers.h"
#include "registers/register_pickers_finance.h"
#include "registers/register_pickers_partner.h"
#include "registers/register_pickers_state.h"
#include "shell/common/cmdhandler.h"
#include "shell/common/fmeelistused.h"
#include "shell/common/fzqpasword.h"
#include "shell/common/program_modules.h"
#include "shell/common/program_run.h"
#include "ui/framework/dmtsdata.h"
#include "ui/framework/firteenusereg.h"
#include "ui/framework/fmlistbaas.h"
#include "ui/framework/fmvaliaru.h"
#include "ui/framework/langmodulezt5.h"
#include "ui/framework/mysqldatasetfilter.h"
#include "ui/framework/qt_user_dialogs.h"
#include "ui/framework/txtprintexport.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <memory>

using namespace zq::util;
using namespace zq::redirector;
using namespace zq::ledger;
using namespace zq::maindata;
using namespace zq::shell;
using namespace zq::ipc;
using zq::banking::TdmZT5Com;
using namespace zq::ui;

namespace zq::finance {

QString TKontiva2Modules::programTitle() {
    return QStringLiteral("Orvantis Zivozev");
}

// The finance program's file carries the build's version (read back by the
// update check through GetFileVersionText).
ZQ_FILE_VERSION(ZQ_VERSION_MAJOR, ZQ_VERSION_MINOR, ZQ_VERSION_PATCH, ZQ_VERSION_BUILD);

TKontiva2Modules::TKontiva2Modules() = default;

TKontiva2PartnerHost::TKontiva2PartnerHost(TKontiva2Modules& modules)
    : TBrokerPartnerHost([&modules]() -> zq::lookup::TdmOtsija* { return modules.dmOtsija.get(); })
    , m_modules(modules) {}

bool TKontiva2PartnerHost::AriregNameSearch(const QString& name, QString& chosenName, QString& regKood) {
    zq::lookup::TdmOtsija* otsija = broker();
    return otsija && otsija->OtsiAriregistrist(name, &chosenName, &regKood);
}

zq::partners::TPickListAnswer TKontiva2PartnerHost::PickList(const zq::partners::TPickListRequest& request,
                                                             QString& key) {
    return zq::registers::showPartnerPickList(m_modules.windows, request, key);
}

TKontiva2Modules::~TKontiva2Modules() {
    // Nobody keeps pointing at a module that goes.
    if (fmMain)
        fmMain->setEInvoiceChannels(nullptr);
    EArveKanalid.reset();
    windows.dmTsData = nullptr;
    dmTsData.reset();
    windows.addressDialog = nullptr;
    addressDialog.reset();
    AddressServices.reset();
    releaseSharedModules();
    if (fmMain)
        fmMain->setLoginDialog(nullptr);
    windows.dmOtsija = nullptr;
    dmOtsija.reset();
    if (fmMain)
        fmMain->setPreferences(nullptr);
    if (dmZQMainData)
        dmZQMainData->setPreferences(nullptr);
    fmEelistused.reset();
    fZQPasword.reset();
    windows.dmMainData = nullptr;
    formDescEditors.dmMainData = nullptr;
    formDescEditors.mainWindow = nullptr;
    if (fmMain)
        fmMain->setMainData(nullptr);
    if (dmZT5Com)
        dmZT5Com->setMainData(nullptr);
    dmZQMainData.reset();
    fmMain.reset();
    dmZT5Com.reset();
    windows.FirTeenuseReg = nullptr;
    FirTeenuseReg.reset();
    windows.MessageSender = nullptr;
    MessageSender.reset();
    txtOutput.reset();
    windows.DataSetFilters = nullptr;
    DataSetFilters.reset();
}

int TKontiva2Modules::runSteps(TCMDComandHandler& handler, const QString& programFile,
                               const QStringList& arguments) {
    const bool cmd = handler.IsBackground;
    TKontiva2Modules& modules = *this;
    modules.LangModuleZt5 = zq::shell::languageModuleFor(programFile, arguments);
    TWindowServices& windows = modules.windows;
    modules.DataSetFilters = std::make_unique<zq::ui::TMySQLDataSetFilters>();
    windows.DataSetFilters = modules.DataSetFilters.get();
    // The export and print commands of list and document windows.
    modules.txtOutput = std::make_unique<TTxtOutputModules>(windows);
    modules.MessageSender = std::make_unique<TMessageSenderMrlTs>();
    TMessageSenderMrlTs& channel = *modules.MessageSender;
    windows.MessageSender = &channel;
    modules.FirTeenuseReg = std::make_unique<zq::ui::TFirTeenuseRegHolder>();
    windows.FirTeenuseReg = modules.FirTeenuseReg.get();
    windows.program = &modules.windowProgram;
    // The start-up owns the program's connection helpers and hands them on.
    const std::optional<TDbNameEncoder> encoder = zq::shell::prepareProgramStart(cmd);
    if (!encoder)
        return cmd ? -10 : 0;

    modules.dmZT5Com = std::make_unique<TdmZT5Com>();
    modules.fmMain = std::make_unique<TfmMain>(TfmMain::Services{
        nullptr, modules.dmZT5Com.get(), &channel, nullptr, &windows, &modules.formDescEditors});
    TfmMain& mainWindow = *modules.fmMain;
    // The main window's title, menus and status line follow the language file.
    (new TtlkLanguage(&mainWindow))->Loaded();
    modules.dmZQMainData = std::make_unique<TdmZQMainData>(nullptr, TZQProgram::Finance,
                                                           &modules.mainDataHost, &modules.mainDataHost);
    modules.fZQPasword = std::make_unique<TfZQPasword>();
    modules.dmZQMainData->setDbNameEncoder(*encoder);
    windows.dmMainData = modules.dmZQMainData.get();
    zq::ui::TFormDescEditorServices& formDesc = modules.formDescEditors;
    formDesc.dmMainData = modules.dmZQMainData.get();
    formDesc.mainWindow = &mainWindow;
    formDesc.screenFormChooser = &modules.screenFormChooser;
    mainWindow.setMainData(modules.dmZQMainData.get());
    // The hub's field requests answer from the open company and the user.
    modules.dmZT5Com->setMainData(modules.dmZQMainData.get());
    mainWindow.setLoginDialog(modules.fZQPasword.get());

    if (!mainWindow.Login(handler)) {
        // A login that ended on an error (shown already) is a failed run; a
        // login dialog the user closed is not. The modules go in reverse.
        return cmd ? handler.ResultCode : (mainWindow.LoginFailedWithError ? 1 : 0);
    }
    modules.fmEelistused = std::make_unique<TfmEelistused>(*modules.dmZQMainData, TZQProgram::Finance);
    modules.dmZQMainData->setPreferences(modules.fmEelistused->preferencesSource());
    mainWindow.setPreferences(modules.fmEelistused.get());
    modules.dmOtsija = std::make_unique<zq::lookup::TdmOtsija>(*modules.dmZQMainData,
                                                               zq::lookup::TdmOtsija::Program::Finance);
    windows.dmOtsija = modules.dmOtsija.get();
    zq::registers::installRegisterPickers(*modules.dmOtsija, windows);
    zq::registers::installClassifierPickers(*modules.dmOtsija, windows);
    zq::registers::installLResMkPickers(*modules.dmOtsija, windows);
    zq::registers::installActivityPickers(*modules.dmOtsija, windows);
    zq::registers::installFinanceRegisterPickers(*modules.dmOtsija, windows);
    zq::finance::installAutoRefList(*modules.dmOtsija, windows);
    zq::finance::installHaigedKandedPicker(*modules.dmOtsija, windows);
    zq::finance::installImpSessPicker(*modules.dmOtsija, windows);
    modules.kandeAjalugu = zq::finance::installKandeAjalugu(*modules.dmOtsija, windows,
                                                            [&mainWindow] { return mainWindow.Lugeja != 0; });
    zq::registers::installPartnerPickers(*modules.dmOtsija, windows);
    zq::registers::installChartPickers(*modules.dmOtsija, windows);
    // The general statement descriptions' filters, over the central database.
    zq::registers::installCentralChartPickers(*modules.dmOtsija, windows);
    zq::registers::installStateAccountingPickers(*modules.dmOtsija, windows);
    // The short choices (the bank statement import description of the
    // staging view) in the program's own pick list.
    modules.dmOtsija->SimplePickList = zq::shell::simplePickList(windows);
    // The shared modules; the warehouse main data module reads the VAT-rate
    // cache, the user's sales agent and the partner settings each time a
    // company is opened (the first one was opened by the login).
    modules.makeSharedModules(*modules.dmZQMainData, &modules.partnerHost);
    {
        // The finance program reads the partner settings each time a
        // company is opened (the first one was opened by the login).
        zq::partners::TdmPartnerData* partners = modules.dmPartnerData.get();
        zq::lookup::TdmOtsija* otsija = modules.dmOtsija.get();
        otsija->setPartnerData(partners);
        otsija->SimplePickList = zq::shell::simplePickList(windows);
        modules.AddressServices = std::make_unique<zq::registers::TAddressServices>(
            zq::registers::readOutsideServiceHosts(GetMainIniFileName()));
        modules.addressDialog =
            std::make_unique<zq::registers::TAddressParserDialog>(*modules.AddressServices);
        windows.addressDialog = modules.addressDialog.get();
        zq::registers::TAddressServices* outside = modules.AddressServices.get();
        otsija->AriregNameSearch = [outside](const QString& nimi) -> std::unique_ptr<zq::db::DataSet> {
            // The autocompleter keeps its own rows; the pick list gets a copy.
            auto rows = std::make_unique<zq::db::MemDataSet>();
            if (zq::db::MemDataSet* found = outside->dmAriregAutoCompleter().Search(nimi))
                rows->loadFromDataSet(*found);
            return rows;
        };
    }
    // The received e-invoices fetch through the program's one channel
    // registry, as the warehouse program's do.
    modules.EArveKanalid = zq::echannels::makeEArveChannels(*modules.dmZQMainData, GetMainIniFileName());
    mainWindow.setEInvoiceChannels(modules.EArveKanalid->dmEArveldajaBase.get());
    // The information-system links serve the signed-in user's own staff.
    modules.dmTsData = std::make_unique<zq::ui::TdmTsData>(*modules.dmZQMainData, channel);
    windows.dmTsData = modules.dmTsData.get();
    // The first idle step as soon as the loop runs: a command, a link or the
    // single company's opening waits for no tick of the idle timer.
    QTimer::singleShot(0, &mainWindow, &TfmMain::AppIdle);
    return zq::shell::runProgramWindow(mainWindow, handler);
}

std::optional<QString> kontiva2DisplayRefusal(const QStringList& arguments, const QProcessEnvironment& env) {
    return programDisplayRefusal(QStringLiteral("Kontiva2"), QStringLiteral("kontiva2"),
                                 QStringLiteral("KONTIVA2/DEMO/TEST_RETURN_VALUE?RETURN_VALUE=7"), arguments,
                                 env);
}

} // namespace zq::finance
