/*
 * Checks, against a test database, how the company payroll module turns shifts into working time,
 * sums a person's time over an interval and stores the totals of a period. The fixture's helpers
 * insert shifts, pauses and worked time by plain SQL; a test then calls openPalk() and works
 * through the module it makes. Results come back either as a summary struct counted in days, which
 * hours() turns into comparable hours, or as rows read again from the tables. What the module
 * writes has to be committed before the separate checks can count it.
 */
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "tests/payroll/calc/schedules_fixture.h"

#include <gtest/gtest.h>

using namespace zq::test;
using zq::payroll::TdmTooPalkFirma;

namespace {

class WorkingTimeTest : public SchedulesTest {
protected:
    // Without a suspension id the default QVariant is null, so TL_PEATUMISE_ID is NULL and the
    // shift counts as an ordinary one. Times are passed as text; a night shift simply ends on the
    // next date.
    void shift(int id, int iKId, const char* from, const char* to, const QVariant& suspension = {}) {
        exec({QStringLiteral(
                 "INSERT INTO TOOGRAAFIK (TOOGRAFFIK_ID, I_K_ID, TG_ALGUS, TG_LOPP, TL_PEATUMISE_ID) "
                 "VALUES (:I, :P, :A, :L, :S)")},
             {{QStringLiteral("I"), id},
              {QStringLiteral("P"), iKId},
              {QStringLiteral("A"), QString::fromLatin1(from)},
              {QStringLiteral("L"), QString::fromLatin1(to)},
              {QStringLiteral("S"), suspension}});
    }
    // The pause points at its shift by id, and the callers insert the shift first.
    void shiftPause(int shiftId, const char* from, const char* to) {
        exec({QStringLiteral("INSERT INTO TOOGRAAFIKU_PAUSID (TOOGRAFFIK_ID, TG_P_ALGUS, TG_P_LOPP) "
                             "VALUES (:G, :A, :L)")},
             {{QStringLiteral("G"), shiftId},
              {QStringLiteral("A"), QString::fromLatin1(from)},
              {QStringLiteral("L"), QString::fromLatin1(to)}});
    }
    // Sets no ISIK_ID, only the card id, as a bare row of worked time.
    void worked(int iKId, const char* from, const char* to) {
        exec({QStringLiteral("INSERT INTO TOOAEG (I_K_ID, TA_ALGUS, TA_LOPP) VALUES (:P, :A, :L)")},
             {{QStringLiteral("P"), iKId},
              {QStringLiteral("A"), QString::fromLatin1(from)},
              {QStringLiteral("L"), QString::fromLatin1(to)}});
    }
    // A month of person 1: a shift with a pause, a suspended shift, a night
    // shift, a shift on a holiday; worked time on a schedule day, a rest
    // day, over midnight and on the holiday.
    void month() {
        holiday(QDate(2027, 3, 10), 0);
        const int s = suspension(1, QDate(2027, 3, 2), QDate(2027, 3, 2));
        // Planned hours of the month: 9 less the half-hour pause is 8.5, the night shift gives 8
        // and the holiday shift 9, together 25.5. The suspended 9 hours of the 2nd are left out of
        // the plan but stay in the norm, 25.5 + 9 = 34.5.
        shift(8001, 1, "2027-03-01 08:00", "2027-03-01 17:00");
        shiftPause(8001, "2027-03-01 12:00", "2027-03-01 12:30");
        shift(8002, 1, "2027-03-02 08:00", "2027-03-02 17:00", s);
        shift(8003, 1, "2027-03-05 22:00", "2027-03-06 06:00");
        shift(8004, 1, "2027-03-10 08:00", "2027-03-10 17:00");
        // Worked hours: 18 + 4 + 8 + 4 = 34. The 3rd has no shift, so its 4 hours count as a rest
        // day.
        worked(1, "2027-03-01 05:00", "2027-03-01 23:00");
        worked(1, "2027-03-03 10:00", "2027-03-03 14:00");
        worked(1, "2027-03-05 22:00", "2027-03-06 06:00");
        worked(1, "2027-03-10 08:00", "2027-03-10 12:00");
    }
    // The summary holds fractions of a day. Multiplying by 24 and rounding to a thousandth of an
    // hour lets whole vectors be compared with ==. The order ends with night, evening, day, unlike
    // the Case struct of the split test below, which has the day before the evening.
    static std::vector<double> hours(const TdmTooPalkFirma::TTooajaKokkuvote& k) {
        std::vector<double> out;
        for (double d :
             {k.norm, k.planeeritud, k.tootatud, k.yletunnid, k.pyhad, k.puhkepaevad, k.oo, k.ohtu, k.paev})
            out.push_back(std::round(d * 24 * 1000) / 1000);
        return out;
    }
};

TEST(TimeOfDaySplit, BoundariesFollowTheJurisdictionCode) {
    struct Case {
        int code;
        double from, to; // hours
        double night, day, evening;
    };
    // Code 0 has night 22-6, day 6-18 and evening 18-22; code 1 has night 23-6, day 6-16 and
    // evening 16-23. So 5-23 under code 0 gives 2 night hours (5-6 and 22-23), 12 of day and 4 of
    // evening. Code -1 splits as code 0 does.
    const Case cases[] = {
        {0, 5, 23, 2, 12, 4}, {1, 15, 24, 1, 1, 7},      {0, 0, 24, 8, 12, 4},     {1, 0, 24, 7, 10, 7},
        {0, 19, 21, 0, 0, 2}, {-1, 17, 23.5, 1.5, 1, 4}, {1, 22, 23.5, 0.5, 0, 1},
    };
    for (const Case& c : cases) {
        // The function takes and returns fractions of a day, hence the division here and the
        // multiplication below; the tolerance absorbs the rounding of the two.
        const zq::payroll::TPaevaJaotus j = zq::payroll::jaotaPaevaOsa(c.from / 24, c.to / 24, c.code);
        EXPECT_NEAR(j.oo * 24, c.night, 1e-9) << c.code << " " << c.from << "-" << c.to;
        EXPECT_NEAR(j.paev * 24, c.day, 1e-9) << c.code << " " << c.from << "-" << c.to;
        EXPECT_NEAR(j.ohtu * 24, c.evening, 1e-9) << c.code << " " << c.from << "-" << c.to;
    }
}

// Shifts become working time cut at their pauses; a pause at the shift's
// start is passed over; suspended shifts are not copied; persons whose time
// is entered by hand keep theirs.
TEST_F(WorkingTimeTest, WorkingTimeIsCopiedFromTheSchedulesOfThePeriod) {
    const int s = suspension(1, QDate(2027, 3, 4), QDate(2027, 3, 4));
    shift(8001, 1, "2027-03-02 08:00", "2027-03-02 17:00");
    shiftPause(8001, "2027-03-02 12:00", "2027-03-02 12:30");
    shift(8002, 1, "2027-03-03 08:00", "2027-03-03 12:00");
    // This pause begins with the shift, and the shift is expected back whole, 08:00-12:00, while
    // the midday pause of shift 8001 cuts it into two pieces.
    shiftPause(8002, "2027-03-03 08:00", "2027-03-03 08:30");
    shift(8003, 1, "2027-03-04 08:00", "2027-03-04 17:00", s);
    // Lies one day after the period's end and must not be copied.
    shift(8004, 1, "2027-04-01 08:00", "2027-04-01 17:00");
    // Earlier worked time of a person whose time comes from the schedules. The copy replaces it,
    // so the 5th is absent from the expected list.
    worked(1, "2027-03-05 09:00", "2027-03-05 10:00");
    shift(8005, 2, "2027-03-02 08:00", "2027-03-02 17:00");
    worked(2, "2027-03-02 10:00", "2027-03-02 11:00");
    // Marks person 2 as entered by hand: shift 8005 must not overwrite the 10:00-11:00 already
    // there.
    exec({QStringLiteral("UPDATE ISIKU_KAARDID SET TOOAEG_KASITSI = 1 WHERE I_K_ID = 2")});
    openPalk();
    zq::payroll::TPalgaPerArvutParams params;
    params.PerAlgus = QDate(2027, 3, 1);
    params.PerLopp = QDate(2027, 3, 31);
    palk->KopeeriGraafikTooajaks(params, palk->GetTransaction());
    EXPECT_EQ(workTime(1), QStringList({"02.03 08:00-12:00", "02.03 12:30-17:00", "03.03 08:00-12:00"}));
    EXPECT_EQ(workTime(2), QStringList({"02.03 10:00-11:00"}));
    // Committed: the database owner sees it too.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TOOAEG WHERE I_K_ID = 1")), 3);
    // The copied rows must carry the person's ISIK_ID as well as the card id.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TOOAEG WHERE I_K_ID = 1 AND ISIK_ID IS NULL")), 0);

    // One person chosen: only that person's time is replaced.
    params.IsikuValik = 1;
    // Person 3 is chosen, so the three rows of person 1 have to be there still after the second
    // run.
    params.IsikId = 3;
    palk->KopeeriGraafikTooajaks(params, palk->GetTransaction());
    EXPECT_EQ(workTime(1).size(), 3);
}

TEST_F(WorkingTimeTest, TheSummarySplitsWorkedTimeByDayUnderBothJurisdictions) {
    month();
    struct Case {
        const char* country;
        std::vector<double>
            expected; // norm, planned, worked, overtime, holiday, rest day, night, evening, day
    };
    const Case cases[] = {
        {"EE", {34.5, 25.5, 34, 8.5, 4, 4, 10, 4, 12}},
        {"FI", {34.5, 25.5, 34, 8.5, 4, 4, 8, 8, 10}},
    };
    for (const Case& c : cases) {
        // The module goes before the main data module it was made over. Both are made anew by
        // openPalk() below, after the company's country has changed.
        palk.reset();
        dm.reset();
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE FIRMAD SET REGUL_RIIGI_KOOD = :R WHERE FIR_KOOD = 'DEMO'")},
                    {{QStringLiteral("R"), QString::fromLatin1(c.country)}});
        // Holidays are stored per country, so the Finnish run needs its own row for the 10th.
        // QByteArray makes this a comparison of text, not of pointers.
        if (QByteArray(c.country) == "FI")
            exec({QStringLiteral("INSERT INTO PYHAD (RIIGI_KOOD, KUUPAEV, NIMI, EELN_TOOP_LYHEM_H) "
                                 "VALUES ('FI', '2027-03-10', 'Testipüha', 0)")});
        openPalk();
        // The split covers ordinary days only: night, evening and day add up to 26, which is 34
        // less the 4 holiday and 4 rest-day hours. For EE the 1st gives 2/4/12 and the night shift
        // 8/0/0, so 10/4/12. For FI they give 1/7/10 and 7/1/0, so 8/8/10. Overtime is 34 - 25.5 =
        // 8.5 under both.
        EXPECT_EQ(
            hours(palk->ArvutaTooajaKokkuvote(1, QDate(2027, 3, 1), QDate(2027, 3, 31), QDate(), QDate())),
            c.expected)
            << c.country;
    }
}

