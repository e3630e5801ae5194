/*
 * Puts cash-document windows into a real, active client area, so a test can type into them as a
 * user does and then read the stored result from the company database. SetUp logs in, builds the
 * data modules and bundles them into the services a window is made with. A test opens a window
 * with those services, passes it to show, enters text with type, and checks with state, value and
 * saw. The area and the modules are shared by all windows of one test, and TearDown closes the
 * windows before the modules they work on.
 */
#pragma once

// The cash-document window over its engine in the demo company, with the
// warehouse program's modules: the main data module, its lookup broker and
// the description sets, a client area and scripted dialogs.

#include "core/db/querydataset.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "posting/docdesc/dokdescsets.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/window_services.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/sales/dmrdokdesktop.h"
#include "warehouse/sales_ui/fmrdokmdi.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <memory>

namespace zq::test {

using zq::sales::TfmRDokMDI;

class RDokWindow : public MainDataTest {
protected:
    // Each step uses the ones before it: the modules need the open company, and services is built
    // from set.services, whose pointers must be filled by then.
    void SetUp() override {
        MainDataTest::SetUp();
        m_dialogsScope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        partners = std::make_unique<zq::partners::TdmPartnerData>(zq());
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zq(), *partners);
        otsija = std::make_unique<zq::warehouse::TdmOtsijaLadu>(zq(), *ladu);
        sets = std::make_unique<zq::posting::TDokDescSets>(sysCentral, sysFirma);
        // Reads the document types into the sets; the lookup by code in type finds nothing without
        // it.
        sets->LoadDokTypes(false);
        set.services.dmMainData = dm.get();
        set.services.dmOtsija = otsija.get();
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
        services = std::make_unique<zq::sales::TRDokWindowServices>(
            zq::sales::TRDokWindowServices{set.services, zq(), *otsija});
        area = std::make_unique<QMdiArea>();
        area->resize(900, 700);
        area->show();
        area->activateWindow();
        // Keyboard focus moves only within an active window, so typing into an edit would go
        // astray if the test went on earlier.
        ASSERT_TRUE(QTest::qWaitForWindowActive(area.get()));
    }
    void TearDown() override {
        // subWindowList returns a list of its own, so deleting the windows while going through it
        // does not disturb the loop.
        for (QMdiSubWindow* sub : area->subWindowList()) {
            auto* w = qobject_cast<TfmRDokMDI*>(sub->widget());
            // In states 3 and 5 an edit is still open. It is cancelled first, so a test may end in
            // the middle of an entry.
            if (w && w->Engine() && (w->GetState() == 3 || w->GetState() == 5))
                w->Engine()->CancelEdit();
            delete sub;
        }
        // The area goes before the services and modules, and those go in the reverse of the order
        // they were built.
        area.reset();
        services.reset();
        sets.reset();
        otsija.reset();
        ladu.reset();
        partners.reset();
        dm.reset();
        m_dialogsScope.reset();
        MainDataTest::TearDown();
    }
    zq::ledger::TdmZQMainData& zq() { return static_cast<zq::ledger::TdmZQMainData&>(*dm); }
    // Looks the code up among the cash documents; it stands in both of the first two parts of the
    // key.
    zq::posting::RDokFullDesc& type(const char* code) {
        zq::posting::RDokFullDesc* desc = sets->cashSet().Find({QLatin1String(code), QLatin1String(code), 1});
        EXPECT_NE(desc, nullptr) << code;
        return *desc;
    }
    // Passes a null window straight back, so the caller can check the result of an opening in one
    // place. Otherwise the area takes the window over, and TearDown deletes it with its frame. The
    // events are processed so that showing and activating have taken effect on return.
    TfmRDokMDI* show(TfmRDokMDI* window) {
        if (!window)
            return nullptr;
        QMdiSubWindow* sub = area->addSubWindow(window);
        sub->show();
        area->setActiveSubWindow(sub);
        QApplication::processEvents();
        return window;
    }
    // Clicks into the edit, replaces its text with typed keys and leaves it
    // with Tab, so that the text is written into the record.
    void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        QApplication::processEvents();
        edit->selectAll();
        // Deletes the selected text by itself, so an empty new text leaves the edit empty.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    }
    QVariant value(const QString& sql, const QVariantMap& params = {}) {
        return selectAsOwner(sysFirma, sql, params);
    }
    int state(int id) {
        return value(QStringLiteral("SELECT STATE FROM R_DOK WHERE R_DOK_HEAD_ID = :ID"),
                     {{QStringLiteral("ID"), id}})
            .toInt();
    }
    // Searches all dialogs recorded since the test began, so one raised by an earlier step counts
    // too. The comparison minds upper and lower case.
    bool saw(const QString& fragment) const {
        for (const auto& call : dialogs.Recorded())
            if (call.text.contains(fragment) || call.caption.contains(fragment))
                return true;
        return false;
    }

    // Declared before the scope that refers to it, so it is destroyed after it.
    zq::util::ScriptedUserDialogs dialogs;
    WindowServicesSet set;
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
    std::unique_ptr<zq::warehouse::TdmOtsijaLadu> otsija;
    std::unique_ptr<zq::posting::TDokDescSets> sets;
    std::unique_ptr<zq::sales::TRDokWindowServices> services;
    std::unique_ptr<QMdiArea> area;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_dialogsScope;
};

} // namespace zq::test
