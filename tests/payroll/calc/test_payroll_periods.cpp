/*
 * Runs the payroll period rules against the demo database: proposing and adding a period,
 * confirming it and taking that back, filtering the list, and judging absence dates and typed
 * dates. A typical test opens palk, queues the dialog answers, calls one method and reads the
 * outcome back by SQL. A period's confirmed flag is kept with the company's payroll data and the
 * lock date in the central database, so the tests of confirming check both. Answers must be queued
 * before the call that asks, and a lock date written by SQL counts only once the locks are loaded
 * again.
 */
#include "core/db/dberror.h"
#include "core/db/querydataset.h"
#include "core/maindata/module_id.h"
#include "core/util/error.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/support/maindata_fixture.h"

#include <gtest/gtest.h>

using namespace zq::test;
using zq::maindata::ModuleId;
using zq::payroll::TdmTooPalkFirma;
using zq::util::DialogAnswer;

namespace {

// The demo's payroll periods: November and December 2026 and the twelve
// confirmed months before them.
constexpr int kDemoPerioode = 14;

// The demo company has November 2026 (id 1, confirmed, with its one
// confirmed card) and December 2026 (id 2, open, no cards); no payroll lock.
class PayrollPeriodsTest : public TooPalkFirmaTest {
protected:
    int periodCount() { return count(QStringLiteral("SELECT COUNT(*) FROM PALGA_PERIOODID")); }
    // NULL reads as 0, the same as an open period.
    int confirmed(int perId) {
        return value(QStringLiteral("SELECT P_PER_LOPETATUD FROM PALGA_PERIOODID WHERE P_PER_ID = :P"),
                     {{QStringLiteral("P"), perId}})
            .toInt();
    }
    // Reads the stored lock as the owner, past whatever the program has loaded. No lock gives an
    // invalid date, which is how the tests see that a refused confirmation left none.
    QDate payrollLock() {
        return selectAsOwner(sysCentral,
                             QStringLiteral("SELECT LUKUS_KUNI FROM FIR_LUKK WHERE FIR_KOOD = 'DEMO' "
                                            "AND MOODULI_ID = 2"))
            .toDate();
    }
    // Replaces the row for this company and module or adds it, so it works whether or not a lock
    // exists.
    void setPayrollLock(const char* date) {
        execAsOwner(sysCentral,
                    {QStringLiteral(
                         "UPDATE OR INSERT INTO FIR_LUKK (FIR_KOOD, MOODULI_ID, LUKUS_KUNI, MADE_BY, MADE) "
                         "VALUES ('DEMO', 2, '%1', 'DEMO', CURRENT_TIMESTAMP) MATCHING (FIR_KOOD, "
                         "MOODULI_ID)")
                         .arg(QLatin1String(date))});
        // The row was written past the program, which would otherwise go on judging by the dates
        // it loaded earlier.
        zq().periodLocks().LoadModuleLocks();
    }
    // An unconfirmed card of the first employee in the period; with a
    // summary row it is no longer empty.
    // A valid main card of the person (one per person and period).
    void addCard(int headId, int perId, bool withSummary, int iKId = 1) {
        // headId also serves as the card number and as the id of the summary row, so it must be
        // unused in all three places.
        exec({QStringLiteral(
                 "INSERT INTO PALGA_AK_HEAD (PALGA_AK_HEAD_ID, PALGA_AK_NR, P_PER_ID, I_K_ID, VERSIOON, "
                 "STATE) VALUES (:H, :H, :P, :I, 1, 0)")},
             {{QStringLiteral("H"), headId}, {QStringLiteral("P"), perId}, {QStringLiteral("I"), iKId}});
        if (withSummary)
            exec({QStringLiteral(
                     "INSERT INTO PALGA_AK_KOOND (PALGA_AK_KOOND_ID, PALGA_AK_HEAD_ID, "
                     "TOOTASU_LIIGID_KOOD, VAL_KOOD, ARVESTATUD_VAL) VALUES (:H, :H, 'PALK', 'EUR', "
                     "1200)")},
                 {{QStringLiteral("H"), headId}});
    }
};

// Needs no database, as the proposal is a static calculation. The start is the day after the last
// end, and the end is the day before the same day a month later: after 15.03.2027 come 16.03 and
// 15.04, after 31.01.2028 come 01.02 and 29.02.
TEST(PayrollPeriodProposal, FollowsTheLastPeriodsEnd) {
    struct Case {
        QDate lastEnd, start, end;
    };
    const Case cases[] = {
        {QDate(2027, 1, 31), QDate(2027, 2, 1), QDate(2027, 2, 28)},
        {QDate(2028, 1, 31), QDate(2028, 2, 1), QDate(2028, 2, 29)},
        {QDate(2027, 3, 15), QDate(2027, 3, 16), QDate(2027, 4, 15)},
        {QDate(2027, 1, 15), QDate(2027, 1, 16), QDate(2027, 2, 15)},
        {QDate(2026, 12, 31), QDate(2027, 1, 1), QDate(2027, 1, 31)},
        {QDate(), QDate(), QDate()},
    };
    for (const Case& c : cases) {
        // Both start out as real dates, so the case without a last period proves that they are
        // emptied and not just left alone.
        QDate start(2000, 1, 1), end(2000, 1, 1);
        TdmTooPalkFirma::PakuUusPeriood(c.lastEnd, start, end);
        EXPECT_EQ(start, c.start) << c.lastEnd.toString().toStdString();
        EXPECT_EQ(end, c.end) << c.lastEnd.toString().toStdString();
    }
}

TEST_F(PayrollPeriodsTest, ANewPeriodFollowsTheLastAndTheListShowsItFirst) {
    openPalk();
    QDate start, end;
    EXPECT_EQ(palk->GetViimanePeriood(start, end), 2);
    EXPECT_EQ(end, QDate(2026, 12, 31));
    // The demo's confirmed year of vacation-base cards starts in October 2025.
    EXPECT_EQ(palk->GetEsimesePerioodiAlgus(), QDate(2025, 10, 1));
    // The list is opened first so that the check after the insert can show that adding a period
    // closes it; it has to be opened again to show the new row.
    opened("quPalgaPerioodid");
    const int id = palk->UusPalgaPeriood(2, QDate(2027, 1, 1), QDate(2027, 1, 31));
    EXPECT_GT(id, 2);
    EXPECT_FALSE(palk->quPalgaPerioodid().isActive());
    // Committed at once: another connection sees it.
    EXPECT_EQ(periodCount(), kDemoPerioode + 1);
    // A new period starts out unconfirmed.
    EXPECT_EQ(confirmed(id), 0);
    EXPECT_EQ(palk->GetViimanePeriood(start, end), id);
    EXPECT_EQ(start, QDate(2027, 1, 1));
    zq::db::QueryDataSet& per = opened("quPalgaPerioodid");
    // Read without moving the cursor, so the new period must be the first row.
    EXPECT_EQ(field(per, "P_PER_ID").asInteger(), id);
    EXPECT_EQ(field(per, "P_PER_NIMI").displayText(), QStringLiteral("01.01.2027-31.01.2027"));
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

TEST_F(PayrollPeriodsTest, AnOverlappingPeriodIsRefusedByTheDatabase) {
    openPalk();
    // The range shares 15 to 31 December with period 2. A refusal by the database gives -1, while
    // one because of the lock gives 0, as the next tests show.
    EXPECT_EQ(palk->UusPalgaPeriood(2, QDate(2026, 12, 15), QDate(2027, 1, 15)), -1);
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("VIGA: Kattumine olemasoleva palgaperioodiga!")});
    EXPECT_EQ(periodCount(), kDemoPerioode);
    // Written past the procedure, the same range is refused as well.
    zq::db::QueryDataSet& per = opened("quPalgaPerioodid");
    // This way goes around UusPalgaPeriood, so the database itself must hold the rule. The refusal
    // then arrives as an exception from post, not as -1 with a message.
    per.append();
    field(per, "P_PER_ALGUS").setValue(QDate(2026, 11, 20));
    field(per, "P_PER_LOPP").setValue(QDate(2026, 11, 25));
    EXPECT_THROW(per.post(), zq::util::EZQError);
    per.cancel();
    EXPECT_EQ(periodCount(), kDemoPerioode);
}

