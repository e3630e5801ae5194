#include "shell/common/app_title.h"
#include "shell/common/fzqpasword.h"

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
    EXPECT_TRUE(dlg.edAdminParool->isHidden());
    EXPECT_EQ(dlg.edPassword->echoMode(), QLineEdit::Password);
}

TEST(LoginDialog, OkNeedsBothNameAndPasswordAfterTrimming) {
    TfZQPasword dlg;
    dlg.show();
    dlg.edNimi->setText(QStringLiteral("demo"));
    dlg.edPassword->setText(QStringLiteral("  "));
    dlg.BitBtn1->click();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    dlg.edPassword->setText(QStringLiteral(" x "));
    dlg.BitBtn1->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The texts are read as typed.
    EXPECT_EQ(dlg.edPassword->text(), QStringLiteral(" x "));
}

TEST(LoginDialog, EnterMovesFromNameToPasswordAndThenActsAsOk) {
    TfZQPasword dlg;
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    dlg.edNimi->setFocus();
    dlg.edNimi->setText(QStringLiteral("demo"));
    QTest::keyClick(dlg.edNimi, Qt::Key_Return);
    EXPECT_TRUE(dlg.edPassword->hasFocus());
    EXPECT_EQ(dlg.edNimi->text(), QStringLiteral("demo"));
    QTest::keyClick(dlg.edPassword, Qt::Key_Return); // empty password: stays
    EXPECT_TRUE(dlg.isVisible());
    dlg.edPassword->setText(QStringLiteral("p"));
    QTest::keyClick(dlg.edPassword, Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

} // namespace
