// The runs of the menu "Aruanded" besides the fixed warehouse reports
// (aruanded_commands.cpp), and the menu's items: the stored stock and cash
// reports ("Lao aruanded", "Kassa aruanded"), which the commands
// "LAOARUANNE" and "KASSAARUANNE" run too; "Intrastat" and "Kõik kauba
// lähetamised / saabumised", shown when a stock document type takes part in
// Intrastat; an item's movement history, price deviations, the two
// cost-calculation error reports and the rows of a serial number, batch or
// additional code.

#include "warehouse/shell/aruanded_commands.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "posting/docdesc/docdescset.h"
#include "posting/docdesc/dokdescsets.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "warehouse/itemhistory_ui/fmartajalaruparams.h"
#include "warehouse/itemhistory_ui/fmartikliajaluguaru.h"
#include "warehouse/itemhistory_ui/fmartseerialisakoodajalugu.h"
#include "warehouse/itemhistory_ui/fmhinnahalbedaru.h"
#include "warehouse/itemhistory_ui/fmhinnahalbedaruparams.h"
#include "warehouse/itemhistory_ui/fmsoetarvutveadaru.h"
#include "warehouse/itemhistory_ui/fmsoetarvutveadaruparams.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/reports_ui/fmintrastataru.h"
#include "warehouse/reports_ui/fmintrastataruparams.h"
#include "warehouse/reports_ui/larurun.h"
#include "warehouse/shell/main_ladu_window.h"

#include <QMenu>
#include <QMenuBar>

namespace zq::warehouse::shell {

using zq::util::_;

// What a run of a stored report asks of the main window: the report memory
// of the preferences and ini files of the main data module, the dialogs
// (tests answer them), the child windows and the documents of the result
// rows.
class TAruandedCommands::AruHost final : public zq::reports::TLAruRunHost {
public:
    // The host keeps a reference to the window, not a copy, so the window must outlive it.
    // TAruandedCommands owns the host and holds the same reference.
    explicit AruHost(TMainLaduWindow& main)
        : m_main(main) {}

