/*
 * Makes the modules the programs share, in order of dependency, and lends each to the windows
 * through the window services held in the same struct. Later modules take references to earlier
 * ones, so releaseSharedModules goes through them backwards. Opening a company reaches the
 * warehouse main data module through a signal connected once the modules exist.
 */
#include "shell/common/shared_modules.h"

#include "core/maindata/maindata_ini.h"
#include "ledger/arireg/arireglookup.h"
#include "ledger/artdetails/artdetails.h"
#include "ledger/artvar/artvar.h"
#include "ledger/kaugmyyk/kaugmyykkmreg.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/pakmat/pakendimaterjalid.h"
#include "ledger/partners/partnerdata.h"
#include "ledger/pricelists/hinnakirjad.h"
#include "ledger/terms/tingimused.h"
#include "ui/framework/langmodulezt5.h"

namespace zq::shell {

namespace {

// Hands the module to the windows while it exists.
template <class M> void makeShared(std::unique_ptr<M>& owned, M*& shared, std::unique_ptr<M> made) {
    // The module is fully built before its pointer is published, so the windows cannot see a
    // half-made one.
    owned = std::move(made);
    shared = owned.get();
}

// The windows stop pointing at the module before it goes.
template <class M> void releaseShared(std::unique_ptr<M>& owned, M*& shared) {
    shared = nullptr;
    owned.reset();
}

} // namespace

TSharedModules::TSharedModules() = default;

TSharedModules::~TSharedModules() = default;

// dmZQMainData is only borrowed and must outlive the modules, which are built on references to it.
// partnerHost may be null.
void TSharedModules::makeSharedModules(zq::ledger::TdmZQMainData& dmZQMainData,
                                       zq::partners::TPartnerDataHost* partnerHost,
                                       TArtVarVarChooser chooseArtVarVar) {
    using namespace zq::ledger;
    windows.cardStates = &CardStates;
    // Made before the partner module, which gets a plain pointer to it, and so freed after it.
    AriregLookup = std::make_unique<zq::arireg::TAriregLookup>(
        zq::arireg::ariregFromIniFile(zq::maindata::GetMainIniFileName()));
    makeShared(dmPartnerData, windows.dmPartnerData,
               std::make_unique<zq::partners::TdmPartnerData>(dmZQMainData, partnerHost, AriregLookup.get()));
    makeShared(dmLaduMainData, windows.dmLaduMainData,
               std::make_unique<TdmLaduMainData>(dmZQMainData, *dmPartnerData));
    makeShared(dmHinnakirjad, windows.dmHinnakirjad,
               std::make_unique<pricelists::TdmHinnakirjad>(dmZQMainData, *dmPartnerData, *dmLaduMainData));
    makeShared(dmArtVar, windows.dmArtVar,
               std::make_unique<artvar::TdmArtVar>(dmZQMainData, *dmPartnerData, *dmLaduMainData,
                                                   std::move(chooseArtVarVar)));
    makeShared(dmPakendiMaterjalid, windows.dmPakendiMaterjalid,
               std::make_unique<pakmat::TdmPakendiMaterjalid>(dmZQMainData, *dmPartnerData, *dmLaduMainData));
    // Needs the packaging module as well, hence its place after dmPakendiMaterjalid.
    makeShared(dmArtDetails, windows.dmArtDetails,
               std::make_unique<artdetails::TdmArtDetails>(dmZQMainData, *dmPartnerData, *dmLaduMainData,
                                                           *dmPakendiMaterjalid));
    makeShared(dmTingimused, windows.dmTingimused,
               std::make_unique<terms::TdmTingimused>(dmZQMainData, *dmPartnerData, *dmLaduMainData));
    makeShared(dmKaugMyykKmReg, windows.dmKaugMyykKmReg,
               std::make_unique<kaugmyyk::TdmKaugMyykKmReg>(dmZQMainData, *dmPartnerData, *dmLaduMainData));
    // The VAT-rate cache (and in the finance program the partner settings),
    // each time a company is opened; the warehouse program's main window
    // reads them itself.
    TdmLaduMainData* ladu = dmLaduMainData.get();
    // With ladu as the context object, Qt drops the connection when the module is destroyed, so
    // the lambda never runs with a dangling pointer.
    QObject::connect(&dmZQMainData, &zq::maindata::TdmMainData::firmaOpened, ladu,
                     [ladu] { ladu->AfterFirmaOpened(); });
    // A company opened by the login sent its signal before this connection existed, so the call is
    // made directly. With none open, the first signal does it.
    if (dmZQMainData.isFirmaOpen())
        ladu->AfterFirmaOpened();
}

// Also fits a start that never made the modules: the pointers are set to null and the resets do
// nothing.
void TSharedModules::releaseSharedModules() {
    releaseShared(dmKaugMyykKmReg, windows.dmKaugMyykKmReg);
    releaseShared(dmTingimused, windows.dmTingimused);
    releaseShared(dmArtDetails, windows.dmArtDetails);
    releaseShared(dmPakendiMaterjalid, windows.dmPakendiMaterjalid);
    releaseShared(dmArtVar, windows.dmArtVar);
    releaseShared(dmHinnakirjad, windows.dmHinnakirjad);
    releaseShared(dmLaduMainData, windows.dmLaduMainData);
    releaseShared(dmPartnerData, windows.dmPartnerData);
    windows.cardStates = nullptr;
    // Last, because the partner module held a plain pointer to it.
    AriregLookup.reset();
}

} // namespace zq::shell
