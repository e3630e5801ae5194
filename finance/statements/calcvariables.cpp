/*
 * Finds the value behind a name used in a formula. ResolveCalcVariable tries the figures of the
 * run first, then tax constants, then references to other statements, and last the columns of a
 * statement line, which it may have calculated before reading. Figures that cost a query are kept
 * in the TCalcAruanne object and reused from there. Since 0 is also a real result, callers must
 * look at found to know whether a name was resolved.
 */
#include "finance/statements/calcvariables.h"

#include "core/db/query.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/rounding.h"
#include "core/util/translation.h"
#include "finance/statements/calcaruanne.h"
#include "finance/statements/kujuarucache.h"

using zq::util::_;
using zq::util::EZQError;

namespace zq::statements {

namespace {

enum class Compare { None, Less, Greater, LessEq, GreaterEq, Equal, NotEqual };

// Splits "R3:Sum2 >= 1,5" into the reference and the bound; false when the
// comparison is malformed.
bool splitComparison(const QString& name, QString& reference, Compare& cmp, double& bound) {
    cmp = Compare::None;
    QString boundText;
    bool boundStarted = false;
    // Blanks are dropped wherever they stand. In "R3:Sum2 >= 1,5" the reference collects
    // "R3:Sum2", the > sets Greater, the = turns it into GreaterEq, and the bound text becomes
    // "1.5".
    for (const QChar c : name) {
        if (c == u' ')
            continue;
        if (c == u'<' || c == u'>' || c == u'!') {
            // A second operator sign, or one inside the bound, makes the text malformed. "<>" is
            // refused for this reason; not equal is written "!=".
            if (cmp != Compare::None || boundStarted)
                return false;
            cmp = c == u'<' ? Compare::Less : c == u'>' ? Compare::Greater : Compare::NotEqual;
            continue;
        }
        if (c == u'=') {
            if (boundStarted)
                return false;
            cmp = cmp == Compare::Less       ? Compare::LessEq
                  : cmp == Compare::Greater  ? Compare::GreaterEq
                  : cmp == Compare::NotEqual ? Compare::NotEqual
                                             : Compare::Equal;
            continue;
        }
        if (cmp != Compare::None) {
            boundStarted = true;
            boundText += c == u',' ? QChar(u'.') : c;
        } else
            reference += c;
    }
    // A decimal number with a point; characters after it are ignored.
    qsizetype end = 0;
    // Without any digits the bound becomes 0, so "Sum1 >" keeps values above zero.
    if (end < boundText.size() && (boundText[end] == u'-' || boundText[end] == u'+'))
        ++end;
    while (end < boundText.size() && (boundText[end].isDigit() || boundText[end] == u'.'))
        ++end;
    bound = boundText.left(end).toDouble();
    return true;
}

bool holds(Compare cmp, double v, double bound) {
    switch (cmp) {
    case Compare::Less:
        return v < bound;
    case Compare::Greater:
        return v > bound;
    case Compare::LessEq:
        return v <= bound;
    case Compare::GreaterEq:
        return v >= bound;
    case Compare::Equal:
        // The comparison is exact, made on the value as GetValue returns it.
        return v == bound;
    case Compare::NotEqual:
        return v != bound;
    // A plain reference has no operator and lets its value through.
    case Compare::None:
        return true;
    }
    return true;
}

QDate monthStart(const QDate& d) {
    // Rounds to the nearer month start: 15 March gives 1 March and 16 March gives 1 April.
    if (d.day() == 1)
        return d;
    const QDate first(d.year(), d.month(), 1);
    return d.day() <= 15 ? first : first.addMonths(1);
}

QDate monthEnd(const QDate& d) {
    const QDate first(d.year(), d.month(), 1);
    // The counterpart for the end: 16 March gives 31 March, while 15 March falls back to the last
    // day of February.
    return d.day() > 15 ? first.addMonths(1).addDays(-1) : first.addDays(-1);
}

double keskmTootajaid(TCalcAruanne& calc, const QDate& from, const QDate& to) {
    zq::db::Query* q = calc.query();
    if (!q || !from.isValid() || !to.isValid())
        return 0.0;
    // Working hours are matched by whole months. A short span can shrink to nothing: 16 March to
    // 10 April gives a start of 1 April and an end of 31 March, the sum is null and the result 0.
    const QDate start = monthStart(from);
    const QDate end = monthEnd(to);
    zq::db::TransactionScope scope(q->transaction());
    const QVariant hours = zq::db::selectValue(
        q->transaction(),
        QStringLiteral("SELECT SUM(TA_KOKKU_TUNDE) FROM TOOAEG_KOKKU WHERE P_PER_LOPP BETWEEN :A AND :L"),
        {{QStringLiteral("A"), start}, {QStringLiteral("L"), end}});
    scope.commit();
    const double h = hours.isNull() ? 0.0 : hours.toString().toDouble();
    if (h == 0.0 || !calc.mainData())
        return 0.0;
    // Hours worked divided by the norm hours of the same months: 320 hours against a norm of 160
    // make 2 employees. A zero norm gives 0 instead of a division by zero.
    const double norm = calc.mainData()->GetNormTunnid(start, end);
    return norm == 0.0 ? 0.0 : h / norm;
}

std::pair<double, double> countAutod(TCalcAruanne& calc, const QDate& from, const QDate& to) {
    zq::db::Query* q = calc.query();
    if (!q)
        return {0.0, 0.0};
    zq::db::TransactionScope scope(q->transaction());
    // Counts the cars whose time of use overlaps the period, an empty date meaning no limit on
    // that side. A car used from 10 May counts for a period ending on 31 May but not for one
    // ending on 30 April. DISTINCT counts a plate once per purpose even if it has several rows.
    zq::db::Query count(
        q->transaction(),
        QStringLiteral("SELECT KASUTUSOTSTARVE, COUNT(DISTINCT REGISTRIMARK) FROM SOIDUAUTOD "
                       "WHERE (KUNI_KUUP IS NULL OR KUNI_KUUP >= :A) "
                       "AND (ALATES_KUUP IS NULL OR ALATES_KUUP <= :L) GROUP BY KASUTUSOTSTARVE"));
    count.setParam(QStringLiteral("A"), from.isValid() ? QVariant(from) : QVariant());
    count.setParam(QStringLiteral("L"), to.isValid() ? QVariant(to) : QVariant());
    count.open();
    std::pair<double, double> result{0.0, 0.0};
    while (count.next()) {
        // Purposes other than 1 and 2 are left out, and one without any cars keeps its 0.
        const int purpose = count.value(0).toInt();
        if (purpose == 1)
            result.first = count.value(1).toDouble();
        else if (purpose == 2)
            result.second = count.value(1).toDouble();
    }
    count.close();
    scope.commit();
    return result;
}

// Steps 1 to 4: the run's own figures; nullopt when the name is none of them.
std::optional<double> builtIn(TCalcAruanne& calc, const QString& name) {
    const CalcRunParams& p = calc.params();
    if (name == QStringLiteral("TAPSUS"))
        return calc.GetTapsus();
    // Slot 0 is the period and slot 1 the comparison. The figure is worked out on first use and
    // kept; without a comparison a 0 is stored, so no query is made.
    const auto staff = [&](int i, const QDate& a, const QDate& l) {
        if (!calc.keskmTootajaid[i])
            calc.keskmTootajaid[i] = (i == 1 && !p.vordlus) ? 0.0 : keskmTootajaid(calc, a, l);
        return *calc.keskmTootajaid[i];
    };
    if (name == QStringLiteral("KeskmTootajaidPer"))
        return staff(0, p.algus, p.lopp);
    if (name == QStringLiteral("KeskmTootajaidVPer"))
        return staff(1, p.vAlgus, p.vLopp);
    // Both purposes are kept as one pair, so asking for the second figure of a period costs no
    // further query.
    const auto cars = [&](int i, const QDate& a, const QDate& l) {
        if (!calc.autodeArv[i])
            calc.autodeArv[i] = countAutod(calc, a, l);
        return *calc.autodeArv[i];
    };
    if (name == QStringLiteral("AutodeArv100ePer"))
        return cars(0, p.algus, p.lopp).first;
    if (name == QStringLiteral("AutodeArvEmePer"))
        return cars(0, p.algus, p.lopp).second;
    if (name == QStringLiteral("AutodeArv100eVPer"))
        return cars(1, p.vAlgus, p.vLopp).first;
    if (name == QStringLiteral("AutodeArvEmeVPer"))
        return cars(1, p.vAlgus, p.vLopp).second;
    // The limit is kept per slot like the figures above, here with the closing day of the period
    // as its date.
    const auto limit = [&](int i, const QDate& d) {
        if (!calc.pvArveleAlampiir[i])
            calc.pvArveleAlampiir[i] = (i == 1 && !p.vordlus) || !calc.mainData()
                                           ? 0.0
                                           : calc.mainData()->GetPvArveleAlampiirSumma(p.esitusValuuta, d);
        return *calc.pvArveleAlampiir[i];
    };
    if (name == QStringLiteral("PvArveleAlampiirPer"))
        return limit(0, p.lopp);
    if (name == QStringLiteral("PvArveleAlampiirVPer"))
        return limit(1, p.vLopp);
    return std::nullopt;
}

double taxConstant(TCalcAruanne& calc, const QString& name, bool& found) {
    found = false;
    QString code = name.mid(QStringLiteral("MAKSU_MAAR_").size());
    const CalcRunParams& p = calc.params();
    QDate date;
    const qsizetype stop = code.indexOf(u'.');
    // An ending after the point picks the date: "MAKSU_MAAR_X.Vpl" looks up X on the last day of
    // the comparison period. No ending, an unknown one or an invalid date all lead to the last day
    // of the period.
    if (stop >= 1) {
        const QString which = code.mid(stop + 1);
        code = code.left(stop);
        if (which == QStringLiteral("Apl"))
            date = p.lopp;
        else if (which == QStringLiteral("Vpl"))
            date = p.vLopp;
        else if (which == QStringLiteral("Apa"))
            date = p.algus;
        else if (which == QStringLiteral("Vpa"))
            date = p.vAlgus;
    }
    if (!date.isValid())
        date = p.lopp;
    if (!calc.mainData())
        return 0.0;
    // GetMaksuKonstant reports through found; without main data found stays false and the result
    // is 0.
    return calc.mainData()->GetMaksuKonstant(code, found, p.esitusValuuta, date);
}

} // namespace

double ExEvalVariable(const QString& name, bool& found, TCalcAruanne* calc) {
    // A missing statement is an error here, whereas EvalCalcFunction just leaves handled false.
    if (!calc)
        throw EZQError(QStringLiteral("ExEvalVariable: puudub ptParam"));
    return ResolveCalcVariable(*calc, name, found);
}

double ResolveCalcVariable(TCalcAruanne& calc, const QString& name, bool& found) {
    found = false;
    if (const auto v = builtIn(calc, name)) {
        found = true;
        return *v;
    }
    // The prefix settles the matter: an unknown tax code comes back as not found and is not tried
    // as a line column.
    if (name.startsWith(QStringLiteral("MAKSU_MAAR_")))
        return taxConstant(calc, name, found);

    QString reference;
    Compare cmp = Compare::None;
    double bound = 0.0;
    if (!splitComparison(name.trimmed(), reference, cmp, bound))
        return 0.0;

    QString kind, variable;
    int aruId = 0, omaYld = 0;
    if (ParseKujuAruRef(reference, kind, aruId, variable, omaYld)) {
        TExtKujuAruCache* cache = calc.runningCache();
        const double v = cache ? cache->GetValue(kind, aruId, found, variable, omaYld) : 0.0;
        // An annex is calculated by its launcher on the first request; when
        // none is there (no launcher in this program, or the annex does not
        // run on a miss), say so instead of an unknown name. A module that
        // does not know the name answers 0, not found.
        if (!found && kind != kKujuAru && !(cache && cache->module(KujuAruCacheKey(kind, aruId, omaYld))))
            throw EZQError(
                _("Aastaaruande lisa väärtust \"%1\" ei saa lugeda: lisa ei ole arvutatud").arg(reference));
        return v;
    }

    TCalcAruMasterRida* line = nullptr;
    QString column;
    const qsizetype colon = reference.indexOf(u':');
    if (reference.startsWith(u'R') && colon > 0) {
        bool ok = false;
        const int nr = reference.mid(1, colon - 1).toInt(&ok);
        if (!ok)
            throw EZQError(_("'%1' ei ole korrektne täisarv").arg(reference.mid(1, colon - 1)));
        line = calc.lineByNr(nr);
        column = reference.mid(colon + 1);
    } else {
        line = calc.currentLine();
        column = reference;
    }
    // When there is no such line, or no current one, the result is 0 and found stays false.
    if (!line)
        return 0.0;
    // An unknown column name throws inside CalcSumIndex, so it does not come back as merely not
    // found.
    const int index = CalcSumIndex(column);
    if (index > 0) {
        // Outside a run nothing is evaluated: only computed columns are read.
        if (!calc.inRun() && !line->values.computed(index) && !line->OnVeerutiitel)
            return 0.0;
        // A Sum column is calculated before it is read. Tokens have negative indexes and skip this
        // step, so they are read as they stand.
        calc.CalcLineColumn(line, index);
    }
    const double v = line->values.GetValue(index);
    found = true;
    // A failed comparison gives 0, yet the name counts as found. "R3:Sum2>=100" gives 120 for a
    // value of 120, and 0 for a value of 80.
    return holds(cmp, v, bound) ? v : 0.0;
}

double EvalCalcFunction(const QString& name, std::span<const double> args, bool& handled,
                        TCalcAruanne* calc) {
    handled = false;
    // With handled left false, the caller can tell an unknown function, or a call without
    // arguments, from a result of 0.
    if (!calc || name != QStringLiteral("ROUNDTO") || args.empty())
        return 0.0;
    handled = true;
    // The second argument is the rounding step; when it is missing, the precision of the statement
    // is used. Further arguments are ignored.
    const double step = args.size() >= 2 ? args[1] : calc->GetTapsus();
    return zq::util::RoundToStep(args[0], step);
}

} // namespace zq::statements
