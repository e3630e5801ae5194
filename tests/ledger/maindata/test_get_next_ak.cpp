// The next free sub-account number the database gives: the largest of the
// account's group (or of the account itself when it has no group) or the
// series' counter, whichever is higher, plus one; each answer raises the
// counter, so the next call gives the number after it.

#include "tests/ledger/maindata/test_zqmaindata_finance_fixture.h"

#include "core/db/query.h"
#include "core/db/transaction.h"

#include <optional>
#include <vector>

using namespace zq::test;

namespace {

struct NextNumberCase {
    const char* name;
    QStringList setup;
    QString konto;
    // The two answers in a row; none for an unknown account.
    std::optional<int> first, second;
};

void PrintTo(const NextNumberCase& c, std::ostream* os) {
    *os << c.name;
}

class GetNextAkTest : public ZQFinanceTest, public ::testing::WithParamInterface<NextNumberCase> {
protected:
    std::optional<int> next(const QString& konto) {
        zq::db::Transaction tr(sysFirma);
        tr.start();
        zq::db::Query q(tr, QStringLiteral("SELECT ALLKONTO_NR FROM GET_NEXT_AK(:KONTO_NR)"));
        q.setParam(QStringLiteral("KONTO_NR"), konto);
        q.open();
        std::optional<int> answer;
        if (q.next()) {
            answer = q.value(0).toInt();
            EXPECT_FALSE(q.next());
        }
        q.close();
        tr.commit();
        return answer;
    }
};

TEST_P(GetNextAkTest, GivesTheNumberAfterTheLargestAndRaisesTheCounter) {
    const NextNumberCase& c = GetParam();
    exec(c.setup);
    EXPECT_EQ(next(c.konto), c.first);
    EXPECT_EQ(next(c.konto), c.second);
}

// Group 10 holds the accounts 1700 and 1790; 1200 is in the customers'
// group 1 (counter 3); 1000, 1260 and 1400 have no group.
const NextNumberCase kCases[] = {
    {"the largest is on the group's other account",
     {QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR) VALUES ('1700', 4)"),
      QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR) VALUES ('1790', 9)"),
      QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR) VALUES ('1400', 70)")},
     QStringLiteral("1700"),
     10,
     11},
    {"the counter is above the group's sub-accounts",
     {QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR) VALUES ('1790', 9)"),
      QStringLiteral("UPDATE OR INSERT INTO ALLKONTO_GR_NUMBRID (AKG_ID, LAST_ID) VALUES (10, 20) MATCHING "
                     "(AKG_ID)")},
     QStringLiteral("1790"),
     21,
     22},
    {"a sub-account added above the group's counter",
     {QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR) VALUES ('1200', 50)")},
     QStringLiteral("1200"),
     51,
     52},
    {"an account without a group counts only its own",
     {QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR) VALUES ('1400', 3)"),
      QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR) VALUES ('1400', 7)"),
      QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR) VALUES ('1000', 99)")},
     QStringLiteral("1400"),
     8,
     9},
    {"an account without a group or sub-accounts starts at one", {}, QStringLiteral("1260"), 1, 2},
    {"the group's first number", {}, QStringLiteral("1790"), 1, 2},
    {"an unknown account gives no number", {}, QStringLiteral("9999"), std::nullopt, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Cases, GetNextAkTest, ::testing::ValuesIn(kCases));

} // namespace
