/*
 * Exercises the checks a journal entry passes on its way to posting: period locks, accounts out of
 * use, required and forbidden dimensions, and missing master records fetched from the central
 * database. Each test sets the rules in the company or central database, builds an entry through
 * the fixture's module and compares the result with the messages and questions that the scripted
 * dialogs recorded. Answers are queued before the call that asks for them. Settings of the company
 * row in the central database take effect when the company is opened, so tests that change them
 * must reopen it. Some tests also follow what a field change does to the other fields of the row.
 */
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "ledger/journal/kanne_checks.h"
#include "tests/ledger/journal/kanne_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::util::DialogAnswer;

class KanneChecks : public KanneTest {
protected:
    int companyCount(const QString& sql) { return value(sql).toInt(); }
    // Reopens the company so that the module sees changed company settings.
    void reopen() {
        // The entry module is built on the open company, so it is let go before the company closes
        // and made anew afterwards. References taken from the old module, such as its row dataset,
        // must not be used after this call.
        kanne.reset();
        dm->CloseFirma();
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        kanne = std::make_unique<TestKanne>(zq());
    }
    // A new entry dated kuup with a balanced pair of rows on the accounts.
    void entry(const QDate& kuup, const QString& deebet, const QString& kreedit,
               const QVariantMap& deebetMore = {}) {
        // Both rows carry 10, one in debit and one in credit, so the entry balances and a refusal
        // must come from the rule under test. The extra fields go to the debit row. The credit row
        // is added last and stays current, so a test that looks at the debit row has to move there
        // first.
        kanne->NewKanne(0);
        setKandeKuup(kuup);
        addRow(deebet, QStringLiteral("10"), {}, deebetMore);
        addRow(kreedit, {}, QStringLiteral("10"));
    }
    // Without any question the index is -1, for which value() returns an empty string instead of
    // reading out of range.
    QString lastQuestion() const { return dialogs.Questions().value(dialogs.Questions().size() - 1); }
};

