// The sub-ledger's windows: "Dokumendid" › "Reskontrad" with the sales and
// purchase sub-ledgers of many partners and the in-order dates
// (the reports and letters: reskontra_commands_letters.cpp).

#include "warehouse/shell/reskontra_commands.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "warehouse/shell/main_ladu_window.h"
#include "warehouse/subledger_ui/fmreskontradkorras.h"
#include "warehouse/subledger_ui/fmreskontrakanne.h"
#include "warehouse/subledger_ui/fmreskontrakanneyhele.h"
#include "warehouse/subledger_ui/frreskontravormisisu.h"

#include <QMenu>

using namespace zq::util;

namespace zq::warehouse::shell {

namespace {

struct ReskontradItem {
    const char* caption;
    const char* name;
    void (TReskontraCommands::*command)();
};

// "Dokumendid" › "Reskontrad", in the menu's order.
const ReskontradItem kReskontradItems[] = {
    {"Müügireskontra / võlad meile", "mnuMyygireskontra", &TReskontraCommands::mnuMyygireskontraClick},
    {"Ostureskontra / meie võlad", "mnuOstureskontra", &TReskontraCommands::mnuOstureskontraClick},
    {"Reskontra korrastatuse kuupäevad", "mnuReskontraKorras", &TReskontraCommands::mnuReskontraKorrasClick},
};

} // namespace

QMenu* TReskontraCommands::addReskontradCommands(QMenu* dokumendid) {
    QMenu* reskontrad = dokumendid->addMenu(_("Reskontrad"));
    reskontrad->setObjectName(QStringLiteral("miReskontrad"));
    for (const ReskontradItem& item : kReskontradItems)
        addMenuCommand(reskontrad, _(item.caption), item.name, m_main.dialogOwner(), *this, item.command);
    return reskontrad;
}

void TReskontraCommands::OpenReskontraKanneMitmele(int side) {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    if (!m_main.windowServices() || !dm || !dm->isFirmaOpen())
        throw EZQError(_("Firma pole avatud: reskontrat ei saa avada"));
    // Rates to the national currency on the payment's date, of the open company.
    auto rates = [dm](const QString& valKood, const QDate& date) {
        return dm
            ->GetValuutaKurss(dm->GetFirKood(), valKood, zq::maindata::TdmMainData::GetBaasValuuta(date),
                              date)
            .toDouble();
    };
    auto* window =
        zq::subledger::OpenReskontraKanneMitmele(*m_main.windowServices(), dm->GetFirmaBaas(), side, rates);
    window->frame()->OpenDokByClass = [this](int id, int liik) { m_main.openDokByClass(id, liik); };
    window->KoostaMeenutuskiri = [this](int partId, const QString& nimi) {
        KoostaMeenutuskirjad(partId, nimi);
    };
    window->AfterConstruction();
    m_main.showMDIChild(window);
}

void TReskontraCommands::ShowReskontraKanneYhele(zq::subledger::TdmReskontraKanne& dm) {
    if (!m_main.windowServices())
        throw EZQError(_("Firma pole avatud: reskontrat ei saa avada"));
    zq::subledger::ShowReskontraKanneYhele(*m_main.windowServices(), dm, [this](QWidget* w) {
        if (auto* window = qobject_cast<zq::subledger::TfmReskontraKanne*>(w))
            window->frame()->OpenDokByClass = [this](int id, int liik) { m_main.openDokByClass(id, liik); };
        m_main.showMDIChild(w);
    });
}

void TReskontraCommands::mnuMyygireskontraClick() {
    OpenReskontraKanneMitmele(2);
}

void TReskontraCommands::mnuOstureskontraClick() {
    OpenReskontraKanneMitmele(1);
}

void TReskontraCommands::mnuReskontraKorrasClick() {
    if (!m_main.mainData() || !m_main.mainData()->isFirmaOpen())
        throw EZQError(_("Firma pole avatud: reskontrat ei saa avada"));
    zq::subledger::ShowReskontradKorras(*m_main.mainData(), m_main.dialogOwner());
}

} // namespace zq::warehouse::shell
