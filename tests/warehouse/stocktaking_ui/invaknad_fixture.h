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

#include <functional>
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
    // The main window as the windows see it: it makes acts of the demo
    // company, notes the acts and documents opened (and opens no window),
    // keeps no searches and shows the dialogs as the test says (unset:
    // exec()).
    struct Host : zq::stocktaking::TInvAknadHost {
        explicit Host(InvAknad& owner)
            : test(owner) {}
        int TeeUusAkt(const InvValikuTingimused& t) override {
            test.made.push_back(t);
            zq::stocktaking::TdmInvAktData a(test.zq(), 0, true);
            return a.TeeUusAkt(zq::stocktaking::invUusAkt(t));
        }
        QWidget* OpenInvAkt(int id, int tyyp) override {
            test.opened << QStringLiteral("%1:%2").arg(id).arg(tyyp);
            return nullptr;
        }
        void OpenLDok(int head, int read) override {
            openedDocs << QStringLiteral("%1:%2").arg(head).arg(read);
        }
        bool KeepSearches() override { return false; }
        int RunModal(QDialog& dialog) override { return runModal ? runModal(dialog) : dialog.exec(); }
        InvAknad& test;
        QStringList openedDocs;
        std::function<int(QDialog&)> runModal;
    };

    void SetUp() override {
        InvAktTest::SetUp();
        seedStock();
        otsija = std::make_unique<zq::lookup::TdmOtsija>(zq());
        set.services.dmMainData = dm.get();
        services = std::make_unique<zq::stocktaking::TInvAknadServices>(
            zq::stocktaking::TInvAknadServices{set.services, zq()});
        services->dmOtsija = otsija.get();
        services->host = &host;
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
    Host host{*this};
    std::unique_ptr<QWidget> window;
};

} // namespace zq::test
