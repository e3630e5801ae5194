#include "registers/chart_menu.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmkontoplaanlist.h"
#include "registers/fmlepingudlist.h"
#include "registers/fmprojektidlist.h"

namespace zq::registers {

namespace {

template <class T> void showRegister(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    if (!dm.isFirmaOpen())
        throw zq::util::EZQError(zq::util::_("Firma ei ole avatud"));
    const int mode = dm.RoleName() == QLatin1String("LUGEJA") ? 1 : 0;
    zq::ui::ShowListTransForm(zq::ui::ListTransFormClassOf<T>(services), &dm.trBaasAndmed(), true, nullptr,
                              true, true, mode);
}

} // namespace

void showKontoplaan(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    showRegister<TfmKontoplaanList>(services, dm);
}

void showLepingud(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    showRegister<TfmLepingudList>(services, dm);
}

void showProjektid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    showRegister<TfmProjektidList>(services, dm);
}

} // namespace zq::registers
