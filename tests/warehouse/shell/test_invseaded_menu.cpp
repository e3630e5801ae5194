// The main window's scanner setup sheet entry "Süsteem" / "Lisaseaded" /
// "Inventuuri API seadistus leht": shown only to the administrator role of
// a company that uses the scanner interface.
#include "tests/warehouse/shell/warehouse_shell_fixture.h"

#include "shell/common/fmeelistused.h"
#include "tests/support/window_services.h"
#include "warehouse/shell/kasiskanner_seaded.h"
#include "warehouse/shell/systeem_commands.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace zq::warehouse;

namespace zq::test {
namespace {

// Writes an administrator flag and a scanner key for the demo user and company, opens the main
// window on them and checks what the menu entry, the preferences group and the stored parameters
// make of the pair. companyOpen comes first in each test, as entryShown and the test bodies work
// on the window and zq it leaves behind. Where a test loops over cases, every pass ends by taking
// both down, so the next one logs in afresh on its own flag and key.
class InvSeadedMenuTest : public MainLaduTest {
protected:
    // Both rows are written before loggedIn and OpenFirma, so the session and the company start
    // from them whichever of the two steps reads them.
    TfmMainLadu& companyOpen(int isAdmin, const QString& apiKey) {
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE KASUTAJAD SET IS_ADMIN = :A WHERE KASUTAJA = 'DEMO'"),
                     QStringLiteral("UPDATE FIRMAD SET INV_APIKEY = :K WHERE FIR_KOOD = 'DEMO'")},
                    {{QStringLiteral("A"), isAdmin}, {QStringLiteral("K"), apiKey}});
        TfmMainLadu& w = loggedIn();
        // zq belongs to the current login, so the services are pointed at it again on each call,
        // before the window receives them.
        set.services.dmMainData = zq.get();
        w.setWindowServices(&set.services);
        EXPECT_TRUE(w.OpenFirma(QString(), true));
        return w;
    }
    void TearDown() override {
        // The looping tests have already reset the window when they get here; the address test
        // leaves its company open, and that one is released before the base class clears up.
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
        // No menu is popped up in the test, so the signal is sent by hand; whatever hangs on it
        // has run before the visibility is read below.
        Q_EMIT systeem->aboutToShow();
        auto* entry = window->findChild<QAction*>(QStringLiteral("mnuInvApiKeyPrint"));
        auto* lisaseaded = window->findChild<QMenu*>(QStringLiteral("miLisaseaded"));
        EXPECT_NE(entry, nullptr);
        EXPECT_NE(lisaseaded, nullptr);
        // A gtest ASSERT cannot be used in a function that returns a value, so the missing objects
        // are reported by the EXPECTs above and kept from being dereferenced here.
        if (!entry || !lisaseaded)
            return false;
        EXPECT_EQ(entry->text(), QStringLiteral("Inventuuri API seadistus leht"));
        EXPECT_EQ(lisaseaded->title(), QStringLiteral("Lisaseaded"));
        // Both have to be visible: an entry that is itself visible cannot be reached while the
        // submenu holding it is hidden.
        return entry->isVisible() && lisaseaded->menuAction()->isVisible();
    }
    // The window is handed the address of set.services, so the set is a member and outlasts
    // companyOpen.
    WindowServicesSet set;
};

