// The posting run: a document's values turned into an entry by its posting
// description, through the open company's entry procedures.

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "ledger/autopost/contdesc.h"
#include "tests/ledger/journal/kanne_fixture.h"
#include "tests/support/error_of.h"
#include "tests/support/konteeri_vars.h"

#include <gtest/gtest.h>

#include <map>

using zq::autopost::ContDesc;
using zq::autopost::ContInpVar;
using zq::autopost::ContVarGroup;
using zq::autopost::ContVariableDesc;
using zq::autopost::TRowDesc;
using zq::util::VarData;

namespace zq::test {
namespace {

// One sales document: its header values and its item lines, answered to the
// engine through a variable source as a document class would.
struct SalesDocument {
    // Day and month are both single digits, so a padded date part differs from a plain one:
    // KUUP.dd gives 05 where KUUP.d gives 5.
    QDate kuup = QDate(2026, 3, 5);
    QString dokNr = QStringLiteral("A-17");
    QString partner = QStringLiteral("Ostja AS");
    struct Line {
        // The rate is a percentage, not a fraction: 24 stands for 24 %, and the description's VAT
        // formula divides it by 100.
        double neto, kmProtsent;
    };
    std::vector<Line> lines;
    // Index of the line the READ.* values are taken from. The three callbacks share it: first sets
    // it to 0, next moves it on and get reads it, so a test that replaces first has to reset it
    // itself.
    size_t current = 0;

