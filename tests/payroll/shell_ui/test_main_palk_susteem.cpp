// The payroll main window's system commands: who may change the settings
// and the own bank accounts, the accelerator mark of a caption, and the
// person card commands of the "&Isikud" menu for readers and others.

#include "payroll/persons_ui/fmisikukaardidmdi.h"
#include "payroll/shell_ui/fmmainpalk_susteem.h"
#include "registers/persons_ui/fmisikukaartedit.h"
#include "shell/common/main_client_area.h"
#include "tests/payroll/shell_ui/payroll_shell_fixture.h"
#include "tests/support/modal_dialogs.h"

#include <QDialog>
#include <QMdiSubWindow>
#include <QTableView>

#include <gtest/gtest.h>

using zq::payroll::PalkSusteemiOigused;
using zq::payroll::TfmMainPalk;
using zq::test::MainPalkTest;

namespace {

// The call takes the user's role, the administrator role to compare with, the own employee flag
// and the reader value. The administrator rows hand the reader value on as the bank account mode:
// {"REZUZO", false, 2} gives 2. The other rows get 0 for an own employee and 1 otherwise.
TEST(PalkSusteemiOigused, TheAdministratorRoleChangesAnOwnEmployeeSeesBankAccountsOthersOnlyLook) {
    const struct {
        const char* roll;
        bool omaTootaja;
        int lugeja;
        bool seaded;
        int pangaKontod;
    } cases[] = {
        {"REZUZO", false, 0, true, 0},
        {"REZUZO", false, 2, true, 2},
        {"RAAMATUPIDAJA", true, 0, false, 0},
        {"RAAMATUPIDAJA", false, 0, false, 1},
        // The names are compared exactly.
        {"rezuzo", false, 0, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roll);
        const auto o = PalkSusteemiOigused(QString::fromLatin1(c.roll), QStringLiteral("REZUZO"),
                                           c.omaTootaja, c.lugeja);
        EXPECT_EQ(o.seadedMuudetavad, c.seaded);
        EXPECT_EQ(o.pangaKontodeRezhiim, c.pangaKontod);
    }
}

// "A&&B" loses one of its two marks and becomes "A&B", so a doubled mark is not treated as a unit.
// A caption without a mark comes back unchanged.
TEST(EemaldaKiirklahv, OnlyTheFirstMarkGoes) {
    EXPECT_EQ(zq::payroll::EemaldaKiirklahv(QStringLiteral("&Arvestatud tasude koond")),
              QStringLiteral("Arvestatud tasude koond"));
    EXPECT_EQ(zq::payroll::EemaldaKiirklahv(QStringLiteral("A&&B")), QStringLiteral("A&B"));
    EXPECT_EQ(zq::payroll::EemaldaKiirklahv(QStringLiteral("Info")), QStringLiteral("Info"));
}

// "Ava (otsi)" opens the one person cards list, its row the card; "Uus"
// starts a card, but not for a reader.
TEST_F(MainPalkTest, ThePersonCardCommandsOpenTheListAndCards) {
    TfmMainPalk& w = withDemoCompany();
    // QObject::inherits compares class names, so the name must carry its namespaces. A subwindow
    // may have no widget, hence the null check first.
    const auto count = [&w](const char* cls) {
        int n = 0;
        for (QMdiSubWindow* sub : w.ClientArea()->subWindowList())
            if (sub->widget() && sub->widget()->inherits(cls))
                ++n;
        return n;
    };
    QAction* ava = w.findChild<QAction*>(QStringLiteral("mnuAvaOtsiIsikuKaart"));
    QAction* uus = w.findChild<QAction*>(QStringLiteral("mnuUusIsikuKaart"));
    ASSERT_NE(ava, nullptr);
    ASSERT_NE(uus, nullptr);
    // Triggered twice on purpose: the second call must find the open list, so the count stays at
    // 1.
    ava->trigger();
    ava->trigger();
    EXPECT_EQ(count("zq::payroll::TfmIsikuKaardidMdi"), 1);
    // Asking again for the same card returns the same window, and FindIsikuKaartEdit finds it too.
    // An id of 0 opens nothing and gives null.
    zq::persons::TfmIsikuKaartEdit* card = w.AvaIsikuKaart(2, 1);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(w.AvaIsikuKaart(2, 1), card);
    EXPECT_EQ(w.FindIsikuKaartEdit(2, 1), card);
    EXPECT_EQ(w.AvaIsikuKaart(0, 1), nullptr);
    // The card opened above is the one counted here, so a reader's "Uus" leaves 1 and the next
    // trigger, with Lugeja back at 0, makes it 2.
    w.Lugeja = 1;
    uus->trigger();
    EXPECT_EQ(count("zq::persons::TfmIsikuKaartEdit"), 1);
    w.Lugeja = 0;
    uus->trigger();
    EXPECT_EQ(count("zq::persons::TfmIsikuKaartEdit"), 2);
    // The card still in the New state is cancelled so that no unfinished entry is left open when
    // the test ends.
    for (QMdiSubWindow* sub : w.ClientArea()->subWindowList())
        if (auto* fm = qobject_cast<zq::persons::TfmIsikuKaartEdit*>(sub->widget());
            fm && fm->State() == zq::ui::TLDokState::New)
            fm->btCancelClick();
}

// "Riigipühad" shows the company's public holidays to look at.
TEST_F(MainPalkTest, ThePublicHolidaysAreShownToLookAt) {
    TfmMainPalk& w = withDemoCompany();
    QAction* pyhad = w.findChild<QAction*>(QStringLiteral("Riigiphad1"));
    ASSERT_NE(pyhad, nullptr);
    QString caption;
    int rows = -1;
    // The handler is set before the trigger because the dialog has to be read and rejected while
    // it is open. The starting -1 keeps a dialog without a grid from passing the row check.
    zq::test::whenModal([&](QWidget* dlg) {
        caption = dlg->windowTitle();
        if (auto* grid = dlg->findChild<QTableView*>())
            rows = grid->model() ? grid->model()->rowCount() : -1;
        static_cast<QDialog*>(dlg)->reject();
    });
    pyhad->trigger();
    EXPECT_EQ(caption, QStringLiteral("Riigipühad"));
    EXPECT_GT(rows, 0);
}

} // namespace
