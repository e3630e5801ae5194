// The demo's assets reconcile on the card and on both asset reports: cost
// less accumulated depreciation is the residual value to the cent, every
// total is the sum of its rows, and the figures are what the depreciation
// rules give (the laptop straight line at 33.3333 % of 1800 from
// 15.01.2025, the van 21600 over 200000 km by its readings, the forklift's
// frame revalued from 8000 to 7000, its battery written off).

#include "assets/data/dmpohivarakaart.h"
#include "assets/data/pv_sendid.h"
#include "core/db/memdataset.h"
#include "tests/assets/data/amort_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace zq::test {
namespace {

using zq::Decimal;
using zq::assets::TPvAruandeLiik;
using zq::assets::TPvKompAruanne;

Decimal amountOf(const QVariant& v) {
    return Decimal::fromVariant(v).value_or(Decimal());
}
Decimal cents(double v) {
    return Decimal::fromDouble(v, 6).rescaled(2);
}

// Straight line by month as the run steps it: base × rate % × the days of
// each step / the days of its year, from the first day up to the last. With
// perAct each step is kept to four places, as an act stores it.
double straightLine(double base, double rate, const QDate& from, const QDate& to, bool perAct) {
    double sum = 0;
    for (QDate start = from; start <= to;) {
        QDate end(start.year(), start.month(), start.daysInMonth());
        if (end > to)
            end = to;
        const double step = base * rate / 100 * (start.daysTo(end) + 1) / end.daysInYear();
        sum += perAct ? Decimal::fromDouble(step, 4).toDouble() : step;
        start = end.addDays(1);
    }
    return sum;
}

struct Figures {
    Decimal cost, amort, jaak;
};

// The laptop's depreciation stored for 2025 by its acts.
double laptop2025() {
    return straightLine(1800, 33.3333, QDate(2025, 1, 15), QDate(2025, 12, 31), true);
}
// The laptop's depreciation stored by its acts up to the end of 2026, a
// month an act.
double laptopThrough2026() {
    return laptop2025() + straightLine(1800, 33.3333, QDate(2026, 1, 1), QDate(2026, 12, 31), true);
}
// The van's by its kilometres of September to November 2025.
double van2025() {
    return 21600.0 * (2270 + 2560 + 2330) / 200000;
}

class PvDemoFiguresTest : public AmortTest {
protected:
    void SetUp() override {
        AmortTest::SetUp();
        open(0, 0);
    }
    std::unique_ptr<TPvKompAruanne> report(TPvAruandeLiik liik, const QDate& kuni, const QDate& alates = {}) {
        return makeReport(liik, kuni, alates, true);
    }
    // The detail rows by component: the three money columns of the report.
    static std::map<int, std::vector<Decimal>> rows(TPvKompAruanne& aru) {
        std::map<int, std::vector<Decimal>> out;
        zq::db::MemDataSet& t = aru.tamAruanne();
        t.setFiltered(false);
        for (int i = 0; i < t.fetchedCount(); ++i) {
            std::vector<Decimal>& r = out[t.rowValue(i, t.fieldByName(QStringLiteral("PV_KOMP_ID"))).toInt()];
            for (const QString& c : aru.RahaVeerud())
                r.push_back(amountOf(t.rowValue(i, t.fieldByName(c))));
        }
        t.setFiltered(true);
        return out;
    }
    // Every group total and the grand total are the sums of their rows.
    static void expectTotalsAddUp(TPvKompAruanne& aru) {
        zq::db::MemDataSet& t = aru.tamAruanne();
        t.setFiltered(false);
        const QStringList raha = aru.RahaVeerud();
        std::map<QString, std::vector<Decimal>> groups;
        std::vector<Decimal> all(size_t(raha.size()));
        for (int i = 0; i < t.fetchedCount(); ++i) {
            const QString kood =
                t.rowValue(i, t.fieldByName(QStringLiteral("PV_GR_KOOD"))).toString().trimmed();
            std::vector<Decimal>& g = groups[kood];
            g.resize(size_t(raha.size()));
            for (int c = 0; c < raha.size(); ++c) {
                const Decimal v = amountOf(t.rowValue(i, t.fieldByName(raha[c])));
                EXPECT_EQ(v.rescaled(2), v) << "a row shows cents: " << raha[c].toStdString();
                g[size_t(c)] += v;
                all[size_t(c)] += v;
            }
        }
        t.setFiltered(true);
        zq::db::MemDataSet& g = aru.tamPvGrupidKokku();
        int seen = 0;
        for (g.first(); !g.eof(); g.next(), ++seen) {
            const QString kood = g.value(QStringLiteral("PV_GR_KOOD")).toString();
            ASSERT_TRUE(groups.count(kood)) << kood.toStdString();
            for (int c = 0; c < raha.size(); ++c)
                EXPECT_EQ(cents(g.value(raha[c]).toDouble()), groups[kood][size_t(c)])
                    << kood.toStdString() << ' ' << raha[c].toStdString();
        }
        EXPECT_EQ(seen, int(groups.size()));
        zq::db::MemDataSet& k = aru.tamKoikKokku();
        k.first();
        for (int c = 0; c < raha.size(); ++c)
            EXPECT_EQ(cents(k.value(raha[c]).toDouble()), all[size_t(c)]) << raha[c].toStdString();
    }
};

// The card as read now (the demo's acts up to 2026), as it shows the
// figures: each component and the asset's totals of the components on the
// books.
TEST_F(PvDemoFiguresTest, TheCardsFiguresReconcileToTheCent) {
    const std::map<int, Figures> expected = {
        {1,
         {Decimal::fromInt(1800), cents(laptopThrough2026()),
          Decimal::fromInt(1800) - cents(laptopThrough2026())}},
        {2, {Decimal::fromInt(24000), cents(van2025()), Decimal::fromInt(24000) - cents(van2025())}},
        // Revalued from 8000 to 7000: the change is booked as depreciation.
        {4530, {Decimal::fromInt(8000), Decimal::fromInt(1000), Decimal::fromInt(7000)}},
        // Written off with nothing depreciated.
        {4531, {Decimal::fromInt(1200), Decimal(), Decimal::fromInt(1200)}},
    };
    for (int pvId : {1, 2, 4530}) {
        SCOPED_TRACE(pvId);
        zq::assets::TdmPohiVaraKaart kaart(*pv);
        kaart.Open(pvId);
        Figures onBooks;
        for (const zq::assets::TPvKomponent& c : kaart.components()) {
            SCOPED_TRACE(c.id);
            ASSERT_TRUE(expected.count(c.id));
            const Figures& e = expected.at(c.id);
            auto shown = [&](const char* column) {
                return amountOf(zq::assets::PvNaidatavVaartus(
                    QString::fromLatin1(column), [&](const QString& n) { return c.sums.value(n); }));
            };
            const Decimal cost = shown("SOETUSMAKSUMUS");
            const Decimal amort = shown("ARV_AMORT_RAHA");
            const Decimal jaak = shown("JAAKVAARTUS");
            EXPECT_EQ(cost, e.cost);
            EXPECT_EQ(amort, e.amort);
            EXPECT_EQ(jaak, e.jaak);
            EXPECT_EQ(cost - amort, jaak);
            if (c.sums.value(QStringLiteral("ARVEL_KUNI")).isNull()) {
                onBooks.cost += cost;
                onBooks.amort += amort;
                onBooks.jaak += jaak;
            }
        }
        auto total = [&](const char* column) {
            return amountOf(zq::assets::PvNaidatavVaartus(QString::fromLatin1(column),
                                                          [&](const QString& n) { return kaart.value(n); }));
        };
        const Decimal cost = total("SOETUSMAKSUMUS_K");
        const Decimal amort = total("ARV_AMORT_RAHA_K");
        const Decimal jaak = total("JAAKVAARTUS_K");
        EXPECT_EQ(cost, onBooks.cost);
        EXPECT_EQ(amort, onBooks.amort);
        EXPECT_EQ(jaak, onBooks.jaak);
        EXPECT_EQ(cost - amort, jaak);
    }
}

// "Põhivarade nimekiri" at the end of 2026 completes 2026 in memory: the
// laptop's whole year more, the van nothing (no readings), the frame
// nothing (no rate); the battery is off the books.
TEST_F(PvDemoFiguresTest, TheListAtTheEndOf2026Reconciles) {
    auto aru = report(TPvAruandeLiik::Nimekiri, QDate(2026, 12, 31));
    const std::map<int, std::vector<Decimal>> got = rows(*aru);
    const Decimal laptop =
        cents(laptop2025() + straightLine(1800, 33.3333, QDate(2026, 1, 1), QDate(2026, 12, 31), false));
    const std::map<int, Figures> expected = {
        {1, {Decimal::fromInt(1800), laptop, Decimal::fromInt(1800) - laptop}},
        {2, {Decimal::fromInt(24000), cents(van2025()), Decimal::fromInt(24000) - cents(van2025())}},
        {4530, {Decimal::fromInt(8000), Decimal::fromInt(1000), Decimal::fromInt(7000)}},
    };
    EXPECT_EQ(laptop.toString(), QStringLiteral("1176.99"));
    EXPECT_FALSE(got.count(4531)) << "the battery was written off in 2025";
    for (const auto& [komp, e] : expected) {
        SCOPED_TRACE(komp);
        ASSERT_TRUE(got.count(komp));
        EXPECT_EQ(got.at(komp), (std::vector<Decimal>{e.cost, e.amort, e.jaak}));
    }
    for (const auto& [komp, r] : got)
        EXPECT_EQ(r[0] - r[1], r[2]) << "component " << komp;
    expectTotalsAddUp(*aru);
}

// "Põhivarade amortisatsioon perioodil" for 2026: what stood at its start,
// the year's depreciation and the end, the end less the start.
TEST_F(PvDemoFiguresTest, TheDepreciationOf2026Reconciles) {
    auto aru = report(TPvAruandeLiik::AmortPerioodil, QDate(2026, 12, 31), QDate(2026, 1, 1));
    const std::map<int, std::vector<Decimal>> got = rows(*aru);
    const Decimal start = cents(laptop2025());
    const Decimal end =
        cents(laptop2025() + straightLine(1800, 33.3333, QDate(2026, 1, 1), QDate(2026, 12, 31), false));
    const std::map<int, std::vector<Decimal>> expected = {
        {1, {start, end - start, end}},
        {2, {cents(van2025()), Decimal(), cents(van2025())}},
        {4530, {Decimal::fromInt(1000), Decimal(), Decimal::fromInt(1000)}},
    };
    // The laptop's year: 600 a year less what the rate's fourth decimal
    // leaves, in cents.
    EXPECT_EQ((end - start).toString(), QStringLiteral("600.00"));
    for (const auto& [komp, e] : expected) {
        SCOPED_TRACE(komp);
        ASSERT_TRUE(got.count(komp));
        EXPECT_EQ(got.at(komp), e);
    }
    for (const auto& [komp, r] : got)
        EXPECT_EQ(r[2] - r[0], r[1]) << "component " << komp;
    expectTotalsAddUp(*aru);
}

} // namespace
} // namespace zq::test
