/*
 * Builds the SQL of an items list as text inside a SearchSelect: select list, source and joins
 * first, then search conditions, ordering and an optional outer filter on the stock balance. The
 * calls belong in that order, because BuildItemSelect empties the statement, the others add to its
 * lines, and WrapStockFilter encloses whatever is there by then. Two kinds of source are served:
 * the item table with a fixed column list and its joins, or a view read through its own columns,
 * and each step picks its column names accordingly. Text typed as a name or code goes in as a
 * parameter; numbers, operators and column names are converted or checked before they join the
 * text.
 */
#include "registers/item_select.h"

#include "core/util/error.h"
#include "core/util/filter_sql.h"

#include <QRegularExpression>

namespace zq::registers {

namespace {

// The fixed columns over the item table, in their positions 1-101: the
// ordering by a computed column counts on them.
const char* const kItemColumns[] = {
    "ARTIKKEL.ART_G_ID",
    "ARTIKKEL.ART_ID",
    "ARTIKKEL.ART_SUB_ID",
    "ARTIKKEL.BAASHIND",
    "ARTIKKEL.IMG_TYYP",
    "CAST(ARTIKKEL.JOON_KOOD AS VARCHAR(200)) AS JOON_KOOD",
    "CAST(ARTIKKEL.JOON_KOOD_2 AS VARCHAR(200)) AS JOON_KOOD_2",
    "NULLIF(AKM.KM_ID, 0) AS KM_ID",
    "ARTIKKEL.LADUSTATUD",
    "ARTIKKEL.NIMI",
    "ARTIKKEL.ON_AKTIIVNE",
    "ARTIKKEL.PAKENDAB_ID",
    "ARTIKKEL.PAKENDAV_KOGUS",
    "ARTIKKEL.YHIK",
    "ART_HANKIJAD.PART_ID",
    "ARTIKKEL.MIN_KOGUS",
    "(SELECT SUM(ALK.MIN_KOGUS) FROM ART_LADU_KOGUS ALK WHERE ALK.ART_ID = ARTIKKEL.ART_ID) AS MIN_KOGUS_ALK",
    "ART_HANKIJAD.MIN_TELLIMUS",
    "ART_HANKIJAD.TELL_KORDSUSE_KOGUS",
    "ARTIKKEL.LISAKULU_KONTO",
    "ARTIKKEL.LISAKULU_OPT",
    "ARTIKKEL.LISAKULU_POOL",
    "ARTIKKEL.ART_KONT_KLASS_ID",
    "ARTIKKEL.ARVESTUS_MEETOD",
    "ARTIKKEL.CN8",
    "ARTIKKEL.YHIKU_NETOKAAL",
    "ARTIKKEL.YHIKU_BRUTOKAAL",
    "ARTIKKEL.NIMI_2",
    "ARTIKKEL.YHIK_2",
    "ARTIKKEL.NIMI_3",
    "ARTIKKEL.YHIK_3",
    "ARTIKKEL.KIRJELDUS",
    "ARTIKKEL.KIRJELDUS_2",
    "ARTIKKEL.KIRJELDUS_3",
    "ARTIKKEL.PARTII_KOHUSTUSLIK",
    "ARTIKKEL.VALI_ALATI_PARTII",
    "ARTIKKEL.TRYKI_KIRJELDUS",
    "PARTNER.FULL_NAME AS PART_NIMI",
    "ART_GRUPP.NIMI AS ART_G_NIMI",
    "ART_ALAMGRUPP.NIMI AS ART_SUB_NIMI",
    "CN8_KOOD.NIMI AS CN8_NIMI",
    "ARTIKKEL.VAL_KOOD",
    "CAST(ROUND(ARTIKKEL.BAASHIND * (1 + COALESCE(AKM.MAAR, 0) / 100), 2) AS NUMERIC(18,2)) AS BAASHIND_KM",
    "ARTIKKEL.RIIGI_KOOD_P",
    "ART_HANKIJAD.PART_ART_ID",
    "ARTIKKEL.KN_YHIK_KOOD",
    "ARTIKKEL.KN_YHIK_KOEF",
    "ARTIKKEL.ART_KMS_ERI",
    "AKM.ART_KM_MAARAD_ID",
    "ARTIKKEL.ART_SAILIVUSAEG",
    "ARTIKKEL.TEGEVUSALA_KOOD",
    "TEGEVUSALAD.TEGEVUSALA_NIMI",
    "ARTIKKEL.EMTAK_KOOD",
    "EMTAKID.EMTAK_NIMI",
    "ARTIKKEL.ON_AKTSIISIKAUP",
    "ARTIKKEL.AGENT_ID",
    "(SELECT AG.NIMI FROM PARTNER AG WHERE AG.PART_ID = ARTIKKEL.AGENT_ID) AS AGENT_NIMI",
    "ARTIKKEL.ART_KASUTUS",
    "ARTIKKEL.ART_AVALIK",
    "ARTIKKEL.ON_TELLITAV",
    "ARTIKKEL.MAHUB_PAKIAUTOMAATI",
    "ARTIKKEL.VAJAB_ERITRANSPORTI",
    "ARTIKKEL.ART_G_ID_2",
    "ART_GRUPP_2.NIMI AS ART_G_NIMI_2",
    "ARTIKKEL.ART_G_ID_3",
    "ART_GRUPP_3.NIMI AS ART_G_NIMI_3",
    "ARTIKKEL.LEPING_ID",
    "LEPING.NIMI AS LEPING_NIMI",
    "ARTIKKEL.PROJEKT_ID",
    "PROJEKT.NIMI AS PROJEKT_NIMI",
    "ARTIKKEL.OBJKL_KOOD",
    "OB1.OBJKL_NIMI AS OBJKL_NIMI",
    "ARTIKKEL.OBJKL_KOOD_2",
    "OB2.OBJKL_NIMI AS OBJKL_NIMI_2",
    "ARTIKKEL.OBJKL_KOOD_3",
    "OB3.OBJKL_NIMI AS OBJKL_NIMI_3",
    "ARTIKKEL.BAASARTIKKEL",
    "ARTIKKEL.BAAS_ART_ID",
    "ARTIKKEL.SELGITUS_OMALE",
    "ARTIKKEL.ART_TOOTJA_BRAND",
    "ARTIKKEL.SCAN_QTY",
    "ARTIKKEL.HULGI_PAK_KOOD",
    "ARTIKKEL.HULGI_PAK_ART_KOGUS",
    "ARTIKKEL.PARITOLU_PIIRKOND",
    "ARTIKKEL.ART_LISAVEERG1",
    "ARTIKKEL.ART_LISAVEERG2",
    "ARTIKKEL.ART_LISAVEERG3",
    "ARTIKKEL.ART_LISAVEERG4",
    "ARTIKKEL.ART_LISAVEERG5",
    "ARTIKKEL.TOOTM_LISAKULU_HIND",
    "ARTIKKEL.VIIMANE_KOLBLIK_KUNI",
    "ARTIKKEL.BAAS_ART_KOGUS",
    "ARTIKKEL.SAILITUS_TEMP_ID",
    "(SELECT ST.SAILITUS_TEMP_NIMI FROM SAILITUS_TEMP ST WHERE ST.SAILITUS_TEMP_ID = "
    "ARTIKKEL.SAILITUS_TEMP_ID) "
    "AS SAILITUS_TEMP_NIMI",
    "ARTIKKEL.SERIAL_NUMBER_MANDATORY",
    "ARTIKKEL.ADDITIONAL_CODE_MANDATORY",
    "ARTIKKEL.ADDITIONAL_CODE_NAME",
    "COALESCE(ARTIKKEL.SYS_ART, 0) AS SYS_ART",
    "ARTIKKEL.LYHIKIRJELDUS",
    "ARTIKKEL.LYHIKIRJELDUS_2",
    "ARTIKKEL.LYHIKIRJELDUS_3"};

// Left joins keep an item that has no supplier, group, contract and so on. The POHIHANKIJA = 1
// test belongs to the ON clause: in a WHERE it would drop items without a main supplier, and
// without it each supplier row would repeat the item. PARTNER has to follow ART_HANKIJAD, whose
// PART_ID it uses. The aliases here are the ones the fixed columns and the search conditions name.
const char* const kItemJoins =
    "LEFT JOIN ART_HANKIJAD ON ART_HANKIJAD.ART_ID = ARTIKKEL.ART_ID AND ART_HANKIJAD.POHIHANKIJA = 1\n"
    "LEFT JOIN PARTNER ON PARTNER.PART_ID = ART_HANKIJAD.PART_ID\n"
    "LEFT JOIN ART_GRUPP ON ART_GRUPP.ART_G_ID = ARTIKKEL.ART_G_ID\n"
    "LEFT JOIN ART_ALAMGRUPP ON ART_ALAMGRUPP.ART_SUB_ID = ARTIKKEL.ART_SUB_ID\n"
    "LEFT JOIN ART_GRUPP_2 ON ART_GRUPP_2.ART_G_ID = ARTIKKEL.ART_G_ID_2\n"
    "LEFT JOIN ART_GRUPP_3 ON ART_GRUPP_3.ART_G_ID = ARTIKKEL.ART_G_ID_3\n"
    "LEFT JOIN CN8_KOOD ON CN8_KOOD.CN8 = ARTIKKEL.CN8\n"
    "LEFT JOIN TEGEVUSALAD ON TEGEVUSALAD.TEGEVUSALA_KOOD = ARTIKKEL.TEGEVUSALA_KOOD\n"
    "LEFT JOIN EMTAKID ON EMTAKID.EMTAK_KOOD = ARTIKKEL.EMTAK_KOOD\n"
    "LEFT JOIN LEPING ON LEPING.LEPING_ID = ARTIKKEL.LEPING_ID\n"
    "LEFT JOIN PROJEKT ON PROJEKT.PROJEKT_ID = ARTIKKEL.PROJEKT_ID\n"
    "LEFT JOIN OBJ_KLASS OB1 ON OB1.OBJKL_KOOD = ARTIKKEL.OBJKL_KOOD\n"
    "LEFT JOIN OBJ_KLASS OB2 ON OB2.OBJKL_KOOD = ARTIKKEL.OBJKL_KOOD_2\n"
    "LEFT JOIN OBJ_KLASS OB3 ON OB3.OBJKL_KOOD = ARTIKKEL.OBJKL_KOOD_3";

// The source's name as the statement may carry it: the configured view of a
// role is a database object name, never anything else.
QString sourceOf(const TItemSelectState& state) {
    // At most 63 characters, starting with a letter. The name is concatenated into the SQL
    // unquoted, so a dot, space, quote or bracket must fail here.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    const QString name = state.SourceName.trimmed();
    if (!identifier.match(name).hasMatch())
        throw zq::util::EZQError(QStringLiteral("Vigane artiklite allikas: ") + name);
    // Upper case gives the same identifier an unquoted name has in the database, so the texts
    // built from it agree whatever case was configured.
    return name.toUpper();
}

// For column names fixed in the code or already checked by the caller; nothing is quoted or tested
// here.
QString col(const QString& source, const char* column) {
    return source + u'.' + QLatin1String(column);
}

// The warehouse test of a document row's warehouse column.
QString warehouseTest(const QString& column, int warehouseId) {
    // With warehouse 5 this gives "R.SIHT_LADU = 5", with 0 or a negative number "R.SIHT_LADU IS
    // NOT NULL".
    return warehouseId > 0 ? QString(column + QStringLiteral(" = ") + QString::number(warehouseId))
                           : QString(column + QStringLiteral(" IS NOT NULL"));
}

// Across every warehouse a warehouse counts unless its own-warehouse row
// keeps it out of the general stock.
QString balanceWarehouseTest(const QString& column, const QString& ownAlias, int warehouseId) {
    // A warehouse chosen by number counts even when it is kept out of the general stock; the flag
    // matters only in the sum over all of them.
    if (warehouseId > 0)
        return warehouseTest(column, warehouseId);
    // COALESCE to 1 lets a warehouse count when its flag is null or it has no OMA_LADU row at all.
    return u'(' + column + QStringLiteral(" IS NOT NULL AND COALESCE(") + ownAlias +
           QStringLiteral(".KAJASTA_YLDISES_LAOSEISUS, 1) = 1)");
}

// Quantity moved into the counted warehouses minus quantity moved out of them. The text stops
// inside an open bracket, after the joins: the caller must add the WHERE and the closing bracket.
// The rows must carry the alias R.
QString balanceOf(const QString& rowsFrom, int warehouseId) {
    // Both sides are summed over the same rows, so a transfer of 4 between two counted warehouses
    // adds 4 and takes 4 away, while for the sending warehouse alone it gives -4. The inner zeros
    // and the outer COALESCE turn "no rows" into 0 instead of null.
    return QStringLiteral("(SELECT COALESCE(SUM(IIF(") +
           balanceWarehouseTest(QStringLiteral("R.SIHT_LADU"), QStringLiteral("OS"), warehouseId) +
           QStringLiteral(", R.KOGUS, 0)), 0) - COALESCE(SUM(IIF(") +
           balanceWarehouseTest(QStringLiteral("R.LAHTE_LADU"), QStringLiteral("OL"), warehouseId) +
           QStringLiteral(", R.KOGUS, 0)), 0) FROM ") + rowsFrom +
           QStringLiteral(" LEFT JOIN OMA_LADU OS ON OS.LADU_ID = R.SIHT_LADU"
                          " LEFT JOIN OMA_LADU OL ON OL.LADU_ID = R.LAHTE_LADU");
}

// A base item shows the sum of its stocked sub-items' balances, any other stocked item its own,
// and the rest get null because the CASE has no ELSE. The base item test comes first, so a base
// item that is itself stocked still shows the sum of its sub-items. WrapStockFilter has to allow
// for those nulls.
QString stockBalance(const QString& s, const TItemSelectState& st) {
    // The last bracket closes the subquery that balanceOf left open, so this text must end each of
    // the two branches.
    const QString rowRules = QStringLiteral(" AND R.STATE IN (0, 3, 5) AND R.MUUDAB_LADU = 1)");
    return QStringLiteral("CASE WHEN ") + s + QStringLiteral(".BAASARTIKKEL > 0 THEN ") +
           balanceOf(QStringLiteral("ARTIKKEL SUB JOIN L_DOK_READ R ON R.ART_ID = SUB.ART_ID"),
                     st.WarehouseId) +
           QStringLiteral(" WHERE SUB.BAAS_ART_ID = ") + s +
           QStringLiteral(".ART_ID AND SUB.LADUSTATUD > 0") + rowRules + QStringLiteral(" WHEN ") + s +
           QStringLiteral(".LADUSTATUD > 0 THEN ") +
           balanceOf(QStringLiteral("L_DOK_READ R"), st.WarehouseId) + QStringLiteral(" WHERE R.ART_ID = ") +
           s + QStringLiteral(".ART_ID") + rowRules + QStringLiteral(" END AS LAOJAAK");
}

// Cost from the newest matching receipt row, or null when there is none. Requiring a partner and
// no source warehouse leaves transfers between warehouses out. The currency must already be a
// quoted SQL literal, since it is inserted as it stands.
QString lastPurchaseCost(const QString& s, const TItemSelectState& st, const QString& currency) {
    // FIRST 1 depends on the ORDER BY at the end: latest date first and, within one date, the
    // highest document id.
    return QStringLiteral("(SELECT FIRST 1 ESITUS_SUM4(R.DOK_KUUP, H.PVAL_KOOD, ") + currency +
           QStringLiteral(", R.SOETUS_SISSE) FROM L_DOK_READ R JOIN L_DOK_HEAD H ON H.L_DOK_HEAD_ID = "
                          "R.L_DOK_HEAD_ID WHERE R.ART_ID = ") +
           s +
           QStringLiteral(
               ".ART_ID AND H.DOK_TYYP_KOOD = 'OAR' AND R.PART_ID IS NOT NULL AND R.LAHTE_LADU IS NULL "
               "AND ") +
           warehouseTest(QStringLiteral("R.SIHT_LADU"), st.WarehouseId) +
           QStringLiteral(" AND R.STATE = 0 AND R.MUUDAB_LADU = 1 AND R.KOGUS > 0 AND R.SOETUS_SISSE > 0 "
                          "ORDER BY R.DOK_KUUP DESC, R.L_DOK_HEAD_ID DESC) AS VIIMANE_OSTU_SOETUS");
}

// Expiry date of the newest incoming row, null for items where a batch is mandatory. The row is
// chosen by document date and id alone, so if its KOLBLIK_KUNI is empty the result is null and no
// older row is tried.
QString lastExpiry(const QString& s, const TItemSelectState& st) {
    return QStringLiteral("CASE WHEN ") + s +
           QStringLiteral(
               ".PARTII_KOHUSTUSLIK = 1 THEN CAST(NULL AS DATE) ELSE (SELECT FIRST 1 R.KOLBLIK_KUNI "
               "FROM L_DOK_READ R JOIN L_DOK_HEAD H ON H.L_DOK_HEAD_ID = R.L_DOK_HEAD_ID WHERE "
               "R.ART_ID = ") +
           s + QStringLiteral(".ART_ID AND H.DOK_TYYP_KOOD <> 'MYA' AND ") +
           warehouseTest(QStringLiteral("R.SIHT_LADU"), st.WarehouseId) +
           QStringLiteral(" AND R.STATE = 0 AND R.MUUDAB_LADU = 1 AND R.KOGUS > 0 ORDER BY R.DOK_KUUP DESC, "
                          "R.L_DOK_HEAD_ID DESC) END AS VIIMANE_OST_KOLBLIK_KUNI");
}

// The four computed columns always take their places after the fixed ones;
// one not asked for is a typed null that reads nothing, so the dataset keeps
// one set of fields and the positions 102-105 always hold.
QStringList computedColumns(const QString& s, const TItemSelectState& st) {
    // Quoted once here, because the two cost columns insert it into their SQL as a literal.
    const QString currency = zq::util::sqlQuoteText(st.presentationCurrency.trimmed());
    QStringList cols;
    // The order of these four entries is fixed: BuildItemOrderBy works out positions from the same
    // sequence, and the typed nulls keep each field's type the same whether or not it is filled.
    cols << (st.ShowStockAndCost ? lastPurchaseCost(s, st, currency)
                                 : QStringLiteral("CAST(NULL AS NUMERIC(18,4)) AS VIIMANE_OSTU_SOETUS"));
    cols << (st.ShowStockAndCost
                 ? QStringLiteral("ESITUS_SUM4(CURRENT_DATE, ") + s + QStringLiteral(".VAL_KOOD, ") +
                       currency + QStringLiteral(", ") + s + QStringLiteral(".BAASHIND) AS BAASHIND_PVAL")
                 : QStringLiteral("CAST(NULL AS NUMERIC(18,4)) AS BAASHIND_PVAL"));
    // Depends on HasStockColumn, not ShowStockAndCost, so the balance can be a null column while
    // the costs are read.
    cols << (st.HasStockColumn ? stockBalance(s, st)
                               : QStringLiteral("CAST(NULL AS NUMERIC(18,4)) AS LAOJAAK"));
    cols << (st.ShowExpiryColumns ? lastExpiry(s, st)
                                  : QStringLiteral("CAST(NULL AS DATE) AS VIIMANE_OST_KOLBLIK_KUNI"));
    return cols;
}

// Shared by the list and the one-row refresh, so that both return the same fields in the same
// places. It ends after the last join, ready for a WHERE.
QString selectText(const TItemSelectState& state) {
    const QString s = sourceOf(state);
    QStringList cols;
    if (state.isItemTable()) {
        for (const char* c : kItemColumns)
            cols << QString::fromLatin1(c);
    } else {
        // A view brings its own columns, names of groups and suppliers included, so only the
        // values that depend on the VAT lookup are added. They come from the AKM alias joined
        // below.
        cols << s + QStringLiteral(".*")
             << QStringLiteral("CAST(ROUND(") + s +
                    QStringLiteral(
                        ".BAASHIND * (1 + COALESCE(AKM.MAAR, 0) / 100), 2) AS NUMERIC(18,2)) AS BAASHIND_KM")
             << QStringLiteral("NULLIF(AKM.KM_ID, 0) AS KM_ID") << QStringLiteral("AKM.ART_KM_MAARAD_ID");
    }
    cols << computedColumns(s, state);
    QString text =
        QStringLiteral("SELECT ") + cols.join(QStringLiteral(",\n  ")) + QStringLiteral("\nFROM ") + s;
    // Only the fixed column list names the joined tables; a view is read without them.
    if (state.isItemTable())
        text += u'\n' + QString::fromLatin1(kItemJoins);
    // The lookup runs per item with that item's id, so it must come after the source. ON 1 = 1 in
    // a left join keeps an item for which it returns no row; the price then uses a rate of 0
    // through COALESCE. Both kinds of source use the AKM alias.
    text += QStringLiteral("\nLEFT JOIN GET_ART_KM_MAAR(") + s +
            QStringLiteral(".ART_ID, :FIR_RIIK, CURRENT_DATE) AKM ON 1 = 1");
    return text;
}

// The 1-based position of the fixed column named so in the output, 0 when none.
int fixedColumnPosition(const QString& name) {
    int position = 0;
    for (const char* c : kItemColumns) {
        ++position;
        const QString column = QString::fromLatin1(c);
        // The last " AS " is the column's alias; an earlier one can belong to a CAST.
        // "CAST(ARTIKKEL.JOON_KOOD AS VARCHAR(200)) AS JOON_KOOD" gives JOON_KOOD, position 6.
        // Without an alias the part after the last dot is taken, so "ARTIKKEL.NIMI" gives NIMI,
        // position 10.
        const qsizetype as = column.lastIndexOf(QLatin1String(" AS "));
        const QString outName = as >= 0 ? column.mid(as + 4) : column.mid(column.lastIndexOf(u'.') + 1);
        if (outName.compare(name, Qt::CaseInsensitive) == 0)
            return position;
    }
    return 0;
}

QString trimmed(const QString& text) {
    return text.trimmed();
}

// A group, subgroup or supplier criterion: digits and operators pass through
// the criteria conversion as whole numbers only, any other text is a name.
QString numberOrNameCondition(zq::db::SearchSelect& select, const QString& text, const QString& idColumn,
                              const QString& nameColumn, const QString& collate) {
    const QString typed = trimmed(text);
    // An empty string stands for "no condition"; the condition builders here use it that way, and
    // AddItemConditions hands it to appendCondition without a check.
    if (typed.isEmpty())
        return {};
    // The brackets keep an expression with several parts together as one term among the other
    // conditions.
    if (zq::util::IsNumericFilterExpr(typed))
        return u'(' + zq::util::FilterExprToSql(typed, idColumn, zq::util::fvkInteger) + u')';
    // CONTAINING finds the text anywhere in the name without regard to case, and the typed text is
    // bound as a parameter.
    return zq::db::withCollate(nameColumn, collate) + QStringLiteral(" CONTAINING ") +
           select.textParam(typed);
}

QString packagingCondition(const QString& s, int pakMatId) {
    // 0 and -2 both mean that nothing was chosen. This has to come before the "below 1" test,
    // which would otherwise take them for "no current packaging".
    if (pakMatId == 0 || pakMatId == -2)
        return {};
    // The bracket stays open so that a material test can still be added. A packaging row is
    // current when its end date is empty, today or later.
    QString count =
        QStringLiteral("(SELECT COUNT(*) FROM MYYGI_PAKENDID MP WHERE MP.ART_ID = ") + s +
        QStringLiteral(".ART_ID AND (MP.MY_P_KUNI_KUUP IS NULL OR MP.MY_P_KUNI_KUUP >= CURRENT_DATE)");
    // Reached for -1, for example: the item has no current packaging of any material.
    if (pakMatId < 1)
        return count + QStringLiteral(") = 0");
    // For material 7 the text ends in "AND MP.PAK_MAT_ID = 7) > 0".
    return count + QStringLiteral(" AND MP.PAK_MAT_ID = ") + QString::number(pakMatId) +
           QStringLiteral(") > 0");
}

QString pictureCondition(const QString& s, int filter) {
    // Any value other than 1 and 2 leaves pictures out of the search.
    if (filter != 1 && filter != 2)
        return {};
    // A file row counts for the item through its own code or its base item's,
    // unless it belongs to a property value neither of them has.
    const QString counting =
        QStringLiteral("EXISTS (SELECT 1 FROM ITEM_INFO_FILES F WHERE (F.ART_ID = ") + s +
        QStringLiteral(".ART_ID OR F.ART_ID = ") + s + QStringLiteral(".BAAS_ART_ID) AND (COALESCE(") + s +
        QStringLiteral(
            ".BAASARTIKKEL, 0) > 0 OR F.ART_VAR_VAR_ID IS NULL OR EXISTS (SELECT 1 FROM ART_VAR_VALUES "
            "VV WHERE VV.ART_VAR_VAR_ID = F.ART_VAR_VAR_ID AND (VV.ART_ID = ") +
        s + QStringLiteral(".ART_ID OR VV.ART_ID = ") + s + QStringLiteral(".BAAS_ART_ID))))");
    // EXISTS is never null, so the two filters split the items exactly: each item matches one of
    // them. For a base item the property value test is skipped and any file row found counts.
    return filter == 1 ? counting : QStringLiteral("NOT ") + counting;
}

// A usage rule U applies to the item when its group, subgroup and base item
// are each unset or the item's.
QString ruleApplies(const QString& s) {
    // Expects a rule under the alias U in the surrounding query. An item without a group fails a
    // rule that names one, as comparing with null is not true. Each part has its own brackets, so
    // the result can be joined with AND as it is.
    return QStringLiteral("(U.ART_G_ID IS NULL OR U.ART_G_ID = ") + s +
           QStringLiteral(".ART_G_ID) AND (U.ART_SUB_ID IS NULL OR U.ART_SUB_ID = ") + s +
           QStringLiteral(".ART_SUB_ID) AND (U.BAAS_ART_ID IS NULL OR U.BAAS_ART_ID = ") + s +
           QStringLiteral(".BAAS_ART_ID)");
}

// True when a property value row holds something in the column its type uses. Needs the value row
// as V and its type row as T; a type outside 0 to 4 counts as not filled.
const char* const kFilledValue = "CASE T.ART_VAR_TYPE WHEN 0 THEN IIF(V.ART_VAR_VALUE_0 IS NULL, 0, 1) WHEN "
                                 "1 THEN IIF(V.ART_VAR_VALUE_1 IS "
                                 "NULL, 0, 1) WHEN 2 THEN IIF(V.ART_VAR_VALUE_2 IS NULL, 0, 1) WHEN 3 THEN "
                                 "IIF(V.ART_VAR_VAR_ID IS NULL, 0, 1) "
                                 "WHEN 4 THEN IIF(V.ART_VAR_VALUE_4 IS NULL, 0, 1) ELSE 0 END = 1";

// Returns a text beginning with " AND ", or nothing, to be added inside the EXISTS over the value
// rows V. The parameter v is the qualified value column, already checked by the caller.
QString propertyValueTest(zq::db::SearchSelect& select, const TArtVarFilter& f, TItemSearchTexts* texts,
                          const QString& v) {
    const bool listKind = f.valueKind == 2 || f.valueKind == 3;
    // A list kind without a chosen entry falls back to the typed text, which must then be a whole
    // number.
    const QString value = listKind && f.listChosen ? QString::number(f.listId) : trimmed(f.text);
    if (value.isEmpty()) {
        // Without a value the operator only asks whether the column is filled. IS NULL below still
        // needs a value row to exist, so an item with no row for the property does not match "=";
        // "määramata" is the operator that finds those. The words with ä are QStringLiteral
        // because QLatin1String would misread their UTF-8 bytes.
        if (f.op == QStringLiteral("määratud") || f.op == QLatin1String("<>") || f.op == QLatin1String(">"))
            return QStringLiteral(" AND ") + v + QStringLiteral(" IS NOT NULL");
        if (f.op == QLatin1String("=") || f.op == QLatin1String("<=") || f.op == QLatin1String("<"))
            return QStringLiteral(" AND ") + v + QStringLiteral(" IS NULL");
        // For ">=" or no operator nothing is added, and any value row of the property is enough.
        return {};
    }
    static const QStringList ops{QStringLiteral("="), QStringLiteral("<>"), QStringLiteral(">="),
                                 QStringLiteral(">"), QStringLiteral("<="), QStringLiteral("<")};
    // The operator becomes part of the SQL text, so only the six listed ones pass; anything else
    // compares as "=".
    const QString op = ops.contains(f.op) ? f.op : QStringLiteral("=");
    QString operand;
    if (f.valueKind == 1) {
        bool ok = false;
        const QString normal = texts ? texts->NormalizeNumber(value) : value;
        // A decimal comma is accepted even when no texts object is set: "12,5" is read as 12.5. A
        // value that is no number stops the search with a message instead of being ignored.
        const double number = QString(normal).replace(u',', u'.').toDouble(&ok);
        if (!ok)
            throw zq::util::EZQError(QStringLiteral("'") + value + QStringLiteral("' ei ole sobiv arv"));
        operand = zq::util::FloatToSqlText(number);
    } else if (listKind) {
        // The parsed number is written back rather than the text, so only digits and a sign reach
        // the SQL.
        bool ok = false;
        const int id = value.toInt(&ok);
        if (!ok)
            throw zq::util::EZQError(QStringLiteral("'") + value + QStringLiteral("' ei ole sobiv täisarv"));
        operand = QString::number(id);
    } else {
        operand = select.textParam(value);
    }
    return QStringLiteral(" AND ") + v + u' ' + op + u' ' + operand;
}

// Turns the property filter into one condition on the item, or an empty string. The three missing
// or not-allowed kinds compare the item's own values with the usage rules, while the Property kind
// also accepts values stored on its base item.
QString propertyCondition(zq::db::SearchSelect& select, const QString& s, const TArtVarFilter& f,
                          TItemSearchTexts* texts) {
    const QString ofItem = QStringLiteral("V.ART_ID = ") + s + QStringLiteral(".ART_ID");
    const QString ofItemOrBase = QStringLiteral("(V.ART_ID = ") + s +
                                 QStringLiteral(".ART_ID OR V.ART_ID = ") + s +
                                 QStringLiteral(".BAAS_ART_ID)");
    switch (f.kind) {
    case TArtVarFilterKind::None:
        return {};
    case TArtVarFilterKind::RequiredMissing:
    case TArtVarFilterKind::AnyMissing:
        // Matches an item with at least one applicable rule whose property has no filled value on
        // the item itself. A value row with an empty column still counts as missing, which is what
        // the filled test adds to the plain row lookup.
        return QStringLiteral("EXISTS (SELECT 1 FROM ART_VAR_USE U WHERE ") + ruleApplies(s) +
               (f.kind == TArtVarFilterKind::RequiredMissing ? QStringLiteral(" AND U.ART_VAR_REQUIRED = 1")
                                                             : QString()) +
               QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ART_VAR_VALUES V JOIN ART_VAR_TYYBID T ON "
                              "T.ART_VAR_TYYP_ID = V.ART_VAR_TYYP_ID WHERE ") +
               ofItem + QStringLiteral(" AND V.ART_VAR_TYYP_ID = U.ART_VAR_TYYP_ID AND ") +
               QString::fromLatin1(kFilledValue) + QStringLiteral("))");
    case TArtVarFilterKind::NotAllowedUsed:
        // The reverse question: the item has a value of some type for which no applicable rule
        // exists.
        return QStringLiteral("EXISTS (SELECT 1 FROM ART_VAR_VALUES V WHERE ") + ofItem +
               QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ART_VAR_USE U WHERE U.ART_VAR_TYYP_ID = "
                              "V.ART_VAR_TYYP_ID AND ") +
               ruleApplies(s) + QStringLiteral("))");
    case TArtVarFilterKind::Property:
        break;
    }
    // The value column arrives as text and is concatenated into the SQL, so only these names are
    // accepted, in any letter case.
    static const QStringList valueColumns{QStringLiteral("ART_VAR_VALUE_0"),
                                          QStringLiteral("ART_VAR_VALUE_1"),
                                          QStringLiteral("ART_VAR_VALUE_2"), QStringLiteral("ART_VAR_VAR_ID"),
                                          QStringLiteral("ART_VAR_VALUE_4")};
    // An unfinished choice, without a property type or with an unknown column, filters nothing.
    if (f.tyypId <= 0 || !valueColumns.contains(f.valueColumn.toUpper()))
        return {};
    const QString v = QStringLiteral("V.") + f.valueColumn.toUpper();
    const QString type = QString::number(f.tyypId);
    // Not set means no filled value on the item or its base item, and also a usage rule for this
    // type that applies to the item. Without the second part, items the property is not meant for
    // would be listed too.
    if (f.op == QStringLiteral("määramata"))
        return QStringLiteral("NOT EXISTS (SELECT 1 FROM ART_VAR_VALUES V WHERE V.ART_VAR_TYYP_ID = ") +
               type + QStringLiteral(" AND ") + ofItemOrBase + QStringLiteral(" AND ") + v +
               QStringLiteral(
                   " IS NOT NULL) AND EXISTS (SELECT 1 FROM ART_VAR_USE U WHERE U.ART_VAR_TYYP_ID = ") +
               type + QStringLiteral(" AND ") + ruleApplies(s) + u')';
    return QStringLiteral("EXISTS (SELECT 1 FROM ART_VAR_VALUES V WHERE V.ART_VAR_TYYP_ID = ") + type +
           QStringLiteral(" AND ") + ofItemOrBase + propertyValueTest(select, f, texts, v) + u')';
}

} // namespace

