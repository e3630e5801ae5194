// The average-pay bases of confirmed cards and the three average day pays.
#include "tests/payroll/calc/puhkus_fixture.h"
#include "tests/payroll/calc/toopalkfirma_laenud.h"

#include "core/db/field.h"
#include "core/util/rounding.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::KuudeVahe;
using zq::payroll::PaevadeArv;

TEST(PuhkuseKuupaevad, DayAndMonthCounts) {
    const auto d = [](int day, int month, int year) { return QDate(year, month, day); };
    EXPECT_EQ(PaevadeArv(d(31, 1, 2025), d(1, 1, 2025)), 31);
    EXPECT_EQ(PaevadeArv(d(1, 1, 2025), d(1, 1, 2025)), 1);
    EXPECT_EQ(PaevadeArv(d(31, 12, 2024), d(1, 1, 2025)), 0);
    EXPECT_EQ(PaevadeArv(QDate(), d(1, 1, 2025)), 0);
    struct Case {
        QDate a, b;
        int kuud;
    } const cases[] = {
        {d(1, 5, 2025), d(1, 4, 2025), 1},
        // 15 - 1 + 1 = 15 days more than whole months: one month more.
        {d(15, 3, 2025), d(1, 12, 2024), 4},
        {d(14, 3, 2025), d(1, 12, 2024), 3},
        {d(1, 3, 2025), d(20, 12, 2024), 2},
        {d(31, 12, 2025), d(1, 1, 2025), 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KuudeVahe(c.a, c.b), c.kuud)
            << c.a.toString().toStdString() << " " << c.b.toString().toStdString();
}

// The window of the six months before E and the months the opening balance
// brings, with six cards of 3 100.00 in every month of 2025.
TEST_F(PuhkusTest, AverageWindows) {
    struct Case {
        const char* nimi;
        QDate E;
        bool kaasaKuu;
        QDate tooleAsumine;
        QDate algsaldoKuup;
        QDate H, G;
        int j;
        double P;
    } const cases[] = {
        {"E 15.07 without its month", d(15, 7), false, d(1, 3, 2019), {}, d(1, 1), d(30, 6), 181, 6 * 3100.0},
        {"E 31.07 with its month", d(31, 7), true, d(1, 3, 2019), {}, d(1, 2), d(31, 7), 181, 6 * 3100.0},
        {"E 15.07 with its month, not its last day",
         d(15, 7),
         true,
         d(1, 3, 2019),
         {},
         d(1, 1),
         d(30, 6),
         181,
         6 * 3100.0},
        // Employment from 01.05: the window starts there, one opening month
        // brings nothing without an opening balance.
        {"employment from 01.05", d(15, 10), false, d(1, 5), {}, d(1, 5), d(30, 9), 153, 5 * 3100.0},
        // Opening balance 15.03: four opening months, cards from 15.03 (the
        // whole March card counts).
        {"opening balance 15.03", d(10, 6), false, d(1, 3, 2019), d(15, 3), d(15, 3), d(31, 5), 78 + 4 * 30,
         3 * 3100.0 + 4 * 1000.0},
    };
    kuupalgad(d(1, 1), d(1, 9), 3100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nimi);
        palk.reset();
        dm.reset();
        exec({QStringLiteral("DELETE FROM ISIKU_ALGSALDOD WHERE I_K_ID = 6")});
        tooleAsumine(c.tooleAsumine);
        if (c.algsaldoKuup.isValid())
            algsaldo(c.algsaldoKuup,
                     {{1000, 30}, {1000, 30}, {1000, 30}, {1000, 30}, {1000, 30}, {1000, 30}});
        openPalk();
        const zq::payroll::TPuhkuseSeis s = seis(c.E, false, c.kaasaKuu);
        EXPECT_EQ(s.keskmine.aknaAlgus, c.H);
        EXPECT_EQ(s.keskmine.aknaLopp, c.G);
        EXPECT_EQ(s.keskmine.j, c.j);
        EXPECT_DOUBLE_EQ(dbl(s.keskmine.puhkuseAlus), c.P);
        EXPECT_DOUBLE_EQ(dbl(s.keskmine.PT), zq::util::RoundBank(c.P / c.j));
    }
}

TEST_F(PuhkusTest, SixWholeMonthsWithoutHolidaysOrSuspensions) {
    kuupalgad(d(1, 1), d(1, 6), 3620);
    openPalk();
    const zq::payroll::TPuhkuseSeis s = seis(d(15, 7));
    EXPECT_EQ(s.keskmine.j, 181);
    EXPECT_EQ(s.keskmine.k, 181);
    EXPECT_EQ(s.keskmine.tooPaevi, 129);
    EXPECT_DOUBLE_EQ(dbl(s.keskmine.PT), 120.0); // 21 720 / 181
    EXPECT_DOUBLE_EQ(dbl(s.keskmine.KPP), 120.0);
    EXPECT_DOUBLE_EQ(dbl(s.keskmine.TPP), 168.37); // 21 720 / 129
    EXPECT_TRUE(s.ok) << s.vead.toStdString();
}

