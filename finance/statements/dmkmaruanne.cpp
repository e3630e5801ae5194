/*
 * Builds and runs a drill-down ledger report grouped by one dimension, such as VAT code, contract
 * or country, with optional account and currency levels above the entry rows. The report type
 * picks a table row; BuildSql combines it with the filter members into four statements that share
 * one map of bound texts, and links the queries as master and detail. Open then reads from the top
 * level down and totals the head lines. Refresh notes the row positions, commits and opens again.
 * Filters changed while SqlBuilt is set do not reach the statements.
 */
#include "finance/statements/dmkmaruanne.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/filter_sql.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"

#include <QStringList>

namespace zq::statements {

namespace {

using zq::db::FieldKind;
using zq::db::FieldType;

const QString KmAruAmountFormat = QStringLiteral("#,##0.00");

// The texts go into the statements as they are, so name has to be a column of the joined register
// or of KANDE_READ itself. A dimension without a register uses an empty string, not a null
// pointer, because kmAruParts reads the first character to decide on the join.
struct TypeRow {
    const char* type;
    const char* column;
    const char* label;
    const char* name;      // the name expression
    const char* register_; // the joined register; empty for none
    const char* key;       // the register's key column
};

// One row per report type: the dimension's column of KANDE_READ, the short
// label and the register that names the values.
const TypeRow TypeRows[] = {
    {kmaru::KM_ARUANNE, "KM_KOOD", "KM_koodid", "KM_MAARAD.KM_NIMI", "KM_MAARAD", "KOOD"},
    {kmaru::LEPINGU_ARUANNE, "LEPING_ID", "Lepingud", "LEPING.NIMI", "LEPING", "LEPING_ID"},
    {kmaru::PROJEKTI_ARUANNE, "PROJEKT_ID", "Projektid", "PROJEKT.NIMI", "PROJEKT", "PROJEKT_ID"},
    {kmaru::PV_KLASS_ARUANNE, "PVK_KOOD", "PV.KL", "PV_KLASS.PVK_NIMI", "PV_KLASS", "PVK_KOOD"},
    {kmaru::RIIKIDE_ARUANNE, "RIIGI_KOOD", "Riigid", "KANDE_READ.RIIGI_KOOD", "", ""},
    {kmaru::OMAKAPIT_KL_ARUANNE, "OMAKAPIT_KOOD", "Okkl", "OMAKAPIT_KLASS.OMAKAPIT_NIMI", "OMAKAPIT_KLASS",
     "OMAKAPIT_KOOD"},
    {kmaru::OBJ_KL_ARUANNE, "OBJKL_KOOD", "Obkl", "OBJ_KLASS.OBJKL_NIMI", "OBJ_KLASS", "OBJKL_KOOD"},
    {kmaru::TEG_ALA_KL_ARUANNE, "TEGEVUSALA_KOOD", "Takl", "TEGEVUSALAD.TEGEVUSALA_NIMI", "TEGEVUSALAD",
     "TEGEVUSALA_KOOD"},
    {kmaru::EMTAK_KL_ARUANNE, "EMTAK_KOOD", "EMTAK", "EMTAKID.EMTAK_NIMI", "EMTAKID", "EMTAK_KOOD"},
    {kmaru::MMKL_ARUANNE, "MM_KOOD", "Mmkl", "MYYGIMAKSUD.MM_NIMI", "MYYGIMAKSUD", "MM_KOOD"},
    {kmaru::RAHAVOOG, "RVK_ID", "Rvkl", "RV_KLASS.NIMI", "RV_KLASS", "RVK_ID"},
};

// The result points into the static table and stays valid for the whole run. An unknown type gives
// null: the constructor then sets no dimension, and BuildSql returns with SqlBuilt still unset.
const TypeRow* typeRow(const QString& type) {
    for (const TypeRow& r : TypeRows)
        if (type == QLatin1String(r.type))
            return &r;
    return nullptr;
}

bool isNullMarker(const QString& text) {
    return text.trimmed() == QLatin1String("NULL");
}

// The conditions of the statements: COMMON (every filter but the report's
// own dimension) and OWN (that one). Text values become bound parameters
// named here; dates and numbers are literals made from their typed values.
class ConditionBuilder {
public:
    ConditionBuilder(const QString& dimColumn, QVariantMap& binds)
        : m_dim(dimColumn)
        , m_binds(binds) {}

    QString common, own;

