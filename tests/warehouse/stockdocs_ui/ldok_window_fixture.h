/*
 * Gives every test a logged-in demo company and a visible, active QMdiArea, so that real key
 * events reach real document windows. SetUp builds from the bottom up: login and company first,
 * then the modules made on them, then the bundle of services that a window receives. newWindow()
 * makes a document window from that bundle and a type found in sets, and show() places it in the
 * area. TearDown lets go in the opposite direction, because the later objects lean on the earlier
 * ones.
 */
#pragma once

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/doklog/dokkirjad.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "posting/docdesc/dokdescsets.h"
#include "registers/register_list.h"
#include "registers/register_pickers_items.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/window_services.h"
#include "ui/lookup/otsija.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <memory>

namespace zq::test {

// The demo company opened by the finance main data module with the
// warehouse modules a program makes (the main data module, the lookup
// broker, the description sets), a client area for the windows and
// scripted dialogs; helpers read company rows as the database owner.
class LDokWindowTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        m_dialogsScope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        partners = std::make_unique<zq::partners::TdmPartnerData>(zq());
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zq(), *partners);
        // The lambda reads ladu when it is called, not when it is made, so ladu has to outlive
        // every request dokKirjad can make for the transaction.
        dokKirjad = std::make_unique<zq::ledger::doklog::TdmDokKirjad>(
            zq(), *partners, [this]() -> zq::db::Transaction& { return ladu->trOtsiLDok(); });
        broker = std::make_unique<zq::warehouse::TdmOtsijaLadu>(zq(), *ladu);
        sets = std::make_unique<zq::posting::TDokDescSets>(sysCentral, sysFirma);
        sets->LoadDokTypes(false);
        set.services.dmMainData = dm.get();
        set.services.dmOtsija = broker.get();
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
        // The item chooser and the payment-term list of the registers.
        zq::registers::installWarehousePickers(*broker, broker->ArtikkelPicker, set.services,
                                               [] { return zq::registers::kModeReadOnly; });
        services = std::make_unique<zq::stockdocs::TLDokWindowServices>(
            zq::stockdocs::TLDokWindowServices{set.services, zq(), *broker, *sets, ladu.get()});
        services->dmDokKirjad = dokKirjad.get();
        area = std::make_unique<QMdiArea>();
        area->resize(1200, 900);
        area->show();
        area->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(area.get()));
    }
    void TearDown() override {
        // subWindowList() returns a list of its own, so deleting a subwindow inside the loop does
        // not disturb the iteration.
        for (QMdiSubWindow* sub : area->subWindowList()) {
            auto* w = qobject_cast<zq::stockdocs::TfmLDokMDI*>(sub->widget());
            // The tests meet state 5 on a new document and 3 on a confirmed one being changed.
            // Such work is cancelled on the engine itself, without the question btCancel asks.
            if (w && w->Desktop() && (w->GetState() == 3 || w->GetState() == 5))
                w->Desktop()->CancelEdit();
            delete sub;
        }
        // The resets are explicit because the members would otherwise be destroyed with the
        // fixture object, after MainDataTest::TearDown() has run.
        area.reset();
        services.reset();
        sets.reset();
        broker.reset();
        dokKirjad.reset();
        ladu.reset();
        partners.reset();
        dm.reset();
        m_dialogsScope.reset();
        MainDataTest::TearDown();
    }

    // The cast holds because SetUp() puts a TdmZQMainData into the inherited dm; use it only
    // between that point and TearDown().
    zq::ledger::TdmZQMainData& zq() { return static_cast<zq::ledger::TdmZQMainData&>(*dm); }

    QVariant value(const QString& sql, const QVariantMap& params = {}) {
        return selectAsOwner(sysFirma, sql, params);
    }

    // Hands out the description that sets owns, not a copy, so a change made through the
    // reference, as in the caption test, reaches the windows of that type.
    zq::posting::LDokFullDesc& type(const char* code) {
        zq::posting::LDokFullDesc* desc = sets->findStock(QLatin1String(code), QLatin1String(code));
        EXPECT_NE(desc, nullptr) << code;
        return *desc;
    }

    // The window shown in the client area, active and focused.
    zq::stockdocs::TfmLDokMDI* show(zq::stockdocs::TfmLDokMDI* window) {
        if (!window)
            return nullptr;
        // The area wraps the window in a subwindow, which becomes its parent; tests reach it
        // through parentWidget() when they need to close the window.
        QMdiSubWindow* sub = area->addSubWindow(window);
        sub->resize(1100, 850);
        sub->show();
        area->setActiveSubWindow(sub);
        QApplication::processEvents();
        return window;
    }

    zq::stockdocs::TfmLDokMDI* newWindow(const char* code) {
        return show(zq::stockdocs::TfmLDokMDI::NewDocument(*services, type(code)));
    }

    zq::util::ScriptedUserDialogs dialogs;
    WindowServicesSet set;
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
    std::unique_ptr<zq::ledger::doklog::TdmDokKirjad> dokKirjad;
    std::unique_ptr<zq::warehouse::TdmOtsijaLadu> broker;
    std::unique_ptr<zq::posting::TDokDescSets> sets;
    std::unique_ptr<zq::stockdocs::TLDokWindowServices> services;
    std::unique_ptr<QMdiArea> area;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_dialogsScope;
};

} // namespace zq::test
