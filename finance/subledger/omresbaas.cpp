/*
 * Builds and reads a two-level sub-ledger report: totals per partner from KANDE_READ, and the rows
 * of the current partner from a procedure named by ReadProcedure. BuildSql turns the public
 * choices into statement text and parameters; OpenData later runs what BuildSql left, so a changed
 * choice needs BuildSql again before OpenData. Setting the partner index re-reads the row level,
 * and both levels share the transaction m_trAruTrans, which CloseData commits. GetSuund decides
 * which of the debit and credit columns is the requested amount and which the paid one, so the
 * same code serves both directions.
 */
#include "finance/subledger/omresbaas.h"

#include "core/db/database.h"
#include "core/db/displayformat.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/text_parse.h"
#include "core/util/user_dialogs.h"
#include "finance/subledger/reskfilters.h"
#include "ledger/journal/kanne.h"
#include "ledger/maindata/zqmaindata.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <map>

namespace zq::subledger {

namespace {

// Ends with the dot, so that adding a column name gives a qualified one: "KANDE_READ." and
// "KONTO_NR" make "KANDE_READ.KONTO_NR".
const QString kRead = QStringLiteral("KANDE_READ.");

// Keeps a database null apart from zero, which the partner level needs: VolgText falls back to a
// subtraction when VOLG is null.
std::optional<zq::Decimal> optDecimal(const QVariant& v) {
    if (v.isNull())
        return std::nullopt;
    return zq::Decimal::fromVariant(v);
}

// The counterpart for the row level, where a null or an unconvertible amount counts as zero.
zq::Decimal decimalOf(const QVariant& v) {
    return zq::Decimal::fromVariant(v).value_or(zq::Decimal());
}

std::optional<int> optInt(const QVariant& v) {
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

QString money(const zq::Decimal& d) {
    return zq::db::formatNumber(QStringLiteral("#,##0.00"), d);
}

} // namespace

// Reads a typed bound as a whole number: " 12 " gives 12, while "12a", an empty text and a number
// too large for int, such as "3000000000", raise EZQError. Callers test for empty text first,
// since there it means no bound.
int IntegerBound(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        throw zq::util::EZQError(QStringLiteral("'%1' ei ole sobiv täisarv").arg(text.trimmed()));
    return v;
}

zq::Decimal RoundBankCents(const zq::Decimal& value) {
    // The tie is judged at four places, so digits beyond the fourth do not count: 1.23501 is
    // treated as 1.2350.
    const zq::Decimal four = value.rescaled(4);
    const std::int64_t m = four.mantissa();
    const std::int64_t rest = m % 100;
    // The remainder takes the sign of the mantissa, so a negative tie shows as -50 and needs its
    // own test.
    if (rest == 50 || rest == -50) {
        std::int64_t cents = m / 100; // toward zero
        // Tested against zero and not one, because an odd negative number leaves -1. For -1.2350
        // cents is -123 and moves away from zero to -124, giving -1.24.
        if (cents % 2 != 0)
            cents += m < 0 ? -1 : 1;
        return zq::Decimal(cents, 2);
    }
    return four.rescaled(2);
}

// Keeps dm by reference, so the main data module must outlive this object. The report reads run in
// a read-committed, no-wait transaction on the company database; the second transaction belongs to
// the main database. The cache finds its entries by their Konto.
TdmOMResBaas::TdmOMResBaas(zq::ledger::TdmZQMainData& dm, std::unique_ptr<TResKandeNaitaja> kandeNaitaja)
    : m_dm(dm)
    , m_kandeNaitaja(std::move(kandeNaitaja))
    , m_trAruTrans(std::make_unique<zq::db::Transaction>(
          dm.dbFirma,
          zq::db::TransactionOptions{.isolation = zq::db::Isolation::ReadCommitted, .wait = false}))
    , m_trBaasAndmed(std::make_unique<zq::db::Transaction>(dm.dbMainData))
    , m_probKontoCache(100, 100, true, [](TProbKontoInfo* p) { return p->Konto; }) {}

TdmOMResBaas::~TdmOMResBaas() = default;

// Stores the texts of the row level's own period, separate from KuupAlg and KuupLopp. They are
// parsed in readRows, so an unreadable date raises its error there, and a change shows at the next
// row read.
void TdmOMResBaas::SetReadKuupParams(const QString& kuupAlg, const QString& kuupLopp) {
    m_pKuupAlg = kuupAlg.trimmed();
    m_pKuupLopp = kuupLopp.trimmed();
}

// --- sides and bounds --------------------------------------------------------

QString TdmOMResBaas::RequestedColumn() const {
    return GetSuund() == 1 ? QStringLiteral("D_SUM_VAL") : QStringLiteral("K_SUM_VAL");
}

// Must stay the opposite of RequestedColumn for both directions, because the balance is one sum
// minus the other.
QString TdmOMResBaas::PaidColumn() const {
    return GetSuund() == 1 ? QStringLiteral("K_SUM_VAL") : QStringLiteral("D_SUM_VAL");
}

// An empty text gives an invalid date, which callers take as no bound; a text that cannot be read
// raises EZQError. The two cases must stay apart, or a typing error would silently widen the
// report.
static QDate readDate(zq::ledger::TdmZQMainData& dm, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const QDate d = zq::util::ParseDateWithMonthNames(dm.NormalizeDateText(t));
    if (!d.isValid())
        throw zq::util::EZQError(QStringLiteral("%1 ei ole sobiv kuupäev").arg(t));
    return d;
}

QDate TdmOMResBaas::kuupLoppDate() const {
    return readDate(m_dm, KuupLopp);
}

QVariant TdmOMResBaas::kuupLoppValue() const {
    const QDate d = kuupLoppDate();
    // An invalid QDate is turned into a null variant, so that no limit reaches a query as null.
    return d.isValid() ? QVariant(d) : QVariant();
}

QDate TdmOMResBaas::kuupAlgDate() const {
    return readDate(m_dm, KuupAlg);
}

// Answers a valid date even for a text on which BuildSql would raise its error, so getting an
// answer here does not mean that KuupLopp is readable.
QDate TdmOMResBaas::asOfDate() const {
    try {
        const QDate d = kuupLoppDate();
        if (d.isValid())
            return d;
    } catch (const zq::util::EZQError&) {
        // An unreadable as-of date counts from today, as an empty one does.
    }
    return QDate::currentDate();
}

void TdmOMResBaas::addRangeCondition(QStringList& sql, const QString& column, const QString& alg,
                                     const QString& lopp, const QString& paramAlg, const QString& paramLopp,
                                     bool integer) {
    const QString a = alg.trimmed();
    const QString l = lopp.trimmed();
    // The lower bound decides whether there is a condition: an upper bound typed alone adds
    // nothing. oneAccount reads the account bounds by the same rule.
    if (a.isEmpty())
        return;
    // The typed value travels as a bound parameter and not as statement text. For integer columns
    // IntegerBound may raise EZQError here, while the statement is still being built.
    auto value = [integer](const QString& t) -> QVariant { return integer ? QVariant(IntegerBound(t)) : t; };
    // A lower bound alone means that one value, not an open range: "5" for the sub-account gives
    // "AND KANDE_READ.ALLKONTO_NR = :AK_ALG", while "5" and "9" give a BETWEEN with both ends
    // included.
    if (l.isEmpty()) {
        sql << QStringLiteral("AND ") + column + QStringLiteral(" = :") + paramAlg;
        m_paisParams.insert(paramAlg, value(a));
    } else {
        sql << QStringLiteral("AND ") + column + QStringLiteral(" BETWEEN :") + paramAlg +
                   QStringLiteral(" AND :") + paramLopp;
        m_paisParams.insert(paramAlg, value(a));
        m_paisParams.insert(paramLopp, value(l));
    }
}

// The two helpers answer finished conditions on the given column, or an empty text for no
// condition, so they are joined with AND and bring no parameters into m_paisParams.
void TdmOMResBaas::addTypedFilters(QStringList& sql, const QString& prefix) {
    const QString ak = subledger::AllkontoFilter(AkFilter, prefix + QStringLiteral("ALLKONTO_NR"));
    if (!ak.isEmpty())
        sql << QStringLiteral("AND ") + ak;
    const QString arve = subledger::ArveFilter(ArveFilter, prefix + QStringLiteral("ARVE_ID"));
    if (!arve.isEmpty())
        sql << QStringLiteral("AND ") + arve;
}

// Gives the text alone. Whoever adds it must also bind KUUP_LOPP, and should add it only when
// there is a valid date.
QString TdmOMResBaas::dateCondition(const QString& prefix, bool dueDate) const {
    return QStringLiteral("AND ") + prefix +
           (dueDate ? QStringLiteral("RES_KUUP") : QStringLiteral("KANDE_KUUP")) +
           QStringLiteral(" <= :KUUP_LOPP");
}

// --- the partner-level statement ---------------------------------------------

bool TdmOMResBaas::oneAccount() const {
    // True in exactly the case where addRangeCondition binds KONTO_ALG as a single value.
    // accountColumn and the GROUP BY lean on that, so the two tests must change together.
    return !KontoAlg.trimmed().isEmpty() && KontoLopp.trimmed().isEmpty();
}

QString TdmOMResBaas::accountColumn() const {
    // One account selected: every row has it, so the rows are grouped by
    // sub-account and currency alone (a shorter sort key, and no index on
    // the account walked row by row for the grouping) and the account is
    // the bound value itself.
    return oneAccount() ? QStringLiteral("CAST(:KONTO_ALG AS VARCHAR(10))")
                        : QStringLiteral("KANDE_READ.KONTO_NR");
}

// Composes the partner statement without running it. Unreadable dates and bounds raise EZQError
// from here, leaving the text half built, so a failed call must not be followed by OpenData.
void TdmOMResBaas::BuildSql() {
    m_paisSql.clear();
    m_paisParams.clear();
    const QString r = kRead + RequestedColumn();
    const QString p = kRead + PaidColumn();
    // Without the split the column stays in place as a typed null, so the result keeps the same
    // seven columns for openPais to read by position.
    const QString val =
        ValEraldi ? QStringLiteral("KANDE_READ.VAL_KOOD") : QStringLiteral("CAST(NULL AS CHAR(3))");
    // The name is looked up per partner row inside the statement only when
    // the rows are sorted by it; otherwise the names are read after the rows
    // in one statement per account (a look-up per row costs several times
    // a row of that read).
    m_namesAfterPais = Sorteeri == 1 || Sorteeri == 2;
    // The name must remain the third column in either form, because the default ordering refers to
    // it by number.
    const QString nameColumn =
        m_namesAfterPais
            ? QStringLiteral("CAST(NULL AS VARCHAR(100)) AS ALLKONTO_NIMI,")
            : QStringLiteral("(SELECT A.ALLKONTO_NIMI FROM ALLKONTOD A WHERE A.KONTO_NR = "
                             "P0.P_KONTO_NR AND A.ALLKONTO_NR = P0.P_ALLKONTO_NR) AS ALLKONTO_NIMI,");
    if (!RefEraldi) {
        // The journal rows are summed first and the name is looked up per
        // partner row afterwards: joining the names to every journal row
        // would cost a look-up per row. The grouping already makes the rows
        // distinct.
        m_paisSql << QStringLiteral("SELECT P0.P_KONTO_NR, P0.P_ALLKONTO_NR,") << nameColumn
                  << QStringLiteral("P0.TASUTUD, P0.TASUDA, P0.VOLG, P0.P_VAL_KOOD")
                  << QStringLiteral("FROM (SELECT ") + accountColumn() +
                         QStringLiteral(" AS P_KONTO_NR, KANDE_READ.ALLKONTO_NR AS "
                                        "P_ALLKONTO_NR,")
                  << QStringLiteral("COALESCE(SUM(") + p + QStringLiteral("), 0) AS TASUTUD, COALESCE(SUM(") +
                         r + QStringLiteral("), 0) AS TASUDA,")
                  << QStringLiteral("COALESCE(SUM(") + r + QStringLiteral("), 0) - COALESCE(SUM(") + p +
                         QStringLiteral("), 0) AS VOLG,")
                  << val + QStringLiteral(" AS P_VAL_KOOD");
        // In this form the call adds the part from FROM to HAVING, completing the select begun
        // above; the bracket is closed after it.
        AddPaisFromWhere(m_paisSql);
        m_paisSql << QStringLiteral(") P0");
    } else {
        // Per invoice first, so that the rounding and the overdue part are
        // taken per reference, then summed per partner.
        m_paisSql << QStringLiteral("SELECT P0.P_KONTO_NR, P0.P_ALLKONTO_NR,") << nameColumn
                  << QStringLiteral("SUM(P0.TASUTUD) AS TASUTUD, SUM(P0.TASUDA) AS TASUDA,")
                  << (Valik == 2 ? QStringLiteral("SUM(P0.VOLG_YLET) AS VOLG,")
                                 : QStringLiteral("SUM(P0.VOLG) AS VOLG,"))
                  << QStringLiteral("P0.P_VAL_KOOD") << QStringLiteral("FROM (");
        // In this form the call adds a complete select per invoice, including its own select list,
        // which the outer statement then sums.
        AddPaisFromWhere(m_paisSql);
        m_paisSql << QStringLiteral(") P0")
                  << QStringLiteral("GROUP BY P0.P_KONTO_NR, P0.P_ALLKONTO_NR, P0.P_VAL_KOOD");
        // The sign is judged on the partner's sum, after the invoices have offset each other: 100
        // and -30 give 70 and pass choice 1, while 100 and -150 give -50 and pass choice 3.
        switch (Valik) {
        case 1:
            m_paisSql << QStringLiteral("HAVING SUM(P0.VOLG) > 0");
            break;
        case 2:
            // The second test adds up only invoices with a positive overdue part, so an overpaid
            // invoice does not offset there: parts of 80 and -30 test as 80, though the VOLG
            // column shows 50.
            m_paisSql << QStringLiteral(
                "HAVING SUM(P0.VOLG) > 0 AND SUM(IIF(P0.VOLG_YLET > 0, P0.VOLG_YLET, 0)) > 0");
            break;
        case 3:
            m_paisSql << QStringLiteral("HAVING SUM(P0.VOLG) < 0");
            break;
        case 4:
            m_paisSql << QStringLiteral("HAVING SUM(P0.VOLG) <> 0");
            break;
        default:
            break;
        }
    }
    AddPaisOrderBy(m_paisSql);
}

// Adds the shared source and conditions, and fills m_paisParams on the way. What it starts with
// depends on RefEraldi: a whole inner select, or just FROM.
void TdmOMResBaas::AddPaisFromWhere(QStringList& sql) {
    const QString r = kRead + RequestedColumn();
    const QString p = kRead + PaidColumn();
    // The balance is cast to two places before it is compared, so a remainder below a cent, such
    // as 0.004, counts as settled.
    const QString b = QStringLiteral("CAST(COALESCE(SUM(") + r + QStringLiteral("), 0) - COALESCE(SUM(") + p +
                      QStringLiteral("), 0) AS NUMERIC(18,2))");
    const QDate lopp = kuupLoppDate();
    if (RefEraldi) {
        // The overdue part counts the requested amounts due by the date, but all payments. An
        // invoice of 100 due later with 20 paid has VOLG 80 and VOLG_YLET -20. Without a date the
        // IIF is left out, since KUUP_LOPP is not bound then.
        const QString rDue = lopp.isValid()
                                 ? QString(QStringLiteral("SUM(IIF(KANDE_READ.RES_KUUP <= :KUUP_LOPP, ") + r +
                                           QStringLiteral(", 0))"))
                                 : QString(QStringLiteral("SUM(") + r + QLatin1Char(')'));
        sql << QStringLiteral("SELECT ") + accountColumn() +
                   QStringLiteral(" AS P_KONTO_NR, KANDE_READ.ALLKONTO_NR AS P_ALLKONTO_NR,")
            << QStringLiteral("COALESCE(SUM(") + p + QStringLiteral("), 0) AS TASUTUD, COALESCE(SUM(") + r +
                   QStringLiteral("), 0) AS TASUDA,")
            << QStringLiteral("COALESCE(SUM(") + r + QStringLiteral("), 0) - COALESCE(SUM(") + p +
                   QStringLiteral("), 0) AS VOLG,")
            << QStringLiteral("COALESCE(") + rDue + QStringLiteral(", 0) - COALESCE(SUM(") + p +
                   QStringLiteral("), 0) AS VOLG_YLET,")
            << (ValEraldi ? QStringLiteral("KANDE_READ.VAL_KOOD AS P_VAL_KOOD,")
                          : QStringLiteral("CAST(NULL AS CHAR(3)) AS P_VAL_KOOD,"))
            << QStringLiteral("KANDE_READ.ARVE_ID") << QStringLiteral("FROM KANDE_READ")
            << QStringLiteral("WHERE KANDE_READ.STATE = 0");
    } else {
        sql << QStringLiteral("FROM KANDE_READ") << QStringLiteral("WHERE KANDE_READ.STATE = 0");
    }
    if (lopp.isValid()) {
        // Only the overdue choice of the one-step form limits by due date.
        sql << dateCondition(kRead, !RefEraldi && Valik == 2);
        // Bound together with the condition above; the same parameter name also serves the IIF of
        // the overdue sum.
        m_paisParams.insert(QStringLiteral("KUUP_LOPP"), lopp);
    }
    addRangeCondition(sql, kRead + QStringLiteral("KONTO_NR"), KontoAlg, KontoLopp,
                      QStringLiteral("KONTO_ALG"), QStringLiteral("KONTO_LOPP"), false);
    addRangeCondition(sql, kRead + QStringLiteral("ALLKONTO_NR"), AkAlg, AkLopp, QStringLiteral("AK_ALG"),
                      QStringLiteral("AK_LOPP"), true);
    addRangeCondition(sql, kRead + QStringLiteral("VAL_KOOD"), ValAlg, ValLopp, QStringLiteral("VAL_ALG"),
                      QStringLiteral("VAL_LOPP"), false);
    addRangeCondition(sql, kRead + QStringLiteral("ARVE_ID"), ArveAlg, ArveLopp, QStringLiteral("ARVE_ALG"),
                      QStringLiteral("ARVE_LOPP"), true);
    addTypedFilters(sql, kRead);
    // With one account the selected account is a constant, so the grouping leaves it out; this
    // must match the choice made in accountColumn.
    const QString groupBy =
        oneAccount() ? QStringLiteral("GROUP BY ") : QStringLiteral("GROUP BY KANDE_READ.KONTO_NR, ");
    if (RefEraldi) {
        sql << groupBy +
                   (ValEraldi
                        ? QStringLiteral("KANDE_READ.ALLKONTO_NR, KANDE_READ.VAL_KOOD, KANDE_READ.ARVE_ID")
                        : QStringLiteral("KANDE_READ.ALLKONTO_NR, KANDE_READ.ARVE_ID"));
        // Choice 0 keeps settled invoices too and drops just the groups where both sums are null.
        // The other choices drop zero balances but keep both signs, because a negative invoice
        // must still reduce the partner's sum in the outer statement.
        if (Valik == 0)
            sql << QStringLiteral("HAVING SUM(") + r + QStringLiteral(") IS NOT NULL OR SUM(") + p +
                       QStringLiteral(") IS NOT NULL");
        else
            sql << QStringLiteral("HAVING ") + b + QStringLiteral(" <> 0");
        // The sign tests below belong to the one-step form; applied per invoice they would remove
        // rows that the partner's sum needs.
        return;
    }
    sql << groupBy + (ValEraldi ? QStringLiteral("KANDE_READ.ALLKONTO_NR, KANDE_READ.VAL_KOOD")
                                : QStringLiteral("KANDE_READ.ALLKONTO_NR"));
    switch (Valik) {
    case 0:
        sql << QStringLiteral("HAVING SUM(") + r + QStringLiteral(") IS NOT NULL OR SUM(") + p +
                   QStringLiteral(") IS NOT NULL");
        break;
    // Choices 1 and 2 share the test on the balance; they differ in the date condition above,
    // which uses the posting date for 1 and the due date for 2.
    case 1:
    case 2:
        sql << QStringLiteral("HAVING ") + b + QStringLiteral(" > 0");
        break;
    case 3:
        sql << QStringLiteral("HAVING ") + b + QStringLiteral(" < 0");
        break;
    default:
        sql << QStringLiteral("HAVING ") + b + QStringLiteral(" <> 0");
        break;
    }
}

// The numbers are positions in the select list of BuildSql: 2 is the sub-account, 3 the name and 6
// the balance, largest first. Sorting by name needs the name inside the statement, so the cases
// here must agree with m_namesAfterPais.
void TdmOMResBaas::AddPaisOrderBy(QStringList& sql) {
    switch (Sorteeri) {
    case 1:
        sql << QStringLiteral("ORDER BY 2");
        break;
    case 2:
        sql << QStringLiteral("ORDER BY 6 DESC");
        break;
    default:
        sql << QStringLiteral("ORDER BY 3");
        break;
    }
}

// --- opening and closing -------------------------------------------------------

void TdmOMResBaas::openPais() {
    // Runs the statement that BuildSql left and replaces the partner level with its rows, in the
    // order the database gives them.
    m_pais.clear();
    zq::db::Query q(*m_trAruTrans, m_paisSql.join(QLatin1Char('\n')));
    for (auto it = m_paisParams.cbegin(); it != m_paisParams.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    while (q.next()) {
        OMResPaisRida row;
        // Trimmed because fixed-width text comes padded with blanks; the account serves as a key
        // in readPaisNames, and the currency is compared in computeKokku.
        row.P_KONTO_NR = q.value(0).toString().trimmed();
        row.P_ALLKONTO_NR = optInt(q.value(1));
        row.ALLKONTO_NIMI = q.value(2).toString();
        row.TASUTUD = optDecimal(q.value(3));
        row.TASUDA = optDecimal(q.value(4));
        row.VOLG = optDecimal(q.value(5));
        row.P_VAL_KOOD = q.value(6).toString().trimmed();
        m_pais.push_back(std::move(row));
    }
    q.close();
    // Waits until all the rows are in, because the look-up needs the lowest and highest
    // sub-account of each account.
    if (m_namesAfterPais)
        readPaisNames();
    computeKokku();
}

// Fills in the names with one query per account over the span of its sub-accounts. Rows with 7, 3
// and 15 under one account give the span 3 to 15, so names of unused numbers in between are read
// as well and then ignored.
void TdmOMResBaas::readPaisNames() {
    std::map<QString, std::pair<int, int>> spans;
    for (const OMResPaisRida& row : m_pais) {
        if (!row.P_ALLKONTO_NR)
            continue;
        const int nr = *row.P_ALLKONTO_NR;
        // The first row of an account starts the span with its own number at both ends; later rows
        // widen it.
        const auto [it, added] = spans.try_emplace(row.P_KONTO_NR, nr, nr);
        if (!added) {
            it->second.first = std::min(it->second.first, nr);
            it->second.second = std::max(it->second.second, nr);
        }
    }
    if (spans.empty())
        return;
    // One query object serves all accounts, with new parameter values for each opening, and is
    // closed before the next.
    zq::db::Query q(*m_trAruTrans,
                    QStringLiteral("SELECT ALLKONTO_NR, ALLKONTO_NIMI FROM ALLKONTOD WHERE KONTO_NR = :KONTO "
                                   "AND ALLKONTO_NR BETWEEN :AK_ALG AND :AK_LOPP"));
    std::map<QString, QHash<int, QString>> names;
    for (const auto& [konto, span] : spans) {
        q.setParam(QStringLiteral("KONTO"), konto);
        q.setParam(QStringLiteral("AK_ALG"), span.first);
        q.setParam(QStringLiteral("AK_LOPP"), span.second);
        q.open();
        QHash<int, QString>& byNr = names[konto];
        while (q.next())
            byNr.insert(q.value(0).toInt(), q.value(1).toString());
        q.close();
    }
    for (OMResPaisRida& row : m_pais) {
        if (!row.P_ALLKONTO_NR)
            continue;
        // The account is present in names, as the spans were made from these same rows. A
        // sub-account without a name record keeps the empty name it got from the null column.
        const QHash<int, QString>& byNr = names[row.P_KONTO_NR];
        const auto it = byNr.constFind(*row.P_ALLKONTO_NR);
        if (it != byNr.cend())
            row.ALLKONTO_NIMI = *it;
    }
}

// The totals per currency in one pass over the partner level, at four
// places; an empty currency is one code of its own.
void TdmOMResBaas::computeKokku() {
    m_kokku.clear();
    for (const OMResPaisRida& r : m_pais) {
        // A linear search keeps the currencies in the order in which they first appear among the
        // rows.
        auto it = std::find_if(m_kokku.begin(), m_kokku.end(),
                               [&r](const OMResKokku& k) { return k.VAL_KOOD == r.P_VAL_KOOD; });
        if (it == m_kokku.end()) {
            m_kokku.push_back(
                OMResKokku{r.P_VAL_KOOD, zq::Decimal(0, 4), zq::Decimal(0, 4), zq::Decimal(0, 4)});
            // Adding to the list may invalidate the iterator, so it is taken anew from the end.
            it = m_kokku.end() - 1;
        }
        // Null amounts count as zero, and the sum is brought back to four places after each
        // addition.
        it->TASUTUD = (it->TASUTUD + r.TASUTUD.value_or(zq::Decimal())).rescaled(4);
        it->TASUDA = (it->TASUDA + r.TASUDA.value_or(zq::Decimal())).rescaled(4);
        it->VOLG = (it->VOLG + r.VOLG.value_or(zq::Decimal())).rescaled(4);
    }
}

bool TdmOMResBaas::OpenData(bool keepPosition) {
    // Both positions are read before closeLevels resets them; a report that was not open has none
    // to keep.
    const int paisPos = m_open ? m_paisIndex : -1;
    const int readPos = m_open ? m_readIndex : -1;
    closeLevels();
    // Ends the transaction of the previous reading before the partner statement runs again.
    if (m_trAruTrans->isActive())
        m_trAruTrans->commit();
    openPais();
    // An empty result leaves the report closed with no levels, and false tells the caller that
    // there is nothing to show.
    if (m_pais.empty()) {
        closeLevels();
        return false;
    }
    m_open = true;
    // The position is kept by index and not by partner, so after a change in the data it may point
    // at another one. Index 4 with three rows left falls back to 0.
    m_paisIndex = keepPosition && paisPos >= 0 && paisPos < int(m_pais.size()) ? paisPos : 0;
    dsAruPaisDataChange();
    // Has to follow the row read, which puts the row position back to the first row.
    if (keepPosition && readPos >= 0 && readPos < int(m_read.size()))
        m_readIndex = readPos;
    return true;
}

// Clears the rows, totals and positions without touching the transaction, which lets OpenData use
// it before it commits on its own.
void TdmOMResBaas::closeLevels() {
    clearRows();
    m_pais.clear();
    m_kokku.clear();
    m_paisIndex = -1;
    m_open = false;
}

void TdmOMResBaas::CloseData() {
    closeLevels();
    if (m_trAruTrans->isActive())
        m_trAruTrans->commit();
}

void TdmOMResBaas::clearRows() {
    m_read.clear();
    m_readIndex = -1;
}

// An index outside the list changes nothing. A valid one reads the rows from the database again,
// even when it is the current index.
void TdmOMResBaas::SetPaisIndex(int index) {
    if (index < 0 || index >= int(m_pais.size()))
        return;
    m_paisIndex = index;
    dsAruPaisDataChange();
}

// Moves within the rows already read, without a query.
void TdmOMResBaas::SetReadIndex(int index) {
    if (index >= 0 && index < int(m_read.size()))
        m_readIndex = index;
}

// The pointer goes into the list of rows, so it holds until the next opening or closing of the
// data.
const OMResPaisRida* TdmOMResBaas::CurrentPais() const {
    return m_paisIndex >= 0 && m_paisIndex < int(m_pais.size()) ? &m_pais[size_t(m_paisIndex)] : nullptr;
}

const OMResReaRida* TdmOMResBaas::CurrentRead() const {
    return m_readIndex >= 0 && m_readIndex < int(m_read.size()) ? &m_read[size_t(m_readIndex)] : nullptr;
}

// The link between the levels: OpenData and SetPaisIndex call it once the new partner index is in
// place.
void TdmOMResBaas::dsAruPaisDataChange() {
    readRows();
}

// --- the row level -------------------------------------------------------------

void TdmOMResBaas::quAruReadBeforeOpen(QVariantMap& params) {
    // Without a current partner the account goes as an empty text and the sub-account as null.
    const OMResPaisRida* p = CurrentPais();
    params.insert(QStringLiteral("P_KONTO_NR"), p ? p->P_KONTO_NR : QString());
    params.insert(QStringLiteral("P_ALLKONTO_NR"),
                  p && p->P_ALLKONTO_NR ? QVariant(*p->P_ALLKONTO_NR) : QVariant());
    // Choices 0 to 2 go through unchanged, while 3 and 4 are sent as 0.
    params.insert(QStringLiteral("VOLA_VALIK"), Valik <= 2 ? Valik : 0);
    params.insert(QStringLiteral("P_REF_ID"), QVariant());
    const QString val = p ? p->P_VAL_KOOD : QString();
    // A currency is passed when the partners are split by it and the row has one; otherwise null
    // goes in, since the partner's sum then covers several currencies.
    params.insert(QStringLiteral("P_VAL_KOOD"), ValEraldi && !val.isEmpty() ? QVariant(val) : QVariant());
    auto orNull = [](const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); };
    // An unreadable invoice bound raises EZQError here, before the row query is opened.
    auto intOrNull = [](const QString& t) {
        return t.trimmed().isEmpty() ? QVariant() : QVariant(IntegerBound(t));
    };
    params.insert(QStringLiteral("P_VAL_ALATES"), orNull(ValAlg));
    params.insert(QStringLiteral("P_VAL_KUNI"), orNull(ValLopp));
    params.insert(QStringLiteral("P_REF_ALATES"), intOrNull(ArveAlg));
    params.insert(QStringLiteral("P_REF_KUNI"), intOrNull(ArveLopp));
    params.insert(QStringLiteral("P_REF_ERALDI"), RefEraldi ? 1 : 0);
    params.insert(QStringLiteral("P_VAL_ERALDI"), ValEraldi ? 1 : 0);
    params.insert(QStringLiteral("P_LEPING_ERALDI"), LepingEraldi ? 1 : 0);
    // A contract number already in params survives if the split by contract is on; in other cases
    // it is set to null, so the named parameter has an entry either way.
    if (!params.contains(QStringLiteral("P_LEPING_ID")) || !LepingEraldi)
        params.insert(QStringLiteral("P_LEPING_ID"), QVariant());
}

void TdmOMResBaas::readRows() {
    // Cleared first, so that a failing date or query leaves an empty row level and not the rows of
    // the previous partner.
    clearRows();
    if (!CurrentPais())
        return;
    QVariantMap params;
    auto dateOrNull = [this](const QString& t) {
        const QDate d = readDate(m_dm, t);
        return d.isValid() ? QVariant(d) : QVariant();
    };
    params.insert(QStringLiteral("P_KUUP_ALG"), dateOrNull(m_pKuupAlg));
    params.insert(QStringLiteral("P_KUUP_LOPP"), dateOrNull(m_pKuupLopp));
    quAruReadBeforeOpen(params);
    // Keeps the parameters of this read as they were after quAruReadBeforeOpen, stored before the
    // query can fail.
    m_lastReadParams = params;
    // The columns are read by position below, so the select list and the indexes must change
    // together. Any procedure named by ReadProcedure has to offer these columns and take the
    // fifteen arguments in this order.
    zq::db::Query q(
        *m_trAruTrans,
        QStringLiteral("SELECT KUUP, KANDE_NR, DOK_TYYP, DOK_NR, DOK_TEG_NR, DOK_SUMMA, KATTEKS, "
                       "ARVE_SALDO, MAKSE_SALDO, ARVE_ID, PROJEKT_ID, REA_SELGITUS, HEAD_ID, REA_TYYP, "
                       "MAKSE_KUUP, RES_KUUP, REA_ID FROM ") +
            ReadProcedure() +
            QStringLiteral("(:P_KUUP_ALG, :P_KUUP_LOPP, :P_KONTO_NR, :P_ALLKONTO_NR, :P_REF_ID, "
                           ":P_VAL_KOOD, :VOLA_VALIK, :P_REF_ALATES, :P_REF_KUNI, :P_VAL_ALATES, "
                           ":P_VAL_KUNI, :P_REF_ERALDI, :P_VAL_ERALDI, :P_LEPING_ID, :P_LEPING_ERALDI)"));
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    while (q.next()) {
        OMResReaRida r;
        r.KUUP = q.value(0).toDate();
        r.KANDE_NR = q.value(1).toInt();
        r.DOK_TYYP = q.value(2).toString().trimmed();
        r.DOK_NR = optInt(q.value(3));
        r.DOK_TEG_NR = q.value(4).toString();
        r.DOK_SUMMA = decimalOf(q.value(5));
        r.KATTEKS = decimalOf(q.value(6));
        r.ARVE_SALDO = decimalOf(q.value(7));
        r.MAKSE_SALDO = decimalOf(q.value(8));
        r.ARVE_ID = optInt(q.value(9));
        r.PROJEKT_ID = optInt(q.value(10));
        r.REA_SELGITUS = q.value(11).toString();
        r.HEAD_ID = q.value(12).toInt();
        r.REA_TYYP = q.value(13).toInt();
        r.MAKSE_KUUP = q.value(14).toDate();
        r.RES_KUUP = q.value(15).toDate();
        r.REA_ID = q.value(16).toInt();
        m_read.push_back(std::move(r));
    }
    q.close();
    // A partner without rows leaves the index at -1, and CurrentRead then answers null.
    if (!m_read.empty())
        m_readIndex = 0;
}

// --- simple answers --------------------------------------------------------------

int TdmOMResBaas::GetArveId() {
    // The answer here when no particular invoice is singled out.
    return -1;
}

zq::Decimal TdmOMResBaas::GetReaSaldo() {
    const OMResReaRida* r = CurrentRead();
    return r ? r->ARVE_SALDO : zq::Decimal();
}

QString TdmOMResBaas::GetPaisKonto() {
    const OMResPaisRida* p = CurrentPais();
    return p ? p->P_KONTO_NR.trimmed() : QString();
}

QString TdmOMResBaas::GetPaisValuuta() {
    const OMResPaisRida* p = CurrentPais();
    return p ? p->P_VAL_KOOD.trimmed() : QString();
}

// Together with NextGroup it describes a single group: a loop that starts with FirstGroup and goes
// on while NextGroup is true passes once.
bool TdmOMResBaas::FirstGroup() {
    return true;
}

bool TdmOMResBaas::NextGroup() {
    return false;
}

QString TdmOMResBaas::TasutudText(const OMResPaisRida& r) {
    return money(r.TASUTUD.value_or(zq::Decimal()));
}

// Shows the stored balance when there is one, as it can be the overdue part and so differ from the
// subtraction. With VOLG null, 100 requested and 20 paid give 80.00.
QString TdmOMResBaas::VolgText(const OMResPaisRida& r) {
    if (r.VOLG)
        return money(*r.VOLG);
    return money(r.TASUDA.value_or(zq::Decimal()) - r.TASUTUD.value_or(zq::Decimal()));
}

void TdmOMResBaas::rememberVead(const QString& text) {
    m_vead << text;
}

// The message is added to the collected errors before the question, so it stays there whichever
// way the user answers.
bool TdmOMResBaas::askContinue(const QString& message) {
    rememberVead(message);
    return zq::util::getUserDialogs().askYesNo(QStringLiteral("Tekkis viga:\n") + message +
                                                   QStringLiteral("\nkas jätkame?"),
                                               QStringLiteral("Viga"));
}

} // namespace zq::subledger
