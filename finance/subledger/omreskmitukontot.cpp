/*
 * Reads a multi-account partner ledger into four nested levels kept as vectors: partner and
 * currency, contract, account, and the settled movements of one account. BuildPaisSql turns the
 * stored selection into one statement per level and calls OpenPais, which loads the partner rows
 * and then cascades through loadLepingud and loadKontod. Each level is read for the row its
 * parent's cursor index points to, with -1 for no row. ComputeVolad settles the current account,
 * and ComputeKoond does so for each account of the current partner to fill the totals. The flags
 * m_suppress and m_koondPass keep the cascade from settling an account on its own while a load or
 * a totals pass is under way.
 */
#include "finance/subledger/omreskmitukontot.h"

#include "core/db/database.h"
#include "core/db/datasource.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/text_parse.h"
#include "finance/subledger/reskfilters.h"

#include <algorithm>

namespace zq::subledger {

namespace {

// Ends in the dot, so a column name is appended directly. BuildPaisSql later recognises the
// invoice criterion by the text this prefix produces.
const QString kRead = QStringLiteral("KANDE_READ.");

// An empty text gives a null date, which callers take as "not given". A text that cannot be read
// raises instead of passing for a missing date.
QDate parseDate(const QString& text) {
    return text.isEmpty() ? QDate() : zq::util::ParseDateWithMonthNames(text);
}

// A field that yields no decimal falls back to the default value, so the row arithmetic and the
// settlement input need no null checks.
zq::Decimal decimalOf(const QVariant& v) {
    return zq::Decimal::fromVariant(v).value_or(zq::Decimal());
}

// A typed text setter: trimmed, kept only when it differs.
bool setTrimmed(QString& field, const QString& value) {
    // A text of blanks only ends up empty, which the statement builders treat as no criterion.
    const QString t = value.trimmed();
    if (t == field)
        return false;
    field = t;
    return true;
}

} // namespace

// The report reads on a transaction of its own. Under read committed, successive statements can
// see what others commit in between, so the levels are not one frozen snapshot. Without waiting, a
// lock conflict is reported at once instead of blocking the caller.
TdmOMReskMitukontot::TdmOMReskMitukontot(zq::db::Database& firma, zq::db::Database* keskbaas,
                                         const QString& kplaanId, zq::maindata::TdmMainData* mainData)
    : m_firma(firma)
    , m_keskbaas(keskbaas)
    , m_kplaanId(kplaanId)
    , m_trAruanne(std::make_unique<zq::db::Transaction>(
          firma, zq::db::TransactionOptions{.isolation = zq::db::Isolation::ReadCommitted, .wait = false}))
    , m_mainData(mainData) {
    createProblemDataSets();
}

TdmOMReskMitukontot::~TdmOMReskMitukontot() {
    // Nothing recomputes while the rows go away.
    m_suppress = true;
    // A window still bound (a module that was not shared) lets go first.
    for (ReskVorm* w : {m_reskontraVorm, m_probleemiVorm})
        if (w)
            w->BindDataModule(nullptr);
    m_reskontraVorm = m_probleemiVorm = nullptr;
    // Drops the connections that have the data source as both sender and context object. This
    // happens while the members are still alive, so no handler can run against a half-destroyed
    // module.
    QObject::disconnect(m_dsValitudTegevused.get(), nullptr, m_dsValitudTegevused.get(), nullptr);
}

// --- selection ---------------------------------------------------------------

void TdmOMReskMitukontot::SetKontoFilter(const QString& value) {
    // Here and in the text setters below the value is only stored. The conditions enter the
    // statements at the next BuildPaisSql.
    setTrimmed(m_kontoFilter, value);
}
void TdmOMReskMitukontot::SetAllkontoFilter(const QString& value) {
    setTrimmed(m_allkontoFilter, value);
}
void TdmOMReskMitukontot::SetValuutaFilter(const QString& value) {
    setTrimmed(m_valuutaFilter, value);
}
void TdmOMReskMitukontot::SetArveFilter(const QString& value) {
    setTrimmed(m_arveFilter, value);
}
// Whether the statements contain :ALG_KUUP at all is decided when they are built, but bindDates
// parses the text anew for each read. After a date change, call BuildPaisSql before moving a
// cursor, or the levels will mix two periods.
void TdmOMReskMitukontot::SetAlgKuupaev(const QString& value) {
    setTrimmed(m_algKuupaev, value);
}
void TdmOMReskMitukontot::SetLoppKuupaev(const QString& value) {
    setTrimmed(m_loppKuupaev, value);
}

void TdmOMReskMitukontot::SetLepingFilter(const QString& value) {
    const QString t = value.trimmed();
    if (t.isEmpty()) {
        m_lepingFilter.clear();
        // The text and the number are cleared together. The empty optional means "any contract",
        // which differs from the number 0 that the statements use for rows without a contract.
        m_lepingId.reset();
        return;
    }
    // The contract goes into the statements as a bound number, so anything
    // else is refused here rather than reaching them.
    bool ok = false;
    const int id = t.toInt(&ok);
    if (!ok)
        throw zq::util::EZQError(QStringLiteral("Lepingu valik \"%1\" ei ole lepingu number").arg(t));
    // Stored only after the conversion succeeded, so a refused text leaves the previous contract
    // in force. For example, " 42 " is kept as "42" with the number 42, while "42a" raises and
    // changes nothing.
    m_lepingFilter = t;
    m_lepingId = id;
}

// The totals rows are built from the intervals, so Rebuild has to follow each refill. It runs on
// the failure path too, because ComputeVolad hands both objects to the totals together and they
// must describe the same intervals.
void TdmOMReskMitukontot::SetMurdePaevad(const QString& value) {
    m_murdePaevad = value;
    m_intervals.Clear();
    try {
        FillVahemikud(m_intervals, value);
    } catch (...) {
        // The intervals read so far stay, and the totals rows with them.
        m_koond.Rebuild(m_intervals);
        throw;
    }
    m_koond.Rebuild(m_intervals);
}

void TdmOMReskMitukontot::SetParams(const QString& kontoFilter, const QString& allkontoFilter,
                                    const QString& valuutaFilter, const QString& arveFilter,
                                    const QString& algKuupaev, const QString& loppKuupaev, int suund,
                                    int sorteeri, int saldoValik, double viiviseMaar,
                                    const QString& murdePaevad, const QString& lepingFilter,
                                    bool ainultLepinguta) {
    // The values are applied one by one, not as a unit. If the interval or contract text raises,
    // the values before it are already stored and those after it keep their old state. Nothing is
    // read from here; the caller follows up with BuildPaisSql.
    SetKontoFilter(kontoFilter);
    SetAllkontoFilter(allkontoFilter);
    SetValuutaFilter(valuutaFilter);
    SetArveFilter(arveFilter);
    SetAlgKuupaev(algKuupaev);
    SetLoppKuupaev(loppKuupaev);
    SetSuund(suund);
    SetSorteeri(sorteeri);
    SetSaldoValik(saldoValik);
    SetViiviseMaar(viiviseMaar);
    SetMurdePaevad(murdePaevad);
    SetLepingFilter(lepingFilter);
    SetAinultLepinguta(ainultLepinguta);
}

QDate TdmOMReskMitukontot::AlgKuupaevDate() const {
    return parseDate(m_algKuupaev);
}
QDate TdmOMReskMitukontot::LoppKuupaevDate() const {
    return parseDate(m_loppKuupaev);
}

// Direction 1 requests on the debit side and direction 0 on the credit side. Any other direction
// raises, so no statement is built on a guessed column.
QString TdmOMReskMitukontot::GetKysitudSumma() const {
    if (m_suund == 1)
        return QStringLiteral("D_SUM_VAL");
    if (m_suund == 0)
        return QStringLiteral("K_SUM_VAL");
    throw zq::util::EZQError(QStringLiteral("Ootamatu suund funktsioonis GetKysitudSumma"));
}

// Must stay the exact opposite of GetKysitudSumma. If both named the same column, every balance
// would come out as zero.
QString TdmOMReskMitukontot::GetMakstudSumma() const {
    if (m_suund == 1)
        return QStringLiteral("K_SUM_VAL");
    if (m_suund == 0)
        return QStringLiteral("D_SUM_VAL");
    throw zq::util::EZQError(QStringLiteral("Ootamatu suund funktsioonis GetMakstudSumma"));
}

// --- statements --------------------------------------------------------------

QString TdmOMReskMitukontot::balanceExpression() const {
    // Requested minus paid up to the end date. :LOPP_PIIR is bound as the day after that date. The
    // expression is written out in full because it serves in HAVING as well as in the select list,
    // and standard SQL does not let HAVING refer to a select alias.
    return QStringLiteral("(SUM(  IS_TRANS_BEFORE (KANDE_READ.") + GetKysitudSumma() +
           QStringLiteral(", KANDE_READ.KANDE_KUUP, :LOPP_PIIR))) - (SUM(  IS_TRANS_BEFORE (KANDE_READ.") +
           GetMakstudSumma() + QStringLiteral(", KANDE_READ.KANDE_KUUP, :LOPP_PIIR)))");
}

// Gives the five amount columns shared by the partner, contract and account statements. readSums
// fetches them by name, while the ORDER BY clauses count on the balance being the fifth and last,
// so neither names nor order may change alone.
QStringList TdmOMReskMitukontot::sumLines() const {
    const QString r = GetKysitudSumma();
    const QString p = GetMakstudSumma();
    auto sum = [](const QString& col, const QString& limit, const QString& name) -> QString {
        return QStringLiteral("SUM(  IS_TRANS_BEFORE (KANDE_READ.") + col +
               QStringLiteral(", KANDE_READ.KANDE_KUUP, ") + limit + QStringLiteral(")) AS ") + name +
               QLatin1Char(',');
    };
    QStringList lines;
    if (!m_algKuupaev.isEmpty()) {
        lines << sum(r, QStringLiteral(":ALG_KUUP"), QStringLiteral("KYSITUD_ENNE"))
              << sum(p, QStringLiteral(":ALG_KUUP"), QStringLiteral("MAKSTUD_ENNE"));
    } else {
        // Without a start date there is no opening balance. The constants keep the column count
        // and names intact, and :ALG_KUUP does not occur, so bindDates leaves it out.
        lines << QStringLiteral("0 AS KYSITUD_ENNE,") << QStringLiteral("0 AS MAKSTUD_ENNE,");
    }
    // The balance line carries no comma because FROM follows it directly in each statement.
    lines << sum(r, QStringLiteral(":LOPP_PIIR"), QStringLiteral("KYSITUD_LOPUKS"))
          << sum(p, QStringLiteral(":LOPP_PIIR"), QStringLiteral("MAKSTUD_LOPUKS"))
          << balanceExpression() + QStringLiteral(" AS SALDO_LOPUKS");
    return lines;
}

// The condition applies to the groups of each level separately. Take a partner with one contract
// at 100 and another at -40: the partner's balance is 60, so choice 1 lists the partner but only
// the first contract under it, and choice 2 leaves the partner out. An empty result means no
// restriction.
QString TdmOMReskMitukontot::havingLine() const {
    switch (m_saldoValik) {
    case 1:
        return QStringLiteral("HAVING ") + balanceExpression() + QStringLiteral(" > 0");
    case 2:
        return QStringLiteral("HAVING ") + balanceExpression() + QStringLiteral(" < 0");
    case 3:
        return QStringLiteral("HAVING ") + balanceExpression() + QStringLiteral(" <> 0");
    default:
        return {};
    }
}

// The typed criteria as conditions. Account numbers and currencies become
// quoted literals; sub-account and invoice numbers must be whole numbers,
// so a text that tries to close the bracket is refused by the guard.
QStringList TdmOMReskMitukontot::filterLines(bool withAllkonto, bool withValuuta) const {
    QStringList lines;
    // The brackets hold an expression with several alternatives together. Without them an OR
    // inside one criterion would escape the ANDs around it and let in rows the other conditions
    // exclude.
    auto add = [&lines](const QString& cond) {
        if (!cond.isEmpty())
            lines << QStringLiteral("AND (") + cond + QLatin1Char(')');
    };
    if (!m_kontoFilter.isEmpty())
        add(zq::util::FilterExprToSql(m_kontoFilter, kRead + QStringLiteral("KONTO_NR"), true));
    if (withAllkonto && !m_allkontoFilter.isEmpty())
        add(subledger::AllkontoFilter(m_allkontoFilter, kRead + QStringLiteral("ALLKONTO_NR")));
    if (withValuuta && !m_valuutaFilter.isEmpty())
        add(zq::util::FilterExprToSql(m_valuutaFilter, kRead + QStringLiteral("VAL_KOOD"), true));
    if (!m_arveFilter.isEmpty())
        add(subledger::ArveFilter(m_arveFilter, kRead + QStringLiteral("ARVE_ID")));
    return lines;
}

// Builds the movements of one side for one account, contract, partner and currency. The column
// arrives already qualified and comes from the two side functions, never from typed text. A
// contract parameter of 0 selects the rows whose contract is null.
void TdmOMReskMitukontot::BuildReadSql(QStringList& lines, const QString& column) {
    lines.clear();
    lines << QStringLiteral("SELECT KANDE_READ.REA_ID,") << QStringLiteral("KANDE_READ.HEAD_ID,")
          << QStringLiteral("KANDE_READ.PROJEKT_ID,") << column + QStringLiteral(" AS SUMMA, ")
          << QStringLiteral("LINK_STR_250(KANDE_READ.REA_SELGITUS, ' : ', KANDE_HEAD.KANDE_SELGITUS, 250) AS "
                            "SELGITUS,")
          << QStringLiteral("KANDE_READ.KANDE_NR,") << QStringLiteral("KANDE_READ.DOK_KUUP,")
          << QStringLiteral("KANDE_READ.MAKSE_KUUP,") << QStringLiteral("KANDE_READ.DOK_TYYP,")
          << QStringLiteral("KANDE_READ.TEH_LIIK,") << QStringLiteral("KANDE_READ.DOK_NR,")
          << QStringLiteral("KANDE_READ.RES_KUUP,") << QStringLiteral("KANDE_READ.DOK_TEG_NR")
          << QStringLiteral("FROM KANDE_HEAD")
          << QStringLiteral("JOIN KANDE_READ ON KANDE_READ.HEAD_ID = KANDE_HEAD.HEAD_ID")
          << QStringLiteral("WHERE KANDE_HEAD.STATE = 0")
          // The amount columns default to 0 here, so the other side's rows
          // are left out by their zero as well as by an empty amount.
          << QStringLiteral("AND ") + column + QStringLiteral(" IS NOT NULL AND ") + column +
                 QStringLiteral(" <> 0")
          << QStringLiteral("AND KANDE_READ.KONTO_NR = :KONTO_NR")
          << QStringLiteral("AND KANDE_READ.ALLKONTO_NR = :KOOD")
          << QStringLiteral("AND ( KANDE_READ.LEPING_ID IS NULL  AND  :LEPING_ID = 0  OR "
                            "KANDE_READ.LEPING_ID = :LEPING_ID)")
          << QStringLiteral("AND KANDE_READ.VAL_KOOD = :VAL_KOOD");
    // Movements before the start date are left out because settlement receives them summed up as
    // the opening amounts. Without a start date those amounts are 0 and all movements up to the
    // end are read, so nothing counts twice either way.
    if (!m_algKuupaev.isEmpty())
        lines << QStringLiteral("AND KANDE_HEAD.KANDE_KUUP >= :ALG_KUUP");
    lines << QStringLiteral("AND KANDE_HEAD.KANDE_KUUP <= :LOPP_KUUP")
          << QStringLiteral("ORDER BY KANDE_READ.RES_KUUP");
}

void TdmOMReskMitukontot::BuildPaisSql() {
    // Every date must read before anything is built; an unreadable text
    // raises the parser's message and nothing is reopened.
    (void)AlgKuupaevDate();
    // The start date may be missing, but each level's statement is limited by the end date, so
    // building stops without one.
    if (!LoppKuupaevDate().isValid())
        throw zq::util::EZQError(QStringLiteral("Reskontro lõppkuupäev on määramata"));
    // What is pending on the report's transaction is kept before the new
    // reading; the reading's statements start the transaction when none is.
    if (m_trAruanne->isActive())
        m_trAruanne->commitRetaining();

    m_allkontoNimiSql = {
        QStringLiteral("select allkonto_nimi from allkontod where allkonto_nr = :allkonto_nr")};
    // Sub-accounts belong to accounts, so one number can have names under several of them. The
    // account criterion narrows the lookup to the accounts reported on; OpenPais takes the first
    // name found.
    if (!m_kontoFilter.isEmpty())
        m_allkontoNimiSql << QStringLiteral("AND (") +
                                 zq::util::FilterExprToSql(m_kontoFilter,
                                                           QStringLiteral("ALLKONTOD.KONTO_NR"), true) +
                                 QLatin1Char(')');

    const QStringList sums = sumLines();
    const QStringList filters = filterLines(true, true);
    const QString having = havingLine();

    m_paisSql = {QStringLiteral("SELECT"), QStringLiteral("KANDE_READ.ALLKONTO_NR AS KOOD,"),
                 QStringLiteral("KANDE_READ.VAL_KOOD AS VAL_KOOD,")};
    m_paisSql << sums << QStringLiteral("FROM KANDE_READ") << QStringLiteral("WHERE KANDE_READ.STATE =0")
              << filters;
    // The choice "only without a contract" takes precedence over a chosen contract number, here
    // and in the contract statement below.
    if (m_ainultLepinguta)
        m_paisSql << QStringLiteral("AND KANDE_READ.LEPING_ID IS NULL");
    else if (m_lepingId)
        m_paisSql << QStringLiteral("AND KANDE_READ.LEPING_ID = :LEPING_FILTER");
    // The numbers refer to the sub-account and the currency. A column inserted before the sums
    // would shift the grouping.
    m_paisSql << QStringLiteral("GROUP BY 1, 2");
    if (!having.isEmpty())
        m_paisSql << having;

    // Contracts of the head row; the accounts' and movements' filters omit
    // the sub-account and currency criteria, which the parameters fix.
    const QStringList detailFilters = filterLines(false, false);
    // The split only decides where a condition stands in the text. Both lists are joined with AND,
    // so the rows selected are the same.
    QStringList kontoLine, arveLine;
    for (const QString& line : detailFilters) {
        if (line.contains(QStringLiteral("KANDE_READ.ARVE_ID")))
            arveLine << line;
        else
            kontoLine << line;
    }
    // Built from up to two halves: real contracts, and the rows without one as a single contract
    // numbered 0. With contract 42 chosen only the first half is built, with "only without a
    // contract" only the second, and with neither both are joined by UNION.
    m_lepingudSql.clear();
    if (!m_ainultLepinguta) {
        m_lepingudSql << QStringLiteral("SELECT") << QStringLiteral("KANDE_READ.ALLKONTO_NR AS KOOD,")
                      << QStringLiteral("KANDE_READ.VAL_KOOD AS VAL_KOOD,")
                      << QStringLiteral("LEPING.NIMI AS LEPING_NIMI,")
                      << QStringLiteral("LEPING.LEPING_ID AS LEPING_ID,") << sums
                      << QStringLiteral("FROM KANDE_READ")
                      << QStringLiteral("JOIN LEPING ON LEPING.LEPING_ID = KANDE_READ.LEPING_ID")
                      << QStringLiteral("WHERE KANDE_READ.STATE =0")
                      << QStringLiteral("AND KANDE_READ.LEPING_ID IS NOT NULL") << kontoLine
                      << QStringLiteral("AND KANDE_READ.ALLKONTO_NR = :KOOD")
                      << QStringLiteral("AND KANDE_READ.VAL_KOOD = :VAL_KOOD") << arveLine;
        if (m_lepingId)
            m_lepingudSql << QStringLiteral("AND KANDE_READ.LEPING_ID = :LEPING_FILTER");
        m_lepingudSql << QStringLiteral("GROUP BY 1, 2, 3, 4");
        if (!having.isEmpty())
            m_lepingudSql << having;
    }
    if (!m_lepingId || m_ainultLepinguta) {
        if (!m_ainultLepinguta)
            m_lepingudSql << QStringLiteral("UNION");
        // Has to match the first half column by column, since UNION pairs them by position. The
        // cast gives the fixed name a definite type next to LEPING.NIMI.
        m_lepingudSql << QStringLiteral("SELECT") << QStringLiteral("KANDE_READ.ALLKONTO_NR AS KOOD,")
                      << QStringLiteral("KANDE_READ.VAL_KOOD AS VAL_KOOD,")
                      << QStringLiteral("CAST('MÄÄRAMATA' AS VARCHAR(100)) AS LEPING_NIMI,")
                      << QStringLiteral("0 AS LEPING_ID,") << sums << QStringLiteral("FROM KANDE_READ")
                      << QStringLiteral("WHERE KANDE_READ.STATE =0")
                      << QStringLiteral("AND KANDE_READ.LEPING_ID IS NULL") << kontoLine
                      << QStringLiteral("AND KANDE_READ.ALLKONTO_NR = :KOOD")
                      << QStringLiteral("AND KANDE_READ.VAL_KOOD = :VAL_KOOD") << arveLine
                      << QStringLiteral("GROUP BY 1, 2, 3, 4");
        if (!having.isEmpty())
            m_lepingudSql << having;
    }
    // Sorts by output position: 3 is the contract name, 4 its number and 9 the balance, that is
    // four key columns, four sums and then the balance. Any other sort choice adds no ORDER BY.
    static const QStringList lepingOrder = {QStringLiteral("ORDER BY 3"), QStringLiteral("ORDER BY 4"),
                                            QStringLiteral("ORDER BY 9")};
    if (m_sorteeri >= 0 && m_sorteeri < 3)
        m_lepingudSql << lepingOrder[m_sorteeri];

    // Joins the chart of accounts for the name. The contract is compared the same way as in the
    // movements: 0 stands for a null contract, so the account rows under the contract numbered 0
    // are found too.
    m_kontodSql = {QStringLiteral("SELECT"), QStringLiteral("KANDE_READ.ALLKONTO_NR AS KOOD,"),
                   QStringLiteral("KANDE_READ.LEPING_ID AS LEPING_ID,"),
                   QStringLiteral("KANDE_READ.KONTO_NR,"), QStringLiteral("KONTOPLAAN.KONTO_NIMI,")};
    m_kontodSql << sums << QStringLiteral("FROM KANDE_READ")
                << QStringLiteral("JOIN KONTOPLAAN ON KONTOPLAAN.KONTO_NR = KANDE_READ.KONTO_NR")
                << QStringLiteral("WHERE KANDE_READ.STATE =0")
                << QStringLiteral("AND ( KANDE_READ.LEPING_ID IS NULL  AND  :LEPING_ID = 0  OR "
                                  "KANDE_READ.LEPING_ID = :LEPING_ID)")
                << kontoLine << QStringLiteral("AND KANDE_READ.ALLKONTO_NR = :KOOD")
                << QStringLiteral("AND KANDE_READ.VAL_KOOD = :VAL_KOOD") << arveLine
                << QStringLiteral("GROUP BY 1, 2, 3, 4");
    if (!having.isEmpty())
        m_kontodSql << having;
    // Position 4 is the account name, 3 the account number and 9 the balance. Name and number
    // stand the other way round than in the contract statement.
    static const QStringList kontoOrder = {QStringLiteral("ORDER BY 4"), QStringLiteral("ORDER BY 3"),
                                           QStringLiteral("ORDER BY 9")};
    if (m_sorteeri >= 0 && m_sorteeri < 3)
        m_kontodSql << kontoOrder[m_sorteeri];

    BuildReadSql(m_kysimisedSql, kRead + GetKysitudSumma());
    BuildReadSql(m_maksmisedSql, kRead + GetMakstudSumma());

    const bool saved = m_suppress;
    m_suppress = true;
    // The old rows go before the new read, so if opening the partner statement raises, the levels
    // are empty rather than showing rows of the previous selection beside the new statements.
    clearRows();
    m_suppress = saved;
    OpenPais();
}

void TdmOMReskMitukontot::clearRows() {
    m_liikumised.clear();
    m_pais.clear();
    m_lepingud.clear();
    m_kontod.clear();
    // The indexes are reset together with the vectors, because the loaders use a non-negative
    // index without checking it against the size.
    m_paisIndex = m_lepinguIndex = m_kontoIndex = -1;
}

// Which parameters a statement has depends on the selection, so each is bound only where it
// occurs. LOPP_PIIR is the day after the end date and serves as the limit in the sums, while
// LOPP_KUUP is the end date itself for the movements' "<=" comparison.
void TdmOMReskMitukontot::bindDates(zq::db::Query& q) const {
    if (q.hasParam(QStringLiteral("ALG_KUUP")))
        q.setParam(QStringLiteral("ALG_KUUP"), AlgKuupaevDate());
    const QDate end = LoppKuupaevDate();
    if (q.hasParam(QStringLiteral("LOPP_PIIR")))
        q.setParam(QStringLiteral("LOPP_PIIR"), end.addDays(1));
    if (q.hasParam(QStringLiteral("LOPP_KUUP")))
        q.setParam(QStringLiteral("LOPP_KUUP"), end);
    // The statements contain this parameter only if a contract was chosen when they were built.
    if (q.hasParam(QStringLiteral("LEPING_FILTER")))
        q.setParam(QStringLiteral("LEPING_FILTER"), m_lepingId.value_or(0));
}

void TdmOMReskMitukontot::readSums(zq::db::Query& q, ReskSummad& s) const {
    s.KYSITUD_ENNE = decimalOf(q.value(QStringLiteral("KYSITUD_ENNE")));
    s.MAKSTUD_ENNE = decimalOf(q.value(QStringLiteral("MAKSTUD_ENNE")));
    s.KYSITUD_LOPUKS = decimalOf(q.value(QStringLiteral("KYSITUD_LOPUKS")));
    s.MAKSTUD_LOPUKS = decimalOf(q.value(QStringLiteral("MAKSTUD_LOPUKS")));
    s.SALDO_LOPUKS = decimalOf(q.value(QStringLiteral("SALDO_LOPUKS")));
}

bool TdmOMReskMitukontot::OpenPais() {
    // Keeps loadKontod from settling the first account during the cascade. ComputeKoond settles
    // each account afterwards by calling ComputeVolad directly, which the flag does not stop.
    m_suppress = true;
    struct Restore {
        bool& flag;
        ~Restore() { flag = false; }
    } restore{m_suppress};

    zq::db::Query nimi(*m_trAruanne, m_allkontoNimiSql.join(QLatin1Char('\n')));
    // Prepared once and run again for each partner row with only the number changed.
    nimi.prepare();
    zq::db::Query q(*m_trAruanne, m_paisSql.join(QLatin1Char('\n')));
    bindDates(q);
    q.open();
    m_pais.clear();
    while (q.next()) {
        ReskPaisRida row;
        row.KOOD = q.value(QStringLiteral("KOOD")).toInt();
        row.VAL_KOOD = q.value(QStringLiteral("VAL_KOOD")).toString().trimmed();
        readSums(q, row);
        // Example: 500 requested and 300 paid before the period give an opening balance of 200.
        // With 900 and 450 by the end, the closing balance is 450, the change over the period 250,
        // and the period's own amounts are 400 requested and 150 paid, which again differ by 250.
        row.ALGSALDO = row.KYSITUD_ENNE - row.MAKSTUD_ENNE;
        row.PER_SALDO = row.SALDO_LOPUKS - row.ALGSALDO;
        row.KYSITUD_PERIOODIL = row.KYSITUD_LOPUKS - row.KYSITUD_ENNE;
        row.MAKSTUD_PERIOODIL = row.MAKSTUD_LOPUKS - row.MAKSTUD_ENNE;
        nimi.setParam(QStringLiteral("ALLKONTO_NR"), row.KOOD);
        nimi.open();
        // A partner without a matching name keeps an empty NIMI and still gets its row.
        if (nimi.next())
            row.NIMI = nimi.value(0).toString().trimmed();
        nimi.close();
        m_pais.push_back(std::move(row));
    }
    q.close();

    // Sorted in memory because the names come from a separate lookup and the partner statement has
    // no ORDER BY. The stable sort leaves rows with equal keys in the order they were read.
    switch (m_sorteeri) {
    case 0:
        std::stable_sort(m_pais.begin(), m_pais.end(),
                         [](const ReskPaisRida& a, const ReskPaisRida& b) { return a.NIMI < b.NIMI; });
        break;
    case 1:
        std::stable_sort(m_pais.begin(), m_pais.end(),
                         [](const ReskPaisRida& a, const ReskPaisRida& b) { return a.KOOD < b.KOOD; });
        break;
    case 2:
        std::stable_sort(m_pais.begin(), m_pais.end(), [](const ReskPaisRida& a, const ReskPaisRida& b) {
            return a.SALDO_LOPUKS < b.SALDO_LOPUKS;
        });
        break;
    default:
        break;
    }

    // The cursor must be set before loadLepingud, which reads the contracts of the row it points
    // to. With no partners the same call empties the lower levels.
    m_paisIndex = m_pais.empty() ? -1 : 0;
    loadLepingud();
    ComputeKoond();
    return true;
}

void TdmOMReskMitukontot::loadLepingud() {
    m_lepingud.clear();
    m_lepinguIndex = -1;
    if (m_paisIndex >= 0 && !m_lepingudSql.isEmpty()) {
        const ReskPaisRida& head = m_pais[std::size_t(m_paisIndex)];
        zq::db::Query q(*m_trAruanne, m_lepingudSql.join(QLatin1Char('\n')));
        bindDates(q);
        q.setParam(QStringLiteral("KOOD"), head.KOOD);
        q.setParam(QStringLiteral("VAL_KOOD"), head.VAL_KOOD);
        q.open();
        while (q.next()) {
            ReskLepinguRida row;
            row.KOOD = q.value(QStringLiteral("KOOD")).toInt();
            row.VAL_KOOD = q.value(QStringLiteral("VAL_KOOD")).toString().trimmed();
            row.LEPING_NIMI = q.value(QStringLiteral("LEPING_NIMI")).toString().trimmed();
            row.LEPING_ID = q.value(QStringLiteral("LEPING_ID")).toInt();
            readSums(q, row);
            m_lepingud.push_back(std::move(row));
        }
        if (!m_lepingud.empty())
            m_lepinguIndex = 0;
    }
    // Called even when no contract was found, so that the accounts of the previous partner do not
    // stay under an empty level.
    loadKontod();
}

void TdmOMReskMitukontot::loadKontod() {
    m_kontod.clear();
    m_kontoIndex = -1;
    if (m_lepinguIndex >= 0) {
        const ReskLepinguRida& leping = m_lepingud[std::size_t(m_lepinguIndex)];
        zq::db::Query q(*m_trAruanne, m_kontodSql.join(QLatin1Char('\n')));
        bindDates(q);
        q.setParam(QStringLiteral("KOOD"), leping.KOOD);
        // The currency comes from the partner row, so this relies on m_paisIndex being valid
        // whenever a contract is current.
        q.setParam(QStringLiteral("VAL_KOOD"), m_pais[std::size_t(m_paisIndex)].VAL_KOOD);
        q.setParam(QStringLiteral("LEPING_ID"), leping.LEPING_ID);
        q.open();
        while (q.next()) {
            ReskKontoRida row;
            row.KOOD = q.value(QStringLiteral("KOOD")).toInt();
            // A null contract reads as 0 here, which is the value the movement statements expect
            // for rows without a contract.
            row.LEPING_ID = q.value(QStringLiteral("LEPING_ID")).toInt();
            row.KONTO_NR = q.value(QStringLiteral("KONTO_NR")).toString().trimmed();
            row.KONTO_NIMI = q.value(QStringLiteral("KONTO_NIMI")).toString().trimmed();
            readSums(q, row);
            m_kontod.push_back(std::move(row));
        }
        if (!m_kontod.empty())
            m_kontoIndex = 0;
    }
    // Opening the accounts moves onto the first one, which settles it
    // unless a head load or totals pass is running.
    if (!m_suppress && !m_koondPass)
        ComputeVolad();
}

// An index out of range is ignored and the cursor stays. The cascade runs suppressed because
// ComputeKoond settles all accounts right after; otherwise the first account would be read and
// settled twice.
void TdmOMReskMitukontot::SetPaisIndex(int index) {
    if (index < 0 || index >= int(m_pais.size()))
        return;
    m_paisIndex = index;
    const bool saved = m_suppress;
    m_suppress = true;
    loadLepingud();
    m_suppress = saved;
    if (!m_suppress)
        ComputeKoond();
}

// Loads the accounts of the contract and, through loadKontod, settles the first one. The totals
// stay as they are, since they cover all the partner's contracts and not just the current one.
void TdmOMReskMitukontot::SetLepinguIndex(int index) {
    if (index < 0 || index >= int(m_lepingud.size()))
        return;
    m_lepinguIndex = index;
    loadKontod();
}

// Only the movements and interval sums change with the account, so no level is reloaded.
void TdmOMReskMitukontot::SetKontoIndex(int index) {
    if (index < 0 || index >= int(m_kontod.size()))
        return;
    m_kontoIndex = index;
    if (!m_suppress && !m_koondPass)
        ComputeVolad();
}

// Runs one side's statement for the account under the cursor. Both the account and the partner
// index must be valid; ComputeVolad checks the account before calling.
std::vector<ReskLiikumine> TdmOMReskMitukontot::readMovements(const QStringList& sql) {
    const ReskKontoRida& konto = m_kontod[std::size_t(m_kontoIndex)];
    zq::db::Query q(*m_trAruanne, sql.join(QLatin1Char('\n')));
    bindDates(q);
    q.setParam(QStringLiteral("KONTO_NR"), konto.KONTO_NR.trimmed());
    q.setParam(QStringLiteral("KOOD"), konto.KOOD);
    q.setParam(QStringLiteral("LEPING_ID"), konto.LEPING_ID);
    q.setParam(QStringLiteral("VAL_KOOD"), m_pais[std::size_t(m_paisIndex)].VAL_KOOD.trimmed());
    q.open();
    std::vector<ReskLiikumine> rows;
    while (q.next()) {
        ReskLiikumine m;
        m.REA_ID = q.value(QStringLiteral("REA_ID")).toInt();
        m.HEAD_ID = q.value(QStringLiteral("HEAD_ID")).toInt();
        m.SUMMA = decimalOf(q.value(QStringLiteral("SUMMA")));
        m.SELGITUS = q.value(QStringLiteral("SELGITUS")).toString();
        m.KANDE_NR = q.value(QStringLiteral("KANDE_NR")).toInt();
        m.DOK_KUUP = q.value(QStringLiteral("DOK_KUUP")).toDate();
        // A row without a due date is due on its document date.
        m.RES_KUUP = q.value(QStringLiteral("RES_KUUP")).toDate();
        if (!m.RES_KUUP.isValid())
            m.RES_KUUP = m.DOK_KUUP;
        m.DOK_TYYP = q.value(QStringLiteral("DOK_TYYP")).toString().trimmed();
        m.DOK_TEG_NR = q.value(QStringLiteral("DOK_TEG_NR")).toString();
        rows.push_back(std::move(m));
    }
    return rows;
}

// Settles the account under the cursor from its opening amounts and the movements of both sides.
// The interval sums and movements are cleared first, so without a current account nothing of the
// previous one remains.
void TdmOMReskMitukontot::ComputeVolad() {
    m_intervals.ClearSummad();
    m_liikumised.clear();
    if (m_kontoIndex < 0 || m_kontoIndex >= int(m_kontod.size()))
        return;
    const ReskKontoRida& konto = m_kontod[std::size_t(m_kontoIndex)];
    SettlementInput input;
    input.kysimised = readMovements(m_kysimisedSql);
    input.maksmised = readMovements(m_maksmisedSql);
    input.kysitudEnne = konto.KYSITUD_ENNE;
    input.makstudEnne = konto.MAKSTUD_ENNE;
    input.loppKuupaev = LoppKuupaevDate();
    input.viiviseMaar = zq::Decimal::fromDouble(m_viiviseMaar, 6);
    input.viivisega = IsViivisegaKonto(konto.KONTO_NR.trimmed());
    SettlementTotals totals;
    m_liikumised = SettleAccount(input, m_intervals, totals);
    // Added only during the totals pass, otherwise each cursor move would count an account again.
    // It has to happen now, as the next ComputeVolad clears the interval sums.
    if (m_koondPass)
        m_koond.Add(totals, m_intervals);
}

// Rebuilds the totals of the current partner by walking its contracts and their accounts. Each
// account costs two movement reads, so the time grows with the number of accounts. The flag is
// reset on leaving, also when a read raises.
void TdmOMReskMitukontot::ComputeKoond() {
    m_koondPass = true;
    struct Restore {
        bool& flag;
        ~Restore() { flag = false; }
    } restore{m_koondPass};
    m_koond.ClearSaldod();
    m_liikumised.clear();
    // From the last contract and account to the first, so the walk ends on
    // the row under the cursor and its movements stay shown.
    for (int l = int(m_lepingud.size()) - 1; l >= 0; --l) {
        // loadKontod takes its contract from the index, so the index has to move first. During the
        // pass it does not settle by itself, which leaves exactly one settlement per account to
        // the inner loop.
        m_lepinguIndex = l;
        loadKontod();
        for (int k = int(m_kontod.size()) - 1; k >= 0; --k) {
            m_kontoIndex = k;
            ComputeVolad();
        }
    }
}

} // namespace zq::subledger
