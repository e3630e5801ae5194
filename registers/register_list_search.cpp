/*
 * Builds the SQL text and parameters of the register searches; nothing here runs a statement.
 * Every builder fills a SearchSelect of its own: the select head goes into lines, appendCondition
 * adds the conditions, and an order by, where the list has one, is written last because conditions
 * must stand before it. param and textParam take a value and give back the text that stands for it
 * in the statement, which keeps typed values out of the SQL. The payment days go through
 * FilterExprToSql instead. No state is kept between calls.
 */
#include "registers/register_list_search.h"

#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"

namespace zq::registers {

namespace {

// Only the prefix match uses the collation; the three exact matches ignore search.collate. The
// select is passed along because the typed code becomes a parameter of it, so the returned
// condition belongs to this one statement.
QString codeCondition(zq::db::SearchSelect& select, const CodeNameSearch& search) {
    switch (search.codeMatch) {
    case CodeMatch::Prefix:
        return zq::db::codePrefixCondition(select, search.codeField, search.collate, search.kood);
    case CodeMatch::AsTyped:
        return zq::db::codeExactCondition(select, search.codeField, search.kood, zq::db::CodeCase::AsTyped);
    case CodeMatch::UpperText:
        return zq::db::codeExactCondition(select, search.codeField, search.kood, zq::db::CodeCase::UpperText);
    case CodeMatch::UpperBoth:
        return zq::db::codeExactCondition(select, search.codeField, search.kood, zq::db::CodeCase::UpperBoth);
    }
    // Reached only when codeMatch holds none of the four enumerators; the condition is then an
    // empty text.
    return {};
}

// The text runs past the column list through from and the join, so a caller puts select and any
// extra column in front and adds its conditions behind. PANK_ID is a column of both tables and has
// to stay qualified. The left join keeps the terms that have no bank.
const QString kColumns = QStringLiteral(
    "AEG, ALE_ETTE, MAKSE_T_ID, NIMI, TRYKI_DOKUMENDIL, VIIVIS, ETTEMAKSU_PROTSENT, KASUTA_VAIKIMISI, "
    "MAKSE_VIIS, MAKSE_T.PANK_ID, PANGA_NIMI from MAKSE_T left join PANGAD on PANGAD.PANK_ID = "
    "MAKSE_T.PANK_ID");

// PV_SUMMAD is called with the id of each asset, so its join has no columns to compare and uses 1
// = 1. As a left join it keeps an asset for which the procedure gives no row, with every PVS
// column null. The text is converted with fromLatin1, so it must stay within Latin-1.
const char* const kPohivaraSelect =
    "select P.PV_ID, P.PV_NIMI, P.PV_NIMI_2, P.PV_KIRJELDUS, P.PV_GR_KOOD, G.PV_GR_NIMI, "
    "COALESCE(PVS.AP_KOOD, PVS.AP_KOOD_GR) AS AP_KOOD, PVS.ARVEL_ALATES, PVS.ARVEL_KUNI, PVS.RESURSI_YHIK, "
    "COALESCE(P.ESMANE_ARVEL_ALATES, PVS.ARVEL_ALATES) AS ESMANE_ARVEL_ALATES, P.VALINE_VARA, P.JOON_KOOD, "
    "P.MARK, P.MUDEL, P.SEERIANUMBER, P.ADDITIONAL_CODE, P.TOOTMISKUUP, P.OMANIK_PART_ID, "
    "OM.FULL_NAME AS OMANIK_PART_NIMI, P.KASUTAJA_PART_ID, KA.FULL_NAME AS KASUTAJA_PART_NIMI, "
    "P.KASUTAJA_PART_KOHT_ID, P.KASUTAJA_ALGUSKUUP, P.KASUTAJA_LOPPKUUP, P.VAJAB_TAPSUSTUST, P.ART_ID, "
    "P.STORAGE_WAREHOUSE_ID, P.STORAGE_ADDRESS_ID "
    "from POHIVARA P left join POHIVARA_GRUPP G on G.PV_GR_KOOD = P.PV_GR_KOOD "
    "left join PARTNER OM on OM.PART_ID = P.OMANIK_PART_ID "
    "left join PARTNER KA on KA.PART_ID = P.KASUTAJA_PART_ID "
    "left join PV_SUMMAD(P.PV_ID, NULL, NULL, 0, NULL) PVS on 1 = 1";

} // namespace

// With columns and orderBy empty, table T and codeField KOOD give "select * from T", then the
// conditions, then "order by KOOD". Table, column and order texts are put into the SQL as they
// stand, so they must come from the program and not from typed input.
zq::db::SearchSelect codeNameSelect(const CodeNameSearch& search) {
    zq::db::SearchSelect select;
    select.lines << QStringLiteral("select ") +
                        (search.columns.isEmpty() ? QStringLiteral("*") : search.columns) +
                        QStringLiteral(" from ") + search.table;
    for (const auto& [column, value] : search.equals)
        zq::db::appendCondition(select, column + QStringLiteral(" = ") + select.param(value));
    zq::db::appendCondition(select, codeCondition(select, search));
    // Without name columns the typed name is left out of the search. The check also protects
    // front(), which must not be called on an empty list. A pattern match looks at the first
    // column only, and the rest of nameFields is then ignored.
    if (!search.nameFields.isEmpty())
        zq::db::appendCondition(
            select,
            search.nameMatch == NameMatch::Pattern
                ? zq::db::namePatternCondition(select, search.nameFields.front(), search.nimi)
                : zq::db::nameContainingCondition(select, search.nameFields, search.collate, search.nimi));
    for (const QString& condition : search.fixedConditions)
        zq::db::appendCondition(select, condition);
    select.lines << QStringLiteral("order by ") +
                        (search.orderBy.isEmpty() ? search.codeField : search.orderBy);
    return select;
}

zq::db::SearchSelect rvKlassSelect(const std::optional<QString>& kplaanId, const QString& id,
                                   const QString& nimi, const QString& collate) {
    zq::db::SearchSelect select;
    select.lines << QStringLiteral("select RVK_ID, NIMI from RV_KLASS");
    // This tests whether a chart was given, not whether its text is empty: a given but empty id
    // still adds the condition, and only nullopt searches all charts.
    if (kplaanId)
        zq::db::appendCondition(select, QStringLiteral("KPLAAN_ID = ") + select.textParam(*kplaanId));
    if (!id.isEmpty())
        zq::db::appendCondition(select, QStringLiteral("RVK_ID = ") + select.textParam(id));
    // The collation belongs to the column, so it is attached to NIMI before CONTAINING and not to
    // the parameter.
    if (!nimi.isEmpty())
        zq::db::appendCondition(select, zq::db::withCollate(QStringLiteral("NIMI"), collate) +
                                            QStringLiteral(" CONTAINING ") + select.textParam(nimi));
    select.lines << QStringLiteral("order by RVK_ID");
    return select;
}

zq::db::SearchSelect pangadSelect(const QString& kood, const QString& nimi, const QString& iban) {
    zq::db::SearchSelect select;
    select.lines << QStringLiteral("select * from PANGAD");
    zq::db::appendCondition(
        select,
        zq::db::nameContainingCondition(
            select, {QStringLiteral("PANGA_NIMI"), QStringLiteral("PANGA_JUR_NIMI")}, QString(), nimi));
    if (const QString code = kood.trimmed(); !code.isEmpty()) {
        // The id is compared as text, so that a bank code typed here is no
        // conversion error of the integer column.
        const QString value = select.textParam(code);
        // One parameter serves both comparisons. A typed 12 finds the bank with id 12 as well as
        // one with bank code 12, while 012 can only match a bank code, because the id as text has
        // no leading zero. The parentheses keep the OR together beside the other conditions.
        zq::db::appendCondition(select, QStringLiteral("(CAST(PANK_ID AS VARCHAR(20)) = ") + value +
                                            QStringLiteral(" OR PANGA_KOOD = ") + value + u')');
    }
    // The operands are the reverse of a usual search: the typed IBAN is the value tested and each
    // row's column holds the pattern. A bank whose mask is null drops out, since the comparison is
    // then unknown.
    if (!iban.isEmpty())
        zq::db::appendCondition(select,
                                select.textParam(iban) + QStringLiteral(" SIMILAR TO IBAN_TUNNUS_MASK"));
    select.lines << QStringLiteral("ORDER BY PANGA_NIMI");
    return select;
}

zq::db::SearchSelect arvedSelect(const std::optional<int>& id, const QString& nimi, const QString& viide,
                                 const QString& collate) {
    zq::db::SearchSelect select;
    select.lines << QStringLiteral(
        "select ARVE_ID, MADE, MADE_BY, NIMI, ALLKONTO_NR, AKG_ID, PART_ID, KLIENDI_VIIDE, "
        "OSTU_VIIDE, EXT_ARVE_ID from ARVE");
    // The optional tells no id from id 0, so a given 0 is searched like any other number.
    if (id)
        zq::db::appendCondition(select, QStringLiteral("ARVE_ID = ") + select.param(*id));
    zq::db::appendCondition(
        select, zq::db::nameContainingCondition(
                    select, {QStringLiteral("NIMI"), QStringLiteral("KLIENDI_VIIDE")}, collate, nimi));
    if (const QString typed = viide.trimmed(); !typed.isEmpty()) {
        const QString value = select.textParam(typed);
        // Both %1 marks receive the same placeholder, so the reference is bound once and compared
        // with both columns. The parentheses keep the OR from widening the id and name conditions.
        zq::db::appendCondition(select, QStringLiteral("(KLIENDI_VIIDE = %1 OR OSTU_VIIDE = %1)").arg(value));
    }
    return select;
}

zq::db::SearchSelect kmMaaradSelect(const QString& kood, const QString& riigiKood, const QString& nimi,
                                    const QString& firmaRiigiKood, const QString& collate) {
    zq::db::SearchSelect select;
    select.lines << QStringLiteral(
        "select KM_ID, MAAR, KM_NIMI, KOOD, KASUTA_VAIKIMISI, KM_MAARAD.RIIGI_KOOD, KM_LIIK, "
        "KASUTUSEL_ALATES, KASUTUSEL_KUNI, KM_MAARAD.VAT_CLASS, KM_MAARAD.KOMMENT, "
        "KM_MAARAD.VAT_SUBREGION_ID, VAT_SUBREGIONS.VAT_SUBREGION_NAME from KM_MAARAD left join "
        "VAT_SUBREGIONS on VAT_SUBREGIONS.VAT_SUBREGION_ID = KM_MAARAD.VAT_SUBREGION_ID");
    zq::db::appendCondition(select,
                            zq::db::codePrefixCondition(select, QStringLiteral("KOOD"), QString(), kood));
    // Stays empty when a country was typed, as all rows then have that country and sorting by it
    // would change nothing. Otherwise it holds a sort key with its own leading space and closing
    // comma, to fit between "order by" and " KM_LIIK". With EE as the company's country, EE rates
    // get the key '0' and sort before FI and LV, which keep their codes.
    QString countryFirst;
    if (!riigiKood.trimmed().isEmpty())
        zq::db::appendCondition(select,
                                zq::db::codeExactCondition(select, QStringLiteral("KM_MAARAD.RIIGI_KOOD"),
                                                           riigiKood, zq::db::CodeCase::UpperBoth));
    else
        countryFirst = QStringLiteral(" (CASE WHEN KM_MAARAD.RIIGI_KOOD=") +
                       select.textParam(firmaRiigiKood) +
                       QStringLiteral(" THEN '0' ELSE KM_MAARAD.RIIGI_KOOD END),");
    zq::db::appendCondition(
        select, zq::db::nameContainingCondition(select, {QStringLiteral("KM_NIMI")}, collate, nimi));
    select.lines << QStringLiteral("order by") + countryFirst + QStringLiteral(" KM_LIIK, MAAR DESC");
    return select;
}

zq::db::SearchSelect kontaktIsikudSelect(const QString& nimi, const QString& isikuKood,
                                         const QString& collate) {
    zq::db::SearchSelect select;
    select.lines << QStringLiteral(
        "select AADRESS, E_POST, EESNIMI, PERENIMI, KOGUNIMI, FAX, ISIK_ID, KOMMENT,POSTAADR, "
        "TEL, TEL2, SYNNI_PAEV, SYNNI_KUU, SYNNI_AASTA, ISIKUKOOD, DOK_NR, DOK_VALJASTATUD, "
        "RIIGI_KOOD, KASUTA_TEIST_KEELT, ISIKU_TYYP, AGENT_ID, AGENT_NIMI from ISIKUD_VIEW");
    if (const QString name = nimi.trimmed(); !name.isEmpty()) {
        const QString value = select.textParam(name);
        // The clause gets a leading space here because it is set directly behind a column or a
        // closing parenthesis in the text below; an empty one leaves no trace.
        const QString c = collate.trimmed().isEmpty() ? QString() : u' ' + collate.trimmed();
        // The joined forms let a typed first and last name match in either order. When one of the
        // two names is null the joined text is null as well, so the single columns are needed to
        // find such a person. The e-mail is compared without the collation.
        zq::db::appendCondition(select,
                                QStringLiteral("(EESNIMI%1 CONTAINING %2 OR PERENIMI%1 CONTAINING %2 OR "
                                               "(EESNIMI || ' ' || PERENIMI)%1 CONTAINING %2 OR "
                                               "(PERENIMI || ' ' || EESNIMI)%1 CONTAINING %2 OR E_POST "
                                               "CONTAINING %2)")
                                    .arg(c, value));
    }
    zq::db::appendCondition(select, zq::db::codeExactCondition(select, QStringLiteral("ISIKUKOOD"), isikuKood,
                                                               zq::db::CodeCase::AsTyped));
    select.lines << QStringLiteral("order by EESNIMI, PERENIMI");
    return select;
}

zq::db::SearchSelect seotudPartneridSelect(const QString& partnerNimi, const QString& seotuseLiik) {
    zq::db::SearchSelect select;
    select.lines << QStringLiteral(
        "select PART_SEOTUS_ID, PART_SEOTUS.PART_ID, SEOTUSELIIK_ID, SEOTUD_ALATES, SEOTUD_KUNI, "
        "OSALUSE_MAAR, TEGEVUSALA, PARTNER.FULL_NAME AS PART_NIMI from PART_SEOTUS left join "
        "PARTNER on PARTNER.PART_ID = PART_SEOTUS.PART_ID");
    if (const QString name = partnerNimi.trimmed(); !name.isEmpty())
        zq::db::appendCondition(select, QStringLiteral("FIRNIMICONTAINS(PARTNER.FULL_NAME, ") +
                                            select.textParam(name) + QStringLiteral(")=1"));
    if (const QString kind = seotuseLiik.trimmed(); !kind.isEmpty()) {
        // toInt accepts the whole text or nothing: " 3 " is trimmed and binds 3, while "3a" or a
        // number too large for int leaves ok false and throws. Blank text never gets here and
        // means every kind of relation.
        bool ok = false;
        const int id = kind.toInt(&ok);
        if (!ok)
            throw zq::util::EZQError(QStringLiteral("'%1' ei ole korrektne täisarv").arg(kind));
        zq::db::appendCondition(select, QStringLiteral("SEOTUSELIIK_ID = ") + select.param(id));
    }
    return select;
}

zq::db::SearchSelect makseTingimusedSelect(const TMakseTingimusSearch& search) {
    zq::db::SearchSelect select;
    // ON_PART has to stay the first column, because the order by below refers to it by its
    // position.
    if (search.partId > 0)
        // 1 for the partner's own sales or purchase term, null for the others.
        select.lines << QStringLiteral(
                            "select (select first 1 1 from PARTNER where (PARTNER.DEF_MAKSE_T_ID = "
                            "MAKSE_T.MAKSE_T_ID or PARTNER.DEF_O_MAKSE_T_ID = MAKSE_T.MAKSE_T_ID) and "
                            "PARTNER.PART_ID = ") +
                            select.param(search.partId) + QStringLiteral(") as ON_PART, ") + kColumns;
    else
        select.lines << QStringLiteral("select ") + kColumns;
    zq::db::appendCondition(select, zq::db::nameContainingCondition(select, {QStringLiteral("NIMI")},
                                                                    search.collate, search.nimi));
    // The converted expression may hold several alternatives, as for "0;14", so it is put in
    // parentheses to act as one condition beside the name and the payment method.
    if (const QString aeg = search.makseAeg.trimmed(); !aeg.isEmpty())
        zq::db::appendCondition(
            select,
            u'(' + zq::util::FilterExprToSql(aeg, QStringLiteral("AEG"), zq::util::fvkInteger) + u')');
    // Payment method 0 is a value to search for; only a negative number leaves the condition out.
    if (search.makseViis >= 0)
        zq::db::appendCondition(select, QStringLiteral("MAKSE_VIIS = ") + select.param(search.makseViis));
    // Position 1 is ON_PART, which exists only when a partner was given; without one, position 1
    // would be AEG. If the terms have 7, 14 and 30 days and the partner's own is 30, the order is
    // 30, 7, 14; without a partner it is 7, 14, 30. nulls last keeps the other terms, whose
    // ON_PART is null, behind the partner's.
    select.lines << QStringLiteral("order by ") +
                        (search.partId > 0 ? QStringLiteral("1 desc nulls last, ") : QString()) +
                        QStringLiteral("AEG");
    return select;
}

zq::db::SearchSelect pohivaradSelect(const QString& kood, const QString& nimi, const QString& collate,
                                     const QDate& kehtivadSeisuga) {
    zq::db::SearchSelect select;
    select.lines << QString::fromLatin1(kPohivaraSelect);
    if (const QString id = kood.trimmed(); !id.isEmpty()) {
        bool whole = false;
        // The number is checked before it becomes a parameter, so "12a" or a value beyond int
        // gives the user a message here and no statement is built.
        const int value = id.toInt(&whole);
        if (!whole)
            throw zq::util::EZQError(zq::util::_("Põhivara kood peab olema täisarv: ") + id);
        zq::db::appendCondition(select, QStringLiteral("P.PV_ID = ") + select.param(value));
    }
    zq::db::appendCondition(
        select, zq::db::nameContainingCondition(
                    select, {QStringLiteral("P.PV_NIMI"), QStringLiteral("P.PV_NIMI_2")}, collate, nimi));
    // The end date itself still counts: for 30 June an asset ending on 30 June is listed and one
    // ending on 29 June is not. The null test keeps assets without an end date, including those
    // for which PV_SUMMAD gave no row. An invalid date means no restriction.
    if (kehtivadSeisuga.isValid())
        zq::db::appendCondition(select, QStringLiteral("(PVS.ARVEL_KUNI IS NULL OR PVS.ARVEL_KUNI >= ") +
                                            select.param(kehtivadSeisuga) + u')');
    select.lines << QStringLiteral("order by P.PV_ID");
    return select;
}

zq::db::SearchSelect partneriPangaKontodSelect(int partnerId) {
    zq::db::SearchSelect select;
    select.lines << QStringLiteral("select PART_PANGAKONTOD.*, PANGAD.PANGA_NIMI, PANGAD.RIIGI_KOOD, "
                                   "PANGAKONTO_LIIK.PK_LIIK_NIMI from PART_PANGAKONTOD left join PANGAD on "
                                   "PANGAD.PANK_ID=PART_PANGAKONTOD.PANK_ID left join PANGAKONTO_LIIK on "
                                   "PANGAKONTO_LIIK.PK_LIIK_KOOD=PART_PANGAKONTOD.PK_LIIK_KOOD");
    // A given partner becomes a parameter of the select. Otherwise the name :PART_ID stays in the
    // text and is not among the select's parameters, so its value has to come from the dataset's
    // master.
    select.lines << QStringLiteral("where PART_PANGAKONTOD.PART_ID = ") +
                        (partnerId > 0 ? select.param(partnerId) : QStringLiteral(":PART_ID"));
    // The where line was written by hand, so the flag is set to agree with the text.
    select.hasWhere = true;
    select.lines << QStringLiteral(
        "order by PART_PANGAKONTOD.PKONTO_AKTIIVNE desc, PART_PANGAKONTOD.POHIKONTO desc");
    return select;
}

// headHasWhere must agree with the head's text, because it decides whether the name condition
// opens the where clause or continues it.
zq::db::SearchSelect partneriKohadSelect(const QStringList& head, bool headHasWhere, const QString& nimi) {
    zq::db::SearchSelect select;
    select.lines = head;
    select.hasWhere = headHasWhere;
    zq::db::appendCondition(
        select, zq::db::nameContainingCondition(
                    select, {QStringLiteral("AADR"), QStringLiteral("POSTAADR"), QStringLiteral("NIMI")},
                    QString(), nimi));
    select.lines << QStringLiteral("order by NIMI, AADR");
    return select;
}

// The head must already contain its where clause, as hasWhere is set without looking at it.
// COALESCE takes the partner's address only where the place's own is null, so a partner's address
// is not searched for a place that has one. The order uses the same expression and thus sorts by
// the address that was searched.
zq::db::SearchSelect partnerKohtKoondSelect(const QStringList& head, const QString& nimi) {
    zq::db::SearchSelect select;
    select.lines = head;
    select.hasWhere = true;
    zq::db::appendCondition(select, zq::db::nameContainingCondition(
                                        select,
                                        {QStringLiteral("COALESCE(PARTNER_KOHT.AADR, PARTNER.AADR)"),
                                         QStringLiteral("COALESCE(PARTNER_KOHT.POSTAADR, PARTNER.POSTAADR)"),
                                         QStringLiteral("PARTNER_KOHT.NIMI"), QStringLiteral("PARTNER.NIMI")},
                                        QString(), nimi));
    select.lines << QStringLiteral(
        "order by PARTNER.NIMI, PARTNER_KOHT.NIMI, COALESCE(PARTNER_KOHT.AADR, PARTNER.AADR)");
    return select;
}

// As with the combined places, the head must bring its where clause. It must also join PART_KONT
// and ISIKUD_VIEW under these names, since the condition and the order refer to them.
zq::db::SearchSelect partneriKontaktidSelect(const QStringList& head, const QString& nimi) {
    zq::db::SearchSelect select;
    select.lines = head;
    select.hasWhere = true;
    zq::db::appendCondition(select, zq::db::nameContainingCondition(select,
                                                                    {QStringLiteral("PART_KONT.AMET"),
                                                                     QStringLiteral("ISIKUD_VIEW.KOGUNIMI")},
                                                                    QString(), nimi));
    select.lines << QStringLiteral("order by ISIKUD_VIEW.KOGUNIMI");
    return select;
}

} // namespace zq::registers