TEST_F(PayrollPeriodsTest, ANewPeriodInTheLockedPayrollPeriodIsNotMade) {
    openPalk();
    // The lock ends inside the new period: 1 to 10 January are locked and the rest is open. A
    // locked start is enough to refuse it.
    setPayrollLock("2027-01-10");
    EXPECT_EQ(palk->UusPalgaPeriood(2, QDate(2027, 1, 1), QDate(2027, 1, 31)), 0);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Periood kuni 10.01.2027 on lukustatud!")});
    EXPECT_EQ(periodCount(), kDemoPerioode);
}

// A lock date that cannot be read refuses the new period instead of
// treating the start as open.
TEST_F(PayrollPeriodsTest, AnUnreadableLockDateRefusesTheNewPeriod) {
    // Both rights are taken away, the procedure and the table, so that neither way of reading the
    // date is left. It is done before palk is opened.
    execAsOwner(sysCentral,
                {QStringLiteral("REVOKE EXECUTE ON PROCEDURE FIR_MOODUL_LUKUS_KUNI FROM ROLE REZUZO"),
                 QStringLiteral("REVOKE SELECT ON FIR_LUKK FROM ROLE REZUZO")});
    openPalk();
    EXPECT_EQ(palk->UusPalgaPeriood(2, QDate(2027, 1, 1), QDate(2027, 1, 31)), 0);
    // Fatal, because front on an empty list is undefined.
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(
        dialogs.Messages().front().startsWith(QStringLiteral("Perioodi lukustuse kuupäeva ei õnnestunud")));
    EXPECT_EQ(periodCount(), kDemoPerioode);
}

