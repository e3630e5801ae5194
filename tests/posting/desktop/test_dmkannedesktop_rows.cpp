// Rows of the journal desktop: the amount that balances a new row, typed
// dimension codes through the broker's pickers, commits after each row, and
// the preferences the module copies.

#include "core/db/field.h"
#include "core/db/transaction.h"
#include "ledger/journal/kanne_sums.h"
#include "tests/posting/desktop/desktop_fixture.h"
#include "ui/lookup/otsija_viide.h"

#include <QPointer>

namespace zq::test {
namespace {

class DesktopRows : public DesktopTest {
protected:
    void setRowAmount(const char* field, const QString& amount) {
        // The amount goes in as a decimal, never as a double, so that 100.005 is exactly half a
        // cent when it is rounded.
        rows().setValue(QLatin1String(field), QVariant::fromValue(zq::Decimal::fromString(amount)));
    }
    // A row set by the program: account, currency and one amount.
    void programRow(const QString& konto, const QString& val, const char* field, const QString& amount) {
        rows().append();
        rows().setValue(QStringLiteral("KONTO_NR"), konto);
        rows().setValue(QStringLiteral("VAL_KOOD"), val);
        // The appended row may already carry a balancing amount. Without clearing both sides, a
        // debit row after another debit would keep the suggested credit beside its own amount.
        rows().fieldByName(QStringLiteral("K_SUM_VAL")).clear();
        rows().fieldByName(QStringLiteral("D_SUM_VAL")).clear();
        setRowAmount(field, amount);
        rows().post();
    }
    QString rowAmount(const char* field) {
        const QVariant v = rows().value(QLatin1String(field));
        // A null amount gives an empty string and a stored zero gives its digits, so callers that
        // treat them alike have to test for both.
        return v.isNull() ? QString() : zq::Decimal::fromVariant(v)->toString();
    }
};

// `rows` are posted first; `deebet`, `kreedit` and `val` are what the next new row should then
// hold. An empty amount stands for null or zero.
struct BalanceCase {
    const char* name;
    QStringList rows; // "VAL D|K amount"
    QString deebet, kreedit, val;
    QString headVal; // the entry's currency; empty: as a new entry has it
};

TEST_F(DesktopRows, NewRowGetsTheBalancingAmount) {
    // A debit of 100.005 suggests a credit of 100.00, since half a cent goes to the even cent.
    // Debit 5 against credit 25 suggests a debit of 20.00. With EUR 10 against USD 5 there is no
    // common currency to balance in, so no amount is suggested.
    const BalanceCase cases[] = {
        {"debits above credits, half a cent to even",
         {QStringLiteral("EUR D 100.005")},
         {},
         QStringLiteral("100.00"),
         QStringLiteral("EUR")},
        {"credits above debits",
         {QStringLiteral("EUR D 5"), QStringLiteral("EUR K 25")},
         QStringLiteral("20.00"),
         {},
         QStringLiteral("EUR")},
        {"one foreign currency",
         {QStringLiteral("USD D 12.5")},
         {},
         QStringLiteral("12.50"),
         QStringLiteral("USD"),
         QStringLiteral("USD")},
        {"balanced", {QStringLiteral("EUR D 7"), QStringLiteral("EUR K 7")}, {}, {}, QStringLiteral("EUR")},
        {"mixed currencies: the entry's currency, not the row's before",
         {QStringLiteral("EUR D 10"), QStringLiteral("USD K 5")},
         {},
         {},
         QStringLiteral("EUR"),
         QStringLiteral("EUR")},
        {"no rows", {}, {}, {}, QStringLiteral("EUR")},
    };
    for (const BalanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        newEntry();
        if (!c.headVal.isEmpty()) {
            setHead("VAL_KOOD", c.headVal);
            // setHead leaves the head in edit, so it is posted before rows are added that take
            // over its currency.
            head().post();
        }
        for (const QString& r : c.rows) {
            // "EUR K 25" splits into currency, side and amount; anything other than D counts as
            // credit.
            const QStringList p = r.split(u' ');
            programRow(QStringLiteral("1200"), p[0], p[1] == QLatin1String("D") ? "D_SUM_VAL" : "K_SUM_VAL",
                       p[2]);
        }
        // Appending is the step under test: it alone has to fill in the amount and currency, as
        // nothing else is set on this row.
        rows().append();
        // Null and zero both become an empty string, and other amounts are brought to two
        // decimals, so 12.5 compares equal to the expected 12.50.
        auto amount = [this](const char* f) {
            const QString t = rowAmount(f);
            return t.isEmpty() || zq::Decimal::fromString(t).isZero()
                       ? QString()
                       : zq::Decimal::fromString(t).rescaled(2).toString();
        };
        EXPECT_EQ(amount("D_SUM_VAL"), c.deebet);
        EXPECT_EQ(amount("K_SUM_VAL"), c.kreedit);
        EXPECT_EQ(rows().value(QStringLiteral("VAL_KOOD")).toString().trimmed(), c.val);
        // The new row was never posted, so it is dropped before its entry is cancelled.
        rows().cancel();
        kanne->CancelKanne(true);
    }
}

TEST_F(DesktopRows, ARowWithAnAmountIsNotPrefilled) {
    newEntry();
    programRow(QStringLiteral("1200"), QStringLiteral("EUR"), "D_SUM_VAL", QStringLiteral("40"));
    rows().append();
    setRowAmount("D_SUM_VAL", QStringLiteral("3"));
    // The rows so far would call for a credit of 40. As the new row already has a debit of 3, the
    // call has to leave that alone and put nothing on the credit side.
    kanne->FillBalancingAmount();
    EXPECT_EQ(zq::Decimal::fromString(rowAmount("D_SUM_VAL")), zq::Decimal::fromString(u"3"));
    EXPECT_TRUE(rows().fieldByName(QStringLiteral("K_SUM_VAL")).isNull() ||
                zq::Decimal::fromString(rowAmount("K_SUM_VAL")).isZero());
}

TEST_F(DesktopRows, TypedCodesGoThroughTheBrokersPickersInTheEntryTransaction) {
    // What a picker was called with: its operation, the typed text, the extra argument and the
    // transaction it was to work in.
    struct Seen {
        QString operation, text, argument;
        zq::db::Transaction* tr = nullptr;
    };
    QList<Seen> seen;
    // Builds a picker that notes its call and returns a fixed answer. The operation and answer are
    // copied into it but `seen` is held by reference, so these pickers must not be called once the
    // test body has ended.
    auto picker = [&seen](const QString& operation, const QString& answer) {
        return [&seen, operation, answer](zq::ui::LookupRequest& r, const QString& argument) {
            seen.append({operation, r.searchText, argument, r.transaction});
            return answer;
        };
    };
    // The answer has a trailing blank, as a padded code would; the comparison below trims the
    // stored value.
    otsija->setPicker(QStringLiteral("PickKonto"),
                      picker(QStringLiteral("PickKonto"), QStringLiteral("4000 ")));
    otsija->setPicker(QStringLiteral("PickAllkonto"),
                      picker(QStringLiteral("PickAllkonto"), QStringLiteral("2")));
    otsija->setPicker(QStringLiteral("FindValuuta"),
                      picker(QStringLiteral("FindValuuta"), QStringLiteral("USD")));
    otsija->setPicker(QStringLiteral("PickLeping"),
                      picker(QStringLiteral("PickLeping"), QStringLiteral("1")));
    otsija->setPicker(QStringLiteral("PickProjekt"),
                      picker(QStringLiteral("PickProjekt"), QStringLiteral("3")));
    otsija->setPicker(QStringLiteral("PickRVKlass"),
                      picker(QStringLiteral("PickRVKlass"), QStringLiteral("1")));
    newEntry();
    rows().append();
    const struct {
        const char* field;
        QString typed, stored, operation, argument;
    } cases[] = {
        {"KONTO_NR", QStringLiteral("müük"), QStringLiteral("4000"), QStringLiteral("PickKonto"), {}},
        {"VAL_KOOD", QStringLiteral("usd"), QStringLiteral("USD"), QStringLiteral("FindValuuta"), {}},
        {"LEPING_ID", QStringLiteral("L-2026/01"), QStringLiteral("1"), QStringLiteral("PickLeping"), {}},
        // Part of a name: the list decides (a whole code or name would not ask).
        {"PROJEKT_ID", QStringLiteral("remo"), QStringLiteral("3"), QStringLiteral("PickProjekt"), {}},
        {"RVK_ID", QStringLiteral("äri"), QStringLiteral("1"), QStringLiteral("PickRVKlass"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Emptied for each field, so that a size of 1 below means this field asked exactly once.
        seen.clear();
        rows().fieldByName(QLatin1String(c.field)).setText(c.typed);
        EXPECT_EQ(rows().value(QLatin1String(c.field)).toString().trimmed(), c.stored);
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen[0].operation, c.operation);
        EXPECT_EQ(seen[0].text, c.typed);
        // Compares addresses: the picker has to get the entry's own transaction, not an equal one.
        // In another transaction a lookup would not see the entry's uncommitted changes.
        EXPECT_EQ(seen[0].tr, &kanne->trKanne());
    }
    // The sub-account is chosen among those of the row's account.
    rows().setValue(QStringLiteral("KONTO_NR"), QStringLiteral("1200"));
    seen.clear();
    rows().fieldByName(QStringLiteral("ALLKONTO_NR")).setText(QStringLiteral("saare"));
    EXPECT_EQ(rows().value(QStringLiteral("ALLKONTO_NR")).toInt(), 2);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].argument, QStringLiteral("1200"));
    EXPECT_EQ(seen[0].tr, &kanne->trKanne());

