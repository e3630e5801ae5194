/*
 * Finds what partners have ordered but not yet had delivered, per partner and item, and reads the
 * order rows behind each such line. Orders and deliveries are matched in two ways: by row link,
 * where a delivery row names its order row in TELL_REA_NUM, or by totals, where the two sums are
 * compared without links; totalsVariant() decides. The SQL builders return text and add the values
 * it names to a shared parameter map, so the text must be built before the map is bound. A summary
 * line is the key to its rows, so both reads need the same filter.
 */
#include "warehouse/orders/openorderqueries.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/translation.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace zq::orders {

namespace {

// A value that does not convert, such as a SUM over no rows, becomes a default Decimal, so the
// readers need no test for a missing quantity.
zq::Decimal decimalOf(const QVariant& v) {
    return zq::Decimal::fromVariant(v).value_or(zq::Decimal());
}

// The stock column: the item's stock in the chosen warehouse, or in all the
// warehouses that count in the overall stock, so that transfers between them
// cancel out. The trigger of the stock rows keeps L_LAOSEIS.
QString stockSql(const OpenOrderFilter& f, QVariantMap& params, const QString& rows = QStringLiteral("LR1")) {
    // LADU_ID enters the map only together with the text that names it, because the callers bind
    // every entry they find there. An id of 0 or less means all warehouses.
    if (f.laduId > 0) {
        params.insert(QStringLiteral("LADU_ID"), f.laduId);
        return QStringLiteral("COALESCE((SELECT S.KOGUS FROM L_LAOSEIS S WHERE S.ART_ID = %1.ART_ID AND "
                              "S.LADU_ID = :LADU_ID), 0)")
            .arg(rows);
    }
    // A warehouse without an OMA_LADU row, or with a null flag, counts as included. With 5 pieces
    // in such a warehouse and 3 in one flagged 0, the result is 5.
    return QStringLiteral("COALESCE((SELECT SUM(S.KOGUS) FROM L_LAOSEIS S LEFT JOIN OMA_LADU SL ON "
                          "SL.LADU_ID = S.LADU_ID "
                          "WHERE S.ART_ID = %1.ART_ID AND COALESCE(SL.KAJASTA_YLDISES_LAOSEISUS, 1) = 1), 0)")
        .arg(rows);
}

// The filters after the state condition; typed values bound.
QString filterSql(const OpenOrderFilter& f, QVariantMap& params, bool withDates) {
    QString sql;
    // Both ends of the range are inclusive and either may be missing. An order without a delivery
    // day is judged by its document date: dated the 3rd, it passes a range from the 1st to the
    // 5th. Matching by totals ignores the range.
    if (withDates && !f.totalsVariant() && (f.tarneAlates.isValid() || f.tarneKuni.isValid())) {
        const QString col = QStringLiteral("COALESCE(LH1.TARNETAHTAEG, LH1.DOK_KUUP)");
        if (f.tarneAlates.isValid() && f.tarneKuni.isValid()) {
            sql += QStringLiteral(" AND (%1 BETWEEN :TARNE_ALATES AND :TARNE_KUNI)").arg(col);
            params.insert(QStringLiteral("TARNE_ALATES"), f.tarneAlates);
            params.insert(QStringLiteral("TARNE_KUNI"), f.tarneKuni);
        } else if (f.tarneAlates.isValid()) {
            sql += QStringLiteral(" AND (%1 >= :TARNE_ALATES)").arg(col);
            params.insert(QStringLiteral("TARNE_ALATES"), f.tarneAlates);
        } else {
            sql += QStringLiteral(" AND (%1 <= :TARNE_KUNI)").arg(col);
            params.insert(QStringLiteral("TARNE_KUNI"), f.tarneKuni);
        }
    }
    // The ids are tested for null and not for zero, so an id of 0 is a real filter. The item code
    // is text and is off when empty.
    if (!f.partId.isNull()) {
        sql += QStringLiteral(" AND LR1.PART_ID = :F_PART_ID");
        params.insert(QStringLiteral("F_PART_ID"), f.partId.toInt());
    }
    // Supplier and group as subqueries: neither widens the grouping, and an
    // item with two main suppliers is still counted once.
    if (!f.hankijaId.isNull()) {
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM ART_HANKIJAD AH WHERE AH.ART_ID = LR1.ART_ID "
                              "AND AH.POHIHANKIJA = 1 AND AH.PART_ID = :F_HANKIJA_ID)");
        params.insert(QStringLiteral("F_HANKIJA_ID"), f.hankijaId.toInt());
    }
    if (!f.artGrupId.isNull()) {
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM ARTIKKEL AG WHERE AG.ART_ID = LR1.ART_ID "
                              "AND AG.ART_G_ID = :F_ART_G_ID)");
        params.insert(QStringLiteral("F_ART_G_ID"), f.artGrupId.toInt());
    }
    if (!f.artId.isEmpty()) {
        sql += QStringLiteral(" AND LR1.ART_ID = :F_ART_ID");
        params.insert(QStringLiteral("F_ART_ID"), f.artId);
    }
    // Needs ARTIKKEL joined under the alias A1, as summaryTotals does. The condition also drops
    // rows whose item is not found in ARTIKKEL, since LADUSTATUD is then null, although the join
    // itself is a left join.
    if (f.totalsVariant())
        sql += QStringLiteral(" AND A1.LADUSTATUD > 0");
    return sql;
}