TEST_F(PayrollPeriodsTest, ConfirmingMovesThePayrollLockToThePeriodEnd) {
    openPalk();
    // Opened beforehand so that the last check can show the open list picking up the new flag
    // without being opened by the test again.
    opened("quPalgaPerioodid");
    EXPECT_TRUE(palk->KinnitaPalgaPeriood(2, true));
    EXPECT_EQ(confirmed(2), 1);
    // There was no lock before; confirming sets it to the last day of the period.
    EXPECT_EQ(payrollLock(), QDate(2026, 12, 31));
    EXPECT_TRUE(dialogs.Recorded().isEmpty());
    EXPECT_EQ(field(palk->quPalgaPerioodid(), "P_PER_LOPETATUD").asInteger(), 1);
}

// Only the empty cards are unconfirmed: one question, and OK confirms.
TEST_F(PayrollPeriodsTest, ConfirmingWithOnlyEmptyCardsAsksOnce) {
    openPalk();
    addCard(50, 2, false);
    // A value that no count can have, so an output left unwritten would be noticed.
    int empty = -1;
    // The result counts all unconfirmed cards and the output the empty ones among them. Here both
    // are 1, so no card with content is left and the user may decide.
    EXPECT_EQ(palk->LoeKinnitamataKaardid(2, &empty), 1);
    EXPECT_EQ(empty, 1);
    // The two answers are tied to different parts of the same question, so together they show that
    // both sentences are asked.
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("tühjad perioodi palga arvestuskaardid"));
    EXPECT_FALSE(palk->KinnitaPalgaPeriood(2, true));
    EXPECT_EQ(confirmed(2), 0);
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kas ikka soovite jätkata?"));
    EXPECT_TRUE(palk->KinnitaPalgaPeriood(2, true));
    EXPECT_EQ(confirmed(2), 1);
    EXPECT_EQ(payrollLock(), QDate(2026, 12, 31));
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
    // The first record is the question that was cancelled; the second call asked it again.
    const zq::util::RecordedDialog& asked = dialogs.Recorded().front();
    EXPECT_EQ(asked.caption, QStringLiteral("Perioodi kinnitamine"));
    EXPECT_EQ(asked.defaultAnswer, DialogAnswer::Cancel);
    EXPECT_EQ(asked.text,
              QStringLiteral("Hoiatus: osad tühjad perioodi palga arvestuskaardid on kinnitamata!\r\n"
                             "Kas ikka soovite jätkata?"));
}

