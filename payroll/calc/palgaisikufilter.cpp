// The person choice of the period operations as conditions of a statement
// and as a readable text, and the typed search on persons and their card
// classes. Chosen ids and typed texts reach the statement only as bound
// parameters; each condition stands in its own parentheses, so that it
// keeps its meaning whatever the statement joins it with.

#include "payroll/calc/palgaisikufilter.h"

#include "core/db/query.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/isikuvalikunimed.h"

namespace zq::payroll::isikufilter {

using zq::util::_;

namespace {

// The table name goes into the statement as it is: only a plain name.
QString checkedTable(const QString& tabel) {
    if (!zq::db::isPlainIdentifier(tabel))
        throw zq::util::EZQError(QStringLiteral("'%1' ei ole sobiv tabeli nimi").arg(tabel));
    return tabel;
}

// Tells whether the statement needs the joins to the person card. Keep it in step with the card
// conditions in GetIsikuFilterSQL: a condition on ISIKU_KAARDID without its join would name a
// table the statement does not have.
bool kaardiTingimused(const TPalgaPerArvutParams& p) {
    return p.FikseeritudValik != 1 && (p.IsikuTyyp > 0 || p.JuhatNoukLiige > 0);
}

// The card comes through a left join, so its columns are null for a person without a matching card
// row. Choices 1 to 3 drop such a person, since null = 1 is not true; choice 4 reads null as 0 and
// keeps the person as a member of neither board. Other values give no condition.
QString liikmelisuseTingimus(int juhatNoukLiige) {
    switch (juhatNoukLiige) {
    case 1:
        return QStringLiteral("(ISIKU_KAARDID.JUHATUSE_LIIGE = 1 OR ISIKU_KAARDID.NOUKOGU_LIIGE = 1)");
    case 2:
        return QStringLiteral("(ISIKU_KAARDID.JUHATUSE_LIIGE = 1)");
    case 3:
        return QStringLiteral("(ISIKU_KAARDID.NOUKOGU_LIIGE = 1)");
    case 4:
        return QStringLiteral("(COALESCE(ISIKU_KAARDID.JUHATUSE_LIIGE, 0) = 0 AND "
                              "COALESCE(ISIKU_KAARDID.NOUKOGU_LIIGE, 0) = 0)");
    default:
        return {};
    }
}

} // namespace

TPalgaIsikuFilter::TPalgaIsikuFilter(zq::ledger::TdmZQMainData& dmZQMainData)
    : m_dm(dmZQMainData) {}

// The separator is put only between two non-empty parts, so a text built up step by step has none
// at either end: "" and "A" give "A", and adding "B" with "; " gives "A; B".
QString TPalgaIsikuFilter::LisaEraldajaga(const QString& tekst, const QString& lisa,
                                          const QString& eraldaja) {
    if (lisa.isEmpty())
        return tekst;
    if (tekst.isEmpty())
        return lisa;
    return tekst + eraldaja + lisa;
}

// When card conditions are chosen, the caller must also put the text of GetIsikuFilterJoinSQL,
// made from the same parameters, into the statement before its WHERE. With the prefix " WHERE ",
// class 7 and IsikuTyyp 2, the result is " WHERE EXISTS (...) AND (ISIKU_KAARDID.ISIKU_SEOS_LIIK =
// :ISIKFILT_SEOS_LIIK)", with 7 and 1 as the bound values.
TSqlTingimus TPalgaIsikuFilter::GetIsikuFilterSQL(const TPalgaPerArvutParams& params, const QString& tabel,
                                                  const QString& eesliide) {
    const QString t = checkedTable(tabel);
    TSqlTingimus out;
    // The prefix goes in once, before the first condition, and stays out when there is none; an
    // empty result can thus be appended without leaving a bare WHERE or AND behind.
    const auto add = [&out, &eesliide](const QString& tingimus) {
        out.sql += (out.sql.isEmpty() ? eesliide : QStringLiteral(" AND ")) + tingimus;
    };
    // An id of 0 counts as nothing chosen: the condition is left out and the statement is not
    // narrowed by person.
    if (params.IsikuValik == int(TIsikuValik::Isik) && params.IsikId != 0) {
        add(QStringLiteral("(%1.I_K_ID = :ISIKFILT_I_K_ID)").arg(t));
        out.params.insert(QStringLiteral("ISIKFILT_I_K_ID"), params.IsikId);
    }
    // EXISTS and not a join, so that the rows of a person are not multiplied by the person's
    // classes.
    if (params.IsikuValik == int(TIsikuValik::Klass) && params.KlassId != 0) {
        add(QStringLiteral(
                "EXISTS (SELECT ISIKU_K_KLASS.I_K_KLASS_ID FROM ISIKU_K_KLASS WHERE ISIKU_K_KLASS.I_K_ID "
                "= %1.I_K_ID AND ISIKU_K_KLASS.I_K_KLASS_ID = :ISIKFILT_KLASS_ID)")
                .arg(t));
        out.params.insert(QStringLiteral("ISIKFILT_KLASS_ID"), params.KlassId);
    }
    if (params.FikseeritudValik != 1) {
        if (params.IsikuTyyp > 0) {
            add(QStringLiteral("(ISIKU_KAARDID.ISIKU_SEOS_LIIK = :ISIKFILT_SEOS_LIIK)"));
            // The choice counts from 1 because 0 means no restriction, while the column counts
            // from 0: choice 1 is bound as 0, choice 3 as 2.
            out.params.insert(QStringLiteral("ISIKFILT_SEOS_LIIK"), params.IsikuTyyp - 1);
        }
        const QString liige = liikmelisuseTingimus(params.JuhatNoukLiige);
        if (!liige.isEmpty())
            add(liige);
    }
    return out;
}

QString TPalgaIsikuFilter::GetIsikuFilterJoinSQL(const TPalgaPerArvutParams& params, const QString& tabel) {
    const QString t = checkedTable(tabel);
    if (!kaardiTingimused(params))
        return {};
    // The card is matched by version as well as by person; on the person alone, several stored
    // versions would each repeat the statement's row. The blanks at both ends let the text stand
    // directly between two other parts.
    return QStringLiteral(
               " LEFT JOIN ISIKUTE_POHI ON ISIKUTE_POHI.I_K_ID = %1.I_K_ID LEFT JOIN ISIKU_KAARDID ON "
               "ISIKU_KAARDID.I_K_ID = ISIKUTE_POHI.I_K_ID AND ISIKU_KAARDID.VERSIOON = "
               "ISIKUTE_POHI.I_K_VERSIOON ")
        .arg(t);
}

// The tests follow those of GetIsikuFilterSQL, so that the text names what the statement was
// narrowed by. Change the two together.
QString TPalgaIsikuFilter::GetIsikuFilterTekst(const TPalgaPerArvutParams& params, const QString& eraldaja) {
    QString out;
    if (params.IsikuValik == int(TIsikuValik::Isik) && params.IsikId != 0)
        out = LisaEraldajaga(out, _("Isik:") + u' ' + params.IsikuNimi, eraldaja);
    else if (params.IsikuValik == int(TIsikuValik::Klass) && params.KlassId != 0)
        out = LisaEraldajaga(out, _("Isikuklassif:") + u' ' + params.KlassiNimi, eraldaja);
    if (params.FikseeritudValik != 1) {
        if (params.IsikuTyyp > 0)
            out = LisaEraldajaga(out, _("Isiku tüüp:") + u' ' + GetIsikuTyypNimi(params.IsikuTyyp), eraldaja);
        if (params.JuhatNoukLiige > 0)
            out = LisaEraldajaga(out,
                                 _("Juhatuse / nõukogu liikmelisus:") + u' ' +
                                     GetJuhatusNoukoguNimi(params.JuhatNoukLiige),
                                 eraldaja);
    }
    return out;
}

TSqlTingimus TPalgaIsikuFilter::GetIsikuOtsinguSQL(const QString& tabel, const QString& tekst,
                                                   const QString& nimeTabel, bool klassid) const {
    const QString t = checkedTable(tabel);
    TSqlTingimus out;
    if (tekst.trimmed().isEmpty())
        return out;
    // The collation clause follows the column name, so it needs its blank.
    QString collate = MainData().GetDbCollate(MainData().GetFirmaBaas()).trimmed();
    if (!collate.isEmpty())
        collate.prepend(u' ');
    // Digits and search operators: checked number literals of the search
    // criteria, never the typed text itself.
    const bool numbrid = zq::util::IsNumericFilterExpr(tekst);
    // A numeric text is searched among the ids, other text among the names, for classes and
    // persons alike. The brackets around %2 keep an OR inside the typed expression from escaping
    // the link to the person.
    if (klassid && numbrid) {
        out.sql = QStringLiteral("EXISTS (SELECT ISIKU_K_KLASS.I_K_KLASS_ID FROM ISIKU_K_KLASS WHERE "
                                 "ISIKU_K_KLASS.I_K_ID = %1.I_K_ID AND (%2))")
                      .arg(t, zq::util::FilterExprToSql(tekst, QStringLiteral("ISIKU_K_KLASS.I_K_KLASS_ID"),
                                                        zq::util::fvkInteger));
    } else if (klassid) {
        // Both values go into one arg call, which fills %1 and %2 in a single pass; chained calls
        // could replace a marker that came in with the first value.
        out.sql = QStringLiteral(
                      "EXISTS (SELECT ISIKU_K_KLASS.I_K_KLASS_ID FROM ISIKU_K_KLASS JOIN I_K_KLASSID ON "
                      "I_K_KLASSID.I_K_KLASS_ID = ISIKU_K_KLASS.I_K_KLASS_ID WHERE ISIKU_K_KLASS.I_K_ID = "
                      "%1.I_K_ID AND I_K_KLASSID.I_K_KLASS_NIMI%2 CONTAINING :ISIKOTSI_TEKST)")
                      .arg(t, collate);
        out.params.insert(QStringLiteral("ISIKOTSI_TEKST"), tekst.trimmed());
    } else if (numbrid) {
        out.sql = u'(' +
                  zq::util::FilterExprToSql(tekst, t + QStringLiteral(".I_K_ID"), zq::util::fvkInteger) +
                  u')';
    } else {
        // The condition only names this table and does not join it: the caller's statement must
        // already contain nimeTabel, or ISIKUTE_POHI when it is empty, with a column
        // ISIK_KOGUNIMI.
        const QString nimed = nimeTabel.isEmpty() ? QStringLiteral("ISIKUTE_POHI") : checkedTable(nimeTabel);
        out.sql = QStringLiteral("(%1.ISIK_KOGUNIMI%2 CONTAINING :ISIKOTSI_TEKST)").arg(nimed, collate);
        out.params.insert(QStringLiteral("ISIKOTSI_TEKST"), tekst.trimmed());
    }
    return out;
}

} // namespace zq::payroll::isikufilter
