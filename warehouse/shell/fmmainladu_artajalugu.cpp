// The main window's fixed item reports under "Aruanded": an item's movement
// history, price deviations, the two cost-calculation error reports and the
// rows of a serial number, batch or additional code.

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "warehouse/itemhistory_ui/fmartajalaruparams.h"
#include "warehouse/itemhistory_ui/fmartikliajaluguaru.h"
#include "warehouse/itemhistory_ui/fmartseerialisakoodajalugu.h"
#include "warehouse/itemhistory_ui/fmhinnahalbedaru.h"
#include "warehouse/itemhistory_ui/fmhinnahalbedaruparams.h"
#include "warehouse/itemhistory_ui/fmsoetarvutveadaru.h"
#include "warehouse/itemhistory_ui/fmsoetarvutveadaruparams.h"
#include "warehouse/shell/fmmainladu.h"

#include <QMenu>

namespace zq::warehouse {

using zq::util::_;

namespace {

// Runs the report of a new window and shows it; a failed run shows no window.
template <class W> QWidget* runAndShow(W* window, const TItemReportHooks& hooks) {
    // The window is not yet handed to ShowWindow here, so a throwing RunReport would leave it
    // behind; it is deleted and the same exception goes on to the caller. RunReport comes before
    // ShowWindow, so the window appears only after a run that did not throw.
    try {
        window->RunReport();
    } catch (...) {
        delete window;
        throw;
    }
    hooks.ShowWindow(window);
    return window;
}

} // namespace

// Appends the five commands to the given menu in the order of the calls below. Captions go through
// the translation at this moment, while the object names stay the same in every language.
void TfmMainLadu::addArtAjaluguCommands(QMenu* aruanded) {
    const auto add = [this, aruanded](const char* caption, const char* name, auto run) {
        QAction* a = aruanded->addAction(_(caption));
        a->setObjectName(QLatin1String(name));
        zq::ui::connectGuarded(a, &QAction::triggered, this, run);
    };
    add("Artikli ajalugu", "mnuArtikliAjalugu", [this] { RunArtikliAjalugu(); });
    add("Artikli liikumised partii/seeria/lisakood", "mnuArtSeeriaLisaKoodAjalugu",
        [this] { RunArtSeeriaLisaKoodAjalugu(); });
    add("Hinnahälbed", "mnuHinnaHalbed", [this] { RunHinnaHalbed(); });
    // The two cost reports share one method and differ only in its argument: 0 asks for sales into
    // negative stock, 1 for a differing sales cost.
    add("Ladu müüdud miinusesse", "mnuLaduMiinusesse", [this] { RunSoetArvutVead(0); });
    add("Müügisoetus erineb arvutuslikust", "mnuMyygiSoetusErineb", [this] { RunSoetArvutVead(1); });
}

// Each Run method calls this first, so a closed company raises before a dialog opens. The check
// also covers the later uses of m_windowServices and of the main data, which the Run methods do
// not test again.
TItemReportHooks TfmMainLadu::itemReportHooks() {
    zq::ledger::TdmZQMainData* dm = m_services.mainData;
    if (!m_windowServices || !dm || !dm->isFirmaOpen())
        throw zq::util::EZQError(_("Firma pole avatud: aruannet ei saa käivitada"));
    TItemReportHooks hooks;
    hooks.services = m_windowServices;
    hooks.ShowWindow = [this](QWidget* w) { ShowMDIChild(w); };
    // Reports pass a document and a row; the key kind is fixed here, so the second number must be
    // a ReadId.
    hooks.OpenLDokAtRow = [this](int headId, int readId) {
        OpenLDokAtRow(headId, readId, LDokRowKey::ReadId);
    };
    return hooks;
}

// The choice between the company's and the main ini file is made once, at this call; the name
// itself is asked from the main data each time the returned function runs. It does not test the
// main data for null, so itemReportHooks must have passed before.
std::function<QString()> TfmMainLadu::reportIniFileName() {
    zq::ledger::TdmZQMainData* dm = m_services.mainData;
    const bool perCompany = m_windowServices && m_windowServices->isPerCompanySearchValues();
    return [dm, perCompany] { return perCompany ? dm->GetFirmaIniFileName() : dm->GetMainIniFileName(); };
}

QWidget* TfmMainLadu::RunArtikliAjalugu() {
    const TItemReportHooks hooks = itemReportHooks();
    TfmArtAjalAruParams dialog(this, m_windowServices->dmMainData, m_windowServices->dmOtsija,
                               reportIniFileName());
    // Without the warehouse module the typed date text comes back unchanged.
    dialog.NormalizeDate = [this](const QString& t) { return m_ladu ? m_ladu->NormalizeDateFilter(t) : t; };
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    // Made only after the dialog is accepted, so cancelling leaves nothing to delete.
    auto* window = new TfmArtikliAjaluguAru(hooks);
    window->Params = dialog.Params;
    return runAndShow(window, hooks);
}

QWidget* TfmMainLadu::RunHinnaHalbed() {
    const TItemReportHooks hooks = itemReportHooks();
    TfmHinnaHalbedAruParams dialog(this, m_windowServices->dmMainData, m_windowServices->dmOtsija,
                                   reportIniFileName());
    dialog.NormalizeDate = [this](const QString& t) { return m_ladu ? m_ladu->NormalizeDateFilter(t) : t; };
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    auto* window = new TfmHinnaHalbedAru(hooks);
    // The parameters must be in place before runAndShow, which starts the report at once.
    window->Params = dialog.Params;
    return runAndShow(window, hooks);
}

QWidget* TfmMainLadu::RunSoetArvutVead(int kind) {
    const TItemReportHooks hooks = itemReportHooks();
    TfmSoetArvutVeadAruParams dialog(this, m_windowServices->dmMainData, m_windowServices->dmOtsija,
                                     reportIniFileName());
    dialog.NormalizeDate = [this](const QString& t) { return m_ladu ? m_ladu->NormalizeDateFilter(t) : t; };
    // Set before exec, so the dialog starts with the kind of the chosen menu item. Only 1 gives
    // SoetusErineb; 0 and any other number give MiinusesseMyyk.
    dialog.Params.AruLiik = kind == 1 ? SoetVeadLiik::SoetusErineb : SoetVeadLiik::MiinusesseMyyk;
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    auto* window = new TfmSoetArvutVeadAru(hooks);
    window->Params = dialog.Params;
    return runAndShow(window, hooks);
}

QWidget* TfmMainLadu::RunArtSeeriaLisaKoodAjalugu() {
    const TItemReportHooks hooks = itemReportHooks();
    // Only a missing value ends the command; an empty but present text still runs the report.
    const std::optional<QString> text = TfmArtSeeriaLisaKoodAjalugu::AskOtsinguTekst();
    if (!text)
        return nullptr;
    auto* window = new TfmArtSeeriaLisaKoodAjalugu(hooks);
    window->Params.OtsinguTekst = *text;
    // The base currency is the one valid on the day of the run, whatever the dates of the rows
    // found.
    window->Params.EsitusValuuta = zq::maindata::TdmMainData::GetBaasValuuta(QDate::currentDate());
    return runAndShow(window, hooks);
}

} // namespace zq::warehouse