    // The callbacks keep a pointer to this document, so it must outlive their use and must not be
    // moved or copied in place of the original. Calling install again puts all three back after a
    // test has replaced or cleared one.
    void install(KonteeriVars& vars) {
        vars.first = [this](ContVarGroup&) {
            // Answering false for an empty document keeps the engine from asking for READ.*
            // values, which would throw from at() with no line to read.
            current = 0;
            return !lines.empty();
        };
        // The index moves before the comparison. With three lines the answers are true at 1, true
        // at 2 and false at 3, and after that last answer the index is past the end until first
        // runs again.
        vars.next = [this](ContVarGroup&) { return ++current < lines.size(); };
        // A name that is not listed here leaves the variable as it was; no error is raised. Names
        // are compared whole, group prefix included.
        vars.get = [this](ContInpVar& v) {
            const QString& n = v.name();
            if (n == QLatin1String("KUUP"))
                v.SetAsDateTime(QDateTime(kuup, QTime()));
            else if (n == QLatin1String("DOK_NR"))
                v.SetAsString(dokNr);
            else if (n == QLatin1String("PARTNER"))
                v.SetAsString(partner);
            else if (n == QLatin1String("READ.NETO"))
                v.SetAsDouble(lines.at(current).neto);
            else if (n == QLatin1String("READ.KM_PROTSENT"))
                v.SetAsDouble(lines.at(current).kmProtsent);
        };
    }
};

// Gives the text of what f throws, or "<no error>" when it throws nothing, so a result can be
// compared without a separate check that something was thrown.
template <typename F> QString errorOf(F&& f) {
    return QString::fromStdString(ErrorOf(std::forward<F>(f)));
}

// An amount as a short number, "-" for none.
QString amountText(const QVariant& v) {
    // A null amount has no decimal and shows as "-", while a zero shows as "0", so the two stay
    // distinct in the expected rows. The default number format drops trailing zeros and keeps six
    // significant digits: 3.60 becomes 3.6, but 12345.67 would become 12345.7.
    const auto d = zq::Decimal::fromVariant(v);
    return d ? QString::number(d->toDouble()) : QStringLiteral("-");
}

// A non-empty hiddenDefault makes the variable a hidden one, worked out from that formula. Without
// it the variable is an open input that the document's get callback is expected to fill.
void addVar(ContVarGroup& g, const QString& name, int type, const QString& hiddenDefault = {}) {
    auto* v = new ContVariableDesc;
    v->VarName = name;
    v->DataType = type;
    if (!hiddenDefault.isEmpty()) {
        v->Hidden = true;
        v->DefaultValue = hiddenDefault;
    }
    g.Variables.Add(v);
}

// Passing -1 adds the row after the existing ones, so the order of the calls is the order in which
// the group writes its rows. The returned reference is to the row inside the group; callers set
// the amounts, texts and conditions on it.
TRowDesc& descRow(ContVarGroup& g, const QString& name, const QString& konto) {
    TRowDesc& row = *g.Rows.Get(g.NewRow(-1));
    row.ReaNimi = name;
    row.Konto = konto;
    return row;
}

// A sales invoice with item lines: the header names the document, every item
// line gives its net to revenue and its VAT to the VAT account, the summary
// puts what the lines gave into the receivable.
void fillItemDescription(ContDesc& desc) {
    // The module already holds the description loaded in SetUp, and some tests fill it a second
    // time to undo a change, so whatever is there has to go first.
    desc.Clear();
    // This name is the first line of the error text of a failed row; several tests compare it
    // letter by letter.
    desc.Name = QStringLiteral("Müügiarve ridadega");
    desc.Name2 = QStringLiteral("MA");
    desc.Name3 = QStringLiteral("MYYK24");
    // The run looks for this group by its exact name and refuses to start without it; its rows
    // come before those of the item lines.
    auto* head = new ContVarGroup(QStringLiteral("HEADER_GROUP"));
    desc.Groups.Add(head);
    addVar(*head, QStringLiteral("KUUP"), VarData::Date);
    addVar(*head, QStringLiteral("DOK_NR"), VarData::String);
    addVar(*head, QStringLiteral("PARTNER"), VarData::String);
    // This is the group that is run through with the first and next callbacks, once for a document
    // line. The header and summary groups do not call them.
    auto* items = new ContVarGroup(QStringLiteral("READ"));
    desc.Groups.Add(items);
    addVar(*items, QStringLiteral("READ.NETO"), VarData::Double);
    addVar(*items, QStringLiteral("READ.KM_PROTSENT"), VarData::Double);
    // The document never answers KM; it is computed anew for a line from that line's values. A net
    // of 40 at 9 % gives 3.6, and 15 at 0 % gives 0, which the condition of the VAT row below then
    // skips.
    addVar(*items, QStringLiteral("KM"), VarData::Double,
           QStringLiteral("ROUNDCENT(READ.NETO*READ.KM_PROTSENT/100)"));
    TRowDesc& tulu = descRow(*items, QStringLiteral("TULU"), QStringLiteral("4000"));
    tulu.ReaString = QStringLiteral("Arve <#DOK_NR#> müük");
    tulu.KSumma = QStringLiteral("READ.NETO");
    TRowDesc& km = descRow(*items, QStringLiteral("KM"), QStringLiteral("2260"));
    km.UseCond = QStringLiteral("KM<>0");
    km.ReaString = QStringLiteral("Käibemaks <#READ.KM_PROTSENT#>%");
    km.KSumma = QStringLiteral("KM");
    auto* summary = new ContVarGroup(QStringLiteral("SUMMARY_GROUP"));
    desc.Groups.Add(summary);
    TRowDesc& noue = descRow(*summary, QStringLiteral("NOUE"), QStringLiteral("1200"));
    noue.ReaString = QStringLiteral("<#PARTNER#>");
    // The debit is what the credits so far exceed the debits by, so this group has to stay last.
    // For lines of 100, 40 and 15 with VAT of 24, 3.6 and 0 it is 155 + 27.6 = 182.6. With no
    // lines it is 0, and the row is still written.
    noue.DSumma = QStringLiteral("$Y$_TOTAL_K-$Y$_TOTAL_D");
    desc.Header.KandeKuupVar = QStringLiteral("KUUP");
    desc.Header.DokKuupVar = QStringLiteral("KUUP");
    desc.Header.KandeSelgitus = QStringLiteral("Müügiarve <#DOK_NR#>, <#KUUP.dd#>.<#KUUP.mm#>.<#KUUP.yyyy#>");
    desc.Header.DefVal = QStringLiteral("EUR");
    desc.Header.DokTegNrVar = QStringLiteral("DOK_NR");
    desc.Header.PartNimiVar = QStringLiteral("PARTNER");
}

// Fixture for the posting run: the module has the MYYK24 description loaded and takes its input
// values from doc through vars. A test changes the description, the lines or single callbacks,
// then opens an entry with NewKanne and calls Konteeri.
class KanneKonteeriTest : public KanneTest {
protected:
    void SetUp() override {
        KanneTest::SetUp();
        // When the description does not load, the assertion leaves SetUp before vars exists. The
        // test body is then skipped, but TearDown still runs and copes with the empty pointer.
        ASSERT_TRUE(kanne->LoadTehLiik(QStringLiteral("MYYK24")));
        vars = std::make_unique<KonteeriVars>(*kanne);
        doc.install(*vars);
    }
    void TearDown() override {
        // The variable source is built on the module, so it is let go before the base class takes
        // its own things down.
        vars.reset();
        KanneTest::TearDown();
    }
    // KONTO_NR, D_SUM, K_SUM, REA_SELGITUS of the entry's rows in their
    // order; a posted entry has the same number in the database.
    QStringList rowsOf(int headId) {
        QStringList out;
        zq::db::QueryDataSet& rows = kanne->quKandeRead();
        // This walks the module's own row set, not a copy, and leaves its cursor past the last
        // row. A test that needs a current row afterwards must position it again.
        rows.first();
        for (; !rows.eof(); rows.next())
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(rows.value(QStringLiteral("KONTO_NR")).toString().trimmed(),
                            amountText(rows.value(QStringLiteral("D_SUM"))),
                            amountText(rows.value(QStringLiteral("K_SUM"))),
                            rows.value(QStringLiteral("REA_SELGITUS")).toString());
        // State 0 is a posted entry, whose rows must all have reached the database. An entry left
        // open, state 5, is not compared.
        if (state(headId) == 0) {
            EXPECT_EQ(readCount(headId), out.size());
        }
        return out;
    }
    int readCount(int headId) {
        return value(QStringLiteral("SELECT COUNT(*) FROM KANDE_READ WHERE HEAD_ID = :H"),
                     {{QStringLiteral("H"), headId}})
            .toInt();
    }
    // Declared before vars on purpose of order: members are destroyed in reverse, so the callbacks
    // that point at this document go before it does.
    SalesDocument doc;
    // The document the module reads, made with the module.
    std::unique_ptr<KonteeriVars> vars;
};

TEST_F(KanneKonteeriTest, TheDemoSalesDescriptionPostsTheInvoice) {
    // The installed first callback stays in place and answers false for an empty list, so an item
    // group would give no rows here. The values come from the callback below, which replaces the
    // document's own.
    doc.lines = {};
    vars->get = [](ContInpVar& v) {
        std::map<QString, QVariant> values = {
            {QStringLiteral("KUUP"), QDate(2026, 7, 10)},
            {QStringLiteral("MAKSE_KUUP"), QDate(2026, 7, 24)},
            {QStringLiteral("DOK_NR"), QStringLiteral("MA-5")},
            {QStringLiteral("PARTNER"), QStringLiteral("Ostja OÜ")},
            {QStringLiteral("NETO"), 250.0},
            {QStringLiteral("KM_PROTSENT"), 24.0},
        };
        auto it = values.find(v.name());
        if (it == values.end())
            return;
        // The stored type picks the setter: dates go in as midnight of the day, numbers as doubles
        // and the rest as text.
        if (it->second.typeId() == QMetaType::QDate)
            v.SetAsDateTime(QDateTime(it->second.toDate(), QTime()));
        else if (it->second.typeId() == QMetaType::Double)
            v.SetAsDouble(it->second.toDouble());
        else
            v.SetAsString(it->second.toString());
    };
    // The demo company has the description's VAT code: nothing is asked.
    const int id = kanne->NewKanne(0);
    ASSERT_GT(id, 0);
    kanne->Konteeri(true);
    EXPECT_EQ(state(id), 0);
    // The VAT is 250 * 24 / 100 = 60 and the receivable is 250 + 60 = 310, so debit and credit
    // balance.
    EXPECT_EQ(rowsOf(id), (QStringList{QStringLiteral("1200 310 - Arve MA-5 Ostja OÜ"),
                                       QStringLiteral("4000 - 250 Arve MA-5 Ostja OÜ"),
                                       QStringLiteral("2260 - 60 Käibemaks, arve MA-5")}));
    zq::db::QueryDataSet& head = kanne->quKandeHead();
    EXPECT_EQ(head.value(QStringLiteral("KANDE_SELGITUS")).toString(), QStringLiteral("Müügiarve MA-5"));
    EXPECT_EQ(head.value(QStringLiteral("DOK_TEG_NR")).toString().trimmed(), QStringLiteral("MA-5"));
    EXPECT_EQ(head.value(QStringLiteral("PART_NIMI")).toString(), QStringLiteral("Ostja OÜ"));
    EXPECT_EQ(head.value(QStringLiteral("TEH_LIIK")).toString().trimmed(), QStringLiteral("MYYK24"));
    EXPECT_EQ(head.value(QStringLiteral("MAKSE_KUUP")).toDate(), QDate(2026, 7, 24));
    EXPECT_FALSE(kanne->IsPosting);
}

TEST_F(KanneKonteeriTest, HeaderItemAndSummaryGroupsGiveTheirRows) {
    fillItemDescription(*kanne->LoadedContDesc());
    doc.lines = {{100, 24}, {40, 9}, {15, 0}};
    int firstCalls = 0;
    // Replaces the installed callback to count the calls. It answers true without looking at the
    // list, which holds because the test gives three lines; the installed next still ends the loop
    // after the third.
    vars->first = [&](ContVarGroup& g) {
        ++firstCalls;
        EXPECT_EQ(g.Name, QStringLiteral("READ"));
        doc.current = 0;
        return true;
    };
    const int id = kanne->NewKanne(0);
    kanne->Konteeri(true);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(state(id), 0);
    // The zero-rate line writes no VAT row; the summary row takes the lines'
    // credit total.
    EXPECT_EQ(
        rowsOf(id),
        (QStringList{QStringLiteral("4000 - 100 Arve A-17 müük"), QStringLiteral("2260 - 24 Käibemaks 24%"),
                     QStringLiteral("4000 - 40 Arve A-17 müük"), QStringLiteral("2260 - 3.6 Käibemaks 9%"),
                     QStringLiteral("4000 - 15 Arve A-17 müük"), QStringLiteral("1200 182.6 - Ostja AS")}));
    EXPECT_EQ(kanne->quKandeHead().value(QStringLiteral("KANDE_SELGITUS")).toString(),
              QStringLiteral("Müügiarve A-17, 05.03.2026"));
    // The totals can still be read after the run. The group total equals the whole debit because
    // the summary group, the last one run, wrote the one debit row of the entry.
    EXPECT_DOUBLE_EQ(kanne->KonteeriTotals().totalD, 182.6);
    EXPECT_DOUBLE_EQ(kanne->KonteeriTotals().groupD, 182.6);
}

TEST_F(KanneKonteeriTest, RowsRepeatAndRoundHalfToEven) {
    ContDesc& desc = *kanne->LoadedContDesc();
    fillItemDescription(desc);
    doc.lines = {};
    ContVarGroup& head = *desc.FindContVarGroup(QStringLiteral("HEADER_GROUP"));
    TRowDesc& repeat = descRow(head, QStringLiteral("KORDUS"), QStringLiteral("1200"));
    repeat.DSumma = QStringLiteral("100");
    // The row is written again while the debit so far is under 300: at 100 and 200 it goes on, at
    // 300 it stops, which gives three rows.
    repeat.RepeatCond = QStringLiteral("$Y$_CURRENT_D<300");
    TRowDesc& even = descRow(head, QStringLiteral("PAaris"), QStringLiteral("4000"));
    // Both a comma and a point are read as the decimal sign. Rounding half to even takes 10.005
    // down to 10.00 and 10.015 up to 10.02; rounding half up would give 10.01 for the first.
    even.KSumma = QStringLiteral("10,005");
    TRowDesc& odd = descRow(head, QStringLiteral("PAaritu"), QStringLiteral("4000"));
    odd.KSumma = QStringLiteral("10.015");
    TRowDesc& both = descRow(head, QStringLiteral("MOLEMAD"), QStringLiteral("4000"));
    both.DSumma = QStringLiteral("1");
    // With both sides given, the credit is kept and the debit of 1 is dropped. The credits 10 +
    // 10.02 + 279.98 then make 300, equal to the three debits, so the summary row shows 0; a
    // counted debit of 1 would make it -1.
    both.KSumma = QStringLiteral("279,98");
    const int id = kanne->NewKanne(0);
    kanne->Konteeri(false);
    // The summary row takes what the credits exceed the debits by: nothing.
    EXPECT_EQ(rowsOf(id), (QStringList{QStringLiteral("1200 100 - "), QStringLiteral("1200 100 - "),
                                       QStringLiteral("1200 100 - "), QStringLiteral("4000 - 10 "),
                                       QStringLiteral("4000 - 10.02 "), QStringLiteral("4000 - 279.98 "),
                                       QStringLiteral("1200 0 - Ostja AS")}));
    // Without post the entry stays open for editing.
    EXPECT_EQ(state(id), 5);
}

TEST_F(KanneKonteeriTest, SpecialAndTotalsVariables) {
    ContDesc& desc = *kanne->LoadedContDesc();
    fillItemDescription(desc);
    ContVarGroup& head = *desc.FindContVarGroup(QStringLiteral("HEADER_GROUP"));
    // A quoted amount may have a space between thousands and a decimal comma. This one is read as
    // 1234.5 and is the debit total the cases below see.
    descRow(head, QStringLiteral("ALGUS"), QStringLiteral("1200")).DSumma = QStringLiteral("'1 234,50'");
    addVar(head, QStringLiteral("PART_ID"), VarData::Int);
    doc.lines = {{10, 24}};
    // The document's callback is copied before it is replaced, so the new one can pass other names
    // on to it. Calling vars->get from inside the new callback would call itself without end.
    auto documentValues = vars->get;
    vars->get = [documentValues](ContInpVar& v) {
        if (v.name() == QLatin1String("PART_ID"))
            v.SetAsInt(1); // the demo partner "Põhjala Puit OÜ"
        else
            documentValues(v);
    };
    struct Case {
        QString expression;
        int type;
        QString expected; // "!" + text: raises that text
    };
    const std::vector<Case> cases = {
        {QStringLiteral("<#$Y$_TOTAL_D#>"), VarData::String, QStringLiteral("1,234.50")},
        {QStringLiteral("$Y$_TOTAL_D*2"), VarData::Double, QStringLiteral("2469")},
        {QStringLiteral("$Y$_TOTAL_K"), VarData::Double, QStringLiteral("0")},
        {QStringLiteral("$Y$_CURRENT_D_VAL"), VarData::Double, QStringLiteral("1234.5")},
        // The item group's totals start again before its first item.
        {QStringLiteral("$Y$_GROUP_D"), VarData::Double, QStringLiteral("0")},
        {QStringLiteral("'2 000,25'+1"), VarData::Double, QStringLiteral("2001.25")},
        {QStringLiteral("<#$POHI_VAL_KANDE_KUUP#>"), VarData::String, QStringLiteral("EUR")},
        {QStringLiteral("<#KUUP.dd#>/<#KUUP.mm#>/<#KUUP.yyyy#> <#KUUP.d#>-<#KUUP.m#>"), VarData::String,
         QStringLiteral("05/03/2026 5-3")},
        {QStringLiteral("<#DOK_NR.KOOD#>"), VarData::String, QStringLiteral("A-17")},
        {QStringLiteral("<#DOK_NR.dd#>"), VarData::String, QStringLiteral("!Invalid tag: DOK_NR.dd")},
        {QStringLiteral("<#OMA_FIRMA.FIR_KOOD#>"), VarData::String, QStringLiteral("DEMO")},
        {QStringLiteral("<#PART_ID.PART_NIMI#> <#PART_ID.PART_KOOD#>"), VarData::String,
         QStringLiteral("Põhjala Puit OÜ PPUIT")},
        {QStringLiteral("<#PART_ID.KOOD#>"), VarData::String, QStringLiteral("1")},
        // Without the variable the fixed name is no tag.
        {QStringLiteral("<#PART_KOHT_ID.NIMI#>"), VarData::String,
         QStringLiteral("!Invalid tag: PART_KOHT_ID.NIMI")},
        {QStringLiteral("<#DOK_NR"), VarData::String, QStringLiteral("!Tag end expected")},
        {QStringLiteral("$POHI_VAL()"), VarData::String, QStringLiteral("EUR")},
        {QStringLiteral("$UPPERCASE(PARTNER)"), VarData::String, QStringLiteral("OSTJA AS")},
        {QStringLiteral("$STRLEN(DOK_NR)+1"), VarData::Double, QStringLiteral("5")},
        {QStringLiteral("TUNDMATU+1"), VarData::Double,
         QStringLiteral("!Invalid or unrecognized variable name")},
    };
    // The cases are evaluated inside this callback because the run's own names exist only while it
    // is under way. At this moment the header row is written and no item is, hence a debit total
    // of 1234.5 beside a group total of 0.
    vars->first = [&](ContVarGroup&) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.expression.toStdString());
            if (c.expected.startsWith(u'!')) {
                const QString error = errorOf([&] { kanne->EvalExpression(c.expression, c.type); });
                EXPECT_TRUE(error.contains(c.expected.mid(1))) << error.toStdString();
                continue;
            }
            const VarData v = kanne->EvalExpression(c.expression, c.type);
            if (c.type == VarData::Double)
                EXPECT_DOUBLE_EQ(v.GetAsDouble(), c.expected.toDouble());
            else
                EXPECT_EQ(v.GetAsString(), c.expected);
        }
        // A partner id of no partner gives an empty name.
        kanne->FindContVar(QStringLiteral("PART_ID"))->SetAsInt(999999);
        EXPECT_EQ(
            kanne->EvalExpression(QStringLiteral("[<#PART_ID.PART_NIMI#>]"), VarData::String).GetAsString(),
            QStringLiteral("[]"));
        // Answering false leaves out the item lines, so the run ends normally after the checks.
        return false;
    };
    const int id = kanne->NewKanne(0);
    ASSERT_GT(id, 0);
    kanne->Konteeri(false);
    // Outside a run the same names are not there.
    EXPECT_TRUE(errorOf([&] {
                    kanne->EvalExpression(QStringLiteral("<#$Y$_TOTAL_D#>"), VarData::String);
                }).contains(QStringLiteral("Invalid tag: $Y$_TOTAL_D")));
    // The flag starts as true so that the false below must come from the call. The quoted number
    // after it is found even with no run, and turns the flag back to true.
    bool found = true;
    EXPECT_EQ(kanne->GetTotalsVar(QStringLiteral("$Y$_TOTAL_D"), found, nullptr), 0.0);
    EXPECT_FALSE(found);
    EXPECT_EQ(kanne->GetTotalsVar(QStringLiteral("'1 000,50'"), found, nullptr), 1000.5);
    EXPECT_TRUE(found);
}

