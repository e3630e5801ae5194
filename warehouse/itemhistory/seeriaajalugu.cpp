/*
 * Builds the movement history by serial number, extra code or batch as one UNION ALL statement,
 * with its values, its description lines and its caption. select writes both halves, incoming and
 * outgoing, from the same parameters, so their columns stay aligned. Parameter names enter the
 * text under the same tests that seeriaAjaluguSqlParams uses to bind them, and a change to one
 * side needs the same change on the other.
 */
#include "warehouse/itemhistory/seeriaajalugu.h"

#include "core/util/date_text.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "warehouse/itemhistory/reportterms.h"

namespace zq::warehouse {

using zq::util::_;

namespace {

QString quoted(const QString& v) {
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

// Incoming rows are read by their target warehouse, outgoing ones by their source. A transfer of
// 10 over all warehouses therefore appears twice, as 10 and as -10; for one warehouse only the
// matching half returns it.
QString select(const TSeeriaAjaluguParams& p, bool incoming) {
    const QString ladu =
        incoming ? QStringLiteral("L_DOK_READ.SIHT_LADU") : QStringLiteral("L_DOK_READ.LAHTE_LADU");
    // The incoming cost is per unit and is multiplied by the quantity; the outgoing one already
    // covers the row and only changes sign.
    const QString cost =
        incoming ? presentationCost(QStringLiteral("L_DOK_READ"), QStringLiteral("L_DOK_READ.SOETUS_SISSE")) +
                       QStringLiteral(" * L_DOK_READ.KOGUS")
                 : QStringLiteral("-") + presentationCost(QStringLiteral("L_DOK_READ"),
                                                          QStringLiteral("L_DOK_READ.SOETUS_VALJA"));
    const bool allItems = p.ArtId.trimmed().isEmpty();
    QString s = QStringLiteral("SELECT ") + QString::number(incoming ? 1 : 2) +
                QStringLiteral(" AS SV_TYYP, L_DOK_HEAD.DOK_TYYP_KOOD AS DOK_TYYP, L_DOK_HEAD.DOK_NR, "
                               "L_DOK_HEAD.DOK_TEG_NR, L_DOK_HEAD.DOK_KUUP, ");
    s += incoming ? QStringLiteral("L_DOK_READ.KOGUS")
                  : QStringLiteral("CAST(L_DOK_READ.KOGUS * -1 AS NUMERIC(18,4))");
    // Rows of documents that do not change stock keep their quantity but get a null cost.
    s += QStringLiteral(" AS KOGUS, CASE WHEN L_DOK_HEAD.MUUDAB_LADU = 1 THEN CAST(") + cost +
         QStringLiteral(" AS NUMERIC(18,4)) END AS SOETUS_SUMMA, ") + ladu +
         QStringLiteral(
             " AS LADU_ID, L_DOK_HEAD.PART_ID, PARTNER.FULL_NAME AS PART_NIMI, L_DOK_HEAD.SELGITUS, "
             "L_DOK_HEAD.L_DOK_HEAD_ID, L_DOK_READ.L_DOK_READ_ID, COALESCE(L_DOK_READ.L_DOK_REA_NUM, 0) "
             "AS REA_NUM, L_DOK_READ.SN_NUM, L_DOK_READ.KOLBLIK_KUNI, L_DOK_READ.PARTII_TOOTM_AEG, "
             "L_DOK_READ.TEH_LIIK_KOOD, L_DOK_READ.SERIAL_NUMBER, L_DOK_READ.ADDITIONAL_CODE");
    // The item columns come last so that the column numbers in the union's ORDER BY hold with or
    // without them. When one item is asked for, the result has no ART_ID or ART_NIMI.
    if (allItems)
        s += QStringLiteral(", L_DOK_READ.ART_ID, ARTIKKEL.NIMI AS ART_NIMI");
    s += QStringLiteral(
        "\nFROM L_DOK_READ JOIN L_DOK_HEAD ON L_DOK_HEAD.L_DOK_HEAD_ID = L_DOK_READ.L_DOK_HEAD_ID\n"
        "LEFT JOIN PARTNER ON PARTNER.PART_ID = L_DOK_HEAD.PART_ID\n");
    if (allItems)
        s += QStringLiteral("LEFT JOIN ARTIKKEL ON ARTIKKEL.ART_ID = L_DOK_READ.ART_ID\n");
    s += QStringLiteral("WHERE L_DOK_READ.STATE IN (0, 5)");
    if (p.AinultLaoliikumised)
        s += QStringLiteral(" AND L_DOK_HEAD.MUUDAB_LADU = 1");
    // The dates go into the text through DateRangeToSql, so the value map has no entry for them.
    if (p.KuupAlates.isValid() || p.KuupKuni.isValid())
        s += QStringLiteral(" AND ") +
             zq::util::DateRangeToSql(QStringLiteral("L_DOK_HEAD.DOK_KUUP"), false, p.KuupAlates, p.KuupKuni);
    s += QStringLiteral(" AND ") + warehouseTest(ladu, !p.OmaLadu.trimmed().isEmpty());
    if (!allItems)
        s += QStringLiteral(" AND L_DOK_READ.ART_ID = CAST(:ART_ID AS VARCHAR(200))");
    // Serial number and extra code are tested and bound untrimmed, unlike the item id and the
    // search text.
    if (!p.SeeriaNumber.isEmpty())
        s += QStringLiteral(" AND L_DOK_READ.SERIAL_NUMBER = CAST(:SEERIA AS VARCHAR(40))");
    if (!p.LisaKood.isEmpty())
        s += QStringLiteral(" AND L_DOK_READ.ADDITIONAL_CODE = CAST(:LISAKOOD AS VARCHAR(40))");
    const QString t = p.OtsinguTekst.trimmed();
    if (!t.isEmpty()) {
        // Only a percent sign switches to LIKE: AB% finds AB12, while AB finds just AB. An
        // underscore alone is compared literally, but beside a percent sign it is a wildcard too.
        const QString op = t.contains(QLatin1Char('%')) ? QStringLiteral(" LIKE ") : QStringLiteral(" = ");
        const QString v = QStringLiteral("CAST(:OTSING AS VARCHAR(200))");
        s += QStringLiteral(" AND (L_DOK_READ.SERIAL_NUMBER") + op + v +
             QStringLiteral(" OR L_DOK_READ.ADDITIONAL_CODE") + op + v +
             QStringLiteral(" OR L_DOK_READ.SN_NUM") + op + v + QLatin1Char(')');
    }
    // batchCondition names L_DOK_READ directly, so the table must not be given an alias in this
    // statement.
    return s + batchCondition(p.PartiiValik, p.PartiiKolblikKuni);
}

} // namespace

QString seeriaAjaluguSql(const TSeeriaAjaluguParams& p) {
    // A union is sorted by column position: date, row number, head id, direction, document type
    // and number. A column inserted before the fourteenth shifts these numbers.
    return select(p, true) + QStringLiteral("\nUNION ALL\n") + select(p, false) +
           QStringLiteral("\nORDER BY 5, 14, 12, 1, 2, 3");
}

QVariantMap seeriaAjaluguSqlParams(const TSeeriaAjaluguParams& p) {
    QVariantMap m{{QStringLiteral("ESITUS_VAL"), p.EsitusValuuta}};
    if (!p.ArtId.trimmed().isEmpty())
        m.insert(QStringLiteral("ART_ID"), p.ArtId.trimmed());
    if (!p.SeeriaNumber.isEmpty())
        m.insert(QStringLiteral("SEERIA"), p.SeeriaNumber);
    if (!p.LisaKood.isEmpty())
        m.insert(QStringLiteral("LISAKOOD"), p.LisaKood);
    if (const QString t = p.OtsinguTekst.trimmed(); !t.isEmpty())
        m.insert(QStringLiteral("OTSING"), t);
    if (const std::optional<int> ladu = wholeNumberId(p.OmaLadu))
        m.insert(QStringLiteral("LADU"), *ladu);
    if (p.PartiiValik == 2) {
        // Bound even when empty, because choice 2 always puts :PARTII in the statement; the expiry
        // is bound only when valid, as in batchCondition.
        m.insert(QStringLiteral("PARTII"), p.Partii);
        if (p.PartiiKolblikKuni.isValid())
            m.insert(QStringLiteral("PARTII_KOLBLIK"), p.PartiiKolblikKuni);
    }
    return m;
}

QStringList seeriaAjaluguParamLines(const TSeeriaAjaluguParams& p) {
    QStringList lines;
    if (p.KuupAlates.isValid())
        lines << _("Alates: ") + zq::util::DateText(p.KuupAlates);
    if (p.KuupKuni.isValid())
        lines << _("Kuni: ") + zq::util::DateText(p.KuupKuni);
    if (!p.ArtId.isEmpty())
        lines << _("Artikkel: ") + quoted(p.ArtId);
    if (!p.SeeriaNumber.isEmpty())
        lines << _("Seerianumber: ") + quoted(p.SeeriaNumber);
    if (!p.LisaKood.isEmpty())
        lines << _("Art.lisakood: ") + quoted(p.LisaKood);
    if (!p.OtsinguTekst.isEmpty())
        lines << _("Partii/seeria/lisakood: ") + quoted(p.OtsinguTekst);
    lines << (p.OmaLadu.trimmed().isEmpty() ? _("Kõik laod") : _("Ladu: ") + p.OmaLadu.trimmed());
    if (p.PartiiValik == 1)
        lines << _("Partiiga");
    else if (p.PartiiValik == 2) {
        lines << _("Partii: ") + quoted(p.Partii);
        if (p.PartiiKolblikKuni.isValid())
            lines << _("Partii kõlblikkusaeg: ") + zq::util::DateText(p.PartiiKolblikKuni);
    } else if (p.PartiiValik == 3)
        lines << _("Ilma partiita");
    lines << _("Esitusvaluuta: ") + p.EsitusValuuta;
    return lines;
}

// Each later piece brings its own leading comma, so it can follow the joined parts directly. Item
// A1 in warehouse 3 without dates, untranslated, gives the designed text followed by: artikkel
// 'A1', ladu '3'.
QString seeriaAjaluguCaption(const QString& designed, const TSeeriaAjaluguParams& p) {
    QStringList parts;
    if (!p.ArtId.isEmpty())
        parts << _("artikkel ") + quoted(p.ArtId);
    if (!p.SeeriaNumber.isEmpty())
        parts << _("seerianumber ") + quoted(p.SeeriaNumber);
    if (!p.LisaKood.isEmpty())
        parts << _("art.lisakood ") + quoted(p.LisaKood);
    if (!p.OtsinguTekst.isEmpty())
        parts << _("partii/seeria/lisakood ") + quoted(p.OtsinguTekst);
    QString c = designed + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
    if (p.PartiiValik == 2)
        c += _(", partii ") + quoted(p.Partii);
    else if (p.PartiiValik == 3)
        c += _(", ilma partiita");
    if (!p.OmaLadu.trimmed().isEmpty())
        c += _(", ladu ") + quoted(p.OmaLadu.trimmed());
    return c + periodCaption(p.KuupAlates, p.KuupKuni);
}

} // namespace zq::warehouse