TEST_F(InvSeadedMenuTest, OnlyTheAdministratorOfAScannerCompanySeesTheEntry) {
    struct Case {
        int isAdmin;
        const char* key;
        bool shown;
    };
    // The first case meets both conditions; each of the others changes one of them, so neither the
    // role nor the key is enough alone.
    for (const Case c : {Case{1, "firma-voti", true}, Case{0, "firma-voti", false}, Case{1, "", false}}) {
        SCOPED_TRACE(testing::Message() << "admin " << c.isAdmin << " key '" << c.key << "'");
        companyOpen(c.isAdmin, QString::fromLatin1(c.key));
        EXPECT_EQ(entryShown(), c.shown);
        // The command object is asked too, so that the menu's state and the rule behind the
        // command cannot drift apart unnoticed.
        EXPECT_EQ(window->SysteemCommands().InvApiKeyPrintAllowed(), c.shown);
        // The company is released while its window and data module still exist, and the window
        // goes before the module it works over.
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
    // The middle case tells the two rules apart: with the key but not the role the group is shown
    // and its button disabled.
    for (const Case c :
         {Case{1, "firma-voti", true, true}, Case{0, "firma-voti", true, false}, Case{1, "", false, false}}) {
        SCOPED_TRACE(testing::Message() << "admin " << c.isAdmin << " key '" << c.key << "'");
        TfmMainLadu& w = companyOpen(c.isAdmin, QString::fromLatin1(c.key));
        auto prefs = std::make_unique<zq::shell::TfmEelistused>(*zq, zq::ledger::TZQProgram::Warehouse);
        // The window gets a plain pointer and the test stays the owner, hence the
        // setPreferences(nullptr) before prefs is reset at the end of the pass.
        w.setPreferences(prefs.get());
        auto* systeem = w.findChild<QMenu*>(QStringLiteral("miSysteem"));
        ASSERT_NE(systeem, nullptr);
        Q_EMIT systeem->aboutToShow();
        auto* group = prefs->findChild<QGroupBox*>(QStringLiteral("grKasiSkanner"));
        ASSERT_NE(group, nullptr);
        auto* button = group->findChild<QPushButton*>(QStringLiteral("btTrykiInvSeadistusleht"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QStringLiteral("Trüki seadistusleht"));
        // The preferences window is not shown here, so isVisible() would be false for its children
        // in every case; isHidden() tells whether the group itself was hidden.
        EXPECT_EQ(!group->isHidden(), c.shown);
        EXPECT_EQ(button->isEnabled(), c.enabled);
        w.setPreferences(nullptr);
        prefs.reset();
        window->ReleaseCompany();
        window.reset();
        zq.reset();
    }
}

// The group's three parameters: shown as stored, written trimmed on OK by
// the administrator role, left alone on Cancel and for anyone else.
TEST_F(InvSeadedMenuTest, TheHandScannerParametersAreWrittenOnOkByTheAdministrator) {
    struct Case {
        int isAdmin;
        bool ok;
        bool written;
    };
    // The first case writes; the second differs from it in the button alone and the third in the
    // role alone.
    for (const Case c : {Case{1, true, true}, Case{1, false, false}, Case{0, true, false}}) {
        SCOPED_TRACE(testing::Message() << "admin " << c.isAdmin << " ok " << c.ok);
        TfmMainLadu& w = companyOpen(c.isAdmin, QStringLiteral("firma-voti"));
        // Stored before the preferences window is built, so that the edits have known values to
        // show.
        SetInvApiValjastuseTehLiik(*zq, QStringLiteral("MYYK"));
        SetInvApiVastuvotuTehLiik(*zq, QStringLiteral("OST"));
        SetInvApiUrl(*zq, QStringLiteral("https://inv.example.test"));
        auto prefs = std::make_unique<zq::shell::TfmEelistused>(*zq, zq::ledger::TZQProgram::Warehouse);
        w.setPreferences(prefs.get());
        auto* systeem = w.findChild<QMenu*>(QStringLiteral("miSysteem"));
        ASSERT_NE(systeem, nullptr);
        Q_EMIT systeem->aboutToShow();
        auto* group = prefs->findChild<QGroupBox*>(QStringLiteral("grKasiSkanner"));
        ASSERT_NE(group, nullptr);
        // The key is the same in all three cases, so the group's enabled state can depend on the
        // role alone.
        EXPECT_EQ(group->isEnabled(), c.isAdmin == 1);
        // The positions are used as indexes below: 0 goes with GetInvApiValjastuseTehLiik, 1 with
        // GetInvApiVastuvotuTehLiik and 2 with GetInvApiUrl.
        QLineEdit* edits[] = {
            group->findChild<QLineEdit*>(QStringLiteral("edINV_API_KAUBA_VALJASTUSE_TEH_LIIK")),
            group->findChild<QLineEdit*>(QStringLiteral("edINV_API_KAUBA_VASTUVOTU_TEH_LIIK")),
            group->findChild<QLineEdit*>(QStringLiteral("edINV_API_URL_Firma"))};
        for (QLineEdit* e : edits)
            ASSERT_NE(e, nullptr);
        EXPECT_EQ(edits[0]->text(), QStringLiteral("MYYK"));
        EXPECT_EQ(edits[1]->text(), QStringLiteral("OST"));
        EXPECT_EQ(edits[2]->text(), QStringLiteral("https://inv.example.test"));
        // setText works on a disabled edit as well, so in the case without the role the texts do
        // change and it is the writing on OK that has to be refused. The three edits cover a value
        // to trim, a plain change and a cleared one.
        edits[0]->setText(QStringLiteral("  LAOS  "));
        edits[1]->setText(QStringLiteral("OST2"));
        edits[2]->clear();
        if (c.ok)
            prefs->BitBtn1Click();
        else
            prefs->btCancelClick();
        if (c.written) {
            EXPECT_EQ(GetInvApiValjastuseTehLiik(*zq), QStringLiteral("LAOS"));
            EXPECT_EQ(GetInvApiVastuvotuTehLiik(*zq), QStringLiteral("OST2"));
            // Asked with false, so a cleared address reads as empty and is not hidden by a more
            // general one.
            EXPECT_EQ(GetInvApiUrl(*zq, false), QString());
            // The edit is filled again from what was stored: "  LAOS  " was typed and "LAOS"
            // stands there after OK.
            EXPECT_EQ(edits[0]->text(), QStringLiteral("LAOS"));
        } else {
            EXPECT_EQ(GetInvApiValjastuseTehLiik(*zq), QStringLiteral("MYYK"));
            EXPECT_EQ(GetInvApiVastuvotuTehLiik(*zq), QStringLiteral("OST"));
            EXPECT_EQ(GetInvApiUrl(*zq, false), QStringLiteral("https://inv.example.test"));
            EXPECT_EQ(edits[0]->text(), QStringLiteral("MYYK")) << "the edits show what is stored";
        }
        w.setPreferences(nullptr);
        prefs.reset();
        window->ReleaseCompany();
        window.reset();
        zq.reset();
    }
}

// Without its own address the company falls back to the general one of its
// chart of accounts, but only where the caller asks for it.
TEST_F(InvSeadedMenuTest, TheAddressFallsBackToTheChartOfAccountsOnlyWhenAsked) {
    companyOpen(1, QStringLiteral("firma-voti"));
    // Inserted after the company is open, because the row has to carry that company's KPLAAN_ID.
    execAsOwner(sysCentral,
                {QStringLiteral("INSERT INTO YLD_PARAMS (YLD_PARAM_ID, PARAM_NAME, KPLAAN_ID, "
                                "PARAM_STR_VALUE) VALUES (GEN_ID(GEN_YLD_PARAMS_ID, 1), 'INV_API_URL', "
                                ":K, 'https://yld.example.test')")},
                {{QStringLiteral("K"), zq->KPLAAN_ID()}});
    // Read before the company has an address of its own: the same state gives an empty text with
    // false and the general address with true.
    EXPECT_EQ(GetInvApiUrl(*zq, false), QString());
    EXPECT_EQ(GetInvApiUrl(*zq, true), QStringLiteral("https://yld.example.test"));
    // With both addresses present the company's own wins even when the fallback is allowed.
    SetInvApiUrl(*zq, QStringLiteral("https://oma.example.test"));
    EXPECT_EQ(GetInvApiUrl(*zq, true), QStringLiteral("https://oma.example.test"));
}

} // namespace
} // namespace zq::test
