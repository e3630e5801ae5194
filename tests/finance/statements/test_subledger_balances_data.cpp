// The sub-ledger balances read from the company database's report
// procedures on a small receivables journal: the lines per account and
// sub-account with what each selection admits, the rows of one line with the
// opening balance, the running balance and the closing row, the currency
// lines and the totals of one line.

#include "finance/statements/dmreskontra.h"
#include "tests/finance/statements/subledger_journal.h"

#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::statements::TdmReskontra;
using zq::statements::TdmReskontraVal;

// Compares the sub-ledger datasets, rendered as text, with figures worked out from a small
// receivables journal. The january helper sets the parameters, starts the reading and opens the
// header quResPais, whose current line decides which rows quResRead holds. TdmReskontraVal puts
// the currency lines of quResVal between the two, so the rows then depend on both positions. Tests
// move these cursors and look at what follows, also while setTrykkimisel holds the rows back.
QString shownAmount(const zq::db::DataSet& ds, const char* field) {
    const zq::db::Field& f = ds.fieldByName(QString::fromLatin1(field));
    // A null is shown as a dash, so an expected "0.00" also proves that the procedure returned a
    // real zero. Rescaling to two decimals keeps the texts independent of the scale of the column.
    return f.isNull() ? QStringLiteral("-") : f.asDecimal().rescaled(2).toString();
}

class SubledgerBalancesData : public ::testing::Test {
protected:
    // Declared ahead of the journal because the journal is constructed from it and has to be
    // destroyed before it.
    TempFolder folder;
    SubledgerJournal journal{folder};

    // January 2026 on the receivables account, presented in EUR.
    template <class Module = TdmReskontra> std::unique_ptr<Module> january(const QVariantMap& extra = {}) {
        auto dm = std::make_unique<Module>(journal.db);
        dm->setParam(QStringLiteral("P_KUUP_ALG"), QDate(2026, 1, 1));
        dm->setParam(QStringLiteral("P_KUUP_LOPP"), QDate(2026, 1, 31));
        dm->setParam(QStringLiteral("P_KONTO_ALG"), QStringLiteral("1210"));
        dm->setParam(QStringLiteral("P_KONTO_LOPP"), QStringLiteral("1210"));
        dm->setParam(QStringLiteral("P_ESITUS_VAL"), QStringLiteral("EUR"));
        // The extra parameters are set last, so one with the same name replaces a January default.
        // An empty QVariant takes a limit away, as the cases without a period start or account
        // range do.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            dm->setParam(it.key(), it.value());
        // All parameters have to be in place by now; the header is opened only after the reading
        // has been started.
        dm->StartReading();
        dm->quResPais->open();
        return dm;
    }
    // "KONTO/AK NAME: ALGSALDO D_SUM K_SUM PER_SALDO LOPPSALDO" per line.
    static QStringList headerLines(TdmReskontra& dm) {
        QStringList lines;
        // Walking the header moves the module's current line and ends past the last one, so the
        // detail rows no longer stand on the first line afterwards.
        auto& q = *dm.quResPais;
        for (q.first(); !q.eof(); q.next())
            lines << QStringLiteral("%1/%2 %3: %4 %5 %6 %7 %8")
                         .arg(q.value(QStringLiteral("P_KONTO")).toString().trimmed(),
                              q.value(QStringLiteral("P_AK")).toString(),
                              q.value(QStringLiteral("ALLKONTO_NIMI")).toString(), shownAmount(q, "ALGSALDO"),
                              shownAmount(q, "D_SUM"), shownAmount(q, "K_SUM"), shownAmount(q, "PER_SALDO"),
                              shownAmount(q, "LOPPSALDO"));
        return lines;
    }
    // "TYPE TEXT: D K SALDO | D_VAL K_VAL SALDO_VAL VAL" per row.
    static QStringList rowLines(zq::db::DataSet& q) {
        // A row without a currency code leaves the text ending in a space, which is why the
        // expected opening and closing rows end that way.
        QStringList lines;
        for (q.first(); !q.eof(); q.next())
            lines << QStringLiteral("%1 %2: %3 %4 %5 | %6 %7 %8 %9")
                         .arg(q.value(QStringLiteral("REA_TYYP")).toString(),
                              q.value(QStringLiteral("REA_SELGITUS")).toString(), shownAmount(q, "D_SUM"),
                              shownAmount(q, "K_SUM"), shownAmount(q, "SALDO"), shownAmount(q, "D_SUM_VAL"),
                              shownAmount(q, "K_SUM_VAL"), shownAmount(q, "SALDO_VAL"),
                              q.value(QStringLiteral("VAL_KOOD")).toString().trimmed());
        return lines;
    }
};

