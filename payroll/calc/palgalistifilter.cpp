// The filter conditions of the payroll lists with a person, class and date
// filter bar.

#include "payroll/calc/palgalistifilter.h"

#include "core/db/search_select.h"
#include "core/util/filter_sql.h"
#include "payroll/calc/registriotsing.h"

namespace zq::payroll {

using zq::db::withCollate;

// Blank text gives an empty condition, which the caller must leave out and not join with AND. The
// numbers stand in the condition itself, so the parameter list stays empty.
TListiTingimus palgaPerioodiFilter(const QString& alias, const QString& text) {
    if (text.trimmed().isEmpty())
        return {};
    return {u'(' +
                zq::util::FilterExprToSql(text, alias + QStringLiteral(".P_PER_ID"), zq::util::fvkInteger) +
                u')',
            {}};
}

// Picks one of four conditions, by person or class and by number or name. For the alias TOOAEG,
// the text "12" and klass false, the id test falls on TOOAEG.I_K_ID; the text "ma" becomes an
// EXISTS over the full name with FILT_ISIK_NIMI bound to "ma". The named alias must be present in
// the caller's statement.
TListiTingimus isikKlassFilter(const QString& alias, const QString& text, bool klass,
                               const QString& collate) {
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    const bool idTekst = zq::util::IsNumericFilterExpr(typed);
    const QString isik = alias + QStringLiteral(".I_K_ID");
    if (!klass && idTekst)
        return {u'(' + zq::util::FilterExprToSql(typed, isik, zq::util::fvkInteger) + u')', {}};
    // The subquery brings its own joins to the name, so the filter also works on a statement that
    // does not show the person's name.
    if (!klass)
        return {QStringLiteral("EXISTS (SELECT 1 FROM ISIKUTE_POHI FKP JOIN ISIKUD_VIEW FIV ON FIV.ISIK_ID = "
                               "FKP.ISIK_ID WHERE FKP.I_K_ID = ") +
                    isik + QStringLiteral(" AND ") + withCollate(QStringLiteral("FIV.KOGUNIMI"), collate) +
                    QStringLiteral(" CONTAINING ") + otsinguParam(QStringLiteral("FILT_ISIK_NIMI")) + u')',
                {{QStringLiteral("FILT_ISIK_NIMI"), typed}}};
    // The class id is at hand in the link table, so the class list itself is joined only for the
    // search by name below. A person in several matching classes still gives one row, as EXISTS
    // only asks whether there is one.
    if (idTekst)
        return {
            QStringLiteral("EXISTS (SELECT I_K_KLASS_ID FROM ISIKU_K_KLASS WHERE ISIKU_K_KLASS.I_K_ID = ") +
                isik + QStringLiteral(" AND (") +
                zq::util::FilterExprToSql(typed, QStringLiteral("ISIKU_K_KLASS.I_K_KLASS_ID"),
                                          zq::util::fvkInteger) +
                QStringLiteral("))"),
            {}};
    return {
        QStringLiteral("EXISTS (SELECT 1 FROM ISIKU_K_KLASS FKK JOIN I_K_KLASSID FKL ON FKL.I_K_KLASS_ID = "
                       "FKK.I_K_KLASS_ID WHERE FKK.I_K_ID = ") +
            isik + QStringLiteral(" AND ") + withCollate(QStringLiteral("FKL.I_K_KLASS_NIMI"), collate) +
            QStringLiteral(" CONTAINING ") + otsinguParam(QStringLiteral("FILT_KLASSI_NIMI")) + u')',
        {{QStringLiteral("FILT_KLASSI_NIMI"), typed}}};
}

QString perioodiFilter(const QString& startExpr, const QString& endExpr, bool endNullable, const QDate& from,
                       const QDate& to) {
    // The flag is turned round on the way: a caller that says the end may be null passes true
    // here, and the date helper receives false.
    return zq::util::DateSpanOverlapToSql(startExpr, endExpr, true, !endNullable, from, to);
}

TListiTingimus haigusLehedIsikKlassFilter(const QString& alias, const QString& text, bool klass,
                                          const QString& collate) {
    // The table behind alias is linked by ISIK_ID, not by I_K_ID, so the person filter is first
    // built against HLIP, an alias of ISIKUTE_POHI that exists only in the subquery added below.
    // HLIP must differ from the aliases inside isikKlassFilter (FKP, FIV, FKK, FKL), or the inner
    // query would hide it and compare its own column with itself.
    TListiTingimus t = isikKlassFilter(QStringLiteral("HLIP"), text, klass, collate);
    // Without this return, a blank filter would be wrapped into a condition ending in "AND )",
    // which is no valid SQL.
    if (t.condition.isEmpty())
        return t;
    // Only the condition is wrapped; the bound values stay in t and are returned with it. One
    // matching ISIKUTE_POHI row of the person is enough.
    t.condition = QStringLiteral("EXISTS (SELECT 1 FROM ISIKUTE_POHI HLIP WHERE HLIP.ISIK_ID = ") + alias +
                  QStringLiteral(".ISIK_ID AND ") + t.condition + u')';
    return t;
}

QString haigusLehedPerioodiFilter(const QString& alias, const QDate& from, const QDate& to) {
    // The period is tested line by line, not from the first start to the last end. With lines for
    // 1 to 5 and 20 to 25 March, a search for 10 to 15 March does not find the sick leave. The end
    // may be null, hence true.
    const QString overlap = perioodiFilter(QStringLiteral("HAIGUSLEHE_READ.HL_RIDA_ALGUS"),
                                           QStringLiteral("HAIGUSLEHE_READ.HL_RIDA_LOPP"), true, from, to);
    if (overlap.isEmpty())
        return {};
    return QStringLiteral("EXISTS (SELECT HL_ID FROM HAIGUSLEHE_READ WHERE HAIGUSLEHE_READ.HL_ID = ") +
           alias + QStringLiteral(".HL_ID AND ") + overlap + u')';
}

// The list's table keeps its own name, so the filters above take "TOOAEG" as their alias. The
// aliases FKP and FIV return inside the filter subqueries, where the inner ones apply. The left
// joins keep a row whose person is not found, with a null name.
QString tooAjadSelect() {
    return QStringLiteral("SELECT TOOAEG.*, FIV.KOGUNIMI AS ISIK_KOGUNIMI, FKP.I_K_VERSIOON FROM TOOAEG "
                          "LEFT JOIN ISIKUTE_POHI FKP ON FKP.I_K_ID = TOOAEG.I_K_ID "
                          "LEFT JOIN ISIKUD_VIEW FIV ON FIV.ISIK_ID = FKP.ISIK_ID");
}

// The suspension is joined by its id only to show its kind; a schedule row without one stays in
// the list with a null TL_PEAT_LIIK_KOOD.
QString tooGraafikudSelect() {
    return QStringLiteral("SELECT TOOGRAAFIK.*, FIV.KOGUNIMI AS ISIK_KOGUNIMI, FKP.I_K_VERSIOON, "
                          "TLP.TL_PEAT_LIIK_KOOD FROM TOOGRAAFIK "
                          "LEFT JOIN ISIKUTE_POHI FKP ON FKP.I_K_ID = TOOGRAAFIK.I_K_ID "
                          "LEFT JOIN ISIKUD_VIEW FIV ON FIV.ISIK_ID = FKP.ISIK_ID "
                          "LEFT JOIN TL_PEATUMISED TLP ON TLP.TL_PEATUMINE_ID = TOOGRAAFIK.TL_PEATUMISE_ID");
}

// The kind's code already comes with TL_PEATUMISED.*, so only the name and TOR_TL_PEAT_KOOD are
// taken from TPL; selecting the code again would give two columns of one name.
QString tlPeatumisedSelect() {
    return QStringLiteral("SELECT TL_PEATUMISED.*, FIV.KOGUNIMI AS ISIK_KOGUNIMI, FKP.I_K_VERSIOON, "
                          "TPL.TL_PEAT_LIIK_NIMI, TPL.TOR_TL_PEAT_KOOD FROM TL_PEATUMISED "
                          "LEFT JOIN ISIKUTE_POHI FKP ON FKP.I_K_ID = TL_PEATUMISED.I_K_ID "
                          "LEFT JOIN ISIKUD_VIEW FIV ON FIV.ISIK_ID = FKP.ISIK_ID "
                          "LEFT JOIN TL_PEATUMISE_LIIGID TPL ON TPL.TL_PEAT_LIIK_KOOD = "
                          "TL_PEATUMISED.TL_PEAT_LIIK_KOOD");
}

QString puhkuseGraafikudSelect() {
    return QStringLiteral(
        "SELECT PUHKUSE_GRAAFIK.*, FIV.KOGUNIMI AS ISIK_KOGUNIMI, FKP.I_K_VERSIOON, "
        "PL.PUHKUSE_LIIK_NIMI FROM PUHKUSE_GRAAFIK "
        "LEFT JOIN ISIKUTE_POHI FKP ON FKP.I_K_ID = PUHKUSE_GRAAFIK.I_K_ID "
        "LEFT JOIN ISIKUD_VIEW FIV ON FIV.ISIK_ID = FKP.ISIK_ID "
        "LEFT JOIN PUHKUSE_LIIGID PL ON PL.PUHKUSE_LIIK_KOOD = PUHKUSE_GRAAFIK.PUHKUSE_LIIK_KOOD");
}

// As in the other list selects here, the text ends after the joins, without WHERE or ORDER BY, so
// conditions and order can be added behind it.
QString isikuteTooGraafikudSelect() {
    return QStringLiteral(
        "SELECT ISIKU_TOOGRAAFIKUD.*, FIV.KOGUNIMI AS ISIK_KOGUNIMI, FKP.I_K_VERSIOON, "
        "TGK.TG_KIRJELDUS_NIMI, TGK.TG_KIRJELDUSE_LIIK FROM ISIKU_TOOGRAAFIKUD "
        "LEFT JOIN ISIKUTE_POHI FKP ON FKP.I_K_ID = ISIKU_TOOGRAAFIKUD.I_K_ID "
        "LEFT JOIN ISIKUD_VIEW FIV ON FIV.ISIK_ID = FKP.ISIK_ID "
        "LEFT JOIN TOOGRAAFIKU_KIRJELDUS TGK ON TGK.TG_KIRJELDUS_ID = ISIKU_TOOGRAAFIKUD.TG_KIRJELDUS_ID");
}

} // namespace zq::payroll
