#pragma once

#include "payroll/calc/otsijapalk.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/persons_ui/fmisikukaartedit.h"
#include "tests/payroll/persons/isikukaardid_fixture.h"
#include "tests/support/window_services.h"
#include "tests/ui/attachments/recording_opener.h"

#include <memory>

namespace zq::test {

// The demo company with the person card modules and the services of the
// card window as the payroll program fills them; the windows the card asks
// to open are recorded.
class IsikuKaartWindowTest : public IsikuKaardidTest {
protected:
    void SetUp() override {
        IsikuKaardidTest::SetUp();
        openKaardid();
        set.services.dmMainData = &zq();
        teenused.isikuKaardid = kaardid.get();
        teenused.avaja = &opener;
        teenused.avaKaart = [this](int id, int versioon) { avatud.push_back({id, versioon}); };
        teenused.uuendaKaardid = [this](int id, QWidget*) { uuendatud.push_back(id); };
    }
    void TearDown() override {
        otsija.reset();
        palk.reset();
        IsikuKaardidTest::TearDown();
    }
    std::unique_ptr<zq::payroll::TfmIsikuKaartEdit> aken(int id, int versioon, bool uus = false,
                                                         const QString& eesnimi = {}) {
        auto w = std::make_unique<zq::payroll::TfmIsikuKaartEdit>(set.services, teenused, nullptr, eesnimi,
                                                                  uus, versioon, id);
        w->AfterConstruction();
        return w;
    }
    zq::payroll::TdmOtsijaPalk& makeOtsija() {
        palk = std::make_unique<zq::payroll::TdmTooPalkFirma>(zq());
        otsija = std::make_unique<zq::payroll::TdmOtsijaPalk>(zq(), *palk);
        teenused.otsija = otsija.get();
        return *otsija;
    }

    WindowServicesSet set;
    RecordingOpener opener;
    zq::payroll::TIsikuKaartAknaTeenused teenused;
    std::vector<std::pair<int, int>> avatud;
    std::vector<int> uuendatud;
    std::unique_ptr<zq::payroll::TdmTooPalkFirma> palk;
    std::unique_ptr<zq::payroll::TdmOtsijaPalk> otsija;
};

} // namespace zq::test
