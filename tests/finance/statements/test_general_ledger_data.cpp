// The general ledger, the entry statistics and the countries report by
// sub-account read from the company database: each account's opening
// balance, rows with the running balance and totals; the counts of entries
// and rows; the statistics per user and the creation range's last day; the
// partners' balances by country and sub-account.

#include "finance/statements/dmkandestat.h"
#include "finance/statements/dmpearaamat.h"
#include "finance/statements/riikidearuallk.h"
#include "tests/finance/statements/small_journal.h"

#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::statements;

// Gives the exact decimal as text, with the scale the query returns: ledger sums read "100.0000",
// the countries report "100.00". Expected texts must carry the same number of decimals.
QString dec(const zq::db::DataSet& ds, const char* field) {
    return ds.fieldByName(QString::fromLatin1(field)).asDecimal().toString();
}

// Common ground for the ledger, statistics and countries tests: a small journal in its own
// database, plus helpers that open a ledger and turn it into text lines to compare.
class GeneralLedgerData : public ::testing::Test {
protected:
    TempFolder folder;
    // Created inside the folder, so it has to stay declared after it.
    SmallJournal journal{folder};

    // Returns an opened ledger owned by the caller. Parameters left out of the map stay unset and
    // put no limit on the rows.
    std::unique_ptr<TdmPearaamat> ledger(const QVariantMap& params) {
        auto dm = std::make_unique<TdmPearaamat>(journal.db);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            dm->setParam(it.key(), it.value());
        // The order matters: parameters first, then the start of reading, then opening the query
        // that uses both.
        dm->StartReading();
        dm->quPearaamat->open();
        return dm;
    }
    // "type account date explanation D K SALDO", one line per ledger row.
    static QStringList lines(TdmPearaamat& dm) {
        // In each line the first figure is the row type: 0 the opening balance, 1 an entry row, 2
        // the account's totals. The account number is trimmed so that padding in the column does
        // not matter, and the year is left out of the date.
        QStringList out;
        auto& q = *dm.quPearaamat;
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                       .arg(q.value(QStringLiteral("REA_TYYP")).toString(),
                            q.value(QStringLiteral("KONTO_NR")).toString().trimmed(),
                            q.value(QStringLiteral("KANDE_KUUP")).toDate().toString(QStringLiteral("MM-dd")),
                            q.value(QStringLiteral("REA_SELGITUS")).toString(), dec(q, "D_SUM"),
                            dec(q, "K_SUM"), dec(q, "SALDO"));
        return out;
    }
    // Reads the current record of the count query without opening it; that happens together with
    // the ledger, so the ledger must be open.
    static QString counts(TdmPearaamat& dm) {
        return QStringLiteral("%1/%2").arg(
            dm.quKandeidRidu->value(QStringLiteral("KANNETE_ARV")).toString(),
            dm.quKandeidRidu->value(QStringLiteral("KANDERIDADE_ARV")).toString());
    }
};