    // The person is the engine's to set, without a picker.
    seen.clear();
    rows().fieldByName(QStringLiteral("ISIK_ID")).setText(QStringLiteral("1"));
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(rows().value(QStringLiteral("ISIK_ID")).toInt(), 1);

    // A cancelled account picker changes nothing.
    otsija->setPicker(QStringLiteral("PickKonto"), picker(QStringLiteral("PickKonto"), QString()));
    // The empty answer stands for a cancel: the typed text is not stored and 1200 stays.
    rows().fieldByName(QStringLiteral("KONTO_NR")).setText(QStringLiteral("midagi"));
    EXPECT_EQ(rows().value(QStringLiteral("KONTO_NR")).toString().trimmed(), QStringLiteral("1200"));

    // While the module sets fields itself the text is stored as it is.
    seen.clear();
    // While this is set, typed text skips the pickers. It has to be cleared again straight after,
    // or later typing would be stored without a lookup.
    kanne->RowTextGuard = true;
    rows().fieldByName(QStringLiteral("KONTO_NR")).setText(QStringLiteral("4000"));
    kanne->RowTextGuard = false;
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(rows().value(QStringLiteral("KONTO_NR")).toString().trimmed(), QStringLiteral("4000"));
}

namespace {
// The references list as the user answers it: records what it was shown
// and chooses the given reference (an empty one cancels).
class ScriptedViitedList : public zq::lookup::TViitedListWindow {
public:
    // The list of shown texts is held by reference and must outlive the window; the answer is the
    // window's own copy.
    ScriptedViitedList(QStringList& typed, QString answer)
        : m_typed(typed)
        , m_answer(std::move(answer)) {}
    int Show(const zq::lookup::TViitedListArgs& args, QString& key) override {
        m_typed.append(args.typed);
        // A cancel returns 0 and leaves `key` untouched.
        if (m_answer.isEmpty())
            return 0;
        key = m_answer;
        return zq::lookup::kViideListOk;
    }

private:
    QStringList& m_typed;
    QString m_answer;
};
} // namespace

TEST_F(DesktopRows, TypedReferenceRunsTheReferencePick) {
    QStringList typed;
    QString answer = QStringLiteral("2");
    // The factory holds `answer` by reference and passes its value on for each window it makes, so
    // emptying the string later turns the next pick into a cancel without installing a new
    // factory.
    otsija->ViitedList = [&typed, &answer](zq::db::Transaction&) {
        return std::make_unique<ScriptedViitedList>(typed, answer);
    };
    newEntry();
    rows().append();
    rows().fieldByName(QStringLiteral("ARVE_ID")).setText(QStringLiteral("MA-2026-002"));
    ASSERT_EQ(typed, QStringList{QStringLiteral("MA-2026-002")});
    // The row stores the key that the list returned, 2, and not the typed document number.
    EXPECT_EQ(rows().value(QStringLiteral("ARVE_ID")).toString().trimmed(), QStringLiteral("2"));

    // A cancelled pick keeps the reference the row had.
    answer.clear();
    rows().fieldByName(QStringLiteral("ARVE_ID")).setText(QStringLiteral("midagi"));
    // The second text proves that the list was opened again, so the unchanged reference comes from
    // the cancel and not from a skipped pick.
    EXPECT_EQ(typed.size(), 2);
    EXPECT_EQ(rows().value(QStringLiteral("ARVE_ID")).toString().trimmed(), QStringLiteral("2"));
}

TEST_F(DesktopRows, SubAccountWithoutAccountIsRefused) {
    newEntry();
    rows().append();
    // Makes sure that the row has no account, whatever the new row was given.
    rows().fieldByName(QStringLiteral("KONTO_NR")).clear();
    try {
        rows().fieldByName(QStringLiteral("ALLKONTO_NR")).setText(QStringLiteral("2"));
        ADD_FAILURE() << "a sub-account without an account was taken";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Määra konto!"));
    }
    // The refusal has to come before anything is stored, so the field is still null after the
    // exception.
    EXPECT_TRUE(rows().fieldByName(QStringLiteral("ALLKONTO_NR")).isNull());
}

TEST_F(DesktopRows, BlankCurrencyIsTheBaseCurrencyOfTheEntryDate) {
    const struct {
        // The entry date picks the base currency, not today's date: Estonia changed from the kroon
        // to the euro at the start of 2011, so an entry of June 2010 gets EEK.
        QDate date;
        QString base;
    } cases[] = {{QDate(2026, 1, 15), QStringLiteral("EUR")}, {QDate(2010, 6, 1), QStringLiteral("EEK")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base.toStdString());
        newEntry(c.date);
        rows().append();
        // Typing an empty text must not leave the currency blank.
        rows().fieldByName(QStringLiteral("VAL_KOOD")).setText(QString());
        EXPECT_EQ(rows().value(QStringLiteral("VAL_KOOD")).toString().trimmed(), c.base);
        rows().cancel();
        kanne->CancelKanne(true);
    }
}

// A new row takes the entry's currency, else the base currency of the entry
// date, and the entry's project.
TEST_F(DesktopRows, NewRowTakesTheEntrysCurrencyAndProject) {
    // Takes the lowest project id there is instead of a fixed one. Without any project toInt gives
    // 0 and the assertion below ends the test, as the comparisons would then prove nothing.
    const int projekt =
        value(QStringLiteral("SELECT FIRST 1 PROJEKT_ID FROM PROJEKT ORDER BY PROJEKT_ID")).toInt();
    ASSERT_GT(projekt, 0);
    const struct {
        const char* name;
        QDate date;
        QVariant headVal;
        QString expected;
    } cases[] = {
        {"entry in USD", QDate(2026, 1, 15), QStringLiteral("USD"), QStringLiteral("USD")},
        {"no entry currency", QDate(2026, 1, 15), QVariant(), QStringLiteral("EUR")},
        {"no entry currency before the euro", QDate(2010, 6, 1), QVariant(), QStringLiteral("EEK")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        newEntry(c.date);
        // The null value in the last two cases removes the entry's currency, which forces the
        // fallback to the base currency of the date.
        setHead("VAL_KOOD", c.headVal);
        setHead("PROJEKT_ID", projekt);
        head().post();
        rows().append();
        EXPECT_EQ(rows().value(QStringLiteral("VAL_KOOD")).toString().trimmed(), c.expected);
        EXPECT_EQ(rows().value(QStringLiteral("PROJEKT_ID")).toInt(), projekt);
        rows().cancel();
        kanne->CancelKanne(true);
    }
}

// The origin shows its name only above manual entries; editing shows the number.
TEST_F(DesktopRows, OriginShowsItsName) {
    newEntry();
    // Origins 0 and 1 are displayed as blank and 21 by name. The number remains the edit text in
    // all three, and a null origin is blank in both.
    const struct {
        QVariant paritolu;
        QString display, edit;
    } cases[] = {
        {QVariant(), QString(), QString()},
        {0, QString(), QStringLiteral("0")},
        {1, QString(), QStringLiteral("1")},
        {21, QStringLiteral("Päritolu: ") + zq::ledger::TdmZQMainData::GetKandeParitoluNimi(21),
         QStringLiteral("21")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paritolu.toString().toStdString());
        setHead("PARITOLU", c.paritolu);
        zq::db::Field& f = head().fieldByName(QStringLiteral("PARITOLU"));
        EXPECT_EQ(f.displayText(), c.display);
        EXPECT_EQ(f.text(), c.edit);
    }
    // The expected text above is built with the same function, so an empty name would pass there
    // with the bare prefix; this rules that out.
    EXPECT_FALSE(zq::ledger::TdmZQMainData::GetKandeParitoluNimi(21).isEmpty());
    // The head is still in edit from setHead, so the change is dropped before the entry is
    // cancelled.
    head().cancel();
    kanne->CancelKanne(true);
}

TEST_F(DesktopRows, EachRowIsCommittedWhenThePreferenceAsks) {
    // Reads outside the entry's transaction, so rows that are not yet committed do not count:
    // without the preference it stays at 0 although the entry has rows.
    auto committedRows = [this](int headId) {
        return value(QStringLiteral("SELECT COUNT(*) FROM KANDE_READ WHERE HEAD_ID = :H"),
                     {{QStringLiteral("H"), headId}})
            .toInt();
    };
    for (const bool kpap : {false, true}) {
        SCOPED_TRACE(kpap ? "KPAP" : "no KPAP");
        setPreference(QStringLiteral("cbKPAP"), kpap ? QStringLiteral("true") : QStringLiteral("false"));
        const int id = newEntry();
        addRow(QStringLiteral("1200"), QStringLiteral("EUR"), QStringLiteral("10"), {});
        EXPECT_EQ(committedRows(id), kpap ? 1 : 0);
        // A batch run commits nothing row by row.
        kanne->IsPosting = true;
        // This row stays uncommitted even with the preference on, so the count remains 1, but the
        // credit total already includes it.
        addRow(QStringLiteral("4000"), QStringLiteral("EUR"), {}, QStringLiteral("10"));
        kanne->IsPosting = false;
        EXPECT_EQ(committedRows(id), kpap ? 1 : 0);
        // The totals follow every row.
        EXPECT_EQ(kanne->Sums().SumDeebet(), zq::Decimal::fromString(u"10"));
        EXPECT_EQ(kanne->Sums().SumKreedit(), zq::Decimal::fromString(u"10"));
        // A deleted row: the totals drop it, and the commit takes both rows'
        // state (the second row was never committed on its own).
        addRow(QStringLiteral("1200"), QStringLiteral("EUR"), QStringLiteral("4"), {});
        // The commit after the third row takes the waiting second row along, so the count goes
        // from 1 straight to 3.
        EXPECT_EQ(committedRows(id), kpap ? 3 : 0);
        EXPECT_EQ(kanne->Sums().SumDeebet(), zq::Decimal::fromString(u"14"));
        // The current row is the debit of 4 just added. The debit total falls from 14 to 10, and
        // with the preference on the deletion is committed at once, leaving 2.
        kanne->DeleteCurrentRow();
        EXPECT_EQ(kanne->Sums().SumDeebet(), zq::Decimal::fromString(u"10"));
        EXPECT_EQ(committedRows(id), kpap ? 2 : 0);
        // With 10 on both sides the entry balances again, so it posts without a question.
        ASSERT_EQ(kanne->PostKanne(true), 0);
        ASSERT_EQ(kanne->CloseKanne(true), 0);
    }
}

TEST_F(DesktopRows, CopiesTheDateSeparatorsAndWarningDays) {
    const struct {
        QString paevi;
        bool written;
        int days;
    } cases[] = {{{}, false, 365},
                 {QStringLiteral("30"), true, 30},
                 {QString(), true, -1},
                 {QStringLiteral("-5"), true, -1},
                 {QStringLiteral("007"), true, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paevi.toStdString());
        if (c.written)
            setPreference(QStringLiteral("edPaevi"), c.paevi);
        setPreference(QStringLiteral("edDateSep"), QStringLiteral("./"));
        // The module copies these preferences when it is made, so a new one is needed after each
        // change.
        makeKanne();
        EXPECT_EQ(kanne->DateWarningDays, c.days);
        EXPECT_EQ(kanne->DateSeparatorText, QStringLiteral("./"));
    }
}

} // namespace
} // namespace zq::test
