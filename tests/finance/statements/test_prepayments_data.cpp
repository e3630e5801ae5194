// The prepayments report on a small payables journal: which suppliers'
// balances lie on the chosen side, with what paid and asked amounts, and
// which of their rows the start date leaves in the list.

#include "finance/statements/dmettemaksud.h"
#include "tests/finance/statements/payables_journal.h"
#include "tests/support/error_of.h"

#include "core/db/datasource.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::statements::TdmEttemaksud;

// Checks the prepayments report against a fixture journal that is filled anew for every test. A
// test sets the filters in seaded, has KoostaSQL build the statements and Uuenda run them, then
// reads the supplier groups from quHead. The journal rows of a group come through dsRead and
// follow the group quHead stands on, so groups walks the two as nested loops. Wrong filter values
// have to fail in KoostaSQL, before Uuenda is reached.
class PrepaymentsData : public ::testing::Test {
protected:
    // The folder must stay declared before the journal: members are built in declaration order and
    // the journal's initialiser uses the folder. Destruction runs in reverse, so the journal goes
    // first.
    TempFolder folder;
    PayablesJournal journal{folder};

    void SetUp() override {
        for (int ak : {101, 102, 103, 104, 105})
            journal.addSupplier(ak, QStringLiteral("Tarnija %1").arg(ak));
        // 101: invoices 100, payments 150.
        journal.addEntry(1, QDate(2025, 11, 1), 101, QStringLiteral("100"), false);
        // The last argument marks a payment. This one falls exactly on the start date used below,
        // 01.12.2025, and its row is still listed, so the start date is inclusive.
        journal.addEntry(2, QDate(2025, 12, 1), 101, QStringLiteral("150"), true);
        // 102: a payment of 30 and no invoice.
        journal.addEntry(3, QDate(2025, 12, 5), 102, QStringLiteral("30"), true);
        // 103: invoices 100, payments 80.
        journal.addEntry(4, QDate(2025, 11, 10), 103, QStringLiteral("100"), false);
        // Payments fall 20 short of the invoices, which makes this the one supplier on the credit
        // side.
        journal.addEntry(5, QDate(2025, 12, 10), 103, QStringLiteral("80"), true);
        // 104: an old prepayment, every row before December.
        journal.addEntry(6, QDate(2025, 10, 1), 104, QStringLiteral("50"), false);
        // 70 - 50 leaves 20 overpaid. With a start date in December the group stays, but its row
        // list is empty.
        journal.addEntry(7, QDate(2025, 10, 2), 104, QStringLiteral("70"), true);
        // 105: settled exactly.
        journal.addEntry(8, QDate(2025, 11, 1), 105, QStringLiteral("40"), false);
        // 40 - 40 is zero, so this supplier must be missing from both sides.
        journal.addEntry(9, QDate(2025, 11, 2), 105, QStringLiteral("40"), true);
    }

    // "sub-account: paid asked balance [entry numbers of its rows]" per group.
    static QStringList groups(TdmEttemaksud& dm) {
        QStringList lines;
        // The walk moves the module's own cursor and leaves it past the last group, so a caller
        // that needs a current group must position it again.
        auto& head = *dm.quHead;
        for (head.first(); !head.eof(); head.next()) {
            QStringList rows;
            auto* read = dm.dsRead->dataSet();
            for (read->first(); !read->eof(); read->next())
                rows << read->value(QStringLiteral("KANDE_NR")).toString();
            // The multi-argument arg fills the places in one pass, so a percent sign inside a
            // value is not taken for another place. The amounts are compared with four decimals,
            // as the dataset delivers them.
            lines << QStringLiteral("%1: %2 %3 %4 [%5]")
                         .arg(head.value(QStringLiteral("P_ALLKONTO_NR")).toString(),
                              head.fieldByName(QStringLiteral("TASUTUD")).asDecimal().toString(),
                              head.fieldByName(QStringLiteral("TASUDA")).asDecimal().toString(),
                              head.fieldByName(QStringLiteral("SALDO")).asDecimal().toString(),
                              rows.join(QLatin1Char(' ')));
        }
        return lines;
    }
};

