/*
 * Builds a logged-in company with an area in which tests open real entry windows, and takes it all
 * down again. The fixture is itself the owner that the window manager asks for modules,
 * preferences and counters, so a test steers the windows by setting members such as preferences or
 * emptyWhenPasted. SetUp goes from the login through the company and the lookup broker to the area
 * and the window manager, each built on what came before, and TearDown goes back the other way. A
 * derived fixture calls SetUp of this one first and its TearDown last.
 */
#pragma once

#include "core/db/datasetmodel.h"
#include "core/db/querydataset.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/desktop_ui/fmkanne.h"
#include "finance/desktop_ui/kanne_windows.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/desktop/dmkannedesktop.h"
#include "registers/register_pickers_finance.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/window_services.h"
#include "ui/lookup/otsija.h"

#include <QAbstractProxyModel>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <memory>
#include <optional>

namespace zq::test {

// The demo company opened by the finance main data module, its lookup
// broker, a client area with the entry windows of a main window, and
// scripted dialogs; helpers read company rows as the database owner.
class KanneWindowTest : public MainDataTest, public zq::finance::TKanneWindowsOwner {
protected:
    // --- what the entry windows ask of the main window -----------------------
    std::unique_ptr<zq::journal::TdmKanne> MakeKanneModule() override {
        // Needs the company and the broker, so a window can be opened only after SetUp has made
        // both.
        return std::make_unique<zq::posting::TdmKanneDesktop>(zq(), *broker);
    }
    int Lugeja() const override { return lugeja; }
    int Kliendihaldur() const override { return 0; }
    void SetPanelText(int panel, const QString& text) override { panels[panel] = text; }
    // The preferences of the main data unless a test gives its own.
    zq::finance::TKanneWindowPreferences KanneWindowPreferences() const override {
        // Looked up at each call, so a test can set its own values after SetUp as well.
        if (preferences)
            return *preferences;
        const auto& main = static_cast<const zq::ledger::TdmZQMainData&>(*dm);
        zq::finance::TKanneWindowPreferences p;
        p.BalanceOnWrongSide = main.Preferences().TasakaalValesti();
        p.SelgitusLopust = main.Preferences().SelgitusLopust();
        return p;
    }
    bool EmptyWhenPasted() const override { return emptyWhenPasted; }

    void SetUp() override {
        MainDataTest::SetUp();
        // The hook runs once the base has prepared the databases and before the login reads them.
        beforeLogin();
        // The scripted dialogs are in place from before the login until the last module is gone,
        // so questions asked on opening and on closing both reach them.
        m_dialogsScope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance,
                                                         &mainDataHost);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        broker = std::make_unique<zq::lookup::TdmOtsija>(zq());
        // The services hold plain pointers, while dm and broker stay owned by the fixture.
        set.services.dmMainData = dm.get();
        set.services.dmOtsija = broker.get();
        // The chart, sub-account and currency pickers of the registers.
        zq::registers::installFinanceRegisterPickers(*broker, set.services);
        area = std::make_unique<QMdiArea>();
        area->resize(1200, 800);
        // The tests work with keys and mnemonics, which need an active window, so SetUp waits
        // until the area is one.
        area->show();
        area->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(area.get()));
        windows = std::make_unique<zq::finance::TKanneWindows>(*area, set.services, zq(), koopiaHeadId, this);
    }
    void TearDown() override {
        // The windows free their modules; the dialogs of closing are answered No.
        for (zq::finance::TfmKanne* w : windows->Windows()) {
            // A window may have no module, so that is tested before the entry is cancelled.
            if (w->Kanne() && (w->GetState() == 3 || w->GetState() == 5))
                w->Kanne()->CancelKanne(true);
            // Deleting the frame takes the entry window with it and sends it no close event.
            delete w->parentWidget();
        }
        // The manager refers to the area, the services and the company, and the broker to the
        // company, so each goes before what it uses.
        windows.reset();
        area.reset();
        broker.reset();
        dm.reset();
        m_dialogsScope.reset();
        MainDataTest::TearDown();
    }

    // Central rows a test needs before the user logs in.
    virtual void beforeLogin() {}

    zq::ledger::TdmZQMainData& zq() { return static_cast<zq::ledger::TdmZQMainData&>(*dm); }

    QVariant value(const QString& sql, const QVariantMap& params = {}) {
        return selectAsOwner(sysFirma, sql, params);
    }

    // A posted entry of two balanced rows, made through a module of its own.
    int postedEntry(const QString& amount = QStringLiteral("25.50"),
                    const QString& selgitus = QStringLiteral("Kontoriteenus")) {
        zq::journal::TdmKanne k(zq());
        const int id = k.NewKanne(0);
        zq::db::QueryDataSet& head = k.quKandeHead();
        head.edit();
        head.setValue(QStringLiteral("KANDE_SELGITUS"), selgitus);
        head.post();
        // With the default amount, account 1200 gets D_SUM and D_SUM_VAL 25.50 and account 4000
        // gets K_SUM and K_SUM_VAL 25.50. The currency is EUR, so both sums of a row are the same
        // and the entry balances.
        for (const auto& [konto, debit] :
             {std::pair{QStringLiteral("1200"), true}, {QStringLiteral("4000"), false}}) {
            zq::db::QueryDataSet& rows = k.quKandeRead();
            rows.append();
            rows.setValue(QStringLiteral("HEAD_ID"), id);
            rows.setValue(QStringLiteral("KONTO_NR"), konto);
            rows.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
            const QString side = debit ? QStringLiteral("D_SUM") : QStringLiteral("K_SUM");
            rows.setValue(side + QStringLiteral("_VAL"),
                          QVariant::fromValue(zq::Decimal::fromString(amount)));
            rows.setValue(side, QVariant::fromValue(zq::Decimal::fromString(amount)));
            rows.post();
        }
        // A refused posting fails the test here, yet the id is still returned and the module
        // closed.
        EXPECT_EQ(k.PostKanne(true), 0);
        k.CloseKanne(true);
        return id;
    }

    // Null when no window is open and also when several are, so callers check the pointer.
    zq::finance::TfmKanne* onlyWindow() {
        const QList<zq::finance::TfmKanne*> all = windows->Windows();
        return all.size() == 1 ? all.first() : nullptr;
    }

    zq::util::ScriptedUserDialogs dialogs;
    WindowServicesSet set;
    std::unique_ptr<zq::lookup::TdmOtsija> broker;
    std::unique_ptr<QMdiArea> area;
    std::unique_ptr<zq::finance::TKanneWindows> windows;
    int koopiaHeadId = -1;
    int lugeja = 0;
    QMap<int, QString> panels;
    std::optional<zq::finance::TKanneWindowPreferences> preferences;
    bool emptyWhenPasted = false;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_dialogsScope;
};

} // namespace zq::test