TEST_F(KanneChecks, CheckTexts) {
    // Code -16 lies between codes that have a text and has none itself, so it must give an empty
    // string and not a neighbour's text.
    const std::pair<int, const char*> cases[] = {
        {-12, "Kandereal puudub summa"},
        {-13, "Kandereal puudub konto"},
        {-14, "Kandel puuduvad read"},
        {-15, "Kanne pole tasakaalus"},
        {-17, "Kandel ei ole rahavood tasakaalus"},
        {-16, ""},
        {0, ""},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(kanne->GetCheckErrorText(code), QString::fromUtf8(text)) << code;
}

// The demo company's finance period is locked until 31.12.2025.
TEST_F(KanneChecks, PeriodLockOfBothDatesFailsClosed) {
    kanne->NewKanne(0);
    zq::db::QueryDataSet& head = kanne->quKandeHead();
    // Either date inside the lock is enough to refuse the entry, and a missing document date is
    // passed over. The lock includes its last day: 31.12.2025 is refused and 1.1.2026 passes.
    struct Case {
        QDate kande, dok;
        bool locked;
    };
    const Case cases[] = {
        {QDate(2026, 1, 10), QDate(), false},
        {QDate(2026, 1, 10), QDate(2026, 1, 1), false},
        {QDate(2025, 12, 31), QDate(), true},
        {QDate(2026, 1, 10), QDate(2025, 12, 31), true},
    };
    for (const Case& c : cases) {
        head.edit();
        head.setValue(QStringLiteral("KANDE_KUUP"), c.kande);
        // An absent document date is written as a null value, not as a QVariant that holds an
        // invalid date.
        head.setValue(QStringLiteral("DOK_KUUP"), c.dok.isValid() ? QVariant(c.dok) : QVariant());
        head.post();
        if (!c.locked) {
            EXPECT_NO_THROW(kanne->CheckPeriodLock());
            continue;
        }
        try {
            kanne->CheckPeriodLock();
            ADD_FAILURE() << "not locked";
        } catch (const zq::util::EZQError& e) {
            // The message names the end of the lock, not the offending date, so it reads the same
            // whichever of the two dates was caught.
            EXPECT_EQ(e.message(), QStringLiteral("Periood kuni 31.12.2025 on lukustatud!"));
        }
    }
}

// A lock that cannot be read refuses every date.
TEST_F(KanneChecks, UnreadableLockRefusesEveryDate) {
    // Both the procedure and the table behind the lock are closed to the role, so neither way of
    // reading the date is left.
    execAsOwner(sysCentral,
                {QStringLiteral("REVOKE EXECUTE ON PROCEDURE FIR_MOODUL_LUKUS_KUNI FROM ROLE REZUZO"),
                 QStringLiteral("REVOKE SELECT ON FIR_LUKK FROM ROLE REZUZO")});
    // The module goes first because it stands on the main data object, which is then replaced and
    // logs in again under the reduced rights.
    kanne.reset();
    dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
    ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
    dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    kanne = std::make_unique<TestKanne>(zq());
    kanne->NewKanne(0);
    // Years after the demo's lock date, so the refusal can come from nothing but the failed read.
    setKandeKuup(QDate(2030, 1, 1));
    try {
        kanne->CheckPeriodLock();
        ADD_FAILURE() << "not refused";
    } catch (const zq::util::EZQError& e) {
        EXPECT_TRUE(
            e.message().startsWith(QStringLiteral("Perioodi lukustuse kuupäeva ei õnnestunud lugeda:")));
    }
}

TEST_F(KanneChecks, AccountOutOfUseStopsThePosting) {
    exec({QStringLiteral("UPDATE KONTOPLAAN SET KASUTUSEL_KUNI = '2025-06-30' WHERE KONTO_NR = '5100'")});
    entry(QDate(2025, 6, 30), QStringLiteral("5100"), QStringLiteral("1000"));
    EXPECT_TRUE(kanne->Checks().CheckAccountsBeforePost()); // the last day is still in use
    // The first entry is dropped unsaved, so that the next one starts with its own rows.
    kanne->CancelKanne(true);
    entry(QDate(2025, 7, 1), QStringLiteral("5100"), QStringLiteral("1000"));
    EXPECT_FALSE(kanne->Checks().CheckAccountsBeforePost());
    // The entry of 30 June gave no message, so the single one here belongs to 1 July.
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages()[0].startsWith(QStringLiteral("Konto 5100 ei ole kasutusel!")));
    EXPECT_TRUE(dialogs.Messages()[0].endsWith(QStringLiteral("Ei saa selliste andmetega jätkata!")));
    // The check leaves the dataset on the row at fault. The entry was built with the credit row
    // current, so it was the check that moved to 5100.
    EXPECT_EQ(kanne->quKandeRead().value(QStringLiteral("KONTO_NR")).toString().trimmed(),
              QStringLiteral("5100"));
}

