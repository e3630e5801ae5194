/*
 * Builds the statement of an account turnover report, the caption lines that describe its
 * conditions, and the one-sided amounts shown in its cells. The conditions travel twice from the
 * same parameter struct: Conditions turns them into SQL text and bound values, and
 * RRmtpKontoKaibmikParamLines turns them into captions, so a changed rule has to be changed in
 * both. The statement returns cumulative debit and credit sums at two points in time.
 * RRmtpSaldoPool makes a balance of one such pair, and RRmtpPerioodiKaive subtracts the earlier
 * pair from the later to get the turnover between them.
 */
#include "finance/statements/rrmtpkontokaibmik.h"

#include "core/util/date_text.h"
#include "core/util/translation.h"
#include "ledger/maindata/dates.h"
#include "ledger/maindata/zqmaindata.h"

using zq::util::_;

namespace zq::statements {

namespace {

// The marker a user types to ask for rows without a value. It is compared exactly after trimming,
// so "null" in small letters is an ordinary code.
const QString kNull = QStringLiteral("NULL");

// Builds the conditions; each value is a parameter of its own.
class Conditions {
public:
    // Keeps a reference: values go straight into the caller's params while the conditions gather
    // in text, so the caller's object must outlive this one and must take over text at the end.
    explicit Conditions(TRRmtpKontoKaibmikSql& sql)
        : m_sql(sql) {}

    QString text;

