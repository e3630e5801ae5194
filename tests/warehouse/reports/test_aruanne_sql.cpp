/*
 * Checks the SQL text that report descriptions turn into; nothing here opens a database. A
 * description is built in memory, CollectFormulaNames scans its formulas, and BuildGroupSQL fills
 * a list with one piece of the statement per entry, compared as exact text, spacing included.
 * Tests that change a formula scan again before they build, because the value columns and date
 * limits follow from the variables the formulas name. The last tests add parameters that filter
 * and join, and call the join and key helpers directly.
 */
#include "warehouse/reports/aruanne.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace zq::reports;

namespace {

// Both dates are day.month.year text and reach the expected statements unchanged, so a new value
// here means changing the literals below too.
const QString kStart = QStringLiteral("01.01.2021");
const QString kEnd = QStringLiteral("31.12.2021");

// The expected column for stock in up to the end date. Of the two numbers after the dates, the
// first is 1 for SISSE and 2 for VALJA, the second 3 for LOPUKS and 2 for PERIOODIL. A warehouse
// of 0 becomes -1, the same value COALESCE gives a row with no warehouse, so the two compare
// equal.
const QString kLaduKogusSisseLopuks = QStringLiteral(
    ",CAST(SUM(PER_P_K_SV(CASE WHEN L_DOK_READ.SIHT_LADU=0 THEN -1 ELSE L_DOK_READ.SIHT_LADU END, CASE WHEN "
    "L_DOK_READ.LAHTE_LADU=0 THEN -1 ELSE L_DOK_READ.LAHTE_LADU END,L_DOK_READ.KOGUS,L_DOK_READ.DOK_KUUP, "
    "CAST('01.01.2021' AS DATE), CAST('31.12.2021' AS DATE), 1, 3, COALESCE(OMA_LADU.OMA_LADU_ID, -1))) AS "
    "NUMERIC(18,4))AS KOGUS_SISSE_LOPUKS");

// Takes the text by value, because QString::replace changes its object in place and the shared
// constant must stay as it is. Every occurrence is replaced, so the search text has to be
// specific.
QString replaced(QString text, const QString& from, const QString& to) {
    return text.replace(from, to);
}

// Two groups, warehouse then item, both summing the stock at the end.
std::unique_ptr<LaoAruanne> laduArtikkel() {
    // The arguments are the number of groups and the number of sums in each.
    auto aru = LaoAruanne::newForEditing(2, 1);
    aru->group(0)->GroupKind = 6;
    aru->group(1)->GroupKind = 2;
    // One formula names two variables, so each statement gets two value columns, in the order of
    // the names.
    for (int i = 0; i < 2; ++i)
        aru->group(i)->Sums.Get(0)->Formula = QStringLiteral("KOGUS_SISSE_LOPUKS-KOGUS_VALJA_LOPUKS");
    // Has to come after the formulas are set, as it reads them as they stand at the call.
    aru->CollectFormulaNames();
    return aru;
}

// The end date is fixed to kEnd, while an empty start is allowed and means no lower limit. The
// first store level is worked out from the description at each call, so a changed group kind is
// taken into account.
QStringList build(const AruanneCore& aru, int gi, const QString& start = kStart,
                  const AruParamList* params = nullptr) {
    QStringList sql;
    aru.BuildGroupSQL(gi, sql, start, kEnd, params, aru.FirstStoreLevel(gi));
    return sql;
}

} // namespace

TEST(AruanneSql, QualifyName) {
    // Text that already carries the table name is left alone.
    EXPECT_EQ(QualifyName("ARTIKKEL", "ARTIKKEL.ART_SAILIVUSAEG, ARTIKKEL.YHIK, ARTIKKEL.NIMI"),
              QStringLiteral("ARTIKKEL.ART_SAILIVUSAEG, ARTIKKEL.YHIK, ARTIKKEL.NIMI"));
    EXPECT_EQ(QualifyName("OMA_LADU", "NIMI"), QStringLiteral("OMA_LADU.NIMI"));
    // The prefix is put once in front of the whole text, not before each name: "X, Y" gives "A.X,
    // Y". A list that needs every column qualified must be written that way by the caller.
    EXPECT_EQ(QualifyName("A", "X, Y"), QStringLiteral("A.X, Y"));
}

