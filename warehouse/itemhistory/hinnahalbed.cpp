/*
 * Builds the price deviation statement from small helpers that return SQL terms, together with its
 * values and the lines describing the choice. hinnaHalbedSql pastes the same quantity, cost and
 * purchase terms into the select list and into HAVING; LR1 is the grouped stock row, LR2 the
 * purchase looked up for it. Optional terms appear under the same tests by which
 * hinnaHalbedSqlParams binds their values, so the two must change together.
 */
#include "warehouse/itemhistory/hinnahalbed.h"

#include "core/util/date_text.h"
#include "core/util/translation.h"
#include "warehouse/itemhistory/reportterms.h"

namespace zq::warehouse {

using zq::util::_;

namespace {

QString dateTerm(const THinnaHalbedParams& p) {
    return p.Kuupaev.isValid() ? QStringLiteral("CAST(:KUUPAEV AS DATE)")
                               : QStringLiteral("CAST('NOW' AS DATE)");
}

// A tail to be put right after a column name. Without a warehouse it accepts any side that has
// one.
QString whTest(const THinnaHalbedParams& p) {
    return p.OmaLadu.trimmed().isEmpty() ? QStringLiteral(" IS NOT NULL")
                                         : QStringLiteral(" = CAST(:LADU AS INTEGER)");
}

// A row adds on its target side and subtracts on its source side. Over all warehouses a transfer
// of 10 gives 10 - 10 = 0; for one warehouse only the matching side counts.
QString quantity(const THinnaHalbedParams& p) {
    const QString w = whTest(p);
    return QStringLiteral("SUM(CASE WHEN LR1.SIHT_LADU") + w +
           QStringLiteral(" THEN LR1.KOGUS ELSE 0 END - CASE WHEN LR1.LAHTE_LADU") + w +
           QStringLiteral(" THEN LR1.KOGUS ELSE 0 END)");
}

// SOETUS_SISSE is used as a cost per unit and multiplied by KOGUS, SOETUS_VALJA as the cost of the
// whole row. 10 in at 2.00 and 4 out with 8.00 leave 20 - 8 = 12.
QString stockCost(const THinnaHalbedParams& p) {
    const QString w = whTest(p);
    return QStringLiteral("SUM(CASE WHEN LR1.SIHT_LADU") + w + QStringLiteral(" THEN LR1.KOGUS * ") +
           presentationCost(QStringLiteral("LR1"), QStringLiteral("LR1.SOETUS_SISSE")) +
           QStringLiteral(" ELSE 0 END - CASE WHEN LR1.LAHTE_LADU") + w + QStringLiteral(" THEN ") +
           presentationCost(QStringLiteral("LR1"), QStringLiteral("LR1.SOETUS_VALJA")) +
           QStringLiteral(" ELSE 0 END)");
}

// Divides by the summed quantity, so hinnaHalbedSql has to guard against zero in its HAVING. Cost
// 12 over quantity 6 gives 2.0000.
QString unitCost(const THinnaHalbedParams& p) {
    return QStringLiteral("CAST(") + stockCost(p) + QStringLiteral(" / ") + quantity(p) +
           QStringLiteral(" AS NUMERIC(18,4))");
}

// A subselect tied to the item of the outer group: the latest date wins, then the highest head id.
// It is null when no purchase qualifies, and the deviation is then null too.
QString lastPurchase(const THinnaHalbedParams& p, bool sameBatch) {
    QString s = QStringLiteral("(SELECT FIRST 1 ") +
                presentationCost(QStringLiteral("LR2"), QStringLiteral("LR2.SOETUS_SISSE")) +
                QStringLiteral(" FROM L_DOK_READ LR2 WHERE LR2.ART_ID = LR1.ART_ID AND LR2.DOK_KUUP <= ") +
                dateTerm(p) +
                QStringLiteral(
                    " AND LR2.DOK_TYYP_KOOD = 'OAR' AND LR2.PART_ID IS NOT NULL AND LR2.LAHTE_LADU IS NULL "
                    "AND LR2.SIHT_LADU") +
                whTest(p);
    // LR1's batch columns can be used here only because the outer statement groups by them, so
    // sameBatch needs PartiidEraldi. Null never equals null in SQL, hence the IS NULL pairs. AND
    // binds tighter than OR: two rows without SN_NUM match whatever their expiry and production
    // date.
    if (sameBatch)
        s += QStringLiteral(
            " AND (LR2.SN_NUM = LR1.SN_NUM AND (LR2.KOLBLIK_KUNI = LR1.KOLBLIK_KUNI OR "
            "LR2.KOLBLIK_KUNI IS NULL AND LR1.KOLBLIK_KUNI IS NULL) AND (LR2.PARTII_TOOTM_AEG = "
            "LR1.PARTII_TOOTM_AEG OR LR2.PARTII_TOOTM_AEG IS NULL AND LR1.PARTII_TOOTM_AEG IS NULL) "
            "OR LR2.SN_NUM IS NULL AND LR1.SN_NUM IS NULL)");
    return s + QStringLiteral(
                   " AND LR2.STATE = 0 AND LR2.MUUDAB_LADU = 1 AND LR2.KOGUS > 0 AND LR2.SOETUS_SISSE > 0 "
                   "ORDER BY LR2.DOK_KUUP DESC, LR2.L_DOK_HEAD_ID DESC)");
}

QString purchase(const THinnaHalbedParams& p) {
    if (!p.PartiidEraldi)
        return lastPurchase(p, false);
    // A batch without a purchase of its own falls back to the item's last purchase in any batch.
    return QStringLiteral("COALESCE(") + lastPurchase(p, true) + QStringLiteral(", ") +
           lastPurchase(p, false) + QLatin1Char(')');
}

} // namespace

QString hinnaHalbedSql(const THinnaHalbedParams& p) {
    const QString Q = quantity(p), C = stockCost(p), U = unitCost(p), P = purchase(p);
    // MIN makes the base price an aggregate, as its columns are not in GROUP BY. It is converted
    // with the report date, the row costs with their own document dates.
    const QString B =
        QStringLiteral("MIN(ESITUS_SUM4(") + dateTerm(p) +
        QStringLiteral(", ARTIKKEL.VAL_KOOD, CAST(:ESITUS_VAL AS VARCHAR(3)), ARTIKKEL.BAASHIND))");
    QString s = QStringLiteral("SELECT LR1.ART_ID, ARTIKKEL.NIMI, ARTIKKEL.YHIK, ") + B +
                QStringLiteral(" AS BAASHIND, ");
    if (p.PartiidEraldi)
        s += QStringLiteral("LR1.SN_NUM, LR1.KOLBLIK_KUNI, LR1.PARTII_TOOTM_AEG, ");
    s += QStringLiteral("CAST(") + Q + QStringLiteral(" AS NUMERIC(18,4)) AS LAOJAAK, CAST(") + C +
         QStringLiteral(" AS NUMERIC(18,4)) AS LAOJAAK_SOETUSES, ") + U +
         QStringLiteral(" AS LAOJAAK_YHIKU_SOETUS, ") + P + QStringLiteral(" AS VIIMANE_OSTU_SOETUS, ") + P +
         QStringLiteral(" - ") + U + QStringLiteral(" AS HINNAHALVE, ") + B + QStringLiteral(" - ") + U +
         QStringLiteral(
             " AS BAASHINNAHALVE\nFROM L_DOK_READ LR1 JOIN ARTIKKEL ON ARTIKKEL.ART_ID = LR1.ART_ID\n");
    const bool hankija = !p.Hankija.trimmed().isEmpty();
    if (hankija)
        s += QStringLiteral("LEFT JOIN ART_HANKIJAD ON ART_HANKIJAD.ART_ID = ARTIKKEL.ART_ID AND "
                            "ART_HANKIJAD.POHIHANKIJA = 1\n");
    s += QStringLiteral(
             "WHERE LR1.STATE = 0 AND LR1.MUUDAB_LADU = 1 AND ARTIKKEL.LADUSTATUD = 1 AND LR1.DOK_KUUP <= ") +
         dateTerm(p) + QLatin1Char('\n');
    s += QStringLiteral("AND (LR1.SIHT_LADU") + whTest(p) + QStringLiteral(" OR LR1.LAHTE_LADU") + whTest(p) +
         QStringLiteral(")\n");
    if (!p.ArtId.trimmed().isEmpty())
        s += QStringLiteral("AND LR1.ART_ID = CAST(:ART_ID AS VARCHAR(200))\n");
    if (!p.ArtGrupp.trimmed().isEmpty())
        s += QStringLiteral("AND ARTIKKEL.ART_G_ID = CAST(:ART_G_ID AS INTEGER)\n");
    if (!p.ArtAllGrupp.trimmed().isEmpty())
        s += QStringLiteral("AND ARTIKKEL.ART_SUB_ID = CAST(:ART_SUB_ID AS INTEGER)\n");
    // A null PART_ID fails this test, so items without a main supplier drop out despite the LEFT
    // JOIN.
    if (hankija)
        s += QStringLiteral("AND ART_HANKIJAD.PART_ID = CAST(:HANKIJA AS INTEGER)\n");
    s += QStringLiteral("GROUP BY LR1.ART_ID, ARTIKKEL.NIMI, ARTIKKEL.YHIK");
    if (p.PartiidEraldi)
        s += QStringLiteral(", LR1.SN_NUM, LR1.KOLBLIK_KUNI, LR1.PARTII_TOOTM_AEG");
    s += QLatin1Char('\n');
    if (p.NaitaHalve <= 0)
        s += QStringLiteral("HAVING ") + Q + QStringLiteral(" <> 0");
    else {
        const char* cmp = p.NaitaHalve == 1 ? " <> " : p.NaitaHalve == 2 ? " < " : " > ";
        // The CASE gives null for a zero quantity instead of dividing by it. A comparison with
        // null keeps no group, so items without a purchase drop out too. Stock at 2.00 against a
        // purchase at 2.50 is kept by choices 1 and 2.
        s += QStringLiteral("HAVING CASE WHEN ") + Q + QStringLiteral(" <> 0 THEN ") + U +
             QStringLiteral(" END") + QLatin1String(cmp) + P;
    }
    return s;
}

QVariantMap hinnaHalbedSqlParams(const THinnaHalbedParams& p) {
    QVariantMap m{{QStringLiteral("ESITUS_VAL"), p.EsitusValuuta}};
    if (p.Kuupaev.isValid())
        m.insert(QStringLiteral("KUUPAEV"), p.Kuupaev);
    if (!p.ArtId.trimmed().isEmpty())
        m.insert(QStringLiteral("ART_ID"), p.ArtId.trimmed());
    const struct {
        const QString& text;
        const char* name;
    } ids[] = {
        {p.OmaLadu, "LADU"}, {p.ArtGrupp, "ART_G_ID"}, {p.ArtAllGrupp, "ART_SUB_ID"}, {p.Hankija, "HANKIJA"}};
    // The test is whether the optional holds a value, so an id of 0 is bound too.
    for (const auto& id : ids)
        if (const std::optional<int> v = wholeNumberId(id.text))
            m.insert(QLatin1String(id.name), *v);
    return m;
}

QStringList hinnaHalbedParamLines(const THinnaHalbedParams& p) {
    QStringList lines;
    if (p.Kuupaev.isValid())
        lines << _("Seisuga: ") + zq::util::DateText(p.Kuupaev);
    lines << (p.OmaLadu.trimmed().isEmpty() ? _("Kõik laod") : _("Ladu: ") + p.OmaLadu.trimmed());
    const struct {
        const char* label;
        const QString& value;
    } named[] = {{"Art.grupp: ", p.ArtGrupp},
                 {"Art.allgrupp: ", p.ArtAllGrupp},
                 {"Art.tarnija: ", p.Hankija},
                 {"Artikkel: ", p.ArtId}};
    for (const auto& n : named)
        if (!n.value.trimmed().isEmpty())
            lines << _(n.label) + QLatin1Char('\'') + n.value.trimmed() + QLatin1Char('\'');
    if (p.PartiidEraldi)
        lines << _("Partiid eraldi");
    if (p.NaitaHalve == 1)
        lines << _("Hälbivad");
    else if (p.NaitaHalve == 2)
        lines << _("Odavamad");
    else if (p.NaitaHalve == 3)
        lines << _("Kallimad");
    lines << _("Esitusvaluuta: ") + p.EsitusValuuta;
    return lines;
}

} // namespace zq::warehouse
