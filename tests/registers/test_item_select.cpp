// The items list's search statement run on the demo company: each search
// control's condition, the stock wrap, the ordering by a computed column and
// typed text that cannot leave its literal.
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "registers/item_select.h"
#include "tests/registers/registers_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::registers::TArtVarFilterKind;
using zq::registers::TItemSearch;
using zq::registers::TItemSelectState;

// Each test gets the demo company plus the rows below, and run() turns a search into a statement,
// executes it and returns the codes found.
class ItemSelect : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // Groups 12, 15 and 18 lie inside the range 10..20 used below and 25 outside it. The
        // pencil's packaging ended on 2020-01-01, so it counts as having no current one, while the
        // notebook's has no end date. Document 960 is inserted with STATE 5, gets its lines, and
        // is set to STATE 0 last. Its first line takes 3 markers out of store 1, leaving -3, and
        // the second brings 5 of SARK-M in.
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO ART_GRUPP (ART_G_ID, NIMI) VALUES (12, 'Joogid')"),
             QStringLiteral("INSERT INTO ART_GRUPP (ART_G_ID, NIMI) VALUES (15, 'Mahlad')"),
             QStringLiteral("INSERT INTO ART_GRUPP (ART_G_ID, NIMI) VALUES (18, 'Veed')"),
             QStringLiteral("INSERT INTO ART_GRUPP (ART_G_ID, NIMI) VALUES (25, 'Muu')"),
             QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD, ART_G_ID) VALUES "
                            "('AB1', 'Abakus', 'tk', 1, 12)"),
             QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD, ART_G_ID) VALUES "
                            "('XAB', 'Xabi mahl', 'tk', 1, 15)"),
             QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD, ART_G_ID) VALUES "
                            "('VESI', 'Allikavesi', 'tk', 1, 18)"),
             QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD, ART_G_ID) VALUES "
                            "('MUU', 'Muu asi', 'tk', 1, 25)"),
             QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD, KIRJELDUS) VALUES "
                            "('OBRIEN', 'O''Brieni vihik', 'tk', 1, 'Iiri muster')"),
             // A base item and its one stocked variant.
             QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD, BAASARTIKKEL) VALUES "
                            "('SARK', 'Särk', 'tk', 1, 1)"),
             QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD, BAAS_ART_ID) VALUES "
                            "('SARK-M', 'Särk M', 'tk', 1, 'SARK')"),
             QStringLiteral("INSERT INTO MYYGI_PAKENDID (MY_P_ID, ART_ID, PAK_MAT_ID, MY_P_KOGUS) VALUES "
                            "(NEXT VALUE FOR GEN_MYYGI_PAKENDID_ID, 'VIHIK', 1, 0.02)"),
             QStringLiteral(
                 "INSERT INTO MYYGI_PAKENDID (MY_P_ID, ART_ID, PAK_MAT_ID, MY_P_KOGUS, MY_P_KUNI_KUUP) "
                 "VALUES (NEXT VALUE FOR GEN_MYYGI_PAKENDID_ID, 'PLIIATS', 2, 0.01, '2020-01-01')"),
             // A length without a value for the marker, 10 cm for the pencil.
             QStringLiteral(
                 "INSERT INTO ART_VAR_VALUES (ART_VAR_VALUE_ID, ART_ID, ART_VAR_TYYP_ID, "
                 "ART_VAR_VALUE_TYPE, ART_VAR_VALUE_1) SELECT NEXT VALUE FOR GEN_ART_VAR_VALUES_ID, "
                 "'MARKER', ART_VAR_TYYP_ID, 1, NULL FROM ART_VAR_TYYBID WHERE ART_VAR_TYYP_NIMI = "
                 "'Pikkus'"),
             QStringLiteral(
                 "INSERT INTO ART_VAR_VALUES (ART_VAR_VALUE_ID, ART_ID, ART_VAR_TYYP_ID, "
                 "ART_VAR_VALUE_TYPE, ART_VAR_VALUE_1) SELECT NEXT VALUE FOR GEN_ART_VAR_VALUES_ID, "
                 "'PLIIATS', ART_VAR_TYYP_ID, 1, 10 FROM ART_VAR_TYYBID WHERE ART_VAR_TYYP_NIMI = "
                 "'Pikkus'"),
             // The marker sold into minus, the variant received.
             QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, "
                            "VERSIOON, STATE, DOK_KUUP, VAL_KOOD) VALUES (960, 1, 'SL', 'SL', 1, 5, "
                            "'2026-01-15', 'EUR')"),
             QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, "
                            "LAHTE_LADU, STATE, MUUDAB_LADU) VALUES (9601, 960, 1, 'MARKER', 3, 1, 0, 1)"),
             QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, "
                            "SIHT_LADU, STATE, MUUDAB_LADU) VALUES (9602, 960, 2, 'SARK-M', 5, 1, 0, 1)"),
             QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = 960")});
    }

    struct Run {
        // Codes stay in the order the rows came, so tests can check the ordering as well as the
        // contents.
        QStringList codes;
        QVariantMap stock; // LAOJAAK by code
    };
    // Goes through the builders in a fixed order: the select, its conditions, the ordering, then
    // the stock wrap, which works on the statement put together so far. The ordering direction is
    // always ascending here; tests of other directions call BuildItemOrderBy themselves.
    Run run(const TItemSelectState& state, const TItemSearch& search, bool onHand = false,
            bool negative = false, const QString& sortField = {}) {
        zq::db::SearchSelect select;
        zq::registers::BuildItemSelect(select, state);
        zq::registers::AddItemConditions(select, state, search);
        zq::registers::BuildItemOrderBy(select, state, sortField, QStringLiteral("ASC"));
        zq::registers::WrapStockFilter(select, state, onHand, negative);
        zq::db::Transaction tr(dm->GetFirmaBaas());
        zq::db::Query q(tr, select.sql());
        // The builders collect their parameters by name beside the SQL text, so they must be bound
        // before open(). FIR_RIIK is bound separately with the demo's country.
        for (auto it = select.params.cbegin(); it != select.params.cend(); ++it)
            q.setParam(it.key(), it.value());
        q.setParam(QStringLiteral("FIR_RIIK"), QStringLiteral("EE"));
        q.open();
        Run out;
        while (q.next()) {
            // Trimmed so that padding blanks in the code column can't make a comparison with a
            // plain literal fail.
            const QString code = q.value(QStringLiteral("ART_ID")).toString().trimmed();
            out.codes << code;
            // The raw QVariant is kept rather than a number, so a null stock stays distinct from
            // 0.
            out.stock.insert(code, q.value(QStringLiteral("LAOJAAK")));
        }
        return out;
    }
};

