/*
 * Tests the rules for a new password twice: checkNewPassword as a plain function over a table, and
 * TdlgChangePassw driven by simulated keys and clicks. The dialog is given the caller's two
 * strings by reference and fills them only when it is accepted. Messages are collected by
 * ScriptedUserDialogs while a UserDialogsScope is alive, so the test can read them. The fields are
 * found by object name, so renaming one in the dialog breaks these tests.
 */
#include "shell/common/dlgchangepassw.h"

#include "core/util/scripted_user_dialogs.h"
#include "tests/support/child_widget.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::util;
using namespace zq::shell;

namespace {

// A refusal may come without a message, so accepted and message are compared separately: an empty
// message alone does not mean success.
struct PasswordCase {
    const char* name;
    QString password;
    QString repeat;
    QString message; // empty: accepted or refused silently
    bool accepted;
};

class NewPasswordTest : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(NewPasswordTest, RulesInTheirOrder) {
    const PasswordCase& c = GetParam();
    // Each row is checked against a minimum length of 5, the number named in the TooShort message.
    const TPasswordCheck check = checkNewPassword(c.password, c.repeat, 5, true);
    EXPECT_EQ(check.accepted, c.accepted);
    EXPECT_EQ(check.message, c.message);
}

// "ab12" has four characters and is too short, while "abc12" has exactly five and passes. An empty
// password is refused without the length message. "abö12" has enough letters and digits and fails
// only for its accented letter.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewPasswordTest,
    ::testing::Values(
        PasswordCase{"TooShort", "ab12", "ab12", "Parooli minimaalne pikkus on 5 sümbolit", false},
        PasswordCase{"EmptyIsSilent", "", "", "", false},
        PasswordCase{"LettersOnly", "abcdef", "abcdef", "Parool peab sisaldama nii tähti kui ka numbreid",
                     false},
        PasswordCase{"DigitsOnly", "123456", "123456", "Parool peab sisaldama nii tähti kui ka numbreid",
                     false},
        PasswordCase{"LettersAndDigits", "abc12", "abc12", "", true},
        PasswordCase{"HyphenCountsAsALetter", "-ab12", "-ab12", "", true},
        PasswordCase{"AccentedLetter", QStringLiteral("abö12"), QStringLiteral("abö12"),
                     "Täpitähed ja erisümbolid ei ole paroolis lubatud", false},
        // The repeat is compared before the character rules.
        PasswordCase{"RepeatFirst", "abcdef", "abcdeg", "Parool ja kordusparool erinevad!", false}),
    [](const ::testing::TestParamInfo<PasswordCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(TdlgChangePassw, KeysWalkTheFieldsAndOkHandsBothPasswordsOut) {
    ScriptedUserDialogs dialogs;
    // Must be in place before the dialog can report anything, as the differing repeat below does.
    UserDialogsScope scope(dialogs);
    QString newPassword, oldPassword;
    TdlgChangePassw dlg(nullptr, true, 5, newPassword, oldPassword, QStringLiteral("DEMO"));
    dlg.show();
    // The focus checks below need a window that is really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Kasutaja parooli muutmine"));
    EXPECT_EQ(zq::test::child<QLineEdit>(dlg, QStringLiteral("edKasTunnus"))->text(), QStringLiteral("DEMO"));
    EXPECT_TRUE(zq::test::child<QLineEdit>(dlg, QStringLiteral("edKasTunnus"))->isReadOnly());
    EXPECT_EQ(zq::test::child<QLineEdit>(dlg, QStringLiteral("edUusParool1"))->echoMode(),
              QLineEdit::Password);
    zq::test::child<QLineEdit>(dlg, QStringLiteral("edVanaParool"))->setFocus();
    QTest::keyClicks(zq::test::child<QLineEdit>(dlg, QStringLiteral("edVanaParool")),
                     QStringLiteral("vana1"));
    // Return moves on to the next field here; it neither closes the dialog nor changes the typed
    // text.
    QTest::keyClick(zq::test::child<QLineEdit>(dlg, QStringLiteral("edVanaParool")), Qt::Key_Return);
    EXPECT_TRUE(zq::test::child<QLineEdit>(dlg, QStringLiteral("edUusParool1"))->hasFocus());
    EXPECT_EQ(zq::test::child<QLineEdit>(dlg, QStringLiteral("edVanaParool"))->text(),
              QStringLiteral("vana1"));
    QTest::keyClicks(zq::test::child<QLineEdit>(dlg, QStringLiteral("edUusParool1")),
                     QStringLiteral("uus12"));
    QTest::keyClick(zq::test::child<QLineEdit>(dlg, QStringLiteral("edUusParool1")), Qt::Key_Return);
    EXPECT_TRUE(zq::test::child<QLineEdit>(dlg, QStringLiteral("edUusParool2"))->hasFocus());
    // A repeat that differs is told and keeps the focus in the repeat.
    QTest::keyClicks(zq::test::child<QLineEdit>(dlg, QStringLiteral("edUusParool2")),
                     QStringLiteral("uus13"));
    // In the last field Return acts as OK: the pair is checked, and a refusal leaves the dialog
    // open.
    QTest::keyClick(zq::test::child<QLineEdit>(dlg, QStringLiteral("edUusParool2")), Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Parool ja kordusparool erinevad!")});
    EXPECT_TRUE(zq::test::child<QLineEdit>(dlg, QStringLiteral("edUusParool2"))->hasFocus());
    // A refused attempt must not leak into the caller's string.
    EXPECT_TRUE(newPassword.isEmpty());
    // Emptied first, so that the new text cannot be appended to "uus13".
    zq::test::child<QLineEdit>(dlg, QStringLiteral("edUusParool2"))->clear();
    QTest::keyClicks(zq::test::child<QLineEdit>(dlg, QStringLiteral("edUusParool2")),
                     QStringLiteral("uus12"));
    QTest::keyClick(zq::test::child<QLineEdit>(dlg, QStringLiteral("edUusParool2")), Qt::Key_Return);
    // Only now are the caller's strings written, the old password together with the new one.
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(newPassword, QStringLiteral("uus12"));
    EXPECT_EQ(oldPassword, QStringLiteral("vana1"));
}

TEST(TdlgChangePassw, CancelLeavesTheOutTextsAlone) {
    // Starting from texts that are not empty shows the difference between strings left alone and
    // strings cleared.
    QString newPassword = QStringLiteral("x"), oldPassword = QStringLiteral("y");
    TdlgChangePassw dlg(nullptr, true, 5, newPassword, oldPassword, QStringLiteral("DEMO"));
    dlg.show();
    // The pair would pass the rules, so only the cancelling can keep it from being handed out.
    zq::test::child<QLineEdit>(dlg, QStringLiteral("edUusParool1"))->setText(QStringLiteral("abc12"));
    zq::test::child<QLineEdit>(dlg, QStringLiteral("edUusParool2"))->setText(QStringLiteral("abc12"));
    zq::test::child<QPushButton>(dlg, QStringLiteral("bCancel"))->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(newPassword, QStringLiteral("x"));
    EXPECT_EQ(oldPassword, QStringLiteral("y"));
}

} // namespace
