#pragma once

#include "ledger/pricelists/hinnakirjad.h"
#include "tests/ledger/ladumaindata/ladumaindata_fixture.h"

#include <memory>

namespace zq::test {

// The demo company opened by the finance module with the partner module,
// the warehouse module and the price-list module made after the login, as
// the programs make them.
class HinnakirjadTest : public LaduMainDataTest {
protected:
    void TearDown() override {
        hk.reset();
        LaduMainDataTest::TearDown();
    }
    zq::ledger::pricelists::TdmHinnakirjad& openHinnakirjad() {
        hk.reset();
        openLadu();
        return makeHinnakirjad();
    }
    // The price-list module over the modules made already.
    zq::ledger::pricelists::TdmHinnakirjad& makeHinnakirjad() {
        hk = std::make_unique<zq::ledger::pricelists::TdmHinnakirjad>(zq(), *partners, *ladu);
        return *hk;
    }

    std::unique_ptr<zq::ledger::pricelists::TdmHinnakirjad> hk;
};

} // namespace zq::test