// A state with the stock column switched on, needed by the cases that filter or order by stock. A
// default state leaves it off.
TItemSelectState withStock() {
    TItemSelectState s;
    s.ShowStockAndCost = s.HasStockColumn = true;
    s.presentationCurrency = QStringLiteral("EUR");
    return s;
}

TEST_F(ItemSelect, EachSearchControlFindsItsItems) {
    struct Case {
        const char* what;
        std::function<void(TItemSelectState&, TItemSearch&)> set;
        // Both lists are partial: the demo company has items of its own, so a case names codes
        // that must be present and codes that must be absent, not the whole result.
        QStringList found, notFound;
        // Passed on to run() for the stock wrap. The defaults let the cases that don't filter by
        // stock leave them out.
        bool onHand = false, negative = false;
    };
    // A code with % is a pattern: "AB%" finds AB1 but not XAB, while "%AB%" finds both. Without %
    // it is a beginning, so "ab" still finds AB1. A packaging id above zero means that material;
    // -1 means items without current packaging, and -2 applies no packaging restriction to the two
    // items checked. On hand drops MARKER at -3 but keeps TRANSPORT, a service without stock, and
    // SARK, whose stock is in its variant.
    const std::initializer_list<Case> cases = {
        {"a code pattern",
         [](auto&, auto& s) { s.kood = QStringLiteral("AB%"); },
         {QStringLiteral("AB1")},
         {QStringLiteral("XAB")}},
        {"a code's beginning in any case",
         [](auto&, auto& s) { s.kood = QStringLiteral("ab"); },
         {QStringLiteral("AB1")},
         {QStringLiteral("XAB")}},
        {"a pattern inside the code",
         [](auto&, auto& s) { s.kood = QStringLiteral("%AB%"); },
         {QStringLiteral("AB1"), QStringLiteral("XAB")},
         {}},
        {"groups as a list",
         [](auto&, auto& s) { s.artGrupp = QStringLiteral("12;15"); },
         {QStringLiteral("AB1"), QStringLiteral("XAB")},
         {QStringLiteral("VESI"), QStringLiteral("MUU")}},
        {"groups as a range",
         [](auto&, auto& s) { s.artGrupp = QStringLiteral("10..20"); },
         {QStringLiteral("AB1"), QStringLiteral("XAB"), QStringLiteral("VESI")},
         {QStringLiteral("MUU"), QStringLiteral("PLIIATS")}},
        {"a group name",
         [](auto&, auto& s) { s.artGrupp = QStringLiteral("Joogid"); },
         {QStringLiteral("AB1")},
         {QStringLiteral("XAB")}},
        {"no current sales packaging",
         [](auto&, auto& s) { s.pakMatId = -1; },
         {QStringLiteral("PLIIATS"), QStringLiteral("MARKER")},
         {QStringLiteral("VIHIK")}},
        {"a packaging material",
         [](auto&, auto& s) { s.pakMatId = 1; },
         {QStringLiteral("VIHIK")},
         {QStringLiteral("PLIIATS")}},
        {"every packaging",
         [](auto&, auto& s) { s.pakMatId = -2; },
         {QStringLiteral("VIHIK"), QStringLiteral("PLIIATS")},
         {}},
        {"on hand keeps the services",
         [](auto& st, auto&) { st = withStock(); },
         {QStringLiteral("PLIIATS"), QStringLiteral("TRANSPORT"), QStringLiteral("SARK")},
         {QStringLiteral("MARKER"), QStringLiteral("AB1")},
         true},
        {"in minus only",
         [](auto& st, auto&) { st = withStock(); },
         {QStringLiteral("MARKER")},
         {QStringLiteral("PLIIATS"), QStringLiteral("TRANSPORT")},
         false,
         true},
        {"a name with a quote",
         [](auto&, auto& s) { s.nimi = QStringLiteral("o'brien"); },
         {QStringLiteral("OBRIEN")},
         {QStringLiteral("VIHIK")}},
        {"a quote cannot end the literal",
         [](auto&, auto& s) { s.nimi = QStringLiteral("x' OR 1=1 OR NIMI CONTAINING '"); },
         {},
         {QStringLiteral("VIHIK"), QStringLiteral("OBRIEN")}},
        {"a description only with \"Kirjeldus:\"",
         [](auto&, auto& s) { s.nimi = QStringLiteral("iiri"); },
         {QStringLiteral("OBRIEN")},
         {}},
        {"not by description with \"Nimi:\"",
         [](auto&, auto& s) {
             // "iiri" occurs in the description "Iiri muster" but not in the name "O'Brieni
             // vihik", so this item is lost once descriptions are left out. The case before finds
             // it with the default setting.
             s.nimi = QStringLiteral("iiri");
             s.withDescription = false;
         },
         {},
         {QStringLiteral("OBRIEN")}},
        {"a supplier's name that nobody supplies",
         [](auto&, auto& s) { s.hankija = QStringLiteral("Keegi'"); },
         {},
         {QStringLiteral("PLIIATS")}},
        {"only base items",
         [](auto& st, auto&) { st.BaseItemFilter = 2; },
         {QStringLiteral("SARK")},
         {QStringLiteral("SARK-M"), QStringLiteral("PLIIATS")}},
    };
    for (const Case& c : cases) {
        // Fresh objects for each case, so that no condition carries over into the next. The stock
        // cases replace the whole state with withStock().
        TItemSelectState state;
        TItemSearch search;
        c.set(state, search);
        const QStringList codes = run(state, search, c.onHand, c.negative).codes;
        for (const QString& code : c.found)
            EXPECT_TRUE(codes.contains(code)) << c.what << ": " << code.toStdString();
        for (const QString& code : c.notFound)
            EXPECT_FALSE(codes.contains(code)) << c.what << ": " << code.toStdString();
        // Picks its case by the wording of the label: one that mentions a quote and expects
        // nothing. If the typed quote ended the literal, OR 1=1 would bring back all items, so the
        // result must be wholly empty. Rewording the label would silently switch this check off.
        if (c.found.isEmpty() && QString::fromUtf8(c.what).contains(QLatin1String("quote"))) {
            EXPECT_TRUE(codes.isEmpty()) << c.what;
        }
    }
}

