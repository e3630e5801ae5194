/*
 * Sets up the demo company with the warehouse, partner and terms modules, and the lookup service
 * that opens the partner pickers. SetUp makes the modules first, hands them to the window services
 * and installs the pickers last, since these are given both the lookup service and the services.
 * The helpers then type, click and read lists on behalf of the tests.
 */
#pragma once

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "registers/fmpartnlistfin.h"
#include "registers/register_pickers_partner.h"
#include "tests/ledger/ladumaindata/ladumaindata_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/lookup/otsija.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace zq::test {

// The finance program's modules over the demo company with the partner
// pickers installed as the start-up installs them.
class PartnListFinTest : public LaduMainDataTest {
protected:
    void SetUp() override {
        LaduMainDataTest::SetUp();
        // Runs before openLadu(), so what a test changes here is in place when the modules are
        // opened.
        beforeLogin();
        openLadu();
        openTingimused();
        otsija = std::make_unique<zq::lookup::TdmOtsija>(zq());
        otsija->setPartnerData(partners.get());
        set.services.dmMainData = &zq();
        set.services.dmOtsija = otsija.get();
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
        set.services.dmTingimused = tingimused.get();
        zq::registers::installPartnerPickers(*otsija, set.services);
    }
    // What a test changes in the central database before the user logs in.
    virtual void beforeLogin() {}
    void TearDown() override {
        // A step whose window never came up must not fire in a later test. The QPointer is null
        // for a timer already gone, and deleting null does nothing.
        for (const QPointer<QTimer>& t : timers)
            delete t.data();
        // Released before the base class takes down the modules that it points to.
        otsija.reset();
        LaduMainDataTest::TearDown();
    }
    void whenModal(std::function<void(QWidget*)> step, QWidget* except = nullptr) {
        timers.push_back(zq::test::whenModal(std::move(step), except));
    }
    // Key presses of any text, letters beyond ASCII too.
    static void typeInto(QLineEdit* edit, const QString& text) {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    static QStringList column(zq::ui::TfmListBaas& list, const QString& field) {
        QStringList out;
        zq::db::DataSet* ds = list.GetDataSet();
        if (!ds || !ds->isActive())
            return out;
        // Walks the list's own dataset, so the current row moves. It ends on the first row, not on
        // the one the test had selected.
        for (ds->first(); !ds->eof(); ds->next())
            out << ds->value(field).toString().trimmed();
        ds->first();
        return out;
    }
    // Gives 0 when the account number is null.
    int linked(int partId) {
        return value(QStringLiteral("SELECT ALLKONTO_NR FROM PART_AK_VAST WHERE PART_ID = :P AND AKG_ID = 1"),
                     {{QStringLiteral("P"), partId}})
            .toInt();
    }
    // What the list showed when it opened, and how it ended.
    struct Seen {
        QString kood, nimi, focus, caption, koodLabel;
        QStringList rows;
    };

    WindowServicesSet set;
    std::unique_ptr<zq::lookup::TdmOtsija> otsija;
    std::vector<QPointer<QTimer>> timers;
};

} // namespace zq::test
