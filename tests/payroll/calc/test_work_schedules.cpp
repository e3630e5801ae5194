#include "tests/payroll/calc/schedules_fixture.h"

#include <gtest/gtest.h>

using namespace zq::test;
using zq::payroll::TdmTooPalkFirma;
using zq::util::DialogAnswer;

namespace {

const QStringList kArgipaevad = {"03.03 08:00-17:00", "04.03 08:00-17:00", "05.03 08:00-17:00",
                                 "08.03 08:00-17:00", "09.03 08:00-17:00", "10.03 08:00-17:00",
                                 "11.03 08:00-17:00", "12.03 08:00-17:00"};

// Monday to Friday from an assignment made on a Wednesday: the first week's
// Monday and Tuesday come before it; each shift has the row's pause.
TEST_F(SchedulesTest, WeekdaysFromAWednesdayWithTheirPauses) {
    const int d = description(1);
    pause(row(d, QStringLiteral("1;2;3;4;5"), QStringLiteral("08:00"), QStringLiteral("17:00")),
          QStringLiteral("12:00"), QStringLiteral("12:30"));
    assign(1, d, QDate(2027, 3, 3));
    openPalk();
    ASSERT_TRUE(palk->GenereeriTooGraafikudTingimusega(QDate(2027, 3, 1), QDate(2027, 3, 14),
                                                       onePerson("ISIKUTE_POHI", 1), palk->GetTransaction()));
    EXPECT_EQ(shifts(1), kArgipaevad);
    QStringList expectedPauses;
    for (const QString& s : kArgipaevad)
        expectedPauses << s.left(5) + QStringLiteral(" 12:00-12:30");
    EXPECT_EQ(pauses(1), expectedPauses);
}

// The highest day number 10 makes a cycle of two weeks: days 8 to 10 are
// Monday to Wednesday of the second week.
TEST_F(SchedulesTest, AWeekdaysCycleOfFourteenDays) {
    const int d = description(1);
    row(d, QStringLiteral("1 2 3 4 5"), QStringLiteral("08:00"), QStringLiteral("16:00"));
    row(d, QStringLiteral("8;9;10"), QStringLiteral("09:00"), QStringLiteral("13:00"));
    openPalk();
    generate(1, d, QDate(2027, 3, 1), QDate(2027, 3, 21), QDate(2027, 3, 1));
    EXPECT_EQ(shifts(1),
              QStringList({"01.03 08:00-16:00", "02.03 08:00-16:00", "03.03 08:00-16:00", "04.03 08:00-16:00",
                           "05.03 08:00-16:00", "08.03 09:00-13:00", "09.03 09:00-13:00", "10.03 09:00-13:00",
                           "15.03 08:00-16:00", "16.03 08:00-16:00", "17.03 08:00-16:00", "18.03 08:00-16:00",
                           "19.03 08:00-16:00"}));
}

// Two days on and two days off, counted from the assignment's first day.
TEST_F(SchedulesTest, APeriodicDescriptionCountsFromTheAssignment) {
    const int d = description(2);
    row(d, QStringLiteral("1;2"), QStringLiteral("08:00"), QStringLiteral("20:00"));
    row(d, QStringLiteral("3;4"));
    openPalk();
    generate(1, d, QDate(2027, 3, 3), QDate(2027, 3, 12), QDate(2027, 3, 3));
    EXPECT_EQ(shifts(1), QStringList({"03.03 08:00-20:00", "04.03 08:00-20:00", "07.03 08:00-20:00",
                                      "08.03 08:00-20:00", "11.03 08:00-20:00", "12.03 08:00-20:00"}));
}

// A night shift ends on the next day; a pause before the row's start lies
// on the next day, one whose end is before its start ends on the next day.
TEST_F(SchedulesTest, ANightShiftOverMidnightAndADayLongShift) {
    const int oo = description(2);
    const int r = row(oo, QStringLiteral("1"), QStringLiteral("22:00"), QStringLiteral("06:00"));
    pause(r, QStringLiteral("02:00"), QStringLiteral("02:30"));
    pause(r, QStringLiteral("23:30"), QStringLiteral("00:15"));
    const int paev = description(2);
    row(paev, QStringLiteral("1 2"), QStringLiteral("08:00"), QStringLiteral("08:00"));
    openPalk();
    generate(1, oo, QDate(2027, 3, 1), QDate(2027, 3, 2), QDate(2027, 3, 1));
    EXPECT_EQ(shifts(1), QStringList({"01.03 22:00-06:00+1", "02.03 22:00-06:00+1"}));
    EXPECT_EQ(pauses(1), QStringList({"01.03 23:30-00:15+1", "02.03 02:00-02:30", "02.03 23:30-00:15+1",
                                      "03.03 02:00-02:30"}));
    generate(2, paev, QDate(2027, 3, 8), QDate(2027, 3, 8), QDate(2027, 3, 8));
    EXPECT_EQ(shifts(2), QStringList({"08.03 08:00-08:00+1"}));
}

// Holidays free: none on the holiday, and the day before ends earlier by
// the holiday's shortening; its pause stays. Otherwise holidays are days.
TEST_F(SchedulesTest, HolidaysAreFreeAndShortenTheDayBeforeOnlyWhenTheDescriptionSaysSo) {
    holiday(QDate(2027, 3, 10), 3);
    const int vabad = description(1, true);
    pause(row(vabad, QStringLiteral("1;2;3;4;5"), QStringLiteral("08:00"), QStringLiteral("17:00")),
          QStringLiteral("12:00"), QStringLiteral("12:30"));
    const int tavalised = description(1, false);
    row(tavalised, QStringLiteral("1;2;3;4;5"), QStringLiteral("08:00"), QStringLiteral("17:00"));
    openPalk();
    generate(1, vabad, QDate(2027, 3, 8), QDate(2027, 3, 12), QDate(2027, 3, 8));
    EXPECT_EQ(shifts(1), QStringList({"08.03 08:00-17:00", "09.03 08:00-14:00", "11.03 08:00-17:00",
                                      "12.03 08:00-17:00"}));
    EXPECT_EQ(pauses(1).at(1), QStringLiteral("09.03 12:00-12:30"));
    generate(2, tavalised, QDate(2027, 3, 8), QDate(2027, 3, 12), QDate(2027, 3, 8));
    EXPECT_EQ(shifts(2), QStringList({"08.03 08:00-17:00", "09.03 08:00-17:00", "10.03 08:00-17:00",
                                      "11.03 08:00-17:00", "12.03 08:00-17:00"}));
}

// "1 1;x;0;-3;2" names the days 1 and 2; the free day 4 makes the cycle four
// days long.
TEST_F(SchedulesTest, TheDayListKeepsOnlyWholeNumbersAboveZeroOnce) {
    const int d = description(2);
    row(d, QStringLiteral("1 1;x;0;-3;2"), QStringLiteral("07:00"), QStringLiteral("09:00"));
    row(d, QStringLiteral("4"));
    openPalk();
    generate(1, d, QDate(2027, 3, 1), QDate(2027, 3, 6), QDate(2027, 3, 1));
    EXPECT_EQ(shifts(1), QStringList({"01.03 07:00-09:00", "02.03 07:00-09:00", "05.03 07:00-09:00",
                                      "06.03 07:00-09:00"}));
}

// A shift on a suspended day carries the first suspension that covers it;
// posting a suspension again links the shifts of its new range only.
TEST_F(SchedulesTest, ShiftsOnASuspensionCarryItAndFollowItsRange) {
    const int a = suspension(1, QDate(2027, 3, 4), QDate(2027, 3, 5));
    const int b = suspension(1, QDate(2027, 3, 5), QDate(2027, 3, 8));
    const int d = description(1);
    row(d, QStringLiteral("1;2;3;4;5"), QStringLiteral("08:00"), QStringLiteral("17:00"));
    openPalk();
    generate(1, d, QDate(2027, 3, 1), QDate(2027, 3, 12), QDate(2027, 3, 1));
    const auto links = [&] {
        QStringList out;
        zq::db::Query q(
            palk->GetTransaction(),
            QStringLiteral("SELECT TG_ALGUS, TL_PEATUMISE_ID FROM TOOGRAAFIK WHERE I_K_ID = 1 AND "
                           "TL_PEATUMISE_ID IS NOT NULL ORDER BY TG_ALGUS"));
        q.open();
        while (q.next())
            out << q.value(0).toDate().toString(QStringLiteral("dd.MM")) + u'=' +
                       (q.value(1).toInt() == a ? QStringLiteral("a") : QStringLiteral("b"));
        return out;
    };
    EXPECT_EQ(links(), QStringList({"04.03=a", "05.03=a", "08.03=b"}));
    palk->SeoGraafikPeatumisega(a, 1, QDate(2027, 3, 10), QDate(2027, 3, 12), palk->GetTransaction());
    EXPECT_EQ(links(), QStringList({"08.03=b", "10.03=a", "11.03=a", "12.03=a"}));
    // Open-ended: every later unlinked shift.
    palk->SeoGraafikPeatumisega(b, 1, QDate(2027, 3, 11), {}, palk->GetTransaction());
    EXPECT_EQ(links(), QStringList({"10.03=a", "11.03=a", "12.03=a"}));
}

// Shifts of a confirmed period keep their link.
TEST_F(SchedulesTest, ShiftsOfAConfirmedPeriodKeepTheirSuspension) {
    const int a = suspension(1, QDate(2026, 12, 2), QDate(2026, 12, 2));
    exec({QStringLiteral("INSERT INTO TOOGRAAFIK (TOOGRAFFIK_ID, I_K_ID, TG_ALGUS, TG_LOPP, TL_PEATUMISE_ID) "
                         "VALUES (7001, 1, '2026-12-02 08:00', '2026-12-02 16:00', :A)")},
         {{QStringLiteral("A"), a}});
    kinnita(2, true);
    openPalk();
    palk->SeoGraafikPeatumisega(a, 1, QDate(2027, 1, 4), QDate(2027, 1, 5), palk->GetTransaction());
    EXPECT_EQ(count(QStringLiteral("SELECT TL_PEATUMISE_ID FROM TOOGRAAFIK WHERE TOOGRAFFIK_ID = 7001")), a);
}

// Employees without an assignment are named and may be skipped; persons of
// the other kind are passed over silently. Existing shifts of the range are
// deleted only after the user agrees.
TEST_F(SchedulesTest, GenerationAsksAboutMissingAssignmentsAndExistingShifts) {
    const int d = description(1);
    row(d, QStringLiteral("1;2;3;4;5"), QStringLiteral("08:00"), QStringLiteral("17:00"));
    assign(1, d, QDate(2027, 3, 1));
    exec({QStringLiteral("UPDATE ISIKU_KAARDID SET ISIKU_SEOS_LIIK = 1 WHERE I_K_ID = 3")});
    openPalk();
    const zq::payroll::TSqlTingimus kolm{QStringLiteral(" AND ISIKUTE_POHI.I_K_ID IN (1, 2, 3)"), {}};
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Jätame need isikud vahele?"));
    EXPECT_FALSE(palk->GenereeriTooGraafikudTingimusega(QDate(2027, 3, 1), QDate(2027, 3, 7), kolm,
                                                        palk->GetTransaction()));
    ASSERT_EQ(dialogs.Questions().size(), 1);
    EXPECT_TRUE(
        dialogs.Questions().at(0).startsWith(QStringLiteral("Isikutel töögraafiku liigid määramata:\n  2: ")))
        << dialogs.Questions().at(0).toStdString();
    EXPECT_FALSE(dialogs.Questions().at(0).contains(QStringLiteral("3: ")));
    EXPECT_TRUE(shifts(1).isEmpty());

    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Jätame need isikud vahele?"));
    ASSERT_TRUE(palk->GenereeriTooGraafikudTingimusega(QDate(2027, 3, 1), QDate(2027, 3, 7), kolm,
                                                       palk->GetTransaction()));
    EXPECT_EQ(shifts(1).size(), 5);
    // A shift typed by hand after the range stays; those of the range are
    // written anew once the user agrees.
    exec({QStringLiteral("INSERT INTO TOOGRAAFIK (TOOGRAFFIK_ID, I_K_ID, TG_ALGUS, TG_LOPP) "
                         "VALUES (7002, 1, '2027-03-09 10:00', '2027-03-09 11:00')")});
    palk->GetTransaction().commitRetaining();
    dialogs.Answer(DialogAnswer::Cancel,
                   QStringLiteral("Vastavate isikute olemasolevad töögraafikud kustutatakse! "
                                  "Jätkame?"));
    EXPECT_FALSE(palk->GenereeriTooGraafikudTingimusega(
        QDate(2027, 3, 1), QDate(2027, 3, 7), onePerson("ISIKUTE_POHI", 1), palk->GetTransaction()));
    dialogs.Answer(DialogAnswer::Ok,
                   QStringLiteral("Vastavate isikute olemasolevad töögraafikud kustutatakse! "
                                  "Jätkame?"));
    ASSERT_TRUE(palk->GenereeriTooGraafikudTingimusega(QDate(2027, 3, 1), QDate(2027, 3, 7),
                                                       onePerson("ISIKUTE_POHI", 1), palk->GetTransaction()));
    EXPECT_EQ(shifts(1).size(), 6);
    EXPECT_EQ(shifts(1).last(), QStringLiteral("09.03 10:00-11:00"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// A range's shifts are those that begin from its first day's midnight up to
// the end of its last day; without a last day every later one counts too.
TEST_F(SchedulesTest, TheShiftsOfARangeAreThoseBeginningOnItsDays) {
    exec({QStringLiteral("DELETE FROM TOOGRAAFIKU_PAUSID WHERE TOOGRAFFIK_ID IN "
                         "(SELECT TOOGRAFFIK_ID FROM TOOGRAAFIK WHERE I_K_ID IN (1, 2))"),
          QStringLiteral("DELETE FROM TOOGRAAFIK WHERE I_K_ID IN (1, 2)"),
          QStringLiteral("INSERT INTO TOOGRAAFIK (TOOGRAFFIK_ID, I_K_ID, TG_ALGUS, TG_LOPP) "
                         "VALUES (7101, 1, '2027-02-28 23:00', '2027-03-01 07:00')"),
          QStringLiteral("INSERT INTO TOOGRAAFIK (TOOGRAFFIK_ID, I_K_ID, TG_ALGUS, TG_LOPP) "
                         "VALUES (7102, 1, '2027-03-01 00:00', '2027-03-01 08:00')"),
          QStringLiteral("INSERT INTO TOOGRAAFIK (TOOGRAFFIK_ID, I_K_ID, TG_ALGUS, TG_LOPP) "
                         "VALUES (7103, 1, '2027-03-07 23:30', '2027-03-08 06:00')"),
          QStringLiteral("INSERT INTO TOOGRAAFIK (TOOGRAFFIK_ID, I_K_ID, TG_ALGUS, TG_LOPP) "
                         "VALUES (7104, 1, '2027-03-08 00:00', '2027-03-08 08:00')"),
          QStringLiteral("INSERT INTO TOOGRAAFIK (TOOGRAFFIK_ID, I_K_ID, TG_ALGUS, TG_LOPP) "
                         "VALUES (7105, 2, '2027-03-03 08:00', '2027-03-03 16:00')")});
    openPalk();
    zq::db::Transaction& tr = palk->GetTransaction();
    EXPECT_TRUE(palk->OnTooGraafikuid(1, tr, QDate(2027, 3, 1), QDate(2027, 3, 7)));
    EXPECT_FALSE(palk->OnTooGraafikuid(1, tr, QDate(2027, 3, 2), QDate(2027, 3, 6)));
    EXPECT_TRUE(palk->OnTooGraafikuid(1, tr, QDate(2027, 3, 2), QDate()));
    EXPECT_FALSE(palk->OnTooGraafikuid(1, tr, QDate(2027, 3, 9), QDate()));

    palk->KustutaTooGraafikud(1, tr, QDate(2027, 3, 1), QDate(2027, 3, 7));
    EXPECT_EQ(shifts(1), QStringList({"28.02 23:00-07:00+1", "08.03 00:00-08:00"}));
    palk->KustutaTooGraafikud(1, tr, QDate(2027, 3, 1), QDate());
    EXPECT_EQ(shifts(1), QStringList({"28.02 23:00-07:00+1"}));
    EXPECT_EQ(shifts(2), QStringList({"03.03 08:00-16:00"}));
}

// The norm of a window before the first assignment lays the pattern back in
// whole cycles from the assignment's start.
TEST_F(SchedulesTest, TheNormOfAWindowBeforeTheAssignment) {
    const int d = description(1);
    pause(row(d, QStringLiteral("1;2;3;4;5"), QStringLiteral("08:00"), QStringLiteral("17:00")),
          QStringLiteral("12:00"), QStringLiteral("12:30"));
    assign(1, d, QDate(2027, 3, 8));
    openPalk();
    double norm = -1;
    ASSERT_TRUE(palk->ArvutaNormKirjeldustest(1, norm, QDate(2027, 3, 1), QDate(2027, 3, 31),
                                              QDateTime(QDate(2027, 3, 1), QTime(0, 0)),
                                              QDateTime(QDate(2027, 3, 7), QTime(0, 0))));
    EXPECT_NEAR(norm * 24, 5 * 8.5, 1e-6);
    ASSERT_TRUE(palk->ArvutaNormKirjeldustest(1, norm, QDate(2027, 3, 1), QDate(2027, 3, 31),
                                              QDateTime(QDate(2027, 3, 1), QTime(0, 0)),
                                              QDateTime(QDate(2027, 3, 31), QTime(0, 0))));
    EXPECT_NEAR(norm * 24, 22 * 8.5, 1e-6) << "26 March is a public holiday";
    double untouched = 7;
    EXPECT_FALSE(palk->ArvutaNormKirjeldustest(2, untouched, QDate(2027, 3, 1), QDate(2027, 3, 31),
                                               QDateTime(QDate(2027, 3, 1), QTime(0, 0)),
                                               QDateTime(QDate(2027, 3, 31), QTime(0, 0))));
    EXPECT_EQ(untouched, 7);
}

TEST(KattuvAeg, OverlapCountsOnlyWhenAnEndLiesInTheWindow) {
    struct Case {
        double winFrom, winTo, from, to, expected;
    };
    const Case cases[] = {
        {10, 20, 12, 15, 3}, {10, 20, 5, 12, 2}, {10, 20, 18, 25, 2}, {10, 20, 10, 20, 10},
        {10, 20, 20, 25, 0}, {10, 20, 1, 5, 0},  {10, 20, 5, 25, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TdmTooPalkFirma::KattuvAeg(c.winFrom, c.winTo, c.from, c.to), c.expected)
            << c.from << ".." << c.to;
}

} // namespace

namespace {

// The demo company's persons all have a schedule: generating the open
// period asks nothing and gives each person employed then shifts.
TEST_F(TooPalkFirmaTest, TheDemoPersonsGetTheirSchedulesForTheOpenPeriod) {
    openPalk();
    zq::payroll::TPalgaPerArvutParams params;
    params.PerAlgus = QDate(2026, 12, 1);
    params.PerLopp = QDate(2026, 12, 31);
    ASSERT_TRUE(palk->GenereeriTooGraafikud(params, palk->GetTransaction()));
    EXPECT_EQ(dialogs.Questions(), QStringList());
    palk->GetTransaction().commitRetaining();
    const int employed = count(QStringLiteral(
        "SELECT COUNT(*) FROM ISIKU_KAARDID WHERE TOOSUHE_ALATES <= '2026-12-31' AND (TOOSUHTE_LOPP IS NULL "
        "OR TOOSUHTE_LOPP >= '2026-12-01')"));
    EXPECT_GE(employed, 15);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT I_K_ID) FROM TOOGRAAFIK")), employed);
    // Office hours: 23 weekdays less the two Christmas holidays on weekdays.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TOOGRAAFIK WHERE I_K_ID = 1")), 21);
    // 24 December is a holiday; the 23rd is shortened by its 3 hours.
    EXPECT_EQ(value(QStringLiteral("SELECT TG_LOPP FROM TOOGRAAFIK WHERE I_K_ID = 1 AND "
                                   "CAST(TG_ALGUS AS DATE) = '2026-12-23'"))
                  .toDateTime(),
              QDateTime(QDate(2026, 12, 23), QTime(14, 0)));
    palk->KopeeriGraafikTooajaks(params, palk->GetTransaction());
    const zq::payroll::TdmTooPalkFirma::TTooajaKokkuvote k =
        palk->ArvutaTooajaKokkuvote(1, params.PerAlgus, params.PerLopp, QDate(), QDate());
    // The 23rd and the 31st end three hours early, before 24 December and
    // New Year's Day.
    EXPECT_NEAR(k.tootatud * 24, 21 * 8 - 6, 1e-6);
    EXPECT_NEAR(k.yletunnid, 0, 1e-9);
}

} // namespace
