/*
 * Drives the row and header fields of a journal entry and checks what a change in one field does
 * to the others: amounts, currency, base amounts, dates, account and project. Most tests open an
 * entry through newRow, which leaves one unposted row current, then change fields and read the
 * results back through row(). Two ways of writing matter here: setText goes through the handling
 * of typed input, such as sums, short dates and account checks, while setValue stores a ready
 * value and still triggers the recalculation of the base amount.
 */
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "tests/ledger/journal/kanne_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::util::DialogAnswer;

class KanneRows : public KanneTest {
protected:
    void SetUp() override {
        KanneTest::SetUp();
        // A plain QObject has no such property, so this creates a dynamic one; the tests need no
        // real widget to stand in for an entry window.
        form.setProperty("visible", true);
    }
    // A new entry dated kuup with one empty row in insert state.
    zq::db::QueryDataSet& newRow(const QDate& kuup, const QString& val = QStringLiteral("EUR")) {
        kanne->NewKanne(0);
        // The date comes before the row because the rate, and so each base amount computed later,
        // depends on it.
        setKandeKuup(kuup);
        zq::db::QueryDataSet& rows = kanne->quKandeRead();
        rows.append();
        rows.setValue(QStringLiteral("KONTO_NR"), QStringLiteral("4000"));
        rows.setValue(QStringLiteral("VAL_KOOD"), val);
        return rows;
    }
    // Looks the field up in the current row, so after a post or a date change the caller moves the
    // cursor first.
    zq::db::Field& row(const char* name) { return kanne->quKandeRead().fieldByName(QLatin1String(name)); }
    static zq::Decimal dec(const char* text) { return zq::Decimal::fromString(QString::fromLatin1(text)); }

    QObject form;
};

TEST_F(KanneRows, TypedArithmeticNeedsAWindowAndClearsTheOtherSide) {
    kanne->AttachForm(&form);
    newRow(QDate(2025, 7, 1));
    // The credit side is filled first so that its clearing by the debit entry below can be seen.
    row("K_SUM_VAL").setValue(dec("5").toVariant());
    row("D_SUM_VAL").setText(QStringLiteral("100+20*2"));
    EXPECT_EQ(row("D_SUM_VAL").asDecimal(), dec("140"));
    EXPECT_EQ(row("D_SUM").asDecimal(), dec("140"));
    EXPECT_TRUE(row("K_SUM_VAL").isNull());
    EXPECT_TRUE(row("K_SUM").isNull());
    kanne->quKandeRead().cancel();

    // Without a window the sum is refused as text, but a plain number is still accepted and
    // rounded to cents.
    kanne->AttachForm(nullptr);
    newRow(QDate(2025, 7, 1));
    try {
        row("D_SUM_VAL").setText(QStringLiteral("100+20*2"));
        FAIL() << "no error";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'100+20*2' ei ole sobiv arv"));
    }
    row("D_SUM_VAL").setText(QStringLiteral("12.345"));
    EXPECT_EQ(row("D_SUM_VAL").asDecimal(), dec("12.34")); // half to even
}

// Ties go to the even cent: 0.125 gives 0.12, yet 0.135 gives 0.14. For dollars the amount is
// divided by the rate before rounding: 1 / 1.1720 = 0.8532, stored as 0.85.
TEST_F(KanneRows, BaseAmountsAreRoundedHalfToEvenAtTheRowRate) {
    struct Case {
        const char* val;
        const char* amount;
        const char* base;
    };
    // 1 USD = 1 / 1.1720 EUR from 30.06.2025.
    const Case cases[] = {
        {"EUR", "0.125", "0.12"},   {"EUR", "0.135", "0.14"},    {"EUR", "10.005", "10.00"},
        {"EUR", "10.015", "10.02"}, {"USD", "117.20", "100.00"}, {"USD", "1", "0.85"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.val) + " " + c.amount);
        newRow(QDate(2025, 7, 1), QLatin1String(c.val));
        row("D_SUM_VAL").setValue(dec(c.amount).toVariant());
        EXPECT_EQ(row("D_SUM").asDecimal(), dec(c.base));
        // Drops the pending row and then its entry, so each case starts from a new one.
        kanne->quKandeRead().cancel();
        kanne->CancelKanne(true);
    }
}