TEST_F(KanneChecks, DimensionRulesWarnBeforeTheStrictDateAndStopAfterIt) {
    // As the messages below show, 3 makes the project compulsory and 1 forbids the invoice on this
    // account.
    exec({QStringLiteral("UPDATE KONTOPLAAN SET PROJEKT_K = 3, ARVE_K = 1 WHERE KONTO_NR = '5100'"),
          QStringLiteral("INSERT INTO ARVE (ARVE_ID, NIMI) VALUES (7001, 'Arve 1')")});
    // Breaks both rules at once: the invoice is filled and the project is not. Both faults must
    // come in one question.
    entry(QDate(2025, 7, 1), QStringLiteral("5100"), QStringLiteral("1000"),
          {{QStringLiteral("ARVE_ID"), 7001}});
    // The text is a part of the expected question, not the whole of it; the rest is examined
    // through lastQuestion().
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kohustuslik täita: 'Projekt'"));
    EXPECT_TRUE(kanne->Checks().CheckAccountsBeforePost());
    EXPECT_TRUE(lastQuestion().contains(QStringLiteral("Ei ole lubatud täita: 'Viide'")));
    EXPECT_TRUE(lastQuestion().endsWith(QStringLiteral("Kas ikka soovite selliste andmetega jätkata?")));
    // The entry is unchanged, so the answer alone turns the result from true to false.
    dialogs.Answer(DialogAnswer::Cancel);
    EXPECT_FALSE(kanne->Checks().CheckAccountsBeforePost());
    kanne->CancelKanne(true);

    // The strict date is set to the very day of the entry, so that day already counts as strict.
    // The setting is in the central database, hence the reopening before the next entry.
    execAsOwner(sysCentral,
                {QStringLiteral(
                    "UPDATE FIRMAD SET KONTOKL_KOHUST_RANGE_ALATES = '2025-07-01' WHERE FIR_KOOD = 'DEMO'")});
    reopen();
    // No invoice this time, so the missing project alone must stop the entry, with a message where
    // there was a question before.
    entry(QDate(2025, 7, 1), QStringLiteral("5100"), QStringLiteral("1000"));
    EXPECT_FALSE(kanne->Checks().CheckAccountsBeforePost());
    EXPECT_TRUE(dialogs.Messages().last().endsWith(QStringLiteral("Ei saa selliste andmetega jätkata!")));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(KanneChecks, AllowedCashFlowClassesOnlyWarn) {
    // AB begins with an allowed code but is not on the list itself, so classes have to be compared
    // as whole codes.
    exec({QStringLiteral("INSERT INTO RV_KLASS (RVK_ID, NIMI) VALUES ('A', 'A')"),
          QStringLiteral("INSERT INTO RV_KLASS (RVK_ID, NIMI) VALUES ('B', 'B')"),
          QStringLiteral("INSERT INTO RV_KLASS (RVK_ID, NIMI) VALUES ('AB', 'AB')"),
          QStringLiteral("INSERT INTO LUBATUD_RVK_D (KONTO_NR, RVK_ID) VALUES ('5100', 'A')"),
          QStringLiteral("INSERT INTO LUBATUD_RVK_D (KONTO_NR, RVK_ID) VALUES ('5100', 'B')")});
    // Earlier than the entries below, so an ordinary dimension fault would stop them outright.
    execAsOwner(sysCentral,
                {QStringLiteral(
                    "UPDATE FIRMAD SET KONTOKL_KOHUST_RANGE_ALATES = '2025-01-01' WHERE FIR_KOOD = 'DEMO'")});
    reopen();
    struct Case {
        const char* rvk;
        bool passes;
    };
    for (const Case& c : {Case{"A", true}, Case{"B", true}, Case{"AB", false}}) {
        SCOPED_TRACE(c.rvk);
        entry(QDate(2025, 7, 1), QStringLiteral("5100"), QStringLiteral("4000"),
              {{QStringLiteral("RVK_ID"), QLatin1String(c.rvk)}});
        QString text;
        // A class that is not allowed makes the check return false and adds to the text, but
        // leaves this flag down. The flag separates faults that stop the entry from those the user
        // may accept.
        bool wrong = false;
        // The class is on the debit row, while the entry was left on the credit row.
        kanne->quKandeRead().first();
        EXPECT_EQ(kanne->Checks().CheckRowDimensions(&text, &wrong), c.passes);
        EXPECT_FALSE(wrong);
        if (!c.passes) {
            EXPECT_TRUE(
                text.contains(QStringLiteral("Deebetis on lubatud ainult rahavoo klassifikaatorid A,B")));
            // Only cash-flow messages: the user may go on even after the strict date.
            dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Deebetis on lubatud"));
            EXPECT_TRUE(kanne->Checks().CheckAccountsBeforePost());
        }
        kanne->CancelKanne(true);
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(KanneChecks, MissingAccountIsCopiedFromTheCentralChartBeforeTheRowIsWrittenAgain) {
    // An account of the central chart that no demo entry uses.
    exec({QStringLiteral("DELETE FROM KONTOPLAAN WHERE KONTO_NR = '3100'")});
    kanne->NewKanne(0);
    setKandeKuup(QDate(2025, 7, 1));
    // Refusing the copy makes the row fail with an error, and nothing may have been added to the
    // company's chart.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Ei leia kontot nr '3100'. Proovime lisada üldbaasist?"));
    EXPECT_THROW(addRow(QStringLiteral("3100"), QStringLiteral("10"), {}), zq::util::EZQError);
    // The failed row is still being edited and has to be given up before the same account is tried
    // again.
    kanne->quKandeRead().cancel();
    EXPECT_EQ(companyCount(QStringLiteral("SELECT COUNT(*) FROM KONTOPLAAN WHERE KONTO_NR = '3100'")), 0);

    dialogs.Answer(DialogAnswer::Yes,
                   QStringLiteral("Ei leia kontot nr '3100'. Proovime lisada üldbaasist?"));
    addRow(QStringLiteral("3100"), QStringLiteral("10"), {});
    // The copy is committed at once, while the entry stays open.
    EXPECT_EQ(value(QStringLiteral("SELECT KONTO_NIMI FROM KONTOPLAAN WHERE KONTO_NR = '3100'")).toString(),
              QStringLiteral("Kohustuslik reservkapital"));
    // The caches of the open entry know the account straight away, with no need to build the
    // module again.
    EXPECT_EQ(kanne->Caches().GetKontoNimi(QStringLiteral("3100")),
              QStringLiteral("Kohustuslik reservkapital"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(KanneChecks, MissingVatRateAndCashFlowClassAreCopiedFromTheCentralDatabase) {
    // The demo's 13 % rate goes (its journal uses none).
    exec({QStringLiteral("DELETE FROM KM_MAARAD WHERE KOOD = '13'")});
    kanne->NewKanne(0);
    setKandeKuup(QDate(2025, 7, 1));
    dialogs.Answer(DialogAnswer::Yes,
                   QStringLiteral("Ei leia käibemaksumäära koodiga '13'. Proovime lisada üldbaasist?"));
    // The code is given with a trailing blank, yet the question quotes '13' and the row ends up
    // with '13': it is trimmed before the lookup and before it is stored.
    addRow(QStringLiteral("4000"), {}, QStringLiteral("10"),
           {{QStringLiteral("KM_KOOD"), QStringLiteral("13 ")}});
    EXPECT_EQ(value(QStringLiteral("SELECT KM_NIMI FROM KM_MAARAD WHERE KOOD = '13'")).toString(),
              QStringLiteral("Käibemaks 13%"));
    EXPECT_EQ(kanne->quKandeRead().value(QStringLiteral("KM_KOOD")).toString(), QStringLiteral("13"));

    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Ei leia rahavoo klassifikaatorit '2'."));
    // The same path for a cash-flow class: '2' is unknown to the company, and its name comes from
    // the central database.
    addRow(QStringLiteral("1000"), QStringLiteral("10"), {},
           {{QStringLiteral("RVK_ID"), QStringLiteral("2")}});
    EXPECT_EQ(value(QStringLiteral("SELECT NIMI FROM RV_KLASS WHERE RVK_ID = '2'")).toString(),
              QStringLiteral("Rahavood investeerimistegevusest"));
    // Both rows were written, so the copying disturbed neither the open entry nor the row that
    // waited for it.
    EXPECT_EQ(kanne->quKandeRead().recordCount(), 2);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(KanneChecks, AccountChangeKeepsTheSubAccountWithinItsGroup) {
    // Puts 1260 in the group of 1200 and forbids a VAT code on it. Sub-account 4455 exists under
    // 1200 but not under 1260, and the group links it to a partner in LT.
    exec({QStringLiteral("UPDATE KONTOPLAAN SET AKG_ID = 1, KM_KOOD_K = 1 WHERE KONTO_NR = '1260'"),
          QStringLiteral(
              "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1200', 4455, 'Klient')"),
          QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, RIIGI_KOOD) VALUES (901, 'Klient', 'LT')"),
          QStringLiteral("INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (901, 1, 4455)")});
    QObject form;
    // A bare QObject with a "visible" property is enough to act as the form, so no window is
    // needed.
    form.setProperty("visible", true);
    kanne->AttachForm(&form);
    kanne->NewKanne(0);
    setKandeKuup(QDate(2025, 7, 1));
    zq::db::QueryDataSet& rows = kanne->quKandeRead();
    rows.append();
    rows.setValue(QStringLiteral("KONTO_NR"), QStringLiteral("1200"));
    rows.setValue(QStringLiteral("ALLKONTO_NR"), 4455);
    // The country is found through the sub-account: account 1200 gives group 1, which with 4455
    // leads to partner 901 and so to LT.
    EXPECT_EQ(rows.value(QStringLiteral("RIIGI_KOOD")).toString(), QStringLiteral("LT"));
    // Filled in so that the change to 1260 has a code to clear.
    rows.setValue(QStringLiteral("KM_KOOD"), QStringLiteral("24"));
    // Same group: the sub-account is made under the new account and kept.
    rows.setValue(QStringLiteral("KONTO_NR"), QStringLiteral("1260"));
    EXPECT_EQ(rows.value(QStringLiteral("ALLKONTO_NR")).toInt(), 4455);
    // The sub-account was made in the table together with the change of account, under the same
    // number and name, although the row itself is not yet written.
    EXPECT_EQ(
        value(QStringLiteral("SELECT ALLKONTO_NIMI FROM ALLKONTOD WHERE KONTO_NR = '1260' AND ALLKONTO_NR = "
                             "4455"))
            .toString(),
        QStringLiteral("Klient"));
    EXPECT_TRUE(rows.value(QStringLiteral("KM_KOOD")).isNull()); // the account forbids a VAT code
    EXPECT_EQ(kanne->PrevKontoNr, QStringLiteral("1260"));
    // Another group: the sub-account goes.
    rows.setValue(QStringLiteral("KONTO_NR"), QStringLiteral("5000"));
    EXPECT_TRUE(rows.value(QStringLiteral("ALLKONTO_NR")).isNull());
    rows.cancel();
    // A new row forgets the previous account.
    rows.append();
    EXPECT_TRUE(kanne->PrevKontoNr.isEmpty());
    // A new row starts with the company's own country already filled in.
    EXPECT_EQ(rows.value(QStringLiteral("OMA_RIIGI_KOOD")).toString(), QStringLiteral("EE"));
    rows.cancel();
}

TEST_F(KanneChecks, DefaultCashFlowClassOnlyWhereMoneyMoves) {
    // The default is set for both sides, so what decides below is the side of the row and not a
    // missing default.
    exec({QStringLiteral(
        "UPDATE KONTOPLAAN SET DEF_RVK_ID_D = '1', DEF_RVK_ID_K = '1' WHERE KONTO_NR = '4000'")});
    kanne->NewKanne(0);
    setKandeKuup(QDate(2025, 7, 1));
    addRow(QStringLiteral("1000"), QStringLiteral("80"), {}); // cash comes in
    zq::db::QueryDataSet& rows = kanne->quKandeRead();
    rows.append();
    rows.setValue(QStringLiteral("KONTO_NR"), QStringLiteral("4000"));
    rows.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
    rows.setValue(QStringLiteral("K_SUM_VAL"), QVariant::fromValue(zq::Decimal::fromInt(80)));
    // Cash stands in debit with 80 and this row in credit with 80, so it explains where the money
    // came from and gets the default class. The row is still being edited and need not be written
    // first.
    kanne->SetDefaultCashFlowClass(true);
    EXPECT_EQ(rows.value(QStringLiteral("RVK_ID")).toString(), QStringLiteral("1"));
    // Given up so that the next row is judged against the cash row alone.
    rows.cancel();
    // A row on the same side as the cash needs no class; the flag clears it.
    rows.append();
    rows.setValue(QStringLiteral("KONTO_NR"), QStringLiteral("4000"));
    rows.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
    rows.setValue(QStringLiteral("D_SUM_VAL"), QVariant::fromValue(zq::Decimal::fromInt(5)));
    rows.setValue(QStringLiteral("RVK_ID"), QStringLiteral("1"));
    // With the flag off, a class that is not needed stays in place; the same call with the flag on
    // removes it.
    kanne->SetDefaultCashFlowClass(false);
    EXPECT_EQ(rows.value(QStringLiteral("RVK_ID")).toString(), QStringLiteral("1"));
    kanne->SetDefaultCashFlowClass(true);
    EXPECT_TRUE(rows.value(QStringLiteral("RVK_ID")).isNull());
    rows.cancel();
}

} // namespace
} // namespace zq::test