TEST_F(KanneKonteeriTest, AMalformedExpressionNamesDescriptionAndRowAndPostsNothing) {
    ContDesc& desc = *kanne->LoadedContDesc();
    fillItemDescription(desc);
    // The broken amount sits on the second row of the item group, after the revenue row. The
    // counts below therefore also show that no row of the same line is left behind.
    desc.FindContVarGroup(QStringLiteral("READ"))->FindRowDesc(QStringLiteral("KM"))->KSumma =
        QStringLiteral("KM*");
    doc.lines = {{100, 24}};
    const int before = value(QStringLiteral("SELECT COUNT(*) FROM KANDE_READ")).toInt();
    const int id = kanne->NewKanne(0);
    const QString error = errorOf([&] { kanne->Konteeri(true); });
    // Only the start is compared: description name, then row name, a line each. What follows is
    // the evaluator's own message.
    EXPECT_TRUE(error.startsWith(QStringLiteral("Konteering: Müügiarve ridadega\nRida: KM\n")))
        << error.toStdString();
    EXPECT_FALSE(kanne->IsPosting);
    EXPECT_EQ(readCount(id), 0);
    // The head opened by NewKanne must be absent too, not just its rows.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                    {{QStringLiteral("H"), id}})
                  .toInt(),
              0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_READ")).toInt(), before);
}

