/*
 * Tests the login dialog by finding its fields and buttons by object name and working them as a
 * user would. The application title is set before the dialog is built where its caption matters.
 * OK and the Enter key are then tried with missing and complete entries, and the dialog must close
 * only when both name and password hold something besides spaces.
 */
#include "shell/common/app_title.h"
#include "shell/common/fzqpasword.h"
#include "tests/support/child_widget.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::shell;

namespace {

TEST(LoginDialog, CaptionAndHiddenAdministratorPassword) {
    setApplicationTitle(QStringLiteral("Orvantis Zivozev"));
    TfZQPasword dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Login: Orvantis Zivozev"));
    // isHidden() and not isVisible(): the dialog isn't shown yet, so isVisible() would be false
    // for every field and prove nothing.
    EXPECT_TRUE(zq::test::child<QLineEdit>(dlg, QStringLiteral("edAdminParool"))->isHidden());
    EXPECT_EQ(zq::test::child<QLineEdit>(dlg, QStringLiteral("edPassword"))->echoMode(), QLineEdit::Password);
}

// The dialog opens wide enough for its whole title with the title bar's
// buttons beside it.
TEST(LoginDialog, ItsTitleFitsTheWindow) {
    setApplicationTitle(QStringLiteral("Orvantis Zivozev Raamatupidamine"));
    TfZQPasword dlg;
    dlg.show();
    // The width counts only once the window is really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // The title is measured in the font of a subwindow's title bar; the extra 60 pixels leave room
    // for the buttons.
    const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
    EXPECT_GT(dlg.width(), title.horizontalAdvance(dlg.windowTitle()) + 60)
        << dlg.width() << " for \"" << dlg.windowTitle().toStdString() << "\"";
}

TEST(LoginDialog, OkNeedsBothNameAndPasswordAfterTrimming) {
    TfZQPasword dlg;
    dlg.show();
    zq::test::child<QLineEdit>(dlg, QStringLiteral("edNimi"))->setText(QStringLiteral("demo"));
    zq::test::child<QLineEdit>(dlg, QStringLiteral("edPassword"))->setText(QStringLiteral("  "));
    zq::test::child<QPushButton>(dlg, QStringLiteral("BitBtn1"))->click();
    // Both checks are needed: Rejected is also the result of a dialog that hasn't been closed yet,
    // so only its visibility shows that it stayed open.
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    zq::test::child<QLineEdit>(dlg, QStringLiteral("edPassword"))->setText(QStringLiteral(" x "));
    zq::test::child<QPushButton>(dlg, QStringLiteral("BitBtn1"))->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The texts are read as typed.
    EXPECT_EQ(zq::test::child<QLineEdit>(dlg, QStringLiteral("edPassword"))->text(), QStringLiteral(" x "));
}

TEST(LoginDialog, EnterMovesFromNameToPasswordAndThenActsAsOk) {
    TfZQPasword dlg;
    dlg.show();
    // A field gets the keyboard focus only in an active window, and hasFocus() below relies on it.
    QApplication::setActiveWindow(&dlg);
    zq::test::child<QLineEdit>(dlg, QStringLiteral("edNimi"))->setFocus();
    zq::test::child<QLineEdit>(dlg, QStringLiteral("edNimi"))->setText(QStringLiteral("demo"));
    QTest::keyClick(zq::test::child<QLineEdit>(dlg, QStringLiteral("edNimi")), Qt::Key_Return);
    EXPECT_TRUE(zq::test::child<QLineEdit>(dlg, QStringLiteral("edPassword"))->hasFocus());
    EXPECT_EQ(zq::test::child<QLineEdit>(dlg, QStringLiteral("edNimi"))->text(), QStringLiteral("demo"));
    QTest::keyClick(zq::test::child<QLineEdit>(dlg, QStringLiteral("edPassword")),
                    Qt::Key_Return); // empty password: stays
    EXPECT_TRUE(dlg.isVisible());
    zq::test::child<QLineEdit>(dlg, QStringLiteral("edPassword"))->setText(QStringLiteral("p"));
    QTest::keyClick(zq::test::child<QLineEdit>(dlg, QStringLiteral("edPassword")), Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

} // namespace