// Over all partners and items the deliveries are summed once per order row
// in a joined aggregate (D1.K); a filtered search looks up only its rows.
bool deliveriesJoined(const OpenOrderFilter& f) {
    // A date range or a warehouse does not make a search filtered here. The answer also decides
    // whether names and stock come with the summary or are read after it, so summaryRowLink and
    // namesAfterSummary both depend on it.
    return f.partId.isNull() && f.artId.isEmpty() && f.hankijaId.isNull() && f.artGrupId.isNull();
}

// Grouping by row number and item leaves at most one D1 row for an order row, so the join cannot
// multiply the ordered quantity. An order row of 10 with deliveries of 4 and 3 meets one row with
// K = 7; joined to the bare delivery rows, its 10 would be summed twice. An order row without
// deliveries gets a null K, which the users of D1.K turn into 0.
QString deliveredJoin(const OpenOrderFilter& f) {
    // The item is compared as an expression: its index, holding every row
    // the item ever had, would otherwise be combined with the row number's.
    return QStringLiteral(
               "LEFT JOIN (SELECT LR2.TELL_REA_NUM AS N, LR2.ART_ID || '' AS A, SUM(LR2.KOGUS) AS K "
               "FROM L_DOK_READ LR2 JOIN L_DOK_HEAD LH2 ON LH2.L_DOK_HEAD_ID = LR2.L_DOK_HEAD_ID "
               "JOIN TEH_LIIK TL2 ON TL2.TEH_LIIK_KOOD = LH2.TEH_LIIK_KOOD AND TL2.TELL_OPT %1 "
               "WHERE LR2.TELL_REA_NUM IS NOT NULL AND LR2.STATE IN (0, 4) AND LR2.MUUDAB_LADU = 1 "
               "GROUP BY 1, 2) D1 ON D1.N = LR1.L_DOK_REA_NUM AND D1.A = LR1.ART_ID ")
        .arg(TOpenOrderQueries::deliverySet(f.suund));
}

