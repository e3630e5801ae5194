// The accounting runs of the company menu: "Kanded" → "Intressi vahepunkti
// kannete koostamine" on a leasing company's books (the dialog answered with
// keys, the interest taken to the contracts' accounts, the dialog kept for
// the next use), and "EEK->EUR üleminek" → "Täielik konversioon" on a small
// kroon journal (asked first, then converted and marked).

#include "tests/finance/shell/finance_shell_fixture.h"
#include "tests/support/child_widget.h"

#include "finance/desktop_ui/fmintrvahepkoostampar.h"
#include "shell/common/fzqpasword.h"
#include "shell/common/main_window_parts.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::ledger;
using namespace zq::shell;
using namespace zq::test;

namespace {

// Holds the books for both kinds of run at once. The interest entry has head 9901 and the kroon
// entries 9801 and 9802, and only the interest lines carry a LEPING_ID. The kroon lines on account
// 1200 therefore stay out of balance(), which filters on contract 1. The tests work the real menu
// actions and then read the outcome back from the database.
class AccountingMenuTest : public FinanceMenuTest {
protected:
    // The table and its grant go in one call and the rows in the next, because Firebird cannot
    // prepare an INSERT against a table whose creation is not yet committed. The table must exist
    // before the login, as the interest command is expected to be visible in the menu that the
    // login builds.
    void prepareCompany() override {
        // Contract 1 of the demo with its properties, interest accrued on the
        // calculation accounts, and the accounts the run takes it to.
        execAsOwner(
            sysFirma,
            {QStringLiteral("CREATE TABLE LEPING_ISE (LEPING_ID INTEGER NOT NULL PRIMARY KEY, "
                            "LEPINGU_KLASS SMALLINT, STATE SMALLINT, JOUST_KUUP DATE, TYHIST_KUUP DATE, "
                            "GRAAFIKU_PUNKTE INTEGER, ESIMENE DATE)"),
             QStringLiteral("GRANT ALL ON LEPING_ISE TO PUBLIC")});
        // The entry balances: 25 in debit on 1400 and 25 in credit on 4000, both lines on contract
        // 1. The setting '1400:1200;' pairs the account the interest leaves with the one it goes
        // to, so a run should bring 1400 to 0 and 1200 to 25. UPDATE OR INSERT replaces a setting
        // the demo may already have.
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO LEPING_ISE (LEPING_ID, LEPINGU_KLASS, STATE, JOUST_KUUP, "
                            "GRAAFIKU_PUNKTE, ESIMENE) VALUES (1, 1, 0, '2026-01-01', 12, '2026-01-31')"),
             QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP) "
                            "VALUES (9901, 9901, 1, 0, '2026-03-01')"),
             QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, LEPING_ID, D_SUM, K_SUM) "
                            "VALUES (99011, 9901, '1400', 1, 25, 0)"),
             QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, LEPING_ID, D_SUM, K_SUM) "
                            "VALUES (99012, 9901, '4000', 1, 0, 25)"),
             QStringLiteral("UPDATE OR INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) VALUES "
                            "('VAHEPUNKTI_KONTOD_D', '1400:1200;') MATCHING (PARAM_NAME)")});
        // A kroon sale of 2010 and a kroon entry dated after the changeover,
        // with the chart's rounding and cash accounts.
        for (const auto& [name, konto] :
             {std::pair{"KORR_YMARD_TULUKONTO", "4100"}, std::pair{"KORR_YMARD_KULUKONTO", "5100"},
              std::pair{"SULARAHA_KONTO", "1000"}})
            execAsOwner(
                sysCentral,
                {QStringLiteral("UPDATE OR INSERT INTO YLD_PARAMS (YLD_PARAM_ID, PARAM_NAME, KPLAAN_ID, "
                                "PARAM_STR_VALUE) VALUES (GEN_ID(GEN_YLD_PARAMS_ID, 1), :N, 'EE', :V) "
                                "MATCHING (PARAM_NAME, KPLAAN_ID)")},
                {{QStringLiteral("N"), QString::fromLatin1(name)},
                 {QStringLiteral("V"), QString::fromLatin1(konto)}});
        for (const auto& [id, date] : {std::pair{9801, "2010-06-01"}, std::pair{9802, "2011-02-01"}})
            execAsOwner(
                sysFirma,
                {QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, "
                                "VAL_KOOD, PVAL_KOOD) VALUES (:H, :H, 1, 0, :D, 'EEK', 'EEK')"),
                 QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, "
                                "K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD) VALUES (:H * 10 + 1, "
                                ":H, '1200', 1, 500, 0, 500, 0, 'EEK', 'EEK')"),
                 QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, "
                                "D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD) VALUES (:H * 10 + 2, :H, "
                                "'4000', 0, 500, 0, 500, 'EEK', 'EEK')")},
                {{QStringLiteral("H"), id}, {QStringLiteral("D"), QString::fromLatin1(date)}});
    }
    // Debit less credit over the contract's lines in state 0. COALESCE turns the null sum of an
    // account without lines into zero, and the cast to text keeps the column's scale, so callers
    // compare with "0.0000" or "25.0000" and not with "0" or "25".
    QString balance(const char* konto) {
        return selectAsOwner(
                   sysFirma,
                   QStringLiteral("SELECT CAST(COALESCE(SUM(D_SUM - K_SUM), 0) AS VARCHAR(20)) FROM "
                                  "KANDE_READ WHERE STATE = 0 AND LEPING_ID = 1 AND KONTO_NR = :K"),
                   {{QStringLiteral("K"), QString::fromLatin1(konto)}})
            .toString();
    }
    // The dialog typed into: the date and the contract, then OK.
    void runWith(QAction* action, const QString& date, const QString& leping, bool expectOpen = false) {
        // Filled by the callback while the dialog is open and copied to the members once the
        // action has returned.
        QString shownDate, shownLeping;
        // Set up before the trigger, because a modal dialog keeps trigger() from returning until
        // it closes; the answer has to come from a timer inside the dialog's own event loop.
        auto timer = whenModal([&](QWidget* w) {
            auto* d = qobject_cast<TfmIntrVahepKoostamPar*>(w);
            // A failed ASSERT leaves only this callback; runWith itself goes on after it.
            ASSERT_NE(d, nullptr);
            auto* edKuup = zq::test::child<QLineEdit>(d, QStringLiteral("edKuup"));
            auto* edLeping = zq::test::child<QLineEdit>(d, QStringLiteral("edLeping"));
            // Read before anything is typed, so these are the values the dialog opened with, which
            // the last run of the interest test checks.
            shownDate = edKuup->text();
            shownLeping = edLeping->text();
            edKuup->selectAll();
            QTest::keyClicks(edKuup, date);
            edLeping->selectAll();
            // Typing an empty string sends no keys and would leave the selected text standing, so
            // an empty contract is entered with Delete.
            if (leping.isEmpty())
                QTest::keyClick(edLeping, Qt::Key_Delete);
            else
                QTest::keyClicks(edLeping, leping);
            QTest::mouseClick(zq::test::child<QPushButton>(d, QStringLiteral("btOK")), Qt::LeftButton);
            // After an accepted OK the dialog is hidden. One still visible has refused its input,
            // which counts as a failure unless the caller expected it. Rejecting it ends the modal
            // loop; otherwise trigger() would not return.
            if (d->isVisible()) {
                EXPECT_TRUE(expectOpen);
                d->reject();
            }
        });
        action->trigger();
        // Removes a timer that is still waiting, so that it cannot answer a later dialog. If the
        // timer is already gone the pointer is null, and deleting null does nothing.
        delete timer.data();
        lastShownDate = shownDate;
        lastShownLeping = shownLeping;
    }
    QString lastShownDate, lastShownLeping;
};

