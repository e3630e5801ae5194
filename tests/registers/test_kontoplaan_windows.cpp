/*
 * Checks the searches and windows of the chart of accounts. The first case compares the SQL that
 * the search builders produce and needs no database. The others log in through openAs, show the
 * list on the main data module's transaction and narrow it to the account in question; then they
 * arm a handler for the dialog and open it with a click or double click, which returns once the
 * dialog is closed. What was saved is read back by SQL. The last case runs once for each login
 * role.
 */
#include "core/db/querydataset.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/chart_search.h"
#include "registers/fmfirmakonto.h"
#include "registers/fmkontoplaanlist.h"
#include "registers/fmvalikonto.h"
#include "tests/registers/finance_registers_fixture.h"
#include "tests/support/child_widget.h"

#include <QGroupBox>
#include <QRadioButton>

using namespace zq::test;
using namespace zq::registers;
using zq::util::DialogAnswer;

namespace {

// The builders return the statement's lines and the parameter values separately, so the case can
// check that typed text turns up among the values only, while the lines hold placeholders.
TEST(ChartSearch, TypedTextAndNumbersAreBound) {
    const zq::db::SearchSelect konto =
        kontoplaanSelect(QStringLiteral("1000"), QStringLiteral("ka'ssa"), QStringLiteral("akt"));
    // Skips the first two lines and compares the part that depends on the input. The lengths in
    // the casts follow the values: "1000" needs 4, "akt" 3, and "ka'ssa" with a percent sign on
    // both sides 6 + 2 = 8.
    EXPECT_EQ(konto.lines.mid(2),
              (QStringList{
                  QStringLiteral("WHERE K.KONTO_NR = CAST(:S1 AS VARCHAR(4))"),
                  QStringLiteral("AND UPPER(K.KONTO_NIMI) LIKE UPPER(CAST(:S2 AS VARCHAR(8))) ESCAPE '\\'"),
                  QStringLiteral("AND UPPER(K.KT_KOOD) = CAST(:S3 AS VARCHAR(3))"),
                  QStringLiteral("ORDER BY K.KONTO_NR")}));
    // The name is wrapped for a match at any position and keeps its case, since the statement
    // folds both sides. The type is put in capitals here, because the statement folds just the
    // column.
    EXPECT_EQ(konto.params, (QVariantMap{{QStringLiteral("S1"), QStringLiteral("1000")},
                                         {QStringLiteral("S2"), QStringLiteral("%ka'ssa%")},
                                         {QStringLiteral("S3"), QStringLiteral("AKT")}}));
    // Empty input adds no condition: the order follows straight after the head.
    EXPECT_EQ(kontoplaanSelect({}, {}, {}).lines.mid(2), QStringList{QStringLiteral("ORDER BY K.KONTO_NR")});
    const zq::db::SearchSelect keskSelect =
        keskKontoplaanSelect(QStringLiteral("EE"), QStringLiteral(" 1010 "), {}, {});
    // The typed number is trimmed before it is bound, and the empty name and type leave no
    // parameter behind.
    EXPECT_EQ(keskSelect.params, (QVariantMap{{QStringLiteral("KPLAAN_ID"), QStringLiteral("EE")},
                                              {QStringLiteral("KONTO_NR"), QStringLiteral("1010")}}));
    const QStringList& kesk = keskSelect.lines;
    // The chart's id opens the WHERE, so the typed number joins it with AND. The head takes seven
    // lines here.
    EXPECT_EQ(kesk.mid(7),
              (QStringList{QStringLiteral("WHERE KONTOPLAAN.KPLAAN_ID = :KPLAAN_ID"),
                           QStringLiteral("AND KONTO_NR = :KONTO_NR"), QStringLiteral("ORDER BY KONTO_NR")}));
    const zq::db::SearchSelect grupid = akGrupidSelect(3, {});
    EXPECT_EQ(grupid.lines.last(), QStringLiteral("WHERE AKG_ID = :AKG_ID"));
    // The id is bound as a number, not as text.
    EXPECT_EQ(grupid.params, (QVariantMap{{QStringLiteral("AKG_ID"), 3}}));
    // Three outcomes: a number with blanks around it is accepted, blank input means no condition
    // and not 0, and anything else throws. A leading digit is not enough, the whole text has to be
    // a number.
    EXPECT_EQ(typedWholeNumber(QStringLiteral(" 3 "), QStringLiteral("ID")), 3);
    EXPECT_EQ(typedWholeNumber(QStringLiteral("  "), QStringLiteral("ID")), std::nullopt);
    EXPECT_THROW(typedWholeNumber(QStringLiteral("3 OR 1=1"), QStringLiteral("ID")), zq::util::EZQError);
}

class KontoplaanWindows : public RegistersTest {};

// Enter in either edit searches with what all the edits hold at that moment, so each step empties
// the edit of the step before.
TEST_F(KontoplaanWindows, ANameSearchFindsEveryCaseAndPositionAndTheGridShowsTheChartColumns) {
    zq::ledger::TdmZQMainData& m = openAs();
    auto list = showList<TfmKontoplaanList>(&m.trBaasAndmed(), true);
    // Typed in small letters; both the goods account and the expense account with the word in
    // their names must be found.
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("kaubad"));
    QTest::keyClick(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), Qt::Key_Return);
    EXPECT_EQ(
        column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), QStringLiteral("KontoNr")),
        (QStringList{QStringLiteral("1400"), QStringLiteral("5000")}));
    EXPECT_EQ(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->model()->columnCount(), 5);
    EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btPrint"))->isHidden());
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QString());
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edTyyp")), QStringLiteral("pas"));
    QTest::keyClick(zq::test::child<QLineEdit>(*list, QStringLiteral("edTyyp")), Qt::Key_Return);
    // Checks that the wanted type is there and another is not, which leaves the demo chart free to
    // have any number of such accounts.
    EXPECT_TRUE(column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), QStringLiteral("Tüüp"))
                    .contains(QStringLiteral("PAS")));
    EXPECT_FALSE(column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), QStringLiteral("Tüüp"))
                     .contains(QStringLiteral("AKT")));
    // A quote in the typed name is a character of the name, not of the statement.
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edTyyp")), QString());
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("x' OR '1'='1"));
    QTest::keyClick(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), Qt::Key_Return);
    // No account name contains the typed text, so no row remains. Taken as part of the statement
    // it would have been a condition that is true for every row.
    EXPECT_EQ(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->model()->rowCount(), 0);
    EXPECT_EQ(dialogs.Messages(), QStringList());
}