// The open quantities are summed per partner and item (and location or
// order) straight off the order rows, walking them in the order of their
// partner and item; names and stock are joined to the groups afterwards,
// so neither widens the grouping nor is read once per row.
QString summaryRowLink(const OpenOrderFilter& f, QVariantMap& params) {
    const bool kohad = f.locationsApartOn();
    const bool tellimused = f.ordersApartOn();
    // With positiveOnly just the under-delivered lines remain; otherwise the over-delivered ones
    // are kept too. Ordered 10 and delivered 12 passes "<>" but not ">".
    const QString cmp = f.positiveOnly ? QStringLiteral(">") : QStringLiteral("<>");
    const bool joined = deliveriesJoined(f);
    const QString tarne = joined ? QStringLiteral("D1.K") : TOpenOrderQueries::deliveredSql(f.suund);
    QString inner = QStringLiteral("SELECT LR1.PART_ID, ");
    if (kohad)
        inner += QStringLiteral("LH1.PART_KOHT_ID, ");
    inner +=
        QStringLiteral("LR1.ART_ID, SUM(LR1.KOGUS) AS M_TELL_KOGUS, SUM(COALESCE(%1, 0)) AS M_TARNE_KOGUS, ")
            .arg(tarne);
    // With orders apart, a group holds rows of one document, so MIN merely picks that document's
    // own value and satisfies the grouping. Otherwise MIN_TELL_KUUP is the date of the earliest
    // row that itself still differs: if the row of the 1st is fully delivered and the row of the
    // 5th is not, it is the 5th. The alias is the same in both cases, so the reader needs no
    // distinction.
    if (tellimused)
        inner += QStringLiteral("LR1.DOK_KUUP AS MIN_TELL_KUUP, LR1.L_DOK_HEAD_ID, "
                                "COALESCE(LH1.DOK_TEG_NR, LH1.DOK_NR) AS DOK_TEG_NR, "
                                "COALESCE(LH1.DOK_TEG_NIMI, LH1.TEH_LIIK_KOOD) AS DOK_TEG_NIMI, "
                                "MIN(LH1.VIITENUMBER) AS VIITENUMBER, MIN(LH1.TARNETAHTAEG) AS TARNETAHTAEG, "
                                "MIN(LH1.ISIK_ID) AS ISIK_ID, "
                                "CAST(LIST(DISTINCT LH1.SELGITUS, ';') AS VARCHAR(250)) AS SELGITUS, "
                                "CAST(LIST(DISTINCT CAST(LH1.L_DOK_KIRJELDUS1 AS VARCHAR(250)), "
                                "ASCII_CHAR(13) || ASCII_CHAR(10)) AS VARCHAR(1000)) AS L_DOK_KIRJELDUS1, ");
    else
        inner += QStringLiteral(
                     "MIN(CASE WHEN LR1.KOGUS %1 COALESCE(%2, 0) THEN LR1.DOK_KUUP END) AS MIN_TELL_KUUP, ")
                     .arg(cmp, tarne);
    // M_REA_NR serves only the ordering of the lines further down. The direction's enum number is
    // written into the text as TELL_OPT, so these numbers are database codes and cannot be
    // renumbered freely.
    inner +=
        QStringLiteral("MIN(LR1.REA_NR) AS M_REA_NR "
                       "FROM L_DOK_READ LR1 "
                       "JOIN L_DOK_HEAD LH1 ON LH1.L_DOK_HEAD_ID = LR1.L_DOK_HEAD_ID "
                       "JOIN TEH_LIIK TL1 ON TL1.TEH_LIIK_KOOD = LH1.TEH_LIIK_KOOD AND TL1.TELL_OPT = %1 ")
            .arg(int(f.suund));
    if (joined)
        inner += deliveredJoin(f);
    inner += QStringLiteral("WHERE LR1.STATE = 0") + filterSql(f, params, true);
    inner += QStringLiteral(" GROUP BY LR1.PART_ID, ");
    if (kohad)
        inner += QStringLiteral("LH1.PART_KOHT_ID, ");
    // The document id is part of the grouping, so two documents that carry the same number and
    // name still give separate lines.
    if (tellimused)
        inner += QStringLiteral("LR1.L_DOK_HEAD_ID, LR1.DOK_KUUP, COALESCE(LH1.DOK_TEG_NR, LH1.DOK_NR), "
                                "COALESCE(LH1.DOK_TEG_NIMI, LH1.TEH_LIIK_KOOD), ");
    inner += QStringLiteral("LR1.ART_ID");
    // The sums of the group are compared, not its single rows. Rows of 10 with 12 delivered and 5
    // with 3 delivered give 15 against 15, so the group yields no line although its second row
    // still lacks 2.
    inner += QStringLiteral(" HAVING COALESCE(SUM(LR1.KOGUS), 0) %1 COALESCE(SUM(COALESCE(%2, 0)), 0)")
                 .arg(cmp, tarne);

    // Over all partners and items the names and the stock are read after
    // the groups, once per distinct partner and item (namesAfterSummary).
    const bool namesAfter = joined;
    QString sql = QStringLiteral("SELECT G.PART_ID, ");
    if (!namesAfter)
        sql += QStringLiteral("P1.FULL_NAME AS PART_NIMI, ");
    if (kohad)
        sql += QStringLiteral("G.PART_KOHT_ID, PK1.NIMI AS PART_KOHT_NIMI, ");
    sql += QStringLiteral("G.ART_ID, ");
    // The stock subquery must refer to G, because LR1 exists only inside the derived table.
    // LADU_ID is therefore bound here only when the stock is part of this statement;
    // readNamesAndStock binds its own.
    if (!namesAfter)
        sql += QStringLiteral("A1.NIMI AS ART_NIMI, A1.YHIK, A1.LADUSTATUD, %1 AS LAOJAAK, ")
                   .arg(stockSql(f, params, QStringLiteral("G")));
    sql += QStringLiteral("G.M_TELL_KOGUS, G.M_TARNE_KOGUS, ");
    if (tellimused)
        sql += QStringLiteral("G.L_DOK_HEAD_ID, G.DOK_TEG_NR, G.DOK_TEG_NIMI, G.VIITENUMBER, G.TARNETAHTAEG, "
                              "G.ISIK_ID, G.SELGITUS, G.L_DOK_KIRJELDUS1, ");
    if (namesAfter)
        sql += QStringLiteral("G.MIN_TELL_KUUP FROM (%1) G ").arg(inner);
    else
        sql += QStringLiteral("G.MIN_TELL_KUUP, P1.TELL_TARNETAHTAEG_TAPNE FROM (%1) G "
                              "LEFT JOIN ARTIKKEL A1 ON A1.ART_ID = G.ART_ID "
                              "LEFT JOIN PARTNER P1 ON P1.PART_ID = G.PART_ID ")
                   .arg(inner);
    if (kohad)
        sql += QStringLiteral("LEFT JOIN PARTNER_KOHT PK1 ON PK1.PART_ID = G.PART_ID "
                              "AND PK1.PART_KOHT_ID = G.PART_KOHT_ID ");
    // Lines of the same first row number keep the order of their grouping.
    if (!f.groupByItem) {
        // With groupByItem no ORDER BY is added and the sequence of the lines is not defined, so a
        // caller that needs one has to sort.
        sql += QStringLiteral("ORDER BY G.M_REA_NR, G.PART_ID");
        if (kohad)
            sql += QStringLiteral(", G.PART_KOHT_ID");
        if (tellimused)
            sql += QStringLiteral(", G.L_DOK_HEAD_ID, G.MIN_TELL_KUUP, G.DOK_TEG_NR, G.DOK_TEG_NIMI");
        sql += QStringLiteral(", G.ART_ID");
    }
    return sql;
}

