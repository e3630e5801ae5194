// Balance confirmations on a small journal: which partners each selection
// lists on either side, the per-currency balances that follow the current
// partner, the sub-account filter as integers only, and the rows that never
// count (after the reckoning date, not valid).

#include "finance/statements/dmsaldoteatis.h"
#include "tests/finance/statements/saldo_journal.h"

#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::statements::TdmSaldoTeatis;

struct Side {
    bool meie = false;
    bool nende = false;
};

class SaldoTeatisData : public ::testing::Test {
protected:
    TempFolder folder;
    SaldoJournal journal{folder};

    std::unique_ptr<TdmSaldoTeatis> request(Side side, int valik, const QString& allkontod = {},
                                            int sort = 0) {
        auto dm = std::make_unique<TdmSaldoTeatis>(journal.db);
        dm->ArvestusKuup = QDate(2026, 11, 30);
        dm->TagastusKuup = QDate(2026, 12, 15);
        dm->MeieVolaKontod = QStringLiteral("2000");
        dm->NendeVolaKontod = QStringLiteral("1200");
        dm->Allkontod = allkontod;
        dm->MeieVolg = side.meie;
        dm->VolgMeile = side.nende;
        dm->PartneriValik = valik;
        dm->Sorteeri = sort;
        dm->BuildSql();
        return dm;
    }

    static QStringList partners(TdmSaldoTeatis& dm) {
        QStringList out;
        if (!dm.quPartnerid->isActive())
            return out;
        for (dm.quPartnerid->first(); !dm.quPartnerid->eof(); dm.quPartnerid->next())
            out << dm.quPartnerid->value(QStringLiteral("ALLKONTO_NR")).toString();
        return out;
    }

    // "currency balance" of each row of an open balance query.
    static QStringList balances(zq::db::QueryDataSet& q) {
        QStringList out;
        if (!q.isActive())
            return out;
        for (q.first(); !q.eof(); q.next())
            out << q.value(QStringLiteral("VAL_KOOD")).toString().trimmed() + QLatin1Char(' ') +
                       q.fieldByName(QStringLiteral("SALDO")).asDecimal().rescaled(2).toString();
        return out;
    }

    static void gotoPartner(TdmSaldoTeatis& dm, int nr) {
        ASSERT_TRUE(dm.quPartnerid->locate(QStringLiteral("ALLKONTO_NR"), nr)) << nr;
    }
};