TEST_F(PrepaymentsData, GroupsOnTheChosenSideWithTheirRows) {
    struct Case {
        const char* name;
        int side;
        const char* start;
        QStringList lines;
    };
    // The two amounts change places with the side, which keeps the balance positive: 101 shows
    // payments 150, invoices 100 and 50, while 103 shows invoices 100, payments 80 and 20.
    const Case cases[] = {
        {"debit side: overpaid and paid without invoice",
         0,
         "",
         {QStringLiteral("101: 150.0000 100.0000 50.0000 [1 2]"),
          QStringLiteral("102: 30.0000 0.0000 30.0000 [3]"),
          QStringLiteral("104: 70.0000 50.0000 20.0000 [6 7]")}},
        {"credit side: invoices above payments",
         1,
         "",
         {QStringLiteral("103: 100.0000 80.0000 20.0000 [4 5]")}},
        {"no choice is the credit side", -1, "", {QStringLiteral("103: 100.0000 80.0000 20.0000 [4 5]")}},
        {"the start date limits the rows, not the balances",
         0,
         "01.12.2025",
         {QStringLiteral("101: 150.0000 100.0000 50.0000 [2]"),
          QStringLiteral("102: 30.0000 0.0000 30.0000 [3]"),
          QStringLiteral("104: 70.0000 50.0000 20.0000 []")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new module per case keeps settings from leaking into the next one; only the journal is
        // shared.
        TdmEttemaksud dm(journal.db);
        dm.seaded.KONTO_ALG = QStringLiteral("2110");
        dm.seaded.KUS_SALDO = c.side;
        dm.seaded.ALGUSKUUPAEV = QString::fromLatin1(c.start);
        dm.KoostaSQL();
        dm.Uuenda();
        EXPECT_EQ(groups(dm), c.lines);
    }
}

TEST_F(PrepaymentsData, FiltersAreBoundValues) {
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        const char* end;
        const char* currency;
        QStringList subAccounts;
    };
    // Unlike the start date, the end date does change the balances. Up to 30.11.2025 supplier 101
    // has only its invoice of 100 and 102 has nothing, so 104 alone stays overpaid. "From only"
    // skips 103 and 105 because they are not on the debit side.
    const Case cases[] = {
        {"range", "101", "102", "", "", {QStringLiteral("101"), QStringLiteral("102")}},
        {"from only", "102", "", "", "", {QStringLiteral("102"), QStringLiteral("104")}},
        {"one sub-account", "104", "104", "", "", {QStringLiteral("104")}},
        {"end date before the payments", "", "", "30.11.2025", "", {QStringLiteral("104")}},
        {"a currency typed in lower case",
         "",
         "",
         "",
         "eur",
         {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("104")}},
        {"an apostrophe is only a currency nobody has", "", "", "", "E'R", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TdmEttemaksud dm(journal.db);
        dm.seaded.KONTO_ALG = QStringLiteral("2110");
        dm.seaded.KUS_SALDO = 0;
        dm.seaded.ALLKONTO_ALG = QString::fromLatin1(c.from);
        dm.seaded.ALLKONTO_LOPP = QString::fromLatin1(c.to);
        dm.seaded.LOPUKUUPAEV = QString::fromLatin1(c.end);
        dm.seaded.VALUUTA = QString::fromLatin1(c.currency);
        dm.KoostaSQL();
        // The case with the apostrophe must get through here without an exception and give an
        // empty list; a broken statement would throw and fail the test.
        dm.Uuenda();
        QStringList found;
        for (dm.quHead->first(); !dm.quHead->eof(); dm.quHead->next())
            found << dm.quHead->value(QStringLiteral("P_ALLKONTO_NR")).toString();
        EXPECT_EQ(found, c.subAccounts);
    }
}

TEST_F(PrepaymentsData, PerReferenceGroupsListTheirOwnRows) {
    execAsOwner(journal.db,
                {QStringLiteral("INSERT INTO ARVE (ARVE_ID, NIMI, ALLKONTO_NR) VALUES (7, 'Arve 7', 106)")});
    journal.addSupplier(106, QStringLiteral("Tarnija 106"));
    // The closing 7 ties this payment to the ARVE row inserted above; the next entry carries no
    // such reference.
    journal.addEntry(20, QDate(2025, 11, 1), 106, QStringLiteral("10"), true, QStringLiteral("EUR"), 7);
    journal.addEntry(21, QDate(2025, 11, 2), 106, QStringLiteral("5"), true);
    TdmEttemaksud dm(journal.db);
    dm.seaded.KONTO_ALG = QStringLiteral("2110");
    // A lower bound alone is enough, as 106 is the highest sub-account in the journal.
    dm.seaded.ALLKONTO_ALG = QStringLiteral("106");
    dm.seaded.KUS_SALDO = 0;
    // Without this setting the two payments would not be told apart by reference; with it they
    // form groups of 10 and 5, each with only its own entry.
    dm.seaded.ARVED_ERALDI = true;
    dm.KoostaSQL();
    dm.Uuenda();
    QStringList lines = groups(dm);
    // Both groups have the same sub-account, so the test sorts the lines rather than rely on the
    // order of the groups.
    lines.sort();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("106: 10.0000 0.0000 10.0000 [20]"),
                                  QStringLiteral("106: 5.0000 0.0000 5.0000 [21]")}));
}

TEST_F(PrepaymentsData, AnEndDateThatIsNoDateStopsTheBuilding) {
    TdmEttemaksud dm(journal.db);
    dm.seaded.LOPUKUUPAEV = QStringLiteral("32.13.2025");
    EXPECT_THROW(dm.KoostaSQL(), zq::util::EZQError);
    // The bad date is removed so that it cannot be what causes the second throw.
    dm.seaded.LOPUKUUPAEV.clear();
    dm.seaded.ALLKONTO_ALG = QStringLiteral("1; DROP");
    EXPECT_THROW(dm.KoostaSQL(), zq::util::EZQError);
}

} // namespace
} // namespace zq::test
