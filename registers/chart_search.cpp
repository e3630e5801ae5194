/*
 * Builds the SQL texts, mostly with their bound values, for searching accounts, sub-accounts,
 * classes, types and groups. Most builders start with a fixed select, append one condition per
 * search value and return text and parameters together. The summary search and the procedure call
 * return text alone, so their callers bind the parameters. Integer keys arrive as optional
 * numbers, which typedWholeNumber can produce from typed text.
 */
#include "registers/chart_search.h"

#include "core/db/search_select.h"
#include "core/util/error.h"
#include "core/util/translation.h"

using zq::util::_;

namespace zq::registers {

zq::db::SearchSelect kontoplaanSelect(const QString& nr, const QString& nimi, const QString& tyyp) {
    zq::db::SearchSelect select;
    // The left join keeps accounts that have no sub-account group, with AKG_NIMI null; an inner
    // join would hide them. Each subselect stands for one column value, so LUBATUD_RVK_LIST must
    // give at most one row per account.
    select.lines = QStringList{
        QStringLiteral(
            "SELECT K.*, G.AKG_NIMI, (SELECT L.LUBATUD_RVK_D_LIST FROM LUBATUD_RVK_LIST(K.KONTO_NR) L) "
            "AS LUBATUD_RVK_D_LIST, (SELECT L.LUBATUD_RVK_K_LIST FROM LUBATUD_RVK_LIST(K.KONTO_NR) L) "
            "AS LUBATUD_RVK_K_LIST"),
        QStringLiteral("FROM KONTOPLAAN K LEFT JOIN AKGRUPP G ON G.AKG_ID = K.AKG_ID")};
    zq::db::appendCondition(select, zq::db::codeExactCondition(select, QStringLiteral("K.KONTO_NR"), nr,
                                                               zq::db::CodeCase::AsTyped));
    zq::db::appendCondition(select,
                            zq::db::namePatternCondition(select, QStringLiteral("K.KONTO_NIMI"), nimi));
    zq::db::appendCondition(select, zq::db::codeExactCondition(select, QStringLiteral("K.KT_KOOD"), tyyp,
                                                               zq::db::CodeCase::UpperBoth));
    // The order goes in last, since SQL accepts no condition after ORDER BY.
    select.lines << QStringLiteral("ORDER BY K.KONTO_NR");
    return select;
}

zq::db::SearchSelect keskKontoplaanSelect(const QString& kplaanId, const QString& nr, const QString& tyyp,
                                          const QString& nimi) {
    zq::db::SearchSelect select;
    // Class and type are joined on the chart id as well as the code. If charts A and B both have a
    // class 1, an account of chart A still meets only its own class and appears once. The joins
    // are inner, so an account whose class or type is absent from its chart is not listed.
    select.lines = QStringList{
        QStringLiteral(
            "SELECT KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KONTO_NIMI3, ISIK_K, LEPING_K, ARVE_K, PROJEKT_K,"),
        QStringLiteral(
            "AK_K, KM_KOOD_K, RIIGI_KOOD_K, PVK_KOOD_K, OMAKAPIT_K, OBJKL_K, TEGEVUSALA_K, EMTAK_K,"),
        QStringLiteral("R_TEH_PART_K, R_ALLIKAS_K, R_TEGEVUSALA_K, R_RAHAVOOG_K,"),
        QStringLiteral("K_TYYP.KT_KOOD, KT_NIMI, KONTOPLAAN.KPLAAN_ID, KONTOPLAAN.KL_KOOD, KL_NIMI, AKG_ID,"),
        QStringLiteral("ON_RAHA_KONTO, KASUTUSEL_ALATES, KASUTUSEL_KUNI, DEF_RVK_ID_D, DEF_RVK_ID_K"),
        QStringLiteral("FROM KONTOPLAAN JOIN K_KLASS ON K_KLASS.KPLAAN_ID = KONTOPLAAN.KPLAAN_ID AND "
                       "K_KLASS.KL_KOOD = KONTOPLAAN.KL_KOOD"),
        QStringLiteral("JOIN K_TYYP ON K_TYYP.KPLAAN_ID = KONTOPLAAN.KPLAAN_ID AND K_TYYP.KT_KOOD = "
                       "KONTOPLAAN.KT_KOOD")};
    // A blank chart id adds no condition, and the search then spans all charts in the table.
    if (!kplaanId.trimmed().isEmpty()) {
        zq::db::appendCondition(select, QStringLiteral("KONTOPLAAN.KPLAAN_ID = :KPLAAN_ID"));
        select.params.insert(QStringLiteral("KPLAAN_ID"), kplaanId);
    }
    // Surrounding spaces are dropped before binding: " 1010 " looks for 1010.
    if (!nr.trimmed().isEmpty()) {
        zq::db::appendCondition(select, QStringLiteral("KONTO_NR = :KONTO_NR"));
        select.params.insert(QStringLiteral("KONTO_NR"), nr.trimmed());
    }
    zq::db::appendCondition(select, zq::db::codeExactCondition(select, QStringLiteral("KONTOPLAAN.KT_KOOD"),
                                                               tyyp, zq::db::CodeCase::UpperBoth));
    zq::db::appendCondition(select, zq::db::namePatternCondition(select, QStringLiteral("KONTO_NIMI"), nimi));
    select.lines << QStringLiteral("ORDER BY KONTO_NR");
    return select;
}

// " 12 " gives 12 and blank text gives no value, while "12a" raises the error. So does 3000000000,
// because it does not fit an int. A typed 0 is a real value, distinct from an empty field.
std::optional<int> typedWholeNumber(const QString& text, const QString& caption) {
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int value = typed.toInt(&ok);
    if (!ok)
        throw zq::util::EZQError(QStringLiteral("%1 %2").arg(caption, _("peab olema täisarv!")), typed);
    return value;
}

zq::db::SearchSelect allkontoKontotaSelect(const std::optional<int>& nr, const QString& nimi) {
    zq::db::SearchSelect select;
    // DISTINCT folds a sub-account that several accounts share into one row. The same number under
    // two different names still gives two rows.
    select.lines = QStringList{QStringLiteral("SELECT DISTINCT ALLKONTO_NR, ALLKONTO_NIMI FROM ALLKONTOD")};
    // The test is for presence, not for a non-zero value, so 0 is searched for like other numbers.
    if (nr) {
        zq::db::appendCondition(select, QStringLiteral("ALLKONTO_NR = :ALLKONTO_NR"));
        select.params.insert(QStringLiteral("ALLKONTO_NR"), *nr);
    }
    zq::db::appendCondition(select,
                            zq::db::namePatternCondition(select, QStringLiteral("ALLKONTO_NIMI"), nimi));
    select.lines << QStringLiteral("ORDER BY ALLKONTO_NIMI");
    return select;
}

QStringList allkontoKoondotsingSelect(const QString& collate, bool withNr, bool withNimi) {
    // The added space keeps the clause apart from the column name before it. The clause becomes
    // part of the statement text and is not a parameter.
    const QString c = collate.isEmpty() ? QString() : QLatin1Char(' ') + collate;
    // These joins are inner: a sub-account whose account has no group is left out, unlike in
    // kontoplaanSelect. The WHERE is already present, so each optional condition can simply begin
    // with AND.
    QStringList lines{
        QStringLiteral("SELECT ALLKONTOD.KONTO_NR, ALLKONTOD.ALLKONTO_NR, ALLKONTOD.ALLKONTO_NIMI, "
                       "KONTOPLAAN.AKG_ID, AKGRUPP.AKG_NIMI, UPPER(ALLKONTOD.ALLKONTO_NIMI") +
        c +
        QStringLiteral(") AS ALLKONTO_NIMI_UP FROM ALLKONTOD, KONTOPLAAN, AKGRUPP WHERE "
                       "KONTOPLAAN.KONTO_NR=ALLKONTOD.KONTO_NR AND AKGRUPP.AKG_ID=KONTOPLAAN.AKG_ID")};
    // Each flag adds a parameter that the caller must then bind; with a flag off, its parameter
    // does not exist in the statement.
    if (withNr)
        lines << QStringLiteral("AND ALLKONTOD.ALLKONTO_NR = :ALLKONTO_NR");
    // CONTAINING finds the text anywhere in the name, regardless of case.
    if (withNimi)
        lines << QStringLiteral("AND ALLKONTOD.ALLKONTO_NIMI") + c +
                     QStringLiteral(" CONTAINING :ALLKONTO_NIMI");
    return lines;
}

zq::db::SearchSelect kontoKlassidSelect(const QString& kood, const QString& nimi) {
    zq::db::SearchSelect select;
    select.lines = QStringList{QStringLiteral("SELECT KL_KOOD, KL_NIMI FROM K_KLASS")};
    zq::db::appendCondition(select, zq::db::codeExactCondition(select, QStringLiteral("KL_KOOD"), kood,
                                                               zq::db::CodeCase::UpperText));
    zq::db::appendCondition(select, zq::db::namePatternCondition(select, QStringLiteral("KL_NIMI"), nimi));
    // Without an ORDER BY the database is free to return the rows in whatever order it likes.
    return select;
}

zq::db::SearchSelect kontoLiigidSelect(const QString& kood, const QString& nimi) {
    zq::db::SearchSelect select;
    select.lines = QStringList{QStringLiteral("SELECT KT_KOOD, KT_NIMI FROM K_TYYP")};
    zq::db::appendCondition(select, zq::db::codeExactCondition(select, QStringLiteral("KT_KOOD"), kood,
                                                               zq::db::CodeCase::UpperText));
    zq::db::appendCondition(select, zq::db::namePatternCondition(select, QStringLiteral("KT_NIMI"), nimi));
    return select;
}

zq::db::SearchSelect akGrupidSelect(const std::optional<int>& id, const QString& nimi) {
    zq::db::SearchSelect select;
    select.lines = QStringList{QStringLiteral("SELECT AKG_ID, AKG_NIMI FROM AKGRUPP")};
    // As in the sub-account search, a group id of 0 is a condition and only a missing id is not.
    if (id) {
        zq::db::appendCondition(select, QStringLiteral("AKG_ID = :AKG_ID"));
        select.params.insert(QStringLiteral("AKG_ID"), *id);
    }
    zq::db::appendCondition(select, zq::db::namePatternCondition(select, QStringLiteral("AKG_NIMI"), nimi));
    return select;
}

} // namespace zq::registers

namespace zq::registers {

QString allkontoListSelect() {
    // The text stays the same whatever was typed, so all three parameters have to be bound on each
    // run, including those that carry no condition.
    return QStringLiteral(
        "SELECT ALLKONTO_NR, ALLKONTO_NIMI FROM OTSI_ALLKONTO(:KONTO_NR, :ALLKONTO_NR, :ALLKONTO_NIMI)");
}

} // namespace zq::registers
