#pragma once

#include "payroll/calc/otsijapalk.h"
#include "payroll/calc/toopalkfirma.h"
#include "tests/registers/persons_ui/isikukaart_window_fixture.h"

#include <memory>

namespace zq::test {

// The card window's services with the payroll program's broker over the
// company payroll module, for the payroll's own person windows and pickers.
class IsikuKaartPalkWindowTest : public IsikuKaartWindowTest {
protected:
    void TearDown() override {
        teenused.otsija = nullptr;
        otsijaPalk.reset();
        palk.reset();
        IsikuKaartWindowTest::TearDown();
    }
    zq::payroll::TdmOtsijaPalk& makeOtsijaPalk() {
        palk = std::make_unique<zq::payroll::TdmTooPalkFirma>(zq());
        otsijaPalk = std::make_unique<zq::payroll::TdmOtsijaPalk>(zq(), *palk);
        teenused.otsija = otsijaPalk.get();
        return *otsijaPalk;
    }

    std::unique_ptr<zq::payroll::TdmTooPalkFirma> palk;
    std::unique_ptr<zq::payroll::TdmOtsijaPalk> otsijaPalk;
};

} // namespace zq::test