// Narrows the list to one account, changes its name and one of its rules in the dialog, and reads
// both from the table afterwards.
TEST_F(KontoplaanWindows, ADoubleClickedAccountIsChangedInTheDialogAndCommitted) {
    zq::ledger::TdmZQMainData& m = openAs();
    auto list = showList<TfmKontoplaanList>(&m.trBaasAndmed(), true);
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edID")), QStringLiteral("1020"));
    QTest::keyClick(zq::test::child<QLineEdit>(*list, QStringLiteral("edID")), Qt::Key_Return);
    // The double click below goes to the first row, so that row must be account 1020.
    ASSERT_EQ(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->model()->rowCount(), 1);
    // Shows that the dialog opened at all; without it the expectations inside the handler could be
    // skipped silently.
    bool seen = false;
    whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<TfmFirmaKonto*>(w);
        ASSERT_NE(dialog, nullptr);
        seen = true;
        // Outside the accountant role the dialog edits the group as well.
        EXPECT_NE(qobject_cast<TfmFirmaKontoMuut*>(w), nullptr);
        EXPECT_EQ(zq::test::child<QLineEdit>(*dialog, QStringLiteral("edKontoNimi"))->text(),
                  QStringLiteral("Arveldusarve"));
        EXPECT_TRUE(zq::test::child<QGroupBox>(*dialog, QStringLiteral("gbRiigiRmtp"))->isHidden());
        EXPECT_TRUE(dialog->ruleGroup(QStringLiteral("ISIK_K"))->isHidden());
        typeInto(zq::test::child<QLineEdit>(*dialog, QStringLiteral("edKontoNimi")), QStringLiteral("Pank"));
        // The third button of the rule's group; the table holds 3 for it, as checked below.
        auto* required = dialog->ruleGroup(QStringLiteral("PROJEKT_K"))->findChildren<QRadioButton*>().at(2);
        // Clicked near the left edge, on the indicator: a radio button reacts only over its
        // indicator and label, and the middle of a wide one can lie beyond them.
        QTest::mouseClick(required, Qt::LeftButton, {}, QPoint(4, required->height() / 2));
        click(zq::test::child<QPushButton>(*dialog, QStringLiteral("btOk")));
    });
    // visualRect gives viewport coordinates, so the double click has to be sent to the viewport
    // and not to the table itself.
    const QRect cell =
        zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))
            ->visualRect(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->model()->index(0, 0));
    doubleClick(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->viewport(), cell.center());
    EXPECT_TRUE(seen);
    EXPECT_EQ(value(QStringLiteral("SELECT KONTO_NIMI FROM KONTOPLAAN WHERE KONTO_NR = '1020'")).toString(),
              QStringLiteral("Pank"));
    EXPECT_EQ(count(QStringLiteral("SELECT PROJEKT_K FROM KONTOPLAAN WHERE KONTO_NR = '1020'")), 3);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// Makes the same change twice, first declined and then accepted. No has to come first, because