// Names only the columns that carry real values. The statement itself has all four, the others as
// typed nulls, so positions must not be taken from this list.
QStringList itemComputedColumns(const TItemSelectState& state) {
    QStringList cols;
    if (state.ShowStockAndCost)
        cols << QStringLiteral("VIIMANE_OSTU_SOETUS") << QStringLiteral("BAASHIND_PVAL");
    if (state.HasStockColumn)
        cols << QStringLiteral("LAOJAAK");
    if (state.ShowExpiryColumns)
        cols << QStringLiteral("VIIMANE_OST_KOLBLIK_KUNI");
    return cols;
}

// Also usable on a SearchSelect that held an earlier search: lines, parameters and the WHERE state
// are reset together, because conditions added later rely on all of them. An invalid source name
// throws after the reset and leaves the statement empty.
void BuildItemSelect(zq::db::SearchSelect& select, const TItemSelectState& state) {
    select.lines.clear();
    select.params.clear();
    select.hasWhere = false;
    select.made = 0;
    select.lines << selectText(state);
}

QString BuildItemRefreshSql(const TItemSelectState& state) {
    // The text from selectText holds :FIR_RIIK, so the refresh needs that parameter bound as well
    // as :ART_ID.
    return selectText(state) + QStringLiteral("\nWHERE ") + sourceOf(state) +
           QStringLiteral(".ART_ID = :ART_ID");
}