    bool ReportPreference(const QString& box) const override {
        return dm().Preferences().ReportPreference(box);
    }
    QString MainIniFileName() const override { return dm().GetMainIniFileName(); }
    QString FirmaIniFileName() const override { return dm().GetFirmaIniFileName(); }
    // Runs the dialog modally: the call comes back when the dialog closes, with its result code.
    int ExecDialog(QDialog& dialog) override { return dialog.exec(); }
    void ShowWindow(QWidget* window) override { m_main.showMDIChild(window); }
    // An id alone does not tell which document it belongs to, so the report's family decides. Any
    // family but Lao takes the second branch, so a new AruTyyp value would go to openRDok until it
    // gets a case of its own.
    void OpenDocument(zq::reports::AruTyyp family, int id) override {
        if (family == zq::reports::AruTyyp::Lao)
            m_main.openLDok(id, 0);
        else
            m_main.openRDok(id);
    }
    // An item without a class is counted in the company's default class of
    // its kind, when the company has both (otherwise it stays without one).
    std::optional<std::pair<int, int>> ItemClassDefaults() override {
        ledger::TdmLaduMainData* ladu = m_main.ladu();
        if (!ladu)
            return std::nullopt;
        // The flag picks the kind: true asks for the class of stocked items, false for that of the
        // others. The pair below keeps this order, stocked first, and callers depend on it because
        // both members are plain ints.
        const int stocked = ladu->GetDefaultArtKontKlass(true);
        const int nonStocked = ladu->GetDefaultArtKontKlass(false);
        // An id of zero or less counts as no class, and one missing class drops both: 7 and 9 give
        // {7, 9}, while 7 and 0 give nothing.
        if (stocked <= 0 || nonStocked <= 0)
            return std::nullopt;
        return std::pair{stocked, nonStocked};
    }
    QString CountryName(const QString& code) override { return m_main.mainData()->GetRiigiNimi(code); }
    QString CnUnit(const QString& code) override {
        return m_main.mainData()->classifiers().GetCnMootyhik(code);
    }
    // The stock data module may be absent, so the name is then empty instead of the call failing.
    QString ItemClassName(int classId) override {
        return m_main.ladu() ? m_main.ladu()->GetArtKontKlassNimi(classId) : QString();
    }

private:
    // Dereferences mainData() without a check, as CountryName and CnUnit do. runLAruanne refuses
    // to start without an open company, which covers its runs; code that takes the host from
    // LAruRunHost() directly must make sure of the same.
    const zq::ledger::TdmZQMainData& dm() const { return *m_main.mainData(); }
    TMainLaduWindow& m_main;
};

namespace {

// One row of the fixed reports' table. The caption is stored untranslated and passes through _()
// when the menu is built. The command is a pointer to member, so the table can be constant and
// shared while the object is supplied by addLaoFixAruCommands.
struct FixedReportItem {
    const char* caption;
    const char* name;
    void (TAruandedCommands::*command)();
};

// The fixed reports at the end of "Aruanded", in the menu's order.
const FixedReportItem kLaoFixAruItems[] = {
    {"Artiklite laojääk alla min.koguse", "mnuArtMinKogusAru", &TAruandedCommands::mnuArtMinKogusAruClick},
    {"Pakendiliikide kogused perioodil", "mnuPakKogusAru", &TAruandedCommands::mnuPakKogusAruClick},
    {"Müügiarvete koond (üldkulud)", "mnuYldKuludeAruanne", &TAruandedCommands::mnuYldKuludeAruanneClick},
    {"Tänaste müükide pakkeleht", "mnuMyygiPakkeLehed", &TAruandedCommands::mnuMyygiPakkeLehedClick},
};

// The broker's lookup kind of the partners.
constexpr int kPartnerLookupKind = 14;

// Runs the report of a new window and shows it; a failed run shows no window.
template <class W> QWidget* runAndShow(W* window, const TItemReportHooks& hooks) {
    // Until the host shows it, the window is held by this raw pointer alone. An exception from
    // RunReport must therefore delete it here, and the bare throw passes the same exception on to
    // the caller.
    try {
        window->RunReport();
    } catch (...) {
        delete window;
        throw;
    }
    // For the runs below the host is the TAruandedCommands object itself, set in itemReportHooks,
    // so this call ends in its ShowWindow and the main window's showMDIChild.
    hooks.host->ShowWindow(window);
    return window;
}

} // namespace

TAruandedCommands::TAruandedCommands(TMainLaduWindow& main)
    : m_main(main) {}

// Defaulted here and not in the header, because m_aruHost is a unique_ptr to AruHost, which the
// header only declares. Destroying it needs the complete class defined above.
TAruandedCommands::~TAruandedCommands() = default;

void TAruandedCommands::addAruandedCommands(QMenu* aruanded) {
    addMenuCommand(aruanded, _("Lao aruanded"), "Laoaruanded1", m_main.dialogOwner(), *this,
                   &TAruandedCommands::Laoaruanded1Click);
    addMenuCommand(aruanded, _("Kassa aruanded"), "Kassaaruanded1", m_main.dialogOwner(), *this,
                   &TAruandedCommands::Kassaaruanded1Click);
}

void TAruandedCommands::addLaoFixAruCommands(QMenu* aruanded) {
    // The table's order becomes the menu's order, so a further fixed report needs just a row there
    // and a click method.
    for (const FixedReportItem& item : kLaoFixAruItems)
        addMenuCommand(aruanded, _(item.caption), item.name, m_main.dialogOwner(), *this, item.command);
}

void TAruandedCommands::addKassastPuuduCommand(QMenu* menu) {
    addMenuCommand(menu, _("Hinnakirjadest puuduvad artiklid"), "mnuArtKassastPuudu", m_main.dialogOwner(),
                   *this, &TAruandedCommands::mnuArtKassastPuuduClick);
}

void TAruandedCommands::Laoaruanded1Click() {
    // Null means there are no saved lines to start from, as opposed to a run that a command or a
    // result window starts with its own.
    RunLaoAruanne(nullptr);
}

void TAruandedCommands::Kassaaruanded1Click() {
    RunKassaAruanne(nullptr);
}

bool TAruandedCommands::RunLaoAruanne(const QStringList* params) {
    return runLAruanne(zq::reports::AruTyyp::Lao, params);
}

bool TAruandedCommands::RunKassaAruanne(const QStringList* params) {
    return runLAruanne(zq::reports::AruTyyp::Kassa, params);
}

zq::reports::TLAruRunHost& TAruandedCommands::LAruRunHost() {
    // Made at the first request and kept for the later ones. The address stays the same for the
    // life of this object, which matters because each run's context stores it as a plain pointer.
    if (!m_aruHost)
        m_aruHost = std::make_unique<AruHost>(m_main);
    return *m_aruHost;
}

bool TAruandedCommands::runLAruanne(zq::reports::AruTyyp type, const QStringList* params) {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    // The order of the tests matters: dm must be known to be non-null before isFirmaOpen() is
    // asked. Everything filled in below relies on this check, since the databases and preferences
    // are reached through dm without another one.
    if (!m_main.windowServices() || !dm || !dm->isFirmaOpen())
        throw zq::util::EZQError(_("Firma pole avatud: aruannet ei saa käivitada"));
    zq::reports::TLAruRunContext c;
    c.services = m_main.windowServices();
    // The two databases are lent by address and remain the main data module's own; the context
    // does not own them.
    c.central = &dm->GetKeskbaas();
    c.company = &dm->GetFirmaBaas();
    c.paramSetUser = {dm->GetFirKood(), QString(), dm->IsAdmin()};
    c.owner = m_main.dialogOwner();
    c.dateSeparators = dm->Preferences().DateSeparators();
    // Taken from the window and not from params: saved lines can come from a result window too, so
    // a non-null params does not prove that nobody is at the screen.
    c.unattended = m_main.isCommandMode();
    c.host = &LAruRunHost();
    return zq::reports::RunLAruanne(c, type, params);
}

// --- Intrastat ----------------------------------------------------------------

void TAruandedCommands::addIntrastatCommands(QMenu* aruanded) {
    const struct {
        const char* caption;
        const char* name;
        int mode;
    } entries[] = {{"Intrastat", "mnuIntrastat", 0},
                   {"Kõik kauba lähetamised / saabumised", "mnuLahetamSaabum", 1}};
    for (const auto& e : entries) {
        QAction* a = aruanded->addAction(_(e.caption));
        // updateIntrastatMenu finds the items again by these object names, so a name changed here
        // must be changed there as well, or the item would no longer be shown and hidden.
        a->setObjectName(QLatin1String(e.name));
        // The slot outlives the local entries array, so it captures a copy of the number and no
        // reference into the array.
        const int mode = e.mode;
        zq::ui::connectGuarded(a, &QAction::triggered, m_main.dialogOwner(),
                               [this, mode] { RunIntrastat(mode); });
    }
}

void TAruandedCommands::updateIntrastatMenu(QMenuBar* bar) {
    if (!bar)
        return;
    // Without document types, as before they are loaded, the items are hidden. Nothing is
    // remembered between calls, so this has to be called again whenever the document types change.
    const bool shown = m_main.dokTypes() && m_main.dokTypes()->stockSet().hasIntrastat;
    for (const char* name : {"mnuIntrastat", "mnuLahetamSaabum"})
        if (QAction* a = bar->findChild<QAction*>(QLatin1String(name)))
            a->setVisible(shown);
}

std::optional<std::pair<int, QString>> TAruandedCommands::pickIntrastatPartner(zq::ledger::TdmZQMainData& dm,
                                                                               const QString& typed) {
    if (!m_main.otsija() || !dm.isFirmaOpen())
        return std::nullopt;
    // The request works both ways: kind, search text and transaction go in, and the chosen
    // partner's name is read from it after the lookup.
    zq::ui::LookupRequest request;
    request.kind = kPartnerLookupKind;
    request.searchText = typed;
    request.transaction = &dm.trBaasAndmed();
    const QString key = m_main.otsija()->LookupByKind(request).trimmed();
    bool ok = false;
    // The lookup answers its key as text. "42" becomes id 42, while an empty or non-numeric key
    // leaves ok false and counts as no choice.
    const int id = key.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return std::pair<int, QString>{id, request.name};
}

std::optional<std::pair<int, QString>> TAruandedCommands::PickPartner(const QString& typed) {
    // RunIntrastat gives this object to its dialog as the host and has by then checked the main
    // data module, hence the dereference without a test.
    return pickIntrastatPartner(*m_main.mainData(), typed);
}

QWidget* TAruandedCommands::RunIntrastat(int mode) {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    zq::ui::TWindowServices* services = m_main.windowServices();
    if (!services || !dm || !dm->isFirmaOpen())
        throw zq::util::EZQError(_("Firma pole avatud: aruannet ei saa käivitada"));
    // Decides whether the dialog works with the company's ini file or the shared one. The choice
    // is fixed here, while the file's name is asked from dm each time the function is called.
    const bool perCompany = services->isPerCompanySearchValues();
    TfmIntrastatAruParams dialog(
        m_main.dialogOwner(), mode, services->dmMainData,
        [dm, perCompany] { return perCompany ? dm->GetFirmaIniFileName() : dm->GetMainIniFileName(); }, this);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    auto* window = new TfmIntrastatAru(*services, this);
    TIntrastatParams& p = window->Params;
    p.Suund = dialog.Suund;
    p.PerAlgus = dialog.PerAlgus;
    p.PerLopp = dialog.PerLopp;
    p.TehLiikMaaratud = dialog.TehLiikMaaratud;
    p.EsitusValuuta = dialog.GetEsitusValuuta();
    // Mode 1 covers all movements and can be narrowed to one partner. In mode 0 the partner id is
    // forced to 0, whatever the dialog holds.
    p.KoikLiikumised = mode == 1;
    p.PartnerId = mode == 1 ? dialog.PartnerId : 0;
    // Shown first and run after, the reverse of runAndShow. When RunReport raises, the main window
    // already has the window and it is not deleted here.
    m_main.showMDIChild(window);
    window->RunReport();
    return window;
}

// --- item history -----------------------------------------------------------

void TAruandedCommands::addArtAjaluguCommands(QMenu* aruanded) {
    // The run parameter is generic because each lambda passed below has a type of its own. The
    // windows that the runs return are not needed by the menu and are dropped.
    const auto add = [this, aruanded](const char* caption, const char* name, auto run) {
        QAction* a = aruanded->addAction(_(caption));
        a->setObjectName(QLatin1String(name));
        zq::ui::connectGuarded(a, &QAction::triggered, m_main.dialogOwner(), run);
    };
    add("Artikli ajalugu", "mnuArtikliAjalugu", [this] { RunArtikliAjalugu(); });
    add("Artikli liikumised partii/seeria/lisakood", "mnuArtSeeriaLisaKoodAjalugu",
        [this] { RunArtSeeriaLisaKoodAjalugu(); });
    add("Hinnahälbed", "mnuHinnaHalbed", [this] { RunHinnaHalbed(); });
    add("Ladu müüdud miinusesse", "mnuLaduMiinusesse", [this] { RunSoetArvutVead(0); });
    add("Müügisoetus erineb arvutuslikust", "mnuMyygiSoetusErineb", [this] { RunSoetArvutVead(1); });
}

void TAruandedCommands::ShowWindow(QWidget* window) {
    m_main.showMDIChild(window);
}

void TAruandedCommands::OpenLDokAtRow(int headId, int readId) {
    m_main.openLDokAtRow(headId, readId);
}

bool TAruandedCommands::IsEuRiik(const QString& riik, const QDate& date) {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    // Without a main data module the answer is false, so every country then counts as outside the
    // EU.
    return dm && dm->IsEuRiik(riik, date);
}

// The gate of the item reports: each run calls it first, so a missing company raises before any
// dialog opens, and hooks.services can be dereferenced afterwards.
TItemReportHooks TAruandedCommands::itemReportHooks() {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    if (!m_main.windowServices() || !dm || !dm->isFirmaOpen())
        throw zq::util::EZQError(_("Firma pole avatud: aruannet ei saa käivitada"));
    TItemReportHooks hooks;
    hooks.services = m_main.windowServices();
    hooks.host = this;
    return hooks;
}

std::function<QString()> TAruandedCommands::reportIniFileName() {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    const bool perCompany = m_main.windowServices() && m_main.windowServices()->isPerCompanySearchValues();
    // The function outlives this method, so it captures the pointer and the flag by value. It does
    // not test dm; the runs call itemReportHooks() beforehand, which raises when there is none.
    return [dm, perCompany] { return perCompany ? dm->GetFirmaIniFileName() : dm->GetMainIniFileName(); };
}

QWidget* TAruandedCommands::RunArtikliAjalugu() {
    const TItemReportHooks hooks = itemReportHooks();
    TfmArtAjalAruParams dialog(m_main.dialogOwner(), hooks.services->dmMainData, hooks.services->dmOtsija,
                               reportIniFileName(), this);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    auto* window = new TfmArtikliAjaluguAru(hooks);
    // The dialog lives on the stack and goes when this method returns, so the window gets its own
    // copy of the parameters, and gets it before runAndShow starts the report.
    window->Params = dialog.Params;
    return runAndShow(window, hooks);
}

QWidget* TAruandedCommands::RunHinnaHalbed() {
    const TItemReportHooks hooks = itemReportHooks();
    TfmHinnaHalbedAruParams dialog(m_main.dialogOwner(), hooks.services->dmMainData, hooks.services->dmOtsija,
                                   reportIniFileName(), this);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    auto* window = new TfmHinnaHalbedAru(hooks);
    window->Params = dialog.Params;
    return runAndShow(window, hooks);
}

QWidget* TAruandedCommands::RunSoetArvutVead(int kind) {
    const TItemReportHooks hooks = itemReportHooks();
    TfmSoetArvutVeadAruParams dialog(m_main.dialogOwner(), hooks.services->dmMainData,
                                     hooks.services->dmOtsija, reportIniFileName(), this);
    // Set before the dialog opens, so that it already knows which report it asks for, and carried
    // to the window with the other parameters. Any kind other than 1 means sales into negative
    // stock.
    dialog.Params.AruLiik = kind == 1 ? SoetVeadLiik::SoetusErineb : SoetVeadLiik::MiinusesseMyyk;
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    auto* window = new TfmSoetArvutVeadAru(hooks);
    window->Params = dialog.Params;
    return runAndShow(window, hooks);
}

QWidget* TAruandedCommands::RunArtSeeriaLisaKoodAjalugu() {
    const TItemReportHooks hooks = itemReportHooks();
    const std::optional<QString> text = TfmArtSeeriaLisaKoodAjalugu::AskOtsinguTekst();
    // Only an empty optional ends the run here; an empty text would still be passed on to the
    // window.
    if (!text)
        return nullptr;
    auto* window = new TfmArtSeeriaLisaKoodAjalugu(hooks);
    window->Params.OtsinguTekst = *text;
    // The report is presented in the base currency valid today, which the user is not asked about.
    window->Params.EsitusValuuta = zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate());
    return runAndShow(window, hooks);
}

} // namespace zq::warehouse::shell
