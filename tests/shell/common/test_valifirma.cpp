/*
 * Tests the company chooser against a database: rows are prepared as the owner, login() follows,
 * and a chooser built on dm is asked for a company. Results are read from the chooser's public
 * fields and its widgets. Modal windows are answered by a ModalDriver, while messages go to the
 * fixture's scripted dialogs, where they are counted.
 */
#include "shell/common/fmvalifirma.h"

#include "core/util/exception_report.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/child_widget.h"
#include "tests/support/log_capture.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/modal_dialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace zq::util;
using namespace zq::shell;

namespace {

using zq::test::execAsOwner;

class ValiFirmaTest : public zq::test::MainDataTest {
protected:
    // Both statements share one set of values. The second ties the company to the user DEMO with
    // role 2 and KLIENDIHALDUR 1, the values a test reads back as RoleId and KliendiHaldur.
    void addCompany(const QString& code, const QString& name) {
        execAsOwner(sysCentral,
                    {QStringLiteral("INSERT INTO FIRMAD (FIR_KOOD, NIMI, FIR_KOGUNIMI, FILE_NAME, SERVER_ID) "
                                    "VALUES (:K, :N, :N, 'muu.fdb', 1)"),
                     QStringLiteral("INSERT INTO KASUTAJA_FIRMAD (KASUTAJA, FIR_KOOD, ROLE_ID, ROLE_NAME, "
                                    "KLIENDIHALDUR) VALUES ('DEMO', :K, 2, 'REZUZO', 1)")},
                    {{QStringLiteral("K"), code}, {QStringLiteral("N"), name}});
    }
    ScriptedUserDialogs dialogs;
    // Declared after dialogs, so it is destroyed before the object it was given.
    UserDialogsScope scope{dialogs};
};

TEST_F(ValiFirmaTest, ForceWithOneCompanyTakesItWithoutADialog) {
    login();
    TfmValiFirma chooser(*dm);
    int shown = 0;
    // Rejects and counts a dialog that should not appear, so a failure shows up as a count instead
    // of a test that waits forever.
    zq::test::ModalDriver driver([&](QWidget* w) {
        ++shown;
        static_cast<QDialog*>(w)->reject();
    });
    ASSERT_TRUE(chooser.ChooseFirma(QString(), true, true));
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(chooser.FirKood.trimmed(), QStringLiteral("DEMO"));
    EXPECT_EQ(chooser.RoleName, QStringLiteral("REZUZO"));
    EXPECT_EQ(chooser.RoleId, QStringLiteral("1"));
    EXPECT_EQ(chooser.Lugeja, 0);
    EXPECT_TRUE(chooser.GetRequiredIdCode().isEmpty());
}

TEST_F(ValiFirmaTest, CodeMatchesIgnoringCaseAndQuotesStayValues) {
    addCompany(QStringLiteral("ABC"), QStringLiteral("Abc O'Brien AS"));
    login();
    TfmValiFirma chooser(*dm);
    // Two companies exist here, so it is the code that decides; the last argument false keeps the
    // choice free of a dialog.
    ASSERT_TRUE(chooser.ChooseFirma(QStringLiteral("abc"), true, false));
    EXPECT_EQ(chooser.FirKood.trimmed(), QStringLiteral("ABC"));
    EXPECT_EQ(chooser.KliendiHaldur, 1);
    EXPECT_EQ(chooser.RoleId, QStringLiteral("2"));
    // A quote in a typed text is a value, not statement text.
    zq::test::child<QLineEdit>(chooser, QStringLiteral("edKood"))->clear();
    zq::test::child<QLineEdit>(chooser, QStringLiteral("edNimi"))->setText(QStringLiteral("O'Brien"));
    chooser.DoSearch();
    EXPECT_EQ(chooser.RowCount(), 1);
    // Pasted into the statement, this text could make the condition true for both companies. Taken
    // as a value it is part of neither name, so no row is left and btOK is disabled.
    zq::test::child<QLineEdit>(chooser, QStringLiteral("edNimi"))->setText(QStringLiteral("' OR 1=1 --"));
    chooser.DoSearch();
    EXPECT_EQ(chooser.RowCount(), 0);
    EXPECT_FALSE(zq::test::child<QPushButton>(chooser, QStringLiteral("btOK"))->isEnabled());
}

TEST_F(ValiFirmaTest, SeveralCompaniesShowTheDialogOrChooseNothingInCommandMode) {
    addCompany(QStringLiteral("ABC"), QStringLiteral("Abc AS"));
    login();
    {
        // Without a code and with two companies there is nothing to decide by, and no dialog may
        // ask, so the call returns false.
        TfmValiFirma chooser(*dm);
        EXPECT_FALSE(chooser.ChooseFirma(QString(), true, false));
    }
    TfmValiFirma chooser(*dm);
    // Stays -1 if the driver never reaches the grid; a failed ASSERT inside the lambda leaves only
    // the lambda, not the test.
    int rows = -1;
    zq::test::ModalDriver driver([&](QWidget* w) {
        auto* dlg = qobject_cast<TfmValiFirma*>(w);
        ASSERT_NE(dlg, nullptr);
        rows = zq::test::child<QTableWidget>(dlg, QStringLiteral("grid"))->rowCount();
        // Rows count from 0, so this takes the second one. DEMO as the result also shows that ABC
        // is listed before it.
        zq::test::child<QTableWidget>(dlg, QStringLiteral("grid"))->selectRow(1);
        zq::test::child<QPushButton>(dlg, QStringLiteral("btOK"))->click();
    });
    ASSERT_TRUE(chooser.ChooseFirma(QString(), true, true));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(chooser.FirKood.trimmed(), QStringLiteral("DEMO"));
}

TEST_F(ValiFirmaTest, CancelChoosesNothing) {
    login();
    TfmValiFirma chooser(*dm);
    zq::test::ModalDriver driver([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    // The second argument is false here: the single company that is taken at once when it is true
    // now waits for an answer in the dialog.
    EXPECT_FALSE(chooser.ChooseFirma(QString(), false, true));
    EXPECT_EQ(driver.Count(), 1);
}

TEST_F(ValiFirmaTest, DemandedIdCardIsRefusedWithAMessage) {
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE KASUTAJAD SET CHECK_ID_CARD = 1 WHERE KASUTAJA = 'DEMO'")});
    login();
    TfmValiFirma chooser(*dm);
    chooser.FirCheckIdCard = 1;
    EXPECT_FALSE(chooser.CheckIdCard(true));
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages().first().contains(QStringLiteral("isikukood on määramata")));
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE KASUTAJAD SET ISIKUKOOD = '38001010000' WHERE KASUTAJA = 'DEMO'")});
    // A new login and a new chooser follow the changed row, so the checks below do not rest on
    // what the first login read.
    login();
    TfmValiFirma second(*dm);
    second.FirCheckIdCard = 1;
    // The check still refuses, but silently: the caller learns the code of the card to ask for
    // from GetRequiredIdCode().
    EXPECT_FALSE(second.CheckIdCard(false));
    EXPECT_EQ(second.GetRequiredIdCode(), QStringLiteral("38001010000"));
    EXPECT_EQ(dialogs.Messages().size(), 1); // no dialog in command mode
    // The user's own CHECK_ID_CARD is still 1; with the company's demand off the check passes and
    // no code is required.
    second.FirCheckIdCard = 0;
    EXPECT_TRUE(second.CheckIdCard(true));
    EXPECT_TRUE(second.GetRequiredIdCode().isEmpty());
}

// The search runs from the dialog's button and Enter keys: a database that
// fails under it (here the central attachment is ended by the owner) shows
// the clean message instead of ending the program, and the dialog stays
// usable.
TEST_F(ValiFirmaTest, SearchOnAFailingDatabaseShowsTheMessageAndTheDialogStays) {
    login();
    TfmValiFirma chooser(*dm);
    zq::test::child<QPushButton>(chooser, QStringLiteral("btOtsi"))->click();
    ASSERT_EQ(chooser.RowCount(), 1);
    // Ends every attachment except the one that runs this statement, so the chooser's next search
    // meets a closed connection.
    execAsOwner(
        sysCentral,
        {QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION")});
    zq::test::LogCapture log;
    zq::test::child<QPushButton>(chooser, QStringLiteral("btOtsi"))->click();
    QTest::keyClick(zq::test::child<QLineEdit>(chooser, QStringLiteral("edKood")), Qt::Key_Return);
    // One message for the button and one for the Enter key: the second search still ran after the
    // first had failed.
    ASSERT_EQ(dialogs.Messages().size(), 2);
    // The database error's own message; Firebird's detail goes to the log only.
    const QString shown = dialogs.Messages().first();
    EXPECT_TRUE(shown.contains(QStringLiteral("connection shutdown"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("start transaction"))) << shown.toStdString();
    EXPECT_TRUE(log.text().contains(QStringLiteral("start transaction: connection shutdown")))
        << log.text().toStdString();
    // The row found before the failure must not stay behind, or btOK could take a company from an
    // outdated list.
    EXPECT_EQ(chooser.RowCount(), 0);
    EXPECT_FALSE(zq::test::child<QPushButton>(chooser, QStringLiteral("btOK"))->isEnabled());
}

} // namespace