// Each filled field narrows the list further; empty ones add nothing. Throws when the property
// filter's number cannot be read, with the conditions before it already added to the statement.
void AddItemConditions(zq::db::SearchSelect& select, const TItemSelectState& state,
                       const TItemSearch& search) {
    const QString s = sourceOf(state);
    const bool table = state.isItemTable();
    const QString& c = state.collate;
    // Three name columns, or seven with the descriptions and the internal note, are searched as
    // one group by a single condition.
    QStringList names{col(s, "NIMI"), col(s, "NIMI_2"), col(s, "NIMI_3")};
    if (search.withDescription)
        names << col(s, "KIRJELDUS") << col(s, "KIRJELDUS_2") << col(s, "KIRJELDUS_3")
              << col(s, "SELGITUS_OMALE");
    zq::db::appendCondition(select, zq::db::nameContainingCondition(select, names, c, search.nimi));
    if (const QString kood = trimmed(search.kood); !kood.isEmpty()) {
        // A typed % makes the code a pattern over the whole value: "ab%9" is bound as "AB%9" and
        // compared with the upper-cased code. Without a % the text is taken as the beginning of a
        // code.
        if (kood.contains(u'%'))
            zq::db::appendCondition(select, QStringLiteral("UPPER(") +
                                                zq::db::withCollate(col(s, "ART_ID"), c) +
                                                QStringLiteral(") LIKE ") + select.textParam(kood.toUpper()));
        else
            zq::db::appendCondition(select, zq::db::codePrefixCondition(select, col(s, "ART_ID"), c, kood));
    }
    if (QString joon = trimmed(search.joonKood); !joon.isEmpty()) {
        // A scanned code is replaced by the number decoded from it; an empty answer keeps the
        // typed text. The % test below looks at the result of this step.
        if (search.texts)
            if (const QString gtin = search.texts->DecodeGtin(joon); !gtin.isEmpty())
                joon = gtin;
        const QString op = joon.contains(u'%') ? QStringLiteral(" LIKE ") : QStringLiteral(" = ");
        // One parameter is created and its text used twice, so both barcode columns are compared
        // with the same bound value.
        const QString value = select.textParam(joon);
        zq::db::appendCondition(select, u'(' + col(s, "JOON_KOOD") + op + value + QStringLiteral(" OR ") +
                                            col(s, "JOON_KOOD_2") + op + value + u')');
    }
    // The name sits in the joined table for the item table, since a WHERE cannot use the select
    // list's alias, but is a column of its own in a view. The same choice is made for the subgroup
    // and the supplier.
    zq::db::appendCondition(
        select, numberOrNameCondition(select, search.artGrupp, col(s, "ART_G_ID"),
                                      table ? QStringLiteral("ART_GRUPP.NIMI") : col(s, "ART_G_NIMI"), c));
    zq::db::appendCondition(
        select,
        numberOrNameCondition(select, search.artAllGrupp, col(s, "ART_SUB_ID"),
                              table ? QStringLiteral("ART_ALAMGRUPP.NIMI") : col(s, "ART_SUB_NIMI"), c));
    zq::db::appendCondition(
        select, numberOrNameCondition(select, search.hankija,
                                      table ? QStringLiteral("ART_HANKIJAD.PART_ID") : col(s, "PART_ID"),
                                      table ? QStringLiteral("PARTNER.FULL_NAME") : col(s, "PART_NIMI"), c));
    zq::db::appendCondition(select, packagingCondition(s, search.pakMatId));
    if (search.ainultRetseptid)
        zq::db::appendCondition(select,
                                QStringLiteral("EXISTS (SELECT 1 FROM ART_RETSEPT AR WHERE AR.ART_ID = ") +
                                    col(s, "ART_ID") + u')');
    // A null BAASARTIKKEL counts as "no base item", hence the COALESCE in the second case; in the
    // first, null fails "> 0" by itself.
    if (state.BaseItemFilter == 2)
        zq::db::appendCondition(select, col(s, "BAASARTIKKEL") + QStringLiteral(" > 0"));
    else if (state.BaseItemFilter == 1)
        zq::db::appendCondition(select, QStringLiteral("COALESCE(") + col(s, "BAASARTIKKEL") +
                                            QStringLiteral(", 0) = 0"));
    zq::db::appendCondition(select, pictureCondition(s, search.pictureFilter));
    zq::db::appendCondition(select, propertyCondition(select, s, search.artVar, search.texts));
}

