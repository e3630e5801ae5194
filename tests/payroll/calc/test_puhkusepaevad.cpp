// Vacation days taken, earned, planned and unused.
#include "tests/payroll/calc/puhkus_fixture.h"

#include "payroll/calc/toopalkfirma.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TdmTooPalkFirma;
using zq::payroll::TPuhkusePaevad;

TEST(PuhkusePaevadeKalender, FebruaryLeapDays) {
    const auto d = [](int day, int month, int year) { return QDate(year, month, day); };
    struct Case {
        QDate lopp, algus;
        int paevi;
    } const cases[] = {
        {d(31, 12, 2025), d(1, 1, 2025), 0}, {d(31, 12, 2024), d(1, 1, 2024), 1},
        {d(28, 2, 2024), d(1, 1, 2024), 0},                                       // ends before the 29th
        {d(29, 2, 2024), d(1, 1, 2024), 1},  {d(31, 12, 2024), d(1, 3, 2024), 0}, // starts after February
        {d(31, 3, 2028), d(1, 3, 2023), 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TdmTooPalkFirma::VeebruariLisapaevi(c.lopp, c.algus), c.paevi)
            << c.algus.toString().toStdString();
}

TPuhkusePaevad paevad(PuhkusTest& t, zq::payroll::TdmTooPalkFirma& palk, const QDate& S, const QDate& E,
                      double saada = 0) {
    (void)t;
    return palk.ArvutaPuhkusePaevad(6, palk.GetTransaction(), S, E, zq::Decimal::fromDouble(saada, 2));
}

// A vacation 01.07-28.07 with a public holiday inside counts 27 days; a
// Finnish-regulated company leaves the Sundays out as well.
TEST_F(PuhkusTest, TakenDaysLeaveHolidaysOut) {
    pyha(d(10, 7));
    pyha(d(10, 7), "FI");
    puhkus("POHI", d(1, 7), d(28, 7));
    puhkus("LISA", d(1, 9), d(5, 9));
    openPalk();
    TPuhkusePaevad r = paevad(*this, *palk, d(1, 1), d(31, 12));
    EXPECT_EQ(r.TTP, 27 + 5);
    EXPECT_EQ(r.TTKP, 27);
    EXPECT_EQ(r.KMP, 27 + 5);
    EXPECT_EQ(r.KMKP, 27);

    palk.reset();
    dm.reset();
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE FIRMAD SET REGUL_RIIGI_KOOD = 'FI' WHERE FIR_KOOD = 'DEMO'")});
    openPalk();
    ASSERT_EQ(palk->JurKood(), 1);
    r = paevad(*this, *palk, d(1, 1), d(31, 12));
    // July 2025 has four Sundays before the 28th (6, 13, 20, 27).
    EXPECT_EQ(r.TTKP, 27 - 4);
}

// The accrual window cuts the vacations: one that began before S counts
// from S, an open one up to E, one that ended before S nothing.
TEST_F(PuhkusTest, TakenDaysInsideTheAccrual) {
    puhkus("POHI", d(20, 12, 2024), d(10, 1));
    puhkus("POHI", d(1, 11, 2024), d(10, 11, 2024));
    puhkus("POHI", d(20, 6), {});
    openPalk();
    const TPuhkusePaevad r = paevad(*this, *palk, d(1, 1), d(30, 6));
    EXPECT_EQ(r.TTP, 10 + 11);
}

// A suspension made by the vacation itself does not cut it, but cuts
// another vacation it overlaps.
TEST_F(PuhkusTest, InterruptingSuspensions) {
    // Each vacation gets its own suspension from the database; even of a
    // kind that interrupts vacations, a vacation's own one does not
    // interrupt it. A sick leave inside the second vacation does.
    peatumiseLiik("PUHKUS", 1, 1, 1, 1);
    peatumiseLiik("HAIGUS", 1, 1, 1, 1);
    puhkus("POHI", d(1, 7), d(14, 7));
    puhkus("POHI", d(1, 8), d(14, 8));
    peatumine("HAIGUS", d(10, 8), d(11, 8));
    openPalk();
    const TPuhkusePaevad r = paevad(*this, *palk, d(1, 1), d(31, 12));
    EXPECT_EQ(r.TTP, 14 + 14 - 2);
}

TEST_F(PuhkusTest, EarnedDays) {
    struct Case {
        const char* nimi;
        QDate S, E;
        int aluskuud;
        int vtp;
        int paevaTapsusega;
    } const cases[] = {
        {"a whole year", d(1, 1), d(31, 12), 12, 28, 28},
        // January 22/31 is partial (half-sum 15/31): remainder 0.71 >= 0.48.
        {"from 10.01", d(10, 1), d(31, 3), 3, 7, 6},
        // January 12/31 is less than 15/31.
        {"from 20.01", d(20, 1), d(31, 3), 2, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nimi);
        if (!palk)
            openPalk();
        const TPuhkusePaevad r = paevad(*this, *palk, c.S, c.E);
        EXPECT_EQ(r.pohipuhkus, 28);
        EXPECT_EQ(r.aluskuud, c.aluskuud);
        EXPECT_EQ(r.VTP, c.vtp);
        EXPECT_EQ(r.vtpPaevaTapsusega, c.paevaTapsusega);
        EXPECT_FALSE(r.pohipuhkusMaaramata);
    }
}

// 28 days until 31.12.2024 and 35 from 01.01.2025: two segments; a row
// dated after E is not read.
TEST_F(PuhkusTest, VaryingBasicLength) {
    exec({QStringLiteral("DELETE FROM ISIKU_POHIPUHKUS WHERE I_K_ID = 6")});
    pohipuhkus(d(1, 1, 2024), 28);
    pohipuhkus(d(1, 1), 35);
    pohipuhkus(d(1, 9), 40);
    openPalk();
    const TPuhkusePaevad r = paevad(*this, *palk, d(1, 7, 2024), d(30, 6));
    EXPECT_EQ(r.pohipuhkus, 35);
    EXPECT_TRUE(r.pohipuhkuseTekst.contains(QStringLiteral("alates 01.07.2024-31.12.2024 28 päeva")))
        << r.pohipuhkuseTekst.toStdString();
    EXPECT_TRUE(r.pohipuhkuseTekst.contains(QStringLiteral("alates 01.01.2025-30.06.2025 35 päeva")));
    // 184 × 28 / 365 + 181 × 35 / 365 = 14.12 + 17.36
    EXPECT_EQ(r.vtpPaevaTapsusega, 31);
    EXPECT_EQ(r.aluskuud, 12);
    // 12 × ((28 × 184 + 35 × 181) / 365) / 12
    EXPECT_EQ(r.VTP, 31);
}

// Corrections and the opening days add to the earned days; the days to
// plan and to compensate are plain differences.
TEST_F(PuhkusTest, CorrectionsPlannedAndUnusedDays) {
    exec({QStringLiteral("INSERT INTO VTP_KORR (VTP_KORR_ID, I_K_ID, VTP_KORR_KUUP, VTP_KORR_PAEVI) VALUES "
                         "(9001, 6, '2025-03-01', 2.5)"),
          QStringLiteral("INSERT INTO VTP_KORR (VTP_KORR_ID, I_K_ID, VTP_KORR_KUUP, VTP_KORR_PAEVI) VALUES "
                         "(9002, 6, '2025-09-01', 10)"),
          QStringLiteral(
              "INSERT INTO PUHKUSE_GRAAFIK (PUHKUSE_GRAAFIK_ID, I_K_ID, PUHKUSE_LIIK_KOOD, P_G_ALGUS, "
              "P_G_LOPP) VALUES (9001, 6, 'POHI', '2025-06-20', '2025-07-10')"),
          QStringLiteral(
              "INSERT INTO PUHKUSE_GRAAFIK (PUHKUSE_GRAAFIK_ID, I_K_ID, PUHKUSE_LIIK_KOOD, P_G_ALGUS, "
              "P_G_LOPP) VALUES (9002, 6, 'LISA', '2025-08-01', '2025-08-03')"),
          QStringLiteral(
              "INSERT INTO PUHKUSE_GRAAFIK (PUHKUSE_GRAAFIK_ID, I_K_ID, PUHKUSE_LIIK_KOOD, P_G_ALGUS, "
              "P_G_LOPP) VALUES (9003, 6, 'POHI', '2025-05-01', '2025-05-10')")});
    puhkus("POHI", d(2, 6), d(8, 6));
    openPalk();
    const TPuhkusePaevad r = paevad(*this, *palk, d(1, 1), d(30, 6), 3);
    EXPECT_DOUBLE_EQ(r.VTP_Korr.toDouble(), 2.5);
    // 6 base months × 28 / 12 = 14, + 3 opening days + 2.5 = 19.5 -> 20
    EXPECT_EQ(r.VTP, 20);
    EXPECT_EQ(r.PPP, 10 + 3);
    EXPECT_EQ(r.PPK, 10);
    EXPECT_EQ(r.TTKP, 7);
    EXPECT_EQ(r.VVP, 20 - 7 - 10);
    EXPECT_EQ(r.VMK, 20 - 7);
}

// A suspension during which vacation does not accrue shortens the accrual.
TEST_F(PuhkusTest, NonAccruingSuspension) {
    peatumiseLiik("LAPS", 0, 0, 1, 1);
    peatumine("LAPS", d(1, 2), d(31, 3));
    openPalk();
    const TPuhkusePaevad r = paevad(*this, *palk, d(1, 1), d(31, 12));
    EXPECT_EQ(r.aluskuud, 10);
    EXPECT_EQ(r.vtpPaevaTapsusega, 23); // (365 - 59) × 28 / 365 = 23.47
}

TEST_F(PuhkusTest, MissingBasicVacation) {
    exec({QStringLiteral("DELETE FROM ISIKU_POHIPUHKUS WHERE I_K_ID = 6")});
    openPalk();
    const TPuhkusePaevad r = paevad(*this, *palk, d(1, 1), d(31, 12), 4);
    EXPECT_TRUE(r.pohipuhkusMaaramata);
    EXPECT_EQ(r.VTP, 4);
    QString vead;
    int vmk = -1;
    zq::Decimal pt;
    EXPECT_FALSE(palk->ArvutaPuhkuseSeis(isik, palk->GetTransaction(), false, false, false, nullptr, nullptr,
                                         nullptr, &vead, &vmk, &pt, d(31, 12)));
    EXPECT_EQ(vead, QStringLiteral("Isiku põhipuhkuse pikkus määramata!"));
    // The sick benefit asks only for the average: no basic-vacation error.
    vead.clear();
    zq::Decimal kpp;
    EXPECT_TRUE(palk->ArvutaPuhkuseSeis(isik, palk->GetTransaction(), false, false, false, nullptr, &kpp,
                                        nullptr, &vead, nullptr, nullptr, d(31, 12)));
    EXPECT_TRUE(vead.isEmpty()) << vead.toStdString();
}

} // namespace
} // namespace zq::test
