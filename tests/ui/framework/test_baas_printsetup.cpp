// The shared print setup offscreen: the archive print rules the multi-line
// choice, and the printer button sets up the caller's report or the setup's
// own, which goes with the setup.
#include "tests/support/child_widget.h"
#include "ui/framework/fmbaasprintsetup.h"
#include "ui/framework/fmbaasqreport.h"
#include "ui/framework/window_services.h"

#include "tests/support/modal_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::ui;

namespace {

// The copy count the printer set-up opened with; -1 when none opened.
int printerSetupCopies(TfmBaasPrintSetup& dlg) {
    int copies = -1;
    // Armed before the click: a dialog run modally holds mouseClick until it closes, so the
    // callback has to read the count and close the dialog from inside that wait.
    zq::test::whenModal([&](QWidget*) {
        if (auto* setup = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            // The count is read while the dialog is still open; the reject then lets the click
            // return without accepting any printer settings.
            copies = setup->printer()->copyCount();
            setup->reject();
        }
    });
    QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btPrinter")), Qt::LeftButton);
    return copies;
}

TEST(BaasPrintSetup, TheArchivePrintRulesTheMultiLineChoice) {
    TfmBaasPrintSetup dlg;
    zq::test::child<QCheckBox>(dlg, QStringLiteral("cbArhiiviRtykk"))
        ->setChecked(true); // as a caller restores it before showing
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Printimise seaded"));
    EXPECT_EQ(zq::test::child<QCheckBox>(dlg, QStringLiteral("cbArhiiviRtykk"))->text(),
              QStringLiteral("Arhiivitrükk"));
    EXPECT_EQ(zq::test::child<QCheckBox>(dlg, QStringLiteral("cbSelgitusMitmelReal"))->text(),
              QStringLiteral("Selgitus mitmerealisena"));
    // The tick set before showing already counts: the multi-line box is disabled with no click
    // made.
    EXPECT_FALSE(zq::test::child<QCheckBox>(dlg, QStringLiteral("cbSelgitusMitmelReal"))->isEnabled());
    // Focus and the space bar toggle the box as a user at the keyboard does. The first press
    // unticks it and enables the multi-line choice, the second ticks it and disables that choice
    // again, so the rule is seen to work both ways.
    zq::test::child<QCheckBox>(dlg, QStringLiteral("cbArhiiviRtykk"))->setFocus();
    QTest::keyClick(zq::test::child<QCheckBox>(dlg, QStringLiteral("cbArhiiviRtykk")), Qt::Key_Space);
    EXPECT_FALSE(zq::test::child<QCheckBox>(dlg, QStringLiteral("cbArhiiviRtykk"))->isChecked());
    EXPECT_TRUE(zq::test::child<QCheckBox>(dlg, QStringLiteral("cbSelgitusMitmelReal"))->isEnabled());
    QTest::keyClick(zq::test::child<QCheckBox>(dlg, QStringLiteral("cbArhiiviRtykk")), Qt::Key_Space);
    EXPECT_FALSE(zq::test::child<QCheckBox>(dlg, QStringLiteral("cbSelgitusMitmelReal"))->isEnabled());
    // Without a report form and without the services to make one there is
    // no printer to set up.
    EXPECT_FALSE(zq::test::child<QPushButton>(dlg, QStringLiteral("btPrinter"))->isVisible());
    EXPECT_EQ(dlg.GetQuickRep(), nullptr);
    QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST(BaasPrintSetup, ThePrinterButtonSetsUpTheCallersReport) {
    TWindowServices services;
    TfmBaasQReport report(services);
    // Three differs from a printer's usual single copy, so reading 3 in the dialog below shows
    // that the count came from this report.
    report.QuickRep1.setCopies(3);
    // Declared after the services and the report and so destroyed before them: the plain pointers
    // it is given stay valid for its whole life.
    TfmBaasPrintSetup dlg(nullptr, &services);
    dlg.Report = &report;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_TRUE(zq::test::child<QPushButton>(dlg, QStringLiteral("btPrinter"))->isVisible());
    // Compares addresses: the setup must hand out the caller's very object, not a copy with equal
    // settings.
    EXPECT_EQ(dlg.GetQuickRep(), &report.QuickRep1);
    EXPECT_EQ(printerSetupCopies(dlg), 3);
    // Asked after the printer button was used, so neither showing the setup nor pressing the
    // button may have made a report.
    EXPECT_EQ(dlg.OwnReport(), nullptr) << "the caller's form serves: none of its own";
    QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btCancel")), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

TEST(BaasPrintSetup, WithoutTheCallersFormItMakesItsOwnAndFreesIt) {
    TWindowServices services;
    // Lives outside the block so that it outlasts the setup; a QPointer turns null by itself when
    // its object is destroyed.
    QPointer<TfmBaasQReport> own;
    {
        TfmBaasPrintSetup dlg(nullptr, &services);
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        EXPECT_TRUE(zq::test::child<QPushButton>(dlg, QStringLiteral("btPrinter"))->isVisible());
        // The setup's own report is there once the window is shown, before the printer button is
        // pressed.
        own = dlg.OwnReport();
        ASSERT_FALSE(own.isNull());
        // No count is set here, so the dialog is held against whatever the own report has.
        EXPECT_EQ(printerSetupCopies(dlg), own->QuickRep1.copies());
        EXPECT_EQ(dlg.OwnReport(), own.data()) << "made once";
    }
    // Leaving the block destroyed the setup, and its report must have gone with it.
    EXPECT_TRUE(own.isNull());
}

} // namespace