TEST_F(KanneRows, CurrencyAndEntryDateChangesRecomputeTheBase) {
    zq::db::QueryDataSet& rows = newRow(QDate(2025, 7, 1), QStringLiteral("USD"));
    row("K_SUM_VAL").setValue(dec("117.20").toVariant());
    EXPECT_EQ(row("K_SUM").asDecimal(), dec("100.00"));
    // Typed codes are trimmed and put in upper case. In euros the base equals the amount, hence
    // 117.20 below.
    row("VAL_KOOD").setText(QStringLiteral(" eur "));
    EXPECT_EQ(row("VAL_KOOD").asString(), QStringLiteral("EUR"));
    EXPECT_EQ(row("K_SUM").asDecimal(), dec("117.20"));
    row("VAL_KOOD").setValue(QStringLiteral("USD"));
    // Posting first makes the date change reach a stored row, not one still being edited: 117.20 /
    // 1.0321 = 113.5549, so 113.55.
    rows.post();
    // A date with another USD rate (1.0321 from 2.1.2025) recomputes every row.
    setKandeKuup(QDate(2025, 3, 1));
    rows.first();
    EXPECT_EQ(row("K_SUM").asDecimal(), dec("113.55"));
    EXPECT_EQ(row("PVAL_KOOD").asString(), QStringLiteral("EUR"));
}

// Estonia changed to the euro on 1.1.2011, so moving the entry back to the last kroon day changes
// the base currency of the head and its rows. The row stays in euros and its base becomes 10 *
// 15.6466 = 156.466, rounded to 156.47.
TEST_F(KanneRows, EntryDateBefore2011SwitchesTheBaseCurrencyToKroons) {
    zq::db::QueryDataSet& rows = newRow(QDate(2011, 1, 3));
    row("D_SUM_VAL").setValue(dec("10").toVariant());
    rows.post();
    setKandeKuup(QDate(2010, 12, 31));
    EXPECT_EQ(kanne->quKandeHead().value(QStringLiteral("PVAL_KOOD")).toString(), QStringLiteral("EEK"));
    rows.first();
    EXPECT_EQ(row("PVAL_KOOD").asString(), QStringLiteral("EEK"));
    EXPECT_EQ(row("D_SUM").asDecimal(), dec("156.47")); // 15.6466 kroons for a euro
}

TEST_F(KanneRows, RateWithoutEntryDateOrCurrencyRaises) {
    // The null string replaces the default EUR, leaving the row without a currency to find a rate
    // for.
    newRow(QDate(2025, 7, 1), QString());
    EXPECT_THROW(kanne->GetRowKurss(), zq::util::EZQError);
    row("VAL_KOOD").setValue(QStringLiteral("EUR"));
    EXPECT_EQ(kanne->GetRowKurss(), zq::Decimal::fromInt(1));
}

TEST_F(KanneRows, DatesInShortFormsAndDayCounts) {
    kanne->DateWarningDays = -1; // no question about far dates
    kanne->NewKanne(0);
    zq::db::QueryDataSet& head = kanne->quKandeHead();
    head.edit();
    zq::db::Field& dok = head.fieldByName(QStringLiteral("DOK_KUUP"));
    zq::db::Field& makse = head.fieldByName(QStringLiteral("MAKSE_KUUP"));
    // With both the entry date and the document date empty, "+14" has no day to count from: the
    // field stays null and a message says so.
    head.fieldByName(QStringLiteral("KANDE_KUUP")).clear();
    dok.clear();
    makse.setText(QStringLiteral("+14"));
    EXPECT_TRUE(makse.isNull());
    EXPECT_EQ(dialogs.Messages().value(0), QStringLiteral("Lähtekuupäev väärtustamata"));
    dok.setText(QStringLiteral("1.3.2025"));
    EXPECT_EQ(dok.asDate(), QDate(2025, 3, 1));
    makse.setText(QStringLiteral("+14"));
    EXPECT_EQ(makse.asDate(), QDate(2025, 3, 15));
    // Counted from the document date 1.3.2025, not from the 15.3.2025 already in the field, which
    // would give 14.3.2025.
    makse.setText(QStringLiteral("-1"));
    EXPECT_EQ(makse.asDate(), QDate(2025, 2, 28));
    makse.setText(QStringLiteral("+x"));
    EXPECT_EQ(makse.asDate(), QDate(2025, 2, 28));
    EXPECT_TRUE(dialogs.Messages().last().contains(QStringLiteral("ega päevade arvule")));
    // Eight digits are read as day, month and year; 31 February does not exist, so the previous
    // date stays.
    dok.setText(QStringLiteral("31022025"));
    EXPECT_EQ(dok.asDate(), QDate(2025, 3, 1));
    EXPECT_TRUE(dialogs.Messages().last().contains(QStringLiteral("ei ole sobiv väärtus kuupäevale")));
    head.fieldByName(QStringLiteral("KANDE_KUUP")).setText(QStringLiteral("05.06.2025"));
    dok.setText(QString()); // an empty document date takes the entry date
    EXPECT_EQ(dok.asDate(), QDate(2025, 6, 5));
}

