// The main window's warehouse sub-ledger: "Dokumendid" › "Reskontrad" with
// the sales and purchase sub-ledgers of many partners and the in-order dates.

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "warehouse/shell/fmmainladu.h"
#include "warehouse/subledger_ui/fmreskontradkorras.h"
#include "warehouse/subledger_ui/fmreskontrakanne.h"
#include "warehouse/subledger_ui/fmreskontrakanneyhele.h"
#include "warehouse/subledger_ui/frreskontravormisisu.h"

#include <QMenu>

using namespace zq::util;

namespace zq::warehouse {

// Builds the sub-ledger menu and opens its windows. The sales and purchase commands share one
// opener and differ only in the side number they pass. The windows reach back into this main
// window through function hooks, which are set before a window is shown. Where the register
// commands quietly do nothing without an open company, these raise an EZQError that tells the user
// why.
QMenu* TfmMainLadu::addReskontradCommands(QMenu* dokumendid) {
    QMenu* reskontrad = dokumendid->addMenu(_("Reskontrad"));
    reskontrad->setObjectName(QStringLiteral("miReskontrad"));
    addCommand(reskontrad, _("Müügireskontra / võlad meile"), "mnuMyygireskontra",
               &TfmMainLadu::mnuMyygireskontraClick);
    addCommand(reskontrad, _("Ostureskontra / meie võlad"), "mnuOstureskontra",
               &TfmMainLadu::mnuOstureskontraClick);
    addCommand(reskontrad, _("Reskontra korrastatuse kuupäevad"), "mnuReskontraKorras",
               &TfmMainLadu::mnuReskontraKorrasClick);
    // Goes into dokumendid itself, after the submenu, so the menu returned below does not contain
    // it.
    addCommand(dokumendid, _("Pangaväljavõtte import"), "mnuPvvImpVaheTabel",
               &TfmMainLadu::mnuPvvImpVaheTabelClick);
    return reskontrad;
}

void TfmMainLadu::OpenReskontraKanneMitmele(int side) {
    zq::ledger::TdmZQMainData* dm = m_services.mainData;
    // dm is tested before isFirmaOpen is called on it; the rate function and the company database
    // below rely on both.
    if (!m_windowServices || !dm || !dm->isFirmaOpen())
        throw EZQError(_("Firma pole avatud: reskontrat ei saa avada"));
    // Rates to the national currency on the payment's date, of the open company.
    auto rates = [dm](const QString& valKood, const QDate& date) {
        // The company code and the base currency are asked anew for each rate. The base currency
        // depends on the date, so two payments in one currency can be converted to different
        // bases.
        return dm
            ->GetValuutaKurss(dm->GetFirKood(), valKood, zq::maindata::TdmMainData::GetBaasValuuta(date),
                              date)
            .toDouble();
    };
    auto* window =
        zq::subledger::OpenReskontraKanneMitmele(*m_windowServices, dm->GetFirmaBaas(), side, rates);
    // Both hooks must be in place before AfterConstruction and the showing, so that the window
    // never runs on without them.
    window->frame()->OpenDokByClass = [this](int id, int liik) { OpenDokByClass(id, liik); };
    window->KoostaMeenutuskiri = [this](int partId, const QString& nimi) {
        KoostaMeenutuskirjad(partId, nimi);
    };
    window->AfterConstruction();
    ShowMDIChild(window);
}

void TfmMainLadu::ShowReskontraKanneYhele(zq::subledger::TdmReskontraKanne& dm) {
    if (!m_windowServices)
        throw EZQError(_("Firma pole avatud: reskontrat ei saa avada"));
    zq::subledger::ShowReskontraKanneYhele(*m_windowServices, dm, [this](QWidget* w) {
        // The callback receives a plain QWidget; one that is not a TfmReskontraKanne is still
        // shown, only without the document hook.
        if (auto* window = qobject_cast<zq::subledger::TfmReskontraKanne*>(w))
            window->frame()->OpenDokByClass = [this](int id, int liik) { OpenDokByClass(id, liik); };
        ShowMDIChild(w);
    });
}

void TfmMainLadu::mnuMyygireskontraClick() {
    // Side 2 is the sales ledger, what partners owe us; the purchase command below passes 1.
    OpenReskontraKanneMitmele(2);
}

void TfmMainLadu::mnuOstureskontraClick() {
    OpenReskontraKanneMitmele(1);
}

void TfmMainLadu::mnuReskontraKorrasClick() {
    if (!m_services.mainData || !m_services.mainData->isFirmaOpen())
        throw EZQError(_("Firma pole avatud: reskontrat ei saa avada"));
    zq::subledger::ShowReskontradKorras(*m_services.mainData, this);
}

} // namespace zq::warehouse
