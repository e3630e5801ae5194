#include "warehouse/shell/varuna_program.h"
#include "warehouse/print_ui/fmhinnakirjadbaaslist.h"
#include "warehouse/shell/reskontra_commands.h"
#include "warehouse/subledger/reskwriterhandle.h"

#include "core/db/dataset.h"
#include "core/ipc/linkchannel.h"
#include "core/maindata/maindata_ini.h"
#include "core/redirector/redirector.h"
#include "core/util/edisecret.h"
#include "core/util/file_version.h"
#include "ledger/artvar/artvar.h"
#include "ledger/doklog/dokkirjad.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "ledger/pricelists/hinnakirjad.h"
#include "posting/echannels_operators/operatorsecrets.h"
#include "posting/echannels_setup/earve_channels.h"
#include "registers/fmartvartyybid.h"
#include "registers/fmlaokohad.h"
#include "registers/fmlresmkliigid.h"
#include "registers/register_menu.h"
#include "registers/register_pickers_chart.h"
#include "registers/register_pickers_classifiers.h"
#include "registers/register_pickers_finance.h"
#include "registers/register_pickers_itemgroups.h"
#include "registers/register_pickers_items.h"
#include "registers/register_pickers_partner.h"
#include "registers/register_pickers_terms.h"
#include "shell/common/cmdhandler.h"
#include "shell/common/fmeelistused.h"
#include "shell/common/fzqpasword.h"
#include "shell/common/program_modules.h"
#include "shell/common/program_run.h"
#include "ui/framework/langmodulezt5.h"
#include "ui/framework/mouse_wheel_router.h"
#include "ui/framework/txtprintexport.h"
#include "warehouse/cardterminal_ui/ladukaarditerminal.h"
#include "warehouse/deals_ui/tehingud_picker.h"
#include "warehouse/edoc/dmtelemaclient.h"
#include "warehouse/items/gs1decoder.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/sales_ui/kassad_pickers.h"
#include "warehouse/shell/fmmainladu.h"
#include "warehouse/shell/labels_commands.h"
#include "warehouse/shell/ldok_window_opener.h"
#include "warehouse/shell/varuna_itemcard.h"
#include "warehouse/shell/varuna_ldok_windows.h"
#include "warehouse/webshop_ui/fmveebipoeregistrid.h"

#include <QCoreApplication>

using namespace zq::util;
using namespace zq::redirector;
using namespace zq::ledger;
using namespace zq::maindata;
using namespace zq::shell;
using namespace zq::ipc;
using zq::ui::TWindowServices;

