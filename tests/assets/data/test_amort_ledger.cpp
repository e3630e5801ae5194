// The depreciation acts of an asset's whole life against the journal: each
// act keeps four decimals, the acts add up to the amount to be depreciated
// exactly, and each entry posted from an act equals that act to the cent.

#include "tests/assets/data/amort_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

struct LifeCase {
    const char* name;
    const char* cost;
    const char* rate;     // per cent a year
    const char* expected; // the expected residual value
    QDate acquired;
};

void PrintTo(const LifeCase& c, std::ostream* os) {
    *os << c.name;
}

class AmortLedgerTest : public AmortTest, public ::testing::WithParamInterface<LifeCase> {
protected:
    // The asset's depreciation acts in date order: the act's amount in the
    // register and what its valid entry posts on the expense account.
    struct Act {
        QDate date;
        zq::Decimal amort;
        zq::Decimal posted;
    };
    std::vector<Act> acts(int pvId) {
        std::vector<Act> out;
        zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.start();
        zq::db::Query q(
            tr, QStringLiteral(
                    "SELECT H.DOK_KUUP, (SELECT SUM(R.AMORT) FROM PV_AKT_READ R WHERE R.PV_AKT_HEAD_ID = "
                    "H.PV_AKT_HEAD_ID AND R.DELETED IS NULL), (SELECT SUM(KR.D_SUM) FROM KANDE_HEAD K JOIN "
                    "KANDE_READ KR ON KR.HEAD_ID = K.HEAD_ID AND KR.KONTO_NR = '5300' WHERE K.HEAD_ID = "
                    "H.KANDE_HEAD_ID AND K.STATE = 0) FROM PV_AKT_HEAD H WHERE H.PV_ID = :P AND "
                    "H.PV_AKTI_LIIK = 4 AND H.DELETED IS NULL ORDER BY H.DOK_KUUP"));
        q.setParam(QStringLiteral("P"), pvId);
        q.open();
        while (q.next())
            out.push_back({q.value(0).toDate(), zq::Decimal::fromVariant(q.value(1)).value_or(zq::Decimal()),
                           zq::Decimal::fromVariant(q.value(2)).value_or(zq::Decimal())});
        tr.commit();
        return out;
    }
};

// Five years of monthly acts (straight line at 20 % a year, or 3 years at
// 33.3333 %, by the days of each month): every act posts its own amount
// rounded half up to the cent, whatever the acts before it left, and over
// the life the register takes exactly the cost less the expected residual
// value; the ledger is the sum of the acts' cents.
TEST_P(AmortLedgerTest, EachMonthlyActOfTheLifePostsItsOwnAmountToTheCent) {
    const LifeCase c = GetParam();
    open();
    AssetSpec spec;
    spec.acquired = c.acquired;
    spec.cost = c.cost;
    spec.rate = c.rate;
    spec.expected = c.expected;
    const int pvId = newAsset(spec);
    zq::assets::TAmordiArvutParams p;
    p.kuniKuup = c.acquired.addYears(6);
    QString messages;
    ASSERT_TRUE(run->ArvutaMenust(p, messages)) << messages.toStdString();
    EXPECT_FALSE(messages.contains(QStringLiteral("Viga"))) << messages.toStdString();

    const std::vector<Act> life = acts(pvId);
    ASSERT_GE(life.size(), 30u) << "a month an act over years";
    zq::Decimal register_, ledger;
    int fractional = 0;
    for (const Act& a : life) {
        EXPECT_EQ(a.amort.scale(), 4) << "the act keeps four decimals";
        register_ = register_ + a.amort;
        ledger = ledger + a.posted;
        if (a.amort.rescaled(2) != a.amort)
            ++fractional;
        ASSERT_EQ(a.posted.rescaled(2).toString().toStdString(), halfUpCents(a.amort).toStdString())
            << "the act of " << a.date.toString(Qt::ISODate).toStdString();
    }
    EXPECT_GT(fractional, 0) << "some acts have fractions of a cent";
    const zq::Decimal depreciable = zq::Decimal::fromString(QString::fromLatin1(c.cost)) -
                                    zq::Decimal::fromString(QString::fromLatin1(c.expected));
    EXPECT_EQ(register_.toString().toStdString(), depreciable.rescaled(4).toString().toStdString());
    // Each act is within half a cent of its entry.
    const zq::Decimal drift = ledger - register_;
    const zq::Decimal bound(std::int64_t(life.size()) * 50, 4);
    EXPECT_LE(drift.isNegative() ? -drift : drift, bound);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM PV_AKT_HEAD H LEFT JOIN KANDE_HEAD K ON K.HEAD_ID = "
                             "H.KANDE_HEAD_ID WHERE H.PV_ID = :P AND H.PV_AKTI_LIIK = 4 AND H.DELETED IS "
                             "NULL AND K.STATE IS DISTINCT FROM 0"),
              {{QStringLiteral("P"), pvId}}),
        0)
        << "every act is posted";
}

INSTANTIATE_TEST_SUITE_P(
    Assets, AmortLedgerTest,
    ::testing::Values(LifeCase{"twelveThousandFromJanuary", "12000", "20", "0", QDate(2026, 1, 1)},
                      LifeCase{"oddCostMidMonth", "7777.77", "20", "0", QDate(2025, 3, 10)},
                      LifeCase{"residualAndLeapYear", "1000.01", "33.3333", "100", QDate(2025, 7, 20)}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace zq::test