// Three runs over the same accrued 25, and their order matters: the refused date must post
// nothing, the second run moves the interest, and the third depends on the text typed in the
// second.
TEST_F(AccountingMenuTest, TheInterestRunTakesTheContractsInterestToItsAccount) {
    QAction* action = window->findMenuAction(QStringLiteral("Intressi vahepunkti kannete koostamine"));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isVisible()) << "the company has contract properties";

    // Not a date: the dialog says so and stays open.
    runWith(action, QStringLiteral("31.13.2026"), QString(), true);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("31.13.2026  ei ole sobiv kuupäev")});
    EXPECT_EQ(balance("1200"), QStringLiteral("0.0000"));

    // Dashes and a month without its leading zero are accepted. With the contract left empty the
    // run still reaches contract 1, whose entry of 1 March lies before the date given.
    runWith(action, QStringLiteral("31-3-2026"), QString());
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(balance("1400"), QStringLiteral("0.0000"));
    EXPECT_EQ(balance("1200"), QStringLiteral("25.0000"));
    // One session for the one run that went through; the refused date left none behind.
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM INTR_VP_SESS")).toInt(), 1);

    // The same dialog next time, with what was typed last.
    runWith(action, QStringLiteral("30.04.2026"), QStringLiteral("1"));
    // The edit keeps the text exactly as typed, not rewritten as "31.03.2026".
    EXPECT_EQ(lastShownDate, QStringLiteral("31-3-2026"));
    // Counts the dialog objects under the main window: a dialog made anew for each run and kept
    // would give more than one.
    EXPECT_EQ(window->findChildren<TfmIntrVahepKoostamPar*>().size(), 1);
    EXPECT_EQ(balance("1200"), QStringLiteral("25.0000")) << "nothing more to take";
}