TEST_F(WorkingTimeTest, TheIntervalIsKeptInsideThePeriod) {
    month();
    openPalk();
    const QDate a(2027, 3, 1), l(2027, 3, 31);
    // Bounds beyond the period give the same result as no bounds. From the 3rd the shifts of the
    // 5th and the 10th remain, 8 + 9 = 17 planned, against 4 + 8 + 4 = 16 worked; overtime is then
    // -1 and is not raised to zero. On the 5th alone the night shift counts from 22:00 to
    // midnight, 2 hours.
    EXPECT_EQ(hours(palk->ArvutaTooajaKokkuvote(1, a, l, QDate(2027, 2, 20), QDate(2027, 4, 30))),
              hours(palk->ArvutaTooajaKokkuvote(1, a, l, QDate(), QDate())));
    // From the 3rd: less worked than planned.
    EXPECT_EQ(hours(palk->ArvutaTooajaKokkuvote(1, a, l, QDate(2027, 3, 3), QDate())),
              (std::vector<double>{17, 17, 16, -1, 4, 4, 8, 0, 0}));
    // To the 5th: the night piece is cut at midnight.
    EXPECT_EQ(hours(palk->ArvutaTooajaKokkuvote(1, a, l, QDate(2027, 3, 5), QDate(2027, 3, 5))),
              (std::vector<double>{2, 2, 2, 0, 0, 0, 2, 0, 0}));
    // A person with nothing at all.
    EXPECT_EQ(hours(palk->ArvutaTooajaKokkuvote(5, a, l, QDate(), QDate())), std::vector<double>(9, 0.0));
}