// Credit 100 without debit, credit 100 with debit 40, debit 100 with credit
// 40 and a zero balance, on both sides, under each selection.
TEST_F(SaldoTeatisData, SelectionsListThePartnersOfEachSide) {
    journal.partner(QStringLiteral("2000"), 101, QStringLiteral("Kreedit sada"));
    journal.partner(QStringLiteral("2000"), 102, QStringLiteral("Kreedit sada deebet nelikümmend"));
    journal.partner(QStringLiteral("2000"), 103, QStringLiteral("Deebet sada kreedit nelikümmend"));
    journal.partner(QStringLiteral("2000"), 104, QStringLiteral("Null"));
    journal.row(QStringLiteral("2000"), 101, {}, QStringLiteral("100"));
    journal.row(QStringLiteral("2000"), 102, {}, QStringLiteral("100"));
    journal.row(QStringLiteral("2000"), 102, QStringLiteral("40"), {});
    journal.row(QStringLiteral("2000"), 103, QStringLiteral("100"), {});
    journal.row(QStringLiteral("2000"), 103, {}, QStringLiteral("40"));
    journal.row(QStringLiteral("2000"), 104, QStringLiteral("25"), {});
    journal.row(QStringLiteral("2000"), 104, {}, QStringLiteral("25"));
    // The receivable side mirrors it: a debit balance is their debt.
    journal.partner(QStringLiteral("1200"), 201, QStringLiteral("Võlgnik"));
    journal.partner(QStringLiteral("1200"), 202, QStringLiteral("Ettemaksja"));
    journal.row(QStringLiteral("1200"), 201, QStringLiteral("100"), QStringLiteral("40"));
    journal.row(QStringLiteral("1200"), 202, QStringLiteral("40"), QStringLiteral("100"));

    const struct {
        Side side;
        int valik;
        QStringList expected;
    } cases[] = {
        {{true, false}, 0, {"101", "102", "103", "104"}},
        {{true, false}, 1, {"101", "102"}},
        {{true, false}, 2, {"103"}},
        {{true, false}, 3, {"101", "102", "103"}},
        {{false, true}, 1, {"201"}},
        {{false, true}, 2, {"202"}},
        {{false, true}, 3, {"201", "202"}},
        {{true, true}, 1, {"101", "102", "201"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "meie " << c.side.meie << " nende " << c.side.nende << " valik " << c.valik);
        auto dm = request(c.side, c.valik);
        ASSERT_TRUE(dm->OpenData());
        EXPECT_EQ(partners(*dm), c.expected);
    }
}

// Our debt is credit minus debit, theirs debit minus credit; the balances
// follow the partner the list stands on, one row per currency that does not
// net to zero.
TEST_F(SaldoTeatisData, BalancesFollowTheCurrentPartner) {
    journal.partner(QStringLiteral("2000"), 300, QStringLiteral("Kahe valuutaga"));
    journal.partner(QStringLiteral("1200"), 300, QStringLiteral("Kahe valuutaga"));
    journal.partner(QStringLiteral("2000"), 301, QStringLiteral("Ettemaks"));
    journal.row(QStringLiteral("2000"), 300, QStringLiteral("70"), QStringLiteral("70"));
    journal.row(QStringLiteral("2000"), 300, {}, QStringLiteral("50"), QStringLiteral("USD"));
    journal.row(QStringLiteral("1200"), 300, QStringLiteral("80"), QStringLiteral("20"));
    journal.row(QStringLiteral("2000"), 301, QStringLiteral("250.5"), {});

    auto dm = request({true, true}, 0);
    ASSERT_TRUE(dm->OpenData());
    EXPECT_EQ(partners(*dm), (QStringList{"300", "301"}));
    gotoPartner(*dm, 300);
    EXPECT_EQ(balances(*dm->quMeieVolg), QStringList{"USD 50.00"});
    EXPECT_EQ(balances(*dm->quNendeVolg), QStringList{"EUR 60.00"});
    gotoPartner(*dm, 301);
    EXPECT_EQ(balances(*dm->quMeieVolg), QStringList{"EUR -250.50"});
    EXPECT_EQ(balances(*dm->quNendeVolg), QStringList{});
    EXPECT_EQ(dm->quMeieVolg->fieldByName(QStringLiteral("SALDO")).displayText(), QStringLiteral("-250,50"));

    // A refresh stays on the partner.
    dm->Refresh();
    EXPECT_EQ(dm->quPartnerid->value(QStringLiteral("ALLKONTO_NR")).toInt(), 301);
    EXPECT_EQ(balances(*dm->quMeieVolg), QStringList{"EUR -250.50"});
}

// Rows after the reckoning date and rows of an entry that is not valid
// never count; a request they alone would fill is empty.
TEST_F(SaldoTeatisData, LateAndInvalidRowsNeverCount) {
    journal.partner(QStringLiteral("2000"), 400, QStringLiteral("Hiline"));
    journal.row(QStringLiteral("2000"), 400, {}, QStringLiteral("100"), QStringLiteral("EUR"),
                QDate(2026, 12, 1));
    journal.row(QStringLiteral("2000"), 400, {}, QStringLiteral("30"), QStringLiteral("EUR"),
                QDate(2026, 11, 1), 5);
    auto dm = request({true, false}, 0);
    EXPECT_FALSE(dm->OpenData());
    EXPECT_FALSE(dm->quPartnerid->isActive());

    journal.row(QStringLiteral("2000"), 400, {}, QStringLiteral("10"), QStringLiteral("EUR"),
                QDate(2026, 11, 30));
    ASSERT_TRUE(dm->OpenData());
    EXPECT_EQ(balances(*dm->quMeieVolg), QStringList{"EUR 10.00"});
}

// The sub-account filter: empty takes all, a range exactly its numbers, and
// a text that is no integer is refused before any statement runs.
TEST_F(SaldoTeatisData, SubAccountFilterIsIntegersOnly) {
    for (int nr : {99, 100, 150, 200, 201}) {
        journal.partner(QStringLiteral("2000"), nr, QStringLiteral("Partner %1").arg(nr));
        journal.row(QStringLiteral("2000"), nr, {}, QStringLiteral("5"));
    }
    auto all = request({true, false}, 0);
    ASSERT_TRUE(all->OpenData());
    EXPECT_EQ(partners(*all), (QStringList{"99", "100", "150", "200", "201"}));

    auto range = request({true, false}, 0, QStringLiteral("100..200"));
    ASSERT_TRUE(range->OpenData());
    EXPECT_EQ(partners(*range), (QStringList{"100", "150", "200"}));

    for (const char* hostile : {"1)OR(1=1", "100;abc", "'1'"}) {
        SCOPED_TRACE(hostile);
        EXPECT_THROW(request({true, false}, 0, QString::fromLatin1(hostile)), zq::util::EZQError);
    }
}

// By name sorts on the second column; a handled side without accounts is
// refused with the dialog's message.
TEST_F(SaldoTeatisData, SortAndMissingAccounts) {
    journal.partner(QStringLiteral("2000"), 1, QStringLiteral("Zeta"));
    journal.partner(QStringLiteral("2000"), 2, QStringLiteral("Alfa"));
    journal.row(QStringLiteral("2000"), 1, {}, QStringLiteral("1"));
    journal.row(QStringLiteral("2000"), 2, {}, QStringLiteral("1"));
    auto byName = request({true, false}, 0, {}, 1);
    ASSERT_TRUE(byName->OpenData());
    EXPECT_EQ(partners(*byName), (QStringList{"2", "1"}));

    TdmSaldoTeatis dm(journal.db);
    dm.VolgMeile = true;
    try {
        dm.BuildSql();
        FAIL();
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Kontod 'Nende võlg' kohustuslikud kui soovid näha võlgu meile"));
    }
}

} // namespace
} // namespace zq::test