TEST_F(GeneralLedgerData, AccountsWithOpeningRowsAndTotalsAndTheCounts) {
    // Stands in for every %1 in the expected lines, however often one line repeats it.
    const QString z = QStringLiteral("0.0000");
    struct Case {
        const char* name;
        QVariantMap params;
        QStringList lines;
        const char* counts; // entries/rows
    };
    // Balances are debit less credit, so credit accounts run negative. January on account 1000:
    // 100 opening, less 40 gives 60, plus 25.50 gives 85.50. The totals row shows the period's
    // turnover, 25.50 and 40, without the opening amount, but carries the closing balance. From 21
    // January the earlier rows move into the opening balance (100 + 25.50 = 125.50 on 3000), and
    // the counts fall to 0/0 because opening balances are not counted. Without a start date the
    // running balance begins at zero.
    const Case cases[] = {
        {"January: opening, rows with the running balance, totals; the draft stays out",
         {{QStringLiteral("P_KUUP_ALG"), QDate(2026, 1, 1)},
          {QStringLiteral("P_KUUP_LOPP"), QDate(2026, 1, 31)}},
         {QStringLiteral("0 1000 01-01 Algsaldo 100.0000 %1 100.0000").arg(z),
          QStringLiteral("1 1000 01-05 Kontoritarbed %1 40.0000 60.0000").arg(z),
          QStringLiteral("1 1000 01-20 Müük projektile 25.5000 %1 85.5000").arg(z),
          QStringLiteral("2 1000 01-31 Kokku 25.5000 40.0000 85.5000"),
          QStringLiteral("0 3000 01-01 Algsaldo %1 100.0000 -100.0000").arg(z),
          QStringLiteral("1 3000 01-20 Müük projektile %1 25.5000 -125.5000").arg(z),
          QStringLiteral("2 3000 01-31 Kokku %1 25.5000 -125.5000").arg(z),
          QStringLiteral("0 4000 01-01 Algsaldo %1 %1 %1").arg(z),
          QStringLiteral("1 4000 01-05 Kontoritarbed 40.0000 %1 40.0000").arg(z),
          QStringLiteral("2 4000 01-31 Kokku 40.0000 %1 40.0000").arg(z)},
         "2/4"},
        {"an account with only an opening balance keeps it and its totals",
         {{QStringLiteral("P_KUUP_ALG"), QDate(2026, 1, 21)},
          {QStringLiteral("P_KUUP_LOPP"), QDate(2026, 1, 31)},
          {QStringLiteral("P_KONTO_ALG"), QStringLiteral("3000")},
          {QStringLiteral("P_KONTO_LOPP"), QStringLiteral("4000")}},
         {QStringLiteral("0 3000 01-21 Algsaldo %1 125.5000 -125.5000").arg(z),
          QStringLiteral("2 3000 01-31 Kokku %1 %1 -125.5000").arg(z),
          QStringLiteral("0 4000 01-21 Algsaldo 40.0000 %1 40.0000").arg(z),
          QStringLiteral("2 4000 01-31 Kokku %1 %1 40.0000").arg(z)},
         "0/0"},
        {"no start: no opening rows; one project counts its entry once",
         {{QStringLiteral("P_KUUP_LOPP"), QDate(2026, 1, 31)},
          {QStringLiteral("P_PROJ_ALG"), 7},
          {QStringLiteral("P_PROJ_LOPP"), 7}},
         {QStringLiteral("1 1000 01-20 Müük projektile 25.5000 %1 25.5000").arg(z),
          QStringLiteral("2 1000 01-31 Kokku 25.5000 %1 25.5000").arg(z)},
         "1/1"},
        {"a VAT code with no rows: nothing at all",
         {{QStringLiteral("P_KUUP_ALG"), QDate(2026, 1, 1)},
          {QStringLiteral("P_KUUP_LOPP"), QDate(2026, 1, 31)},
          {QStringLiteral("P_KM_KOOD"), QStringLiteral("9")}},
         {},
         "0/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new module for each case, so that no parameter of the previous one lingers.
        auto dm = ledger(c.params);
        EXPECT_EQ(lines(*dm), c.lines);
        // Nobody opens the count query directly: it must be active once the ledger is, and the
        // counts cannot be read otherwise.
        ASSERT_TRUE(dm->quKandeidRidu->isActive());
        EXPECT_EQ(counts(*dm), QString::fromLatin1(c.counts));
        // Closing the ledger has to close the counts too, or they would go on showing figures for
        // a ledger no longer open.
        dm->quPearaamat->close();
        EXPECT_FALSE(dm->quKandeidRidu->isActive());
    }
}

TEST_F(GeneralLedgerData, OneCurrencyCarriesItsOwnRunningBalance) {
    // The entry is 10 in the base currency and becomes 12 dollars below; the two amounts differ so
    // that a mix-up of the balances shows.
    journal.addEntry(5, 5, QDate(2026, 1, 25), QStringLiteral("1000"), QStringLiteral("3000"),
                     QStringLiteral("10"), QStringLiteral("Dollarites"));
    // Only the debit row turns into dollars. The credit row on 3000 keeps its currency, which is
    // why the counts below are one entry and one row.
    execAsOwner(journal.db,
                {QStringLiteral("UPDATE KANDE_READ SET VAL_KOOD = 'USD', D_SUM_VAL = 12 WHERE HEAD_ID = 5 "
                                "AND D_SUM > 0")});
    // Limits the ledger to dollar rows, so the base currency amounts on account 1000 stay out of
    // its balance.
    auto dm = ledger({{QStringLiteral("P_KUUP_ALG"), QDate(2026, 1, 1)},
                      {QStringLiteral("P_KUUP_LOPP"), QDate(2026, 1, 31)},
                      {QStringLiteral("P_VAL_KOOD"), QStringLiteral("USD")}});
    auto& q = *dm->quPearaamat;
    QStringList got;
    for (q.first(); !q.eof(); q.next())
        got << q.value(QStringLiteral("REA_TYYP")).toString() + QLatin1Char(' ') + dec(q, "SALDO_VAL");
    // The opening row is there with zero, as no dollars were posted before January; the row and
    // the totals then both stand at 12. Account 3000 has no dollar rows and gives no lines.
    EXPECT_EQ(got, (QStringList{QStringLiteral("0 0.0000"), QStringLiteral("1 12.0000"),
                                QStringLiteral("2 12.0000")}));
    // One entry with one of its two rows, since the currency limit applies to the counts as well.
    EXPECT_EQ(counts(*dm), QStringLiteral("1/1"));
}

// --- entry statistics ---------------------------------------------------------

class EntryStatistics : public GeneralLedgerData {
protected:
    // Rewrites the creator, the creation time and the state of an entry already in the journal.
    // The state is set on every call, so leaving it out puts the entry back to 0.
    void made(int headId, const char* user, const QDateTime& when, int state = 0) {
        execAsOwner(journal.db,
                    {QStringLiteral("UPDATE KANDE_HEAD SET MADE_BY = :U, MADE = :M, STATE = :S "
                                    "WHERE HEAD_ID = :H")},
                    {{QStringLiteral("U"), QString::fromLatin1(user)},
                     {QStringLiteral("M"), when},
                     {QStringLiteral("S"), state},
                     {QStringLiteral("H"), headId}});
    }
    // One line per user: name, then the valid, corrected and deleted entries.
    static QStringList rows(zq::db::QueryDataSet& q) {
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(q.value(QStringLiteral("MADE_BY")).toString(),
                            q.value(QStringLiteral("KEHTIVAD")).toString(),
                            q.value(QStringLiteral("PARANDATUD")).toString(),
                            q.value(QStringLiteral("KUSTUTATUD")).toString());
        return out;
    }
};

// The states map to columns: 0 is valid, 1 corrected, 2 deleted. A draft in state 5 falls into
// none of them.
TEST_F(EntryStatistics, CountsPerUserWithTheCreationRangesLastDayWhole) {
    // The last second of January, still inside a range that ends on the 31st.
    made(1, "MARI", QDateTime(QDate(2026, 1, 31), QTime(23, 59, 59)));
    // One second later; a range that compared with "up to and including 1 February 00:00" would
    // wrongly take it into January.
    made(2, "MARI", QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
    made(3, "JAAN", QDateTime(QDate(2026, 1, 10), QTime(12, 0)), 1);
    made(4, "JAAN", QDateTime(QDate(2026, 1, 11), QTime(8, 0)), 2);
    // Created at the same moment as entry 4, so only its state keeps it out of the counts.
    made(9, "JAAN", QDateTime(QDate(2026, 1, 11), QTime(8, 0)), 5);
    struct Case {
        const char* name;
        QVariantMap params;
        QStringList rows;
    };
    // Without limits Jaan has one corrected and one deleted entry and Mari two valid ones.
    // January's creation range drops Mari's entry of midnight, and February's range holds just
    // that one. The last case limits the entry's own date and not its creation, which leaves only
    // Jaan's corrected entry.
    const Case cases[] = {
        {"everyone, every state but drafts",
         {},
         {QStringLiteral("JAAN 0 1 1"), QStringLiteral("MARI 2 0 0")}},
        {"January's creations: the midnight after the 31st belongs to February",
         {{QStringLiteral("P_MADE_ALG"), QDate(2026, 1, 1)},
          {QStringLiteral("P_MADE_LOPP"), QDate(2026, 1, 31)}},
         {QStringLiteral("JAAN 0 1 1"), QStringLiteral("MARI 1 0 0")}},
        {"February's creations",
         {{QStringLiteral("P_MADE_ALG"), QDate(2026, 2, 1)},
          {QStringLiteral("P_MADE_LOPP"), QDate(2026, 2, 28)}},
         {QStringLiteral("MARI 1 0 0")}},
        {"another user's name, in any case",
         {{QStringLiteral("P_MADE_BY"), QStringLiteral("jaan")}},
         {QStringLiteral("JAAN 0 1 1")}},
        {"entry dates",
         {{QStringLiteral("P_KUUP_ALG"), QDate(2026, 1, 6)},
          {QStringLiteral("P_KUUP_LOPP"), QDate(2026, 1, 31)}},
         {QStringLiteral("JAAN 0 1 0")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag tells whether the user holds role "2", which decides if the corrected and
        // deleted columns are shown.
        TdmKandeStat dm(journal.db, true);
        for (auto it = c.params.cbegin(); it != c.params.cend(); ++it)
            dm.quKandeStat->setParam(it.key(), it.value());
        // Parameters are set on the query before it is opened, as they take part in the selection.
        dm.quKandeStat->open();
        EXPECT_EQ(rows(*dm.quKandeStat), c.rows);
        EXPECT_TRUE(dm.quKandeStat->fieldByName(QStringLiteral("PARANDATUD")).isVisible());
    }
    // Without role "2" the corrected and deleted columns are not shown.
    TdmKandeStat plain(journal.db, false);
    // Opened without parameters; what is compared here is the visibility of the fields, not their
    // values.
    plain.quKandeStat->open();
    EXPECT_FALSE(plain.quKandeStat->fieldByName(QStringLiteral("PARANDATUD")).isVisible());
    EXPECT_FALSE(plain.quKandeStat->fieldByName(QStringLiteral("KUSTUTATUD")).isVisible());
    EXPECT_TRUE(plain.quKandeStat->fieldByName(QStringLiteral("KEHTIVAD")).isVisible());
}

// Entries 1 and 2 sit on the two edges of January and entry 3 just past them, so an edge handled
// wrongly changes Mari's count.
TEST_F(EntryStatistics, PeriodCountTakesWholeDaysAndImportedRowsApart) {
    made(1, "MARI", QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    made(2, "MARI", QDateTime(QDate(2026, 1, 31), QTime(23, 59, 59)));
    made(3, "MARI", QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
    made(4, "JAAN", QDateTime(QDate(2026, 1, 15), QTime(9, 0)));
    // An entry counts as imported by its origin and session together: entry 4 has origin 11 and a
    // session, while entry 2 has a session but origin 1. Entry 20 gets no rows, to show that it
    // still counts as an entry.
    execAsOwner(
        journal.db,
        {QStringLiteral("UPDATE KANDE_HEAD SET PARITOLU = 11, IMP_SESS_ID = 77 WHERE HEAD_ID = 4"),
         QStringLiteral("UPDATE KANDE_HEAD SET PARITOLU = 1, IMP_SESS_ID = 78 WHERE HEAD_ID = 2"),
         QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP) VALUES (20, 20, 0, "
                        "'2026-01-16')"),
         QStringLiteral(
             "UPDATE KANDE_HEAD SET MADE_BY = 'JAAN', MADE = '2026-01-16 10:00' WHERE HEAD_ID = 20")});
    // The function gives the statement and its parameters apart; the caller has to bind them and
    // run it.
    const TTehtudKandeidRiduSql built = TehtudKandeidRiduSql(QDate(2026, 1, 1), QDate(2026, 1, 31));
    // No year in the text means that both dates travel as bound values.
    EXPECT_FALSE(built.sql.contains(QStringLiteral("2026")));
    zq::db::Transaction tr(journal.db);
    tr.start();
    // The built statement has no order the test could rely on, so one is added by the first
    // column.
    zq::db::QueryDataSet q(tr, built.sql + QStringLiteral(" ORDER BY 1"));
    for (auto it = built.params.cbegin(); it != built.params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    QStringList got;
    for (q.first(); !q.eof(); q.next()) {
        QStringList line;
        // Fixes the order of figures in the compared line: entries, rows, imported entries,
        // imported rows.
        for (const char* f : {"MADE_BY", "KANDED_COUNT", "READ_COUNT", "KANDED_IMP_COUNT", "READ_IMP_COUNT"})
            line << q.value(QLatin1String(f)).toString().trimmed();
        got << line.join(u' ');
    }
    // Mari: the first and the last day's entries, not February's midnight;
    // Jaan: the imported entry with its two rows of the session, and an
    // entry without rows; a session on an entry not of import origin does
    // not make it imported.
    EXPECT_EQ(got, (QStringList{QStringLiteral("JAAN 2 2 1 2"), QStringLiteral("MARI 2 4 0 0")}));
}

// --- countries by sub-account ------------------------------------------------------

TEST(RiikideAruAllk, RoundingAndTheSidesOfTheBalances) {
    // Each case splits one opening and one closing balance into assets and liabilities at a given
    // precision code.
    struct Case {
        int tapsus;
        double apa, apl;
        const char* expected; // VARAD_APA VARAD_APL KOHUSTUSED_APA KOHUSTUSED_APL, "-" empty
    };
    // Code 0 rounds to cents, 1 to whole units and 2 to thousands; any other code, such as 7,
    // leaves the amount as it is. Halves go away from zero: 2.5 gives 3 and -0.5 gives a liability
    // of 1, while 1499.99 falls to 1000 and -1500 becomes 2000. A negative balance appears as a
    // positive liability. For each date just one side is filled, and a zero balance counts as an
    // asset of 0, not as empty.
    const Case cases[] = {
        {0, 100, -40, "100 - - 40"},
        {0, 0, 12.345, "0 12.35 - -"},
        {1, -0.5, 2.5, "- 3 1 -"},
        {2, 1499.99, -1500, "1000 - - 2000"},
        {7, 1.234, -1.234, "1.234 - - 1.234"},
    };
    // Shows an empty side as "-", so that it cannot be confused with a zero.
    const auto text = [](const std::optional<double>& v) {
        return v ? QString::number(*v) : QStringLiteral("-");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tapsus);
        const TRiigiAllkRida r =
            SplitBalances(c.tapsus, QStringLiteral("EE"), 1, QStringLiteral("X"), c.apa, c.apl);
        EXPECT_EQ(
            QStringList({text(r.varadApa), text(r.varadApl), text(r.kohustusedApa), text(r.kohustusedApl)})
                .join(u' '),
            QString::fromLatin1(c.expected));
    }
    EXPECT_EQ(GetTapsusText(0), QStringLiteral("0.01"));
    EXPECT_EQ(GetTapsusText(1), QStringLiteral("1.0"));
    EXPECT_EQ(GetTapsusText(2), QStringLiteral("1000"));
    // An unknown code has no text, matching the unrounded amounts such a code gives.
    EXPECT_EQ(GetTapsusText(3), QString());

    // Sides are summed separately and never set off within a country. For EE the opening balances
    // 100 and -10 stay as assets 100 and liabilities 10, not 90; the closing ones, -40 and 60, as
    // liabilities 40 and assets 60.
    const QList<TRiigiRida> countries =
        SumByCountry({SplitBalances(0, QStringLiteral("EE"), 1, {}, 100, -40),
                      SplitBalances(0, QStringLiteral(""), 2, {}, 5, 5),
                      SplitBalances(0, QStringLiteral("EE"), 3, {}, -10, 60)});
    // The two EE rows fall into one country, and the row without a country forms a group of its
    // own.
    ASSERT_EQ(countries.size(), 2);
    EXPECT_EQ(countries[0].riigiKood, QStringLiteral("EE"));
    EXPECT_EQ(countries[0].varadApa, 100);
    EXPECT_EQ(countries[0].kohustusedApa, 10);
    EXPECT_EQ(countries[0].varadApl, 60);
    EXPECT_EQ(countries[0].kohustusedApl, 40);
    // Partners without a country are kept under an empty code and do not drop out of the sums.
    EXPECT_EQ(countries[1].riigiKood, QString());
}

// Covers how the statement is put together, without a database: which criteria travel as
// parameters, which become part of the text, and which are refused.
TEST(RiikideAruAllk, ValuesAreBoundAndBadBoundsRefused) {
    TRiikideAruAllkParams p;
    p.perAlg = QDate(2026, 1, 1);
    p.perLopp = QDate(2026, 12, 31);
    // Contains quotes on purpose: as a bound value it may hold anything, and no part of it should
    // turn up in the statement.
    p.esitusVal = QStringLiteral("EUR' OR '1'='1");
    // A semicolon separates the parts and two dots mark a range. Unlike the other criteria, this
    // one is turned into conditions inside the statement text, so it has to be parsed strictly.
    p.kontod = QStringLiteral("1200;2000..2999");
    p.lepAlg = QStringLiteral("5");
    p.objklAlg = QStringLiteral("A'B");
    const TRiikideAruAllkSql built = RiikideAruAllkSql(p);
    EXPECT_FALSE(built.sql.contains(QStringLiteral("2026")));
    EXPECT_FALSE(built.sql.contains(QStringLiteral("A'B")));
    EXPECT_FALSE(built.sql.contains(QStringLiteral("EUR")));
    // The range 2000..2999 becomes a BETWEEN on the account number.
    EXPECT_TRUE(built.sql.contains(QStringLiteral("KANDE_READ.KONTO_NR BETWEEN 2000 AND 2999")));
    // With no other choice made, the partners' sub-account group is 1; the database tests below
    // set up their accounts for that.
    EXPECT_TRUE(built.sql.contains(QStringLiteral("PART_AK_VAST.AKG_ID = 1")));
    // The contract bound arrives as text and is bound as a number.
    EXPECT_EQ(built.params.value(QStringLiteral("P_LEP_ALG")).toLongLong(), 5);
    EXPECT_EQ(built.params.value(QStringLiteral("P_OBJKL_ALG")).toString(), QStringLiteral("A'B"));
    // A contract bound that is not wholly a number raises an error and is not cut down to its
    // leading digits: "5 OR 1=1" does not pass as 5.
    for (const char* bad : {"5 OR 1=1", "x"}) {
        p.lepAlg = QString::fromLatin1(bad);
        EXPECT_THROW(RiikideAruAllkSql(p), zq::util::EZQError) << bad;
    }
    // Clears the bad contract bound left by the loop, so that the next error can only come from
    // the account list.
    p.lepAlg.clear();
    p.kontod = QStringLiteral("1200) OR (1=1");
    EXPECT_THROW(RiikideAruAllkSql(p), zq::util::EZQError);
}

// Partners on sub-accounts of the receivables account 1200 and the payables
// account 2100 (both in the partners' group 1), an account outside the
// group and a sub-account that no partner is mapped to.
class RiikideAruAllkDb : public GeneralLedgerData {
protected:
    // Adds its accounts, partners and entries to the journal that the base fixture has already
    // built.
    void SetUp() override {
        QStringList sql = {
            QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, AKG_ID) VALUES ('1200', "
                           "'Nõuded', 'A', 1)"),
            QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, AKG_ID) VALUES ('2100', "
                           "'Võlad', 'P', 1)"),
            QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, AKG_ID) VALUES ('2200', "
                           "'Muu', 'P', 2)"),
            QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, RIIGI_KOOD) VALUES (1, 'Kodune', 'EE')"),
            QStringLiteral(
                "INSERT INTO PARTNER (PART_ID, NIMI, OMVORM, RIIGI_KOOD) VALUES (2, 'Soome', 'Oy', 'FI')"),
            QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI) VALUES (3, 'Riigita')"),
            QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, RIIGI_KOOD) VALUES (4, 'Teise grupi', 'LV')"),
            QStringLiteral("INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (1, 1, 901)"),
            QStringLiteral("INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (2, 1, 902)"),
            QStringLiteral("INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (3, 1, 903)"),
            // The same number in another group must not count a second time.
            QStringLiteral("INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (4, 2, 901)"),
        };
        // Opens the sub-accounts on their accounts. Sub-account 904 is opened but mapped to no
        // partner, and 901 also exists on 2200, outside the group. Only the first element names
        // std::pair, as the list takes its type from there.
        for (const auto& [konto, ak] : {std::pair{"1200", 901},
                                        {"1200", 902},
                                        {"1200", 903},
                                        {"1200", 904},
                                        {"2100", 901},
                                        {"2100", 902},
                                        {"2200", 901}})
            sql << QStringLiteral(
                       "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('%1', %2, 'x')")
                       .arg(QString::fromLatin1(konto))
                       .arg(ak);
        // Accounts, partners and sub-accounts go in before the entries that use them.
        execAsOwner(journal.db, sql);
        // Numbering starts at 100 to stay clear of the journal's own entries.
        int head = 100;
        // sub-account, account, date, debit (negative: credit)
        const struct {
            int ak;
            const char* konto;
            QDate date;
            const char* amount;
        } rows[] = {
            {901, "1200", QDate(2025, 12, 1), "100"},    // EE: 100 at the start
            {901, "2100", QDate(2026, 3, 1), "-140"},    // EE: -40 at the end
            {902, "1200", QDate(2026, 2, 1), "1499.99"}, // FI: opens 0, closes 1499.99
            {902, "2100", QDate(2025, 11, 1), "-1500"},  // FI: -1500 at the start
            {903, "1200", QDate(2026, 1, 10), "7"},      // no country
            {904, "1200", QDate(2026, 1, 10), "50"},     // no partner: left out
            {901, "2200", QDate(2026, 1, 10), "999"},    // account outside the group
            {901, "1200", QDate(2027, 1, 1), "1000"},    // after the period
        };
        for (const auto& r : rows) {
            // The sign in the text chooses the side, and the amount itself stays text, so 1499.99
            // never passes through a double.
            const bool debit = !QString::fromLatin1(r.amount).startsWith(u'-');
            const QString amount = QString::fromLatin1(r.amount).remove(u'-');
            // One parameter map serves all three statements, so the head number advances once per
            // entry. The third statement swaps the debit and credit parameters to post the counter
            // row on 4000, without a sub-account, which keeps each entry balanced.
            execAsOwner(
                journal.db,
                {QStringLiteral(
                     "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP) VALUES (:H, :H, 0, :D)"),
                 QStringLiteral(
                     "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, VAL_KOOD, "
                     "PVAL_KOOD) VALUES (:H, :K, :A, :DS, :KS, 'EUR', 'EUR')"),
                 QStringLiteral(
                     "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, K_SUM, VAL_KOOD, PVAL_KOOD) "
                     "VALUES (:H, '4000', :KS, :DS, 'EUR', 'EUR')")},
                {{QStringLiteral("H"), head++},
                 {QStringLiteral("D"), r.date},
                 {QStringLiteral("K"), QString::fromLatin1(r.konto)},
                 {QStringLiteral("A"), r.ak},
                 {QStringLiteral("DS"), debit ? amount : QStringLiteral("0")},
                 {QStringLiteral("KS"), debit ? QStringLiteral("0") : amount}});
        }
    }
    // "country sub-account name opening closing", one line per query row.
    QStringList report(const QString& kontod, int tapsus = 0) {
        TRiikideAruAllkParams p;
        p.perAlg = QDate(2026, 1, 1);
        p.perLopp = QDate(2026, 12, 31);
        p.esitusVal = QStringLiteral("EUR");
        p.kontod = kontod;
        // Passed on with the criteria only; the balances compared here come straight from the
        // query, before any rounding or split into sides.
        p.tapsus = tapsus;
        const TRiikideAruAllkSql built = RiikideAruAllkSql(p);
        zq::db::Transaction tr(journal.db);
        tr.start();
        // Ordered by the second column, the sub-account number, to give the lines a fixed order.
        zq::db::QueryDataSet q(tr, built.sql + QStringLiteral("\nORDER BY 2"));
        for (auto it = built.params.cbegin(); it != built.params.cend(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(q.value(QStringLiteral("RIIGI_KOOD")).toString(),
                            q.value(QStringLiteral("ALLKONTO_NR")).toString(),
                            q.value(QStringLiteral("PART_NIMI")).toString(), dec(q, "SALDO_APA"),
                            dec(q, "SALDO_APL"));
        return out;
    }
    // Lists the accounts that match the criteria but lie outside the partners' group.
    QStringList ignored(const QString& kontod) {
        zq::db::Transaction tr(journal.db);
        tr.start();
        zq::db::Query q(tr, IgnoredAccountsSql(kontod));
        q.open();
        QStringList out;
        while (q.next())
            out << q.value(0).toString().trimmed();
        return out;
    }
};

TEST_F(RiikideAruAllkDb, PartnersBalancesByCountryAndSubAccount) {
    // EE opens with 100 and closes with 100 - 140 = -40. FI opens with -1500 and closes with -1500
    // + 1499.99 = -0.01. The partner without a country has an empty code, hence the leading space.
    // Missing from all of them are the 50 on the sub-account with no partner, the 999 on account
    // 2200 and the 1000 dated after the period.
    const QStringList all = {QStringLiteral("EE 901 Kodune 100.00 -40.00"),
                             QStringLiteral("FI 902 Soome Oy -1500.00 -0.01"),
                             QStringLiteral(" 903 Riigita 0.00 7.00")};
    EXPECT_EQ(report(QStringLiteral("1200;2100")), all);
    // The range also takes in 2200 and the journal's own account 1000, yet neither changes the
    // result.
    EXPECT_EQ(report(QStringLiteral("1000..2999")), all);
    // An account of the criteria outside the partners' group adds nothing
    // and is named as ignored.
    EXPECT_EQ(report(QStringLiteral("1200;2100;2200")), all);
    // Account 2200 is in group 2 and is named here, so its missing amounts can be explained to the
    // user.
    EXPECT_EQ(ignored(QStringLiteral("1200;2100;2200")), QStringList{QStringLiteral("2200")});
    EXPECT_EQ(ignored(QStringLiteral("1200;2100")), QStringList{});
    // With only the payables account, the receivables no longer offset anything: EE closes at -140
    // and FI stays at -1500. Partner 3 has no sub-account on 2100 and disappears.
    EXPECT_EQ(report(QStringLiteral("2100")),
              (QStringList{QStringLiteral("EE 901 Kodune 0.00 -140.00"),
                           QStringLiteral("FI 902 Soome Oy -1500.00 -1500.00")}));
}

} // namespace
} // namespace zq::test
