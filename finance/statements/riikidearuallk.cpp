/*
 * Builds the statement of a balance report by country and sub-account and turns its result rows
 * into report lines. RiikideAruAllkSql collects the statement text and its parameter map side by
 * side, so a placeholder and its value have to be added together. Each result row is meant to pass
 * through SplitBalances, which rounds and picks a side, and the finished lines then go to
 * SumByCountry. The country sums are therefore sums of rounded amounts and agree with the lines
 * printed above them. The functions keep no state between calls.
 */
#include "finance/statements/riikidearuallk.h"

#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/rounding.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"

using zq::util::_;

namespace zq::statements {

namespace {

using zq::ledger::TdmZQMainData;

// A typed identifier bound as an integer.
QVariant integerBound(const QString& text) {
    // The whole trimmed text must be a number: " 12 " gives 12, while "12a" raises the error. An
    // empty text does not get this far, because addRange drops it first.
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw zq::util::EZQError(_("Sobimatu väärtus täisarvule: %1").arg(text.trimmed()));
    return v;
}

// Appends the limits of one column to the statement, each on a line starting with AND, so the
// WHERE clause must already stand in lines. With from "5" and an empty to, the name P_LEP yields
// "AND KANDE_READ.LEPING_ID >= :P_LEP_ALG" and one parameter.
void addRange(QStringList& lines, QVariantMap& params, const QString& column, const QString& name,
              const QString& from, const QString& to, bool onlyNull, bool integer) {
    // The request for rows without a value wins over typed bounds: they are neither converted nor
    // bound, so a bad number in them raises nothing.
    if (onlyNull) {
        lines << QStringLiteral("AND KANDE_READ.") + column + QStringLiteral(" IS NULL");
        return;
    }
    const auto bound = [&](const QString& text, const char* op, const QString& param) {
        if (text.trimmed().isEmpty())
            return;
        lines << QStringLiteral("AND KANDE_READ.") + column + QLatin1String(op) + QLatin1Char(':') + param;
        params.insert(param, integer ? integerBound(text) : QVariant(text.trimmed()));
    };
    bound(from, " >= ", name + QStringLiteral("_ALG"));
    bound(to, " <= ", name + QStringLiteral("_LOPP"));
}

} // namespace

TRiikideAruAllkSql RiikideAruAllkSql(const TRiikideAruAllkParams& p) {
    TRiikideAruAllkSql out;
    const QString accounts =
        zq::util::FilterExprToSql(p.kontod, QStringLiteral("KANDE_READ.KONTO_NR"), zq::util::fvkInteger);
    // The period end serves as the rate date of both balances, so opening and closing differ by
    // postings and not by a change of rate.
    const QString rateDate = QStringLiteral("CAST(:P_KUUP_LOPP AS DATE)");
    const QString currency = QStringLiteral("CAST(:P_ESITUS_VAL AS VARCHAR(3))");
    const QString start = QStringLiteral("CAST(:P_KUUP_ALG AS DATE)");
    const QString closing =
        TdmZQMainData::EsitusSaldoSql(rateDate, QStringLiteral("KANDE_READ.PVAL_KOOD"), currency,
                                      QStringLiteral("D_SUM"), QStringLiteral("K_SUM"));
    // The WHERE clause admits rows up to the period end, which is all the closing balance needs.
    // The opening balance comes from the same rows, with IS_TRANS_BEFORE letting through only
    // amounts dated before the period start.
    const QString opening = TdmZQMainData::EsitusSaldoSql(
        rateDate, QStringLiteral("KANDE_READ.PVAL_KOOD"), currency,
        QStringLiteral("IS_TRANS_BEFORE(D_SUM, KANDE_READ.KANDE_KUUP, ") + start + QLatin1Char(')'),
        QStringLiteral("IS_TRANS_BEFORE(K_SUM, KANDE_READ.KANDE_KUUP, ") + start + QLatin1Char(')'));
    QStringList lines;
    // The account criteria stand in brackets so that an OR inside them cannot loosen the other
    // conditions; empty criteria become 1=1 to keep the brackets valid.
    lines << QStringLiteral(
                 "SELECT PARTNER.RIIGI_KOOD, KANDE_READ.ALLKONTO_NR, PARTNER.FULL_NAME AS PART_NIMI, ") +
                 closing + QStringLiteral(" AS SALDO_APL, ") + opening +
                 QStringLiteral(
                     " AS SALDO_APA FROM KANDE_READ join KONTOPLAAN on KONTOPLAAN.KONTO_NR = "
                     "KANDE_READ.KONTO_NR and KONTOPLAAN.AKG_ID = 1 join PART_AK_VAST on "
                     "PART_AK_VAST.ALLKONTO_NR = KANDE_READ.ALLKONTO_NR and PART_AK_VAST.AKG_ID = 1 "
                     "join PARTNER on PARTNER.PART_ID = PART_AK_VAST.PART_ID WHERE KANDE_READ.STATE=0 "
                     "AND KANDE_READ.KANDE_KUUP <= :P_KUUP_LOPP AND (") +
                 (accounts.isEmpty() ? QStringLiteral("1=1") : accounts) + QLatin1Char(')');
    out.params.insert(QStringLiteral("P_KUUP_ALG"), p.perAlg);
    out.params.insert(QStringLiteral("P_KUUP_LOPP"), p.perLopp);
    out.params.insert(QStringLiteral("P_ESITUS_VAL"), p.esitusVal.trimmed());
    addRange(lines, out.params, QStringLiteral("LEPING_ID"), QStringLiteral("P_LEP"), p.lepAlg, p.lepLopp,
             p.lepNull, true);
    addRange(lines, out.params, QStringLiteral("PROJEKT_ID"), QStringLiteral("P_PROJ"), p.projAlg, p.projLopp,
             p.projNull, true);
    addRange(lines, out.params, QStringLiteral("OBJKL_KOOD"), QStringLiteral("P_OBJKL"), p.objklAlg,
             p.objklLopp, p.objklNull, false);
    // Must come after the last addRange, since the range lines still belong to the WHERE clause.
    lines << QStringLiteral("GROUP BY PARTNER.RIIGI_KOOD, KANDE_READ.ALLKONTO_NR, PARTNER.FULL_NAME");
    out.sql = lines.join(QLatin1Char('\n'));
    return out;
}

QString IgnoredAccountsSql(const QString& kontod) {
    const QString accounts =
        zq::util::FilterExprToSql(kontod, QStringLiteral("KONTO_NR"), zq::util::fvkInteger);
    // IS DISTINCT FROM also returns accounts whose AKG_ID is null, which a plain <> 1 would drop.
    return QStringLiteral("select konto_nr from kontoplaan where (") +
           (accounts.isEmpty() ? QStringLiteral("1=1") : accounts) +
           QStringLiteral(") and AKG_ID IS DISTINCT FROM 1 order by konto_nr");
}

// The codes are those RoundValue switches on, so a new precision needs a case in both.
QString GetTapsusText(int tapsus) {
    switch (tapsus) {
    case 0:
        return QStringLiteral("0.01");
    case 1:
        return QStringLiteral("1.0");
    case 2:
        return QStringLiteral("1000");
    default:
        return {};
    }
}

double RoundValue(int tapsus, double x) {
    switch (tapsus) {
    case 0:
        return zq::util::RoundCent(x);
    case 1:
        return zq::util::Round1(x);
    case 2:
        return zq::util::Round1000(x);
    default:
        return x;
    }
}

TRiigiAllkRida SplitBalances(int tapsus, const QString& riigiKood, int allkontoNr, const QString& partNimi,
                             double saldoApa, double saldoApl) {
    TRiigiAllkRida r{riigiKood, allkontoNr, partNimi, {}, {}, {}, {}};
    // Rounding comes before the choice of side. At precision 0 a balance of -0.004 becomes zero
    // and goes to the VARAD side as 0, while -12.50 is stored as 12.50 under KOHUSTUSED.
    const double apa = RoundValue(tapsus, saldoApa);
    const double apl = RoundValue(tapsus, saldoApl);
    if (apa >= 0)
        r.varadApa = apa;
    else
        r.kohustusedApa = -apa;
    if (apl >= 0)
        r.varadApl = apl;
    else
        r.kohustusedApl = -apl;
    return r;
}

// The two sides are added separately and never netted: lines of one country with 10 on the debit
// side and 3 on the credit side give 10 and 3, not 7.
QList<TRiigiRida> SumByCountry(const QList<TRiigiAllkRida>& rows) {
    QList<TRiigiRida> out;
    for (const TRiigiAllkRida& r : rows) {
        auto it = std::find_if(out.begin(), out.end(),
                               [&](const TRiigiRida& c) { return c.riigiKood == r.riigiKood; });
        if (it == out.end()) {
            out.append(TRiigiRida{r.riigiKood});
            // Appending may move the list's storage, so the iterator is taken anew and points at
            // the line just added.
            it = out.end() - 1;
        }
        it->varadApa += r.varadApa.value_or(0);
        it->varadApl += r.varadApl.value_or(0);
        it->kohustusedApa += r.kohustusedApa.value_or(0);
        it->kohustusedApl += r.kohustusedApl.value_or(0);
    }
    return out;
}

} // namespace zq::statements
