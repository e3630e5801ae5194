#include "assets/shell_ui/kestra_program.h"

#include "assets/data/dmpohivarad.h"
#include "assets/registers_ui/pv_pickers.h"
#include "assets/shell_ui/fmmainpv.h"
#include "core/ipc/linkchannel.h"
#include "core/util/file_version.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmlaokohad.h"
#include "registers/register_list.h"
#include "registers/register_pickers_activity.h"
#include "registers/register_pickers_classifiers.h"
#include "registers/register_pickers_finance.h"
#include "registers/register_pickers_items.h"
#include "shell/common/cmdhandler.h"
#include "ui/framework/fmlistbaas.h"
#include "ui/framework/mouse_wheel_router.h"
#include "ui/lookup/otsija.h"

#include <QCoreApplication>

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
    releaseModules(fmMainPV ? &fmMainPV->services() : nullptr, [this] {
        windows.dmOtsija = nullptr;
        if (fmMainPV)
            fmMainPV->services().otsija = nullptr;
        dmOtsija.reset();
    });
    fmMainPV.reset();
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

// The broker's pick lists: the program's simple list, the finance registers
// (accounts, sub-accounts, contracts, projects, transaction types), the
// stock locations, the groups and assets, and the fixed-assets registers of
// the open company.
void TKestraModules::installPickers() {
    TKestraModules& modules = *this;
    zq::lookup::TdmOtsija& broker = *modules.dmOtsija;
    broker.SimplePickList = zq::shell::simplePickList(modules.windows);
    zq::registers::installFinanceRegisterPickers(broker, modules.windows);
    zq::registers::installActivityPickers(broker, modules.windows);
    // The transaction types a new act or an import asks for.
    zq::registers::installClassifierPickers(broker, modules.windows);
    // The asset card's article.
    zq::registers::installArtikkelPicker(broker, modules.windows);
    // The asset card's storage place, with its warehouse: picked from the
    // stock locations, which the warehouse program keeps.
    zq::registers::installLaoKohtPicker(broker, modules.windows, [] { return zq::registers::kModeReadOnly; });
    TKestraModules* owned = &modules;
    installPvRegistriPickers(
        broker, modules.windows, [owned] { return owned->dmPohiVarad.get(); },
        [owned] { return owned->fmMainPV ? owned->fmMainPV->Lugeja : 0; });
}

QString TKestraModules::programTitle() {
    return QStringLiteral("Orvantis Põhivara");
}

int TKestraModules::runSteps(TCMDComandHandler& handler, const QString& programFile,
                             const QStringList& arguments) {
    const bool cmd = handler.IsBackground;
    TKestraModules& modules = *this;
    const std::optional<TDbNameEncoder> encoder = modules.startServices(cmd);
    if (!encoder)
        return cmd ? -10 : 0;
    modules.makeLanguageModule(programFile, arguments);
    modules.fmMainPV =
        std::make_unique<TfmMainPV>(TfmMainPV::Services{nullptr, modules.MessageSender.get()}, &modules);
    TfmMainPV& mainWindow = *modules.fmMainPV;
    if (!modules.login(mainWindow, mainWindow.services(), TZQProgram::FixedAssets, *encoder, handler))
        return cmd ? handler.ResultCode : 0;
    modules.makePreferences(mainWindow.services(), TZQProgram::FixedAssets);
    modules.dmOtsija = std::make_unique<zq::lookup::TdmOtsija>(*modules.dmZQMainData,
                                                               zq::lookup::TdmOtsija::Program::FixedAssets);
    modules.windows.dmOtsija = modules.dmOtsija.get();
    mainWindow.services().otsija = modules.dmOtsija.get();
    modules.makeSharedData(mainWindow.services());
    modules.dmOtsija->setPartnerData(modules.dmPartnerData.get());
    modules.installPickers();
    const zq::ui::TMouseWheelRouter wheelRouter(QCoreApplication::instance());
    return runProgramWindow(mainWindow, handler);
}

std::optional<QString> kestraDisplayRefusal(const QStringList& arguments, const QProcessEnvironment& env) {
    return programDisplayRefusal(QStringLiteral("Kestra"), QStringLiteral("kestra"),
                                 QStringLiteral("KESTRA/DEMO/TEST_RETURN_VALUE?RETURN_VALUE=7"), arguments,
                                 env);
}

} // namespace zq::assets
