/*
 * Builds the SQL for a goods-movement report between countries and turns its result into two
 * linked in-memory tables. A shared set of column expressions and joins feeds both the grouped
 * report statement and the detail statement behind one report row, so a change to one of them
 * reaches both. Placeholders stay in the text, and separate functions supply values or list names
 * for them under matching conditions. The caller runs the grouped query and hands the open result
 * to Build, which copies the rows, adds names from the look-ups and creates one header per
 * direction and own country. From then on the row table is filtered by the header table's current
 * record, and applyHeader has to run after that record changes.
 */
#include "warehouse/reports/intrastat.h"

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/util/date_text.h"
#include "core/util/translation.h"

#include <QSet>

namespace zq::warehouse {

using zq::util::_;

namespace {

// The cast gives the placeholder an explicit type and length where it stands beside columns in
// COALESCE. It is the last fallback of the country expressions, so a warehouse or partner without
// a country counts as being in the company's own country.
const QString kFirRiik = QStringLiteral("CAST(:FIR_RIIK AS VARCHAR(10))");

// Refers to the alias OMA_LADU_L, so a statement using it must also add kJoinL; ownS depends on
// kJoinS in the same way.
QString ownL() {
    return QStringLiteral("COALESCE(OMA_LADU_L.RIIGI_KOOD, ") + kFirRiik + QLatin1Char(')');
}
QString ownS() {
    return QStringLiteral("COALESCE(OMA_LADU_S.RIIGI_KOOD, ") + kFirRiik + QLatin1Char(')');
}
// The delivery place on the document wins over the partner's own country. Both PARTNER and
// PARTNER_KOHT must be joined wherever this is used.
QString partnerCountry() {
    return QStringLiteral("COALESCE(PARTNER_KOHT.RIIGI_KOOD, PARTNER.RIIGI_KOOD, ") + kFirRiik +
           QLatin1Char(')');
}
// Has no '' at the end, so it can still be NULL and be tested with IS NOT NULL. The variant below
// ends in '' and would pass that test for each row.
const QString kTehLiikBare = QStringLiteral(
    "COALESCE(L_DOK_READ.ISTAT_TEH_LIIK_KOOD, L_DOK_HEAD.ISTAT_TEH_LIIK_KOOD, TEH_LIIK.ISTAT_TEH_LIIK_KOOD)");
// The document row overrides the document head, which overrides the transaction type. Ending in ''
// rather than NULL lets the detail statement find rows without a code by plain equality, since
// NULL = NULL is not true in SQL. The origin, delivery term and transport expressions below end in
// '' or 0 for the same reason.
const QString kTehLiik = QStringLiteral("COALESCE(L_DOK_READ.ISTAT_TEH_LIIK_KOOD, "
                                        "L_DOK_HEAD.ISTAT_TEH_LIIK_KOOD, TEH_LIIK.ISTAT_TEH_LIIK_KOOD, '')");
const QString kOrigin = QStringLiteral("COALESCE(L_DOK_READ.ART_RIIGI_KOOD_P, ARTIKKEL.RIIGI_KOOD_P, '')");
const QString kIncoterm = QStringLiteral("COALESCE(L_DOK_HEAD.INCOTERM_KOOD, TARNE_T.INCOTERM_KOOD, '')");
const QString kIncotermKoht = QStringLiteral("COALESCE(L_DOK_HEAD.INCOTERM_KOHT, TARNE_T.INCOTERM_KOHT, '')");
const QString kTransp = QStringLiteral("COALESCE(L_DOK_HEAD.TRANSP_LIIK_ID, TARNE_T.TRANSP_LIIK_ID, 0)");
// The inner join on the article drops document heads that have no rows, despite the left join
// before it. The text ends in a space because callers append their next join directly, while the
// kJoin constants bring their own leading space.
const QString kBaseFrom = QStringLiteral(
    "from L_DOK_HEAD left join L_DOK_READ on L_DOK_READ.L_DOK_HEAD_ID = L_DOK_HEAD.L_DOK_HEAD_ID "
    "join ARTIKKEL on ARTIKKEL.ART_ID = L_DOK_READ.ART_ID "
    "join TEH_LIIK on TEH_LIIK.DOK_TYYP_KOOD = L_DOK_HEAD.DOK_TYYP_KOOD and "
    "TEH_LIIK.TEH_LIIK_KOOD = L_DOK_HEAD.TEH_LIIK_KOOD ");
const QString kJoinL =
    QStringLiteral(" left join OMA_LADU OMA_LADU_L on OMA_LADU_L.OMA_LADU_ID = L_DOK_READ.LAHTE_LADU");
const QString kJoinS =
    QStringLiteral(" left join OMA_LADU OMA_LADU_S on OMA_LADU_S.OMA_LADU_ID = L_DOK_READ.SIHT_LADU");
const QString kJoinPartner = QStringLiteral(" join PARTNER on PARTNER.PART_ID = L_DOK_HEAD.PART_ID");
const QString kJoinKoht =
    QStringLiteral(" left join PARTNER_KOHT on PARTNER_KOHT.PART_KOHT_ID = L_DOK_HEAD.PART_KOHT_ID");
// Opens the WHERE clause, so each later condition has to start with its own "and".
const QString kBaseWhere =
    QStringLiteral("where L_DOK_HEAD.STATE=0 and L_DOK_HEAD.MUUDAB_LADU = 1 and ARTIKKEL.LADUSTATUD = 1");

// The period on the document date, bound; empty without dates.
QString dateCondition(const TIntrastatParams& p) {
    // The chosen form decides which placeholders exist, and intrastatSqlParams has to follow the
    // same cases. With both dates on the same day only :PER_ALGUS appears; with an end date alone
    // only :PER_LOPP does. Both ends of the period are inclusive.
    const bool a = p.PerAlgus.isValid(), l = p.PerLopp.isValid();
    if (a && l && p.PerAlgus == p.PerLopp)
        return QStringLiteral(" AND L_DOK_HEAD.DOK_KUUP = :PER_ALGUS");
    if (a && l)
        return QStringLiteral(" AND L_DOK_HEAD.DOK_KUUP BETWEEN :PER_ALGUS AND :PER_LOPP");
    if (a)
        return QStringLiteral(" AND L_DOK_HEAD.DOK_KUUP >= :PER_ALGUS");
    if (l)
        return QStringLiteral(" AND L_DOK_HEAD.DOK_KUUP <= :PER_LOPP");
    return {};
}

// An id of zero or less means no partner restriction, and then :PART_ID is not in the text at all.
QString partnerCondition(const TIntrastatParams& p) {
    return p.PartnerId > 0 ? QStringLiteral(" and L_DOK_HEAD.PART_ID = :PART_ID") : QString();
}

// One branch: the document rows of the direction and side in a derived
// table, grouped by its columns.
QString branch(const TIntrastatParams& p, bool dispatch, bool partner) {
    // The side that is an own warehouse needs its join. A partner dispatch uses only the source
    // warehouse, a partner arrival only the target, and a move between own warehouses uses both.
    // The country expressions that follow pick their aliases by the same flags, so the flags and
    // expressions must change together.
    const bool needL = dispatch || !partner, needS = !dispatch || !partner;
    const QString lahte = dispatch || !partner ? ownL() : partnerCountry();
    const QString siht = dispatch && partner ? partnerCountry() : ownS();
    const QString esitus =
        QStringLiteral("ESITUS_SUM4(L_DOK_READ.DOK_KUUP, L_DOK_READ.PVAL_KOOD, :ESITUS_VAL, ");
    const QString soetus = dispatch ? esitus + QStringLiteral("L_DOK_READ.SOETUS_VALJA)")
                                    : esitus + QStringLiteral("L_DOK_READ.SOETUS_SISSE) * L_DOK_READ.KOGUS");
    QString joins = QStringLiteral(
        "left join CN8_KOOD on CN8_KOOD.CN8 = ARTIKKEL.CN8 left join TARNE_T on TARNE_T.TARNE_T_ID = "
        "L_DOK_HEAD.TARNE_T_ID");
    // Works on a copy of the shared text, which the conditions below extend for this branch.
    QString where = kBaseWhere;
    if (needL) {
        joins += kJoinL;
        where += QStringLiteral(" and L_DOK_READ.LAHTE_LADU IS NOT NULL");
        // REALIS_PART_ID is tested through the warehouse alias, so the condition can only stand
        // where that warehouse is joined.
        if (p.KoikLiikumised)
            where += QStringLiteral(" and OMA_LADU_L.REALIS_PART_ID IS NULL");
    }
    if (needS) {
        joins += kJoinS;
        where += QStringLiteral(" and L_DOK_READ.SIHT_LADU IS NOT NULL");
        if (p.KoikLiikumised)
            where += QStringLiteral(" and OMA_LADU_S.REALIS_PART_ID IS NULL");
    }
    // PARTNER is an inner join here, so documents without a partner drop out of this branch, while
    // a missing delivery place is tolerated.
    if (partner) {
        joins += kJoinPartner + kJoinKoht;
        where += partnerCondition(p);
    }
    if (p.TehLiikMaaratud)
        where += QStringLiteral(" and ") + kTehLiikBare + QStringLiteral(" IS NOT NULL");
    where += dateCondition(p);
    // A constant per branch, returned as VOOG. Build splits the rows into headers by it, and the
    // detail statement uses it to choose its half.
    const QString voog = dispatch ? QStringLiteral("'L'") : QStringLiteral("'S'");
    // Net weight keeps eight decimals inside and is cut to four only after summing: three rows of
    // 0.00004 give 0.00012 and so 0.0001, where rounding each row first would give 0. KOGUS is the
    // quantity times the article's unit factor, so 10 pieces with factor 0.5 count as 5; a missing
    // factor counts as 1.
    QString s =
        QStringLiteral(
            "select R.ISTAT_TEH_LIIK_KOOD, R.INCOTERM_KOOD, R.INCOTERM_KOHT, R.TRANSP_LIIK_ID, "
            "R.ART_RIIGI_KOOD_P, R.CN8, R.CN8_NIMI, R.KN_YHIK_KOOD, R.VAL_KOOD, "
            "SUM(R.KOKKU_SOOD_VAL) AS KOKKU_SOOD_VAL, CAST(SUM(R.NETOKAAL) AS NUMERIC(18,4)) AS NETOKAAL, "
            "CAST(SUM(R.KOGUS) AS NUMERIC(18,4)) AS KOGUS, CAST(SUM(R.SOETUS) AS NUMERIC(18,4)) AS "
            "SOETUS_SUMMA, R.LAHTE_RIIK, R.SIHT_RIIK, CAST(") +
        voog + QStringLiteral(" AS CHAR(1)) AS VOOG\nfrom (select ") + kTehLiik +
        QStringLiteral(" AS ISTAT_TEH_LIIK_KOOD, ") + kIncoterm + QStringLiteral(" AS INCOTERM_KOOD, ") +
        kIncotermKoht + QStringLiteral(" AS INCOTERM_KOHT, ") + kTransp +
        QStringLiteral(" AS TRANSP_LIIK_ID, ") + kOrigin +
        QStringLiteral(" AS ART_RIIGI_KOOD_P, COALESCE(ARTIKKEL.CN8, '') AS CN8, CN8_KOOD.NIMI AS "
                       "CN8_NIMI, COALESCE(ARTIKKEL.KN_YHIK_KOOD, '') AS KN_YHIK_KOOD, "
                       "L_DOK_HEAD.VAL_KOOD, L_DOK_READ.KOKKU_SOOD_VAL, CAST(L_DOK_READ.NETOKAAL AS "
                       "NUMERIC(18,8)) AS NETOKAAL, L_DOK_READ.KOGUS * COALESCE(ARTIKKEL.KN_YHIK_KOEF, "
                       "1.0) AS KOGUS, ") +
        soetus + QStringLiteral(" AS SOETUS, ") + lahte + QStringLiteral(" AS LAHTE_RIIK, ") + siht +
        QStringLiteral(" AS SIHT_RIIK\n") + kBaseFrom + joins + QLatin1Char('\n') + where +
        QStringLiteral(") R\n");
    // The countries are compared outside the derived table, where their aliases can be used. With
    // a warehouse in EE, a partner without a country and EE as the company country, both sides are
    // EE and the row is left out.
    if (!p.KoikLiikumised)
        s += QStringLiteral("where R.LAHTE_RIIK <> R.SIHT_RIIK\n");
    // Each plain column of the outer select must be listed here too. VOOG is a constant within the
    // branch and needs no grouping.
    s += QStringLiteral(
        "GROUP BY R.ISTAT_TEH_LIIK_KOOD, R.INCOTERM_KOOD, R.INCOTERM_KOHT, R.TRANSP_LIIK_ID, "
        "R.ART_RIIGI_KOOD_P, R.CN8, R.CN8_NIMI, R.KN_YHIK_KOOD, R.VAL_KOOD, R.LAHTE_RIIK, R.SIHT_RIIK");
    return s;
}

// Repeats the report's grouping expressions as equality tests against the values of one report
// row. Both warehouses and the partner are left joined, because one half covers partner documents
// as well as moves between own warehouses. Callers append further conditions starting with AND, so
// the text has to end inside the WHERE clause.
QString detailBase(const TIntrastatParams& p) {
    return QStringLiteral(
               "select L_DOK_HEAD.L_DOK_HEAD_ID, L_DOK_HEAD.DOK_TYYP_KOOD, L_DOK_HEAD.DOK_TEG_NIMI, "
               "L_DOK_HEAD.DOK_TEG_NR, L_DOK_HEAD.DOK_KUUP, L_DOK_HEAD.PART_ID, PARTNER.FULL_NAME AS "
               "PART_NIMI, "
               "L_DOK_READ.L_DOK_READ_ID, L_DOK_READ.ART_ID, L_DOK_READ.LISASTR, L_DOK_READ.KOGUS, "
               "ARTIKKEL.YHIK, cast(CAST(L_DOK_READ.NETOKAAL AS NUMERIC(18,8)) as NUMERIC(18,4)) AS "
               "NETOKAAL, "
               "cast(L_DOK_READ.KOGUS * COALESCE(ARTIKKEL.KN_YHIK_KOEF, 1.0) as NUMERIC(18,4)) AS KN_KOGUS, "
               "ARTIKKEL.KN_YHIK_KOOD ") +
           kBaseFrom + QStringLiteral("left join TARNE_T on TARNE_T.TARNE_T_ID = L_DOK_HEAD.TARNE_T_ID") +
           kJoinL + kJoinS + QStringLiteral(" left join PARTNER on PARTNER.PART_ID = L_DOK_HEAD.PART_ID") +
           kJoinKoht + QLatin1Char(' ') + kBaseWhere +
           QStringLiteral(" AND L_DOK_HEAD.VAL_KOOD = :VAL_KOOD AND ") + kTehLiik +
           QStringLiteral(" = :ISTAT_TEH_LIIK_KOOD AND ") + kIncoterm +
           QStringLiteral(" = :INCOTERM_KOOD AND ") + kIncotermKoht +
           QStringLiteral(" = :INCOTERM_KOHT AND ") + kTransp + QStringLiteral(" = :TRANSP_LIIK_ID AND ") +
           kOrigin +
           QStringLiteral(" = :ART_RIIGI_KOOD_P AND COALESCE(ARTIKKEL.CN8, '') = :CN8 AND "
                          "COALESCE(ARTIKKEL.KN_YHIK_KOOD, '') = :KN_YHIK_KOOD") +
           partnerCondition(p) + QLatin1Char('\n');
}

} // namespace

// Puts dispatches before arrivals. Suund 0 without a partner gives four branches; Suund 1 with
// partner 7 gives one. At least one branch always remains, since Suund cannot exclude both
// directions at once.
QString intrastatReportSql(const TIntrastatParams& p) {
    QStringList parts;
    for (const bool dispatch : {true, false}) {
        if ((dispatch && p.Suund == 2) || (!dispatch && p.Suund == 1))
            continue;
        parts << branch(p, dispatch, true);
        // A chosen partner leaves out the moves between own warehouses, as those branches do not
        // join or test the partner.
        if (p.PartnerId <= 0)
            parts << branch(p, dispatch, false);
    }
    // UNION ALL keeps the branches' rows apart: equal grouping values from a partner branch and an
    // own-warehouse branch stay two rows.
    return parts.join(QStringLiteral("\nUNION ALL\n"));
}

// Holds a dispatch half and an arrival half with the same columns, of which :VOOG lets just one
// return rows. Placeholders such as :SIHT_RIIK and :PER_ALGUS occur in both halves, so a value
// bound by name has to reach each occurrence.
QString intrastatDetailSql(const TIntrastatParams& p) {
    const QString dc = dateCondition(p);
    QString s = detailBase(p);
    s += QStringLiteral("AND ") + ownL() + QStringLiteral(" = :LAHTE_RIIK\n");
    // The target warehouse's country comes first and the partner's is used when there is none, so
    // one half can serve both kinds of dispatch. The arrival half mirrors this for the source
    // country.
    s += QStringLiteral("AND COALESCE(OMA_LADU_S.RIIGI_KOOD, PARTNER_KOHT.RIIGI_KOOD, PARTNER.RIIGI_KOOD, ") +
         kFirRiik + QStringLiteral(") = :SIHT_RIIK\n");
    s += QStringLiteral("AND L_DOK_READ.LAHTE_LADU IS NOT NULL AND (L_DOK_READ.SIHT_LADU IS NOT NULL OR "
                        "L_DOK_HEAD.PART_ID IS NOT NULL)\n");
    if (p.KoikLiikumised)
        s += QStringLiteral("and OMA_LADU_L.REALIS_PART_ID IS NULL\n");
    // Compares a constant with the placeholder: for a row with VOOG 'S' this half yields nothing,
    // and the second half yields nothing for 'L'.
    s += QStringLiteral("AND 'L' = :VOOG") + dc + QStringLiteral("\nUNION ALL\n");
    s += detailBase(p);
    s += QStringLiteral("AND COALESCE(OMA_LADU_L.RIIGI_KOOD, PARTNER_KOHT.RIIGI_KOOD, PARTNER.RIIGI_KOOD, ") +
         kFirRiik + QStringLiteral(") = :LAHTE_RIIK\n");
    s += QStringLiteral("AND ") + ownS() + QStringLiteral(" = :SIHT_RIIK\n");
    s += QStringLiteral("AND L_DOK_READ.SIHT_LADU IS NOT NULL AND (L_DOK_READ.LAHTE_LADU IS NOT NULL OR "
                        "L_DOK_HEAD.PART_ID IS NOT NULL)\n");
    if (p.KoikLiikumised)
        s += QStringLiteral("and OMA_LADU_S.REALIS_PART_ID IS NULL\n");
    // The position refers to DOK_KUUP, the fifth column of detailBase, and orders the whole union.
    // Adding or moving columns before it changes the sort.
    s += QStringLiteral("AND 'S' = :VOOG") + dc + QStringLiteral("\nORDER BY 5");
    return s;
}

// Optional values are added under the conditions that put their placeholders into the text. Keys
// carry no leading colon.
QVariantMap intrastatSqlParams(const TIntrastatParams& p, const QString& cc) {
    QVariantMap m{{QStringLiteral("FIR_RIIK"), cc}};
    if (p.PerAlgus.isValid())
        m.insert(QStringLiteral("PER_ALGUS"), p.PerAlgus);
    // A one-day period is written with :PER_ALGUS alone, so PER_LOPP is left out here. If only the
    // end date is given, the dates differ and it is added.
    if (p.PerLopp.isValid() && p.PerLopp != p.PerAlgus)
        m.insert(QStringLiteral("PER_LOPP"), p.PerLopp);
    if (p.PartnerId > 0)
        m.insert(QStringLiteral("PART_ID"), p.PartnerId);
    return m;
}

// Each name is both a column of the report row and a placeholder of the detail statement, so a
// caller can copy values across by name. Renaming a column in branch means renaming it here and in
// detailBase. The static list makes the returned reference valid after the call.
const QStringList& intrastatDetailRowParams() {
    static const QStringList names{QStringLiteral("VAL_KOOD"),
                                   QStringLiteral("ISTAT_TEH_LIIK_KOOD"),
                                   QStringLiteral("INCOTERM_KOOD"),
                                   QStringLiteral("INCOTERM_KOHT"),
                                   QStringLiteral("TRANSP_LIIK_ID"),
                                   QStringLiteral("ART_RIIGI_KOOD_P"),
                                   QStringLiteral("CN8"),
                                   QStringLiteral("KN_YHIK_KOOD"),
                                   QStringLiteral("LAHTE_RIIK"),
                                   QStringLiteral("SIHT_RIIK"),
                                   QStringLiteral("VOOG")};
    return names;
}

QString intrastatCaption(const TIntrastatParams& p) {
    QString c = p.KoikLiikumised ? _("Kauba lähetamised / saabumised") : QStringLiteral("Intrastat");
    const QString a = p.PerAlgus.isValid() ? zq::util::DateText(p.PerAlgus) : QString();
    const QString l = p.PerLopp.isValid() ? zq::util::DateText(p.PerLopp) : QString();
    // The dash is written even when one date is missing, so an open-ended period shows as the
    // start date followed by a bare dash.
    if (!a.isEmpty() || !l.isEmpty())
        c += QLatin1Char(' ') + a + QLatin1Char('-') + l;
    return c;
}

QStringList intrastatParamLines(const TIntrastatParams& p) {
    QStringList lines;
    // Values of Suund other than 1 and 2 are described as both directions, in line with how
    // intrastatReportSql treats them.
    lines << (p.Suund == 1 ? _("Lähetamine") : p.Suund == 2 ? _("Saabumine") : _("Lähetamine + Saabumine"));
    if (p.PerAlgus.isValid())
        lines << _("Alates: ") + zq::util::DateText(p.PerAlgus);
    if (p.PerLopp.isValid())
        lines << _("Kuni: ") + zq::util::DateText(p.PerLopp);
    lines << _("Esitusvaluuta: ") + p.EsitusValuuta;
    // Shows the partner's number, as no look-up is available here to give a name.
    if (p.KoikLiikumised && p.PartnerId > 0)
        lines << _("Partner: ") + QString::number(p.PartnerId);
    return lines;
}

namespace {

// Describes one column of the row table. The name doubles as the key by which Build finds the
// matching query column, and the format may be null for columns shown as they are.
struct RowField {
    const char* name;
    const char* label;
    zq::db::FieldType type;
    int size;
    const char* format;
};

// The order here is the column order of the table. ISTAT_TEH_LIIK_NIMI, INCOTERM_NIMI and
// TRANSP_LIIK_NIMI are not in the report query; Build fills them from the look-ups. A new query
// column reaches the table only when it is listed here under the same name.
const RowField kRowFields[] = {
    {"VOOG", "Voog", zq::db::FieldType::VarChar, 1, nullptr},
    {"ISTAT_TEH_LIIK_KOOD", "TehLiik", zq::db::FieldType::VarChar, 3, nullptr},
    {"ISTAT_TEH_LIIK_NIMI", "TehinguLiikNimi", zq::db::FieldType::VarChar, 100, nullptr},
    {"INCOTERM_KOOD", "TarneKlausel", zq::db::FieldType::VarChar, 10, nullptr},
    {"INCOTERM_NIMI", "TarneKlauselNimi", zq::db::FieldType::VarChar, 100, nullptr},
    {"INCOTERM_KOHT", "TarneKoht", zq::db::FieldType::VarChar, 100, nullptr},
    {"TRANSP_LIIK_ID", "TranspLiik", zq::db::FieldType::Integer, 0, nullptr},
    {"TRANSP_LIIK_NIMI", "TranspordiLiikNimi", zq::db::FieldType::VarChar, 100, nullptr},
    {"LAHTE_RIIK", "LähteRiik", zq::db::FieldType::VarChar, 10, nullptr},
    {"SIHT_RIIK", "SihtRiik", zq::db::FieldType::VarChar, 10, nullptr},
    {"ART_RIIGI_KOOD_P", "ArtPäritoluRiik", zq::db::FieldType::VarChar, 10, nullptr},
    {"CN8", "Kaubakood_CN8", zq::db::FieldType::VarChar, 10, nullptr},
    {"CN8_NIMI", "CN8_Nimi", zq::db::FieldType::VarChar, 255, nullptr},
    {"VAL_KOOD", "Val", zq::db::FieldType::VarChar, 3, nullptr},
    {"KOKKU_SOOD_VAL", "KaubaarveSumma", zq::db::FieldType::Double, 0, "#,##0.00"},
    {"NETOKAAL", "NetoKaal", zq::db::FieldType::Double, 0, "#,##0.00##"},
    {"KOGUS", "KN_Kogus", zq::db::FieldType::Double, 0, "#,##0.00##"},
    {"KN_YHIK_KOOD", "KN_Ühik", zq::db::FieldType::VarChar, 3, nullptr},
    {"SOETUS_SUMMA", "SoetusSumma", zq::db::FieldType::Double, 0, "#,##0.00"},
};

// For a dispatch the own country is the source, otherwise the target. Trimming makes the result
// comparable with the header's value, which Build also stores trimmed.
QString ownCountry(const QString& voog, zq::db::DataSet& row) {
    return row.value(voog == QLatin1String("L") ? QStringLiteral("LAHTE_RIIK") : QStringLiteral("SIHT_RIIK"))
        .toString()
        .trimmed();
}

} // namespace

// The tables have this object as parent and are also held by unique_ptr. The members are destroyed
// before the QObject base, so each table has left the parent's child list by the time the base
// deletes its children.
TIntrastatTables::TIntrastatTables(QObject* owner)
    : QObject(owner)
    , m_pais(std::make_unique<zq::db::MemDataSet>(this))
    , m_aruanne(std::make_unique<zq::db::MemDataSet>(this)) {
    using zq::db::FieldType;
    m_pais->setObjectName(QStringLiteral("tamAruPais"));
    m_pais->addField(QStringLiteral("VOOG"), FieldType::VarChar, 1).setDisplayLabel(_("Voog"));
    m_pais->addField(QStringLiteral("VOOG_NIMI"), FieldType::VarChar, 20).setDisplayLabel(_("Selgitus"));
    m_pais->addField(QStringLiteral("OMA_RIIGI_KOOD"), FieldType::VarChar, 10)
        .setDisplayLabel(_("OmaLaduRiik"));
    m_aruanne->setObjectName(QStringLiteral("tamAruanne"));
    for (const RowField& f : kRowFields) {
        zq::db::Field& field = m_aruanne->addField(QLatin1String(f.name), f.type, f.size);
        field.setDisplayLabel(_(f.label));
        if (f.format)
            field.setDisplayFormat(QLatin1String(f.format));
    }
    m_aruanne->fieldByName(QStringLiteral("VOOG")).setVisible(false);
    // Only the current header's rows, once the tables are built.
    m_aruanne->onFilterRecord = [this](zq::db::DataSet& row, bool& accept) {
        // Returning without setting accept leaves the caller's preset value. That happens while
        // Build is filling the tables and when there is no header to compare with.
        if (!FiltrAktiivne || !m_pais->isActive() || m_pais->isEmpty())
            return;
        // Reads the header table's current record at the moment of filtering, so moving that
        // record changes nothing until the filter runs again through applyHeader.
        const QString voog = m_pais->value(QStringLiteral("VOOG")).toString();
        accept = row.value(QStringLiteral("VOOG")).toString() == voog &&
                 ownCountry(voog, row) == m_pais->value(QStringLiteral("OMA_RIIGI_KOOD")).toString();
    };
}

// Defined here because the class declaration only forward-declares MemDataSet, and unique_ptr
// needs the complete type to delete it.
TIntrastatTables::~TIntrastatTables() = default;

// Fills both tables in one pass over the query. The filter is off during the pass and comes back
// on only after the header table stands on its first record, because the filter depends on that
// record.
void TIntrastatTables::Build(zq::db::DataSet& q, const TIntrastatParams& p, const TIntrastatLookups& lookups,
                             const QDate& today) {
    // Cleared before anything else, so an applyHeader call arriving while the tables are being
    // rebuilt returns at once.
    FiltrAktiivne = false;
    m_pais->disableControls();
    m_aruanne->disableControls();
    m_pais->close();
    m_aruanne->close();
    m_pais->open();
    m_aruanne->open();
    m_aruanne->setFiltered(false);
    // Membership is judged at a single date for the whole report, even when the period spans a
    // change of membership.
    const QDate ref = p.PerLopp.isValid() ? p.PerLopp : today;
    QSet<QString> headers;
    for (q.first(); !q.eof(); q.next()) {
        const QString lahte = q.value(QStringLiteral("LAHTE_RIIK")).toString().trimmed();
        const QString siht = q.value(QStringLiteral("SIHT_RIIK")).toString().trimmed();
        // Skipping here comes before the header step, so a country whose rows are all dropped gets
        // no header. With the base look-ups, which know no EU members, the Intrastat variant ends
        // up empty.
        if (!p.KoikLiikumised && !(lookups.isEu(lahte, ref) && lookups.isEu(siht, ref)))
            continue;
        m_aruanne->append();
        for (const RowField& f : kRowFields) {
            const QString name = QLatin1String(f.name);
            // Columns the query does not have are passed over and stay unset, which is how the
            // three look-up names reach the code below.
            if (const zq::db::Field* src = q.findField(name)) {
                QVariant v = src->value();
                // Numbers are converted to floating point and texts lose their padding, while NULL
                // is stored as NULL instead of turning into 0 or an empty text.
                if (f.type == zq::db::FieldType::Double && !v.isNull())
                    v = src->asFloat();
                else if (f.type == zq::db::FieldType::VarChar && !v.isNull())
                    v = v.toString().trimmed();
                m_aruanne->setValue(name, v);
            }
        }
        // The report query turns a missing code into '' and a missing transport id into 0, so
        // these pass the NULL tests and the look-ups are asked for '' or 0 as well. A look-up
        // without an answer leaves the name column unset.
        const QVariant tk = q.value(QStringLiteral("ISTAT_TEH_LIIK_KOOD"));
        if (!tk.isNull())
            if (const std::optional<QString> nimi = lookups.tehLiikNimi(tk.toString().trimmed()))
                m_aruanne->setValue(QStringLiteral("ISTAT_TEH_LIIK_NIMI"), *nimi);
        const QVariant ic = q.value(QStringLiteral("INCOTERM_KOOD"));
        if (!ic.isNull())
            if (const std::optional<QString> nimi = lookups.incotermNimi(ic.toString().trimmed()))
                m_aruanne->setValue(QStringLiteral("INCOTERM_NIMI"), *nimi);
        const QVariant tr = q.value(QStringLiteral("TRANSP_LIIK_ID"));
        if (!tr.isNull())
            if (const std::optional<QString> nimi = lookups.transpLiikNimi(tr.toInt()))
                m_aruanne->setValue(QStringLiteral("TRANSP_LIIK_NIMI"), *nimi);
        m_aruanne->post();
        const QString voog = q.value(QStringLiteral("VOOG")).toString().trimmed();
        const QString own = voog == QLatin1String("L") ? lahte : siht;
        // The separator keeps direction and country apart in the key. Rows L EE to FI, L EE to DE
        // and S LV to EE give two headers, L with EE and S with EE, in the order they first
        // appear.
        const QString key = voog + QLatin1Char('\x1f') + own;
        if (!headers.contains(key)) {
            headers.insert(key);
            m_pais->append();
            m_pais->setValue(QStringLiteral("VOOG"), voog);
            m_pais->setValue(QStringLiteral("VOOG_NIMI"),
                             voog == QLatin1String("L") ? _("Lähetamine") : _("Saabumine"));
            m_pais->setValue(QStringLiteral("OMA_RIIGI_KOOD"), own);
            m_pais->post();
        }
    }
    // Positions the header table before the filter is switched on below; the filter would
    // otherwise compare with whichever header was appended last.
    m_pais->first();
    m_pais->enableControls();
    FiltrAktiivne = true;
    m_aruanne->setFiltered(true);
    applyHeader();
    m_aruanne->enableControls();
}

// Has to be called after the header table moves to another record, as the row filter is not
// re-evaluated by that move in this code. Does nothing until Build has finished filling the
// tables.
void TIntrastatTables::applyHeader() {
    if (!FiltrAktiivne)
        return;
    m_aruanne->refilter();
    m_aruanne->first();
}

} // namespace zq::warehouse