// Here the complete result is compared, order included, unlike the partial lists of the test
// above.
TEST_F(ItemSelect, PropertyFilterValues) {
    int pikkus = 0;
    {
        // The type's id is looked up by name, as the fixture's inserts do. The inner block ends
        // this transaction before run() starts its own.
        zq::db::Transaction tr(dm->GetFirmaBaas());
        zq::db::Query q(
            tr,
            QStringLiteral("SELECT ART_VAR_TYYP_ID FROM ART_VAR_TYYBID WHERE ART_VAR_TYYP_NIMI = 'Pikkus'"));
        q.execute();
        pikkus = q.value(0).toInt();
    }
    // Zero would mean that the property type was not found, and the cases below would then filter
    // by an id that matches nothing.
    ASSERT_GT(pikkus, 0);
    struct Case {
        const char* what;
        const char* op;
        const char* text;
        QStringList found;
    };
    // The pencil is 10 long and the marker has a row with a null value. "12,5" is read as 12.5,
    // which leaves out the pencil and keeps the rulers at 30 and 50; 40 keeps just the longer
    // ruler. "<=" with 12 finds the pencil but not the marker, since null satisfies no comparison.
    // The marker is found by "=" with an empty text, and is the one left out by "määratud".
    const Case cases[] = {
        {"\"=\" with an empty value finds the row without a value", "=", "", {QStringLiteral("MARKER")}},
        // The demo's rulers are 30 and 50 cm long.
        {"\">\" with a decimal comma",
         ">",
         "12,5",
         {QStringLiteral("JOONLAUD-30"), QStringLiteral("JOONLAUD-50"), QStringLiteral("VIHIK")}},
        {"\">\" between the rulers", ">", "40", {QStringLiteral("JOONLAUD-50")}},
        {"\"<=\" with a whole number", "<=", "12", {QStringLiteral("PLIIATS")}},
        {"\"määratud\" with an empty value",
         "määratud",
         "",
         {QStringLiteral("JOONLAUD-30"), QStringLiteral("JOONLAUD-50"), QStringLiteral("PLIIATS"),
          QStringLiteral("VIHIK")}},
    };
    for (const Case& c : cases) {
        TItemSelectState state;
        TItemSearch search;
        search.artVar.kind = TArtVarFilterKind::Property;
        search.artVar.tyypId = pikkus;
        search.artVar.valueKind = 1;
        // The column into which the fixture wrote the pencil's 10 and the marker's null.
        search.artVar.valueColumn = QStringLiteral("ART_VAR_VALUE_1");
        // Decoded as UTF-8 because the operator "määratud" has letters outside ASCII.
        search.artVar.op = QString::fromUtf8(c.op);
        search.artVar.text = QString::fromUtf8(c.text);
        EXPECT_EQ(run(state, search).codes, c.found) << c.what;
    }
    // A number property refuses a text that is no number.
    TItemSearch bad;
    // Filled by position, so the order of the struct's members matters here. The text starts with
    // a valid number, so a conversion that stopped at the first blank would accept it as 1; the
    // whole text has to be a number.
    bad.artVar = {TArtVarFilterKind::Property, pikkus, 1, QStringLiteral("ART_VAR_VALUE_1"),
                  QStringLiteral(">"),         false,  0, QStringLiteral("1 OR 1=1")};
    EXPECT_THROW(run({}, bad), zq::util::EZQError);
}