    // Inserting under a name already in use replaces the earlier value, so every condition needs a
    // name of its own. The returned text is the placeholder, such as ":VAL_KOOD".
    QString bind(const QString& name, const QVariant& value) {
        m_sql.params.insert(name, value);
        return u':' + name;
    }
    // A text range compared as text: both bounds, only the start (exactly
    // that one), or only the end (from '0' up to it).
    void textRange(const QString& column, const QString& from, const QString& to, const QString& name) {
        // Text order is not number order: between '1000' and '2000' also lies '15', and an upper
        // bound of '2' leaves out '2000'.
        const QString a = from.trimmed();
        const QString b = to.trimmed();
        if (a.isEmpty() && b.isEmpty())
            return;
        if (!a.isEmpty() && !b.isEmpty())
            text += QStringLiteral(" AND ") + column + QStringLiteral(" BETWEEN ") +
                    textParam(name + "_ALG", a) + QStringLiteral(" AND ") + textParam(name + "_LOPP", b);
        else if (!a.isEmpty())
            text += QStringLiteral(" AND ") + column + u'=' + textParam(name + "_ALG", a);
        else
            text += QStringLiteral(" AND ") + column + QStringLiteral(" BETWEEN '0' AND ") +
                    textParam(name + "_LOPP", b);
    }
    // One text value, or "NULL" for rows without one.
    void textValue(const QString& column, const QString& value, const QString& name, bool nullAllowed) {
        const QString v = value.trimmed();
        if (v.isEmpty())
            return;
        // Where nullAllowed is false, the word NULL is bound and compared like any other code.
        if (nullAllowed && v == kNull)
            text += QStringLiteral(" AND ") + column + QStringLiteral(" IS NULL");
        else
            text += QStringLiteral(" AND ") + column + u'=' + textParam(name, v);
    }
    // A number range where 0 sets no limit, or only rows without a value.
    void numberRange(const QString& column, int from, int to, bool onlyNull, const QString& name) {
        // onlyNull overrides both numbers. Otherwise a negative number counts as 0, that is, as no
        // limit: 5 and 0 give "=5", 0 and 9 give "BETWEEN 0 AND 9", and 5 and 9 give the range
        // between them. Any limit set here also drops rows where the column is null.
        if (onlyNull) {
            text += QStringLiteral(" AND ") + column + QStringLiteral(" IS NULL");
            return;
        }
        if (from <= 0 && to <= 0)
            return;
        if (from > 0 && to > 0)
            text += QStringLiteral(" AND ") + column + QStringLiteral(" BETWEEN ") +
                    intParam(name + "_ALG", from) + QStringLiteral(" AND ") + intParam(name + "_LOPP", to);
        else if (to > 0)
            text += QStringLiteral(" AND ") + column + QStringLiteral(" BETWEEN 0 AND ") +
                    intParam(name + "_LOPP", to);
        else
            text += QStringLiteral(" AND ") + column + u'=' + intParam(name + "_ALG", from);
    }

private:
    QString textParam(const QString& name, const QString& value) {
        // The cast gives the placeholder a type of its own instead of one derived from the column
        // it is compared with.
        return QStringLiteral("CAST(") + bind(name, value) + QStringLiteral(" AS VARCHAR(50))");
    }
    QString intParam(const QString& name, int value) {
        return QStringLiteral("CAST(") + bind(name, value) + QStringLiteral(" AS INTEGER)");
    }
    TRRmtpKontoKaibmikSql& m_sql;
};

// Wraps one amount column in a sum converted to the presentation currency. The bound is the name
// of a placeholder, not a date. All sums use LOPP_KUUP as the rate date, so the opening and
// closing figures can be subtracted without a rate difference entering the turnover.
QString sumOf(const QString& column, const QString& bound, const QString& currency) {
    // The amount first, then the row's date, then the bound: the row counts
    // when it is dated before the bound.
    return zq::ledger::TdmZQMainData::EsitusSumSql(
        QStringLiteral("CAST(:LOPP_KUUP AS DATE)"), QStringLiteral("PVAL_KOOD"), currency,
        QStringLiteral("IS_TRANS_BEFORE(") + column + QStringLiteral(", KANDE_KUUP, CAST(") + bound +
            QStringLiteral(" AS DATE))"),
        true);
}

QString dateText(const QDate& d) {
    return zq::util::DateText(d);
}

// Numbers that set no limit in numberRange become an empty text here, so the captions do not show
// a 0 as a condition.
QString intText(int v) {
    return v > 0 ? QString::number(v) : QString();
}

} // namespace

// Given dates pass through unchanged. A start of 5 March without an end covers 5 March alone,
// while an end without a start reaches back to 1700.
TRRmtpPeriod RRmtpKontoKaibmikPeriod(const TRRmtpKontoKaibmikParams& p) {
    TRRmtpPeriod r;
    r.alg = p.P_KUUP_ALG.isValid() ? p.P_KUUP_ALG : QDate(1700, 1, 1);
    if (p.P_KUUP_LOPP.isValid())
        r.lopp = p.P_KUUP_LOPP;
    else if (p.P_KUUP_ALG.isValid())
        r.lopp = p.P_KUUP_ALG;
    else
        r.lopp = QDate(2099, 12, 31);
    return r;
}

TRRmtpKontoKaibmikSql BuildRRmtpKontoKaibmikSql(const TRRmtpKontoKaibmikParams& p) {
    TRRmtpKontoKaibmikSql sql;
    const TRRmtpPeriod period = RRmtpKontoKaibmikPeriod(p);
    sql.params.insert(QStringLiteral("ALG_KUUP"), period.alg);
    sql.params.insert(QStringLiteral("LOPP_KUUP"), period.lopp);
    // sumOf counts rows dated before its bound, so the closing sums need the day after the end to
    // include the last day. For 1 to 31 March, D_ALG takes rows before 1 March and D_LOPP rows
    // before 1 April.
    sql.params.insert(QStringLiteral("PARAST_LOPPU"), period.lopp.addDays(1));
    sql.params.insert(QStringLiteral("ESITUS_VAL"), p.EsitusValuuta.trimmed());
    const QString currency = QStringLiteral("CAST(:ESITUS_VAL AS VARCHAR(3))");
    const QString alg = QStringLiteral(":ALG_KUUP");
    const QString parast = QStringLiteral(":PARAST_LOPPU");

    Conditions c(sql);
    c.textRange(QStringLiteral("KANDE_READ.KONTO_NR"), p.P_KONTO_ALG, p.P_KONTO_LOPP,
                QStringLiteral("KONTO"));
    c.textValue(QStringLiteral("KANDE_READ.VAL_KOOD"), p.P_VAL_KOOD, QStringLiteral("VAL_KOOD"), false);
    c.textValue(QStringLiteral("KANDE_READ.KM_KOOD"), p.P_KM_KOOD, QStringLiteral("KM_KOOD"), true);
    c.textValue(QStringLiteral("KANDE_READ.RIIGI_KOOD"), p.P_RIIGI_KOOD, QStringLiteral("RIIGI_KOOD"), true);
    // textRange knows no NULL marker, so it is handled here. The end of the range is then ignored.
    if (p.P_PVK_ALG.trimmed() == kNull)
        c.text += QStringLiteral(" AND KANDE_READ.PVK_KOOD IS NULL");
    else
        c.textRange(QStringLiteral("KANDE_READ.PVK_KOOD"), p.P_PVK_ALG, p.P_PVK_LOPP, QStringLiteral("PVK"));
    c.numberRange(QStringLiteral("KANDE_READ.ALLKONTO_NR"), p.P_AK_ALG, p.P_AK_LOPP, false,
                  QStringLiteral("AK"));
    c.numberRange(QStringLiteral("KANDE_READ.PROJEKT_ID"), p.P_PROJEKT_ALG, p.P_PROJEKT_LOPP, p.P_PROJ_NULL,
                  QStringLiteral("PROJEKT"));
    c.numberRange(QStringLiteral("KANDE_READ.LEPING_ID"), p.P_LEP_ALG, p.P_LEP_LOPP, p.P_LEP_NULL,
                  QStringLiteral("LEP"));
    c.textValue(QStringLiteral("KANDE_READ.R_TEH_PART_KOOD"), p.R_TEH_PART_KOOD, QStringLiteral("R_TEH_PART"),
                false);
    c.textValue(QStringLiteral("KANDE_READ.R_TEGEVUSALA_KOOD"), p.R_TEGEVUSALA_KOOD,
                QStringLiteral("R_TEGEVUSALA"), false);
    c.textValue(QStringLiteral("KANDE_READ.R_ALLIKAS_KOOD"), p.R_ALLIKAS_KOOD, QStringLiteral("R_ALLIKAS"),
                false);
    c.textValue(QStringLiteral("KANDE_READ.R_RAHAVOO_KOOD"), p.R_RAHAVOO_KOOD, QStringLiteral("R_RAHAVOO"),
                false);

    // The collected conditions each begin with AND, so they must follow the fixed WHERE clause and
    // precede GROUP BY. The columns selected without a sum are repeated in GROUP BY and have to
    // stay the same in both places.
    sql.text =
        QStringLiteral("select KONTO_NR,  R_TEH_PART_KOOD, R_TEGEVUSALA_KOOD, R_ALLIKAS_KOOD, "
                       "R_RAHAVOO_KOOD,") +
        sumOf(QStringLiteral("D_SUM"), alg, currency) + QStringLiteral(" AS D_ALG,") +
        sumOf(QStringLiteral("K_SUM"), alg, currency) + QStringLiteral(" AS K_ALG,") +
        sumOf(QStringLiteral("D_SUM"), parast, currency) + QStringLiteral(" AS D_LOPP,") +
        sumOf(QStringLiteral("K_SUM"), parast, currency) +
        QStringLiteral(" AS K_LOPP FROM KANDE_READ WHERE STATE=0 and KANDE_KUUP<=CAST(:LOPP_KUUP AS DATE)") +
        c.text +
        QStringLiteral("\nGROUP BY KONTO_NR,  R_TEH_PART_KOOD, R_TEGEVUSALA_KOOD, R_ALLIKAS_KOOD, "
                       "R_RAHAVOO_KOOD");
    return sql;
}

QStringList RRmtpKontoKaibmikParamLines(const TRRmtpKontoKaibmikParams& p) {
    using namespace zq::ledger;
    QStringList lines;
    // A caption helper that returns an empty text for a condition leaves no blank line in the
    // heading.
    const auto add = [&lines](const QString& line) {
        if (!line.isEmpty())
            lines << line;
    };
    // Shows the dates as the user gave them, not the 1700 and 2099 limits that the period puts in
    // place of missing ones.
    add(MakeRangeCaptionAll(_("Kuupäev"), dateText(p.P_KUUP_ALG), dateText(p.P_KUUP_LOPP)));
    add(MakeRangeCaptionAll(_("Kontod"), p.P_KONTO_ALG, p.P_KONTO_LOPP));
    add(MakeRangeCaptionAll(_("Allkontod"), intText(p.P_AK_ALG), intText(p.P_AK_LOPP)));
    add(p.P_PROJ_NULL
            ? _("Ainult määramata projektiga")
            : MakeRangeCaptionAll(_("Projekt"), intText(p.P_PROJEKT_ALG), intText(p.P_PROJEKT_LOPP)));
    add(p.P_LEP_NULL ? _("Ainult määramata lepinguga")
                     : MakeRangeCaptionAll(_("Leping"), intText(p.P_LEP_ALG), intText(p.P_LEP_LOPP)));
    add(MakeValueCaptionAll(_("Valuuta"), p.P_VAL_KOOD));
    // The same trimmed comparison as in the statement, so the caption says "määramata" exactly
    // when the query asks for IS NULL.
    add(p.P_PVK_ALG.trimmed() == kNull ? _("Põhivara kl määramata")
                                       : MakeRangeCaption(_("Põhivara kl"), p.P_PVK_ALG, p.P_PVK_LOPP));
    add(p.P_KM_KOOD.trimmed() == kNull ? _("KM kood määramata")
                                       : MakeValueCaption(_("KM kood"), p.P_KM_KOOD));
    add(p.P_RIIGI_KOOD.trimmed() == kNull ? _("Riik määramata")
                                          : MakeValueCaption(_("Riik"), p.P_RIIGI_KOOD));
    add(MakeValueCaption(_("TP"), p.R_TEH_PART_KOOD));
    add(MakeValueCaption(_("TT"), p.R_TEGEVUSALA_KOOD));
    add(MakeValueCaption(_("A"), p.R_ALLIKAS_KOOD));
    add(MakeValueCaption(_("R"), p.R_RAHAVOO_KOOD));
    add(_("Esitusvaluuta: ") + p.EsitusValuuta);
    return lines;
}

TRRmtpPool RRmtpSaldoPool(const zq::Decimal& deebet, const zq::Decimal& kreedit) {
    // The net is brought to four decimals before its sign is tested, so the side is chosen from
    // the value that is shown. Debit 100 and credit 130 give a net of -30: the credit cell gets 30
    // and the debit cell stays empty. Equal amounts put 0 in the debit cell.
    const zq::Decimal net = (deebet - kreedit).rescaled(4);
    TRRmtpPool r;
    if (net >= zq::Decimal())
        r.deebet = net;
    else
        r.kreedit = -net;
    return r;
}

TRRmtpPool RRmtpPerioodiKaive(const zq::Decimal& dAlg, const zq::Decimal& kAlg, const zq::Decimal& dLopp,
                              const zq::Decimal& kLopp) {
    // Each column's turnover is its closing sum less its opening sum. With debit going from 100 to
    // 150 and credit from 40 to 120, the turnovers are 50 and 80, and the credit cell shows 30.
    return RRmtpSaldoPool(dLopp - dAlg, kLopp - kAlg);
}

} // namespace zq::statements