// A holiday on a Saturday is a holiday only; a suspension left out of the
// average lowers k only; one left out of the vacation calculation lowers j
// and the working days.
TEST_F(PuhkusTest, HolidaysAndSuspensionsInTheDayCounts) {
    pyha(d(1, 1));  // Wednesday
    pyha(d(22, 2)); // Saturday
    peatumiseLiik("KESKM", 0, 1, 1, 0);
    peatumiseLiik("PUHKV", 0, 1, 0, 1);
    peatumine("KESKM", d(1, 3), d(10, 3));
    peatumine("PUHKV", d(1, 4), d(7, 4)); // Tuesday to Monday: 5 working days
    kuupalgad(d(1, 1), d(1, 6), 1000);
    openPalk();
    const zq::payroll::TKeskmineTasu k = seis(d(15, 7)).keskmine;
    EXPECT_EQ(k.pyhad, 2);
    EXPECT_EQ(k.j, 181 - 2 - 7);
    EXPECT_EQ(k.puhkusePeatum, 7);
    EXPECT_EQ(k.k, 181 - 10);
    EXPECT_EQ(k.keskmisePeatum, 10);
    EXPECT_EQ(k.tooPaevi, 129 - 1 - 5);
    EXPECT_EQ(k.tooPaevadePeatum, 5);
}

// A card of special dates 20.02-19.03 counts 19/28 in a window from 01.03;
// a card of March counts whole in a window from 15.03, its month row and
// detail line from 15.03; a potential pay type counts in neither base but
// is listed per pay type.
TEST_F(PuhkusTest, CardsProratedToTheWindow) {
    exec({QStringLiteral(
        "UPDATE OR INSERT INTO TOOTASU_LIIGID_SISE (TOOTASU_LIIGID_KOOD, TOOTASU_LIIGID_NIMI, "
        "TOOTASU_LIIGID_PSEAD_KOOD, PUHKUSE_TASULIIK, POTENTSIAALNE) VALUES ('POT', 'Potentsiaalne', "
        "'TOOTASU', 'PUHK', 1) MATCHING (TOOTASU_LIIGID_KOOD)")});
    kaart(d(1, 2), {{"PALK", 2800}, {"POT", 500}}, d(20, 2), d(19, 3));
    openPalk();
    zq::Decimal keskmine, puhkus;
    QString detail;
    palk->ArvutaKeskmiseAlustasud(isik, palk->GetTransaction(), true, QString(), &detail, true, &keskmine,
                                  &puhkus, d(31, 8), d(1, 3));
    EXPECT_DOUBLE_EQ(dbl(puhkus), 1900.0);
    EXPECT_DOUBLE_EQ(dbl(keskmine), 1900.0);
    zq::db::MemDataSet& kuud = palk->tamPerTasud();
    ASSERT_EQ(kuud.recordCount(), 1);
    kuud.first();
    EXPECT_EQ(kuud.value(QStringLiteral("PER_ALGUS")).toDate(), d(1, 3));
    EXPECT_EQ(kuud.value(QStringLiteral("PER_LOPP")).toDate(), d(19, 3));
    EXPECT_DOUBLE_EQ(kuud.value(QStringLiteral("KOKKU_PVAL")).toDouble(), 1900.0);
    zq::db::MemDataSet& liigid = palk->tamPTAlusTasud();
    ASSERT_TRUE(liigid.locate(QStringLiteral("TOOTASU_LIIGID_KOOD"), QStringLiteral("POT")));
    EXPECT_DOUBLE_EQ(liigid.value(QStringLiteral("P_SUMMA_PVAL")).toDouble(), 0.0);
    ASSERT_TRUE(liigid.locate(QStringLiteral("TOOTASU_LIIGID_KOOD"), QStringLiteral("PALK")));
    EXPECT_EQ(liigid.value(QStringLiteral("PUHKUSE_TASULIIK")).toString(), QStringLiteral("PUHK"));

    kaart(d(1, 3), {{"PALK", 3100}});
    palk->ArvutaKeskmiseAlustasud(isik, palk->GetTransaction(), true, QString(), &detail, false, &keskmine,
                                  &puhkus, d(31, 8), d(15, 3));
    // The March card whole, the special card's March days whole as well.
    EXPECT_DOUBLE_EQ(dbl(puhkus), 3100.0 + 1900.0);
    kuud.first();
    EXPECT_EQ(kuud.value(QStringLiteral("PER_ALGUS")).toDate(), d(15, 3));
    EXPECT_TRUE(detail.contains(QStringLiteral("15.03.2025-31.03.2025"))) << detail.toStdString();
}

