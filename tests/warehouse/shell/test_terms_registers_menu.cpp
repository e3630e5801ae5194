// The terms and classifier registers from Varuna's menus: "Baasandmed" →
// "Tarnetingimused" and "Lisakulu liigid", "Süsteem" → "Logistikaringid" and
// "Geopiirkonnad", and "Tehingud" → "Tehingutingimused" only for a company
// that runs its deals as transaction processes.
#include "tests/support/modal_dialogs.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"

#include "core/maindata/maindata.h"
#include "ui/framework/fmlisttransbaas.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace zq::test {
namespace {

// Drives a menu command by its action's object name, so a renamed action shows up as a missing
// one. The company must be open before either helper is used, since both search the main window
// that companyOpen sets up.
class TermsRegistersMenuTest : public LDokProgramTest {
protected:
    // The list a command opens: its title and its number of rows.
    std::pair<QString, int> openedBy(const char* actionName) {
        QAction* open = window->findChild<QAction*>(QString::fromLatin1(actionName));
        // An EXPECT with a plain return, because the fatal ASSERT macros only work in functions
        // that return void.
        EXPECT_NE(open, nullptr) << actionName;
        if (!open)
            return {};
        std::pair<QString, int> seen;
        // Has to exist before the trigger: the list is modal, so trigger returns only after the
        // Escape sent from here has closed it.
        ModalDriver driver([&](QWidget* dlg) {
            auto* list = qobject_cast<zq::ui::TfmListTransBaas*>(dlg);
            ASSERT_NE(list, nullptr);
            seen.first = list->windowTitle();
            zq::db::DataSet* ds = list->GetDataSet();
            // -1 keeps a list without an open data set apart from an open one with 0 rows.
            seen.second = ds && ds->isActive() ? ds->recordCount() : -1;
            QTest::keyClick(list, Qt::Key_Escape);
        });
        open->trigger();
        EXPECT_EQ(driver.Count(), 1) << actionName;
        return seen;
    }
    // Looks at direct entries only, so the name is that of the innermost menu holding the action.
    // An unknown action or one in no menu gives an empty string.
    QString menuOf(const char* actionName) {
        QAction* a = window->findChild<QAction*>(QString::fromLatin1(actionName));
        for (QMenu* m : window->findChildren<QMenu*>())
            if (a && m->actions().contains(a))
                return m->objectName();
        return {};
    }
};

TEST_F(TermsRegistersMenuTest, EveryRegisterOpensFromItsMenu) {
    // A company that keeps its deals without transaction processes (the demo
    // company runs them).
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE FIRMAD SET MAKSE_T_ETTEM_TEHING = 0 WHERE FIR_KOOD = 'DEMO'")});
    companyOpen();
    window->setWindowServices(&set.services);
    const struct {
        const char* action;
        const char* menu;
        const char* title;
        int rows;
    } cases[] = {
        {"Tarnetingimused1", "miBaasandmed", "Tarnetingimused", 4},
        {"Lisakululiigid1", "miBaasandmed", "Lisakulude liigid", 3},
        {"Logistikaringid1", "miSysteem", "Logistikaring", 2},
        {"Geopiirkonnad1", "miSysteem", "Geopiirkonnad", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(menuOf(c.action), QString::fromLatin1(c.menu)) << c.action;
        const auto [title, rows] = openedBy(c.action);
        EXPECT_EQ(title, QString::fromUtf8(c.title)) << c.action;
        EXPECT_EQ(rows, c.rows) << c.action;
    }
    // Confirms that the update reached the opened company; without it the missing action below
    // could have another cause.
    ASSERT_FALSE(zq->MakseTEttemTehing());
    // The action is not created at all, which is stricter than being hidden.
    EXPECT_EQ(window->findChild<QAction*>(QStringLiteral("mnuTehinguTingimused")), nullptr);
}

TEST_F(TermsRegistersMenuTest, TransactionTermsOpenOnlyWithTransactionProcesses) {
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE FIRMAD SET MAKSE_T_ETTEM_TEHING = 1 WHERE FIR_KOOD = 'DEMO'")});
    // Comes after the update, so that the company is opened with the flag already set.
    companyOpen();
    window->setWindowServices(&set.services);
    ASSERT_TRUE(zq->MakseTEttemTehing());
    EXPECT_EQ(menuOf("mnuTehinguTingimused"), QStringLiteral("miTehingud"));
    // Compares the order as well as the captions. The outer parentheses keep the commas inside the
    // braces from splitting the macro's arguments.
    EXPECT_EQ(
        window->topMenuCaptions(),
        (QStringList{QStringLiteral("Süsteem"), QStringLiteral("Dokumendid"), QStringLiteral("Aruanded"),
                     QStringLiteral("Otsekorraldused"), QStringLiteral("Baasandmed"),
                     QStringLiteral("Tehingud"), QStringLiteral("Tööprotsess"),
                     QStringLiteral("Kaupluste kassad"), QStringLiteral("Aknad"), QStringLiteral("Välju")}));
    const auto [title, rows] = openedBy("mnuTehinguTingimused");
    EXPECT_EQ(title, QStringLiteral("Tehingutingimused"));
    EXPECT_EQ(rows, 1);
}

} // namespace
} // namespace zq::test