TEST_F(KanneRows, AFarDateIsConfirmedFirst) {
    kanne->NewKanne(0);
    zq::db::QueryDataSet& head = kanne->quKandeHead();
    head.edit();
    zq::db::Field& dok = head.fieldByName(QStringLiteral("DOK_KUUP"));
    dok.setValue(QDate(2025, 1, 1));
    dialogs.Answer(DialogAnswer::No, QStringLiteral("ootamatult erinev"));
    // Only one day from the stored date, yet the question still comes, so closeness to the old
    // value does not prevent it. The answer No keeps the old date.
    dok.setText(QStringLiteral("2.1.2025"));
    EXPECT_EQ(dok.asDate(), QDate(2025, 1, 1));
    dok.setText(QDate::currentDate().toString(QStringLiteral("d.M.yyyy")));
    EXPECT_EQ(dok.asDate(), QDate::currentDate()); // today never asks
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(KanneRows, RowFieldTextRefreshesTheCachedDimension) {
    exec({QStringLiteral("INSERT INTO PROJEKT (PROJEKT_ID, NIMI) VALUES (901, 'Vana nimi')")});
    newRow(QDate(2025, 7, 1));
    kanne->SetRowFieldText(QStringLiteral("PROJEKT_ID"), QStringLiteral("901"));
    EXPECT_EQ(kanne->Caches().GetProjektNimi(), QStringLiteral("Vana nimi"));
    // Changes the table behind the cache, which goes on giving the old name until the field text
    // is set again, even to the same project number.
    exec({QStringLiteral("UPDATE PROJEKT SET NIMI = 'Uus nimi' WHERE PROJEKT_ID = 901")});
    EXPECT_EQ(kanne->Caches().GetProjektNimi(), QStringLiteral("Vana nimi"));
    kanne->SetRowFieldText(QStringLiteral("PROJEKT_ID"), QStringLiteral("901"));
    EXPECT_EQ(kanne->Caches().GetProjektNimi(), QStringLiteral("Uus nimi"));
    EXPECT_EQ(row("PROJEKT_ID").asInteger(), 901);
}

// An unknown account raises, while a known one passes without being written: the row keeps the
// 4000 set by newRow. Code that needs the account stored cannot rely on setText alone.
TEST_F(KanneRows, UnknownTypedAccountIsRefused) {
    newRow(QDate(2025, 7, 1));
    EXPECT_THROW(row("KONTO_NR").setText(QStringLiteral("9999")), zq::util::EZQError);
    row("KONTO_NR").setText(QStringLiteral("1200")); // validates only
    EXPECT_EQ(row("KONTO_NR").asString().trimmed(), QStringLiteral("4000"));
}

// A leading space does not prevent a match, and an unknown code comes back unchanged instead of
// raising.
TEST_F(KanneRows, DocumentTypeNames) {
    EXPECT_EQ(kanne->GetDokTyypName(QStringLiteral("OAR")), QStringLiteral("Arve"));
    EXPECT_EQ(kanne->GetDokTyypName(QStringLiteral(" KVO")), QStringLiteral("Kassaorder"));
    EXPECT_EQ(kanne->GetDokTyypName(QStringLiteral("SMK")), QStringLiteral("Maksekorraldus"));
    EXPECT_EQ(kanne->GetDokTyypName(QStringLiteral("XYZ")), QStringLiteral("XYZ"));
}

} // namespace
} // namespace zq::test
