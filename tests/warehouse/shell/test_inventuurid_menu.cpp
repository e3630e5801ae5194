// The main window's stocktaking acts on the demo company through its real
// menu: "Dokumendid" / "Inventuurid" offers "Uus" (the new-stocktaking
// dialog) and "Ava" (the one act search, kept with its last search), and an
// act opens in one window only.
#include "tests/support/child_widget.h"
#include "tests/warehouse/shell/warehouse_shell_fixture.h"

#include "core/db/querydataset.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "shell/common/main_client_area.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/shell/inventuurid_commands.h"
#include "warehouse/stocktaking_ui/fminvaktmdi.h"
#include "warehouse/stocktaking_ui/fmotsiinvaktlist.h"
#include "warehouse/stocktaking_ui/fmuusinventuur.h"

#include <QComboBox>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace zq::warehouse;
using namespace zq::ledger;

namespace zq::test {
namespace {

// Drives the stocktaking commands of the main window against an opened company. Both tests start
// with companyOpen(), which builds the partner, warehouse and search modules, passes the window
// plain pointers to them and opens the company. The tests then trigger the actions that command()
// finds, or call InventuuridCommands() directly, while handlers set up beforehand dismiss the
// modal windows. The fixture owns the modules, so TearDown() detaches the window before destroying
// them.
class InventuuridMenuTest : public MainLaduTest {
protected:
    TfmMainLadu& companyOpen() {
        TfmMainLadu& w = loggedIn();
        // Each constructor takes the objects built before it, which fixes the order: partners,
        // ladu, otsija.
        partners = std::make_unique<zq::partners::TdmPartnerData>(*zq);
        ladu = std::make_unique<TdmLaduMainData>(*zq, *partners);
        otsija = std::make_unique<TdmOtsijaLadu>(*zq, *ladu);
        w.setWarehouseModules(ladu.get(), otsija.get());
        set.services.dmMainData = zq.get();
        set.services.dmOtsija = otsija.get();
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
        w.setWindowServices(&set.services);
        EXPECT_TRUE(w.OpenFirma(QString(), true));
        return w;
    }
    void TearDown() override {
        // The company is released and the window's module pointers are cleared while the modules
        // still exist; resetting them first would leave those pointers dangling.
        if (window) {
            window->ReleaseCompany();
            window->setWarehouseModules(nullptr, nullptr);
        }
        // Reverse of the order of construction, since otsija refers to ladu and ladu to partners.
        otsija.reset();
        ladu.reset();
        partners.reset();
        MainLaduTest::TearDown();
    }
    // Looks only at the direct entries of the menu and ignores mnemonic marks, so "&Uus" matches
    // "Uus". Null means that the menu or the caption was not found.
    QAction* command(const QString& caption) {
        QAction* menu = window->findMenuAction(QStringLiteral("Inventuurid"));
        if (!menu || !menu->menu())
            return nullptr;
        for (QAction* a : menu->menu()->actions())
            if (a->text().remove(u'&') == caption)
                return a;
        return nullptr;
    }
    int windowCount() const { return int(window->ClientArea()->subWindowList().size()); }

    // A member because the window is given the address of its services, which must outlast
    // companyOpen().
    WindowServicesSet set;
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<TdmLaduMainData> ladu;
    std::unique_ptr<TdmOtsijaLadu> otsija;
};

TEST_F(InventuuridMenuTest, UusShowsTheNewStocktakingDialog) {
    companyOpen();
    QAction* uus = command(QStringLiteral("Uus"));
    ASSERT_NE(uus, nullptr);
    ASSERT_NE(command(QStringLiteral("Ava")), nullptr);
    QString shown;
    whenModal([&shown](QWidget* d) {
        shown = d->windowTitle();
        auto* dialog = qobject_cast<zq::stocktaking::TfmUusInventuur*>(d);
        // Not an ASSERT, which would return from the handler with the dialog still open; a window
        // of another type is closed below.
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            EXPECT_GT(zq::test::child<QComboBox>(dialog, QStringLiteral("dblcOmaLadu"))->count(),
                      0); // the company's warehouses
            dialog->reject();
        } else {
            d->close();
        }
    });
    uus->trigger();
    EXPECT_EQ(shown, QStringLiteral("Uus inventuur"));
}

TEST_F(InventuuridMenuTest, AvaShowsTheKeptSearchWhoseChoiceOpensTheActOnce) {
    TfmMainLadu& w = companyOpen();
    // On an empty table MIN gives NULL, which toInt() turns into 0, so the next check stops the
    // test.
    const int id = selectAsOwner(sysFirma, QStringLiteral("SELECT MIN(INV_PAIS_ID) FROM INV_PAIS")).toInt();
    ASSERT_GT(id, 0);
    int shows = 0;
    // Rejecting the search chooses no act, so the window count of 1 below comes from OpenInvAkt()
    // alone.
    ModalDriver answers([&shows](QWidget* d) {
        ++shows;
        if (auto* dialog = qobject_cast<QDialog*>(d))
            dialog->reject();
        else
            d->close();
    });
    QAction* ava = command(QStringLiteral("Ava"));
    ASSERT_NE(ava, nullptr);
    ava->trigger();
    zq::stocktaking::TfmOtsiInvAktList* list = w.InventuuridCommands().InvAktSearchWindow();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->quOtsiInvAkt().isActive()); // the query ran at once
    ava->trigger();
    EXPECT_EQ(w.InventuuridCommands().InvAktSearchWindow(), list);
    EXPECT_EQ(shows, 2);

    QWidget* first = w.InventuuridCommands().OpenInvAkt(id, 2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(windowCount(), 1);
    EXPECT_EQ(w.InventuuridCommands().OpenInvAkt(id, 2), first);
    EXPECT_EQ(w.InventuuridCommands().FindInvAktWindow(id, false), first);
    EXPECT_EQ(windowCount(), 1);
    EXPECT_EQ(w.InventuuridCommands().FindInvAktWindow(id + 100000, false), nullptr);
}

} // namespace
} // namespace zq::test