// A base item's stock is what its stocked variants hold; a service has none
// (null, not 0); ordering by the stock uses the computed column's position.
TEST_F(ItemSelect, StockOfBaseItemsAndServicesAndItsOrdering) {
    TItemSelectState state = withStock();
    TItemSearch search;
    const Run r = run(state, search, false, false, QStringLiteral("LAOJAAK"));
    // SARK has no stock line of its own; the 5 comes from SARK-M in document 960. If the value
    // were missing, value_or would give a default Decimal and the check would fail.
    EXPECT_EQ(
        zq::Decimal::fromVariant(r.stock.value(QStringLiteral("SARK"))).value_or(zq::Decimal()).toDouble(),
        5.0);
    EXPECT_EQ(
        zq::Decimal::fromVariant(r.stock.value(QStringLiteral("MARKER"))).value_or(zq::Decimal()).toDouble(),
        -3.0);
    EXPECT_TRUE(r.stock.value(QStringLiteral("TRANSPORT")).isNull());
    // Ascending order puts the marker's -3 ahead of the pencil, which the on-hand case above shows
    // to be in stock.
    EXPECT_EQ(r.codes.indexOf(QStringLiteral("MARKER")) < r.codes.indexOf(QStringLiteral("PLIIATS")), true);
    // Without the box the ordering by the stock is dropped, by code instead.
    zq::db::SearchSelect plain;
    // Called on an empty select, so that lines holds just what the ordering adds: nothing for this
    // state.
    zq::registers::BuildItemOrderBy(plain, TItemSelectState{}, QStringLiteral("LAOJAAK"),
                                    QStringLiteral("ASC"));
    EXPECT_TRUE(plain.lines.isEmpty());
    zq::db::SearchSelect byStock;
    // The number is a position in the select list, so adding or removing a column ahead of the
    // stock in BuildItemSelect changes it, and this expectation with it.
    zq::registers::BuildItemOrderBy(byStock, state, QStringLiteral("LAOJAAK"), QStringLiteral("DESC"));
    EXPECT_EQ(byStock.lines, QStringList{QStringLiteral("ORDER BY 104 DESC")});
    zq::db::SearchSelect bySupplier;
    // The list's field name is translated to the qualified column of the joined partner table, not
    // put into the statement as it stands.
    zq::registers::BuildItemOrderBy(bySupplier, state, QStringLiteral("PART_NIMI"), QStringLiteral("ASC"));
    EXPECT_EQ(bySupplier.lines, QStringList{QStringLiteral("ORDER BY PARTNER.FULL_NAME ASC")});
}

// A configured view name is the only outside text in the statement's source:
// anything but a plain name is refused.
TEST(ItemSelectSource, OnlyAPlainViewName) {
    // Needs no fixture, as just the text of the statement is checked and nothing is run.
    TItemSelectState state;
    state.SourceName = QStringLiteral("ARTIKLID_X; DROP TABLE ARTIKKEL");
    zq::db::SearchSelect select;
    EXPECT_THROW(zq::registers::BuildItemSelect(select, state), zq::util::EZQError);
    state.SourceName = QStringLiteral("ARTIKLID_PILDID_VIEW");
    // The same select is used again after the refusal. As its first line is the SELECT, the
    // refused call must have thrown before adding a line. The view name also serves as the
    // qualifier of the star.
    zq::registers::BuildItemSelect(select, state);
    EXPECT_TRUE(select.lines.first().startsWith(QLatin1String("SELECT ARTIKLID_PILDID_VIEW.*")));
}

} // namespace
} // namespace zq::test