TEST_F(KanneKonteeriTest, RunFailuresOfTheDescriptionAndTheDocument) {
    ContDesc& desc = *kanne->LoadedContDesc();
    fillItemDescription(desc);
    doc.lines = {{1, 24}};
    kanne->NewKanne(0);
    // Group names compare exactly.
    desc.FindContVarGroup(QStringLiteral("HEADER_GROUP"))->Name = QStringLiteral("header_group");
    EXPECT_EQ(errorOf([&] { kanne->Konteeri(false); }), QStringLiteral("Puudub konteeringu põhigrupp"));
    // Refilling starts with a Clear, so the renamed group is replaced by a correct one and the
    // next failure is the only one present.
    fillItemDescription(desc);
    vars->first = nullptr;
    EXPECT_TRUE(errorOf([&] {
                    kanne->Konteeri(false);
                }).endsWith(QStringLiteral("TdmKanne::FirstInGroup direct call")));
    fillItemDescription(desc);
    // Index 2 is KM, the third variable added to the group. It stays hidden while its formula is a
    // single space, which counts as having none.
    desc.FindContVarGroup(QStringLiteral("READ"))->Variables.Get(2)->DefaultValue = QStringLiteral(" ");
    doc.install(*vars);
    EXPECT_EQ(errorOf([&] { kanne->Konteeri(false); }),
              QStringLiteral("TdmKanne::Hidden GetContVar without sDefVal"));
    EXPECT_FALSE(kanne->IsPosting);
}