    // In the project report a PROJEKT_ID range goes to own and the account range to common, so the
    // detail statements, already tied to one project by the head line's code, do not repeat the
    // range. Every piece starts with AND, so common must hold a first condition before anything is
    // added, and own can be empty or simply follow common.
    void add(const QString& column, const QString& condition) {
        QString& target = column == QStringLiteral("KANDE_READ.") + m_dim ? own : common;
        target += QStringLiteral(" AND ") + column + condition;
    }
    // A text value as a bound parameter; inside the entry-rows block the
    // same name is one of its input parameters.
    QString bind(const QString& name, const QString& value) {
        // The name is the map's key: two conditions with the same name would both end up with the
        // value inserted last. Each filter therefore has a parameter name of its own.
        m_binds.insert(name, value.trimmed());
        return QStringLiteral("CAST(:") + name + QStringLiteral(" AS VARCHAR(100))");
    }
    void textRange(const QString& column, const QString& param, const QString& from, const QString& to,
                   bool withNull = true) {
        // Both ends give BETWEEN; an upper end alone starts from '0'; a lower end alone means that
        // one code, not everything above it. The comparison is by text, so account 1000 falls
        // below 320. NULL is recognised in the lower end only, where it makes the upper end
        // irrelevant, and only with withNull, which the account range switches off.
        const QString l = from.trimmed(), u = to.trimmed();
        if (l.isEmpty() && u.isEmpty())
            return;
        if (withNull && l == QLatin1String("NULL"))
            add(column, QStringLiteral(" IS NULL"));
        else if (!l.isEmpty() && !u.isEmpty())
            add(column, QStringLiteral(" BETWEEN ") + bind(param + QStringLiteral("_ALG"), l) +
                            QStringLiteral(" AND ") + bind(param + QStringLiteral("_LOPP"), u));
        else if (!u.isEmpty())
            add(column, QStringLiteral(" BETWEEN '0' AND ") + bind(param + QStringLiteral("_LOPP"), u));
        else
            add(column, QStringLiteral(" = ") + bind(param + QStringLiteral("_ALG"), l));
    }
    void numberRange(const QString& column, int from, int to) {
        // Values below 1 count as not given: 5 and 9 give BETWEEN 5 AND 9, 0 and 9 give BETWEEN 0
        // AND 9, 5 and 0 give = 5. With both missing the result would be BETWEEN 0 AND 0, so the
        // callers first check that one end is positive.
        if (from > 0 && to > 0)
            add(column, QStringLiteral(" BETWEEN %1 AND %2").arg(from).arg(to));
        else if (from < 1)
            add(column, QStringLiteral(" BETWEEN 0 AND %1").arg(to));
        else
            add(column, QStringLiteral(" = %1").arg(from));
    }
    void value(const QString& column, const QString& param, const QString& text, bool withNull) {
        const QString v = text.trimmed();
        if (v.isEmpty())
            return;
        // Without withNull the text NULL is bound and compared like any other code; the currency
        // and the four R_ filters work that way.
        if (withNull && v == QLatin1String("NULL"))
            add(column, QStringLiteral(" IS NULL"));
        else
            add(column, QStringLiteral(" = ") + bind(param, v));
    }

private:
    QString m_dim;
    QVariantMap& m_binds;
};

QString balanceColumns() {
    // The inner selects supply sums up to the start and up to the end of the period, and the
    // turnover is their difference. With D_ALG 100, K_ALG 40, D_LOPP 150 and K_LOPP 60 the opening
    // is 60, the turnover 50 and 20, the period balance 30 and the closing 90. COALESCE keeps one
    // missing sum from turning a whole balance into null, and rounding comes after the
    // subtraction.
    return QStringLiteral(
        "ROUNDCENT(COALESCE(D_ALG, 0) - COALESCE(K_ALG, 0)) AS A_SALDO, "
        "ROUNDCENT(COALESCE(D_LOPP, 0) - COALESCE(K_LOPP, 0)) AS L_SALDO, "
        "ROUNDCENT(COALESCE(D_LOPP, 0) - COALESCE(D_ALG, 0)) AS D_SUM, "
        "ROUNDCENT(COALESCE(K_LOPP, 0) - COALESCE(K_ALG, 0)) AS K_SUM, "
        "ROUNDCENT(COALESCE(D_LOPP, 0) - COALESCE(D_ALG, 0) - (COALESCE(K_LOPP, 0) - COALESCE(K_ALG, 0))) "
        "AS P_SALDO");
}

QString zeroCondition() {
    // Repeats the expressions of balanceColumns because a WHERE cannot use the aliases of its own
    // select list; a change there has to be made here too. Debit 50 and credit 50 on a zero
    // opening leave all balances at 0, yet the turnover tests keep the line.
    return QStringLiteral(
        " WHERE (ROUNDCENT(COALESCE(D_ALG, 0) - COALESCE(K_ALG, 0)) <> 0 OR "
        "ROUNDCENT(COALESCE(D_LOPP, 0) - COALESCE(K_LOPP, 0)) <> 0 OR "
        "ROUNDCENT(COALESCE(D_LOPP, 0) - COALESCE(D_ALG, 0)) <> 0 OR "
        "ROUNDCENT(COALESCE(K_LOPP, 0) - COALESCE(K_ALG, 0)) <> 0 OR "
        "ROUNDCENT(COALESCE(D_LOPP, 0) - COALESCE(D_ALG, 0) - (COALESCE(K_LOPP, 0) - COALESCE(K_ALG, 0))) "
        "<> 0)");
}

void formatKmAruAmounts(zq::db::DataSet& ds) {
    for (zq::db::Field* f : ds.fieldList())
        if (f->dataType() == FieldType::Numeric || f->dataType() == FieldType::Double) {
            f->setDisplayFormat(KmAruAmountFormat);
            f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
}

void label(zq::db::DataSet& ds, const char* field, const char* text) {
    if (zq::db::Field* f = ds.findField(QString::fromLatin1(field)))
        f->setDisplayLabel(QString::fromUtf8(text));
}

void labelBalances(zq::db::DataSet& ds) {
    label(ds, "A_SALDO", "Algsaldo");
    label(ds, "D_SUM", "D. käibed");
    label(ds, "K_SUM", "K. käibed");
    label(ds, "P_SALDO", "Per. saldo");
    label(ds, "L_SALDO", "Lõppsaldo");
    formatKmAruAmounts(ds);
}

// The pieces the four statements are made of.
struct KmAruSqlParts {
    QString START, END, END1;      // the period; END1 the day after its end
    QString DIM, CODE, NAME, JOIN; // the dimension: column, code, name and register
    QString COMMON, FULL;          // the conditions without and with the dimension's own
    QString SUMS, BAL, ZERO, ownCode;
};

// The period, the column texts, the conditions (their text values bound in
// binds) and the presentation sums.
KmAruSqlParts kmAruParts(const TdmKMAruanne& r, const TypeRow& row, QVariantMap& binds) {
    KmAruSqlParts s;
    const bool lepingud = r.ReportType == QLatin1String(kmaru::LEPINGU_ARUANNE);
    const bool projektid = r.ReportType == QLatin1String(kmaru::PROJEKTI_ARUANNE);
    const bool riigid = r.ReportType == QLatin1String(kmaru::RIIKIDE_ARUANNE);

    // The period: a start date alone reports that one day.
    const QDate start = r.DateFrom.isValid() ? r.DateFrom : QDate(1700, 1, 1);
    const QDate end =
        r.DateTo.isValid() ? r.DateTo : (r.DateFrom.isValid() ? r.DateFrom : QDate(9999, 12, 31));
    s.START = zq::util::DateToSqlLiteral(start);
    s.END = zq::util::DateToSqlLiteral(end);
    // The last day Firebird keeps has no day after it: rows up to it are all
    // there is, so the closing sums stop there.
    const QDate lastDay(9999, 12, 31);
    s.END1 = zq::util::DateToSqlLiteral(end < lastDay ? end.addDays(1) : lastDay);

    // The column texts.
    s.DIM = QStringLiteral("KANDE_READ.") + r.DimColumn;
    s.CODE =
        lepingud || projektid ? QStringLiteral("CAST(") + s.DIM + QStringLiteral(" AS CHAR(10))") : s.DIM;
    s.NAME = QString::fromLatin1(row.name);
    // An inner join: head lines exist only for values found in the register, and rows with a null
    // there drop out. For contracts the text is: join LEPING on
    // LEPING.LEPING_ID=KANDE_READ.LEPING_ID. Countries have no register, so the IS NOT NULL
    // condition below excludes their nulls instead.
    s.JOIN =
        *row.register_
            ? QStringLiteral(" join %1 on %1.%2=").arg(QLatin1String(row.register_), QLatin1String(row.key)) +
                  s.DIM
            : QString();

    // The conditions.
    ConditionBuilder c(r.DimColumn, binds);
    // Assigned directly and without a leading AND, since it opens the WHERE. Only the end date
    // limits the rows here: those before the start are needed for the opening sums. kmAruRowsSql
    // adds the start date itself.
    c.common = QStringLiteral("KANDE_READ.STATE = 0 AND KANDE_READ.KANDE_KUUP <= ") + s.END;
    c.textRange(QStringLiteral("KANDE_READ.KONTO_NR"), QStringLiteral("P_KONTO"), r.AccountFrom, r.AccountTo,
                false);
    c.value(QStringLiteral("KANDE_READ.VAL_KOOD"), QStringLiteral("P_VAL_KOOD"), r.CurrencyCode, false);
    c.value(QStringLiteral("KANDE_READ.KM_KOOD"), QStringLiteral("P_KM_KOOD"), r.VatCode, true);
    if (riigid && r.CountryCode.trimmed().isEmpty())
        c.add(QStringLiteral("KANDE_READ.RIIGI_KOOD"), QStringLiteral(" IS NOT NULL"));
    else
        c.value(QStringLiteral("KANDE_READ.RIIGI_KOOD"), QStringLiteral("P_RIIGI_KOOD"), r.CountryCode, true);
    c.textRange(QStringLiteral("KANDE_READ.PVK_KOOD"), QStringLiteral("P_PVK"), r.AssetClassFrom,
                r.AssetClassTo);
    c.textRange(QStringLiteral("KANDE_READ.OMAKAPIT_KOOD"), QStringLiteral("P_OMAKAPIT"), r.EquityClassFrom,
                r.EquityClassTo);
    c.textRange(QStringLiteral("KANDE_READ.OBJKL_KOOD"), QStringLiteral("P_OBJKL"), r.ObjectClassFrom,
                r.ObjectClassTo);
    c.textRange(QStringLiteral("KANDE_READ.TEGEVUSALA_KOOD"), QStringLiteral("P_TEGEVUSALA"),
                r.ActivityClassFrom, r.ActivityClassTo);
    c.textRange(QStringLiteral("KANDE_READ.EMTAK_KOOD"), QStringLiteral("P_EMTAK"), r.EmtakFrom, r.EmtakTo);
    c.textRange(QStringLiteral("KANDE_READ.MM_KOOD"), QStringLiteral("P_MM"), r.SalesTaxClassFrom,
                r.SalesTaxClassTo);
    if (r.SubAccountFrom > 0 || r.SubAccountTo > 0)
        c.numberRange(QStringLiteral("KANDE_READ.ALLKONTO_NR"), r.SubAccountFrom, r.SubAccountTo);
    // The switch for rows without a project wins over the range. In the project report BuildSql
    // has already cleared a set switch. Contracts below work alike.
    if (r.OnlyNoProject)
        c.add(QStringLiteral("KANDE_READ.PROJEKT_ID"), QStringLiteral(" IS NULL"));
    else if (r.ProjectFrom > 0 || r.ProjectTo > 0)
        c.numberRange(QStringLiteral("KANDE_READ.PROJEKT_ID"), r.ProjectFrom, r.ProjectTo);
    if (r.OnlyNoContract)
        c.add(QStringLiteral("KANDE_READ.LEPING_ID"), QStringLiteral(" IS NULL"));
    else if (r.ContractFrom > 0 || r.ContractTo > 0)
        c.numberRange(QStringLiteral("KANDE_READ.LEPING_ID"), r.ContractFrom, r.ContractTo);
    c.textRange(QStringLiteral("KANDE_READ.RVK_ID"), QStringLiteral("P_RVK"), r.CashFlowFrom, r.CashFlowTo);
    if (r.UsesRRmtp) {
        c.value(QStringLiteral("KANDE_READ.R_TEH_PART_KOOD"), QStringLiteral("P_R_TEH_PART"), r.RTehPartKood,
                false);
        c.value(QStringLiteral("KANDE_READ.R_TEGEVUSALA_KOOD"), QStringLiteral("P_R_TEGEVUSALA"),
                r.RTegevusalaKood, false);
        c.value(QStringLiteral("KANDE_READ.R_ALLIKAS_KOOD"), QStringLiteral("P_R_ALLIKAS"), r.RAllikasKood,
                false);
        c.value(QStringLiteral("KANDE_READ.R_RAHAVOO_KOOD"), QStringLiteral("P_R_RAHAVOO"), r.RRahavooKood,
                false);
    }
    // The account and the currency of a row compare as the column's own
    // type inside the block as well.
    s.COMMON = c.common;
    s.FULL = c.common + c.own;
    // Put straight into binds because no condition uses it: the sums and the entry-rows block
    // refer to it by name. The block's inputs are made from the keys of binds, so the map has to
    // be complete when this function returns.
    binds.insert(QStringLiteral("P_ESITUS_VAL"), r.PresentationCurrency.trimmed());

    // The presentation sums, every conversion at the end date.
    const QString target = QStringLiteral("CAST(:P_ESITUS_VAL AS VARCHAR(3))");
    // One expression serves four sums; only the column and the limit date differ. START as the
    // limit gives the sum before the period, END1 the sum through its last day: for a period from
    // the 10th to the 20th the limits are the 10th and the 21st.
    const auto sum = [&](const char* column, const QString& date) -> QString {
        return zq::ledger::TdmZQMainData::EsitusSumSql(
            s.END, QStringLiteral("KANDE_READ.PVAL_KOOD"), target,
            QStringLiteral("IS_TRANS_BEFORE(KANDE_READ.") + QLatin1String(column) +
                QStringLiteral(", KANDE_READ.KANDE_KUUP, ") + date + u')',
            false);
    };
    s.SUMS = sum("D_SUM", s.START) + QStringLiteral(" AS D_ALG, ") + sum("K_SUM", s.START) +
             QStringLiteral(" AS K_ALG, ") + sum("D_SUM", s.END1) + QStringLiteral(" AS D_LOPP, ") +
             sum("K_SUM", s.END1) + QStringLiteral(" AS K_LOPP");
    s.BAL = balanceColumns();
    s.ZERO = r.HideZeroRows ? zeroCondition() : QString();
    // PAIS_KOOD is not in binds, so bindAll leaves it alone; it bears the name of the column each
    // master level returns, which holds the details to one head line.
    s.ownCode = QStringLiteral(" AND ") + s.DIM + QStringLiteral(" = CAST(:PAIS_KOOD AS VARCHAR(25))");
    return s;
}

// The head.
QString kmAruHeadSql(const KmAruSqlParts& s) {
    // The inner select groups and names the four sums so that the outer one can compute the
    // balances by name. NAME is in GROUP BY because it is selected without an aggregate.
    return QStringLiteral("SELECT PAIS_KOOD, NIMI, ") + s.BAL + QStringLiteral(" FROM (SELECT ") + s.CODE +
           QStringLiteral(" AS PAIS_KOOD, ") + s.NAME + QStringLiteral(" AS NIMI, ") + s.SUMS +
           QStringLiteral(" FROM KANDE_READ") + s.JOIN + QStringLiteral(" WHERE ") + s.FULL +
           QStringLiteral(" GROUP BY ") + s.DIM + QStringLiteral(", ") + s.NAME + QStringLiteral(")") +
           s.ZERO;
}

// The accounts of a head line.
QString kmAruAccountSql(const KmAruSqlParts& s) {
    // The left join keeps an account missing from KONTOPLAAN, with a null name. PAIS_KOOD is
    // returned again because the levels below take it from this one.
    return QStringLiteral("SELECT PAIS_KOOD, KONTO_NR, KONTO_NIMI, ") + s.BAL +
           QStringLiteral(" FROM (SELECT ") + s.CODE +
           QStringLiteral(" AS PAIS_KOOD, KANDE_READ.KONTO_NR, KONTOPLAAN.KONTO_NIMI, ") + s.SUMS +
           QStringLiteral(" FROM KANDE_READ left join KONTOPLAAN on "
                          "KONTOPLAAN.KONTO_NR=KANDE_READ.KONTO_NR WHERE ") +
           s.COMMON + s.ownCode + QStringLiteral(" GROUP BY ") + s.DIM +
           QStringLiteral(", KANDE_READ.KONTO_NR, KONTOPLAAN.KONTO_NIMI)") + s.ZERO;
}

// The currencies of a head line (or of its account).
QString kmAruCurrencySql(const TdmKMAruanne& r, const KmAruSqlParts& s) {
    // Sums in the transaction currency, without the conversion used in SUMS. They go out raw as
    // four _VAL columns, and quAruPaisCalcFields makes the balances from them.
    const auto valSum = [&](const char* column, const QString& date) -> QString {
        return QStringLiteral("SUM(IS_TRANS_BEFORE(KANDE_READ.") + QLatin1String(column) +
               QStringLiteral(", KANDE_READ.KANDE_KUUP, ") + date + QStringLiteral("))");
    };
    // The account column has to come and go in the select, the grouping and the condition
    // together, so ShowAccounts decides all three. ZERO is not appended here, so currency lines
    // with only zeros stay.
    const QString acc = r.ShowAccounts ? QStringLiteral("KANDE_READ.KONTO_NR, ") : QString();
    return QStringLiteral("SELECT PAIS_KOOD, ") +
           (r.ShowAccounts ? QStringLiteral("KONTO_NR, ") : QString()) + QStringLiteral("VAL_KOOD, NIMI, ") +
           s.BAL + QStringLiteral(", D_ALG_VAL, K_ALG_VAL, D_LOPP_VAL, K_LOPP_VAL FROM (SELECT ") + s.CODE +
           QStringLiteral(" AS PAIS_KOOD, ") + acc + QStringLiteral("KANDE_READ.VAL_KOOD, VALUUTAD.NIMI, ") +
           s.SUMS + QStringLiteral(", ") + valSum("D_SUM_VAL", s.START) + QStringLiteral(" AS D_ALG_VAL, ") +
           valSum("K_SUM_VAL", s.START) + QStringLiteral(" AS K_ALG_VAL, ") + valSum("D_SUM_VAL", s.END1) +
           QStringLiteral(" AS D_LOPP_VAL, ") + valSum("K_SUM_VAL", s.END1) +
           QStringLiteral(" AS K_LOPP_VAL FROM KANDE_READ join VALUUTAD on "
                          "VALUUTAD.VAL_KOOD=KANDE_READ.VAL_KOOD WHERE ") +
           s.COMMON + s.ownCode +
           (r.ShowAccounts ? QStringLiteral(" AND KANDE_READ.KONTO_NR = CAST(:KONTO_NR AS VARCHAR(10))")
                           : QString()) +
           QStringLiteral(" GROUP BY ") + s.DIM + QStringLiteral(", ") + acc +
           QStringLiteral("KANDE_READ.VAL_KOOD, VALUUTAD.NIMI)");
}

// The entry rows of the selected line: an opening row, then every
// row with a running balance that is kept unrounded, so that a long run
// of fractional amounts does not drift; only what is shown is rounded.
QString kmAruRowsSql(const TdmKMAruanne& r, const KmAruSqlParts& s, const QVariantMap& binds) {
    // KONTO_NR and VAL_KOOD are output columns of the block and cannot be declared a second time
    // as inputs; hence P_KONTO_NR and P_VAL_KOOD_RIDA. The latter also differs from P_VAL_KOOD,
    // the currency filter that may arrive through binds. The parameters on the right carry the
    // column names of the master row.
    QStringList inputs = {QStringLiteral("PAIS_KOOD VARCHAR(25) = :PAIS_KOOD")};
    if (r.ShowAccounts)
        inputs << QStringLiteral("P_KONTO_NR CHAR(10) = :KONTO_NR");
    if (r.ShowCurrencies)
        inputs << QStringLiteral("P_VAL_KOOD_RIDA CHAR(3) = :VAL_KOOD");
    inputs << QStringLiteral("A_SALDO NUMERIC(18,4) = :A_SALDO");
    if (r.ShowCurrencies)
        inputs << QStringLiteral("A_SALDO_VAL NUMERIC(18,4) = :A_SALDO_VAL");
    // Each filter text becomes an input of the same name, so the references in COMMON resolve
    // inside the block as they do in the plain statements. Names used only by the dimension's own
    // filter are declared too.
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        inputs << it.key() + QStringLiteral(" VARCHAR(100) = :") + it.key();
    // The opening row belongs to no entry, so its currency is chosen: the currency line's, else
    // the filter's, else the presentation currency. The filter test matches the one in
    // ConditionBuilder::value, so P_VAL_KOOD is declared whenever it is named here. SUBSTRING cuts
    // the VARCHAR(100) input to fit CHAR(3).
    const QString openingCurrency = r.ShowCurrencies ? QStringLiteral("P_VAL_KOOD_RIDA")
                                    : !r.CurrencyCode.trimmed().isEmpty()
                                        ? QStringLiteral("SUBSTRING(P_VAL_KOOD FROM 1 FOR 3)")
                                        : QStringLiteral("SUBSTRING(P_ESITUS_VAL FROM 1 FOR 3)");
    const QString esitus = QStringLiteral("CAST(:P_ESITUS_VAL AS VARCHAR(3))");
    QStringList b;
    // The first SUSPEND sends the opening row with REA_TYYP 0, the loop then sends entry rows with
    // 1. On an opening of 10.00, three debits of 0.333 bring BAL to 10.999 and SALDO to 11.00;
    // adding the displayed 0.33 three times would end at 10.99. A null amount skips the addition,
    // because a balance plus null is null. Rows before the start date are left out, since A_SALDO
    // already contains them.
    b << QStringLiteral("EXECUTE BLOCK (") + inputs.join(QStringLiteral(", ")) +
             QStringLiteral(
                 ") RETURNS (HEAD_ID INTEGER, KANDE_NR INTEGER, KANDE_KUUP DATE, DOK_TYYP CHAR(10), "
                 "DOK_NR INTEGER, REA_SELGITUS VARCHAR(250), KONTO_NR CHAR(10), ALLKONTO_NR INTEGER, "
                 "D_SUM NUMERIC(18,4), D_SUM_VAL NUMERIC(18,4), K_SUM NUMERIC(18,4), "
                 "K_SUM_VAL NUMERIC(18,4), SALDO NUMERIC(18,4), ") +
             (r.ShowCurrencies ? QStringLiteral("SALDO_VAL NUMERIC(18,4), ") : QString()) +
             QStringLiteral("REA_TYYP INTEGER, VAL_KOOD CHAR(3)) AS "
                            "DECLARE VARIABLE BAL DOUBLE PRECISION; DECLARE VARIABLE D DOUBLE PRECISION; "
                            "DECLARE VARIABLE K DOUBLE PRECISION; DECLARE VARIABLE KSEL VARCHAR(250); BEGIN ")
      << QStringLiteral("SALDO = COALESCE(A_SALDO, 0); ")
      << (r.ShowCurrencies ? QStringLiteral("SALDO_VAL = COALESCE(A_SALDO_VAL, 0); ") : QString())
      << QStringLiteral("REA_TYYP = 0; REA_SELGITUS = 'Algsaldo'; VAL_KOOD = ") + openingCurrency +
             QStringLiteral("; SUSPEND; ")
      << QStringLiteral("REA_TYYP = 1; D_SUM = 0; D_SUM_VAL = 0; K_SUM = 0; K_SUM_VAL = 0; BAL = SALDO; ")
      << QStringLiteral(
             "FOR SELECT KANDE_READ.HEAD_ID, KANDE_READ.KANDE_NR, KANDE_READ.KANDE_KUUP, "
             "KANDE_READ.DOK_TYYP, KANDE_READ.DOK_NR, KANDE_HEAD.KANDE_SELGITUS, "
             "KANDE_READ.REA_SELGITUS, KANDE_READ.KONTO_NR, KANDE_READ.ALLKONTO_NR, ESITUS_SUMD(") +
             s.END + QStringLiteral(", KANDE_READ.PVAL_KOOD, ") + esitus +
             QStringLiteral(", KANDE_READ.D_SUM), KANDE_READ.D_SUM_VAL, ESITUS_SUMD(") + s.END +
             QStringLiteral(", KANDE_READ.PVAL_KOOD, ") + esitus +
             QStringLiteral(
                 ", KANDE_READ.K_SUM), KANDE_READ.K_SUM_VAL, KANDE_READ.VAL_KOOD "
                 "FROM KANDE_READ join KANDE_HEAD on KANDE_HEAD.HEAD_ID=KANDE_READ.HEAD_ID WHERE ") +
             s.COMMON + QStringLiteral(" AND KANDE_READ.KANDE_KUUP >= ") + s.START + QStringLiteral(" AND ") +
             s.DIM + QStringLiteral(" = :PAIS_KOOD") +
             (r.ShowAccounts ? QStringLiteral(" AND KANDE_READ.KONTO_NR = :P_KONTO_NR") : QString()) +
             (r.ShowCurrencies ? QStringLiteral(" AND KANDE_READ.VAL_KOOD = :P_VAL_KOOD_RIDA") : QString()) +
             QStringLiteral(
                 " ORDER BY KANDE_READ.KANDE_KUUP INTO :HEAD_ID, :KANDE_NR, :KANDE_KUUP, :DOK_TYYP, "
                 ":DOK_NR, :KSEL, :REA_SELGITUS, :KONTO_NR, :ALLKONTO_NR, :D, :D_SUM_VAL, :K, "
                 ":K_SUM_VAL, :VAL_KOOD DO BEGIN ")
      << QStringLiteral("REA_SELGITUS = LINK_STR_250_250(KSEL, ' : ', REA_SELGITUS, 250); ")
      << QStringLiteral("IF (D IS NOT NULL) THEN BEGIN BAL = BAL + D; D_SUM = ROUNDCENT(D); "
                        "SALDO = ROUNDCENT(BAL); END ELSE D_SUM = NULL; ")
      << QStringLiteral("IF (K IS NOT NULL) THEN BEGIN BAL = BAL - K; K_SUM = ROUNDCENT(K); "
                        "SALDO = ROUNDCENT(BAL); END ELSE K_SUM = NULL; ")
      << (r.ShowCurrencies
              ? QStringLiteral("IF (D_SUM_VAL IS NOT NULL) THEN SALDO_VAL = SALDO_VAL + D_SUM_VAL; "
                               "IF (K_SUM_VAL IS NOT NULL) THEN SALDO_VAL = SALDO_VAL - K_SUM_VAL; ")
              : QString())
      << QStringLiteral("SUSPEND; END END");
    return b.join(QString());
}

} // namespace

TdmKMAruanne::TdmKMAruanne(zq::db::Database& company, const QString& title, const QString& reportType,
                           std::unique_ptr<TRiigiNimed> riigiNimed, QObject* owner)
    : QObject(owner)
    , ReportType(reportType)
    , Title(title)
    , trAruTrans(std::make_unique<zq::db::Transaction>(company))
    , m_riigiNimed(std::move(riigiNimed)) {
    if (const TypeRow* row = typeRow(reportType)) {
        DimColumn = QString::fromLatin1(row->column);
        DimLabel = QString::fromLatin1(row->label);
    }
    quAruPais = new zq::db::QueryDataSet(this);
    quKontod = new zq::db::QueryDataSet(this);
    quValuutad = new zq::db::QueryDataSet(this);
    quKandeRead = new zq::db::QueryDataSet(this);
    for (zq::db::QueryDataSet* q : {quAruPais, quKontod, quValuutad, quKandeRead}) {
        q->setTransaction(trAruTrans.get());
        q->setReadOnly(true);
    }
    dsAruPais = new zq::db::DataSource(quAruPais, this);
    dsKontod = new zq::db::DataSource(quKontod, this);
    dsValuutad = new zq::db::DataSource(quValuutad, this);

    quAruPais->afterOpen = [](zq::db::DataSet& ds) {
        label(ds, "PAIS_KOOD", "Kood");
        label(ds, "NIMI", "Nimi");
        labelBalances(ds);
    };
    quKontod->afterOpen = [](zq::db::DataSet& ds) {
        label(ds, "KONTO_NR", "Nr");
        label(ds, "KONTO_NIMI", "Konto nimi");
        labelBalances(ds);
    };
    quValuutad->afterOpen = [](zq::db::DataSet& ds) {
        label(ds, "VAL_KOOD", "Kood");
        label(ds, "NIMI", "Nimi");
        labelBalances(ds);
        label(ds, "A_SALDO_VAL", "Algsaldo val");
        label(ds, "D_SUM_VAL", "D. käibed val");
        label(ds, "K_SUM_VAL", "K. käibed val");
        label(ds, "P_SALDO_VAL", "Per. saldo val");
        label(ds, "L_SALDO_VAL", "Lõppsaldo val");
    };
    quKandeRead->afterOpen = [](zq::db::DataSet& ds) {
        formatKmAruAmounts(ds);
        if (zq::db::Field* f = ds.findField(QStringLiteral("KANDE_KUUP")))
            f->setDisplayFormat(QStringLiteral("DD.MM.YYYY"));
        label(ds, "KANDE_KUUP", "Kuup");
        label(ds, "KANDE_NR", "Nr");
        label(ds, "REA_SELGITUS", "Selgitus");
        label(ds, "KONTO_NR", "Konto");
        label(ds, "ALLKONTO_NR", "Allk.");
        label(ds, "D_SUM", "Deebet");
        label(ds, "K_SUM", "Kreedit");
        label(ds, "SALDO", "Saldo");
        label(ds, "D_SUM_VAL", "D. Val");
        label(ds, "K_SUM_VAL", "K. Val.");
        label(ds, "SALDO_VAL", "Saldo val");
        label(ds, "VAL_KOOD", "Val.");
    };
    // The currency query is the one with calculated fields; the head gets its balances ready from
    // SQL.
    quValuutad->onCalcFields = [this](zq::db::DataSet& ds) { quAruPaisCalcFields(ds); };
}

// The details are released before their masters, each with its link cut first. The queries are
// child objects, deleted by QObject after the transaction member is gone, so they are closed here
// and the commit follows.
TdmKMAruanne::~TdmKMAruanne() {
    for (zq::db::QueryDataSet* q : {quKandeRead, quValuutad, quKontod, quAruPais}) {
        q->setMasterSource(nullptr);
        q->close();
    }
    if (trAruTrans->isActive())
        trAruTrans->commit();
}

void TdmKMAruanne::BuildSql() {
    if (SqlBuilt)
        return;
    const TypeRow* row = typeRow(ReportType);
    if (!row)
        return;
    const bool lepingud = ReportType == QLatin1String(kmaru::LEPINGU_ARUANNE);
    const bool projektid = ReportType == QLatin1String(kmaru::PROJEKTI_ARUANNE);
    const bool riigid = ReportType == QLatin1String(kmaru::RIIKIDE_ARUANNE);

    // The report's own dimension: its "rows without a value" switch and
    // a "NULL" restored into its own filter mean nothing here.
    if (lepingud && OnlyNoContract > 0)
        OnlyNoContract = 0;
    if (projektid && OnlyNoProject > 0)
        OnlyNoProject = 0;
    // These filters are text and could hold the marker. In a dimension's own report it would ask
    // for IS NULL, which the inner join to the register can never satisfy. The member itself is
    // changed, not a copy. Contracts and projects are absent because their ranges are numbers, and
    // the switches above cover them.
    const struct {
        const char* type;
        QString* member;
    } own[] = {{kmaru::KM_ARUANNE, &VatCode},
               {kmaru::PV_KLASS_ARUANNE, &AssetClassFrom},
               {kmaru::OMAKAPIT_KL_ARUANNE, &EquityClassFrom},
               {kmaru::OBJ_KL_ARUANNE, &ObjectClassFrom},
               {kmaru::TEG_ALA_KL_ARUANNE, &ActivityClassFrom},
               {kmaru::EMTAK_KL_ARUANNE, &EmtakFrom},
               {kmaru::MMKL_ARUANNE, &SalesTaxClassFrom},
               {kmaru::RAHAVOOG, &CashFlowFrom},
               {kmaru::RIIKIDE_ARUANNE, &CountryCode}};
    for (const auto& o : own)
        if (ReportType == QLatin1String(o.type) && isNullMarker(*o.member))
            o.member->clear();

    // The order matters: kmAruParts fills m_binds, and kmAruRowsSql reads its keys to declare the
    // block's inputs.
    m_binds.clear();
    const KmAruSqlParts s = kmAruParts(*this, *row, m_binds);
    m_headSql = kmAruHeadSql(s);
    m_accountSql = kmAruAccountSql(s);
    m_currencySql = kmAruCurrencySql(*this, s);
    m_rowsSql = kmAruRowsSql(*this, s, m_binds);

    // The statements and their masters.
    quAruPais->setSql(m_headSql);
    bindAll(*quAruPais);
    // The previous handler is captured by value and called first, so labels and formats stay. Only
    // the displayed text changes; the field still holds the code, which is also shown when
    // m_riigiNimed is null.
    if (riigid)
        quAruPais->afterOpen = [this, labels = quAruPais->afterOpen](zq::db::DataSet& ds) {
            labels(ds);
            // The country report names its codes the main data module's way.
            if (zq::db::Field* f = ds.findField(QStringLiteral("NIMI")))
                f->onGetText = [this](zq::db::Field& field, QString& text, bool) {
                    text = m_riigiNimed ? m_riigiNimed->riigiNimi(field.asString()) : field.asString();
                };
        };
    // The entry rows hang on the deepest level shown, whose current row supplies their parameters,
    // the opening balance A_SALDO among them. With both switches on the chain is head, accounts,
    // currencies, rows; with both off the rows follow the head directly.
    zq::db::DataSource* rowsMaster = dsAruPais;
    quKontod->setMasterSource(nullptr);
    quValuutad->setMasterSource(nullptr);
    if (ShowAccounts) {
        quKontod->setSql(m_accountSql);
        bindAll(*quKontod);
        quKontod->setMasterSource(dsAruPais);
        rowsMaster = dsKontod;
    }
    if (ShowCurrencies) {
        quValuutad->setSql(m_currencySql);
        bindAll(*quValuutad);
        for (const char* f : {"A_SALDO_VAL", "D_SUM_VAL", "K_SUM_VAL", "P_SALDO_VAL", "L_SALDO_VAL"})
            quValuutad->addField(QString::fromLatin1(f), FieldType::Double, 0, FieldKind::Calculated);
        // The statement has no KONTO_NR when accounts are off; this keeps the field present, and
        // the calculation handler leaves it unset.
        if (!ShowAccounts)
            quValuutad->addField(QStringLiteral("KONTO_NR"), FieldType::VarChar, 10, FieldKind::Calculated);
        quValuutad->setMasterSource(ShowAccounts ? dsKontod : dsAruPais);
        rowsMaster = dsValuutad;
    }
    quKandeRead->setSql(m_rowsSql);
    bindAll(*quKandeRead);
    quKandeRead->setMasterSource(rowsMaster);
    SqlBuilt = true;
}

void TdmKMAruanne::bindAll(zq::db::QueryDataSet& query) {
    // The names come from the statement, so its SQL has to be set first. A filter on the report's
    // own dimension, for one, is absent from the account and currency statements. Only the
    // presentation currency can be empty here, as the builder binds no empty text, and it is then
    // passed as null.
    const QStringList names = query.paramNames();
    for (auto it = m_binds.cbegin(); it != m_binds.cend(); ++it)
        if (names.contains(it.key()))
            query.setParam(it.key(), it.value().toString().isEmpty() ? QVariant() : it.value());
}

// P_SALDO_VAL is computed last because it reads D_SUM_VAL and K_SUM_VAL just set. Debit and credit
// of 200 and 50 before the start and 260 and 90 at the end give opening 150, closing 170, turnover
// 60 and 40, and period balance 20. A null on either side clears the result, where the SQL
// balances would count it as 0.
void TdmKMAruanne::quAruPaisCalcFields(zq::db::DataSet& ds) {
    const auto v = [&](const char* name) { return ds.fieldByName(QString::fromLatin1(name)).value(); };
    const auto set = [&](const char* name, const QVariant& a, const QVariant& b) {
        zq::db::Field& f = ds.fieldByName(QString::fromLatin1(name));
        if (a.isNull() || b.isNull())
            f.clear();
        else
            f.setValue(zq::Decimal::fromVariant(a).value_or(zq::Decimal()).toDouble() -
                       zq::Decimal::fromVariant(b).value_or(zq::Decimal()).toDouble());
    };
    set("A_SALDO_VAL", v("D_ALG_VAL"), v("K_ALG_VAL"));
    set("L_SALDO_VAL", v("D_LOPP_VAL"), v("K_LOPP_VAL"));
    set("D_SUM_VAL", v("D_LOPP_VAL"), v("D_ALG_VAL"));
    set("K_SUM_VAL", v("K_LOPP_VAL"), v("K_ALG_VAL"));
    set("P_SALDO_VAL", v("D_SUM_VAL"), v("K_SUM_VAL"));
}

// A recNo of 0 means nothing was remembered. The move is relative: from row 1 to row 5 is a step
// of 4. The position is a number, not a key, so rows added in the meantime can put another line
// there.
void TdmKMAruanne::moveTo(zq::db::QueryDataSet& query, int recNo) {
    if (recNo > 0 && query.isActive() && !query.isEmpty())
        query.moveBy(recNo - query.recNo());
}

bool TdmKMAruanne::Open(bool keepEmpty) {
    zq::util::TMyHourGlass wait;
    BuildSql();
    quAruPais->open();
    // Without keepEmpty an empty head is closed again, and the detail queries are not opened.
    // Refresh passes true, so a report that has become empty stays open.
    if (quAruPais->isEmpty() && !keepEmpty) {
        quAruPais->close();
        return false;
    }
    // Has to come before moveTo, because it walks the whole head and ends on the first row.
    CalcTotals();
    quAruPais->disableControls();
    moveTo(*quAruPais, m_recPais);
    quAruPais->enableControls();
    // Each level is positioned before the next is opened, because a detail takes its parameters
    // from its master's current row.
    if (ShowAccounts) {
        quKontod->open();
        moveTo(*quKontod, m_recKontod);
    }
    if (ShowCurrencies) {
        quValuutad->open();
        moveTo(*quValuutad, m_recValuutad);
    }
    quKandeRead->open();
    moveTo(*quKandeRead, m_recRead);
    return true;
}

void TdmKMAruanne::Refresh() {
    zq::util::TMyHourGlass wait;
    // Zeroed first, so that a level not open now leaves no old position for moveTo.
    m_recPais = m_recKontod = m_recValuutad = m_recRead = 0;
    if (quAruPais->isActive()) {
        m_recPais = quAruPais->recNo();
        if (quKontod->isActive())
            m_recKontod = quKontod->recNo();
        if (quValuutad->isActive())
            m_recValuutad = quValuutad->recNo();
        if (quKandeRead->isActive())
            m_recRead = quKandeRead->recNo();
    }
    // Ends the old reading, so that the reopened queries can see what others have committed since.
    // The positions have to be noted before this point.
    if (trAruTrans->isActive())
        trAruTrans->commit();
    Open(true);
}

void TdmKMAruanne::CalcTotals() {
    OpeningPlus = OpeningMinus = PeriodPlus = PeriodMinus = ClosingPlus = ClosingMinus = DebitTotal =
        CreditTotal = zq::Decimal();
    quAruPais->disableControls();
    // enableControls must match disableControls on both ways out, or views of the head would stay
    // frozen after a failure.
    try {
        const auto amount = [this](const char* name) {
            return zq::Decimal::fromVariant(quAruPais->fieldByName(QString::fromLatin1(name)).value())
                .value_or(zq::Decimal());
        };
        // Negative balances are collected as positive amounts: openings of 100, -30 and 20 give
        // OpeningPlus 120 and OpeningMinus 30. Zero takes the second branch and changes nothing.
        const auto split = [](const zq::Decimal& v, zq::Decimal& plus, zq::Decimal& minus) {
            if (v > zq::Decimal())
                plus = plus + v;
            else
                minus = minus - v;
        };
        // Adds up the head's rounded figures, so the totals agree with the lines as displayed.
        // Lines dropped by HideZeroRows are 0 in all five columns and would not change them.
        for (quAruPais->first(); !quAruPais->eof(); quAruPais->next()) {
            split(amount("A_SALDO"), OpeningPlus, OpeningMinus);
            split(amount("P_SALDO"), PeriodPlus, PeriodMinus);
            split(amount("L_SALDO"), ClosingPlus, ClosingMinus);
            DebitTotal = DebitTotal + amount("D_SUM");
            CreditTotal = CreditTotal + amount("K_SUM");
        }
        quAruPais->first();
    } catch (...) {
        quAruPais->enableControls();
        throw;
    }
    quAruPais->enableControls();
}

} // namespace zq::statements