TEST(AruanneSql, WarehouseThenItemStatements) {
    auto aru = laduArtikkel();
    // The column for stock out differs in the direction number and the alias alone, so it is
    // derived from the other one: 1, 3 becomes 2, 3.
    const QString valja = replaced(replaced(kLaduKogusSisseLopuks, ", 1, 3, ", ", 2, 3, "),
                                   "AS KOGUS_SISSE_LOPUKS", "AS KOGUS_VALJA_LOPUKS");
    // The OR joins a document line to both its source and its target warehouse. A move between two
    // warehouses thus gives two rows, one for each.
    const QString omaLaduJoin =
        QStringLiteral("LEFT OUTER JOIN OMA_LADU  ON (OMA_LADU.OMA_LADU_ID = "
                       "L_DOK_READ.LAHTE_LADU OR OMA_LADU.OMA_LADU_ID = L_DOK_READ.SIHT_LADU)");
    // The variables are totals up to the end date, so there is an upper date limit but no lower
    // one; a lower limit would lose the stock from before the period. ARTIKKEL is joined here just
    // for the LADUSTATUD condition.
    const QStringList group0 = {
        "SELECT COALESCE(OMA_LADU.OMA_LADU_ID, -1) AS KOOD, OMA_LADU.NIMI AS NIMI",
        kLaduKogusSisseLopuks,
        valja,
        "FROM L_DOK_READ",
        omaLaduJoin,
        "LEFT OUTER JOIN ARTIKKEL ON ARTIKKEL.ART_ID = L_DOK_READ.ART_ID",
        "WHERE L_DOK_READ.STATE IN (0, 4)",
        "AND L_DOK_READ.DOK_KUUP <= '31.12.2021'",
        "AND (L_DOK_READ.MUUDAB_LADU = 1)",
        "AND ARTIKKEL.LADUSTATUD = 1",
        "GROUP BY OMA_LADU.OMA_LADU_ID, OMA_LADU.NIMI",
    };
    EXPECT_EQ(build(*aru, 0), group0);
    // Of the three closing brackets, the first belongs to COALESCE and the other two to PER_P_K_SV
    // and SUM. The replacement :PARAMETER0)) therefore keeps two.
    const QString p0 = QStringLiteral("COALESCE(OMA_LADU.OMA_LADU_ID, -1)))");
    // The item level hangs under one warehouse row: that row's key arrives as :PARAMETER0, in the
    // value columns and in the filter alike. ARTIKKEL is now the group's own table, so it is
    // joined first and not again for LADUSTATUD. The extra item columns are repeated in GROUP BY,
    // as SQL requires of columns outside a sum.
    const QStringList group1 = {
        "SELECT ARTIKKEL.ART_ID AS KOOD, ARTIKKEL.ART_SAILIVUSAEG, ARTIKKEL.YHIK, ARTIKKEL.NIMI AS NIMI",
        replaced(kLaduKogusSisseLopuks, p0, ":PARAMETER0))"),
        replaced(valja, p0, ":PARAMETER0))"),
        "FROM L_DOK_READ",
        "LEFT OUTER JOIN ARTIKKEL  ON (ARTIKKEL.ART_ID = L_DOK_READ.ART_ID)",
        omaLaduJoin,
        "WHERE L_DOK_READ.STATE IN (0, 4)",
        "AND L_DOK_READ.DOK_KUUP <= '31.12.2021'",
        "AND (L_DOK_READ.MUUDAB_LADU = 1)",
        "AND ARTIKKEL.LADUSTATUD = 1",
        "AND ( COALESCE(OMA_LADU.OMA_LADU_ID, -1) = :PARAMETER0)",
        "GROUP BY ARTIKKEL.ART_ID, ARTIKKEL.ART_SAILIVUSAEG, ARTIKKEL.YHIK, ARTIKKEL.NIMI",
    };
    EXPECT_EQ(build(*aru, 1), group1);
    EXPECT_EQ(QStringList(aru->group(1)->Values), (QStringList{"KOGUS_SISSE_LOPUKS", "KOGUS_VALJA_LOPUKS"}));
}

