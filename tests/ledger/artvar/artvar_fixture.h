#pragma once

#include "ledger/artvar/artvar.h"
#include "tests/ledger/ladumaindata/ladumaindata_fixture.h"

#include <functional>
#include <memory>

namespace zq::test {

// The demo company opened by the finance module with the partner module,
// the warehouse module and the item-property module made after the login,
// as the programs make them.
class ArtVarTest : public LaduMainDataTest {
protected:
    void TearDown() override {
        artVar.reset();
        LaduMainDataTest::TearDown();
    }
    zq::ledger::artvar::TdmArtVar& openArtVar() {
        artVar.reset();
        openLadu();
        artVar = std::make_unique<zq::ledger::artvar::TdmArtVar>(
            zq(), *partners, *ladu,
            [this](int tyypId, zq::db::Transaction& tr) { return ChooseArtVarVar(tyypId, tr); });
        return *artVar;
    }
    // The choice-value picker the module was made with, as the warehouse
    // program gives one: the test says what it answers (none chosen unless
    // it does).
    std::function<int(int tyypId, zq::db::Transaction& tr)> ChooseArtVarVar = [](int, zq::db::Transaction&) {
        return 0;
    };

    std::unique_ptr<zq::ledger::artvar::TdmArtVar> artVar;
};

} // namespace zq::test