TEST_F(PayrollPeriodsTest, ConfirmingIsRefusedForUnconfirmedCardsAndOrders) {
    openPalk();
    addCard(50, 2, true);
    addCard(51, 2, false, 2);
    int empty = -1;
    // Two cards are unconfirmed and one of them is empty, so one with content remains. That is
    // refused outright, with no question.
    EXPECT_EQ(palk->LoeKinnitamataKaardid(2, &empty), 2);
    EXPECT_EQ(empty, 1);
    EXPECT_FALSE(palk->KinnitaPalgaPeriood(2, true));
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("Viga: osad perioodi palga arvestuskaardid on kinnitamata!")});
    // With the cards gone, only the payment order can still stop the confirmation.
    exec({QStringLiteral("DELETE FROM PALGA_AK_HEAD WHERE PALGA_AK_HEAD_ID IN (50, 51)"),
          QStringLiteral(
              "INSERT INTO PALGAORDERI_HEAD (PALGAORDERI_HEAD_ID, PALGAORDERI_NR, P_PER_ID, I_K_ID, "
              "MAKSE_KUUP, STATE) VALUES (70, 70, 2, 1, '2026-12-31', 0)")});
    // The upper date comes before the lower one, and both belong to the range: an order due on
    // 31.12 is found in 31.12 to 31.12 but not when the range ends on 30.12.
    EXPECT_EQ(palk->LoeKinnitamataOrderid({}, QDate(2026, 12, 31), QDate(2026, 12, 1)), 1);
    EXPECT_EQ(palk->LoeKinnitamataOrderid({}, QDate(2026, 12, 31), QDate(2026, 12, 31)), 1);
    EXPECT_EQ(palk->LoeKinnitamataOrderid({}, QDate(2026, 12, 30), QDate(2026, 12, 1)), 0);
    EXPECT_FALSE(palk->KinnitaPalgaPeriood(2, true));
    // The refusal for the cards is still the first message, so only the last one is compared.
    EXPECT_EQ(dialogs.Messages().last(),
              QStringLiteral("Viga: osad perioodi sisse jääva maksetähtajaga palgaorderid on kinnitamata!"));
    EXPECT_EQ(confirmed(2), 0);
    EXPECT_FALSE(payrollLock().isValid());
}

// The card count that cannot be read stops the confirmation: nothing is
// taken for "no unconfirmed cards".
TEST_F(PayrollPeriodsTest, AFailedCardReadStopsTheConfirmation) {
    // The card totals and paid-amount routines write the table: emptied
    // first, so the table can go.
    exec({QStringLiteral("ALTER PROCEDURE ARVUTA_PALGA_AK_KOKKU (PALGA_AK_HEAD_ID INTEGER) AS BEGIN END"),
          QStringLiteral("DROP TRIGGER PALGA_AK_KOOND_MAKSTUD"),
          QStringLiteral("ALTER PROCEDURE PALGA_AK_MAKSTUD_ARVUTA (PALGA_AK_NR INTEGER) AS BEGIN END"),
          QStringLiteral("DROP TABLE PALGA_AK_KOOND")});
    openPalk();
    // The error has to reach the caller; a plain false would look like an ordinary refusal.
    EXPECT_THROW(palk->KinnitaPalgaPeriood(2, true), zq::db::DbError);
    EXPECT_EQ(confirmed(2), 0);
    EXPECT_FALSE(payrollLock().isValid());
}

TEST_F(PayrollPeriodsTest, WithdrawingBehindTheLockAsksForAReasonAndMovesTheLockBack) {
    openPalk();
    // The lock ends on the last day of period 1, so taking back its confirmation reaches into
    // locked days.
    setPayrollLock("2026-11-30");
    // Cancelling the reason gives up the withdrawal, and both the flag and the lock stay as they
    // were.
    dialogs.cancelInput(QStringLiteral("Kirjutage põhjendus:"));
    EXPECT_FALSE(palk->KinnitaPalgaPeriood(1, false));
    EXPECT_EQ(confirmed(1), 1);
    EXPECT_EQ(payrollLock(), QDate(2026, 11, 30));
    // Blanks are not accepted as a reason, so the question comes twice and the second answer
    // counts. Its quote must come back unchanged from SELGITUS, which shows that the text is
    // stored as a value and not read as SQL.
    dialogs.answerInput(QStringLiteral("   "), QStringLiteral("Kirjutage põhjendus:"))
        .answerInput(QStringLiteral("Parandus'; DROP TABLE X"), QStringLiteral("Kirjutage põhjendus:"));
    EXPECT_TRUE(palk->KinnitaPalgaPeriood(1, false));
    EXPECT_EQ(confirmed(1), 0);
    // Period 1 starts on 01.11.2026, so the lock moves to the day before it.
    EXPECT_EQ(payrollLock(), QDate(2026, 10, 31));
    EXPECT_EQ(selectAsOwner(sysCentral, QStringLiteral("SELECT SELGITUS FROM FIR_LUKK WHERE MOODULI_ID = 2"))
                  .toString(),
              QStringLiteral("Parandus'; DROP TABLE X"));
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
    EXPECT_EQ(dialogs.Recorded().front().caption, QStringLiteral("Perioodi kinnitatuse mahavõtmine"));
}