// after Yes the account is already in group 2 and there would be nothing left to decline.
TEST_F(KontoplaanWindows, ChangingTheGroupMovesTheSubAccountsOnlyAfterYes) {
    zq::ledger::TdmZQMainData& m = openAs();
    auto list = showList<TfmKontoplaanList>(&m.trBaasAndmed(), true);
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edID")), QStringLiteral("1200"));
    QTest::keyClick(zq::test::child<QLineEdit>(*list, QStringLiteral("edID")), Qt::Key_Return);
    // Taken before both rounds, to be compared after the accepted one.
    const QStringList before = allkontod(QStringLiteral("1200"));
    for (const DialogAnswer answer : {DialogAnswer::No, DialogAnswer::Yes}) {
        dialogs.Answer(answer, QStringLiteral("Olemasolevad allkontod tõstetakse ümber uude gruppi!"));
        whenModal([&](QWidget* w) {
            auto* dialog = qobject_cast<TfmFirmaKontoMuut*>(w);
            ASSERT_NE(dialog, nullptr);
            typeInto(zq::test::child<QLineEdit>(*dialog, QStringLiteral("edAkgId")), QStringLiteral("2"));
            click(zq::test::child<QPushButton>(*dialog, QStringLiteral("btOk")));
            // The click that opened the dialog returns only when it closes, so a dialog left open
            // by No must be cancelled here. After Yes it is already gone and the check skips this.
            if (dialog->isVisible()) // declined: the dialog stays until cancelled
                click(zq::test::child<QPushButton>(*dialog, QStringLiteral("btCancel")));
        });
        click(zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda")));
        // The group stays 1 after No and becomes 2 after Yes.
        EXPECT_EQ(count(QStringLiteral("SELECT AKG_ID FROM KONTOPLAAN WHERE KONTO_NR = '1200'")),
                  answer == DialogAnswer::Yes ? 2 : 1);
    }
    EXPECT_EQ(dialogs.Recorded().back().caption, QStringLiteral("Allkontogrupi muutmine"));
    EXPECT_NE(allkontod(QStringLiteral("1200")), before);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// The add copies from the central chart in both roles a user may log in
// under; the accountant gets the plain dialog on change.
struct RoleCase {
    // Becomes the last part of the test's name, so it must be unique and, by the rules of
    // GoogleTest, made of letters and digits.
    const char* name;
    const char* user;
    // Empty: the user exists already and none is created.
    const char* role;
    // Expected twice: from the login, and from the kind of dialog the change button opens.
    bool accountant;
};

// The parameter interface is added separately because the fixture already has a base class of its
// own.
class KontoplaanAdd : public RegistersTest, public ::testing::WithParamInterface<RoleCase> {};

// The central chart makes 1791 depend on 1700, and the company has neither when the add begins.
// The entries on 1700 go before the account, as they refer to it. Adding 1700 alone must then
// bring both accounts.
TEST_P(KontoplaanAdd, AnAccountIsCopiedWithItsDependentsFromTheCentralChart) {
    const RoleCase& c = GetParam();
    // The demo posts its depreciation to 1790: the machines' account here
    // depends on a depreciation account of the central chart alone.
    execAsOwner(
        sysCentral,
        {QStringLiteral("INSERT INTO KONTOPLAAN (KPLAAN_ID, KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD, AKG_ID) "
                        "VALUES ('EE', '1791', 'Uute seadmete kulum', 'AKT', 'PV', 10)"),
         QStringLiteral("INSERT INTO SOLTUVAD_KONTOD (KPLAAN_ID, KONTO_NR, SOLTUV_KONTO_NR) "
                        "VALUES ('EE', '1700', '1791')")});
    // The demo's acquisitions of its assets are on the account: a company
    // without the account has no entries on it either.
    exec({QStringLiteral("DELETE FROM KANDE_HEAD WHERE HEAD_ID IN (SELECT HEAD_ID FROM KANDE_READ WHERE "
                         "KONTO_NR = '1700')"),
          QStringLiteral("DELETE FROM KONTOPLAAN WHERE KONTO_NR = '1700'")});
    if (*c.role)
        addUser(QString::fromLatin1(c.user), QString::fromLatin1(c.role), QString::fromLatin1(c.role));
    zq::ledger::TdmZQMainData& m = openAs(QString::fromLatin1(c.user), QString::fromLatin1(c.role));
    // If the login had the wrong role, the rest would test the other case, so it stops here.
    ASSERT_EQ(m.isAccountantRoleLogin(), c.accountant);
    auto list = showList<TfmKontoplaanList>(&m.trBaasAndmed(), true);
    // Typed without Enter: the list does not search, it hands the number over to the chooser when
    // the add button is clicked.
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edID")), QStringLiteral("1700"));
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("masin"));
    QString chooserNumber;
    // Stays -1 if the chooser never opened, which differs from a search without a result.
    int chooserRows = -1;
    whenModal([&](QWidget* w) {
        auto* chooser = qobject_cast<TfmValiKonto*>(w);
        ASSERT_NE(chooser, nullptr);
        chooserNumber = zq::test::child<QLineEdit>(*chooser, QStringLiteral("edNr"))->text();
        // Leaves the number as the only condition, so that one row is expected.
        typeInto(zq::test::child<QLineEdit>(*chooser, QStringLiteral("edNimi")), QString());
        QTest::keyClick(zq::test::child<QLineEdit>(*chooser, QStringLiteral("edNimi")),
                        Qt::Key_Return); // searches
        // Has to be read between the two Enter keys: the first runs the search, the second accepts
        // the row and closes the chooser.
        chooserRows = zq::test::child<QTableView>(*chooser, QStringLiteral("DBGrid1"))->model()->rowCount();
        QTest::keyClick(zq::test::child<QLineEdit>(*chooser, QStringLiteral("edNimi")),
                        Qt::Key_Return); // chooses
        // If the second Enter did not choose, the chooser is closed here, so that the case fails
        // on its expectations and does not hang.
        if (chooser->isVisible())
            chooser->reject();
    });
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")));
    EXPECT_EQ(dialogs.Messages(), QStringList());
    EXPECT_EQ(chooserNumber, QStringLiteral("1700"));
    EXPECT_EQ(chooserRows, 1);
    EXPECT_EQ(zq::test::child<QLineEdit>(*list, QStringLiteral("edID"))->text(), QStringLiteral("1700"));
    // The name typed before the add is cleared and the number is set to the new account, so the
    // grid shows exactly the row that was added.
    EXPECT_TRUE(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi"))->text().isEmpty());
    EXPECT_EQ(
        column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), QStringLiteral("KontoNr")),
        QStringList{QStringLiteral("1700")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KONTOPLAAN WHERE KONTO_NR IN ('1700', '1791')")), 2);
    EXPECT_FALSE(m.trValiKonto().isActive()); // the add started it and ended it
    EXPECT_EQ(dialogs.Problems(), QStringList());

    bool plain = false;
    whenModal([&](QWidget* w) {
        // The fuller dialog also passes the cast to its base class, so the plain one is recognised
        // by failing the second cast.
        plain = qobject_cast<TfmFirmaKonto*>(w) && !qobject_cast<TfmFirmaKontoMuut*>(w);
        // Cancels whichever dialog opened, without an ASSERT before it, so the click below returns
        // in both roles.
        zq::test::child<QPushButton>(w, QStringLiteral("btCancel"))->click();
    });
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda")));
    EXPECT_EQ(plain, c.accountant);
}

const RoleCase kRoles[] = {{"FirstRole", "demo", "", false}, {"Accountant", "PILLE", "ACCOUNTANT", true}};
// Names the runs by role and not by index, for example one ending in /Accountant.
INSTANTIATE_TEST_SUITE_P(Roles, KontoplaanAdd, ::testing::ValuesIn(kRoles),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
