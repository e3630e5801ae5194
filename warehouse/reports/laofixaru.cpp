/*
 * Builds the statements of several warehouse reports as text and runs none of them. A builder
 * turns its parameters into a TLaoAruSql: pieces of SQL are collected in order and joined, bound
 * values go into params under the names the SQL uses, and paramLines, where filled, tells the
 * reader which choices were made. The pieces lean on each other: a WHERE left open by one is
 * continued by the "AND" of the next, and an optional parameter is bound under the same condition
 * that writes its name into the SQL. pakKogusColumns and pakKogusSql follow the same flags and
 * must be changed together.
 */
#include "warehouse/reports/laofixaru.h"

#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/format_settings.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"

namespace zq::warehouse {

using zq::util::_;
using zq::util::FilterExprToSql;
using zq::util::sqlQuoteText;

namespace {

// Serves the description lines only. Dates in the SQL take other routes, so the display format
// cannot alter a statement. An invalid date gives an empty text.
QString shortDate(const QDate& d) {
    return d.toString(zq::util::getFormatSettings().shortDateFormat);
}

// " AND (condition)", or nothing for an empty condition.
QString andBracketed(const QString& condition) {
    // The brackets keep an OR inside a filter from breaking the surrounding AND chain: "A OR B"
    // becomes " AND (A OR B)".
    return condition.isEmpty() ? QString() : QStringLiteral(" AND (") + condition + u')';
}

// dd.mm.yyyy of a period bound; a missing bound is the far end of time.
QString periodText(const QDate& d, bool start) {
    if (!d.isValid())
        return start ? QStringLiteral("01.01.0100") : QStringLiteral("31.12.9999");
    return zq::util::DateToSqlText(d);
}

} // namespace

// The callers here test for a blank text first, so a blank field means "no filter" and not the id
// 0.
int laoAruId(const QString& text) {
    return zq::util::TextToInt(text.trimmed());
}

// --- items at or below their minimum stock -----------------------------------

QString artMinKogusTitle(const TArtMinKogusParams& p) {
    QString t = _("Artiklite laojäägid alla min.koguse");
    if (!p.naitaLadudeKaupa)
        t += _(" kokku");
    if (p.hankijaKaupa)
        t += _(" tarnijate kaupa");
    if (p.naitaLadudeKaupa && p.naitaArtikliKoikLaod && p.omaLadu.trimmed().isEmpty())
        t += _(" - kõik laod");
    return t;
}

namespace {

// Tied to the ART_LADU_KOGUS row of the enclosing query, so it works only where that table stands
// under its own name, without an alias.
const char* const kLaoJaak =
    "(SELECT LAOJAAK FROM ART_LAO_JAAK(ART_LADU_KOGUS.ART_ID, ART_LADU_KOGUS.OMA_LADU_ID, :KUUPAEV))";
// Ends inside the WHERE, so whatever follows must start with AND, GROUP BY or ORDER BY.
// POHIHANKIJA = 1 stands in the ON clause: in the WHERE it would drop the items that have no main
// supplier.
const char* const kMinFrom =
    "FROM ART_LADU_KOGUS, ARTIKKEL LEFT OUTER JOIN ART_HANKIJAD ON ART_HANKIJAD.ART_ID = ARTIKKEL.ART_ID "
    "AND ART_HANKIJAD.POHIHANKIJA = 1 LEFT OUTER JOIN PARTNER ON PARTNER.PART_ID = ART_HANKIJAD.PART_ID "
    "WHERE ARTIKKEL.ART_ID = ART_LADU_KOGUS.ART_ID";

// The item code, group, subgroup and supplier filters of both variants.
void addMinKogusFilters(const TArtMinKogusParams& p, TLaoAruSql& r, QStringList& lines) {
    // The item code is a search expression and becomes a condition of its own; the three filters
    // below take one whole number each and are bound.
    const QString art = p.artKood.trimmed();
    if (!art.isEmpty()) {
        lines << QStringLiteral("AND (") +
                     FilterExprToSql(art, QStringLiteral("ART_LADU_KOGUS.ART_ID"), true, zq::util::fvkNone,
                                     true) +
                     u')';
        r.paramLines << _("Artikkel: ") + art;
    }
    // text is a reference into p, which outlives the table. The column and parameter names are
    // fixed literals, so no typed text gets into the SQL through them.
    const struct {
        const QString& text;
        const char* column;
        const char* param;
        const char* label;
    } ids[] = {{p.artGrupp, "ARTIKKEL.ART_G_ID", "ART_G_ID", "Artikligrupp: "},
               {p.artAllGrupp, "ARTIKKEL.ART_SUB_ID", "ART_SUB_ID", "Art.alamgrupp: "},
               {p.hankija, "ART_HANKIJAD.PART_ID", "HANKIJA", "Tarnija: "}};
    for (const auto& f : ids) {
        const QString text = f.text.trimmed();
        if (text.isEmpty())
            continue;
        // A group typed as " 12 " binds ART_G_ID to 12, adds "AND ARTIKKEL.ART_G_ID = :ART_G_ID"
        // and describes itself as "12". A text that is not a number raises here, before a
        // statement is returned.
        r.params.insert(QLatin1String(f.param), laoAruId(text));
        lines << QStringLiteral("AND %1 = :%2").arg(QLatin1String(f.column), QLatin1String(f.param));
        r.paramLines << _(f.label) + text;
    }
}

} // namespace

TLaoAruSql artMinKogusSql(const TArtMinKogusParams& p) {
    TLaoAruSql r;
    r.params.insert(QStringLiteral("KUUPAEV"), p.kuupaev);
    r.paramLines << _("Kuupäev: ") + shortDate(p.kuupaev);
    const QString ladu = p.omaLadu.trimmed();
    // Bound only when a warehouse is given, as each branch below names :OMA_LADU under the same
    // test.
    if (!ladu.isEmpty())
        r.params.insert(QStringLiteral("OMA_LADU"), laoAruId(ladu));
    const QString laoJaak = QLatin1String(kLaoJaak);
    QStringList lines;
    if (p.naitaLadudeKaupa) {
        lines << QStringLiteral(
                     "SELECT ART_LADU_KOGUS.ART_ID, ARTIKKEL.NIMI AS ART_NIMI, ART_LADU_KOGUS.OMA_LADU_ID, "
                     "ART_LADU_KOGUS.OMA_LADU_NIMI, ARTIKKEL.YHIK, ART_LADU_KOGUS.MIN_KOGUS, ") +
                     laoJaak +
                     QStringLiteral(
                         " AS LAOJAAK, ART_LADU_KOGUS.OSTU_KOGUS, ART_HANKIJAD.PART_ID AS HANKIJA_ID, "
                         "PARTNER.NIMI AS HANKIJA_NIMI, ART_HANKIJAD.PART_ART_ID AS HANKIJA_ART_ID")
              << QLatin1String(kMinFrom);
        if (p.naitaArtikliKoikLaod) {
            // Every warehouse row of an item that is at or below its minimum
            // somewhere (in the given warehouse, when one is given).
            lines << QStringLiteral(
                "AND ART_LADU_KOGUS.ART_ID IN (SELECT DISTINCT ALK.ART_ID FROM ART_LADU_KOGUS ALK "
                "WHERE ALK.MIN_KOGUS>=(SELECT LAOJAAK FROM ART_LAO_JAAK(ALK.ART_ID, ALK.OMA_LADU_ID, "
                ":KUUPAEV))");
            // This belongs inside the subquery, before its closing bracket: it narrows which items
            // qualify, not which rows are shown. Take an item with minimum 10 and stock 4 in
            // warehouse 1, minimum 5 and stock 20 in warehouse 2. Asking for warehouse 1 lists
            // both rows, asking for warehouse 2 lists neither.
            if (!ladu.isEmpty())
                lines << QStringLiteral("AND ALK.OMA_LADU_ID = :OMA_LADU");
            lines << QStringLiteral(")");
        } else {
            // Here each row is judged by itself, and a stock equal to the minimum is listed too.
            // In the example above only the row of warehouse 1 remains.
            lines << QStringLiteral("AND ART_LADU_KOGUS.MIN_KOGUS>=") + laoJaak;
            if (!ladu.isEmpty())
                lines << QStringLiteral("AND ART_LADU_KOGUS.OMA_LADU_ID = :OMA_LADU");
        }
        if (!ladu.isEmpty())
            r.paramLines << _("Ladu: ") + ladu;
        // The filters continue the WHERE, so they have to be added before the ORDER BY.
        addMinKogusFilters(p, r, lines);
        lines << (p.hankijaKaupa
                      ? QStringLiteral("ORDER BY ART_HANKIJAD.PART_ID, ART_HANKIJAD.PART_ART_ID, "
                                       "ART_LADU_KOGUS.ART_ID, ART_LADU_KOGUS.OMA_LADU_ID")
                      : QStringLiteral("ORDER BY ART_LADU_KOGUS.ART_ID, ART_LADU_KOGUS.OMA_LADU_ID"));
    } else {
        // The minimums and the stocks are summed first and compared in the HAVING. Minimums 10 and
        // 5 against stocks 4 and 20 give 15 against 24, so the item is left out here although the
        // listing per warehouse shows it.
        lines << QStringLiteral("SELECT ART_LADU_KOGUS.ART_ID, ARTIKKEL.NIMI AS ART_NIMI, ARTIKKEL.YHIK, "
                                "SUM(ART_LADU_KOGUS.MIN_KOGUS) AS MIN_KOGUS, SUM(") +
                     laoJaak +
                     QStringLiteral(
                         ") AS LAOJAAK, PARTNER.PART_ID AS HANKIJA_ID, PARTNER.NIMI AS HANKIJA_NIMI, "
                         "ART_HANKIJAD.PART_ART_ID AS HANKIJA_ART_ID")
              << QLatin1String(kMinFrom);
        if (!ladu.isEmpty()) {
            lines << QStringLiteral("AND ART_LADU_KOGUS.OMA_LADU_ID = :OMA_LADU");
            r.paramLines << _("Ladu: ") + ladu;
        }
        addMinKogusFilters(p, r, lines);
        // Both variants group by the same six columns in a different order, so the sums are equal.
        // A new unsummed column in the SELECT has to be added to both.
        lines << (p.hankijaKaupa
                      ? QStringLiteral("GROUP BY PARTNER.PART_ID, PARTNER.NIMI, ART_HANKIJAD.PART_ART_ID, "
                                       "ART_LADU_KOGUS.ART_ID, ARTIKKEL.NIMI, ARTIKKEL.YHIK")
                      : QStringLiteral("GROUP BY ART_LADU_KOGUS.ART_ID, ARTIKKEL.NIMI, ARTIKKEL.YHIK, "
                                       "PARTNER.PART_ID, PARTNER.NIMI, ART_HANKIJAD.PART_ART_ID"))
              << QStringLiteral("HAVING SUM(ART_LADU_KOGUS.MIN_KOGUS)>=SUM(") + laoJaak + u')';
    }
    r.sql = lines.join(u'\n');
    return r;
}

// --- packaging quantities ------------------------------------------------------

namespace {

// Sums one direction, 1 in and 2 out, over the period. With a warehouse the other function is
// called and the id becomes its last argument: warehouse 7 and direction 1 end in "1, 2, 7))", no
// warehouse in "1, 2))".
QString pakQ(const TPakKogusParams& p, const QString& amount, int direction) {
    const bool ladu = p.omaLadu > 0;
    return QStringLiteral("SUM(") + (ladu ? QStringLiteral("PER_P_K_SV") : QStringLiteral("PER_K_SV")) +
           QStringLiteral("(L_DOK_READ.SIHT_LADU, L_DOK_READ.LAHTE_LADU,") + amount +
           QStringLiteral(",L_DOK_READ.DOK_KUUP, '") + periodText(p.alates, true) + QStringLiteral("', '") +
           periodText(p.kuni, false) + QStringLiteral("', ") + QString::number(direction) +
           QStringLiteral(", 2") + (ladu ? QStringLiteral(", ") + QString::number(p.omaLadu) : QString()) +
           QStringLiteral("))");
}

// The document quantity times the packaging quantity of the item's MYYGI_PAKENDID row; kArtAmount
// is the item quantity alone.
const QString kPakAmount = QStringLiteral("L_DOK_READ.KOGUS * MYYGI_PAKENDID.MY_P_KOGUS");
const QString kArtAmount = QStringLiteral("L_DOK_READ.KOGUS");

} // namespace

// Mirrors the select list of pakKogusSql flag by flag. The names are in capitals because the
// database folds unquoted aliases such as "aasta" to AASTA.
QSet<QString> pakKogusColumns(const TPakKogusParams& p) {
    QSet<QString> c{QStringLiteral("PAK_MAT_NIMI"), QStringLiteral("PAK_KOGUS_SISSE"),
                    QStringLiteral("PAK_KOGUS_VALJA")};
    if (p.grupeeriPer == 1 || p.grupeeriPer == 2)
        c << QStringLiteral("AASTA");
    if (p.grupeeriPer == 1)
        c << QStringLiteral("KUU");
    if (p.artiklidEraldi)
        c << QStringLiteral("ART_ID") << QStringLiteral("ART_NIMI") << QStringLiteral("ART_YHIK")
          << QStringLiteral("ART_KOGUS_SISSE") << QStringLiteral("ART_KOGUS_VALJA")
          << QStringLiteral("MY_P_KOGUS");
    if (p.naitaDetaile) {
        c << QStringLiteral("DOK_TYYP_KOOD") << QStringLiteral("TEH_LIIK_KOOD")
          << QStringLiteral("LAHTE_LADU") << QStringLiteral("SIHT_LADU");
        if (!p.ainultSiseriiklik)
            c << QStringLiteral("PART_KOHT_RIIK");
    }
    return c;
}

TLaoAruSql pakKogusSql(const TPakKogusParams& p, const QString& firRiik) {
    TLaoAruSql r;
    QStringList select, group;
    // Puts an expression into SELECT and GROUP BY at once, so the two cannot drift apart. The
    // alias goes to the SELECT only, as GROUP BY repeats the bare expression.
    const auto add = [&](const QString& expr, const QString& as = QString()) {
        select << (as.isEmpty() ? expr : expr + as);
        group << expr;
    };
    if (p.grupeeriPer == 1 || p.grupeeriPer == 2)
        add(QStringLiteral("extract(year from L_DOK_READ.DOK_KUUP)"), QStringLiteral(" AS aasta"));
    if (p.grupeeriPer == 1)
        add(QStringLiteral("extract(month from L_DOK_READ.DOK_KUUP)"), QStringLiteral(" AS kuu"));
    if (p.artiklidEraldi) {
        add(QStringLiteral("ARTIKKEL.ART_ID"));
        add(QStringLiteral("ARTIKKEL.NIMI"), QStringLiteral(" AS ART_NIMI"));
        add(QStringLiteral("ARTIKKEL.YHIK"), QStringLiteral(" AS ART_YHIK"));
        add(QStringLiteral("MYYGI_PAKENDID.MY_P_KOGUS"));
    }
    // Added whatever the flags are, so neither list is ever empty and the commas and the GROUP BY
    // built from them stay valid.
    add(QStringLiteral("PAK_MAT.PAK_MAT_NIMI"));
    if (p.naitaDetaile) {
        // One entry may hold several columns, since both lists are joined with commas anyway.
        add(QStringLiteral("L_DOK_READ.dok_tyyp_kood, L_DOK_READ.TEH_LIIK_kood, L_DOK_READ.LAHTE_LADU, "
                           "L_DOK_READ.SIHT_LADU"));
        if (!p.ainultSiseriiklik)
            add(QStringLiteral("coalesce(partner_koht.riigi_kood, partner.riigi_kood)"),
                QStringLiteral(" as PART_KOHT_RIIK"));
    }
    QString joins;
    // These joins supply partner and partner_koht, which the country column and the domestic
    // condition read. A new use of either table must widen this test.
    if (p.naitaDetaile || p.ainultSiseriiklik)
        joins +=
            QStringLiteral(" LEFT JOIN L_DOK_HEAD on L_DOK_HEAD.l_dok_head_id = L_DOK_READ.l_dok_head_id "
                           "left join partner on partner.part_id=L_DOK_HEAD.part_id left join partner_koht "
                           "on partner_koht.part_koht_id=L_DOK_HEAD.part_koht_id ");
    if (p.artiklidEraldi)
        joins += QStringLiteral(" LEFT JOIN ARTIKKEL on ARTIKKEL.ART_ID = L_DOK_READ.ART_ID");
    QString extra;
    if (p.ainultSiseriiklik) {
        // A partner without a country counts as domestic.
        r.params.insert(QStringLiteral("FIR_RIIK"), firRiik);
        // The country of the partner's location wins over that of the partner. With "EE" as the
        // company's country, a location in "LV" is left out even if the partner is in "EE". The
        // CAST gives the parameter a type inside coalesce.
        extra += QStringLiteral(" AND coalesce(partner_koht.riigi_kood, partner.riigi_kood, "
                                "CAST(:FIR_RIIK AS VARCHAR(10)))=:FIR_RIIK");
    }
    extra += andBracketed(
        FilterExprToSql(p.dokTyypFilt.trimmed(), QStringLiteral("L_DOK_READ.DOK_TYYP_KOOD"), true));
    extra += andBracketed(
        FilterExprToSql(p.tehLiikFilt.trimmed(), QStringLiteral("L_DOK_READ.TEH_LIIK_KOOD"), true));

    // Kept in variables because the HAVING repeats the same sums that the SELECT shows.
    const QString sisse = pakQ(p, kPakAmount, 1), valja = pakQ(p, kPakAmount, 2);
    QStringList lines;
    lines << QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + u','
          << sisse + QStringLiteral(" AS PAK_KOGUS_SISSE,") + valja + QStringLiteral(" AS PAK_KOGUS_VALJA");
    if (p.artiklidEraldi)
        lines << QStringLiteral(", ") + pakQ(p, kArtAmount, 1) + QStringLiteral(" AS ART_KOGUS_SISSE,") +
                     pakQ(p, kArtAmount, 2) + QStringLiteral(" AS ART_KOGUS_VALJA");
    // A packaging row counts only for documents dated within its validity, both ends included, and
    // a null end is open. One valid from 1 February without an end takes a document of that day
    // but not one of 31 January.
    lines << QStringLiteral("FROM PAK_MAT, MYYGI_PAKENDID ") +
                 (p.naitaDetaile || p.artiklidEraldi ? QString() : QStringLiteral("LEFT OUTER ")) +
                 QStringLiteral(
                     "JOIN L_DOK_READ ON L_DOK_READ.ART_ID=MYYGI_PAKENDID.ART_ID AND L_DOK_READ.STATE=0 "
                     "and (MYYGI_PAKENDID.MY_P_ALATES_KUUP is null or "
                     "MYYGI_PAKENDID.MY_P_ALATES_KUUP<=L_DOK_READ.DOK_KUUP) and "
                     "(MYYGI_PAKENDID.MY_P_KUNI_KUUP is null or "
                     "MYYGI_PAKENDID.MY_P_KUNI_KUUP>=L_DOK_READ.DOK_KUUP)") +
                 joins
          << QStringLiteral("WHERE PAK_MAT.PAK_MAT_ID=MYYGI_PAKENDID.PAK_MAT_ID")
          << QStringLiteral("AND L_DOK_READ.MUUDAB_LADU=1");
    // A row with both warehouses set is a move between them and is left out, unless one warehouse
    // is chosen and internal moves are asked for. The flag alone, without a warehouse, changes
    // nothing.
    if (!(p.omaLadu > 0 && p.arvestaSiseKaivet))
        lines << QStringLiteral("AND (L_DOK_READ.LAHTE_LADU IS NULL OR L_DOK_READ.SIHT_LADU IS NULL)");
    // With both dates missing this reads BETWEEN '01.01.0100' AND '31.12.9999'. extra brings its
    // own leading " AND".
    lines << QStringLiteral("AND L_DOK_READ.DOK_KUUP BETWEEN '") + periodText(p.alates, true) +
                 QStringLiteral("' AND '") + periodText(p.kuni, false) + u'\'' + extra
          << QStringLiteral("GROUP BY ") + group.join(QStringLiteral(", "));
    // Drops the groups in which neither direction has a quantity; the plain summary by material
    // has no such test.
    if (p.naitaDetaile || p.artiklidEraldi)
        lines << QStringLiteral("HAVING ") + sisse + QStringLiteral("<>0 OR ") + valja +
                     QStringLiteral("<>0");
    r.sql = lines.join(u'\n');

    if (p.alates.isValid())
        r.paramLines << _("Alates: ") + shortDate(p.alates);
    if (p.kuni.isValid())
        r.paramLines << _("Kuni: ") + shortDate(p.kuni);
    if (p.omaLadu > 0) {
        r.paramLines << _("Ladu: ") + (p.omaLaduNimi.isEmpty() ? QString::number(p.omaLadu) : p.omaLaduNimi);
        if (p.arvestaSiseKaivet)
            r.paramLines << _("Arvestatud ka sisekäivet");
    }
    if (p.ainultSiseriiklik)
        r.paramLines << _("Ainult siseriiklik käive");
    if (!p.dokTyypFilt.trimmed().isEmpty())
        r.paramLines << _("Dok.tüüp: ") + p.dokTyypFilt.trimmed();
    if (!p.tehLiikFilt.trimmed().isEmpty())
        r.paramLines << _("Dok.teh.liik: ") + p.tehLiikFilt.trimmed();
    return r;
}

// --- sales summary by agent ----------------------------------------------------

TLaoAruSql yldKuludSql(const TYldKuludParams& p) {
    TLaoAruSql r;
    r.params.insert(QStringLiteral("ESITUS_VAL"), p.esitusValuuta);
    // Nets one amount per agent: what leaves the joined warehouse minus what enters it. A sale of
    // 100 and a return of 30 give 70. The amount is converted by the document's date and currency
    // before summing, and ROUNDCENT is applied once, to the difference.
    const auto s = [](const char* column) -> QString {
        const QString e = QStringLiteral("ESITUS_SUMD(L_DOK_HEAD.DOK_KUUP, L_DOK_HEAD.PVAL_KOOD, "
                                         "CAST(:ESITUS_VAL AS VARCHAR(3)), ") +
                          QLatin1String(column) + u')';
        return QStringLiteral("ROUNDCENT(SUM(case when LAHTE_LADU is not null and LAHTE_LADU = "
                              "coalesce(OMA_LADU.OMA_LADU_ID, 0) then ") +
               e +
               QStringLiteral(" ELSE 0 END) - SUM(case when SIHT_LADU is not null and SIHT_LADU = "
                              "coalesce(OMA_LADU.OMA_LADU_ID, 0) then ") +
               e + QStringLiteral(" ELSE 0 END))");
    };
    const QString ladu = QString::number(p.omaLadu);
    QStringList lines;
    // The warehouse test sits in the join so that a document between two warehouses meets only the
    // chosen one. Without a choice it joins both, and its plus and minus cancel out.
    lines << QStringLiteral("SELECT PARTN_AGENDID.PART_ID AS AGENT_ID, PARTN_AGENDID.NIMI AS AGENT_NIMI, ") +
                 s("L_DOK_HEAD.KOKKU_KM_TA") + QStringLiteral(" as KOKKU_KM_TA,") +
                 s("L_DOK_HEAD.KOIK_KOKKU") + QStringLiteral(" as KOIK_KOKKU,") + s("L_DOK_HEAD.YLD_KULUD") +
                 QStringLiteral(
                     " as YLD_KULUD from L_DOK_HEAD left join OMA_LADU on ((OMA_LADU.OMA_LADU_ID = "
                     "L_DOK_HEAD.LAHTE_LADU or OMA_LADU.OMA_LADU_ID = L_DOK_HEAD.SIHT_LADU)") +
                 (p.omaLadu > 0 ? QStringLiteral(" and OMA_LADU.OMA_LADU_ID=") + ladu : QString()) +
                 QStringLiteral(
                     ") left join PARTN_AGENDID on PARTN_AGENDID.PART_ID=L_DOK_HEAD.AGENT_ID where "
                     "L_DOK_HEAD.STATE = 0 and L_DOK_HEAD.TAHAB_LAEKUMIST = 1");
    const QString range = zq::util::DateRangeToSql(QStringLiteral("L_DOK_HEAD.DOK_KUUP"), p.alates, p.kuni);
    // The "and" must go together with the range, or an empty range would leave it hanging before
    // the next clause.
    if (!range.isEmpty())
        lines << QStringLiteral("and ") + range;
    // The left join alone would keep documents of other warehouses with zero amounts and so list
    // agents who have nothing here.
    if (p.omaLadu > 0)
        lines << QStringLiteral("and (L_DOK_HEAD.LAHTE_LADU=") + ladu +
                     QStringLiteral(" or L_DOK_HEAD.SIHT_LADU=") + ladu + u')';
    lines << QStringLiteral("group by PARTN_AGENDID.PART_ID, PARTN_AGENDID.NIMI");
    r.sql = lines.join(u'\n');
    if (p.alates.isValid())
        r.paramLines << _("Alates: ") + shortDate(p.alates);
    if (p.kuni.isValid())
        r.paramLines << _("Kuni: ") + shortDate(p.kuni);
    if (p.omaLadu > 0)
        r.paramLines << _("Ladu: ") + (p.omaLaduNimi.isEmpty() ? QString::number(p.omaLadu) : p.omaLaduNimi);
    r.paramLines << _("Esitusvaluuta: ") + p.esitusValuuta;
    return r;
}

// --- items missing from the tills' price lists ----------------------------------

TLaoAruSql artKassastPuuduSql(const QString& kassaApKood) {
    TLaoAruSql r;
    r.sql = QStringLiteral("SELECT * FROM ARTIKKEL_KASSAST_PUUDU(:KASSA_AP_KOOD)");
    const bool all = kassaApKood.trimmed().isEmpty();
    // Null, not an empty text, is what the procedure receives for all tills.
    r.params.insert(QStringLiteral("KASSA_AP_KOOD"), all ? QVariant() : QVariant(kassaApKood));
    r.paramLines << (all ? _("Kõik kassad") : _("Kassa: ") + kassaApKood);
    return r;
}

QString kassaListSql() {
    // A till without a shop name gets a null TAISNIMI, because joining texts with null gives null.
    return QStringLiteral(
        "select distinct KASSA_AP_KOOD, KAUPLUSE_NIMI,  KASSA_AP_KOOD || '  ' || KAUPLUSE_NIMI "
        "AS TAISNIMI from KASSAAPARAADID order by KAUPLUSE_NIMI");
}

// --- packing lists of the day's sales ------------------------------------------

TPakkeLehedSql pakkeLehedSql(const TPakkeLehedFilter& f) {
    TPakkeLehedSql r;
    const QString kuup = f.kuupaev.trimmed();
    // The date is checked first, so its message comes before any complaint about the other fields.
    if (kuup.isEmpty())
        throw zq::util::EZQError(_("Kuupäeva tingimus vajalik"));
    QString cond =
        andBracketed(FilterExprToSql(kuup, QStringLiteral("LH1.DOK_KUUP"), true, zq::util::fvkDate));
    const QString nr = f.dokNr.trimmed();
    if (!nr.isEmpty())
        cond += andBracketed(FilterExprToSql(nr, QStringLiteral("LH1.DOK_NR"), false, zq::util::fvkInteger));
    QString laduCond;
    const QString ladu = f.lahteLadu.trimmed();
    if (!ladu.isEmpty()) {
        // Bound in both results because laduCond goes into both statements; each must therefore
        // call L_DOK_READ LR1.
        const int id = laoAruId(ladu);
        r.dokumendid.params.insert(QStringLiteral("LAHTE_LADU"), id);
        r.read.params.insert(QStringLiteral("LAHTE_LADU"), id);
        laduCond = QStringLiteral(" AND LR1.LAHTE_LADU = :LAHTE_LADU");
    } else {
        // Also leaves out rows without a source warehouse, since a comparison with null is not
        // true.
        laduCond = QStringLiteral(" AND LR1.LAHTE_LADU >= 0");
    }
    cond += laduCond;
    const QString part = f.partner.trimmed();
    if (!part.isEmpty()) {
        // Bound for the documents only; the row statement never names :PART_ID.
        r.dokumendid.params.insert(QStringLiteral("PART_ID"), laoAruId(part));
        cond += QStringLiteral(" AND LH1.PART_ID = :PART_ID");
    } else {
        cond += QStringLiteral(" AND LH1.PART_ID > 0");
    }
    // DISTINCT is needed because the join yields a line per document row: three matching rows
    // would list the document three times.
    r.dokumendid.sql =
        QStringLiteral(
            "SELECT DISTINCT LH1.L_DOK_HEAD_ID, LH1.DOK_KUUP, COALESCE(LH1.DOK_TEG_NIMI, "
            "LH1.TEH_LIIK_KOOD) AS DOK_NIMI, LH1.DOK_NR, LH1.PART_ID, P1.FULL_NAME AS PART_NIMI, "
            "LH1.PART_KOHT_ID, PK1.NIMI AS PART_KOHT_NIMI\n"
            "FROM L_DOK_HEAD LH1 INNER JOIN L_DOK_READ LR1 ON LR1.L_DOK_HEAD_ID = LH1.L_DOK_HEAD_ID "
            "INNER JOIN PARTNER P1 ON P1.PART_ID = LH1.PART_ID LEFT JOIN PARTNER_KOHT PK1 ON "
            "PK1.PART_ID = LH1.PART_ID AND PK1.PART_KOHT_ID = LH1.PART_KOHT_ID\n"
            "WHERE LH1.STATE = 0 AND LH1.MUUDAB_LADU = 1") +
        cond + QStringLiteral("\nORDER BY LH1.DOK_KUUP, LH1.DOK_NR");
    // :L_DOK_HEAD_ID is not bound here; the caller sets it for each document. POHIKOHT = 1 in the
    // join keeps items that have no main storage place, with an empty place code.
    r.read.sql =
        QStringLiteral(
            "SELECT LR1.ART_ID, A1.NIMI AS ART_NIMI, LR1.SN_NUM, AL1.LAOKOHT_KOOD, A1.YHIK, LR1.KOGUS\n"
            "FROM L_DOK_READ LR1 INNER JOIN ARTIKKEL A1 ON A1.ART_ID = LR1.ART_ID LEFT JOIN "
            "ART_LAOKOHAD AL1 ON AL1.OMA_LADU_ID = LR1.LAHTE_LADU AND AL1.ART_ID = LR1.ART_ID AND "
            "AL1.POHIKOHT = 1\n"
            "WHERE LR1.L_DOK_HEAD_ID = :L_DOK_HEAD_ID AND LR1.KOGUS > 0 AND A1.LADUSTATUD = 1") +
        laduCond + QStringLiteral("\nORDER BY LR1.REA_NR");
    return r;
}

} // namespace zq::warehouse