// Order and delivery rows are read in one pass and told apart by TELL_OPT inside the CASE sums.
// Orders of 10 and 5 against deliveries of 12 compare as 15 to 12, whichever order a delivery was
// made for.
QString summaryTotals(const OpenOrderFilter& f, QVariantMap& params) {
    const bool kohad = f.locationsApartOn();
    const QString cmp = f.positiveOnly ? QStringLiteral(">") : QStringLiteral("<>");
    const QString set = TOpenOrderQueries::deliverySet(f.suund);
    const int suund = int(f.suund);
    QString sql = QStringLiteral("SELECT LR1.PART_ID, P1.FULL_NAME AS PART_NIMI, ");
    if (kohad)
        sql += QStringLiteral("LH1.PART_KOHT_ID, PK1.NIMI AS PART_KOHT_NIMI, ");
    // The number fills %1 first; the two-string arg then fills the lowest markers left, %2 with
    // the delivery set and %3 with the stock. The stock subquery depends on LR1.ART_ID alone,
    // which is in the GROUP BY, so it may stand beside the sums.
    sql += QStringLiteral("LR1.ART_ID, A1.NIMI AS ART_NIMI, A1.YHIK, A1.LADUSTATUD, "
                          "SUM(CASE WHEN TL1.TELL_OPT = %1 THEN LR1.KOGUS END) AS M_TELL_KOGUS, "
                          "SUM(CASE WHEN TL1.TELL_OPT %2 THEN LR1.KOGUS END) AS M_TARNE_KOGUS, %3 AS LAOJAAK "
                          "FROM L_DOK_READ LR1 "
                          "JOIN L_DOK_HEAD LH1 ON LH1.L_DOK_HEAD_ID = LR1.L_DOK_HEAD_ID "
                          "JOIN TEH_LIIK TL1 ON TL1.TEH_LIIK_KOOD = LH1.TEH_LIIK_KOOD "
                          "AND (TL1.TELL_OPT = %1 OR TL1.TELL_OPT %2) "
                          "LEFT JOIN ARTIKKEL A1 ON A1.ART_ID = LR1.ART_ID "
                          "LEFT JOIN PARTNER P1 ON P1.PART_ID = LR1.PART_ID ")
               .arg(suund)
               .arg(set, stockSql(f, params));
    if (kohad)
        sql += QStringLiteral("LEFT JOIN PARTNER_KOHT PK1 ON PK1.PART_ID = LH1.PART_ID "
                              "AND PK1.PART_KOHT_ID = LH1.PART_KOHT_ID ");
    // AND binds tighter than OR: rows in state 0 count on both sides, rows in state 4 only as
    // deliveries. This agrees with the states that the row-link delivery sums accept.
    sql += QStringLiteral("WHERE (LR1.STATE = 0 OR TL1.TELL_OPT %1 AND LR1.STATE = 4)").arg(set) +
           filterSql(f, params, false);
    sql += QStringLiteral(" GROUP BY LR1.PART_ID, P1.FULL_NAME, ");
    if (kohad)
        sql += QStringLiteral("LH1.PART_KOHT_ID, PK1.NIMI, ");
    sql += QStringLiteral("LR1.ART_ID, A1.NIMI, A1.YHIK, A1.LADUSTATUD");
    // The last condition demands an ordered quantity. Without it a partner and item that have only
    // deliveries, say 5, would pass "<>" as 0 against 5 and show up as an order line.
    sql += QStringLiteral(" HAVING COALESCE(SUM(CASE WHEN TL1.TELL_OPT = %1 THEN LR1.KOGUS END), 0) %2 "
                          "COALESCE(SUM(CASE WHEN TL1.TELL_OPT %3 THEN LR1.KOGUS END), 0) "
                          "AND SUM(CASE WHEN TL1.TELL_OPT = %1 THEN LR1.KOGUS END) IS NOT NULL")
               .arg(suund)
               .arg(cmp, set);
    return sql;
}

} // namespace

// Ost counts TELL_OPT 4 and 6 as deliveries, any other direction 2 and 5. The text includes the IN
// and is pasted after the column name; the subselect, the joined aggregate and the totals
// statement all take it from here and so agree on what a delivery is.
QString TOpenOrderQueries::deliverySet(TellSuund suund) {
    return suund == TellSuund::Ost ? QStringLiteral("IN (4, 6)") : QStringLiteral("IN (2, 5)");
}

// The item is compared as an expression, so that only the row number's
// index is walked.
QString TOpenOrderQueries::deliveredSql(TellSuund suund) {
    // Refers to LR1, so the enclosing statement must use that alias for its order rows. The
    // conditions have to stay equal to those in deliveredJoin: a filter on partner or item
    // switches from one to the other, and the same order row must show the same delivered quantity
    // either way. Gives null when nothing was delivered.
    return QStringLiteral("(SELECT SUM(LR2.KOGUS) FROM L_DOK_READ LR2 "
                          "JOIN L_DOK_HEAD LH2 ON LH2.L_DOK_HEAD_ID = LR2.L_DOK_HEAD_ID "
                          "JOIN TEH_LIIK TL2 ON TL2.TEH_LIIK_KOOD = LH2.TEH_LIIK_KOOD AND TL2.TELL_OPT %1 "
                          "WHERE LR2.TELL_REA_NUM = LR1.L_DOK_REA_NUM AND LR2.ART_ID || '' = LR1.ART_ID "
                          "AND LR2.STATE IN (0, 4) AND LR2.MUUDAB_LADU = 1)")
        .arg(deliverySet(suund));
}

QString TOpenOrderQueries::summarySql(const OpenOrderFilter& f, QVariantMap& params) {
    return f.totalsVariant() ? summaryTotals(f, params) : summaryRowLink(f, params);
}