// Adds at most one line, after all conditions and before WrapStockFilter. A field that cannot be
// sorted by leaves the list without an ordering line; only an empty field falls back to the item
// code.
void BuildItemOrderBy(zq::db::SearchSelect& select, const TItemSelectState& state, const QString& sortField,
                      const QString& sortOrder) {
    const QString s = sourceOf(state);
    const QString field = sortField.trimmed().toUpper();
    // Anything but DESC, including an empty text, sorts ascending.
    const QString dir = sortOrder.trimmed().toUpper() == QLatin1String("DESC") ? QStringLiteral(" DESC")
                                                                               : QStringLiteral(" ASC");
    if (field.isEmpty()) {
        select.lines << QStringLiteral("ORDER BY ") + col(s, "ART_ID");
        return;
    }
    // Upper case only, as the field has been upper-cased by now. It protects the view branch,
    // where the name goes into the SQL.
    static const QRegularExpression identifier(QStringLiteral("^[A-Z][A-Z0-9_$]{0,62}$"));
    QString by;
    const bool table = state.isItemTable();
    // Columns with a known real column behind them are ordered by that column directly, before the
    // general lookup by position.
    if (table && field == QLatin1String("PART_NIMI"))
        by = QStringLiteral("PARTNER.FULL_NAME");
    else if (table && field == QLatin1String("ART_G_NIMI"))
        by = QStringLiteral("ART_GRUPP.NIMI");
    else if (table && field == QLatin1String("ART_G_NIMI_2"))
        by = QStringLiteral("ART_GRUPP_2.NIMI");
    else if (table && field == QLatin1String("ART_G_NIMI_3"))
        by = QStringLiteral("ART_GRUPP_3.NIMI");
    else if (field == QLatin1String("BAASHIND_KM"))
        by = col(s, "BAASHIND");
    else if (field == QLatin1String("VIIMANE_OSTU_SOETUS") || field == QLatin1String("BAASHIND_PVAL") ||
             field == QLatin1String("LAOJAAK") || field == QLatin1String("VIIMANE_OST_KOLBLIK_KUNI")) {
        // Sorting by a computed column is accepted only while the matching display options are on;
        // a sort field remembered from another display adds no line.
        const bool shown = field == QLatin1String("VIIMANE_OST_KOLBLIK_KUNI")
                               ? state.ShowStockAndCost || state.ShowExpiryColumns
                               : state.ShowStockAndCost;
        if (!shown)
            return;
        // Their positions after every fixed column of the source.
        static const QStringList computed{QStringLiteral("VIIMANE_OSTU_SOETUS"),
                                          QStringLiteral("BAASHIND_PVAL"), QStringLiteral("LAOJAAK"),
                                          QStringLiteral("VIIMANE_OST_KOLBLIK_KUNI")};
        by = table ? QString::number(int(std::size(kItemColumns)) + 1 + computed.indexOf(field)) : field;
    } else if (table) {
        // A field of the item table is ordered by its place in the column list:
        // joined names and the statement's own columns need no qualifying.
        const int at = fixedColumnPosition(field);
        // Position 0 means the name is not in the fixed list, so an unknown sort field never
        // reaches the SQL.
        if (at <= 0)
            return;
        by = QString::number(at);
    } else if (identifier.match(field).hasMatch()) {
        by = col(s, field.toLatin1().constData());
    } else {
        return;
    }
    // For the item table, by can be a bare number: LAOJAAK is 101 + 1 + 2, giving "ORDER BY 104
    // DESC". Adding, removing or moving a column therefore changes what such a number points to. A
    // view's own column count is not known here, so there the computed columns are ordered by
    // name.
    select.lines << QStringLiteral("ORDER BY ") + by + dir;
}

// Must be the last step: a condition or ordering added afterwards would land outside the inner
// query, where the source and join names no longer exist. Parameters are left as they are, since
// the inner text still uses them.
void WrapStockFilter(zq::db::SearchSelect& select, const TItemSelectState& state, bool onHand,
                     bool negative) {
    // Without the stock column LAOJAAK is a null in every row, and any comparison with it would
    // empty the list.
    if (!state.HasStockColumn || (!onHand && !negative))
        return;
    // Both boxes together keep every balance except zero. The filter sits in an outer query
    // because a WHERE cannot refer to a computed column of its own select list.
    QString where = onHand && negative ? QStringLiteral("<>0")
                    : onHand           ? QStringLiteral(">0")
                                       : QStringLiteral("<0");
    // Items that are not stocked have a null balance unless they are base items, so ">0" or "<>0"
    // alone would lose them. With only the negative filter they are meant to drop out, as null is
    // not below 0.
    if (onHand)
        where += QStringLiteral(" or coalesce(LADUSTATUD, 0)=0");
    const QString inner = select.lines.join(u'\n');
    select.lines =
        QStringList{QStringLiteral("select * from (\n") + inner + QStringLiteral(") where LAOJAAK") + where};
}

} // namespace zq::registers