// The same command is run twice on the same books, first cancelled and then confirmed, so what
// changes in the second run comes from the confirmation.
TEST_F(AccountingMenuTest, TheFullChangeoverAsksThenConvertsAndMarksTheCompany) {
    QAction* sub =
        zq::shell::findMenuActionByCaption(*window->menuBar(), QStringLiteral("EEK->EUR üleminek"), true);
    ASSERT_NE(sub, nullptr);
    ASSERT_NE(sub->menu(), nullptr);
    QAction* action = nullptr;
    // Looks only among the submenu's direct entries, which also proves that the command sits under
    // this submenu and not elsewhere in the menu bar.
    for (QAction* a : sub->menu()->actions())
        if (a->text() == QStringLiteral("Täielik konversioon"))
            action = a;
    ASSERT_NE(action, nullptr);
    const auto corrections = [&] {
        return selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE EUR_KORR = 1"))
            .toInt();
    };
    // The company counts as converted once EUR_KONV_TEHTUD holds a value; null means not yet.
    const auto marked = [&] {
        return !selectAsOwner(sysCentral,
                              QStringLiteral("SELECT EUR_KONV_TEHTUD FROM FIRMAD WHERE FIR_KOOD = 'DEMO'"))
                    .isNull();
    };
    // The answer is queued before the trigger, since the question comes up while the action runs.
    // The whole question is given here, which pins its wording; the second run names just its
    // ending.
    dialogs.Answer(zq::util::DialogAnswer::Cancel,
                   QStringLiteral("Käivitame EEK->EUR 01.01.2011 üleminekukonversioonid?"));
    action->trigger();
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(corrections(), 0);
    EXPECT_FALSE(marked());

    dialogs.Answer(zq::util::DialogAnswer::Ok, QStringLiteral("üleminekukonversioonid?"));
    action->trigger();
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(dialogs.Messages(), QStringList());
    EXPECT_GT(corrections(), 0);
    // Entry 9802 is dated after the changeover, so its own base currency is switched to the euro.
    // The text is trimmed so that padding from the column does not spoil the comparison.
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT PVAL_KOOD FROM KANDE_HEAD WHERE HEAD_ID = 9802"))
                  .toString()
                  .trimmed(),
              QStringLiteral("EUR"));
    EXPECT_TRUE(marked());
}

} // namespace

