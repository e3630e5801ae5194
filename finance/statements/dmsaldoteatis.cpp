/*
 * Writes and runs the SQL behind balance confirmations: a list of partners, and for the current
 * partner the sums per currency on the "meie" and "nende" sides. BuildSql turns the public members
 * into three statements, OpenData runs them, and after that a move in the partner list reopens the
 * balances. BuildSql has to come before OpenData whenever accounts, sub-accounts, sides, choice or
 * sorting change. The date and the partner are bound at opening instead. m_opening keeps the
 * change signals from opening balances while the queries are being opened or closed.
 */
#include "finance/statements/dmsaldoteatis.h"

#include "core/db/datasource.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"

namespace zq::statements {

namespace {

const QString SaldoAmountFormat = QStringLiteral("### ### ### ### ##0.00");
// The same name is written into the statements after a colon and used to bind the value, so both
// must change together.
const QString DateParam = QStringLiteral("ARVESTUS_KUUP");

// The HAVING lines of a side's partner sub-query. The receivable side's
// debts are the liability side's prepayments and the other way round.
QStringList havingLines(int valik, bool meie) {
    // Credit exceeds debit, or there is only credit. The second line is needed because a
    // comparison with a null sum is not true: credit 100 against debit 40 passes the first line,
    // credit 100 with no debit at all passes the second. The outer bracket opened in the first
    // line closes in the last, so the lines belong together.
    const QStringList kredit = {
        QStringLiteral("HAVING ((SUM(K_SUM_VAL) > SUM(D_SUM_VAL) AND SUM(K_SUM_VAL) IS NOT NULL AND "
                       "SUM(D_SUM_VAL)  IS NOT NULL)"),
        QStringLiteral("OR(SUM(K_SUM_VAL) IS NOT NULL AND SUM(D_SUM_VAL)  IS NULL))")};
    const QStringList deebet = {
        QStringLiteral("HAVING ((SUM(D_SUM_VAL) > SUM(K_SUM_VAL) AND SUM(D_SUM_VAL) IS NOT NULL AND "
                       "SUM(K_SUM_VAL)  IS NOT NULL)"),
        QStringLiteral("OR(SUM(D_SUM_VAL) IS NOT NULL AND SUM(K_SUM_VAL)  IS NULL))")};
    switch (valik) {
    case 0:
        // Balanced partners count too: debit 50 and credit 50 satisfies this, though not the other
        // choices.
        return {QStringLiteral("HAVING ((SUM(K_SUM_VAL) IS NOT NULL) OR (SUM(D_SUM_VAL) IS NOT NULL))")};
    case 1:
        return meie ? kredit : deebet;
    case 2:
        return meie ? deebet : kredit;
    case 3:
        // Unequal sums, or a sum on one side only. The two null cases are spelled out because <>
        // with a null is not true.
        return {meie ? QStringLiteral("HAVING ((SUM(K_SUM_VAL) <> SUM(D_SUM_VAL) AND SUM(K_SUM_VAL) IS NOT "
                                      "NULL AND SUM(D_SUM_VAL) IS NOT NULL)")
                     : QStringLiteral("HAVING ((SUM(D_SUM_VAL) <> SUM(K_SUM_VAL) AND SUM(D_SUM_VAL) IS NOT "
                                      "NULL AND SUM(K_SUM_VAL) IS NOT NULL)"),
                QStringLiteral("OR (SUM(K_SUM_VAL) IS NULL AND SUM(D_SUM_VAL) IS NOT NULL)"),
                QStringLiteral("OR (SUM(K_SUM_VAL) IS NOT NULL AND SUM(D_SUM_VAL) IS NULL))")};
    default:
        // No HAVING at all: EXISTS then holds for a partner with any matching row up to the date.
        return {};
    }
}

// Account numbers are texts: always quoted literals.
QString kontoCondition(const QString& kontod, const QString& column) {
    return zq::util::FilterExprToSql(kontod, column, true, zq::util::fvkText);
}

// Text of blanks alone counts as missing. Both statement builders call this first, so no condition
// is ever built from an empty account filter.
void requireKontod(const QString& kontod, bool meie) {
    if (!kontod.trimmed().isEmpty())
        return;
    throw zq::util::EZQError(
        meie ? QStringLiteral("Kontod 'Meie võlg' kohustuslikud kui soovid näha meie võlga")
             : QStringLiteral("Kontod 'Nende võlg' kohustuslikud kui soovid näha võlgu meile"));
}

// Writes one side's SELECT. DISTINCT is there because the same sub-account may stand under several
// of the chosen accounts. The sub-query groups by currency, so a partner is listed as soon as one
// currency meets the HAVING condition: 100 owed in EUR is enough even if USD is balanced, and
// currencies are never set off against each other.
QStringList partnerBlock(const QString& kontod, const QString& allkontod, int valik, bool meie) {
    requireKontod(kontod, meie);
    QStringList sql;
    sql << QStringLiteral("SELECT DISTINCT ALLKONTOD.ALLKONTO_NR,ALLKONTOD.ALLKONTO_NIMI")
        << QStringLiteral("FROM ALLKONTOD") << QStringLiteral("WHERE")
        << QLatin1Char('(') + kontoCondition(kontod, QStringLiteral("ALLKONTOD.KONTO_NR")) + QLatin1Char(')');
    // Sub-account numbers are integers: the converter refuses anything else.
    if (!allkontod.trimmed().isEmpty())
        sql << QStringLiteral("AND (") +
                   zq::util::FilterExprToSql(allkontod, QStringLiteral("ALLKONTOD.ALLKONTO_NR"),
                                             zq::util::fvkInteger) +
                   QLatin1Char(')');
    // The account condition is repeated on the journal rows, since the link to the partner is by
    // sub-account number alone and would otherwise take in rows of other accounts.
    sql << QStringLiteral("AND EXISTS(")
        << QStringLiteral("SELECT KANDE_READ.ALLKONTO_NR, SUM(KANDE_READ.D_SUM_VAL),")
        << QStringLiteral("SUM(KANDE_READ.K_SUM_VAL), KANDE_READ.VAL_KOOD")
        << QStringLiteral("FROM KANDE_READ") << QStringLiteral("WHERE KANDE_READ.STATE = 0")
        << QStringLiteral("AND KANDE_READ.KANDE_KUUP <= :") + DateParam
        << QStringLiteral("AND (") + kontoCondition(kontod, QStringLiteral("KANDE_READ.KONTO_NR")) +
               QLatin1Char(')')
        << QStringLiteral("AND KANDE_READ.ALLKONTO_NR = ALLKONTOD.ALLKONTO_NR")
        << QStringLiteral("GROUP BY KANDE_READ.ALLKONTO_NR, KANDE_READ.VAL_KOOD");
    sql << havingLines(valik, meie);
    sql << QStringLiteral(")");
    return sql;
}

// SALDO is calculated on the client and is not a column of the statement. The sign depends on the
// side, so that a debt is positive on either: credit 100 and debit 40 give 60 for "meie" and -60
// for the other side.
void setupBalanceQuery(zq::db::QueryDataSet& q, bool meie) {
    q.setReadOnly(true);
    q.addField(QStringLiteral("SALDO"), zq::db::FieldType::Numeric, 0, zq::db::FieldKind::Calculated);
    q.onCalcFields = [meie](zq::db::DataSet& ds) {
        const zq::Decimal d = ds.fieldByName(QStringLiteral("D_SUM_VAL")).asDecimal();
        const zq::Decimal k = ds.fieldByName(QStringLiteral("K_SUM_VAL")).asDecimal();
        ds.fieldByName(QStringLiteral("SALDO")).setValue((meie ? k - d : d - k).toVariant());
    };
    q.afterOpen = [](zq::db::DataSet& ds) {
        for (const char* name : {"D_SUM_VAL", "K_SUM_VAL", "SALDO"})
            if (zq::db::Field* f = ds.findField(QString::fromLatin1(name))) {
                f->setDisplayFormat(SaldoAmountFormat);
                f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
    };
}

} // namespace

// Joins the blocks of the requested sides. UNION drops equal rows, so a partner found on both
// sides with the same number and name appears once. With neither side requested the text is empty,
// which OpenData takes as nothing to read.
QString TdmSaldoTeatis::PartnerSql(const QString& meieKontod, const QString& nendeKontod,
                                   const QString& allkontod, bool meieVolg, bool volgMeile, int valik,
                                   int sorteeri) {
    QStringList sql;
    if (meieVolg)
        sql << partnerBlock(meieKontod, allkontod, valik, true);
    if (meieVolg && volgMeile)
        sql << QStringLiteral("UNION");
    if (volgMeile)
        sql << partnerBlock(nendeKontod, allkontod, valik, false);
    if (sql.isEmpty())
        return {};
    // Sorts by column position, which also works on a UNION: 0 gives ORDER BY 1, the number, and 1
    // gives ORDER BY 2, the name.
    sql << QStringLiteral("ORDER BY ") + QString::number(sorteeri + 1);
    return sql.join(QLatin1Char('\n'));
}

// One row per currency for one partner, without the currencies that balance out. Debit 50 and
// credit 50 gives no row, so a partner listed under choice 0 may have no balance rows.
QString TdmSaldoTeatis::VolgSql(const QString& kontod, bool meie) {
    requireKontod(kontod, meie);
    const QString first = meie ? QStringLiteral("K_SUM_VAL") : QStringLiteral("D_SUM_VAL");
    const QString second = meie ? QStringLiteral("D_SUM_VAL") : QStringLiteral("K_SUM_VAL");
    // The stated return type turns the concatenation into a QString before the lambda ends, also
    // where Qt's + yields a builder expression that only refers to its operands.
    const auto sum = [](const QString& c) -> QString {
        return QStringLiteral("SUM(KANDE_READ.") + c + QLatin1Char(')');
    };
    QStringList sql;
    sql << QStringLiteral(
               "SELECT SUM(KANDE_READ.D_SUM_VAL) AS D_SUM_VAL, SUM(KANDE_READ.K_SUM_VAL) AS K_SUM_VAL,")
        << QStringLiteral("KANDE_READ.VAL_KOOD, VALUUTAD.NIMI")
        << QStringLiteral(
               "FROM KANDE_READ LEFT OUTER JOIN VALUUTAD ON KANDE_READ.VAL_KOOD = VALUUTAD.VAL_KOOD")
        << QStringLiteral("WHERE KANDE_READ.STATE = 0")
        << QStringLiteral("AND (") + kontoCondition(kontod, QStringLiteral("KANDE_READ.KONTO_NR")) +
               QLatin1Char(')')
        << QStringLiteral("AND KANDE_READ.ALLKONTO_NR = :ALLKONTO_NR")
        << QStringLiteral("AND KANDE_READ.KANDE_KUUP <= :") + DateParam
        << QStringLiteral("GROUP BY KANDE_READ.VAL_KOOD, VALUUTAD.NIMI")
        << QStringLiteral("HAVING ((") + sum(first) + QStringLiteral(" <> ") + sum(second) +
               QStringLiteral(")")
        << QStringLiteral("OR(") + sum(first) + QStringLiteral("IS NOT NULL AND ") + sum(second) +
               QStringLiteral(" IS NULL)")
        << QStringLiteral("OR(") + sum(first) + QStringLiteral("IS NULL AND ") + sum(second) +
               QStringLiteral(" IS NOT NULL))")
        << QStringLiteral("ORDER BY 3");
    return sql.join(QLatin1Char('\n'));
}

TdmSaldoTeatis::TdmSaldoTeatis(zq::db::Database& company, QObject* owner)
    : QObject(owner)
    , trAruTrans(std::make_unique<zq::db::Transaction>(company,
                                                       zq::db::TransactionOptions::readCommittedReadOnly())) {
    // The queries start without text and get it from BuildSql.
    quPartnerid = new zq::db::QueryDataSet(*trAruTrans, QString(), this);
    quPartnerid->setReadOnly(true);
    quMeieVolg = new zq::db::QueryDataSet(*trAruTrans, QString(), this);
    quNendeVolg = new zq::db::QueryDataSet(*trAruTrans, QString(), this);
    setupBalanceQuery(*quMeieVolg, true);
    setupBalanceQuery(*quNendeVolg, false);
    dsPartnerid = new zq::db::DataSource(quPartnerid, this);
    dsMeieVolg = new zq::db::DataSource(quMeieVolg, this);
    dsNendeVolg = new zq::db::DataSource(quNendeVolg, this);
    // The balances always follow the current partner.
    const auto current = [this](zq::db::QueryDataSet& q) {
        // Without a current partner the number is bound as null, and an equality with null matches
        // no row, so the balance comes out empty.
        q.setParam(QStringLiteral("ALLKONTO_NR"), quPartnerid->isActive() && !quPartnerid->isEmpty()
                                                      ? quPartnerid->value(QStringLiteral("ALLKONTO_NR"))
                                                      : QVariant());
        q.setParam(DateParam, ArvestusKuup);
    };
    quMeieVolg->beforeOpen = [this, current](zq::db::DataSet&) { current(*quMeieVolg); };
    quNendeVolg->beforeOpen = [this, current](zq::db::DataSet&) { current(*quNendeVolg); };
    quPartnerid->beforeOpen = [this](zq::db::DataSet&) { quPartnerid->setParam(DateParam, ArvestusKuup); };
    connect(quPartnerid, &zq::db::DataSet::scrolled, this, [this] { dsPartneridDataChange(); });
    connect(quPartnerid, &zq::db::DataSet::dataSetChanged, this, [this] { dsPartneridDataChange(); });
}

// Closing happens here because the queries, as children, outlive the member trAruTrans on which
// they read.
TdmSaldoTeatis::~TdmSaldoTeatis() {
    for (zq::db::QueryDataSet* q : {quMeieVolg, quNendeVolg, quPartnerid})
        q->beforeOpen = nullptr;
    CloseData();
}

// PartnerSql is evaluated before any text is replaced, so if it throws, the queries are closed but
// keep their former texts. The date is not part of the texts: after a change of ArvestusKuup
// alone, OpenData is enough.
void TdmSaldoTeatis::BuildSql() {
    quPartnerid->close();
    quMeieVolg->close();
    quNendeVolg->close();
    quPartnerid->setSql(
        PartnerSql(MeieVolaKontod, NendeVolaKontod, Allkontod, MeieVolg, VolgMeile, PartneriValik, Sorteeri));
    // A side that was not asked for gets an empty text, and openBalances leaves such a query
    // closed.
    quMeieVolg->setSql(MeieVolg ? VolgSql(MeieVolaKontod, true) : QString());
    quNendeVolg->setSql(VolgMeile ? VolgSql(NendeVolaKontod, false) : QString());
}

bool TdmSaldoTeatis::OpenData() {
    try {
        CloseData();
        if (quPartnerid->sql().trimmed().isEmpty())
            return false;
        // Set only after CloseData, which ends by clearing the flag. It holds back the signals of
        // the opening partner list, so the balances are opened once, by the explicit call below.
        m_opening = true;
        quPartnerid->open();
        m_opening = false;
        if (quPartnerid->isEmpty()) {
            CloseData();
            return false;
        }
        openBalances();
        return true;
    } catch (...) {
        m_opening = false;
        CloseData();
        throw;
    }
}

// The partner's number is taken before OpenData closes the list. If nobody is listed any more,
// everything stays closed. By the time of locate m_opening is false again, so the move can bring
// the balances along.
void TdmSaldoTeatis::Refresh() {
    QVariant current;
    if (quPartnerid->isActive() && !quPartnerid->isEmpty())
        current = quPartnerid->value(QStringLiteral("ALLKONTO_NR"));
    if (!OpenData())
        return;
    if (!current.isNull())
        quPartnerid->locate(QStringLiteral("ALLKONTO_NR"), current);
}

// The flag covers the closing, as a change signal from the partner list could otherwise reopen a
// balance just closed. The rollback comes last, when no query reads on the transaction any more.
void TdmSaldoTeatis::CloseData() {
    m_opening = true;
    quMeieVolg->close();
    quNendeVolg->close();
    quPartnerid->close();
    m_opening = false;
    if (trAruTrans->isActive())
        trAruTrans->rollback();
}

// Closing first is what makes beforeOpen run again and bind the current partner and date.
void TdmSaldoTeatis::openBalances() {
    quMeieVolg->close();
    quNendeVolg->close();
    if (VolgMeile && !quNendeVolg->sql().isEmpty())
        quNendeVolg->open();
    if (MeieVolg && !quMeieVolg->sql().isEmpty())
        quMeieVolg->open();
}

// With controls disabled the partner list can be walked without two queries per line; the balances
// then still belong to the earlier partner.
void TdmSaldoTeatis::dsPartneridDataChange() {
    if (m_opening || !quPartnerid->isActive() || quPartnerid->controlsDisabled())
        return;
    openBalances();
}

} // namespace zq::statements
