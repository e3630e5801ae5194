// On the demo company, from the menu: "Käibeandmik" and a financial
// statement print to PDF, read back.

#include "tests/finance/shell/finance_shell_fixture.h"

#include "finance/shell/main_client_area.h"
#include "finance/statements_ui/fmbaasfil.h"
#include "finance/statements_ui/fmkaibmik.h"
#include "finance/statements_ui/fmkujuaruparams.h"
#include "finance/statements_ui/fmkujuaruvorm.h"
#include "tests/support/child_widget.h"
#include "tests/support/golden.h"
#include "ui/framework/fmbaasprintsetup.h"
#include "ui/framework/fmmaaraaru.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace zq::test;

namespace {

// Selecting everything first makes the new text replace the old one instead of being added to it.
// The Tab at the end moves the focus on, so that whatever the dialog does on leaving a field
// happens before the next step.
void type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

// One answer function serves both the opening of a report and its export, since either may bring
// up dialogs.
class ReportPrintsDemo : public FinanceMenuTest {
protected:
    void TearDown() override {
        if (window)
            window->ClientArea()->closeAllSubWindows();
        FinanceMenuTest::TearDown();
    }
    // Every dialog on the way answered: the conditions from 2026, the
    // company's first own statement for 2026, the print options as they are.
    static void answer(QWidget* w) {
        // The dialog's type decides the answer, and a dialog of none of these types is left
        // untouched. The driver may call this for several dialogs in a row, for example the
        // statement chooser and then its parameters.
        if (auto* filter = qobject_cast<zq::statements::TfmBaasFil*>(w)) {
            type(child<QLineEdit>(filter, QStringLiteral("edP_KUUP_ALG")), QStringLiteral("01.01.2026"));
            QTest::mouseClick(child<QPushButton>(filter, QStringLiteral("btOk")), Qt::LeftButton);
        } else if (auto* chooser = qobject_cast<zq::ui::TfmMaaraAru*>(w)) {
            // The click goes to the tab bar, because tabRect() is given in its coordinates. Index
            // 1 is the second tab, the one whose grid is used next.
            QTabBar* tabs = child<QTabWidget>(*chooser, QStringLiteral("PageControl1"))->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            QTableView* grid = child<QTableView>(*chooser, QStringLiteral("DBGridFirma"));
            // A table view receives its mouse events on the viewport, and visualRect() is in the
            // viewport's coordinates. Clicking the view itself would miss the cell by the size of
            // the headers.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(0, 1)).center());
            QTest::mouseClick(child<QPushButton>(*chooser, QStringLiteral("BitBtn1")), Qt::LeftButton);
        } else if (auto* params = qobject_cast<zq::statements::TfmKujuAruParams*>(w)) {
            type(child<QLineEdit>(params, QStringLiteral("edPerAlg")), QStringLiteral("01.01.2026"));
            type(child<QLineEdit>(params, QStringLiteral("edPerLopp")), QStringLiteral("31.12.2026"));
            // The comparison period is switched off whatever the dialog remembers, because its
            // column would change the number of dates counted in the printed text.
            if (child<QCheckBox>(params, QStringLiteral("cbVordlusPeriood"))->isChecked())
                child<QCheckBox>(params, QStringLiteral("cbVordlusPeriood"))->setChecked(false);
            QTest::mouseClick(child<QPushButton>(params, QStringLiteral("btOk")), Qt::LeftButton);
        } else if (auto* setup = qobject_cast<zq::ui::TfmBaasPrintSetup*>(w)) {
            QTest::mouseClick(child<QPushButton>(setup, QStringLiteral("btOk")), Qt::LeftButton);
        }
    }
    void run(const QString& caption) {
        QAction* action = window->findMenuAction(caption);
        ASSERT_NE(action, nullptr) << caption.toStdString();
        ModalDriver driver(&ReportPrintsDemo::answer);
        action->trigger();
    }
    // Exports the window to a PDF in the temporary folder and returns the text read back from it.
    // The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
    QString pdfOf(zq::ui::TfmMDIBaas& w, const QString& name) {
        const QString pdf = folder.file(name);
        ModalDriver driver(&ReportPrintsDemo::answer);
        EXPECT_TRUE(w.CanPrint());
        EXPECT_TRUE(w.ExportPDF(pdf, false)) << dialogs.Messages().join(u'\n').toStdString();
        return pdfText(pdf);
    }
    TempFolder folder;
};

TEST_F(ReportPrintsDemo, TrialBalanceAndBalanceSheetPrintToPdf) {
    run(QStringLiteral("Käibeandmik"));
    auto* trial = childWindow<zq::statements::TfmKaibmik>();
    ASSERT_NE(trial, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    const QString trialText = pdfOf(*trial, QStringLiteral("kaibeandmik.pdf"));
    EXPECT_TRUE(trialText.contains(QStringLiteral("Käibmik"))) << trialText.toStdString();
    EXPECT_TRUE(trialText.contains(QStringLiteral("Kokku:"))) << trialText.toStdString();
    // The date typed into the filter has to come through to the printed page.
    EXPECT_TRUE(trialText.contains(QStringLiteral("Kuupäev: 01.01.2026"))) << trialText.toStdString();

    run(QStringLiteral("Bilansid, kasumiaruanded, XBRL"));
    auto* sheet = childWindow<zq::statements::TfmKujuAruVorm>();
    ASSERT_NE(sheet, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    const QString sheetText = pdfOf(*sheet, QStringLiteral("bilanss.pdf"));
    // The title is taken from the window, so the check holds whichever statement is first in the
    // company's list.
    EXPECT_TRUE(sheetText.contains(sheet->windowTitle())) << sheetText.toStdString();
    EXPECT_TRUE(sheetText.contains(QStringLiteral("Varad kokku"))) << sheetText.toStdString();
    // The line of the column titles heads the columns once; the comparison
    // column the window hides prints nothing.
    // The print date is today's, which may be the period's last day.
    QString columnsText = sheetText;
    // Without this, a print made on 31.12.2026 would count three dates instead of two. The colon
    // and the blanks are optional in the pattern, as text read back from a PDF may be spaced
    // differently. Only the copy is changed.
    columnsText.remove(QRegularExpression(QStringLiteral("Trükitud:?\\s*\\d\\d\\.\\d\\d\\.\\d{4}")));
    // One of the two is in the period line checked below, "01.01.2026 kuni 31.12.2026", which
    // leaves exactly one for the column title.
    EXPECT_EQ(columnsText.count(QStringLiteral("31.12.2026")), 2) << sheetText.toStdString();
    EXPECT_TRUE(sheetText.contains(QStringLiteral("Periood: 01.01.2026 kuni 31.12.2026")))
        << sheetText.toStdString();
}

} // namespace
