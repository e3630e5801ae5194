#pragma once

#include "core/db/querydataset.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"
#include "tests/warehouse/stocktaking/invakt_fixture.h"
#include "ui/lookup/otsija.h"
#include "warehouse/stocktaking/dminvaktdata.h"
#include "warehouse/stocktaking/invvalik.h"
#include "warehouse/stocktaking_ui/fmuusinventuur.h"
#include "warehouse/stocktaking_ui/invaknad.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <memory>
#include <vector>

namespace zq::test {

using zq::stocktaking::InvValikuTingimused;
using zq::stocktaking::TfmUusInventuur;

// The stocktaking windows' services over the demo company with the test's
// stock: acts are made and opened as the main window would, and the
// openings recorded.
class InvAknad : public InvAktTest {
protected:
    void SetUp() override {
        InvAktTest::SetUp();
        seedStock();
        otsija = std::make_unique<zq::lookup::TdmOtsija>(zq());
        set.services.dmMainData = dm.get();
        services = std::make_unique<zq::stocktaking::TInvAknadServices>(
            zq::stocktaking::TInvAknadServices{set.services, zq()});
        services->dmOtsija = otsija.get();
        services->TeeUusAkt = [this](const InvValikuTingimused& t) {
            made.push_back(t);
            zq::stocktaking::TdmInvAktData a(zq(), 0, true);
            return a.TeeUusAkt(zq::stocktaking::invUusAkt(t));
        };
        services->OpenInvAkt = [this](int id, int tyyp) {
            opened << QStringLiteral("%1:%2").arg(id).arg(tyyp);
            return nullptr;
        };
    }
    void TearDown() override {
        window.reset();
        services.reset();
        otsija.reset();
        InvAktTest::TearDown();
    }
    template <class W> void show(W& w) {
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // The dialog filled for the main warehouse and the test's items.
    void fill(TfmUusInventuur& d, const QString& date) {
        zq::test::child<QComboBox>(d, QStringLiteral("dblcOmaLadu"))
            ->setCurrentIndex(zq::test::child<QComboBox>(d, QStringLiteral("dblcOmaLadu"))
                                  ->findText(QStringLiteral("Põhiladu")));
        type(zq::test::child<QLineEdit>(d, QStringLiteral("edKuupaev")), date);
        type(zq::test::child<QLineEdit>(d, QStringLiteral("edNimi")), QStringLiteral("Jaanuar"));
        type(zq::test::child<QLineEdit>(d, QStringLiteral("edArtiklid")),
             QStringLiteral("T_PLIIATS;T_VIHIK;T_VANA"));
    }
    static QStringList rows(zq::db::QueryDataSet& q, const char* column) {
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.value(QLatin1String(column)).toString().trimmed();
        return out;
    }

    WindowServicesSet set;
    std::unique_ptr<zq::lookup::TdmOtsija> otsija;
    std::unique_ptr<zq::stocktaking::TInvAknadServices> services;
    std::vector<InvValikuTingimused> made;
    QStringList opened;
    std::unique_ptr<QWidget> window;
};

} // namespace zq::test