namespace {

// The changeover commands stopped where they fail: a pair or date the
// services refuse (typed over the dialog's fixed values), a later entry
// the future step cannot convert, and a company row that cannot be marked.
TEST_F(AccountingMenuTest, TheChangeoverStopsAtTheStepThatFails) {
    // Returns null when the caption is not found, hence the two assertions below before the result
    // is used.
    const auto command = [&](const char* caption) {
        return zq::shell::findMenuActionByCaption(*window->menuBar(), QString::fromUtf8(caption), true);
    };
    const auto corrections = [&] {
        return selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE EUR_KORR = 1"))
            .toInt();
    };
    const auto marked = [&] {
        return !selectAsOwner(sysCentral,
                              QStringLiteral("SELECT EUR_KONV_TEHTUD FROM FIRMAD WHERE FIR_KOOD = 'DEMO'"))
                    .isNull();
    };
    const auto futureConverted = [&] {
        return selectAsOwner(sysFirma,
                             QStringLiteral("SELECT PVAL_KOOD FROM KANDE_HEAD WHERE HEAD_ID = 9802"))
                   .toString()
                   .trimmed() == QStringLiteral("EUR");
    };
    // The balance command with one fixed edit typed over.
    const auto balancesWith = [&](const char* edit, const char* text) {
        // setText changes the edit from code, so it works even where the edit would not take keys.
        auto timer = whenModal([&](QWidget* w) {
            zq::test::child<QLineEdit>(w, QString::fromLatin1(edit))->setText(QString::fromUtf8(text));
            QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btOK")), Qt::LeftButton);
        });
        command("Saldode konversioon")->trigger();
        delete timer.data();
    };
    ASSERT_NE(command("Saldode konversioon"), nullptr);
    ASSERT_NE(command("Täielik konversioon"), nullptr);

    balancesWith("edAsendatavValuuta", "USD");
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Ainult EEK->EUR on toetatud")});
    balancesWith("edValAsendusAlates", "31.12.2010");
    // Messages() keeps growing through the test, so mid(1) skips the currency refusal already
    // checked. The date tried is one day before the only one accepted.
    EXPECT_EQ(dialogs.Messages().mid(1),
              QStringList{QStringLiteral("EEK->EUR ülemineku kuupäev on 1.1.2011")});
    EXPECT_EQ(corrections(), 0);

    // The later entry refuses its conversion: the error is shown, the
    // company is not marked.
    execAsOwner(sysFirma, {QStringLiteral("CREATE EXCEPTION E_TULEVIK_TEST 'tulevikukanne lukus'"),
                           QStringLiteral("CREATE TRIGGER TULEVIK_TEST FOR KANDE_HEAD BEFORE UPDATE AS BEGIN "
                                          "IF (NEW.EUR_KORR = 2) THEN "
                                          "EXCEPTION E_TULEVIK_TEST; END"),
                           QStringLiteral("GRANT USAGE ON EXCEPTION E_TULEVIK_TEST TO PUBLIC")});
    // The trigger raises only for updates that set EUR_KORR to 2, so it stops the conversion of
    // later entries and leaves other updates of the table alone.
    dialogs.Answer(zq::util::DialogAnswer::Ok, QStringLiteral("üleminekukonversioonid?"));
    command("Täielik konversioon")->trigger();
    // The two refusals above plus the database error make three. This has to be an ASSERT, because
    // at(2) on a shorter list would be out of range.
    ASSERT_EQ(dialogs.Messages().size(), 3);
    EXPECT_TRUE(dialogs.Messages().at(2).contains(QStringLiteral("tulevikukanne lukus")))
        << dialogs.Messages().at(2).toStdString();
    // The error leaves entry 9802 in kroons, and the mark is not set after a failed step.
    EXPECT_FALSE(futureConverted());
    EXPECT_FALSE(marked());
}

// Only the mark fails: both conversions stay done and nothing is said.
TEST_F(AccountingMenuTest, AFailedMarkKeepsTheConversionsAndSaysNothing) {
    // Created after the login, so opening the company is not disturbed. It refuses every update of
    // FIRMAD, while reading the table still works for the check at the end.
    execAsOwner(sysCentral, {QStringLiteral("CREATE EXCEPTION E_MARK_TEST 'firma lukus'"),
                             QStringLiteral("CREATE TRIGGER MARK_TEST FOR FIRMAD BEFORE UPDATE AS BEGIN "
                                            "EXCEPTION E_MARK_TEST; END"),
                             QStringLiteral("GRANT USAGE ON EXCEPTION E_MARK_TEST TO PUBLIC")});
    dialogs.Answer(zq::util::DialogAnswer::Ok, QStringLiteral("üleminekukonversioonid?"));
    zq::shell::findMenuActionByCaption(*window->menuBar(), QStringLiteral("Täielik konversioon"), true)
        ->trigger();
    EXPECT_EQ(dialogs.Messages(), QStringList());
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_GT(
        selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE EUR_KORR = 1")).toInt(),
        0);
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT PVAL_KOOD FROM KANDE_HEAD WHERE HEAD_ID = 9802"))
                  .toString()
                  .trimmed(),
              QStringLiteral("EUR"));
    // A mark still null shows that the trigger really stopped the update; without this check the
    // test would also pass if the mark had been set normally.
    EXPECT_TRUE(selectAsOwner(sysCentral,
                              QStringLiteral("SELECT EUR_KONV_TEHTUD FROM FIRMAD WHERE FIR_KOOD = 'DEMO'"))
                    .isNull());
}

} // namespace
