// The main window's scanner setup sheet entry "Süsteem" / "Lisaseaded" /
// "Inventuuri API seadistus leht": shown only to the administrator role of
// a company that uses the scanner interface.
#include "tests/warehouse/shell/warehouse_shell_fixture.h"

#include "shell/common/fmeelistused.h"
#include "tests/support/window_services.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>

using namespace zq::warehouse;

namespace zq::test {
namespace {

class InvSeadedMenuTest : public MainLaduTest {
protected:
    TfmMainLadu& companyOpen(int isAdmin, const QString& apiKey) {
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE KASUTAJAD SET IS_ADMIN = :A WHERE KASUTAJA = 'DEMO'"),
                     QStringLiteral("UPDATE FIRMAD SET INV_APIKEY = :K WHERE FIR_KOOD = 'DEMO'")},
                    {{QStringLiteral("A"), isAdmin}, {QStringLiteral("K"), apiKey}});
        TfmMainLadu& w = loggedIn();
        set.services.dmMainData = zq.get();
        w.setWindowServices(&set.services);
        EXPECT_TRUE(w.OpenFirma(QString(), true));
        return w;
    }
    void TearDown() override {
        if (window)
            window->ReleaseCompany();
        MainLaduTest::TearDown();
    }
    // The entry as the user finds it when opening "Süsteem".
    bool entryShown() {
        auto* systeem = window->findChild<QMenu*>(QStringLiteral("miSysteem"));
        EXPECT_NE(systeem, nullptr);
        if (!systeem)
            return false;
        Q_EMIT systeem->aboutToShow();
        auto* entry = window->findChild<QAction*>(QStringLiteral("mnuInvApiKeyPrint"));
        auto* lisaseaded = window->findChild<QMenu*>(QStringLiteral("miLisaseaded"));
        EXPECT_NE(entry, nullptr);
        EXPECT_NE(lisaseaded, nullptr);
        if (!entry || !lisaseaded)
            return false;
        EXPECT_EQ(entry->text(), QStringLiteral("Inventuuri API seadistus leht"));
        EXPECT_EQ(lisaseaded->title(), QStringLiteral("Lisaseaded"));
        return entry->isVisible() && lisaseaded->menuAction()->isVisible();
    }
    WindowServicesSet set;
};

TEST_F(InvSeadedMenuTest, OnlyTheAdministratorOfAScannerCompanySeesTheEntry) {
    struct Case {
        int isAdmin;
        const char* key;
        bool shown;
    };
    for (const Case c : {Case{1, "firma-voti", true}, Case{0, "firma-voti", false}, Case{1, "", false}}) {
        SCOPED_TRACE(testing::Message() << "admin " << c.isAdmin << " key '" << c.key << "'");
        companyOpen(c.isAdmin, QString::fromLatin1(c.key));
        EXPECT_EQ(entryShown(), c.shown);
        EXPECT_EQ(window->InvApiKeyPrintAllowed(), c.shown);
        window->ReleaseCompany();
        window.reset();
        zq.reset();
    }
}

// The preferences' hand-scanner group is there for a scanner company, and
// its "Trüki seadistusleht" is enabled for the administrator role only.
TEST_F(InvSeadedMenuTest, ThePreferencesSetupSheetButtonIsForTheAdministratorOnly) {
    struct Case {
        int isAdmin;
        const char* key;
        bool shown, enabled;
    };
    for (const Case c :
         {Case{1, "firma-voti", true, true}, Case{0, "firma-voti", true, false}, Case{1, "", false, false}}) {
        SCOPED_TRACE(testing::Message() << "admin " << c.isAdmin << " key '" << c.key << "'");
        TfmMainLadu& w = companyOpen(c.isAdmin, QString::fromLatin1(c.key));
        auto prefs = std::make_unique<zq::shell::TfmEelistused>(*zq, zq::ledger::TZQProgram::Warehouse);
        w.setPreferences(prefs.get());
        auto* systeem = w.findChild<QMenu*>(QStringLiteral("miSysteem"));
        ASSERT_NE(systeem, nullptr);
        Q_EMIT systeem->aboutToShow();
        auto* group = prefs->findChild<QGroupBox*>(QStringLiteral("grKasiSkanner"));
        ASSERT_NE(group, nullptr);
        auto* button = group->findChild<QPushButton*>(QStringLiteral("btTrykiInvSeadistusleht"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QStringLiteral("Trüki seadistusleht"));
        EXPECT_EQ(!group->isHidden(), c.shown);
        EXPECT_EQ(button->isEnabled(), c.enabled);
        w.setPreferences(nullptr);
        prefs.reset();
        window->ReleaseCompany();
        window.reset();
        zq.reset();
    }
}

} // namespace
} // namespace zq::test
