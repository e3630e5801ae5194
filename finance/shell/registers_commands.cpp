/*
 * Opens the list windows of three registers through one shared template, which requires an open
 * company and picks the mode from the user's role.
 */
#include "finance/shell/registers_commands.h"

#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "finance/shell/fmmain.h"
#include "registers/fmkontoplaanlist.h"
#include "registers/fmlepingudlist.h"
#include "registers/fmprojektidlist.h"
#include "ui/framework/fmlisttransbaas.h"

namespace zq::finance {

namespace {

template <class T> void openRegister(TfmMain& main) {
    zq::ui::TWindowServices* services = main.windowServices();
    // Evaluated left to right, so a missing service or data module ends in the same error as a
    // closed company, before anything is dereferenced.
    if (!services || !services->dmMainData || !services->dmMainData->isFirmaOpen())
        throw zq::util::EZQError(zq::util::_("Firma ei ole avatud"));
    zq::maindata::TdmMainData& dm = *services->dmMainData;
    // Only an exact LUGEJA gives 1; another role name, or an empty one, gives 0.
    const int mode = dm.RoleName() == QLatin1String("LUGEJA") ? 1 : 0;
    zq::ui::ShowListTransForm(zq::ui::ListTransFormClassOf<T>(*services), &dm.trBaasAndmed(), true, nullptr,
                              true, true, mode);
}

} // namespace

void openKontoplaan(TfmMain& main) {
    openRegister<zq::registers::TfmKontoplaanList>(main);
}

void openLepingud(TfmMain& main) {
    openRegister<zq::registers::TfmLepingudList>(main);
}

void openProjektid(TfmMain& main) {
    openRegister<zq::registers::TfmProjektidList>(main);
}

} // namespace zq::finance
