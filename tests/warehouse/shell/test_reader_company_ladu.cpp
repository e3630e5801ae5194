/*
 * Checks the warehouse program for a reader in two ways, both using the user that SetUp adds. One
 * test runs a background command from the command line and follows its result into the exit code
 * and the log. The other logs in through the dialog, opens the company and looks at the role and
 * the reader flags.
 */
#include "tests/warehouse/shell/warehouse_shell_fixture.h"

#include <gtest/gtest.h>

using namespace zq::warehouse;

namespace {

using zq::test::loginAnswers;
using zq::test::MainLaduTest;
using zq::test::ModalDriver;

// A user with the reader flag on the demo company: the central and the
// company database let it in only under their read-only roles.
class ReaderLaduTest : public MainLaduTest {
protected:
    void SetUp() override {
        MainLaduTest::SetUp();
        addUser(QStringLiteral("LUGEJA1"), QStringLiteral("LUGEJA"), QStringLiteral("ACCOUNTANT"), 1);
    }
};

TEST_F(ReaderLaduTest, TheWarehouseProgramRunsACommandInTheCompanyOfAReader) {
    const QString command = QStringLiteral("VARUNA/DEMO/TEST_RETURN_VALUE?RETURN_VALUE=7");
    // The 7 in the command comes back as the program's own result and again in the last log line.
    EXPECT_EQ(runProgram({QStringLiteral("-BACKGROUND"), QStringLiteral("-U:lugeja1"), "-C:" + command}), 7);
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 2) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("RESULT=7 Test Success"))) << lines.last().toStdString();
}

TEST_F(ReaderLaduTest, AReaderOpensTheCompanyWithItsDocumentTypesAndTheReaderFlag) {
    TfmMainLadu& w = makeWindow();
    {
        // The driver lives just for the login.
        ModalDriver driver(loginAnswers({{QStringLiteral("lugeja1"), QStringLiteral("x")}}));
        ASSERT_TRUE(w.Login(nullptr));
    }
    ASSERT_TRUE(w.OpenFirma(QStringLiteral("DEMO"), true));
    EXPECT_EQ(zq->RoleName(), QStringLiteral("LUGEJA"));
    EXPECT_EQ(w.ReaderMode, 1);
    EXPECT_EQ(w.ItemListReaderMode, 1);
    EXPECT_EQ(dialogs.Messages(), QStringList());
}

} // namespace