QString TOpenOrderQueries::orderRowsSql(const OpenOrderFilter& f, QVariantMap& params) {
    // The procedure's arguments are not added to params here; orderRowParams supplies all six
    // under these names, so the two have to change together.
    if (f.totalsVariant())
        return QStringLiteral(
            "SELECT L_DOK_HEAD_ID, DOK_KUUP, DOK_TEG_NIMI, DOK_TEG_NR, L_DOK_REA_NUM, KOGUS, HIND_VAL, "
            "VAL_KOOD, "
            "VOLG, LISASTR, REA_SOODUSTUS, TARNETAHTAEG "
            "FROM TELL_VOLG_READ (:PART_ID, :ART_ID, :M_TELL_VOLG, :TELL_OPT, :KUUP_KUNI, :PART_KOHT_ID) "
            "ORDER BY DOK_KUUP, L_DOK_HEAD_ID, L_DOK_REA_NUM");
    const QString tarne = deliveredSql(f.suund);
    QString sql =
        QStringLiteral(
            "SELECT LR1.DOK_KUUP, LR1.KOGUS, LR1.HIND_VAL, LR1.LISASTR, LR1.L_DOK_REA_NUM, "
            "LR1.L_DOK_HEAD_ID, LH1.VAL_KOOD, COALESCE(LH1.DOK_TEG_NIMI, LH1.TEH_LIIK_KOOD) AS DOK_TEG_NIMI, "
            "COALESCE(LH1.DOK_TEG_NR, LH1.DOK_NR) AS DOK_TEG_NR, LR1.SOODUSTUS AS REA_SOODUSTUS, "
            "LR1.KOGUS - COALESCE(%1, 0) AS VOLG, LH1.TARNETAHTAEG, LR1.LISASTR2, LR1.NOTE "
            "FROM L_DOK_READ LR1 JOIN L_DOK_HEAD LH1 ON LH1.L_DOK_HEAD_ID = LR1.L_DOK_HEAD_ID "
            "JOIN TEH_LIIK TL1 ON TL1.TEH_LIIK_KOOD = LH1.TEH_LIIK_KOOD AND TL1.TELL_OPT = %2 "
            "WHERE LR1.STATE = 0 AND LR1.PART_ID = :PART_ID AND LR1.ART_ID = :ART_ID")
            .arg(tarne)
            .arg(int(f.suund));
    // One document passes the date range as a whole or not at all, so its id is enough. Otherwise
    // the range is repeated, or the list would show rows that the summary left out. The fresh
    // filter carries only the dates: partner and item are bound already, and supplier and group
    // were tested on the item when the summary was made.
    if (f.ordersApartOn()) {
        sql += QStringLiteral(" AND LR1.L_DOK_HEAD_ID = :L_DOK_HEAD_ID");
    } else {
        OpenOrderFilter dates;
        dates.tarneAlates = f.tarneAlates;
        dates.tarneKuni = f.tarneKuni;
        sql += filterSql(dates, params, true);
    }
    // Here each row is tested by itself, whatever positiveOnly says. Rows of 10 with 4 delivered
    // and 5 with 6 delivered make a line of 15 against 10, a difference of 5, while the list shows
    // only the first row with 6 open.
    sql += QStringLiteral(" AND LR1.KOGUS > COALESCE(%1, 0)").arg(tarne);
    // A null location is read into the line as 0, so it has to be compared as 0 here; a plain
    // equality would never find the rows of an order without a location.
    if (f.locationsApartOn())
        sql += QStringLiteral(" AND COALESCE(LH1.PART_KOHT_ID, 0) = :PART_KOHT_ID");
    sql += QStringLiteral(" ORDER BY LR1.DOK_KUUP, LR1.L_DOK_HEAD_ID, LR1.L_DOK_REA_NUM");
    return sql;
}

// The open rows of all the summary's lines (row-link matching), with the
// partner, item and location that say which line a row belongs to.
QString TOpenOrderQueries::allOrderRowsSql(const OpenOrderFilter& f, QVariantMap& params) {
    // Has to pick the same open rows as orderRowsSql does line by line. Location and document are
    // not conditions here; they come back as columns, and readOrderRowsOfAll sorts the rows to
    // their lines by them. For row-link matching only, since the totals variant gets its rows from
    // the procedure.
    const bool joined = deliveriesJoined(f);
    const QString tarne = joined ? QStringLiteral("D1.K") : deliveredSql(f.suund);
    QString sql =
        QStringLiteral(
            "SELECT LR1.PART_ID, LR1.ART_ID, COALESCE(LH1.PART_KOHT_ID, 0) AS M_PART_KOHT_ID, "
            "LR1.DOK_KUUP, LR1.KOGUS, LR1.HIND_VAL, LR1.LISASTR, LR1.L_DOK_REA_NUM, "
            "LR1.L_DOK_HEAD_ID, LH1.VAL_KOOD, COALESCE(LH1.DOK_TEG_NIMI, LH1.TEH_LIIK_KOOD) AS DOK_TEG_NIMI, "
            "COALESCE(LH1.DOK_TEG_NR, LH1.DOK_NR) AS DOK_TEG_NR, LR1.SOODUSTUS AS REA_SOODUSTUS, "
            "LR1.KOGUS - COALESCE(%1, 0) AS VOLG, LH1.TARNETAHTAEG, LR1.LISASTR2, LR1.NOTE "
            "FROM L_DOK_READ LR1 JOIN L_DOK_HEAD LH1 ON LH1.L_DOK_HEAD_ID = LR1.L_DOK_HEAD_ID "
            "JOIN TEH_LIIK TL1 ON TL1.TEH_LIIK_KOOD = LH1.TEH_LIIK_KOOD AND TL1.TELL_OPT = %2 ")
            .arg(tarne)
            .arg(int(f.suund));
    if (joined)
        sql += deliveredJoin(f);
    sql += QStringLiteral("WHERE LR1.STATE = 0") + filterSql(f, params, true);
    sql += QStringLiteral(" AND LR1.KOGUS > COALESCE(%1, 0)").arg(tarne);
    // The same sequence as in orderRowsSql. Rows are appended to their line as they arrive, so
    // each line's list keeps it.
    sql += QStringLiteral(" ORDER BY LR1.DOK_KUUP, LR1.L_DOK_HEAD_ID, LR1.L_DOK_REA_NUM");
    return sql;
}