TEST(AruanneSql, CashDeskStatement) {
    auto aru = KassaAruanne::newForEditing(1, 1);
    aru->group(0)->GroupKind = 2;
    aru->group(0)->Sums.Get(0)->Formula = QStringLiteral("SUMMA_SISSE_PERIOODIL-SUMMA_VALJA_PERIOODIL");
    aru->CollectFormulaNames();
    const QString sisse = QStringLiteral(
        ",CAST(SUM(PER_P_K_SV(CASE WHEN R_DOK.SIHT_KASSA=0 THEN -1 ELSE R_DOK.SIHT_KASSA END, CASE WHEN "
        "R_DOK.LAHTE_KASSA=0 THEN -1 ELSE R_DOK.LAHTE_KASSA END,R_DOK.SUMMA,R_DOK.DOK_KUUP, "
        "CAST('01.01.2021' AS "
        "DATE), CAST('31.12.2021' AS DATE), 1, 2, COALESCE(OMA_KASSAD.KASSA_ID, -1))) AS NUMERIC(18,4))AS "
        "SUMMA_SISSE_PERIOODIL");
    // PERIOODIL variables count moves inside the period alone, so both date limits appear, unlike
    // in the warehouse statements above.
    const QStringList expected = {
        "SELECT COALESCE(OMA_KASSAD.KASSA_ID, -1) AS KOOD, OMA_KASSAD.KASSA_NIMI AS NIMI",
        sisse,
        replaced(replaced(sisse, ", 1, 2, ", ", 2, 2, "), "AS SUMMA_SISSE", "AS SUMMA_VALJA"),
        "FROM R_DOK",
        "LEFT OUTER JOIN OMA_KASSAD  ON (OMA_KASSAD.KASSA_ID = R_DOK.LAHTE_KASSA OR OMA_KASSAD.KASSA_ID = "
        "R_DOK.SIHT_KASSA)",
        "WHERE R_DOK.STATE IN (0, 4)",
        "AND R_DOK.DOK_KUUP >= '01.01.2021'",
        "AND R_DOK.DOK_KUUP <= '31.12.2021'",
        "GROUP BY OMA_KASSAD.KASSA_ID, OMA_KASSAD.KASSA_NIMI",
    };
    EXPECT_EQ(build(*aru, 0), expected);
    // One document flag alone narrows to cash or transfer documents.
    aru->group(0)->YlekanderahaDok = false;
    // Calling contains on the list compares whole entries, so the condition must stand on a line
    // of its own.
    EXPECT_TRUE(build(*aru, 0).contains("AND R_DOK.SULARAHA = 1"));
}