TEST_F(PayrollPeriodsTest, WithdrawingAfterTheLockDateAsksNothing) {
    openPalk();
    setPayrollLock("2026-11-30");
    kinnita(2, true);
    // Period 2 starts on 01.12, the day after the lock ends. No locked day is touched, so no
    // reason is asked for and the lock date stays.
    EXPECT_TRUE(palk->KinnitaPalgaPeriood(2, false));
    EXPECT_EQ(confirmed(2), 0);
    EXPECT_EQ(payrollLock(), QDate(2026, 11, 30));
    EXPECT_TRUE(dialogs.Recorded().isEmpty());
}

TEST_F(PayrollPeriodsTest, WithdrawingInTheLockedFinancePeriodIsRefused) {
    // A confirmed period in September 2025, before the demo's own periods and inside the finance
    // lock that ends on 31.12.2025.
    exec({QStringLiteral("INSERT INTO PALGA_PERIOODID (P_PER_ID, P_PER_ALGUS, P_PER_LOPP, P_PER_LOPETATUD) "
                         "VALUES (9, '2025-09-01', '2025-09-30', 1)")});
    openPalk();
    try {
        palk->KinnitaPalgaPeriood(9, false);
        ADD_FAILURE() << "no refusal";
    } catch (const zq::util::EZQError& e) {
        // Unlike the payroll lock, the finance lock can't be passed by giving a reason: the call
        // throws.
        EXPECT_EQ(e.message(), QStringLiteral("Periood kuni 31.12.2025 on lukustatud!"));
    }
    EXPECT_EQ(confirmed(9), 1);
    // A period that does not exist gives false without an exception.
    EXPECT_FALSE(palk->KinnitaPalgaPeriood(77, true)) << "an unknown period";
}

TEST_F(PayrollPeriodsTest, TheListFilterOffersUnconfirmedOrConfirmedPeriods) {
    openPalk();
    zq::db::QueryDataSet& per = opened("quPalgaPerioodid");
    // The two flags take effect only while filtering is on.
    per.setFiltered(true);
    struct Case {
        bool unconfirmed, confirmed;
        QList<int> ids;
    };
    // November and December 2026, then the confirmed year of the demo's
    // vacation-base cards (periods 112 down to 101).
    QList<int> kinnitatud{1};
    // Counted downwards because the list shows the newest period first and the comparison includes
    // the order.
    for (int id = 112; id >= 101; --id)
        kinnitatud << id;
    // Both flags off and both on give the same full list; only a single flag narrows it.
    const Case cases[] = {{false, false, QList<int>{2} + kinnitatud},
                          {true, true, QList<int>{2} + kinnitatud},
                          {true, false, {2}},
                          {false, true, kinnitatud}};
    for (const Case& c : cases) {
        palk->PerFiltKinnitamata = c.unconfirmed;
        palk->PerFiltKinnitatud = c.confirmed;
        // The flags are plain fields, so the list has to be told to apply them again.
        per.refilter();
        QList<int> ids;
        for (per.first(); !per.eof(); per.next())
            ids << field(per, "P_PER_ID").asInteger();
        EXPECT_EQ(ids, c.ids) << c.unconfirmed << c.confirmed;
    }
}

