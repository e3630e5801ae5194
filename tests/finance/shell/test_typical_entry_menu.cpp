// "Kanded" → "Tüüplausendid" of the finance main window: built from the open
// company's typical entries, built again for the next company, and an item
// that runs the variable dialog up to the entry window ("&Näita").

#include "finance/desktop_ui/fmcontinput.h"
#include "finance/desktop_ui/fmkanne.h"
#include "finance/desktop_ui/fmkonterproblems.h"
#include "finance/desktop_ui/kanne_windows.h"
#include "finance/shell/main_menu_typical_entries.h"
#include "tests/finance/shell/finance_shell_fixture.h"
#include "tests/support/child_widget.h"

#include <QAction>
#include <QMenu>

namespace zq::test {
namespace {

using zq::ledger::TdmZQMainData;

// Both helpers look the menu up again on each call, so no test holds a menu pointer across
// OpenFirma, which is expected to change the items. The tests read the captions beside the
// window's list of codes, and reach the generated entry by triggering the first item.
class TypicalEntryMenuTest : public FinanceMenuTest {
protected:
    QMenu* menu() {
        // The top menu is found by object name, the submenu by its title. Only direct children are
        // searched, so a menu of the same title deeper down does not match.
        for (QMenu* top : window->findChildren<QMenu*>(QStringLiteral("miKanded")))
            for (QMenu* sub : top->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
                if (sub->title() == QStringLiteral("Tüüplausendid"))
                    return sub;
        return nullptr;
    }
    QStringList captions() {
        QStringList out;
        // A missing menu gives the same empty list as a menu without items, which is why the first
        // test asserts menu() before it compares captions.
        if (QMenu* m = menu())
            for (QAction* a : m->actions())
                out << a->text();
        return out;
    }
};

TEST_F(TypicalEntryMenuTest, TheCompanysTypicalEntriesAndNoneOfTheLastCompanys) {
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("Memoriaalorder - Palgakulu arvestus"),
                                       QStringLiteral("Müügiarve - Müük 24% käibemaksuga")}));
    // The codes stand in the order of the captions: PALK at 0 belongs to the first item, MYYK24 at
    // 1 to the second.
    EXPECT_EQ(window->TyypLausendKoodid, (QStringList{QStringLiteral("PALK"), QStringLiteral("MYYK24")}));
    EXPECT_TRUE(menu()->isEnabled());
    // "Probleemid" → "Konteerimise probleemid" lists the demo's problem.
    QAction* problems = nullptr;
    for (QMenu* top : window->findChildren<QMenu*>(QStringLiteral("miKanded")))
        for (QMenu* sub : top->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
            if (sub->title() == QStringLiteral("Probleemid"))
                for (QAction* a : sub->actions())
                    if (a->text() == QStringLiteral("Konteerimise probleemid"))
                        problems = a;
    ASSERT_NE(problems, nullptr);
    // Stays -1 if the dialog never opens, which tells that case from a dialog with an empty list,
    // where it would be 0.
    int listed = -1;
    whenModal([&listed](QWidget* w) {
        auto* list = qobject_cast<zq::finance::TfmKonteerProblems*>(w);
        // A failed ASSERT here leaves only the lambda, not the test.
        ASSERT_NE(list, nullptr);
        listed = 0;
        zq::db::DataSet* ds = list->GetDataSet();
        for (ds->first(); !ds->eof(); ds->next())
            ++listed;
        list->reject();
    });
    problems->trigger();
    EXPECT_EQ(listed, 1);

    // Company B keeps no typical entries: none of A's items stay.
    addCompany(QStringLiteral("MUU"));
    // Without a WHERE the flag goes off every transaction type. It has to happen before OpenFirma,
    // as the captions are checked straight after opening.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE TEH_LIIK SET MAN_TYYPLAUSEND = 0")});
    ASSERT_TRUE(window->OpenFirma(QStringLiteral("MUU"), true, false));
    EXPECT_EQ(captions(), QStringList());
    EXPECT_TRUE(window->TyypLausendKoodid.isEmpty());
    EXPECT_FALSE(menu()->isEnabled());

    // A reader gets no typical entries at all.
    window->Lugeja = 1;
    const int before = selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD")).toInt();
    // The handler is called directly because the menu has no item left to trigger. The list of
    // codes is empty as well, so index 0 has no code behind it, and the call must still return
    // without storing an entry.
    zq::finance::TyyplausendidMenuItemClick(*window, 0);
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD")).toInt(), before);
}

TEST_F(TypicalEntryMenuTest, ShowOpensTheGeneratedEntryInAnEntryWindowUnposted) {
    zq::lookup::TdmOtsija broker(*static_cast<TdmZQMainData*>(dm.get()));
    // The services hold a plain pointer to this local broker, so it is set back to null at the end
    // of the test, before the broker is destroyed.
    windows.services.dmOtsija = &broker;
    const int posted =
        selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE TEH_LIIK = 'PALK'"))
            .toInt();
    whenModal([](QWidget* w) {
        auto* d = qobject_cast<zq::finance::TfmContInput*>(w);
        ASSERT_NE(d, nullptr);
        // The variables are reached by position: 0 takes the date, 1 the amount and 2 the text.
        d->EditOf(0)->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        d->EditOf(1)->setText(QStringLiteral("1200"));
        d->EditOf(2)->setText(QStringLiteral("detsember"));
        zq::test::child<QPushButton>(d, QStringLiteral("BitBtn1"))->click();
    });
    menu()->actions().first()->trigger();
    zq::finance::TfmKanne* entry = nullptr;
    // Leaves the last window of the list in entry, or null when none was opened, which the ASSERT
    // below catches.
    for (zq::finance::TfmKanne* w : window->KanneWindows().Windows())
        entry = w;
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->OwnsModule());
    EXPECT_EQ(entry->GetState(), 5);
    EXPECT_EQ(entry->Kanne()->InteractiveUi, nullptr);
    EXPECT_EQ(entry->Kanne()->quKandeHead().value(QStringLiteral("PARITOLU")).toInt(), 31);
    // The entry exists in its window, but no PALK row may be stored with STATE 0.
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE TEH_LIIK = 'PALK' AND "
                                               "STATE = 0"))
            .toInt(),
        0);
    (void)posted;
    // The entry is cancelled while its window still exists. Deleting the parent widget then
    // deletes the entry window with it, so entry must not be used after that.
    entry->Kanne()->CancelKanne(true);
    delete entry->parentWidget();
    windows.services.dmOtsija = nullptr;
}

} // namespace
} // namespace zq::test