// A stored row condition is a formula over numbers: an unquoted word that
// is no number or variable, as in a text that tries to extend a statement,
// is refused with the description and row named, and nothing is posted.
TEST_F(KanneKonteeriTest, ARowConditionWithAnUnquotedNonNumberIsRefused) {
    ContDesc& desc = *kanne->LoadedContDesc();
    fillItemDescription(desc);
    doc.lines = {{100, 24}};
    const QStringList conditions = {QStringLiteral("KM<>0)OR(1=1"), QStringLiteral("KM<>abc"),
                                    QStringLiteral("KM<>'x' OR 1=1")};
    for (const QString& condition : conditions) {
        SCOPED_TRACE(condition.toStdString());
        // The description is filled once and just this condition changes, so the cases differ in
        // nothing else. Each of them opens an entry of its own, since a refused posting leaves
        // none in the database.
        desc.FindContVarGroup(QStringLiteral("READ"))->FindRowDesc(QStringLiteral("KM"))->UseCond = condition;
        const int id = kanne->NewKanne(0);
        const QString error = errorOf([&] { kanne->Konteeri(true); });
        EXPECT_TRUE(error.startsWith(QStringLiteral("Konteering: Müügiarve ridadega\nRida: KM\n")))
            << error.toStdString();
        EXPECT_EQ(readCount(id), 0);
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                        {{QStringLiteral("H"), id}})
                      .toInt(),
                  0);
    }
}