// November 2026 confirmed, December open: which absence dates may move.
TEST_F(PayrollPeriodsTest, AbsenceDatesCrossAConfirmedPeriodOnlyAtItsBorders) {
    openPalk();
    bool found = false, first = false, last = false;
    // The result tells whether the date lies in a confirmed period. The outputs tell whether it
    // lies in any period and whether it is that period's first or last day.
    EXPECT_TRUE(palk->GetKuupaevaPeriood(QDate(2026, 11, 1), &found, &first, &last));
    EXPECT_TRUE(found && first && !last);
    EXPECT_FALSE(palk->GetKuupaevaPeriood(QDate(2026, 12, 31), &found, &first, &last));
    EXPECT_TRUE(found && !first && last);
    // last was true after the previous call, so this also shows that the outputs are cleared when
    // no period is found.
    EXPECT_FALSE(palk->GetKuupaevaPeriood(QDate(2027, 5, 1), &found, &first, &last));
    EXPECT_FALSE(found || first || last);
    struct Case {
        bool start;
        QDate uus, vana;
        bool allowed;
    };
    // What matters is the days that join or leave the absence. Moving a start from 01.11 to 20.10
    // adds 20 to 31 October and is allowed; from 20.10 to 02.11 it takes away 1 November, a
    // confirmed day, and is refused. For an end the days after the earlier date count: from 05.12
    // to 30.11 only December days go, to 29.11 also 30 November.
    const Case cases[] = {
        {true, QDate(2026, 10, 20), QDate(2026, 11, 1), true},   // first day to earlier open day
        {true, QDate(2026, 10, 20), QDate(2026, 11, 10), false}, // from inside a confirmed period
        {true, QDate(2026, 11, 5), QDate(2026, 11, 10), false},  // both inside
        {true, QDate(2026, 11, 1), QDate(2026, 10, 20), true},   // later, onto the first day
        {true, QDate(2026, 11, 2), QDate(2026, 10, 20), false},  // later, not the first day
        {true, QDate(2026, 12, 3), QDate(2026, 12, 10), true},   // both open
        {true, QDate(2026, 12, 3), QDate(2026, 12, 3), true},    // the same day
        {true, QDate(), QDate(2026, 11, 1), true},               // emptied: lies in no period
        {false, QDate(2026, 12, 5), QDate(2026, 11, 30), true},  // last day to a later open day
        {false, QDate(2026, 12, 5), QDate(2026, 11, 20), false}, // from inside
        {false, QDate(2026, 11, 30), QDate(2026, 12, 5), true},  // earlier, onto the last day
        {false, QDate(2026, 11, 29), QDate(2026, 12, 5), false}, // earlier, not the last day
        {false, QDate(), QDate(2026, 11, 30), false},            // emptied end is not later
    };
    for (const Case& c : cases) {
        const bool got =
            c.start ? palk->VoibAlgusKuupMuuta(c.uus, c.vana) : palk->VoibLopuKuupMuuta(c.uus, c.vana);
        EXPECT_EQ(got, c.allowed) << (c.start ? "start " : "end ") << c.uus.toString().toStdString()
                                  << " from " << c.vana.toString().toStdString();
    }
    // One confirmed day in the range is enough, here 30 November. An empty end leaves the range
    // open, so one starting in 2020 reaches the confirmed periods.
    EXPECT_TRUE(palk->OnLukustatudPerioodis(QDate(2026, 11, 30), QDate(2026, 12, 2)));
    EXPECT_FALSE(palk->OnLukustatudPerioodis(QDate(2026, 12, 1), QDate(2026, 12, 2)));
    EXPECT_TRUE(palk->OnLukustatudPerioodis(QDate(2020, 1, 1), QDate()));
}

TEST_F(PayrollPeriodsTest, TheNewPeriodDialogsDatesAreReadAndChecked) {
    openPalk();
    QDate a, l;
    // Day and month may lack the leading zero, and blanks around the text are ignored.
    palk->LoeUuePerioodiKuupaevad(QStringLiteral("1.1.2027"), QStringLiteral(" 31.01.2027 "), a, l);
    EXPECT_EQ(a, QDate(2027, 1, 1));
    EXPECT_EQ(l, QDate(2027, 1, 31));
    struct Case {
        const char* start;
        const char* end;
        const char* error;
    };
    // A null error means that some message is required but its wording is left open, as for
    // 32.01.2027, which is no date.
    const Case cases[] = {
        {"  ", "31.01.2027", "Perioodi alguskuupäev on kohustuslik!"},
        {"01.01.2027", "", "Perioodi lõpukuupäev on kohustuslik!"},
        {"01.02.2027", "31.01.2027", "Perioodi alguskuupäev ei saa olla lõpukuupäevast suurem!"},
        {"32.01.2027", "31.01.2027", nullptr},
    };
    for (const Case& c : cases) {
        try {
            palk->LoeUuePerioodiKuupaevad(QString::fromUtf8(c.start), QString::fromUtf8(c.end), a, l);
            ADD_FAILURE() << c.start << " " << c.end;
        } catch (const zq::util::EZQError& e) {
            if (c.error)
                EXPECT_EQ(e.message(), QString::fromUtf8(c.error));
            else
                EXPECT_FALSE(e.message().isEmpty());
        }
    }
}

} // namespace
