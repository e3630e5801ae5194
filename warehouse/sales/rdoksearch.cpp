/*
 * Builds the select that lists cash documents and supplies two helpers around it: a lookup of one
 * document's codes and the captions of the result grid. The search criteria become a list of
 * conditions, which are then joined into WHERE and AND lines, followed by the order. Typed filter
 * expressions go through the shared converter and end up in the statement text, while the
 * explanation and the reference number travel as named parameters. A caller must therefore bind
 * the returned params along with the lines.
 */
#include "warehouse/sales/rdoksearch.h"

#include "core/db/datasetmodel.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/filter_sql.h"
#include "warehouse/maindata/dok_codes.h"

namespace zq::sales {

namespace {

// The brackets keep alternatives inside one criterion from mixing with the ANDs around it. An
// empty conversion gives an empty string instead of "()", and the caller's add then drops it.
QString bracketed(const QString& text, const QString& column, int kind, bool quote) {
    const QString c = zq::util::FilterExprToSql(text.trimmed(), column, quote, kind);
    return c.isEmpty() ? QString() : QStringLiteral("(") + c + QStringLiteral(")");
}

// An empty result means no ORDER BY line. When all states are listed, several versions of one
// document can appear, so type and version join the sort to keep their order steady.
QString orderOf(const TRDokSearch& s) {
    const bool all = s.state == RDokStateFilter::All;
    switch (s.sort) {
    case RDokSort::ByNumber:
        return QStringLiteral("R_DOK.DOK_NR DESC, ") +
               (all ? QStringLiteral("R_DOK.DOK_TYYP_KOOD, R_DOK.VERSIOON DESC, ") : QString()) +
               QStringLiteral("R_DOK.DOK_KUUP DESC");
    case RDokSort::ByDate:
        return QStringLiteral("R_DOK.DOK_KUUP DESC, R_DOK.DOK_NR DESC") +
               (all ? QStringLiteral(", R_DOK.DOK_TYYP_KOOD, R_DOK.VERSIOON DESC") : QString());
    // The column sort is handled after the switch, because it depends on orderBy and orderDesc;
    // the two fixed sorts ignore both.
    case RDokSort::ByColumn:
        break;
    }
    // orderBy ends up as plain text in the statement, so it must match a known name exactly,
    // including upper case. PART_NIMI is tested apart because it is an alias from the PARTNER join
    // and not a column of R_DOK.
    if (s.orderBy.isEmpty())
        return {};
    // Only a column of the list's own select may be named.
    static const QStringList columns = {
        "DOK_KUUP",   "DOK_NR", "DOK_SEERIA", "DOK_TYYP_KOOD", "LAHTE_KASSA", "PART_ID", "SELGITUS",
        "SIHT_KASSA", "STATE",  "SUMMA",      "TEH_LIIK_KOOD", "VAL_KOOD",    "VERSIOON"};
    QString order;
    if (s.orderBy == QStringLiteral("PART_NIMI"))
        order = QStringLiteral("PARTNER.FULL_NAME");
    else if (columns.contains(s.orderBy))
        order = QStringLiteral("R_DOK.") + s.orderBy;
    else
        return {};
    const QString dir = s.orderDesc ? QStringLiteral(" DESC") : QString();
    order += dir;
    // The direction is added to the number and the version, while the type between them stays
    // ascending. DOK_NR descending over all states gives "R_DOK.DOK_NR DESC, R_DOK.DOK_TYYP_KOOD,
    // R_DOK.VERSIOON DESC". Sorting by date ascending gets the number as a tie-break, descending
    // does not.
    if (s.orderBy == QStringLiteral("DOK_NR") && all)
        order += QStringLiteral(", R_DOK.DOK_TYYP_KOOD, R_DOK.VERSIOON") + dir;
    else if (s.orderBy == QStringLiteral("DOK_KUUP") && !s.orderDesc)
        order += QStringLiteral(", R_DOK.DOK_NR");
    return order;
}

} // namespace

// Conditions are collected first and joined at the end, so no criterion needs to know whether it
// is the first. With the default state and sort and no other condition, the four select lines are
// followed by "WHERE  R_DOK.STATE = 0" and "ORDER BY R_DOK.DOK_NR DESC, R_DOK.DOK_KUUP DESC".
TRDokSelect buildRDokSelect(const TRDokSearch& s) {
    using namespace zq::util;
    TRDokSelect result;
    QStringList& lines = result.lines;
    lines << QStringLiteral("select R_DOK.DOK_KUUP, R_DOK.DOK_NR, R_DOK.DOK_SEERIA, R_DOK.DOK_TYYP_KOOD, "
                            "R_DOK.LAHTE_KASSA,")
          << QStringLiteral(
                 "R_DOK.PART_ID, R_DOK.R_DOK_HEAD_ID, R_DOK.SELGITUS, R_DOK.SIHT_KASSA, R_DOK.STATE, "
                 "R_DOK.SUMMA,")
          << QStringLiteral("R_DOK.TEH_LIIK_KOOD, R_DOK.VAL_KOOD, PARTNER.FULL_NAME AS PART_NIMI, "
                            "R_DOK.KANDE_HEAD_ID, R_DOK.VERSIOON")
          << QStringLiteral("from R_DOK left outer join PARTNER on PARTNER.PART_ID = R_DOK.PART_ID");
    // The four lines above; conditions follow.
    QStringList conditions;
    const auto add = [&](const QString& c) {
        if (!c.isEmpty())
            conditions << c;
    };
    add(bracketed(s.kuupaev, QStringLiteral("R_DOK.DOK_KUUP"), fvkDate, true));
    // The same text is converted once for each cash box column. The outer brackets are needed
    // because AND binds tighter than OR; without them a match on one column would escape the other
    // criteria.
    if (!s.kassa.trimmed().isEmpty())
        add(QStringLiteral("( ") + bracketed(s.kassa, QStringLiteral("R_DOK.SIHT_KASSA"), fvkInteger, false) +
            QStringLiteral(" OR ") +
            bracketed(s.kassa, QStringLiteral("R_DOK.LAHTE_KASSA"), fvkInteger, false) + QStringLiteral(")"));
    add(bracketed(s.dokNr, QStringLiteral("R_DOK.DOK_NR"), fvkInteger, false));
    // Codes are upper-cased before conversion, so a code typed in lower case still finds values
    // stored in upper case.
    add(bracketed(s.dokTyyp.toUpper(), QStringLiteral("R_DOK.DOK_TYYP_KOOD"), fvkText, true));
    add(bracketed(s.tehLiik.toUpper(), QStringLiteral("R_DOK.TEH_LIIK_KOOD"), fvkText, true));
    add(bracketed(s.partner, QStringLiteral("R_DOK.PART_ID"), fvkInteger, false));
    add(bracketed(s.summa, QStringLiteral("R_DOK.SUMMA"), fvkReal, false));
    add(bracketed(s.valuuta.toUpper(), QStringLiteral("R_DOK.VAL_KOOD"), fvkText, true));
    if (!s.selgitus.trimmed().isEmpty()) {
        add(QStringLiteral("R_DOK.SELGITUS ") + s.collate +
            QStringLiteral(" CONTAINING CAST(:SELGITUS AS VARCHAR(250))"));
        // The parameter is inserted only together with its condition, so the names in params match
        // the placeholders in the lines.
        result.params.insert(QStringLiteral("SELGITUS"), s.selgitus.trimmed());
    }
    if (!s.viitenumber.trimmed().isEmpty()) {
        add(QStringLiteral("R_DOK.VIITENUMBER = CAST(:VIITENUMBER AS VARCHAR(30))"));
        result.params.insert(QStringLiteral("VIITENUMBER"), s.viitenumber.trimmed());
    }
    // The enum numbers are not the stored ones: Pending is 3 in the filter but 5 in the STATE
    // column. All adds no condition.
    switch (s.state) {
    case RDokStateFilter::Valid:
        add(QStringLiteral(" R_DOK.STATE = 0"));
        break;
    case RDokStateFilter::ValidAndPending:
        add(QStringLiteral(" R_DOK.STATE IN (0, 5)"));
        break;
    case RDokStateFilter::Pending:
        add(QStringLiteral(" R_DOK.STATE = 5"));
        break;
    case RDokStateFilter::All:
        break;
    }
    // Listing all states switches this condition off even when vajaKonteerida is set, so callers
    // should read needsPosting to learn whether it was applied.
    if (s.state != RDokStateFilter::All && s.vajaKonteerida) {
        // A document qualifies if it has no entry, or if its entry number has no entry in state 0
        // made at or after the document itself. The entry is compared by KANDE_NR and not by
        // HEAD_ID, so another entry with the same number counts as well. The outer brackets hold
        // the OR together.
        add(QStringLiteral(" (R_DOK.KANDE_HEAD_ID IS NULL\n"
                           "OR R_DOK.KANDE_HEAD_ID>0 AND NOT EXISTS(select KH1.HEAD_ID from KANDE_HEAD KH1\n"
                           "where KH1.KANDE_NR = (SELECT KH2.KANDE_NR FROM KANDE_HEAD KH2 WHERE "
                           "KH2.HEAD_ID=R_DOK.KANDE_HEAD_ID)\n"
                           "and KH1.STATE = 0\n"
                           "and KH1.MADE>=R_DOK.MADE\n"
                           "))"));
        // Documents whose transaction type has no KONT_ID are left out, even if they have no
        // entry.
        add(QStringLiteral(" EXISTS (SELECT TEH_LIIK_KOOD FROM TEH_LIIK WHERE "
                           "TEH_LIIK.TEH_LIIK_KOOD=R_DOK.TEH_LIIK_KOOD AND TEH_LIIK.KONT_ID IS NOT NULL)"));
        result.needsPosting = true;
    }
    for (int i = 0; i < conditions.size(); ++i)
        lines << (i == 0 ? QStringLiteral("WHERE ") : QStringLiteral("AND ")) + conditions[i];
    if (const QString order = orderOf(s); !order.isEmpty())
        lines << QStringLiteral("ORDER BY ") + order;
    return result;
}

// Pass a null versioon when the version is not needed.
bool GetRDokTyyp(zq::db::Database& db, int headId, QString& dokTyypKood, int* versioon,
                 QString& tehLiikKood) {
    return zq::warehouse::ReadDokCodes(
        db,
        QStringLiteral("SELECT DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON FROM R_DOK WHERE R_DOK_HEAD_ID = :ID"),
        headId, dokTyypKood, tehLiikKood, versioon);
}

// The names must match the columns of the search select, including its alias PART_NIMI.
void showRDokSearchColumnsOnOpen(zq::db::DataSet& found) {
    zq::db::showGridColumnsOnOpen(found, {{"DOK_NR", "Dok. nr."},
                                          {"DOK_TYYP_KOOD", "Dok. tüüp"},
                                          {"DOK_KUUP", "Kuup."},
                                          {"PART_NIMI", "Partner"},
                                          {"SUMMA", "Summa"},
                                          {"VAL_KOOD", "Valuuta"},
                                          {"SELGITUS", "Selgitus"},
                                          {"STATE", "Seisund"},
                                          {"TEH_LIIK_KOOD", "Teh. liik"}});
}

} // namespace zq::sales
