/*
 * Builds the statement, bound values, caption and parameter lines for a report that compares the
 * stored cost of 'MYA' rows with the cost the procedure computes now. One TSoetArvutVeadParams
 * feeds the SQL, the values and the lines, and nothing is kept between calls. The SQL and the
 * value map must come from the same parameters, since the conditions in the text decide which
 * names need a value.
 */
#include "warehouse/itemhistory/soetvead.h"

#include "core/util/date_text.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "warehouse/itemhistory/reportterms.h"

namespace zq::warehouse {

using zq::util::_;

namespace {

// A row with a negative quantity is goods coming back: the procedure costs
// it as a return from the document's partner (a positive amount), every
// other row as stock leaving the warehouse.
// The computed cost, negated for a return when the procedure answers a
// positive amount.
const char* const kComputed =
    "CASE WHEN L_DOK_READ.KOGUS < 0 AND ASS.KOKKU_SUMMA > 0 THEN ASS.KOKKU_SUMMA * (-1) "
    "ELSE ASS.KOKKU_SUMMA END";

} // namespace

// The procedure is joined ON 1 = 1 because its arguments already tie it to the row: item,
// warehouse, date, quantity and row id. A negative KOGUS passes 1 as the return flag, any other
// quantity 0.
QString soetArvutVeadSql(const TSoetArvutVeadParams& p) {
    const QString K = QLatin1String(kComputed);
    // With PartiidEraldi off, all rows pass the same constant here; with it on, a row passes its
    // own SN_NUM, a NULL one as a single space.
    const QString batch =
        p.PartiidEraldi ? QStringLiteral("COALESCE(L_DOK_READ.SN_NUM, ' ')") : QStringLiteral("''");
    QString s =
        QStringLiteral(
            "SELECT L_DOK_HEAD.DOK_TYYP_KOOD AS DOK_TYYP, L_DOK_HEAD.TEH_LIIK_KOOD, L_DOK_HEAD.DOK_NR, "
            "L_DOK_HEAD.DOK_TEG_NR, L_DOK_HEAD.DOK_KUUP, L_DOK_READ.LAHTE_LADU, L_DOK_READ.ART_ID, "
            "L_DOK_READ.LISASTR, L_DOK_READ.KOGUS, L_DOK_READ.SOETUS_VALJA, L_DOK_READ.PVAL_KOOD, ") +
        K +
        QStringLiteral(
            " AS SOETUS_VALJA_KONTROLL, L_DOK_READ.SN_NUM, L_DOK_READ.KOLBLIK_KUNI, "
            "L_DOK_READ.PARTII_TOOTM_AEG, L_DOK_HEAD.PART_ID, PARTNER.NIMI AS PART_NIMI, "
            "L_DOK_HEAD.SELGITUS, L_DOK_HEAD.L_DOK_HEAD_ID, L_DOK_READ.L_DOK_READ_ID\n"
            "FROM L_DOK_READ JOIN L_DOK_HEAD ON L_DOK_HEAD.L_DOK_HEAD_ID = L_DOK_READ.L_DOK_HEAD_ID\n"
            "LEFT JOIN ARTIKKEL ON ARTIKKEL.ART_ID = L_DOK_READ.ART_ID\n"
            "LEFT JOIN PARTNER ON PARTNER.PART_ID = L_DOK_HEAD.PART_ID\n"
            "JOIN ART_SOETUS_SUMMA_INT(L_DOK_READ.ART_ID, L_DOK_READ.LAHTE_LADU, L_DOK_HEAD.DOK_KUUP, "
            "L_DOK_READ.KOGUS, L_DOK_READ.L_DOK_READ_ID, 0, ") +
        batch +
        QStringLiteral(
            ", L_DOK_READ.PVAL_KOOD, IIF(L_DOK_READ.KOGUS < 0, 1, 0), L_DOK_HEAD.PART_ID) ASS ON 1 = 1\n"
            "WHERE L_DOK_HEAD.MUUDAB_LADU = 1 AND L_DOK_READ.STATE IN (0, 5) AND ") +
        warehouseTest(QStringLiteral("L_DOK_READ.LAHTE_LADU"), !p.OmaLadu.trimmed().isEmpty()) +
        QStringLiteral(" AND L_DOK_HEAD.DOK_TYYP_KOOD = 'MYA'");
    // One valid end is enough for the condition. The dates become part of the statement text, so
    // soetArvutVeadSqlParams has none to bind.
    if (p.PerAlgus.isValid() || p.PerLopp.isValid())
        s += QStringLiteral(" AND ") +
             zq::util::DateRangeToSql(QStringLiteral("L_DOK_HEAD.DOK_KUUP"), false, p.PerAlgus, p.PerLopp);
    // Must stay the same test as in soetArvutVeadSqlParams, or :ART_ID and its value would not
    // appear together.
    if (!p.ArtId.trimmed().isEmpty())
        s += QStringLiteral(" AND L_DOK_READ.ART_ID = CAST(:ART_ID AS VARCHAR(200))");
    s += QStringLiteral(" AND L_DOK_READ.KOGUS <> 0 AND ARTIKKEL.LADUSTATUD = 1\n");
    // Both kinds test the procedure's raw sum, while the difference uses the signed cost. For
    // KOGUS -2 and a sum of 30 the cost is -30: a stored -30 drops the row, a stored 30 keeps it.
    // NULL counts as 0 on both sides.
    if (p.AruLiik == SoetVeadLiik::MiinusesseMyyk)
        s += QStringLiteral("AND ASS.KOKKU_SUMMA IN (-4, -3)\n");
    else
        s += QStringLiteral(
                 "AND COALESCE(ASS.KOKKU_SUMMA, 0) >= 0 AND COALESCE(L_DOK_READ.SOETUS_VALJA, 0) <> "
                 "COALESCE(") +
             K + QStringLiteral(", 0)\n");
    return s +
           QStringLiteral("ORDER BY L_DOK_HEAD.DOK_KUUP, L_DOK_READ.L_DOK_REA_NUM, L_DOK_HEAD.L_DOK_HEAD_ID");
}

QVariantMap soetArvutVeadSqlParams(const TSoetArvutVeadParams& p) {
    QVariantMap m;
    if (const std::optional<int> ladu = wholeNumberId(p.OmaLadu))
        m.insert(QStringLiteral("LADU"), *ladu);
    if (!p.ArtId.trimmed().isEmpty())
        m.insert(QStringLiteral("ART_ID"), p.ArtId.trimmed());
    return m;
}

QString soetArvutVeadCaption(SoetVeadLiik kind) {
    return kind == SoetVeadLiik::MiinusesseMyyk ? _("Lao miinusesse müügid")
                                                : _("Müügisoetus erineb arvutuslikust");
}

// An unset period end or item gives no line, but the warehouse line is there in either case: " 3 "
// gives "Ladu: 3", blank text "Kõik laod".
QStringList soetArvutVeadParamLines(const TSoetArvutVeadParams& p) {
    QStringList lines;
    if (p.PerAlgus.isValid())
        lines << _("Alates: ") + zq::util::DateText(p.PerAlgus);
    if (p.PerLopp.isValid())
        lines << _("Kuni: ") + zq::util::DateText(p.PerLopp);
    lines << (p.OmaLadu.trimmed().isEmpty() ? _("Kõik laod") : _("Ladu: ") + p.OmaLadu.trimmed());
    if (!p.ArtId.trimmed().isEmpty())
        lines << _("Artikkel: ") + QLatin1Char('\'') + p.ArtId.trimmed() + QLatin1Char('\'');
    if (p.PartiidEraldi)
        lines << _("Partiid eraldi");
    return lines;
}

} // namespace zq::warehouse