// The builder's cases: a description change and the lines it must (or must
// not) give.
TEST(AruanneSql, BuilderCases) {
    // Each case changes a fresh two-group description and builds one group. Entries of present
    // must equal a whole line, while entries of absent may not occur even as part of one.
    struct Case {
        const char* name;
        std::function<void(LaoAruanne&)> change;
        int group;
        QString start;
        QStringList present;
        QStringList absent;
    };
    // In the sort case the position 3 goes to ORDER BY alone, but HIND is also added to SELECT and
    // GROUP BY, since a grouped statement can't sort by a column it doesn't group by.
    const std::vector<Case> cases = {
        {"kind 0 gives nothing",
         [](LaoAruanne& a) { a.group(1)->GroupKind = 0; },
         1,
         kStart,
         {},
         {"FROM L_DOK_READ"}},
        {"index beyond the groups", [](LaoAruanne&) {}, 5, kStart, {}, {"FROM L_DOK_READ"}},
        {"show mode 2 without a count has no FIRST",
         [](LaoAruanne& a) { a.group(0)->ShowMode = 2; },
         0,
         kStart,
         {"SELECT COALESCE(OMA_LADU.OMA_LADU_ID, -1) AS KOOD, OMA_LADU.NIMI AS NIMI"},
         {}},
        {"show mode 2 with a count",
         [](LaoAruanne& a) {
             // The mode and the count are both needed for FIRST 5; the case before sets the mode
             // alone.
             a.group(0)->ShowMode = 2;
             a.group(0)->FirstCount = 5;
         },
         0,
         kStart,
         {"SELECT FIRST 5 COALESCE(OMA_LADU.OMA_LADU_ID, -1) AS KOOD, OMA_LADU.NIMI AS NIMI"},
         {}},
        {"kind 17 groups by the batch columns",
         [](LaoAruanne& a) { a.group(1)->GroupKind = 17; },
         1,
         kStart,
         {"GROUP BY L_DOK_READ.ART_ID, L_DOK_READ.SN_NUM, L_DOK_READ.PARTII_TOOTM_AEG, "
          "L_DOK_READ.KOLBLIK_KUNI"},
         {}},
        {"sort text",
         [](LaoAruanne& a) { a.group(0)->SortBy = QStringLiteral("3 DESC, HIND"); },
         0,
         kStart,
         {"SELECT COALESCE(OMA_LADU.OMA_LADU_ID, -1) AS KOOD, OMA_LADU.NIMI AS NIMI , HIND",
          "GROUP BY OMA_LADU.OMA_LADU_ID, OMA_LADU.NIMI, HIND", "ORDER BY 3 DESC, HIND"},
         {}},
        {"a later group's use of a group-qualified variable",
         [](LaoAruanne& a) {
             // With a constant as its own formula, group 0 can get the period limits only through
             // group 1's name with the GRUPP0 prefix.
             a.group(0)->Sums.Get(0)->Formula = QStringLiteral("0");
             a.group(1)->Sums.Get(0)->Formula = QStringLiteral("GRUPP0:KOGUS_SISSE_PERIOODIL");
         },
         0,
         kStart,
         {"AND L_DOK_READ.DOK_KUUP >= '01.01.2021'", "AND L_DOK_READ.DOK_KUUP <= '31.12.2021'"},
         {"AS KOGUS_SISSE_LOPUKS"}},
        {"only the out-before-start window",
         [](LaoAruanne& a) { a.group(0)->Sums.Get(0)->Formula = QStringLiteral("KOGUS_VALJA_ALGUSEKS"); },
         0,
         kStart,
         {"AND L_DOK_READ.DOK_KUUP <= '01.01.2021'"},
         {"AND L_DOK_READ.DOK_KUUP >= '01.01.2021'"}},
        {"an empty start date",
         [](LaoAruanne& a) { a.group(0)->Sums.Get(0)->Formula = QStringLiteral("KOGUS_SISSE_PERIOODIL"); },
         0,
         QString(),
         {"AND L_DOK_READ.DOK_KUUP <= '31.12.2021'"},
         {"AND L_DOK_READ.DOK_KUUP >= '"}},
        {"a document-type variable",
         [](LaoAruanne& a) {
             // Both lists are empty because this long column is checked by its start and end in
             // the loop below.
             a.group(0)->Sums.Get(0)->Formula = QStringLiteral("KOGUS_SISSE_PERIOODIL_MYA");
         },
         0,
         kStart,
         {},
         {}},
        {"a realisation store after the store level adds no second join",
         [](LaoAruanne& a) {
             // The first group is already a store level, so this second store kind must reuse its
             // OMA_LADU join. The loop below counts the joins.
             a.group(1)->GroupKind = 26;
             a.group(1)->DocsAsPrevious = false;
         },
         1,
         kStart,
         {"AND OMA_LADU.REALIS_PART_ID IS NOT NULL"},
         {}},
        {"single transactions",
         [](LaoAruanne& a) { a.group(0)->SingleTransactions = true; },
         0,
         QString(),
         {", CAST(L_DOK_READ.KOGUS AS NUMERIC(18,4)) AS KOGUS",
          ", ESITUS_SUM4(L_DOK_READ.DOK_KUUP, L_DOK_READ.PVAL_KOOD, 'EUR', L_DOK_READ.KOKKU) AS KOKKU",
          "AND L_DOK_READ.DOK_KUUP <= '31.12.2021'"},
         {"GROUP BY"}},
        {"document types of the head",
         [](LaoAruanne& a) { a.Report->DokTypes = QStringLiteral("MYA; OAR"); },
         1,
         kStart,
         {"AND (L_DOK_READ.DOK_TYYP_KOOD = 'MYA' OR L_DOK_READ.DOK_TYYP_KOOD = 'OAR')"},
         {}},
    };
    for (const Case& c : cases) {
        // A new description for each case keeps one change from leaking into the next.
        auto aru = laduArtikkel();
        c.change(*aru);
        // The names gathered in laduArtikkel belong to the formulas before the change, so they are
        // gathered again.
        aru->CollectFormulaNames();
        const QStringList sql = build(*aru, c.group, c.start);
        for (const QString& line : c.present)
            EXPECT_TRUE(sql.contains(line)) << c.name << ": missing " << line.toStdString() << "\n"
                                            << sql.join('\n').toStdString();
        for (const QString& part : c.absent)
            EXPECT_FALSE(sql.join('\n').contains(part)) << c.name << ": unexpected " << part.toStdString();
        // The three extra checks are chosen by the case's name, so renaming a case means changing
        // the text here as well.
        if (std::string(c.name) == "a document-type variable") {
            // Entry 0 is the SELECT line and entry 1 the first value column. If it is absent,
            // value gives an empty string and the checks fail without a crash.
            const QString col = sql.value(1);
            EXPECT_TRUE(col.startsWith(",CAST(SUM(case when L_DOK_READ.DOK_TYYP_KOOD='MYA' then PER_P_K_SV("))
                << col.toStdString();
            EXPECT_TRUE(col.endsWith(" end ) AS NUMERIC(18,4))AS KOGUS_SISSE_PERIOODIL_MYA"))
                << col.toStdString();
        }
        if (std::string(c.name) == "an empty start date") {
            // PER_P_K_SV still needs a start date, so a date far in the past takes the place of
            // the empty one, while WHERE gets no lower limit.
            EXPECT_TRUE(sql.join('\n').contains("CAST('01.01.1700' AS DATE)"));
        }
        if (std::string(c.name) == "a realisation store after the store level adds no second join") {
            EXPECT_EQ(sql.join('\n').count("JOIN OMA_LADU"), 1);
        }
    }
}

