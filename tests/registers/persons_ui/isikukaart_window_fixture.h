#pragma once

#include "registers/persons_ui/fmisikukaartedit.h"
#include "tests/registers/persons/isikukaardid_fixture.h"
#include "tests/support/window_services.h"
#include "tests/ui/attachments/recording_opener.h"
#include "ui/lookup/otsija.h"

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
        teenused.aknad = &aknad;
    }
    void TearDown() override {
        teenused.otsija = nullptr;
        otsija.reset();
        IsikuKaardidTest::TearDown();
    }
    std::unique_ptr<zq::persons::TfmIsikuKaartEdit> aken(int id, int versioon, bool uus = false,
                                                         const QString& eesnimi = {}) {
        auto w = std::make_unique<zq::persons::TfmIsikuKaartEdit>(set.services, teenused, nullptr, eesnimi,
                                                                  uus, versioon, id);
        w->AfterConstruction();
        return w;
    }
    // The shared broker answering the payroll program's kinds, as the card
    // window gets it.
    zq::lookup::TdmOtsija& makeOtsija() {
        otsija = std::make_unique<zq::lookup::TdmOtsija>(zq(), zq::lookup::TdmOtsija::Program::Payroll);
        teenused.otsija = otsija.get();
        return *otsija;
    }

    WindowServicesSet set;
    RecordingOpener opener;
    // The main window's side: what the windows asked to open and refresh.
    struct TAknad : zq::persons::TIsikuKaartAknad {
        TAknad(std::vector<std::pair<int, int>>& avatud, std::vector<int>& uuendatud, QStringList& uued)
            : avatud(avatud)
            , uuendatud(uuendatud)
            , uued(uued) {}
        void avaKaart(int id, int versioon) override { avatud.push_back({id, versioon}); }
        void uusKaart(const QString& eesnimi) override { uued << eesnimi; }
        void uuendaKaardid(int id, QWidget*) override { uuendatud.push_back(id); }
        std::vector<std::pair<int, int>>& avatud;
        std::vector<int>& uuendatud;
        QStringList& uued;
    };
    zq::persons::TIsikuKaartAknaTeenused teenused;
    std::vector<std::pair<int, int>> avatud;
    std::vector<int> uuendatud;
    QStringList uued;
    TAknad aknad{avatud, uuendatud, uued};
    std::unique_ptr<zq::lookup::TdmOtsija> otsija;
};

} // namespace zq::test