TEST_F(SubledgerBalancesData, LinesPerSubAccountFollowTheSelection) {
    struct Case {
        const char* name;
        QVariantMap params;
        QStringList lines;
    };
    // In every line opening + debit - credit gives the closing balance: 100 + 70 - 0 = 170 for
    // Alfa. The VAT selection also narrows the opening balance: rows without a code give 100 and
    // 40, code 22 gives 0 and 30, together the full 100 and 70. The text "NULL" asks for rows
    // without a code, whereas an empty QVariant means no limit. Without a period start the opening
    // 100 moves into the turnover, 100 + 70 = 170.
    const Case cases[] = {
        {"every customer, the one netting to zero too",
         {},
         {QStringLiteral("1210/1 Alfa OÜ: 100.00 70.00 0.00 70.00 170.00"),
          QStringLiteral("1210/2 Beeta AS: -40.00 0.00 0.00 0.00 -40.00"),
          QStringLiteral("1210/3 Gamma OÜ: 0.00 0.00 0.00 0.00 0.00")}},
        {"lines without figures hidden",
         {{QStringLiteral("P_PEIDA_NULLID"), 1}},
         {QStringLiteral("1210/1 Alfa OÜ: 100.00 70.00 0.00 70.00 170.00"),
          QStringLiteral("1210/2 Beeta AS: -40.00 0.00 0.00 0.00 -40.00")}},
        {"a sub-account range",
         {{QStringLiteral("P_AK_ALG"), 2}, {QStringLiteral("P_AK_LOPP"), 3}},
         {QStringLiteral("1210/2 Beeta AS: -40.00 0.00 0.00 0.00 -40.00"),
          QStringLiteral("1210/3 Gamma OÜ: 0.00 0.00 0.00 0.00 0.00")}},
        {"only rows without a VAT code",
         {{QStringLiteral("P_KM_KOOD"), QStringLiteral("NULL")}, {QStringLiteral("P_AK_LOPP"), 1}},
         {QStringLiteral("1210/1 Alfa OÜ: 100.00 40.00 0.00 40.00 140.00")}},
        {"one VAT code",
         {{QStringLiteral("P_KM_KOOD"), QStringLiteral("22")}, {QStringLiteral("P_PEIDA_NULLID"), 1}},
         {QStringLiteral("1210/1 Alfa OÜ: 0.00 30.00 0.00 30.00 30.00")}},
        {"no period start: every row is turnover",
         {{QStringLiteral("P_KUUP_ALG"), QVariant()}},
         {QStringLiteral("1210/1 Alfa OÜ: 0.00 170.00 0.00 170.00 170.00"),
          QStringLiteral("1210/2 Beeta AS: 0.00 0.00 40.00 -40.00 -40.00"),
          QStringLiteral("1210/3 Gamma OÜ: 0.00 25.00 25.00 0.00 0.00")}},
        {"one currency",
         {{QStringLiteral("P_VAL_KOOD"), QStringLiteral("USD")}, {QStringLiteral("P_PEIDA_NULLID"), 1}},
         {QStringLiteral("1210/1 Alfa OÜ: 0.00 40.00 0.00 40.00 40.00")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own module, so a parameter set for one is not still in force in the
        // next.
        auto dm = january(c.params);
        EXPECT_EQ(headerLines(*dm), c.lines);
    }
}

TEST_F(SubledgerBalancesData, WholeJournalWithoutAccountRangeListsTheAccountsOwnLines) {
    auto dm =
        january({{QStringLiteral("P_KONTO_ALG"), QVariant()}, {QStringLiteral("P_KONTO_LOPP"), QVariant()}});
    const QStringList lines = headerLines(*dm);
    // This must be an ASSERT, since reading lines[3] from a shorter list would be out of range.
    // The four are the three customers and the sales account.
    ASSERT_EQ(lines.size(), 4);
    // The sales account has no sub-accounts: one line with P_AK empty.
    EXPECT_EQ(lines[3], QStringLiteral("3000/ : -60.00 0.00 70.00 -70.00 -130.00"));
}

TEST_F(SubledgerBalancesData, RowsOfTheCurrentLineOpenRunAndClose) {
    auto dm = january();
    auto& pais = *dm->quResPais;
    pais.first();
    ASSERT_TRUE(dm->quResRead->isActive()) << "the rows follow the header";
    // The running balance starts from the opening row: 100 + 30 = 130, then + 40 = 170. The
    // figures after the bar add each row's amount in its own currency, so the dollar invoice
    // counts 50 there and the end is 180. The closing row repeats the turnover of the period, not
    // the opening amount.
    EXPECT_EQ(rowLines(*dm->quResRead),
              (QStringList{QStringLiteral("0 Algsaldo: 100.00 0.00 100.00 | 100.00 0.00 100.00 "),
                           QStringLiteral("1 Arve 5: 30.00 0.00 130.00 | 30.00 0.00 130.00 EUR"),
                           QStringLiteral("1 Dollariarve: 40.00 0.00 170.00 | 50.00 0.00 180.00 USD"),
                           QStringLiteral("2 Käive ja lõppsaldo: 70.00 0.00 170.00 | 80.00 0.00 180.00 ")}));
    // The journal rows carry their entry; the opening and closing rows none.
    dm->quResRead->first();
    EXPECT_TRUE(dm->quResRead->value(QStringLiteral("HEAD_ID")).isNull());
    dm->quResRead->next();
    // The first journal row is "Arve 5", and HEAD_ID holds the number of that entry.
    EXPECT_EQ(dm->quResRead->value(QStringLiteral("HEAD_ID")).toInt(), 5);

    // Beeta has no rows in January, yet its opening and closing rows are still given, both at -40.
    pais.next();
    EXPECT_EQ(rowLines(*dm->quResRead),
              (QStringList{QStringLiteral("0 Algsaldo: 0.00 40.00 -40.00 | 0.00 40.00 -40.00 "),
                           QStringLiteral("2 Käive ja lõppsaldo: 0.00 0.00 -40.00 | 0.00 0.00 -40.00 ")}));

    // While the summary print walks the header the rows stay as they were;
    // switched off, they follow the current line again.
    dm->setTrykkimisel(true);
    pais.first();
    // The header is back on Alfa, but the two rows are still Beeta's.
    EXPECT_EQ(dm->quResRead->recordCount(), 2);
    dm->setTrykkimisel(false);
    // Switching the flag off reads the rows again by itself, with no move of the header: Alfa's
    // opening row, two journal rows and closing row.
    EXPECT_EQ(dm->quResRead->recordCount(), 4);
}

TEST_F(SubledgerBalancesData, TotalsOfOneLineInBothCurrencies) {
    auto dm = january();
    // The totals are for the current header line, so the header is positioned before they are
    // opened. Unlike the rows, this query is opened by the test itself.
    dm->quResPais->first();
    auto& koond = *dm->quKoondReskontrale;
    koond.open();
    EXPECT_EQ(QStringList({shownAmount(koond, "ALGSALDO"), shownAmount(koond, "D_SUM"),
                           shownAmount(koond, "LOPPSALDO"), shownAmount(koond, "D_SUM_VAL"),
                           shownAmount(koond, "LOPPSALDO_VAL")}),
              QStringList({QStringLiteral("100.00"), QStringLiteral("70.00"), QStringLiteral("170.00"),
                           QStringLiteral("80.00"), QStringLiteral("180.00")}));
}

TEST_F(SubledgerBalancesData, CurrencyLinesBetweenTheLineAndItsRows) {
    auto dm = january<TdmReskontraVal>();
    auto& val = *dm->quResVal;
    // The header was not moved after january opened it, so these are the currency lines of its
    // first line, Alfa.
    ASSERT_TRUE(val.isActive());
    QStringList lines;
    for (val.first(); !val.eof(); val.next())
        lines << QStringLiteral("%1: %2 %3 %4 | %5 %6 %7")
                     .arg(val.value(QStringLiteral("VAL_KOOD")).toString().trimmed(),
                          shownAmount(val, "ALGSALDO"), shownAmount(val, "D_SUM"),
                          shownAmount(val, "LOPPSALDO"), shownAmount(val, "ALGSALDO_VAL"),
                          shownAmount(val, "D_SUM_VAL"), shownAmount(val, "LOPPSALDO_VAL"));
    // The currency lines add up to Alfa's header line: closing 130 + 40 = 170, and 130 + 50 = 180
    // in the rows' own currencies.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("EUR: 100.00 30.00 130.00 | 100.00 30.00 130.00"),
                                  QStringLiteral("USD: 0.00 40.00 40.00 | 0.00 50.00 50.00")}));
    // The rows belong to the current currency line only.
    val.last();
    // The opening row is present even at zero, and the running balance starts anew for the
    // currency: 40, not the 170 reached over all currencies.
    EXPECT_EQ(rowLines(*dm->quResRead),
              (QStringList{QStringLiteral("0 Algsaldo: 0.00 0.00 0.00 | 0.00 0.00 0.00 "),
                           QStringLiteral("1 Dollariarve: 40.00 0.00 40.00 | 50.00 0.00 50.00 USD"),
                           QStringLiteral("2 Käive ja lõppsaldo: 40.00 0.00 40.00 | 50.00 0.00 50.00 ")}));
    // During the summary print the currency lines keep following the header;
    // the rows of another line are closed, not read again.
    dm->setTrykkimisel(true);
    dm->quResPais->next();
    EXPECT_EQ(val.recordCount(), 1);
    // Here the plain module differs: it keeps the old rows during the print, while this one closes
    // them once the line they belong to is left.
    EXPECT_FALSE(dm->quResRead->isActive());
    dm->setTrykkimisel(false);
    // Clearing the flag opens the rows again for the line the header has reached in the meantime.
    EXPECT_EQ(dm->quResRead->recordCount(), 2) << "Beeta's opening and closing rows";
}

} // namespace
} // namespace zq::test
