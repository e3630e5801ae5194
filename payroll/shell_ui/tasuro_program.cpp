/*
 * Starts the payroll program and looks after the modules of the company that is open. runSteps
 * builds the program-wide part in a fixed order: services, language, document windows, main
 * window, login, preferences and shared data, then the window's run. makeFirmaModules and
 * freeFirmaModules, called when a company opens and closes, build and drop the company's own
 * modules. TTasuroModules owns everything through unique_ptrs, while the main window, the window
 * services and the callbacks hold borrowed pointers. Those pointers must therefore be set after
 * building and cleared before freeing.
 */
#include "payroll/shell_ui/tasuro_program.h"

#include "core/ipc/linkchannel.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/file_version.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/otsijapalk.h"
#include "payroll/calc/palgadokseaded.h"
#include "payroll/calc/palgaepost.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/persons_ui/fmisikuregistrid.h"
#include "payroll/registers_ui/palgaregistrid_pickers.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "registers/persons/isikukaardid.h"
#include "registers/persons/kogumpens.h"
#include "registers/persons_ui/fmisikukaardidlist.h"
#include "registers/persons_ui/fmisikukaartedit.h"
#include "registers/register_pickers_finance.h"
#include "shell/common/cmdhandler.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/fmlistbaas.h"

using namespace zq::util;
using namespace zq::ledger;
using namespace zq::maindata;
using namespace zq::shell;