QVariantMap TOpenOrderQueries::orderRowParams(const OpenOrderFilter& f, const OpenOrderLine& line) {
    QVariantMap p{{QStringLiteral("PART_ID"), line.partId}, {QStringLiteral("ART_ID"), line.artId}};
    // These names are the arguments of TELL_VOLG_READ. When locations are not kept apart the
    // location is -1, which differs from the 0 of a line whose order has no location.
    if (f.totalsVariant()) {
        p.insert(QStringLiteral("M_TELL_VOLG"), QVariant::fromValue(line.volg()));
        p.insert(QStringLiteral("TELL_OPT"), int(f.suund));
        p.insert(QStringLiteral("KUUP_KUNI"), QVariant());
        p.insert(QStringLiteral("PART_KOHT_ID"), f.locationsApartOn() ? line.partKohtId : -1);
        return p;
    }
    // Each key is added under the same condition under which orderRowsSql writes its marker, so
    // the map and the text name the same parameters.
    if (f.ordersApartOn())
        p.insert(QStringLiteral("L_DOK_HEAD_ID"), line.lDokHeadId);
    if (f.locationsApartOn())
        p.insert(QStringLiteral("PART_KOHT_ID"), line.partKohtId);
    return p;
}

namespace {

// Names and stock come with the summary's own statement unless it groups
// over all partners and items; then they are read after it.
bool namesAfterSummary(const OpenOrderFilter& f) {
    // Must give the same answer as namesAfter in summaryRowLink. If the two differed, summaryIn
    // would ask for columns that the statement lacks, or leave the names unread.
    return !f.totalsVariant() && deliveriesJoined(f);
}

// Runs the statement, whose IN list is :I0 ... :I<n-1>, over the keys in
// batches of n (the last one filled up with its own last key), handing each
// row to the reader.
constexpr int kInBatch = 50;

template <class Key, class Reader>
void readInBatches(zq::db::Transaction& tr, const QString& sql, const QVariantMap& fixed,
                   const std::vector<Key>& keys, Reader read) {
    if (keys.empty())
        return;
    QStringList marks;
    for (int i = 0; i < kInBatch; ++i)
        marks << QStringLiteral(":I%1").arg(i);
    // The list always has the same number of markers, so one statement serves all the rounds. The
    // fixed values are set once, and only the keys change between rounds. The text must contain %1
    // at the place of the list.
    zq::db::Query q(tr, sql.arg(marks.join(QStringLiteral(", "))));
    for (auto it = fixed.cbegin(); it != fixed.cend(); ++it)
        q.setParam(it.key(), it.value());
    for (size_t at = 0; at < keys.size(); at += kInBatch) {
        // With 120 keys the rounds start at 0, 50 and 100; the last one takes keys 100 to 119 and
        // repeats key 119 in the remaining 30 places. A repeated value in an IN list does not
        // return its row twice. mid(1) drops the colon, as setParam is given bare names.
        for (int i = 0; i < kInBatch; ++i)
            q.setParam(marks[i].mid(1), QVariant(keys[std::min(at + size_t(i), keys.size() - 1)]));
        q.open();
        while (q.next())
            read(q);
        q.close();
    }
}

// The engine compares texts without their trailing blanks; so do the maps.
QString textKey(QString s) {
    // "A1  " and "A1" both become "A1", while a leading blank stays. Without this, a code stored
    // with different padding in two tables would match in SQL and then be missed in the map.
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// The partners' names and the items' names, units and stock of the lines,
// each read once per distinct partner or item, as the statement's joins
// would give them: nothing where the partner or item is not found, no stock
// as 0.
void readNamesAndStock(zq::db::Transaction& tr, const OpenOrderFilter& f, std::vector<OpenOrderLine>& lines) {
    std::map<int, std::pair<QString, int>> partners;
    std::map<QString, std::tuple<QString, QString, int>> items;
    std::map<QString, zq::Decimal> stock;
    std::vector<int> partIds;
    std::vector<QString> artIds;
    for (const OpenOrderLine& l : lines) {
        // The maps serve first as sets: try_emplace reports true only at a key's first appearance,
        // so each partner and item is asked for once, in the order of the lines.
        if (partners.try_emplace(l.partId).second)
            partIds.push_back(l.partId);
        if (items.try_emplace(textKey(l.artId)).second)
            artIds.push_back(l.artId);
    }
    // Removes the empty placeholders of the collecting step. From here on a key that is found is
    // one the database returned, and a line with an unknown partner or item is left untouched.
    partners.clear();
    items.clear();
    readInBatches(
        tr,
        QStringLiteral(
            "SELECT PART_ID, FULL_NAME, TELL_TARNETAHTAEG_TAPNE FROM PARTNER WHERE PART_ID IN (%1)"),
        {}, partIds, [&](zq::db::Query& q) {
            partners[q.value(0).toInt()] = {q.value(1).toString(), q.value(2).toInt()};
        });
    readInBatches(tr,
                  QStringLiteral("SELECT ART_ID, NIMI, YHIK, LADUSTATUD FROM ARTIKKEL WHERE ART_ID IN (%1)"),
                  {}, artIds, [&](zq::db::Query& q) {
                      items[textKey(q.value(0).toString())] = {q.value(1).toString(), q.value(2).toString(),
                                                               q.value(3).toInt()};
                  });
    QVariantMap stockParams;
    // Repeats the two cases of stockSql, including the rule that a warehouse without a flag
    // counts. A change to one must be made in the other, or an item's stock would depend on
    // whether the search was filtered.
    const QString stockSelect =
        f.laduId > 0
            ? QStringLiteral(
                  "SELECT S.ART_ID, S.KOGUS FROM L_LAOSEIS S WHERE S.LADU_ID = :LADU_ID AND S.ART_ID IN (%1)")
            : QStringLiteral(
                  "SELECT S.ART_ID, SUM(S.KOGUS) FROM L_LAOSEIS S LEFT JOIN OMA_LADU SL ON SL.LADU_ID = "
                  "S.LADU_ID WHERE S.ART_ID IN (%1) AND COALESCE(SL.KAJASTA_YLDISES_LAOSEISUS, 1) = 1 "
                  "GROUP BY S.ART_ID");
    if (f.laduId > 0)
        stockParams.insert(QStringLiteral("LADU_ID"), f.laduId);
    readInBatches(tr, stockSelect, stockParams, artIds,
                  [&](zq::db::Query& q) { stock[textKey(q.value(0).toString())] = decimalOf(q.value(1)); });
    for (OpenOrderLine& l : lines) {
        if (const auto p = partners.find(l.partId); p != partners.end())
            std::tie(l.partNimi, l.tarnetahtaegTapne) = p->second;
        const QString key = textKey(l.artId);
        if (const auto a = items.find(key); a != items.end())
            std::tie(l.artNimi, l.yhik, l.ladustatud) = a->second;
        const auto s = stock.find(key);
        l.laojaak = s != stock.end() ? s->second : zq::Decimal(0, 4);
    }
}

std::vector<OpenOrderLine> summaryIn(zq::db::Transaction& tr, const OpenOrderFilter& f) {
    QVariantMap params;
    // summarySql fills params while the query is constructed, so the binding loop can only follow
    // it.
    zq::db::Query q(tr, TOpenOrderQueries::summarySql(f, params));
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    const bool kohad = f.locationsApartOn();
    const bool tellimused = f.ordersApartOn();
    const bool namesAfter = namesAfterSummary(f);
    std::vector<OpenOrderLine> lines;
    while (q.next()) {
        OpenOrderLine l;
        l.partId = q.value(QStringLiteral("PART_ID")).toInt();
        if (kohad) {
            l.partKohtId = q.value(QStringLiteral("PART_KOHT_ID")).toInt();
            l.partKohtNimi = q.value(QStringLiteral("PART_KOHT_NIMI")).toString();
        }
        l.artId = q.value(QStringLiteral("ART_ID")).toString();
        // When names are read afterwards the statement has none of these columns;
        // readNamesAndStock fills the same fields once all lines are collected.
        if (!namesAfter) {
            l.partNimi = q.value(QStringLiteral("PART_NIMI")).toString();
            l.artNimi = q.value(QStringLiteral("ART_NIMI")).toString();
            l.yhik = q.value(QStringLiteral("YHIK")).toString();
            l.ladustatud = q.value(QStringLiteral("LADUSTATUD")).toInt();
            l.laojaak = decimalOf(q.value(QStringLiteral("LAOJAAK")));
        }
        l.tellKogus = decimalOf(q.value(QStringLiteral("M_TELL_KOGUS")));
        l.tarneKogus = decimalOf(q.value(QStringLiteral("M_TARNE_KOGUS")));
        // The totals statement has no order date column, so such lines keep the field's initial
        // value.
        if (!f.totalsVariant()) {
            l.minTellKuup = q.value(QStringLiteral("MIN_TELL_KUUP")).toDate();
            if (!namesAfter)
                l.tarnetahtaegTapne = q.value(QStringLiteral("TELL_TARNETAHTAEG_TAPNE")).toInt();
        }
        if (tellimused) {
            l.lDokHeadId = q.value(QStringLiteral("L_DOK_HEAD_ID")).toInt();
            l.dokTegNr = q.value(QStringLiteral("DOK_TEG_NR")).toString();
            l.dokTegNimi = q.value(QStringLiteral("DOK_TEG_NIMI")).toString().trimmed();
            l.viitenumber = q.value(QStringLiteral("VIITENUMBER")).toString();
            l.tarnetahtaeg = q.value(QStringLiteral("TARNETAHTAEG")).toDate();
            l.isikId = q.value(QStringLiteral("ISIK_ID")).toInt();
            l.selgitus = q.value(QStringLiteral("SELGITUS")).toString();
            l.kirjeldus1 = q.value(QStringLiteral("L_DOK_KIRJELDUS1")).toString();
        }
        lines.push_back(std::move(l));
    }
    q.close();
    if (namesAfter)
        readNamesAndStock(tr, f, lines);
    return lines;
}

} // namespace

std::vector<OpenOrderLine> TOpenOrderQueries::readSummary(zq::db::Transaction& tr, const OpenOrderFilter& f) {
    // A read of its own when the caller has no transaction open.
    return zq::db::inTransaction(tr, [&] { return summaryIn(tr, f); });
}

namespace {

// Reads the rows of the procedure and of both row-link statements, so all three must return these
// column names. LISASTR2 and NOTE are not among the columns selected from the procedure.
OpenOrderRow orderRowOf(zq::db::Query& q, const OpenOrderFilter& f) {
    OpenOrderRow r;
    r.lDokHeadId = q.value(QStringLiteral("L_DOK_HEAD_ID")).toInt();
    r.dokKuup = q.value(QStringLiteral("DOK_KUUP")).toDate();
    r.dokTegNimi = q.value(QStringLiteral("DOK_TEG_NIMI")).toString().trimmed();
    r.dokTegNr = q.value(QStringLiteral("DOK_TEG_NR")).toString();
    r.lDokReaNum = q.value(QStringLiteral("L_DOK_REA_NUM")).toInt();
    r.kogus = decimalOf(q.value(QStringLiteral("KOGUS")));
    r.hindVal = decimalOf(q.value(QStringLiteral("HIND_VAL")));
    r.valKood = q.value(QStringLiteral("VAL_KOOD")).toString().trimmed();
    r.volg = decimalOf(q.value(QStringLiteral("VOLG")));
    r.lisastr = q.value(QStringLiteral("LISASTR")).toString();
    // Taken over as read; decimalOf would turn a null discount into a number.
    r.reaSoodustus = q.value(QStringLiteral("REA_SOODUSTUS"));
    r.tarnetahtaeg = q.value(QStringLiteral("TARNETAHTAEG")).toDate();
    if (!f.totalsVariant()) {
        r.lisastr2 = q.value(QStringLiteral("LISASTR2")).toString();
        r.note = q.value(QStringLiteral("NOTE")).toString();
    }
    return r;
}

std::vector<OpenOrderRow> orderRowsIn(zq::db::Transaction& tr, const OpenOrderFilter& f,
                                      const OpenOrderLine& line) {
    // The map starts with the line's keys, and orderRowsSql then adds the date range to it. Both
    // steps must be done before the values are bound.
    QVariantMap params = TOpenOrderQueries::orderRowParams(f, line);
    zq::db::Query q(tr, TOpenOrderQueries::orderRowsSql(f, params));
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    std::vector<OpenOrderRow> rows;
    while (q.next())
        rows.push_back(orderRowOf(q, f));
    return rows;
}

} // namespace

std::vector<OpenOrderRow> TOpenOrderQueries::readOrderRows(zq::db::Transaction& tr, const OpenOrderFilter& f,
                                                           const OpenOrderLine& line) {
    // A read of its own when the caller has no transaction open.
    return zq::db::inTransaction(tr, [&] { return orderRowsIn(tr, f, line); });
}

std::vector<std::vector<OpenOrderRow>>
TOpenOrderQueries::readOrderRowsOfAll(zq::db::Transaction& tr, const OpenOrderFilter& f,
                                      const std::vector<OpenOrderLine>& lines) {
    // The result runs parallel to lines: entry i belongs to line i and stays empty when no open
    // row is found for it.
    std::vector<std::vector<OpenOrderRow>> all(lines.size());
    if (lines.empty())
        return all;
    if (f.totalsVariant()) {
        // Matched by totals, each line's rows come from the procedure.
        for (size_t i = 0; i < lines.size(); ++i)
            all[i] = readOrderRows(tr, f, lines[i]);
        return all;
    }
    const bool kohad = f.locationsApartOn();
    const bool tellimused = f.ordersApartOn();
    using Key = std::tuple<int, QString, int, int>;
    // The key is partner, item, location and document, with 0 on both sides for a part that is not
    // kept apart. Without locations or orders apart, partner 7 and item A1 give {7, A1, 0, 0}. If
    // two lines share a key, emplace keeps the first and the second gets no rows.
    std::map<Key, size_t> lineOf;
    for (size_t i = 0; i < lines.size(); ++i)
        lineOf.emplace(Key{lines[i].partId, lines[i].artId, kohad ? lines[i].partKohtId : 0,
                           tellimused ? lines[i].lDokHeadId : 0},
                       i);
    QVariantMap params;
    zq::db::Query q(tr, allOrderRowsSql(f, params));
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    while (q.next()) {
        // A row without partner or item belongs to no line, as in readOrderRows.
        const QVariant part = q.value(QStringLiteral("PART_ID"));
        const QVariant art = q.value(QStringLiteral("ART_ID"));
        // Converted without this test, a null partner would become 0 and could match a summary
        // line whose own null partner was read as 0.
        if (part.isNull() || art.isNull())
            continue;
        const auto it = lineOf.find(Key{part.toInt(), art.toString(),
                                        kohad ? q.value(QStringLiteral("M_PART_KOHT_ID")).toInt() : 0,
                                        tellimused ? q.value(QStringLiteral("L_DOK_HEAD_ID")).toInt() : 0});
        // A row may have no line: its group can be balanced by another row's over-delivery and so
        // be absent from the summary, or the caller passed only some of the lines.
        if (it != lineOf.end())
            all[it->second].push_back(orderRowOf(q, f));
    }
    return all;
}

// Blank input gives a null variant, which the filter reads as no restriction, while "0" gives a
// real filter for id 0. " 12 " becomes 12; "12a", "1.5" and a number beyond the int range raise
// the error, with the trimmed text in its message.
QVariant filterId(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    bool isInt = true;
    const int value = text.toInt(&isInt);
    if (!isInt)
        throw zq::util::EZQError(zq::util::_("'%1' ei ole sobiv täisarv").arg(text));
    return value;
}

} // namespace zq::orders
