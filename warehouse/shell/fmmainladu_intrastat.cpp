// The main window's Intrastat reports under "Aruanded": "Intrastat" and
// "Kõik kauba lähetamised / saabumised", shown when a stock document type
// takes part in Intrastat.

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/docdescset.h"
#include "posting/docdesc/dokdescsets.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/reports_ui/fmintrastataru.h"
#include "warehouse/reports_ui/fmintrastataruparams.h"
#include "warehouse/shell/fmmainladu.h"

#include <QMenu>
#include <QMenuBar>

namespace zq::warehouse {

using zq::util::_;

namespace {
// The broker's lookup kind of the partners.
constexpr int kPartnerLookupKind = 14;
} // namespace

// Both items run the same function and differ only in mode: 0 is the Intrastat report, 1 all
// dispatches and arrivals. The object names must match those in updateIntrastatMenu, which finds
// the actions by them.
void TfmMainLadu::addIntrastatCommands(QMenu* aruanded) {
    const struct {
        const char* caption;
        const char* name;
        int mode;
    } entries[] = {{"Intrastat", "mnuIntrastat", 0},
                   {"Kõik kauba lähetamised / saabumised", "mnuLahetamSaabum", 1}};
    for (const auto& e : entries) {
        QAction* a = aruanded->addAction(_(e.caption));
        a->setObjectName(QLatin1String(e.name));
        // Copied to a local so that the lambda holds its own value; the table is gone when the
        // item is clicked.
        const int mode = e.mode;
        zq::ui::connectGuarded(a, &QAction::triggered, this, [this, mode] { RunIntrastat(mode); });
    }
    updateIntrastatMenu();
}

// Can be called again whenever the document types change. Both items are shown or hidden together,
// and hidden when no types are loaded.
void TfmMainLadu::updateIntrastatMenu() {
    QMenuBar* bar = menuBar();
    if (!bar)
        return;
    const bool shown = m_dokTypes && m_dokTypes->stockSet().hasIntrastat;
    for (const char* name : {"mnuIntrastat", "mnuLahetamSaabum"})
        if (QAction* a = bar->findChild<QAction*>(QLatin1String(name)))
            a->setVisible(shown);
}

std::optional<std::pair<int, QString>> TfmMainLadu::pickIntrastatPartner(zq::ledger::TdmZQMainData& dm,
                                                                         const QString& typed) {
    if (!m_otsija || !dm.isFirmaOpen())
        return std::nullopt;
    zq::ui::LookupRequest request;
    request.kind = kPartnerLookupKind;
    request.searchText = typed;
    request.transaction = &dm.trBaasAndmed();
    // The lookup answers with a key as text. A key of "57" gives the id 57, while an empty one
    // fails the conversion and counts as nothing chosen.
    const QString key = m_otsija->LookupByKind(request).trimmed();
    bool ok = false;
    const int id = key.toInt(&ok);
    if (!ok)
        return std::nullopt;
    // The name is read from the request after the lookup, not from the typed text.
    return std::pair<int, QString>{id, request.name};
}

// A missing company raises an error, while a cancelled dialog gives null, so callers must expect
// both.
QWidget* TfmMainLadu::RunIntrastat(int mode) {
    zq::ledger::TdmZQMainData* dm = m_services.mainData;
    if (!m_windowServices || !dm || !dm->isFirmaOpen())
        throw zq::util::EZQError(_("Firma pole avatud: aruannet ei saa käivitada"));
    const bool perCompany = m_windowServices->isPerCompanySearchValues();
    // The function picks the ini file for the dialog: the company's own when search values are
    // kept per company, otherwise the main one.
    TfmIntrastatAruParams dialog(this, mode, m_windowServices->dmMainData, [dm, perCompany] {
        return perCompany ? dm->GetFirmaIniFileName() : dm->GetMainIniFileName();
    });
    // Without warehouse data the typed date goes through unchanged.
    dialog.NormalizeDate = [this](const QString& t) { return m_ladu ? m_ladu->NormalizeDateFilter(t) : t; };
    dialog.PickPartner = [this, dm](const QString& typed) -> std::optional<std::pair<int, QString>> {
        return pickIntrastatPartner(*dm, typed);
    };
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    auto* window = new TfmIntrastatAru(*m_windowServices);
    // The choices are copied into the window because the dialog ends with this function and the
    // report window stays open.
    TIntrastatParams& p = window->Params;
    p.Suund = dialog.Suund;
    p.PerAlgus = dialog.PerAlgus;
    p.PerLopp = dialog.PerLopp;
    p.TehLiikMaaratud = dialog.TehLiikMaaratud;
    p.EsitusValuuta = dialog.GetEsitusValuuta();
    p.KoikLiikumised = mode == 1;
    // A partner limits only mode 1. In mode 0 the id is forced to 0, whatever the dialog holds.
    p.PartnerId = mode == 1 ? dialog.PartnerId : 0;
    window->Lookups.isEu = [dm](const QString& riik, const QDate& d) { return dm->IsEuRiik(riik, d); };
    window->OpenLDokAtRow = [this](int headId, int readId) {
        OpenLDokAtRow(headId, readId, LDokRowKey::ReadId);
    };
    ShowMDIChild(window);
    // Comes last, since the run needs the parameters and lookups set above.
    window->RunReport();
    return window;
}

} // namespace zq::warehouse
