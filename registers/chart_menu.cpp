/*
 * Opens the account, contract, project and sub-account search windows on the company's base-data
 * transaction. Each entry first demands an open company and raises an EZQError without one. Three
 * entries share a template that takes the window's mode from the user's role, while the
 * sub-account search passes fixed arguments.
 */
#include "registers/chart_menu.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmakkontotalistex.h"
#include "registers/fmkontoplaanlistak.h"
#include "registers/fmlepingudlist.h"
#include "registers/fmprojektidlist.h"

namespace zq::registers {

namespace {

template <class T> void showRegister(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    if (!dm.isFirmaOpen())
        throw zq::util::EZQError(zq::util::_("Firma ei ole avatud"));
    // Only the role LUGEJA gets mode 1, the same value the sub-account search below passes for
    // everyone.
    const int mode = dm.RoleName() == QLatin1String("LUGEJA") ? 1 : 0;
    zq::ui::ShowListTransForm(zq::ui::ListTransFormClassOf<T>(services), &dm.trBaasAndmed(), true, nullptr,
                              true, true, mode);
}

} // namespace

void showKontoplaan(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    showRegister<TfmKontoplaanListAK>(services, dm);
}

void showAllkontodeKoondotsing(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    // This check is repeated because the entry bypasses showRegister, which would take the mode
    // from the role.
    if (!dm.isFirmaOpen())
        throw zq::util::EZQError(zq::util::_("Firma ei ole avatud"));
    // Only searched here: the rows run no query until the user searches.
    zq::ui::ShowListTransForm(zq::ui::ListTransFormClassOf<TfmAKKontotaListEx>(services), &dm.trBaasAndmed(),
                              false, nullptr, true, false, 1);
}

void showLepingud(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    showRegister<TfmLepingudList>(services, dm);
}

void showProjektid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    showRegister<TfmProjektidList>(services, dm);
}

} // namespace zq::registers