// Every stored row condition's number literals pass the criteria converter's
// number check before the run writes anything: a refused one names the
// description and row, and even a run without posting leaves no rows.
TEST_F(KanneKonteeriTest, RowConditionsAreCheckedBeforeTheRunWritesAnything) {
    struct Case {
        QString useCond, repeatCond;
        bool accepted;
    };
    // KM is 24 in these cases, so the accepted use conditions all hold, for example 24 * 2 >= 1.
    // The accepted repeat condition is valid but false for a credit of 24, so the row is not
    // repeated.
    const std::vector<Case> cases = {
        {QStringLiteral("KM<>0"), {}, true},
        {QStringLiteral("KM>=0.5"), {}, true},
        {QStringLiteral("KM*2>=1"), {}, true},
        {QStringLiteral("KM<>'1 234,50'"), {}, true}, // quoted: not a literal of the statement kind
        {QStringLiteral("KM<>0"), QStringLiteral("$Y$_CURRENT_K<0"), true},
        {QStringLiteral("KM<>1x"), {}, false},
        {QStringLiteral("KM<>0x1F"), {}, false},
        {QStringLiteral("KM<>1.2.3"), {}, false},
        {QStringLiteral("KM<>0"), QStringLiteral("$Y$_CURRENT_K<3e"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.useCond + QStringLiteral(" / ") + c.repeatCond).toStdString());
        ContDesc& desc = *kanne->LoadedContDesc();
        fillItemDescription(desc);
        TRowDesc& km = *desc.FindContVarGroup(QStringLiteral("READ"))->FindRowDesc(QStringLiteral("KM"));
        km.UseCond = c.useCond;
        km.RepeatCond = c.repeatCond;
        doc.lines = {{100, 24}};
        const int id = kanne->NewKanne(0);
        ASSERT_GT(id, 0);
        const QString error = errorOf([&] { kanne->Konteeri(false); });
        if (c.accepted) {
            EXPECT_EQ(error, QStringLiteral("<no error>"));
            EXPECT_GE(rowsOf(id).size(), 2);
        } else {
            EXPECT_TRUE(error.startsWith(QStringLiteral("Konteering: Müügiarve ridadega\nRida: KM\n")))
                << error.toStdString();
            EXPECT_TRUE(error.contains(QStringLiteral("Lubamatu tingimus"))) << error.toStdString();
            // Not even the revenue row before it.
            EXPECT_TRUE(rowsOf(id).isEmpty());
        }
        // A run without posting leaves its entry open whether it succeeded or was refused, so it
        // is cancelled before the next case opens one.
        kanne->CancelKanne(true);
    }
}

