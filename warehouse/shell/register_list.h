#pragma once

#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/fmlisttransbaas.h"

namespace zq::warehouse::shell {

// A register list made with the main data module besides the window services.
template <class T>
zq::ui::TListTransFormClass withMainData(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    return
        [&services, &dm](QWidget* owner) -> zq::ui::TfmListTransBaas* { return new T(services, dm, owner); };
}

// Every shared register of the menus: modal over the base-data transaction,
// browsing (the query runs at once), freed when it closes.
inline void showRegister(zq::ledger::TdmZQMainData* dm, const zq::ui::TListTransFormClass& windowClass,
                         int mode) {
    if (dm && dm->isFirmaOpen())
        zq::ui::ShowListTransForm(windowClass, &dm->trBaasAndmed(), true, nullptr, true, true, mode);
}

} // namespace zq::warehouse::shell