namespace {
// Adds a parameter without a value and returns it, so that a caller can set the value in the same
// statement. The join arguments stay empty for a parameter on the document line's own columns.
zq::autopost::AruParam* addParam(AruParamList& list, const char* name, int valueType, int lookupKind,
                                 const char* columns, bool text, const char* joinTable = "",
                                 const char* joinAlias = "", const char* joinColumn = "",
                                 const char* keyColumn = "") {
    const zq::autopost::AruParamDef def{name, valueType, name,      0,          lookupKind, columns,
                                        text, joinTable, joinAlias, joinColumn, keyColumn};
    auto* p = new zq::autopost::AruParam(def);
    list.Add(p);
    return p;
}
} // namespace

TEST(AruanneSql, ParametersFilterAndJoin) {
    auto aru = laduArtikkel();
    AruParamList params;
    // Columns divided by a semicolon are alternatives, giving one condition with OR. With text
    // false the value is written without quotes.
    addParam(params, "LADU", zq::util::VarData::String, 8, "LAHTE_LADU;SIHT_LADU", false)->SetAsString("2");
    // A text value is quoted and its inner quote doubled: A'1 becomes 'A''1'.
    addParam(params, "ARTIKKEL", zq::util::VarData::String, 0, "ART_ID", true)->SetAsString("A'1");
    addParam(params, "PARTNER", zq::util::VarData::String, 0, "NIMI", true, "PARTNER", "P", "PART_ID",
             "PART_ID")
        ->SetAsString("Oü");
    // No value is set, so this parameter must leave no condition behind.
    addParam(params, "TYHI", zq::util::VarData::String, 0, "X", true);
    const QStringList g0 = build(*aru, 0, kStart, &params);
    const int storeJoin = g0.indexOf(QRegularExpression("^LEFT OUTER JOIN OMA_LADU .*"));
    ASSERT_GE(storeJoin, 0);
    // Standing right after the join, this line belongs to its ON clause and limits which warehouse
    // is joined. Without it, a move from warehouse 2 to 3 would pass the row filter and also show
    // up under 3.
    EXPECT_EQ(g0.value(storeJoin + 1), QStringLiteral("AND OMA_LADU.OMA_LADU_ID = 2"));
    EXPECT_TRUE(g0.contains("AND ((L_DOK_READ.LAHTE_LADU = 2) OR (L_DOK_READ.SIHT_LADU = 2))"));
    EXPECT_TRUE(g0.contains("AND (L_DOK_READ.ART_ID = 'A''1')"));
    EXPECT_TRUE(g0.contains("LEFT OUTER JOIN PARTNER P ON (P.PART_ID = L_DOK_READ.PART_ID)"));
    EXPECT_TRUE(g0.contains("AND (P.NIMI = 'Oü')"));
    EXPECT_FALSE(g0.join('\n').contains("X ="));
    // Below the store level the store parameter filters rows only.
    const QStringList g1 = build(*aru, 1, kStart, &params);
    // The parent's key already ties this level to one warehouse, so the join needs no limit.
    EXPECT_FALSE(g1.contains("AND OMA_LADU.OMA_LADU_ID = 2"));
    EXPECT_TRUE(g1.contains("AND ((L_DOK_READ.LAHTE_LADU = 2) OR (L_DOK_READ.SIHT_LADU = 2))"));
    // A typed value that is no whole number never reaches the statement.
    params.Get(0)->SetAsString("2 OR 1=1");
    QStringList sql;
    EXPECT_THROW(aru->BuildGroupSQL(0, sql, kStart, kEnd, &params, 0), zq::util::EZQError);
}

