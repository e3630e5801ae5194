/*
 * Turns the criteria of a document search into the SELECT behind the result list. buildLDokSelect
 * takes the columns and joins from selectLines, collects the conditions of the criteria in use,
 * joins them with AND and ends with the sorting from orderOf. Filter expressions become SQL
 * through FilterExprToSql, while free texts travel as named parameters in params. LH1 is the
 * document head throughout, LR1 a row inside onAnyRow, and LP1 the family data that is joined only
 * for the family sort. showLDokSearchColumnsOnOpen sets up the titles and the state names of the
 * result.
 */
#include "warehouse/stockdocs/ldoksearch.h"

#include "core/db/dataset_hooks.h"
#include "core/db/datasetmodel.h"
#include "core/maindata/maindata.h"
#include "core/util/filter_sql.h"

#include <QHash>

namespace zq::stockdocs {

namespace {

using namespace zq::util;

// The parentheses keep an OR inside the expression from mixing with what is joined around it. An
// empty result is dropped by add in buildLDokSelect, so an unused criterion leaves no trace in the
// statement. With keepBlanks the text is not trimmed here, so those callers test for a blank text
// first.
QString bracketed(const QString& text, const QString& column, int kind, bool quote, bool keepBlanks = false) {
    const QString c = FilterExprToSql(keepBlanks ? text : text.trimmed(), column, quote, kind, keepBlanks);
    return c.isEmpty() ? QString() : QStringLiteral("(") + c + QStringLiteral(")");
}

// A row of the document meets the condition on its columns.
QString onAnyRow(const QString& condition) {
    // LH1 belongs to the outer query, so the condition may use columns of both the row and the
    // head. Each call makes its own EXISTS: a search for an item and a project also finds a
    // document where different rows meet the two.
    return QStringLiteral("EXISTS (SELECT LR1.L_DOK_READ_ID FROM L_DOK_READ LR1 WHERE "
                          "LR1.L_DOK_HEAD_ID=LH1.L_DOK_HEAD_ID AND ") +
           condition + QStringLiteral(")");
}

// Each of the four variants is built on first use and then kept. family adds 2 to the index and
// manused adds 1, so the family variant with the attachment count is made[3]. The select keyword
// is not included; buildLDokSelect puts it in front.
const QStringList& selectLines(bool family, bool manused) {
    static const QStringList head = {
        QStringLiteral("LH1.DOK_KUUP, LH1.DOK_NR, LH1.DOK_SEERIA, LH1.DOK_TYYP_KOOD, LH1.LAHTE_LADU, "
                       "LH1.PART_ID, LH1.L_DOK_HEAD_ID,"),
        QStringLiteral("LH1.KANDE_HEAD_ID, LH1.SELGITUS, LH1.SIHT_LADU, LH1.STATE, LH1.KOIK_KOKKU_VAL, "
                       "LH1.TEH_LIIK_KOOD, LH1.VAL_KOOD,"),
        QStringLiteral("PARTNER.FULL_NAME AS PART_NIMI, PARTNER.KOOD AS PART_KOOD, LH1.DOK_TEG_NR, "
                       "LH1.DOK_TEG_NIMI, LH1.VERSIOON,"),
        QStringLiteral("PARTNER.ARVE_EPOSTIGA, PARTNER.ARVE_EPOST, PARTNER.E_POST AS PART_EPOST, "
                       "PARTNER.ARVE_POSTIGA, PARTNER.ARVE_FAKSIGA, PARTNER.ARVE_EARVEGA,"),
        QStringLiteral("PARTNER.KASUTA_TEIST_KEELT, PARTNER_KOHT.NIMI AS PARTNER_KOHT_NIMI, "
                       "PARTNER.ISIKU_TYYP as PART_ISIKU_TYYP,"),
        QStringLiteral("LH1.PROJEKT_ID, PR1.NIMI AS PROJ_NIMI, LH1.MAKSE_T_ID, MT1.NIMI AS MAKSE_T_NIMI,")};
    static const QString tail = QStringLiteral(
        "COALESCE(LH1.ALUSDOK_ID, 0) AS ALUSDOK_ID, LH1.YLD_KULUD_VAL, LH1.YLD_KULUD, LH1.KAUBA_SOETUS, "
        "DOK_AGENT.NIMI AS DOK_AGENT_NIMI,");
    static const QString sums =
        QStringLiteral("LH1.KOKKU_KM_TA_VAL, LH1.KAIBEMAKS_VAL, LH1.TARNETAHTAEG, LH1.KEHTIV_KUNI,");
    static const QString count = QStringLiteral(
        "CAST((SELECT COUNT(*) FROM ATTD_L_DOK AD1 WHERE AD1.L_DOK_HEAD_ID = LH1.L_DOK_HEAD_ID) AS INTEGER) "
        "AS MANUS_DOK_ARV");
    // The column is there even when nothing is counted, so the result has the same fields either
    // way and only the subquery is saved.
    static const QString noCount = QStringLiteral("CAST(0 AS INTEGER) AS MANUS_DOK_ARV");
    static const QString familyColumns = QStringLiteral("LP1.PERE_ALUSDOK_ID, LP1.PERE_ALUSDOK_KUUP,");
    static QStringList made[4];
    QStringList& lines = made[(family ? 2 : 0) + (manused ? 1 : 0)];
    if (lines.isEmpty()) {
        lines = head;
        if (family)
            lines << familyColumns;
        // The attachment count has to be the last column: every column line before it ends with a
        // comma and this one does not.
        lines << tail << sums << (manused ? count : noCount);
        lines << QStringLiteral("from L_DOK_HEAD LH1");
        // The procedure takes the head's id as its argument, so nothing is left to join on, and
        // the left join keeps a document for which it returns no row.
        if (family)
            lines << QStringLiteral("left join LDOK_PERE_ESIMENE_INFO(LH1.L_DOK_HEAD_ID) LP1 on 1=1");
        // Outer joins keep a document in the list when one of these references is empty. Its
        // joined columns are then null, which conditions on PARTNER have to reckon with.
        lines
            << QStringLiteral("left outer join PARTNER on PARTNER.PART_ID = LH1.PART_ID")
            << QStringLiteral("left outer join PARTNER_KOHT on PARTNER_KOHT.PART_KOHT_ID = LH1.PART_KOHT_ID")
            << QStringLiteral("left outer join PROJEKT PR1 on PR1.PROJEKT_ID = LH1.PROJEKT_ID")
            << QStringLiteral("left outer join MAKSE_T MT1 on MT1.MAKSE_T_ID = LH1.MAKSE_T_ID")
            << QStringLiteral("left outer join PARTN_AGENDID DOK_AGENT on DOK_AGENT.PART_ID = LH1.AGENT_ID");
    }
    return lines;
}

// The column a grid field was declared with: only the list's own fields
// may be named, whatever a saved search holds.
QString originOf(const QString& field) {
    static const QHash<QString, QString> joined = {
        {QStringLiteral("PART_NIMI"), QStringLiteral("PARTNER.NIMI")},
        {QStringLiteral("NIMI"), QStringLiteral("PARTNER.NIMI")},
        {QStringLiteral("PART_KOOD"), QStringLiteral("PARTNER.KOOD")},
        {QStringLiteral("PART_EPOST"), QStringLiteral("PARTNER.E_POST")},
        {QStringLiteral("ARVE_EPOSTIGA"), QStringLiteral("PARTNER.ARVE_EPOSTIGA")},
        {QStringLiteral("ARVE_EPOST"), QStringLiteral("PARTNER.ARVE_EPOST")},
        {QStringLiteral("ARVE_POSTIGA"), QStringLiteral("PARTNER.ARVE_POSTIGA")},
        {QStringLiteral("ARVE_FAKSIGA"), QStringLiteral("PARTNER.ARVE_FAKSIGA")},
        {QStringLiteral("ARVE_EARVEGA"), QStringLiteral("PARTNER.ARVE_EARVEGA")},
        {QStringLiteral("KASUTA_TEIST_KEELT"), QStringLiteral("PARTNER.KASUTA_TEIST_KEELT")},
        {QStringLiteral("PART_ISIKU_TYYP"), QStringLiteral("PARTNER.ISIKU_TYYP")},
        {QStringLiteral("PARTNER_KOHT_NIMI"), QStringLiteral("PARTNER_KOHT.NIMI")},
        {QStringLiteral("PROJ_NIMI"), QStringLiteral("PR1.NIMI")},
        {QStringLiteral("MAKSE_T_NIMI"), QStringLiteral("MT1.NIMI")},
        {QStringLiteral("DOK_AGENT_NIMI"), QStringLiteral("DOK_AGENT.NIMI")},
        {QStringLiteral("ALUSDOK_ID"), QStringLiteral("COALESCE(LH1.ALUSDOK_ID, 0)")},
        // No origin: the field's own name.
        {QStringLiteral("MANUS_DOK_ARV"), QStringLiteral("MANUS_DOK_ARV")}};
    static const QStringList head = {
        "DOK_KUUP",      "DOK_NR",        "DOK_SEERIA", "DOK_TYYP_KOOD", "LAHTE_LADU",      "PART_ID",
        "L_DOK_HEAD_ID", "KANDE_HEAD_ID", "SELGITUS",   "SIHT_LADU",     "STATE",           "KOIK_KOKKU_VAL",
        "TEH_LIIK_KOOD", "VAL_KOOD",      "DOK_TEG_NR", "DOK_TEG_NIMI",  "VERSIOON",        "PROJEKT_ID",
        "MAKSE_T_ID",    "YLD_KULUD_VAL", "YLD_KULUD",  "KAUBA_SOETUS",  "KOKKU_KM_TA_VAL", "KAIBEMAKS_VAL",
        "TARNETAHTAEG",  "KEHTIV_KUNI"};
    // Both lookups are case sensitive. PROJ_NIMI gives PR1.NIMI and DOK_NR gives LH1.DOK_NR; an
    // unknown name gives an empty string, on which orderOf leaves out the sorting.
    if (const auto it = joined.constFind(field); it != joined.cend())
        return *it;
    return head.contains(field) ? QStringLiteral("LH1.") + field : QString();
}

// An empty result means no ORDER BY at all. The LP1 columns are joined only for ByFamily, so no
// other case may name them. When all states are listed, type and version join the sort keys, for
// the ready-made sorts as well as for the number column.
QString orderOf(const TLDokSearch& s) {
    const bool all = s.state == LDokStateFilter::All;
    switch (s.sort) {
    case LDokSort::ByFamily:
        return QStringLiteral("LP1.PERE_ALUSDOK_KUUP DESC, LP1.PERE_ALUSDOK_ID, coalesce(LH1.ALUSDOK_ID, 0)");
    case LDokSort::ByNumber:
        return QStringLiteral("LH1.DOK_NR DESC, ") +
               (all ? QStringLiteral("LH1.DOK_TYYP_KOOD, LH1.VERSIOON DESC, ") : QString()) +
               QStringLiteral("LH1.DOK_KUUP DESC");
    case LDokSort::ByDate:
        return QStringLiteral("LH1.DOK_KUUP DESC, LH1.DOK_NR DESC") +
               (all ? QStringLiteral(", LH1.DOK_TYYP_KOOD, LH1.VERSIOON DESC") : QString());
    case LDokSort::ByColumn:
        break;
    }
    if (s.orderBy.isEmpty())
        return {};
    QString order = originOf(s.orderBy);
    if (order.isEmpty())
        return {};
    const QString dir = s.orderDesc ? QStringLiteral(" DESC") : QString();
    order += dir;
    // DOK_NR descending with all states gives LH1.DOK_NR DESC, LH1.DOK_TYYP_KOOD, LH1.VERSIOON
    // DESC. DOK_KUUP ascending gives LH1.DOK_KUUP, LH1.DOK_NR, while descending it stays the only
    // key.
    if (s.orderBy == QStringLiteral("DOK_NR") && all)
        order += QStringLiteral(", LH1.DOK_TYYP_KOOD, LH1.VERSIOON") + dir;
    else if (s.orderBy == QStringLiteral("DOK_KUUP") && !s.orderDesc)
        order += QStringLiteral(", LH1.DOK_NR");
    return order;
}

// Not yet wholly passed on: the acquisition extra costs differ from what
// the owners that hold them (any version of this cost document) carry,
// converted into this document's currency.
QString lisakuluCondition() {
    // The document must have such costs, no row with an item whose LISAKULU_OPT is 0 or null, and
    // a different total at the owners. K2 is this document and K1 the one a cost line names;
    // matching them by type and number brings in lines tied to another version. Owners in state 1,
    // 2 or 4 do not count, and the CASE turns the sign by the warehouses of owner and document.
    // With costs of 100, owners holding 60 and 40 keep the document off the list; 60 alone, or no
    // owner at all (0), puts it on.
    return QStringLiteral(
        "lh1.SOETUSE_LISAKULUD <> 0\n"
        "AND NOT EXISTS (SELECT LR2.L_DOK_READ_ID FROM L_DOK_READ LR2 JOIN ARTIKKEL A2 ON A2.ART_ID = "
        "LR2.ART_ID\n"
        "  WHERE LR2.L_DOK_HEAD_ID = LH1.L_DOK_HEAD_ID AND COALESCE(A2.LISAKULU_OPT, 0) = 0)\n"
        "AND lh1.SOETUSE_LISAKULUD <> COALESCE((SELECT ROUND(SUM(\n"
        "    CASE WHEN M1.SIHT_LADU IS NOT NULL AND K2.LAHTE_LADU IS NOT NULL AND K2.SIHT_LADU IS NULL\n"
        "    THEN -ESITUS_SUMD(K2.DOK_KUUP, M1.PVAL_KOOD, K2.PVAL_KOOD, LK1.LISA_SOETUSE_LISAKULUD)\n"
        "    ELSE ESITUS_SUMD(K2.DOK_KUUP, M1.PVAL_KOOD, K2.PVAL_KOOD, LK1.LISA_SOETUSE_LISAKULUD) END), 4)\n"
        "  FROM L_LISA_KULUD LK1\n"
        "  JOIN L_DOK_HEAD K1 ON K1.L_DOK_HEAD_ID = LK1.KULUDOK_ID\n"
        "  JOIN L_DOK_HEAD K2 ON K2.L_DOK_HEAD_ID = LH1.L_DOK_HEAD_ID AND K2.DOK_TYYP_KOOD = "
        "K1.DOK_TYYP_KOOD "
        "AND K2.DOK_NR = K1.DOK_NR\n"
        "  JOIN L_DOK_HEAD M1 ON M1.L_DOK_HEAD_ID = LK1.OMANIK_ID\n"
        "  WHERE M1.STATE NOT IN (1, 2, 4)), 0)");
}

} // namespace

TLDokSelect buildLDokSelect(const TLDokSearch& s) {
    TLDokSelect result;
    result.familySort = s.sort == LDokSort::ByFamily;
    QStringList& lines = result.lines;
    lines << QStringLiteral("select ") + selectLines(result.familySort, s.manusteArv).join(u'\n');
    // Taken before any condition goes into lines, so it rereads one document by its id whatever
    // the search was.
    result.refreshSql = lines.join(u'\n') + QStringLiteral("\nwhere LH1.L_DOK_HEAD_ID=:L_DOK_HEAD_ID");
    QStringList conditions;
    const auto add = [&](const QString& c) {
        if (!c.isEmpty())
            conditions << c;
    };
    // The value stays out of the SQL text; the name must be the one the condition uses after its
    // colon.
    const auto bind = [&](const char* name, const QString& value, const QString& condition) {
        result.params.insert(QLatin1String(name), value);
        add(condition);
    };
    add(bracketed(s.kuupaev, QStringLiteral("LH1.DOK_KUUP"), fvkDate, true));
    // A document without a delivery date is matched by its document date.
    add(bracketed(s.tarnetahtaeg, QStringLiteral("coalesce(LH1.TARNETAHTAEG, LH1.DOK_KUUP)"), fvkDate, true));
    add(bracketed(s.kehtivKuni, QStringLiteral("LH1.KEHTIV_KUNI"), fvkDate, true));
    // Either warehouse may match. The blank test is needed because two empty halves would leave a
    // bare OR in the statement.
    if (!s.ladu.trimmed().isEmpty())
        add(QStringLiteral("( ") + bracketed(s.ladu, QStringLiteral("LH1.SIHT_LADU"), fvkInteger, false) +
            QStringLiteral(" OR ") + bracketed(s.ladu, QStringLiteral("LH1.LAHTE_LADU"), fvkInteger, false) +
            QStringLiteral(")"));
    add(bracketed(s.dokNr, QStringLiteral("LH1.DOK_NR"), fvkInteger, false));
    // Upper-cased, so that a code typed in small letters matches one stored in capitals.
    add(bracketed(s.dokTyyp.toUpper(), QStringLiteral("LH1.DOK_TYYP_KOOD"), fvkText, true));
    add(bracketed(s.tehLiik.toUpper(), QStringLiteral("LH1.TEH_LIIK_KOOD"), fvkText, true));
    add(bracketed(s.partner, QStringLiteral("LH1.PART_ID"), fvkInteger, false));
    add(bracketed(s.partnerKoht, QStringLiteral("LH1.PART_KOHT_ID"), fvkInteger, false));
    // Either of the two totals may match; the blank test is there for the same reason as for the
    // warehouse.
    if (!s.summa.trimmed().isEmpty())
        add(QStringLiteral("(") + bracketed(s.summa, QStringLiteral("LH1.KOIK_KOKKU"), fvkReal, false) +
            QStringLiteral(" OR ") +
            bracketed(s.summa, QStringLiteral("LH1.KOIK_KOKKU_VAL"), fvkReal, false) + QStringLiteral(")"));
    // Blanks in the typed item code reach the filter unchanged, as keepBlanks is on.
    if (!s.artikkel.trimmed().isEmpty())
        add(onAnyRow(bracketed(s.artikkel, QStringLiteral("LR1.ART_ID"), fvkText, true, true)));
    add(bracketed(s.valuuta.toUpper(), QStringLiteral("LH1.VAL_KOOD"), fvkText, true));
    // One parameter serves all four comparisons. The CAST gives it a type and length of its own
    // instead of those of the column beside it.
    if (const QString t = s.selgitus.trimmed(); !t.isEmpty())
        bind("SELGITUS", t,
             QStringLiteral("(LH1.SELGITUS ") + s.collate +
                 QStringLiteral(
                     " CONTAINING CAST(:SELGITUS AS VARCHAR(250)) OR LH1.L_DOK_KIRJELDUS1 "
                     "CONTAINING CAST(:SELGITUS AS VARCHAR(250)) OR LH1.L_DOK_KIRJELDUS2 CONTAINING "
                     "CAST(:SELGITUS AS VARCHAR(250)) OR LH1.L_DOK_KIRJELDUS3 CONTAINING "
                     "CAST(:SELGITUS AS VARCHAR(250)))"));
    if (const QString t = s.viitenumber.trimmed(); !t.isEmpty())
        bind("VIITENUMBER", t, QStringLiteral("LH1.VIITENUMBER = CAST(:VIITENUMBER AS VARCHAR(30))"));
    if (!s.dokTegNr.trimmed().isEmpty())
        add(bracketed(s.dokTegNr, QStringLiteral("LH1.DOK_TEG_NR"), fvkText, true, true));
    if (const QString t = s.dokTegNimi.trimmed(); !t.isEmpty())
        bind("DOK_TEG_NIMI", t,
             QStringLiteral("LH1.DOK_TEG_NIMI ") + s.collate +
                 QStringLiteral(" CONTAINING CAST(:DOK_TEG_NIMI AS VARCHAR(50))"));
    // A row's own project comes before the head's, so a row without one is found by the project of
    // the head. The next criterion works the same way with LEPING_ID.
    if (!s.projekt.trimmed().isEmpty())
        add(onAnyRow(bracketed(s.projekt, QStringLiteral("COALESCE(LR1.RIDA_PROJEKT_ID, LH1.PROJEKT_ID)"),
                               fvkInteger, false)));
    if (!s.leping.trimmed().isEmpty())
        add(onAnyRow(bracketed(s.leping, QStringLiteral("COALESCE(LR1.RIDA_LEPING_ID, LH1.LEPING_ID)"),
                               fvkInteger, false)));
    add(bracketed(s.makseTing, QStringLiteral("LH1.MAKSE_T_ID"), fvkInteger, false));
    switch (s.state) {
    case LDokStateFilter::All:
        // A replaced version (state 1) is never listed.
        add(QStringLiteral("LH1.STATE IN(0, 2, 3, 4, 5)"));
        break;
    case LDokStateFilter::Valid:
        add(QStringLiteral("LH1.STATE = 0"));
        break;
    case LDokStateFilter::ValidAndPending:
        add(QStringLiteral("LH1.STATE IN (0, 5)"));
        break;
    case LDokStateFilter::Pending:
        add(QStringLiteral("LH1.STATE = 5"));
        break;
    }
    if (s.state != LDokStateFilter::All && s.vajaKonteerida) {
        // Left to post: no entry at all, or no entry of the same KANDE_NR in state 0 made at or
        // after the document. A document made at 10:05 is listed when the only such entry is from
        // 10:00, but not when it is from 10:10. The OR stands bare here and relies on the
        // parentheses that the loop at the end puts around each condition.
        add(QStringLiteral("LH1.KANDE_HEAD_ID IS NULL\n"
                           "OR LH1.KANDE_HEAD_ID>0 AND NOT EXISTS(select KH1.HEAD_ID from KANDE_HEAD KH1\n"
                           "where KH1.KANDE_NR = (SELECT KH2.KANDE_NR FROM KANDE_HEAD KH2 WHERE "
                           "KH2.HEAD_ID=LH1.KANDE_HEAD_ID)\n"
                           "and KH1.STATE = 0\n"
                           "and KH1.MADE>=LH1.MADE)"));
        // Documents whose TEH_LIIK has no KONT_ID are left out of the posting search.
        add(QStringLiteral("EXISTS (SELECT TEH_LIIK_KOOD FROM TEH_LIIK WHERE "
                           "TEH_LIIK.TEH_LIIK_KOOD=LH1.TEH_LIIK_KOOD AND TEH_LIIK.KONT_ID IS NOT NULL)"));
        // Stays unset when all states are listed, even with vajaKonteerida on, because the posting
        // conditions are not added then.
        result.needsPosting = true;
    }
    if (s.lisakuluRezhiim)
        add(lisakuluCondition());
    // A document without a partner has null in these columns: it fails each test for 1 and comes
    // under Maaramata, where COALESCE turns null into 0.
    switch (s.arveEdastViis) {
    case LDokArveEdastViis::Post:
        add(QStringLiteral("PARTNER.ARVE_POSTIGA=1"));
        break;
    case LDokArveEdastViis::Faks:
        add(QStringLiteral("PARTNER.ARVE_FAKSIGA=1"));
        break;
    case LDokArveEdastViis::Epost:
        add(QStringLiteral("PARTNER.ARVE_EPOSTIGA=1"));
        break;
    case LDokArveEdastViis::EArve:
        add(QStringLiteral("PARTNER.ARVE_EARVEGA=1"));
        break;
    case LDokArveEdastViis::Maaramata:
        add(QStringLiteral("COALESCE(PARTNER.ARVE_POSTIGA, 0)=0 AND COALESCE(PARTNER.ARVE_FAKSIGA, 0)=0 AND "
                           "COALESCE(PARTNER.ARVE_EPOSTIGA, 0)=0 AND COALESCE(PARTNER.ARVE_EARVEGA, 0)=0"));
        break;
    case LDokArveEdastViis::All:
        break;
    }
    // Null counts as 0 here too, so a document without a partner is listed under Pohikeel.
    switch (s.partnKeel) {
    case LDokPartnKeel::Pohikeel:
        add(QStringLiteral("COALESCE(PARTNER.KASUTA_TEIST_KEELT, 0)=0"));
        break;
    case LDokPartnKeel::Keel2:
        add(QStringLiteral("PARTNER.KASUTA_TEIST_KEELT=1"));
        break;
    case LDokPartnKeel::Keel3:
        add(QStringLiteral("PARTNER.KASUTA_TEIST_KEELT=2"));
        break;
    case LDokPartnKeel::All:
        break;
    }
    // The cast drops the time of day, so that a single date finds everything made on that day.
    add(bracketed(s.made, QStringLiteral("CAST(LH1.MADE AS DATE)"), fvkDate, true));
    // Conditions A and B become the lines WHERE (A) and AND (B). Without the parentheses an OR
    // inside one condition would let documents past all the others.
    for (int i = 0; i < conditions.size(); ++i)
        lines << (i == 0 ? QStringLiteral("WHERE (") : QStringLiteral("AND (")) + conditions[i] +
                     QStringLiteral(")");
    if (const QString order = orderOf(s); !order.isEmpty())
        lines << QStringLiteral("ORDER BY ") + order;
    return result;
}

// Both parts take effect when the dataset opens, so this has to be called before found is opened.
void showLDokSearchColumnsOnOpen(zq::db::DataSet& found) {
    zq::db::showGridColumnsOnOpen(found, {{"DOK_NR", "Dok.nr."},
                                          {"DOK_TYYP_KOOD", "Dok.tüüp"},
                                          {"DOK_KUUP", "Kuup."},
                                          {"PART_NIMI", "Partner"},
                                          {"KOIK_KOKKU_VAL", "Summa"},
                                          {"VAL_KOOD", "Valuuta"},
                                          {"SELGITUS", "Selgitus"},
                                          {"DOK_TEG_NR", "Dok.teg.nr."},
                                          {"DOK_TEG_NIMI", "Dok.teg.nimi"},
                                          {"STATE", "Seisund"},
                                          {"TEH_LIIK_KOOD", "Teh.liik"},
                                          {"PROJ_NIMI", "Projekt"},
                                          {"MAKSE_T_NIMI", "Makseting"},
                                          {"TARNETAHTAEG", "Tarnetähtaeg"},
                                          {"KEHTIV_KUNI", "Kehtiv kuni"},
                                          {"KASUTA_TEIST_KEELT", "Partn.keel"},
                                          {"DOK_AGENT_NIMI", "Agent"},
                                          {"MANUS_DOK_ARV", "Manuseid"}});
    // The state reads by its name ("Kehtiv"), as in the other document lists.
    zq::db::chainAfterOpen(found, [](zq::db::DataSet& d) {
        // A result without STATE is left as it is. The name is only for display: a read with
        // display false gets the stored number as text, and null gives an empty text both ways.
        if (zq::db::Field* state = d.findField(QStringLiteral("STATE")))
            state->onGetText = [](zq::db::Field& f, QString& text, bool display) {
                text = f.isNull() ? QString()
                       : display  ? zq::maindata::TdmMainData::GetDokStateNimi(f.asInteger())
                                  : f.asString();
            };
    });
}

} // namespace zq::stockdocs