// The item names of a run read the item record: its name and its expense
// account. Without the item table the names are found nowhere.
TEST_F(KanneKonteeriTest, TheItemNamesGiveTheItemsNameAndExpenseAccount) {
    ContDesc& desc = *kanne->LoadedContDesc();
    fillItemDescription(desc);
    addVar(*desc.FindContVarGroup(QStringLiteral("HEADER_GROUP")), QStringLiteral("ART_ID"), VarData::String);
    doc.lines = {{10, 24}};
    auto documentValues = vars->get;
    vars->get = [documentValues](ContInpVar& v) {
        if (v.name() == QLatin1String("ART_ID"))
            v.SetAsString(QStringLiteral("KRUVI"));
        else
            documentValues(v);
    };
    QStringList seen;
    // In the first run the evaluation throws before anything is appended, so seen stays empty and
    // its final content comes from the second run alone.
    vars->first = [&](ContVarGroup&) {
        seen << kanne
                    ->EvalExpression(QStringLiteral("<#ART_ID.NIMI#>|<#ART_ID.KULU_KONTO#>"), VarData::String)
                    .GetAsString();
        return false;
    };
    ASSERT_GT(kanne->NewKanne(0), 0);
    // The warehouse's item table is not in a finance company: no item, so
    // the names are no tags.
    EXPECT_TRUE(
        errorOf([&] { kanne->Konteeri(false); }).contains(QStringLiteral("Invalid tag: ART_ID.NIMI")));
    kanne->CancelKanne(true);
    exec({QStringLiteral(
        "INSERT INTO ARTIKKEL (ART_ID, NIMI, KULU_KONTO) VALUES ('KRUVI', 'Kruvi 4x40', '5000')")});
    // The variable source belongs to the old module and has to go before that module is replaced.
    // The reference desc is dead after the replacement too, which is why the description is
    // fetched, filled and extended again below.
    vars.reset();
    kanne = std::make_unique<TestKanne>(zq());
    ASSERT_TRUE(kanne->LoadTehLiik(QStringLiteral("MYYK24")));
    vars = std::make_unique<KonteeriVars>(*kanne);
    doc.install(*vars);
    fillItemDescription(*kanne->LoadedContDesc());
    addVar(*kanne->LoadedContDesc()->FindContVarGroup(QStringLiteral("HEADER_GROUP")),
           QStringLiteral("ART_ID"), VarData::String);
    documentValues = vars->get;
    vars->get = [documentValues](ContInpVar& v) {
        if (v.name() == QLatin1String("ART_ID"))
            v.SetAsString(QStringLiteral("KRUVI"));
        else
            documentValues(v);
    };
    vars->first = [&](ContVarGroup&) {
        seen << kanne
                    ->EvalExpression(QStringLiteral("<#ART_ID.NIMI#>|<#ART_ID.KULU_KONTO#>"), VarData::String)
                    .GetAsString();
        return false;
    };
    ASSERT_GT(kanne->NewKanne(0), 0);
    kanne->Konteeri(false);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Kruvi 4x40|5000")}));
    const zq::journal::ArtData* item = kanne->Caches().GetArtData(QStringLiteral("KRUVI"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->KULU_KONTO, QStringLiteral("5000"));
    kanne->CancelKanne(true);
}

// A document's formula graph bound to the module answers its nodes by name,
// outside a run and in one, where an input variable of the same name wins.
TEST_F(KanneKonteeriTest, ABoundFormulaGraphAnswersByName) {
    auto graph = std::make_shared<zq::util::DepContainer>(kanne->DocDepHost());
    graph->Add(std::make_unique<zq::util::DepVar>(QStringLiteral("ARVE_SUMMA"), VarData::Double,
                                                  QStringLiteral("50")));
    // The node is worked out from the other one: 50 * 0,2 = 10, with a decimal comma. The
    // expression KM_SUMMA+1 therefore gives 11.
    graph->Add(std::make_unique<zq::util::DepCalculated>(QStringLiteral("KM_SUMMA"), VarData::Double,
                                                         QStringLiteral("ARVE_SUMMA*0,2")));
    graph->Add(std::make_unique<zq::util::DepVar>(QStringLiteral("DOK_NR"), VarData::String,
                                                  QStringLiteral("graafist")));
    kanne->SetDocForm(graph);
    kanne->RecalcDocForm();
    EXPECT_DOUBLE_EQ(kanne->EvalExpression(QStringLiteral("KM_SUMMA+1"), VarData::Double).GetAsDouble(),
                     11.0);
    EXPECT_EQ(kanne->EvalExpression(QStringLiteral("<#DOK_NR#>"), VarData::String).GetAsString(),
              QStringLiteral("graafist"));

    ContDesc& desc = *kanne->LoadedContDesc();
    fillItemDescription(desc);
    ContVarGroup& head = *desc.FindContVarGroup(QStringLiteral("HEADER_GROUP"));
    TRowDesc& row = descRow(head, QStringLiteral("GRAAF"), QStringLiteral("1200"));
    row.DSumma = QStringLiteral("KM_SUMMA");
    row.ReaString = QStringLiteral("<#DOK_NR#>");
    doc.lines = {};
    const int id = kanne->NewKanne(0);
    kanne->Konteeri(false);
    // The amount 10 comes from the graph, as no input variable is called KM_SUMMA, while DOK_NR is
    // the document's A-17 and not the graph's text. Reading with value(0) gives an empty string,
    // not a crash, if no row was written.
    EXPECT_EQ(rowsOf(id).value(0), QStringLiteral("1200 10 - A-17"));
    // Unbinding is enough to make the names unknown again, though the test still holds the graph
    // itself.
    kanne->SetDocForm(nullptr);
    EXPECT_TRUE(errorOf([&] {
                    kanne->EvalExpression(QStringLiteral("KM_SUMMA"), VarData::Double);
                }).contains(QStringLiteral("Invalid or unrecognized variable name")));
}

// A variable with a look-up kind is looked up once for its value: its key
// becomes the value and the found name its NIMI.
TEST_F(KanneKonteeriTest, AVariableWithALookupKindIsLookedUpOnce) {
    ContDesc& desc = *kanne->LoadedContDesc();
    fillItemDescription(desc);
    desc.FindContVarGroup(QStringLiteral("HEADER_GROUP"))
        ->FindContVariable(QStringLiteral("PARTNER"))
        ->LookupSource = 3;
    doc.lines = {{10, 24}};
    QStringList asked;
    // Stands in for the look-up: it notes what was asked, hands the name back through the last
    // parameter and returns the key. The spaces around the key are there to be trimmed, as the
    // expected PPUIT shows.
    kanne->broker.lookupByKind = [&](int kind, const QString& text, bool, zq::db::Transaction&,
                                     QString& name) {
        asked << QStringLiteral("%1:%2").arg(kind).arg(text);
        name = QStringLiteral("Põhjala Puit OÜ");
        return QStringLiteral(" PPUIT ");
    };
    QString seen;
    vars->first = [&](ContVarGroup&) {
        // The three tags read the found name, the key and the plain value. The last gives PPUIT as
        // well, so the key has replaced the text the document supplied.
        seen = kanne
                   ->EvalExpression(QStringLiteral("<#PARTNER.NIMI#>|<#PARTNER.KOOD#>|<#PARTNER#>"),
                                    VarData::String)
                   .GetAsString();
        return false;
    };
    kanne->NewKanne(0);
    kanne->Konteeri(false);
    EXPECT_EQ(seen, QStringLiteral("Põhjala Puit OÜ|PPUIT|PPUIT"));
    // The header's partner name read it first.
    EXPECT_EQ(asked, QStringList{QStringLiteral("3:Ostja AS")});
}

} // namespace
} // namespace zq::test
