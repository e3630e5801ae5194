// The demo's fixed assets in its books: the asset register ("Põhivarade
// nimekiri") and the trial balance's fixed-asset accounts tell the same cost
// and accumulated depreciation at any date, the acquisitions being in the
// journal on their own dates (the forklift's frame and battery 8000 + 1200 on
// 01.03.2024, the van 24000 on 01.06.2024, the laptop 1800 on 15.01.2025) on
// the asset account 1700, and the depreciation on 1790.

#include "core/db/memdataset.h"
#include "finance/statements/dmkaibmik.h"
#include "tests/assets/data/amort_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::Decimal;
using zq::assets::TPvAruandeLiik;

Decimal booksAmount(const char* text) {
    return Decimal::fromString(QString::fromLatin1(text));
}

class PvDemoBooksTest : public AmortTest {
protected:
    void SetUp() override {
        AmortTest::SetUp();
        open(0, 0);
    }

    struct Figures {
        Decimal cost, amort;
    };

    // The register at the date: the grand total of the list of the
    // components on the books.
    Figures register_(const QDate& kuni) {
        auto aru = makeReport(TPvAruandeLiik::Nimekiri, kuni);
        zq::db::MemDataSet& k = aru->tamKoikKokku();
        k.first();
        const auto cents = [&k](const char* column) {
            return Decimal::fromDouble(k.value(QLatin1String(column)).toDouble(), 6).rescaled(2);
        };
        return {cents("SOETUSMAKSUMUS"), cents("ARV_AMORT_RAHA_C")};
    }

    // The trial balance's closing balances at the date: the asset account's
    // debit balance and the accumulated depreciation's credit balance.
    Figures books(const QDate& kuni) {
        zq::statements::TdmKaibmikVal dm(sysFirma);
        dm.setParam(QStringLiteral("P_KUUP_ALG"), QDate(kuni.year(), 1, 1));
        dm.setParam(QStringLiteral("P_KUUP_LOPP"), kuni);
        dm.setParam(QStringLiteral("P_ESITUS_VAL"), QStringLiteral("EUR"));
        dm.trAruTrans->start();
        dm.quKaibmikPais->open();
        const auto closing = [&dm](const char* konto) {
            if (!dm.quKaibmikPais->locate(QStringLiteral("KONTO_NR"), QString::fromLatin1(konto)))
                return Decimal();
            return dm.quKaibmikPais->fieldByName(QStringLiteral("LOPPSALDO")).asDecimal().rescaled(2);
        };
        const Figures f{closing("1700"), -closing("1790")};
        dm.quKaibmikPais->close();
        dm.trAruTrans->commit();
        return f;
    }

    bool post(int aktId, QString& error) {
        zq::assets::TdmPvAkt akt(*pv);
        akt.SetKanne(kanne.get());
        akt.Open(aktId);
        return kanne->KonteeriAkt(akt, &error);
    }
};

// Up to the battery's write-off (31.10.2025) every act of the register is in
// the journal: cost and depreciation agree to the cent. The depreciation is
// the laptop's acts of 2025 (27.95 for the second half of January, then a
// month an act: 46.02, 50.96, 49.32, 50.96, 49.31, 50.96, 50.96, 49.31) and
// the van's September, 245.16 (2270 km of 21600 over 200000 km).
TEST_F(PvDemoBooksTest, TheRegisterAndTheTrialBalanceAgreeAtEachDate) {
    struct Case {
        QDate kuni;
        const char* cost;
        const char* amort;
    } const cases[] = {
        {QDate(2024, 2, 29), "0", "0"},           // nothing acquired yet
        {QDate(2024, 3, 31), "9200", "0"},        // the forklift
        {QDate(2024, 12, 31), "33200", "0"},      // and the van
        {QDate(2025, 1, 31), "35000", "27.95"},   // and the laptop
        {QDate(2025, 9, 30), "35000", "670.91"},  // 425.75 + 245.16
        {QDate(2025, 10, 30), "35000", "670.91"}, // October's acts are of the 31st
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kuni.toString(Qt::ISODate).toStdString());
        const Figures inBooks = books(c.kuni);
        const Figures inRegister = register_(c.kuni);
        EXPECT_EQ(inBooks.cost, booksAmount(c.cost));
        EXPECT_EQ(inBooks.amort, booksAmount(c.amort));
        EXPECT_EQ(inRegister.cost, inBooks.cost);
        EXPECT_EQ(inRegister.amort, inBooks.amort);
    }
}

// At the end of 2026 the books lack only what the two acts waiting to be
// posted post: the battery's write-off (its cost 1200 off the asset account)
// and the frame's revaluation from 8000 to 7000 (1000 to the accumulated
// depreciation). Posted, the books hold the register's cost, and its
// depreciation to the cents the laptop's twelve acts of 2026 rounded each.
TEST_F(PvDemoBooksTest, AtTheYearsEndTheBooksLackOnlyTheActsWaitingToBePosted) {
    const QDate end(2026, 12, 31);
    // The laptop: 576.99 for 2025, 2026 a month an act of 50.96 (seven), 49.32
    // (four) and 46.03 (February); the van: 245.16 + 276.48 + 251.64.
    const Decimal laptop =
        booksAmount("576.99") + booksAmount("356.72") + booksAmount("197.28") + booksAmount("46.03");
    const Decimal van = booksAmount("773.28");
    const Figures before = books(end);
    EXPECT_EQ(before.cost, booksAmount("35000"));
    EXPECT_EQ(before.amort, laptop + van);
    const Figures inRegister = register_(end);
    EXPECT_EQ(inRegister.cost, booksAmount("33800"));
    // The register's laptop keeps the acts' exact amounts: 1176.99.
    EXPECT_EQ(inRegister.amort, booksAmount("1176.99") + van + booksAmount("1000"));

    for (const int aktId : {4531, 4532}) {
        QString error;
        ASSERT_TRUE(post(aktId, error)) << aktId << ' ' << error.toStdString();
    }
    const Figures after = books(end);
    EXPECT_EQ(after.cost, inRegister.cost);
    EXPECT_EQ(after.amort, laptop + van + booksAmount("1000"));
    const Decimal apart = after.amort - inRegister.amort;
    EXPECT_EQ(apart, booksAmount("0.03"));
    EXPECT_LE(apart, Decimal(12 * 5, 3)) << "half a cent at most for each act of 2026";
}

} // namespace
} // namespace zq::test
