/*
 * Builds the warehouse main window for a test by hand: a logged-in window, the data modules in the
 * order they depend on each other, a set of window services pointing at them, and the maker of the
 * stock-document windows, after which the company is opened. The fixture owns the modules, while
 * the services hold plain pointers to them. One release routine therefore detaches and destroys
 * the lot, both before a second opening and at tear-down. A test prepares its database first, then
 * calls companyOpen and works through the returned window and the inherited members.
 */
#pragma once

// The main window with the program's own stock-document windows on the demo
// company: the warehouse modules, the window maker and the company opened.

#include "ledger/artdetails/artdetails.h"
#include "ledger/artvar/artvar.h"
#include "ledger/doklog/dokkirjad.h"
#include "ledger/kaugmyyk/kaugmyykkmreg.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/pakmat/pakendimaterjalid.h"
#include "ledger/partners/partnerdata.h"
#include "ledger/pricelists/hinnakirjad.h"
#include "ledger/terms/tingimused.h"
#include "tests/support/window_services.h"
#include "tests/warehouse/shell/warehouse_shell_fixture.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/shell/fmmainladu.h"
#include "warehouse/shell/varuna_ldok_windows.h"

#include <memory>

namespace zq::test {

class LDokProgramTest : public MainLaduTest {
protected:
    using TfmMainLadu = zq::warehouse::TfmMainLadu;
    // May be called again in the same test, but every call replaces the modules, so references
    // kept from an earlier call dangle.
    TfmMainLadu& companyOpen() {
        // A second opening in one test: the modules of the first go before
        // the main data they were made over.
        releaseModules();
        TfmMainLadu& w = loggedIn();
        partners = std::make_unique<zq::partners::TdmPartnerData>(*zq);
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(*zq, *partners);
        // The lambda reads ladu when a transaction is asked for, not now, so ladu has to outlive
        // dokKirjad; releaseModules keeps that order.
        dokKirjad = std::make_unique<zq::ledger::doklog::TdmDokKirjad>(
            *zq, *partners, [this]() -> zq::db::Transaction& { return ladu->trOtsiLDok(); });
        otsija = std::make_unique<zq::warehouse::TdmOtsijaLadu>(*zq, *ladu);
        w.setWarehouseModules(ladu.get(), otsija.get());
        w.setDokKirjad(dokKirjad.get());
        set.services.dmMainData = zq.get();
        set.services.dmOtsija = otsija.get();
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
        artVar = std::make_unique<zq::ledger::artvar::TdmArtVar>(*zq, *partners, *ladu);
        set.services.dmArtVar = artVar.get();
        // Made before artDetails, which takes a reference to it, and released after it.
        pakendiMaterjalid = std::make_unique<zq::ledger::pakmat::TdmPakendiMaterjalid>(*zq, *partners, *ladu);
        artDetails = std::make_unique<zq::ledger::artdetails::TdmArtDetails>(*zq, *partners, *ladu,
                                                                             *pakendiMaterjalid);
        set.services.dmArtDetails = artDetails.get();
        set.services.dmPakendiMaterjalid = pakendiMaterjalid.get();
        hk = std::make_unique<zq::ledger::pricelists::TdmHinnakirjad>(*zq, *partners, *ladu);
        set.services.dmHinnakirjad = hk.get();
        tingimused = std::make_unique<zq::ledger::terms::TdmTingimused>(*zq, *partners, *ladu);
        set.services.dmTingimused = tingimused.get();
        kaugMyyk = std::make_unique<zq::ledger::kaugmyyk::TdmKaugMyykKmReg>(*zq, *partners, *ladu);
        set.services.dmKaugMyykKmReg = kaugMyyk.get();
        windows = std::make_unique<zq::warehouse::TVarunaLDokWindows>(set.services, *zq, *otsija, *dokKirjad,
                                                                      zq::warehouse::ldokWindowsHosts(w));
        w.setLDokWindowOpener(windows.get());
        // EXPECT rather than ASSERT, because ASSERT needs a void function: a failed opening is
        // recorded and the caller still gets its window.
        EXPECT_TRUE(w.OpenFirma(QString(), true));
        return w;
    }
    // Also works when nothing has been built or the window is already gone: resetting an empty
    // pointer does nothing. With a window left, the company is released and the window's pointers
    // are cleared while the modules still exist.
    void releaseModules() {
        if (window) {
            window->ReleaseCompany();
            window->setWarehouseModules(nullptr, nullptr);
            window->setDokKirjad(nullptr);
            window->setLDokWindowOpener(nullptr);
        }
        windows.reset();
        otsija.reset();
        dokKirjad.reset();
        // The services entry is cleared before its module is destroyed, so that it does not point
        // at a freed object; the blocks down to artVar do the same.
        set.services.dmKaugMyykKmReg = nullptr;
        kaugMyyk.reset();
        set.services.dmTingimused = nullptr;
        tingimused.reset();
        set.services.dmHinnakirjad = nullptr;
        hk.reset();
        set.services.dmArtDetails = nullptr;
        set.services.dmPakendiMaterjalid = nullptr;
        artDetails.reset();
        pakendiMaterjalid.reset();
        set.services.dmArtVar = nullptr;
        artVar.reset();
        // The modules above were made over ladu and partners, and ladu over partners, so these two
        // go last.
        ladu.reset();
        partners.reset();
    }
    void TearDown() override {
        // The modules refer to zq, which the base class provides, so they must go before its
        // tear-down.
        releaseModules();
        MainLaduTest::TearDown();
    }

    WindowServicesSet set;
    std::unique_ptr<zq::warehouse::TVarunaLDokWindows> windows;
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
    std::unique_ptr<zq::ledger::artvar::TdmArtVar> artVar;
    std::unique_ptr<zq::ledger::pakmat::TdmPakendiMaterjalid> pakendiMaterjalid;
    std::unique_ptr<zq::ledger::artdetails::TdmArtDetails> artDetails;
    std::unique_ptr<zq::ledger::doklog::TdmDokKirjad> dokKirjad;
    std::unique_ptr<zq::ledger::pricelists::TdmHinnakirjad> hk;
    std::unique_ptr<zq::ledger::terms::TdmTingimused> tingimused;
    std::unique_ptr<zq::ledger::kaugmyyk::TdmKaugMyykKmReg> kaugMyyk;
    std::unique_ptr<zq::warehouse::TdmOtsijaLadu> otsija;
};

} // namespace zq::test