// A card whose end lies before its start has no days: it counts 0 and the
// computation's errors say why.
TEST_F(PuhkusTest, CardWithoutDaysCountsNothing) {
    kaart(d(1, 3), {{"PALK", 1000}}, d(20, 3), d(10, 3));
    kaart(d(1, 4), {{"PALK", 2000}});
    openPalk();
    zq::Decimal keskmine, puhkus;
    QString vead;
    EXPECT_TRUE(palk->ArvutaKeskmiseAlustasud(isik, palk->GetTransaction(), false, QString(), nullptr, false,
                                              &keskmine, &puhkus, d(30, 6), d(1, 1), &vead));
    EXPECT_DOUBLE_EQ(dbl(puhkus), 2000.0);
    EXPECT_TRUE(vead.contains(QStringLiteral("20.03.2025-10.03.2025"))) << vead.toStdString();
}

TEST_F(PuhkusTest, UnconfirmedAndOtherPeopleCardsDoNotCount) {
    kaart(d(1, 3), {{"PALK", 1000}}, {}, {}, false);
    openPalk();
    zq::Decimal keskmine, puhkus;
    palk->ArvutaKeskmiseAlustasud(isik, palk->GetTransaction(), true, QString(), nullptr, true, &keskmine,
                                  &puhkus, d(30, 6), d(1, 1));
    EXPECT_TRUE(puhkus.isZero());
    EXPECT_TRUE(keskmine.isZero());
    EXPECT_EQ(palk->tamPerTasud().recordCount(), 0);
    EXPECT_EQ(palk->tamPTAlusTasud().recordCount(), 0);
}

// An opening month with pay but no pay type fails the computation when the
// base pay types are wanted; the averages are still computed.
TEST_F(PuhkusTest, OpeningMonthWithoutPayType) {
    algsaldo(d(1, 6), {{1500, 31}, {1500, 30}}, 0, nullptr);
    openPalk();
    const zq::payroll::TPuhkuseSeis s = seis(d(31, 7), false, true, true);
    EXPECT_FALSE(s.ok);
    EXPECT_TRUE(s.vead.contains(QStringLiteral("Isiku algsaldos 1. kuu tasuliik määramata!")))
        << s.vead.toStdString();
    EXPECT_DOUBLE_EQ(dbl(s.keskmine.puhkuseAlus), 3000.0);
}

// The average-pay command shows the base month by month and the four
// averages; a month without a card row gives its days to the next month's
// row.
TEST_F(PuhkusTest, AveragePayListsMonthByMonth) {
    kuupalgad(d(1, 1), d(1, 2), 3100);
    kuupalgad(d(1, 4), d(1, 6), 3100);
    pyha(d(24, 2));
    openPalk();
    QStringList captions;
    QList<int> rows;
    zq::test::TTestLihtValik valik(
        *palk, [&](zq::db::DataSet& ds, const QString& caption, const QString&, const QString&) {
            captions << caption;
            rows << ds.recordCount();
            return std::optional<QVariant>();
        });
    EXPECT_TRUE(palk->ArvutaPuhkuseSeis(isik, palk->GetTransaction(), true, false, false, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr, d(15, 7)));
    EXPECT_EQ(captions,
              (QStringList{QStringLiteral("Keskmise tasu alustasud: Peeter Pärn, kuupäeval 15.07.2025"),
                           QStringLiteral("Keskmised tasud: Peeter Pärn, kuupäeval 15.07.2025")}));
    EXPECT_EQ(rows, (QList<int>{5, 4}));
    zq::db::MemDataSet& kuud = palk->tamPerTasud();
    const auto kuu = [&kuud](int month, const char* field) {
        for (kuud.first(); !kuud.eof(); kuud.next())
            if (kuud.value(QStringLiteral("PER_ALGUS")).toDate().month() == month)
                return kuud.value(QString::fromLatin1(field)).toInt();
        return -1;
    };
    EXPECT_EQ(kuu(1, "KALP"), 31);
    EXPECT_EQ(kuu(2, "RP"), 1);
    EXPECT_EQ(kuu(2, "KALTP"), 19);
    EXPECT_EQ(kuu(4, "KALP"), 31 + 30); // March's days with April's
    EXPECT_EQ(kuu(4, "TP"), 21 + 22);
    zq::db::MemDataSet& keskm = palk->tamKeskmTasud();
    ASSERT_TRUE(
        keskm.locate(QStringLiteral("TASUNIMI"), QStringLiteral("Puhkuse keskmine kalendripäevatasu")));
    EXPECT_DOUBLE_EQ(keskm.value(QStringLiteral("ALUS_SUMMA")).toDouble(), 5 * 3100.0);
    EXPECT_EQ(keskm.value(QStringLiteral("ALUS_PAEVI")).toInt(), 180);
    EXPECT_DOUBLE_EQ(keskm.value(QStringLiteral("TULEM_SUMMA")).toDouble(), 86.11);
    ASSERT_TRUE(keskm.locate(QStringLiteral("TASUNIMI"), QStringLiteral("Kasutamata puhkusepäevade arv")));
    EXPECT_FALSE(keskm.value(QStringLiteral("TULEM_PAEVI")).isNull());
}

} // namespace
} // namespace zq::test