TEST(AruanneSql, JoinsOfViaKinds) {
    auto aru = LaoAruanne::newForEditing(1, 1);
    aru->group(0)->GroupKind = 8;
    QStringList sql;
    JoinedTableList joined;
    // The order of these joins matters, because an ON clause can name only tables joined before
    // it: the agent's join uses both DOK_PART_KOHT and DOK_PARTNER.
    aru->AddGroupJoins(0, sql, joined);
    EXPECT_EQ(sql, (QStringList{
                       "LEFT OUTER JOIN L_DOK_HEAD  ON (L_DOK_HEAD.L_DOK_HEAD_ID = L_DOK_READ.L_DOK_HEAD_ID)",
                       "LEFT OUTER JOIN PARTNER_KOHT DOK_PART_KOHT ON DOK_PART_KOHT.PART_KOHT_ID = "
                       "L_DOK_HEAD.PART_KOHT_ID",
                       "LEFT OUTER JOIN PARTNER DOK_PARTNER ON (DOK_PARTNER.PART_ID = L_DOK_READ.PART_ID)",
                       "LEFT OUTER JOIN PARTN_AGENDID PARTN_AGENT ON PARTN_AGENT.PART_ID = "
                       "COALESCE(DOK_PART_KOHT.AGENT_ID, DOK_PARTNER.AGENT_ID)",
                   }));
    sql.clear();
    // A fresh list, so the joins recorded for the first kind can't suppress any for the second.
    JoinedTableList again;
    aru->group(0)->GroupKind = 30;
    aru->AddGroupJoins(0, sql, again);
    EXPECT_EQ(sql, (QStringList{"LEFT OUTER JOIN ARTIKKEL  ON (ARTIKKEL.ART_ID = L_DOK_READ.ART_ID)"}));
    // Must run before the key is asked for: the 3 given here is the key for stocked items without
    // a class.
    aru->UpdateItemClassKeyExpr(3, 4);
    EXPECT_TRUE(aru->GroupKeyExpr(aru->KindRow(*aru->group(0)), "L_DOK_READ", false)
                    .startsWith("CASE WHEN ARTIKKEL.ART_KONT_KLASS_ID IS NULL AND LADUSTATUD=1 THEN 3 WHEN"));
    // The keyword is chosen by alias within the same group: a plain JOIN drops rows without a
    // match, an outer one keeps them.
    EXPECT_EQ(aru->JoinKeyword(*aru->group(0), "ARTIKKEL"), QStringLiteral("JOIN "));
    EXPECT_EQ(aru->JoinKeyword(*aru->group(0), "DOK_PARTNER"), QStringLiteral("LEFT OUTER JOIN "));
    // An unknown alias is reported by the result, not by an exception.
    EXPECT_FALSE(aru->AddJoinByAlias("EI_OLE", sql, again));
    // This report is made without newForEditing, and asking it for a kind's joins must raise.
    KassaAruanne empty;
    EXPECT_THROW(empty.AddGroupKindJoins(kassaGroupKinds()[2], sql, again), zq::util::EZQError);
}