namespace zq::payroll {

// The payroll program's file carries the build's version (read back by the
// update check through GetFileVersionText).
ZQ_FILE_VERSION(ZQ_VERSION_MAJOR, ZQ_VERSION_MINOR, ZQ_VERSION_PATCH, ZQ_VERSION_BUILD);

namespace {

// The person cards open from a link in the main window's card windows.
class TTasuroDokumendiAknad : public TPalkDokumendiAknad {
public:
    // Borrowed, and null until runSteps has built the main window: the window takes this object in
    // its constructor, so the two can only be joined afterwards. That is why the methods using it
    // test it first.
    TfmMainPalk* main = nullptr;
    bool avab(const QString& objekt) const override {
        // A link can be opened only while the module behind it exists. freeFirmaModules clears
        // both service pointers, so with no company open the answer is false for either name, as
        // it is at any time for other names.
        if (main && objekt == QLatin1String("PALGAORDER"))
            return main->services().tooPalkFirma != nullptr;
        return main && objekt == QLatin1String("ISIKU_KAART") && main->services().isikuKaardid;
    }
    QWidget* palgaArvestKaart(int, int) override { return nullptr; }
    QWidget* palgaOrder(int id, int version) override {
        return main ? main->AvaPalgaOrder(id, version) : nullptr;
    }
    QWidget* isikuKaart(int id, int version) override {
        return main ? main->AvaIsikuKaart(id, version) : nullptr;
    }
    int isikuKaardiVersioon(int iKId, zq::db::Transaction& tr) override {
        return persons::TdmIsikuKaardid::UusimVersioon(iKId, tr);
    }
};

// The payroll module's picks in the program's simple pick list.
class TTasuroLihtValik : public TLihtValik {
public:
    explicit TTasuroLihtValik(zq::ui::TWindowServices& windows)
        : m_windows(windows) {}
    std::optional<QVariant> vali(zq::db::DataSet& ds, const QString& caption, const QString& keyField,
                                 const QString& sizeSection) override {
        zq::ui::TfmLihtValikuList list(m_windows, nullptr, &ds, caption, keyField, keyField, QString(), false,
                                       sizeSection);
        // A cancelled list gives nullopt, which keeps "nothing picked" apart from a picked key
        // that happens to be empty.
        if (list.exec() != QDialog::Accepted)
            return std::nullopt;
        return QVariant(list.ResultKey);
    }

private:
    zq::ui::TWindowServices& m_windows;
};

} // namespace

// Constructor and destructor are defined here because the header only forward-declares the module
// types, and a unique_ptr needs the complete type to delete its object.
TTasuroModules::TTasuroModules() = default;

// The company modules go first, while the main window still exists to have its pointers cleared.
// The window goes before dokumendiAknad, which it uses and which is destroyed later with the
// members. After a start-up that stopped early there is no window, so releaseModules gets null.
TTasuroModules::~TTasuroModules() {
    // Nobody keeps pointing at a module that goes.
    freeFirmaModules();
    releaseModules(fmMainPalk ? &fmMainPalk->services() : nullptr);
    fmMainPalk.reset();
}

// Frees the previous set first, so a second call never mixes old and new modules. The order
// follows the references: the loan and the broker both take *dmTooPalkFirma, so it must exist
// before them.
void TTasuroModules::makeFirmaModules() {
    freeFirmaModules();
    dmIsikuKaardid = std::make_unique<persons::TdmIsikuKaardid>(*dmZQMainData);
    dmIsikuKaardid->KogumPensTeenus = persons::readKogumPensTeenus(GetMainIniFileName());
    dmTooPalkFirma = std::make_unique<TdmTooPalkFirma>(*dmZQMainData);
    // Made once and kept from company to company, since it refers only to the window services.
    // freeFirmaModules leaves it alone for the same reason.
    if (!lihtValik)
        lihtValik = std::make_unique<TTasuroLihtValik>(windows);
    lihtValikuLaen = std::make_unique<TTooPalkFirmaLaen<TLihtValik>>(*dmTooPalkFirma, *lihtValik);
    palgaDokSeaded = std::make_unique<dokseaded::TPalgaDokSeaded>(*dmZQMainData);
    palgaEpost = std::make_unique<epost::TPalgaEpost>(*dmZQMainData);
    dmOtsijaPalk = std::make_unique<TdmOtsijaPalk>(*dmZQMainData, *dmTooPalkFirma);
    dmOtsijaPalk->SimplePickList = zq::shell::simplePickList(windows);
    // The accounts and sub-accounts (the persons' sub-account of a card),
    // currencies, references, contracts, document types and projects are
    // picked in the finance registers' lists.
    zq::registers::installFinanceRegisterPickers(*dmOtsijaPalk, windows);
    // The callbacks below copy this pointer. If it is null now they go on answering 0 and opening
    // no card, even if a window is made later. The window must also outlive the broker, which the
    // destructor's order ensures.
    TfmMainPalk* main = fmMainPalk.get();
    persons::installIsikuKaartPicker(
        *dmOtsijaPalk, windows, *dmIsikuKaardid, [main] { return main ? main->Lugeja : 0; },
        [main](const QString& eesnimi) {
            if (main)
                main->UusIsikuKaart(eesnimi);
        });
    // The payroll broker is the program-wide one.
    windows.dmOtsija = dmOtsijaPalk.get();
    installPalgaRegistriPickers(*dmOtsijaPalk, windows, *dmTooPalkFirma);
    installIsikuRegistriPickers(*dmOtsijaPalk, windows, *dmIsikuKaardid, *dmTooPalkFirma,
                                [main] { return main ? main->Lugeja : 0; });
    // Handed over last, when every module is complete. Without a main window the modules are still
    // built and only this step is skipped.
    if (fmMainPalk) {
        fmMainPalk->services().tooPalkFirma = dmTooPalkFirma.get();
        fmMainPalk->services().otsijaPalk = dmOtsijaPalk.get();
        fmMainPalk->services().isikuKaardid = dmIsikuKaardid.get();
        fmMainPalk->services().palgaDokSeaded = palgaDokSeaded.get();
        fmMainPalk->services().palgaEpost = palgaEpost.get();
        fmMainPalk->services().windows = &windows;
    }
}

// Clears the borrowed pointers, then destroys in the reverse order of building. Resetting an empty
// pointer does nothing, so this may run before the first company opens and again from the
// destructor.
void TTasuroModules::freeFirmaModules() {
    if (fmMainPalk) {
        fmMainPalk->services().otsijaPalk = nullptr;
        fmMainPalk->services().isikuKaardid = nullptr;
        fmMainPalk->services().tooPalkFirma = nullptr;
        fmMainPalk->services().palgaDokSeaded = nullptr;
        fmMainPalk->services().palgaEpost = nullptr;
    }
    windows.dmOtsija = nullptr;
    dmOtsijaPalk.reset();
    palgaEpost.reset();
    palgaDokSeaded.reset();
    // The loan refers to the payroll module, so it has to end before that module is destroyed.
    lihtValikuLaen.reset();
    dmTooPalkFirma.reset();
    dmIsikuKaardid.reset();
}

QString TTasuroModules::programTitle() {
    return QStringLiteral("Orvantis Palk");
}

int TTasuroModules::runSteps(TCMDComandHandler& handler, const QString& programFile,
                             const QStringList& arguments) {
    // Decides the exit codes below: a background run reports a failed step to its caller, while an
    // interactive run ends with 0.
    const bool cmd = handler.IsBackground;
    TTasuroModules& modules = *this;
    const std::optional<TDbNameEncoder> encoder = modules.startServices(cmd);
    if (!encoder)
        return cmd ? -10 : 0;
    modules.makeLanguageModule(programFile, arguments);
    auto aknad = std::make_unique<TTasuroDokumendiAknad>();
    // Ownership moves to dokumendiAknad on the next line, so the raw pointer is kept to fill in
    // main once the window exists.
    TTasuroDokumendiAknad* aknadPtr = aknad.get();
    modules.dokumendiAknad = std::move(aknad);
    modules.fmMainPalk = std::make_unique<TfmMainPalk>(
        TfmMainPalk::Services{nullptr, modules.MessageSender.get()}, &modules, nullptr, aknadPtr);
    aknadPtr->main = modules.fmMainPalk.get();
    TfmMainPalk& mainWindow = *modules.fmMainPalk;
    // Preferences and shared data are made only after a successful login. In a background run a
    // failed login returns the handler's own result code.
    if (!modules.login(mainWindow, mainWindow.services(), TZQProgram::Payroll, *encoder, handler))
        return cmd ? handler.ResultCode : 0;
    modules.makePreferences(mainWindow.services(), TZQProgram::Payroll);
    modules.makeSharedData(mainWindow.services());
    return runProgramWindow(mainWindow, handler);
}

std::optional<QString> tasuroDisplayRefusal(const QStringList& arguments, const QProcessEnvironment& env) {
    return programDisplayRefusal(QStringLiteral("Tasuro"), QStringLiteral("tasuro"),
                                 QStringLiteral("TASURO/DEMO/TEST_RETURN_VALUE?RETURN_VALUE=7"), arguments,
                                 env);
}

} // namespace zq::payroll
