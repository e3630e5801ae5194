// The "Aruanded" menu of the fixed-assets program: each report after its
// parameter dialog, a new child window per confirmed run, the dialog's last
// choices offered again, a cancelled dialog opening nothing.
#include "assets/lists_ui/fmpvkomplistaru.h"
#include "core/db/memdataset.h"
#include "core/db/ui/editbtn.h"
#include "shell/common/main_client_area.h"
#include "tests/assets/shell_ui/kestra_shell_fixture.h"
#include "tests/support/child_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QMdiArea>
#include <QPushButton>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::assets::TfmMainPV;

// Runs one scenario over two report menu commands, with this struct holding what differs between
// them: the menu text, the report window's name, and the dialog's date fields with the dates to
// type. The first run confirms the dialog and must open one filled report window; the second reads
// back the choices, cancels, and must open nothing. Handlers go in through whenModal before the
// menu command is triggered, because trigger() returns only after the dialog closes.
struct ReportCase {
    const char* name;
    const char* menu;
    const char* window;
    QStringList edits; // the dialog's date edits, in order
    QStringList dates; // typed into them
};

class PvAruandedMenu : public MainPVTest, public ::testing::WithParamInterface<ReportCase> {};

// The caption has to match in full, including the ampersand that marks the shortcut key. If no
// button matches, nothing is clicked and the dialog stays open.
void press(QDialog& dlg, const QString& caption) {
    for (QPushButton* b : dlg.findChildren<QPushButton*>())
        if (b->text() == caption)
            b->click();
}

TEST_P(PvAruandedMenu, RunsAfterItsDialogAndKeepsTheChoices) {
    const ReportCase& c = GetParam();
    TfmMainPV& w = withDemoCompany();
    QAction* item = w.findMenuAction(QString::fromUtf8(c.menu));
    ASSERT_NE(item, nullptr);
    whenModal([&](QWidget* modal) {
        auto* dlg = qobject_cast<QDialog*>(modal);
        // Inside the lambda a failed ASSERT leaves only the lambda; the test body carries on after
        // trigger().
        ASSERT_NE(dlg, nullptr);
        // Edits and dates are walked with one index, so a case needs at least as many dates as
        // edits.
        for (int i = 0; i < c.edits.size(); ++i)
            child<zq::db::TEditBtn>(dlg, c.edits[i])->setText(c.dates[i]);
        // Unticked here so that the second dialog has a choice to remember, and the report a
        // setting to show.
        child<QCheckBox>(dlg, QStringLiteral("cbGrupeeriPvGrupp"))->setChecked(false);
        press(*dlg, QStringLiteral("&Ok"));
    });
    item->trigger();
    const QList<zq::assets::TfmPvKompAruBaas*> reports = w.findChildren<zq::assets::TfmPvKompAruBaas*>();
    ASSERT_EQ(reports.size(), 1);
    zq::assets::TfmPvKompAruBaas& report = *reports.front();
    EXPECT_EQ(report.objectName(), QString::fromLatin1(c.window));
    EXPECT_EQ(w.ClientArea()->subWindowList().size(), 1);
    EXPECT_FALSE(report.aruanne().grupeeri);
    EXPECT_GT(report.aruanne().tamAruanne().recordCount(), 0) << "the demo's assets";

    // Asked again, the dialog shows the last choices; cancelled, nothing opens.
    QStringList shown;
    // Starts as the opposite of what is expected, as the empty list above does, so the checks
    // cannot pass unless the second dialog was really read.
    bool grouped = true;
    whenModal([&](QWidget* modal) {
        auto* dlg = qobject_cast<QDialog*>(modal);
        ASSERT_NE(dlg, nullptr);
        for (const QString& e : c.edits)
            shown << child<zq::db::TEditBtn>(dlg, e)->text();
        grouped = child<QCheckBox>(dlg, QStringLiteral("cbGrupeeriPvGrupp"))->isChecked();
        press(*dlg, QStringLiteral("&Loobu"));
    });
    item->trigger();
    EXPECT_EQ(shown, c.dates);
    EXPECT_FALSE(grouped);
    // Still the one window from the first run.
    EXPECT_EQ(w.findChildren<zq::assets::TfmPvKompAruBaas*>().size(), 1);
}

// The lambda turns a case's name into the end of the test's name, for example "Nimekiri".
// GoogleTest wants these unique and free of spaces, which is why the menu texts are not used.
INSTANTIATE_TEST_SUITE_P(
    Aruanded, PvAruandedMenu,
    ::testing::Values(ReportCase{"Nimekiri",
                                 "Põhivarade nimekiri",
                                 "fmPvKompListAru",
                                 {QStringLiteral("edP_KUUP_LOPP")},
                                 {QStringLiteral("31.12.2025")}},
                      ReportCase{"AmortPerioodil",
                                 "Põhivarade amortisatsioon perioodil",
                                 "fmPvAmortPerAru",
                                 {QStringLiteral("edP_KUUP_ALG"), QStringLiteral("edP_KUUP_LOPP")},
                                 {QStringLiteral("01.01.2025"), QStringLiteral("31.12.2025")}}),
    [](const ::testing::TestParamInfo<ReportCase>& p) { return std::string(p.param.name); });

} // namespace
} // namespace zq::test