namespace zq::warehouse {

// The warehouse program's file carries the build's version (read back by the
// update check through GetFileVersionText).
ZQ_FILE_VERSION(ZQ_VERSION_MAJOR, ZQ_VERSION_MINOR, ZQ_VERSION_PATCH, ZQ_VERSION_BUILD);

bool TVarunaWindowProgram::EdiClientInUse() {
    zq::edoc::TTelemaClientBinding* binding = m_main ? m_main->TelemaBinding() : nullptr;
    return binding && binding->InitTelemaClient();
}

void TVarunaWindowProgram::PrintPartEriHinnad(QWidget* owner, int partId) {
    m_main->LabelCommands().PrintPartEriHinnad(owner, partId);
}

// Without the export and print modules a list's "Nimekirja väljatrükk" and
// its preview would do nothing at all.
TVarunaModules::TVarunaModules()
    : txtOutput(std::make_unique<zq::ui::TTxtOutputModules>(windows)) {}

zq::lookup::TdmOtsija* TVarunaModules::broker() const {
    return dmOtsija.get();
}

TVarunaSetupParamSecrets::TVarunaSetupParamSecrets(const QString& iniFileName)
    : m_protector(zq::util::TEdiSecretProtector::forIniFile(iniFileName)) {}

bool TVarunaSetupParamSecrets::isSecret(const QString& paramName) const {
    return zq::echannels::IsOperatorSecretSetting(paramName);
}

QString TVarunaSetupParamSecrets::protect(const QString& plain) const {
    return m_protector.Protect(plain);
}

TVarunaModules::~TVarunaModules() {
    // Nobody keeps pointing at a module that goes; the document windows and
    // the company's document types go before the modules they use.
    if (fmMainLadu) {
        fmMainLadu->ReleaseCompany();
        fmMainLadu->setWarehouseModules(nullptr, nullptr);
        fmMainLadu->setDokKirjad(nullptr);
        fmMainLadu->setLDokWindowOpener(nullptr);
        fmMainLadu->setEInvoiceChannels(nullptr);
    }
    LDokWindows.reset();
    EArveKanalid.reset();
    dmOtsija.reset();
    dmDokKirjad.reset();
    releaseSharedModules();
    KaardiTerminal.reset();
    if (fmMainLadu)
        fmMainLadu->setPreferences(nullptr);
    if (dmZQMainData)
        dmZQMainData->setPreferences(nullptr);
    fmEelistused.reset();
    if (fmMainLadu)
        fmMainLadu->setLoginDialog(nullptr);
    fZQPasword.reset();
    if (fmMainLadu)
        fmMainLadu->setMainData(nullptr);
    dmZQMainData.reset();
    fmMainLadu.reset();
    // Its setup dialogs go while the application still runs.
    txtOutput.reset();
    MessageSender.reset();
    LangModuleZt5.reset();
}

bool isKnownVarunaLink(const QString& link) {
    TLinkCommandSpec ldok;
    ldok.object = QStringLiteral("LDOK");
    ldok.params.insert(QStringLiteral("DOK_NR"), TLinkParamType::Integer);
    ldok.params.insert(QStringLiteral("DOK_TYYP"), TLinkParamType::Text);
    return IsLinkAcceptable(link, {ldok});
}

namespace {

// The start-up's step after the preferences: the warehouse main data
// module, then the lookup broker with the warehouse kinds and the register
// pickers, handed to the windows and the main window.
void installWarehouseModules(TVarunaModules& modules) {
    TWindowServices& windows = modules.windows;
    windows.dmMainData = modules.dmZQMainData.get();
    // A deleted choice value of an item property may be replaced by another
    // of its type, chosen in the simple pick list.
    modules.makeSharedModules(*modules.dmZQMainData, &modules.partnerHost,
                              [&modules](int tyypId, zq::db::Transaction& tr) {
                                  return modules.dmArtVar->PickArtVarVarOfType(tyypId, tr);
                              });
    modules.dmDokKirjad = std::make_unique<ledger::doklog::TdmDokKirjad>(
        *modules.dmZQMainData, *modules.dmPartnerData,
        [ladu = modules.dmLaduMainData.get()]() -> zq::db::Transaction& { return ladu->trOtsiLDok(); });
    modules.dmOtsija = std::make_unique<TdmOtsijaLadu>(*modules.dmZQMainData, *modules.dmLaduMainData);
    TdmOtsijaLadu& otsija = *modules.dmOtsija;
    windows.dmOtsija = &otsija;
    zq::registers::installRegisterPickers(otsija, windows);
    zq::registers::installClassifierPickers(otsija, windows);
    zq::registers::installLResMkPickers(otsija, windows);
    zq::registers::installFinanceRegisterPickers(otsija, windows);
    // The posting-description editor's chart-kind button.
    zq::registers::installChartKindPicker(otsija, windows);
    zq::registers::installPartnerPickers(otsija, windows);
    TfmMainLadu* main = modules.fmMainLadu.get();
    // The partner card shows its EDI settings while the open company has a
    // usable EDI client.
    modules.windowProgram = std::make_unique<TVarunaWindowProgram>(main);
    windows.program = modules.windowProgram.get();
    zq::registers::installWarehousePickers(otsija, otsija.ArtikkelPicker, windows,
                                           [main] { return main ? main->ItemListReaderMode : 1; });
    zq::registers::installTermsRegisterPickers(otsija, windows,
                                               [main] { return main ? main->ReaderMode : 1; });
    zq::registers::installItemGroupPickers(otsija, windows, [main] { return main ? main->ReaderMode : 1; });
    zq::registers::installLaoKohtPicker(
        otsija, windows, [main] { return main ? main->ReaderMode : 1; },
        [&modules](const QString& key) {
            return modules.fmEelistused ? modules.fmEelistused->Seaded().Value(key) : QString();
        });
    zq::warehouse::print::installHinnakiriPicker(otsija, windows,
                                                 [main] { return main ? main->ReaderMode : 1; });
    zq::webshop::installTranspordiViisPicker(otsija, windows, [main] { return main ? main->ReaderMode : 1; });
    zq::registers::installArtVarPickers(otsija, windows, [main] { return main ? main->ReaderMode : 1; });
    zq::sales::installKassadAgendidPickers(otsija, windows, [main] { return main ? main->ReaderMode : 1; });
    zq::deals::installTehingudPicker(otsija, windows, [main] { return main ? main->ReaderMode : 1; });
    otsija.SimplePickList = zq::shell::simplePickList(windows);
    // An item's barcode typed as a scanned GS1 element string keeps its item
    // number, while the program's preference asks for the decoding.
    modules.dmLaduMainData->DecodeGS1Gtin = [&dm = *modules.dmZQMainData](const QString& scanned) {
        if (!dm.Preferences().CheckedPreference(QStringLiteral("ArtJoonKoodDekodeeriGS1"), false))
            return QString();
        zq::items::GSstruct gs;
        zq::items::DecodeGS1Struct(scanned.trimmed(), false, gs);
        return gs.itemNumber;
    };
    main->setWarehouseModules(modules.dmLaduMainData.get(), &otsija);
    main->setDokKirjad(modules.dmDokKirjad.get());
    // The special-price list prints through the warehouse print forms.
    windows.partEriHinnadPrint = modules.windowProgram.get();
    // The item cards of the items lists: the stock window, the workstation's
    // warehouse (read from the preferences at each use) and the quantities
    // per warehouse.
    main->setItemCardHooks(makeItemCardHooks(
        windows, otsija,
        [&modules] {
            return modules.fmEelistused ? modules.fmEelistused->Seaded().Value(QStringLiteral("edLadu"))
                                        : QString();
        },
        [main] { return main ? main->ReaderMode : 1; }));
    // The operators' client modules come only from the program folder, and
    // the e-invoice sending goes through the one channel registry.
    zq::echannels::installProviderFolder(GetProgramDir(), GetMainIniFileName());
    modules.EArveKanalid = zq::echannels::makeEArveChannels(*modules.dmZQMainData, GetMainIniFileName());
    auto ldokWindows = std::make_unique<TVarunaLDokWindows>(windows, *modules.dmZQMainData, otsija,
                                                            *modules.dmDokKirjad, ldokWindowsHosts(*main));
    ldokWindows->setKaardiTerminal(modules.KaardiTerminal.get());
    ldokWindows->setEInvoiceChannels(modules.EArveKanalid->dmEArveldajaBase.get());
    main->setEInvoiceChannels(modules.EArveKanalid->dmEArveldajaBase.get());
    modules.LDokWindows = std::move(ldokWindows);
    main->setLDokWindowOpener(modules.LDokWindows.get());
    main->setWindowServices(&windows);
}

} // namespace

QString TVarunaModules::programTitle() {
    return QStringLiteral("Orvantis Ladu");
}

int TVarunaModules::runSteps(TCMDComandHandler& handler, const QString& programFile,
                             const QStringList& arguments) {
    const bool cmd = handler.IsBackground;
    TVarunaModules& modules = *this;
    modules.LangModuleZt5 = zq::shell::languageModuleFor(programFile, arguments);
    modules.MessageSender = std::make_unique<zq::ipc::TMessageSenderMrlTs>();
    modules.windows.MessageSender = modules.MessageSender.get();
    const std::optional<TDbNameEncoder> encoder = zq::shell::prepareProgramStart(cmd);
    if (!encoder)
        return cmd ? -10 : 0;

    // The operators' keys among the parameters: masked, typed ones stored protected.
    modules.setupParamSecrets = std::make_unique<TVarunaSetupParamSecrets>(GetMainIniFileName());
    modules.fmMainLadu = std::make_unique<TfmMainLadu>(TfmMainLadu::Services{
        nullptr, modules.MessageSender.get(), nullptr, nullptr, modules.setupParamSecrets.get()});
    TfmMainLadu& mainWindow = *modules.fmMainLadu;
    modules.dmZQMainData = std::make_unique<TdmZQMainData>(nullptr, TZQProgram::Warehouse,
                                                           &modules.mainDataHost, &modules.mainDataHost);
    modules.dmZQMainData->setDbNameEncoder(*encoder);
    // Posted documents file their debts and payments into the warehouse
    // sub-ledger of the company open at the time.
    modules.dmZQMainData->SetReskWriterFactory(zq::subledger::ReskontraKanneWriterFactory(
        [dm = modules.dmZQMainData.get()]() -> zq::db::Database& { return dm->GetFirmaBaas(); },
        &mainWindow.ReskontraCommands()));
    modules.fZQPasword = std::make_unique<TfZQPasword>();
    mainWindow.setMainData(modules.dmZQMainData.get());
    mainWindow.setLoginDialog(modules.fZQPasword.get());

    if (!mainWindow.Login(&handler))
        return cmd ? handler.ResultCode : 0;

    modules.fmEelistused = std::make_unique<TfmEelistused>(*modules.dmZQMainData, TZQProgram::Warehouse);
    // The preferences window is the one source of the settings the main
    // data module reads.
    modules.dmZQMainData->setPreferences(modules.fmEelistused->preferencesSource());
    mainWindow.setPreferences(modules.fmEelistused.get());
    modules.KaardiTerminal =
        std::make_unique<zq::cardterminal::TLaduKaardiTerminal>(*modules.fmEelistused, &mainWindow);
    installWarehouseModules(modules);
    const zq::ui::TMouseWheelRouter wheelRouter(QCoreApplication::instance());
    return zq::shell::runProgramWindow(mainWindow, handler);
}

std::optional<QString> varunaDisplayRefusal(const QStringList& arguments, const QProcessEnvironment& env) {
    return programDisplayRefusal(QStringLiteral("Varuna"), QStringLiteral("varuna"),
                                 QStringLiteral("VARUNA/DEMO/TEST_RETURN_VALUE?RETURN_VALUE=7"), arguments,
                                 env);
}

} // namespace zq::warehouse