// Days of the period before the employment take the norm of the
// descriptions.
TEST_F(WorkingTimeTest, DaysOutsideTheIntervalTakeTheNormOfTheDescriptions) {
    // Describes Monday to Friday, 08:00-17:00 with a half-hour pause, 8.5 hours a day.
    const int d = description(1);
    pause(row(d, QStringLiteral("1;2;3;4;5"), QStringLiteral("08:00"), QStringLiteral("17:00")),
          QStringLiteral("12:00"), QStringLiteral("12:30"));
    // The description is assigned from the 8th, the day the interval starts, yet the days before
    // it take their norm from it.
    assign(1, d, QDate(2027, 3, 8));
    openPalk();
    const TdmTooPalkFirma::TTooajaKokkuvote k =
        palk->ArvutaTooajaKokkuvote(1, QDate(2027, 3, 1), QDate(2027, 3, 31), QDate(2027, 3, 8), QDate());
    // The 1st of March 2027 is a Monday, so five working days lie before the 8th: 5 x 8.5 = 42.5.
    // No shifts were generated, so the interval itself adds nothing to the norm and the plan stays
    // zero.
    EXPECT_NEAR(k.norm * 24, 42.5, 1e-6);
    EXPECT_EQ(k.planeeritud, 0);
}

TEST_F(WorkingTimeTest, TotalsAreWrittenReadBackAndCarryTheOvertimeForward) {
    exec({QStringLiteral("INSERT INTO PALGA_PERIOODID (P_PER_ID, P_PER_ALGUS, P_PER_LOPP, P_PER_NIMI) "
                         "VALUES (31, '2027-01-01', '2027-01-31', 'Jaanuar 2027')"),
          QStringLiteral("INSERT INTO PALGA_PERIOODID (P_PER_ID, P_PER_ALGUS, P_PER_LOPP, P_PER_NIMI) "
                         "VALUES (32, '2027-02-01', '2027-02-28', 'Veebruar 2027')")});
    openPalk();
    // After the card and the period the figures are given in hours, in the order of the ten
    // columns read back below. This call takes hours, while the summary methods give days.
    const int id = palk->SalvestaTooajaKokkuvote(1, 31, 160, 150, 155, 5, 8, 2, 10, 20, 115, 2);
    ASSERT_GT(id, 0);
    // A second save for the same card and period updates the stored row and returns its id; the
    // changed figures 156, 6, 116 and 3 are the ones expected later.
    EXPECT_EQ(palk->SalvestaTooajaKokkuvote(1, 31, 160, 150, 156, 6, 8, 2, 10, 20, 116, 3), id);
    // Makes the row visible to count(), which does not read through the module's transaction.
    palk->GetTransaction().commitRetaining();
    zq::db::Query q(
        palk->GetTransaction(),
        QStringLiteral("SELECT ISIK_ID, P_PER_ALGUS, P_PER_LOPP, TG_NORM_TUNDE, TG_KOKKU_TUNDE, "
                       "TA_KOKKU_TUNDE, TA_YLE_TUNDE, TA_PYHAD_TUNDE, TA_PUHKEP_TUNDE, TA_OO_TUNDE, "
                       "TA_OHTU_TUNDE, TA_PAEV_TUNDE, TA_YLE_TUNDE_TASUDA FROM TOOAEG_KOKKU "
                       "WHERE TOOAEG_KOKKU_ID = :I"));
    q.setParam(QStringLiteral("I"), id);
    q.execute();
    // The save was given just the card and the period id; the person and the period's dates in the
    // row are filled in from those.
    EXPECT_EQ(q.value(0).toInt(), isikId("48501010003"));
    EXPECT_EQ(q.value(1).toDate(), QDate(2027, 1, 1));
    EXPECT_EQ(q.value(2).toDate(), QDate(2027, 1, 31));
    QStringList figures;
    for (int i = 3; i <= 12; ++i)
        figures << QString::number(zq::Decimal::fromVariant(q.value(i)).value_or(zq::Decimal()).toDouble());
    q.close();
    EXPECT_EQ(figures, QStringList({"160", "150", "156", "6", "8", "2", "10", "20", "116", "3"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TOOAEG_KOKKU WHERE I_K_ID = 1")), 1);

    // Uses the overload with output parameters. The balance starts at -1, so a call that left it
    // unwritten would show as -24 and not pass for zero; the other outputs are not read.
    const auto carried = [&](const QDate& a, const QDate& l) {
        double norm, pl, tt, yt, py, pp, oo, oh, pv, yk = -1;
        palk->ArvutaTooajaKokkuvote(1, norm, a, l, QDate(), QDate(), pl, tt, yt, py, pp, oo, oh, pv, &yk);
        return yk * 24;
    };
    // January was stored with 6 hours of overtime and 3 in TA_YLE_TUNDE_TASUDA, and February opens
    // with 3. January itself opens with 0: a period's own totals are no part of its opening
    // balance.
    EXPECT_NEAR(carried(QDate(2027, 2, 1), QDate(2027, 2, 28)), 3, 1e-9);
    EXPECT_EQ(carried(QDate(2027, 1, 1), QDate(2027, 1, 31)), 0);

    // A confirmed period refuses its totals.
    kinnita(31, true);
    EXPECT_THROW(palk->SalvestaTooajaKokkuvote(1, 31, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0), zq::util::EZQError);
}

TEST_F(WorkingTimeTest, WorkUnitsOfAPeriodAreMadeFromItsProducts) {
    // Four products of 2.5 units make 10 units. The second row of TEHTUD_TOOYHIKUID is entered
    // directly and has no product behind it.
    exec(
        {QStringLiteral("INSERT INTO TOO_YHIKUD (TOO_YHIK_KOOD, TOO_YHIK_NIMI) VALUES ('TESTYH', 'Test')"),
         QStringLiteral("INSERT INTO TOOTE_YHIKUD (TOOTE_YHIK_KOOD, TOOTE_YHIK_NIMI, TOO_YHIK_KOOD, "
                        "TOO_YHIKU_KOGUS) VALUES ('TESTTOODE', 'Toode', 'TESTYH', 2.5)"),
         QStringLiteral("INSERT INTO TEHTUD_TOOTEID (TT_ID, P_PER_ID, ISIK_ID, TOOTE_YHIK_KOOD, TT_KOGUS) "
                        "VALUES (9001, 2, :I, 'TESTTOODE', 4)"),
         QStringLiteral("INSERT INTO TEHTUD_TOOYHIKUID (TTY_ID, P_PER_ID, ISIK_ID, TOO_YHIK_KOOD, TTY_KOGUS) "
                        "VALUES (9001, 2, :I, 'TESTYH', 1)")},
        {{QStringLiteral("I"), isikId("48501010003")}});
    openPalk();
    // Runs the procedure twice: a repeat must replace the units made from the product, not add a
    // second row of 10, and must leave the directly entered row alone.
    for (int run = 0; run < 2; ++run) {
        zq::db::Query q(palk->GetTransaction(),
                        QStringLiteral("EXECUTE PROCEDURE ARVUTA_P_PER_TOO_YHIKUD 2"));
        q.execute();
    }
    palk->GetTransaction().commitRetaining();
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM TEHTUD_TOOYHIKUID WHERE TT_ID = 9001 AND TTY_KOGUS = 10")),
        1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEHTUD_TOOYHIKUID WHERE TTY_ID = 9001")), 1);
}

} // namespace
