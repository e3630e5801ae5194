/*
 * Lists the groups whose balance lies on the chosen side and, for the group under the cursor, its
 * journal rows. KoostaSQL composes three statements from the settings and binds the filter values;
 * Uuenda then opens the group query, whose change signals make dsHeadDataChange bind that group's
 * keys to one of two row queries and open it. All three queries read in the one transaction owned
 * here. After a change of settings KoostaSQL must run again before Uuenda, because the parsed
 * dates and the texts are kept from its last run while dsHeadDataChange reads ARVED_ERALDI
 * directly.
 */
#include "finance/statements/dmettemaksud.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/text_parse.h"

namespace zq::statements {

namespace {

const QString PaidFormat = QStringLiteral("### ### ### ### ##0.00");
const QString BalanceFormat = QStringLiteral("### ### ### ##0.00");

// A sub-account bound is a whole number; anything else is refused here with
// the text the user typed rather than by the database's conversion message.
qlonglong subAccountBound(const QString& text) {
    // An empty text fails the conversion too, so callers ask for a bound only when the trimmed
    // setting is not empty.
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw zq::util::EZQError(QStringLiteral("'%1' ei ole sobiv allkonto number").arg(text.trimmed()));
    return value;
}

void formatFields(zq::db::DataSet& ds, std::initializer_list<const char*> names, const QString& format) {
    for (const char* name : names)
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
            f->setDisplayFormat(format);
}

} // namespace

TdmEttemaksud::TdmEttemaksud(zq::db::Database& company, QObject* owner)
    : QObject(owner)
    , trAruTrans(std::make_unique<zq::db::Transaction>(company)) {
    quHead = new zq::db::QueryDataSet(this);
    quRead = new zq::db::QueryDataSet(this);
    quReadNull = new zq::db::QueryDataSet(this);
    for (zq::db::QueryDataSet* q : {quHead, quRead, quReadNull}) {
        q->setTransaction(trAruTrans.get());
        q->setReadOnly(true);
    }
    dsHead = new zq::db::DataSource(quHead, this);
    dsRead = new zq::db::DataSource(quRead, this);
    // Display formats are set after every open, not once here, and formatFields passes over a name
    // the opened query does not have.
    quHead->afterOpen = [](zq::db::DataSet& ds) {
        formatFields(ds, {"TASUTUD", "TASUDA"}, PaidFormat);
        formatFields(ds, {"SALDO"}, BalanceFormat);
    };
    for (zq::db::QueryDataSet* q : {quRead, quReadNull})
        q->afterOpen = [](zq::db::DataSet& ds) { formatFields(ds, {"D_SUM_VAL", "K_SUM_VAL"}, PaidFormat); };
    // Both signals may arrive for the same group, so the handler has to bear repeated calls: it
    // closes the rows and opens them anew each time.
    connect(quHead, &zq::db::DataSet::scrolled, this, [this] { dsHeadDataChange(); });
    connect(quHead, &zq::db::DataSet::dataSetChanged, this, [this] { dsHeadDataChange(); });
}

TdmEttemaksud::~TdmEttemaksud() {
    quHead->afterOpen = nullptr;
    // Member destruction ends the transaction object before QObject deletes its children, so the
    // queries are closed here while it still exists.
    Sulge();
    if (trAruTrans->isActive())
        trAruTrans->rollback();
}

void TdmEttemaksud::KoostaSQL() {
    const EttemaksuSeaded& s = seaded;
    const bool debit = s.pool() == EttemaksuPool::Deebetis;
    const bool perRef = s.ARVED_ERALDI;
    // Parsed before anything is closed or replaced, so a date that does not convert leaves the
    // queries' texts as they were.
    m_start = zq::util::ParseDateText(s.ALGUSKUUPAEV);
    m_end = zq::util::ParseDateText(s.LOPUKUUPAEV);

    const QString paid = debit ? QStringLiteral("SUM(KANDE_READ.D_SUM_VAL) AS TASUTUD,")
                               : QStringLiteral("SUM(KANDE_READ.K_SUM_VAL) AS TASUTUD,");
    // The fixed first condition lets every optional one begin with AND. Each condition added here
    // needs its parameter set in bindFilters under the same test.
    QString where = QStringLiteral("WHERE KANDE_READ.STATE = 0 ");
    if (m_end.isValid())
        where += QStringLiteral("AND KANDE_READ.KANDE_KUUP <= :F_LOPUKUUPAEV ");
    if (!s.KONTO_ALG.trimmed().isEmpty())
        where += QStringLiteral("AND KANDE_READ.KONTO_NR = :F_KONTO ");
    if (!s.ALLKONTO_ALG.trimmed().isEmpty())
        where += QStringLiteral("AND KANDE_READ.ALLKONTO_NR >= :F_ALLKONTO_ALG ");
    if (!s.ALLKONTO_LOPP.trimmed().isEmpty())
        where += QStringLiteral("AND KANDE_READ.ALLKONTO_NR <= :F_ALLKONTO_LOPP ");
    if (!s.VALUUTA.trimmed().isEmpty())
        where += QStringLiteral("AND KANDE_READ.VAL_KOOD = :F_VALUUTA ");

    // SUM is null when a group has no value on that side, and a comparison with null is never
    // true, so one HAVING cannot find both kinds of group. On the debit side, debits 100 and
    // credits 30 come from the first half with SALDO 70; debits 100 and no credits at all come
    // from the second with TASUDA 0.0 and SALDO 100. The null tests keep the halves from returning
    // the same group twice.
    auto select = [&](bool bothSides) {
        QString sql = QStringLiteral(
            "SELECT DISTINCT KANDE_READ.KONTO_NR AS P_KONTO_NR, KANDE_READ.ALLKONTO_NR AS P_ALLKONTO_NR, ");
        sql += paid + QLatin1Char(' ');
        if (bothSides)
            sql += debit ? QStringLiteral("SUM(KANDE_READ.K_SUM_VAL) AS TASUDA, "
                                          "SUM(KANDE_READ.D_SUM_VAL) - SUM(KANDE_READ.K_SUM_VAL) AS SALDO")
                         : QStringLiteral("SUM(KANDE_READ.D_SUM_VAL) AS TASUDA, "
                                          "SUM(KANDE_READ.K_SUM_VAL) - SUM(KANDE_READ.D_SUM_VAL) AS SALDO");
        else
            sql += debit ? QStringLiteral("0.0 AS TASUDA, SUM(KANDE_READ.D_SUM_VAL) AS SALDO")
                         : QStringLiteral("0.0 AS TASUDA, SUM(KANDE_READ.K_SUM_VAL) AS SALDO");
        sql += QStringLiteral(", ALLKONTOD.ALLKONTO_NIMI ,KANDE_READ.VAL_KOOD AS P_VAL_KOOD ");
        // The null columns keep number, order and types alike in both variants, so
        // dsHeadDataChange can read ARVE_ID whether or not references are kept apart.
        sql += perRef ? QStringLiteral(",KANDE_READ.ARVE_ID AS ARVE_ID, KANDE_READ.ARVE_ID AS ARVE_ID_NULL "
                                       ",ARVE.NIMI AS NIMI ")
                      : QStringLiteral(
                            ",CAST(NULL AS INTEGER) AS ARVE_ID, CAST(NULL AS INTEGER) AS ARVE_ID_NULL "
                            ",CAST(NULL AS VARCHAR(100)) AS NIMI ");
        // Outer joins, so that entries without a matching sub-account or reference record still
        // count in the balances.
        sql += QStringLiteral(
            "FROM KANDE_READ LEFT OUTER JOIN ALLKONTOD ON ALLKONTOD.KONTO_NR = KANDE_READ.KONTO_NR "
            "AND ALLKONTOD.ALLKONTO_NR = KANDE_READ.ALLKONTO_NR ");
        if (perRef)
            sql += QStringLiteral("LEFT OUTER JOIN ARVE ON ARVE.ARVE_ID = KANDE_READ.ARVE_ID ");
        sql += where;
        sql += QStringLiteral(
            "GROUP BY KANDE_READ.KONTO_NR, KANDE_READ.ALLKONTO_NR, KANDE_READ.VAL_KOOD, ALLKONTO_NIMI");
        if (perRef)
            sql += QStringLiteral(",KANDE_READ.ARVE_ID, ARVE.NIMI");
        sql += QLatin1Char(' ');
        if (bothSides)
            sql +=
                debit
                    ? QStringLiteral("HAVING SUM(D_SUM_VAL) > SUM(K_SUM_VAL) AND SUM(D_SUM_VAL) IS NOT NULL "
                                     "AND SUM(K_SUM_VAL) IS NOT NULL ")
                    : QStringLiteral("HAVING SUM(D_SUM_VAL) < SUM(K_SUM_VAL) AND SUM(D_SUM_VAL) IS NOT NULL "
                                     "AND SUM(K_SUM_VAL) IS NOT NULL ");
        else
            sql += debit ? QStringLiteral("HAVING SUM(K_SUM_VAL) IS NULL AND SUM(D_SUM_VAL) IS NOT NULL ")
                         : QStringLiteral("HAVING SUM(K_SUM_VAL) IS NOT NULL AND SUM(D_SUM_VAL) IS NULL ");
        return sql;
    };
    // A union is sorted by column position: 1 account, 6 sub-account name, 7 currency, 9
    // reference, 5 balance with the largest first. A column inserted into the select list shifts
    // these numbers.
    const QString head =
        select(true) + QStringLiteral("UNION ") + select(false) +
        (perRef ? QStringLiteral("ORDER BY 1, 6, 7, 9, 5 DESC") : QStringLiteral("ORDER BY 1, 6, 7, 5 DESC"));

    // The group's own sub-account and currency may be empty: those rows
    // belong to it as much as the others (a plain "=" would list none).
    auto rows = [&](const QString& refCondition) {
        // The test on KANDE_HEAD.STATE also drops rows without a head, since their STATE is null,
        // despite the outer join.
        QString sql = QStringLiteral(
            "SELECT KANDE_READ.HEAD_ID, KANDE_READ.D_SUM_VAL, KANDE_READ.K_SUM_VAL, "
            "KANDE_HEAD.KANDE_NR, KANDE_HEAD.KANDE_KUUP, KANDE_HEAD.KANDE_SELGITUS, KANDE_HEAD.DOK_TYYP, "
            "KANDE_HEAD.DOK_TEG_NIMI || ' ' || KANDE_HEAD.DOK_TEG_NR AS DOKUMENT, KANDE_READ.VAL_KOOD "
            "FROM KANDE_HEAD RIGHT OUTER JOIN KANDE_READ ON KANDE_HEAD.HEAD_ID = KANDE_READ.HEAD_ID "
            "WHERE KANDE_HEAD.STATE = 0 "
            "AND KANDE_READ.KONTO_NR = :P_KONTO_NR "
            "AND KANDE_READ.ALLKONTO_NR IS NOT DISTINCT FROM :P_ALLKONTO_NR ");
        if (m_end.isValid())
            sql += QStringLiteral("AND KANDE_HEAD.KANDE_KUUP <= :F_LOPUKUUPAEV ");
        if (m_start.isValid())
            sql += QStringLiteral("AND KANDE_HEAD.KANDE_KUUP >= :F_ALGUSKUUPAEV ");
        sql += QStringLiteral("AND KANDE_READ.VAL_KOOD IS NOT DISTINCT FROM :P_VAL_KOOD ");
        sql += refCondition;
        sql += QStringLiteral("ORDER BY KANDE_HEAD.KANDE_KUUP, KANDE_HEAD.KANDE_NR");
        return sql;
    };

    Sulge();
    quHead->setSql(head);
    // An equality never matches a null reference, hence a second statement for entries without
    // one. When references are not kept apart both texts are the same and only quRead is used.
    quRead->setSql(rows(perRef ? QStringLiteral("AND KANDE_READ.ARVE_ID = :ARVE_ID ") : QString()));
    quReadNull->setSql(rows(perRef ? QStringLiteral("AND KANDE_READ.ARVE_ID IS NULL ") : QString()));
    bindFilters(*quHead, false);
    bindFilters(*quRead, true);
    bindFilters(*quReadNull, true);
}

// Call after setSql, with the dates and settings the text was built from. The row statements take
// account, sub-account and currency from the current group instead of the filter, so only the
// dates are bound for them.
void TdmEttemaksud::bindFilters(zq::db::QueryDataSet& q, bool rowLevel) const {
    const EttemaksuSeaded& s = seaded;
    if (m_end.isValid())
        q.setParam(QStringLiteral("F_LOPUKUUPAEV"), m_end);
    if (rowLevel) {
        if (m_start.isValid())
            q.setParam(QStringLiteral("F_ALGUSKUUPAEV"), m_start);
        return;
    }
    if (!s.KONTO_ALG.trimmed().isEmpty())
        q.setParam(QStringLiteral("F_KONTO"), s.KONTO_ALG.trimmed());
    if (!s.ALLKONTO_ALG.trimmed().isEmpty())
        q.setParam(QStringLiteral("F_ALLKONTO_ALG"), subAccountBound(s.ALLKONTO_ALG));
    if (!s.ALLKONTO_LOPP.trimmed().isEmpty())
        q.setParam(QStringLiteral("F_ALLKONTO_LOPP"), subAccountBound(s.ALLKONTO_LOPP));
    if (!s.VALUUTA.trimmed().isEmpty())
        q.setParam(QStringLiteral("F_VALUUTA"), s.VALUUTA.trimmed().toUpper());
}

QString TdmEttemaksud::headSql() const {
    return quHead->sql();
}

void TdmEttemaksud::Sulge() {
    quRead->close();
    quReadNull->close();
    quHead->close();
}

void TdmEttemaksud::Uuenda() {
    Sulge();
    if (trAruTrans->isActive())
        trAruTrans->commit();
    // The row queries are not opened here; the group query's signals do that through
    // dsHeadDataChange.
    quHead->open();
}

void TdmEttemaksud::dsHeadDataChange() {
    // dsRead may point at either row query; the one shown is closed before the switch, so it does
    // not stay open with the previous group's keys.
    auto* current = dsRead->dataSet();
    if (current)
        current->close();
    if (!quHead->isActive())
        return;
    const QVariant ref = quHead->value(QStringLiteral("ARVE_ID"));
    zq::db::QueryDataSet* rows = (seaded.ARVED_ERALDI && ref.isNull()) ? quReadNull : quRead;
    // Set even when there are no groups, so that dsRead then shows a closed query and not old
    // rows.
    dsRead->setDataSet(rows);
    if (quHead->isEmpty())
        return;
    rows->setParam(QStringLiteral("P_KONTO_NR"),
                   quHead->value(QStringLiteral("P_KONTO_NR")).toString().trimmed());
    rows->setParam(QStringLiteral("P_ALLKONTO_NR"), quHead->value(QStringLiteral("P_ALLKONTO_NR")));
    // A null currency must stay null: as text it would become an empty string, and IS NOT DISTINCT
    // FROM would no longer find the group's rows.
    const QVariant currency = quHead->value(QStringLiteral("P_VAL_KOOD"));
    rows->setParam(QStringLiteral("P_VAL_KOOD"),
                   currency.isNull() ? QVariant() : QVariant(currency.toString().trimmed()));
    // The parameter exists only in quRead's text with references kept apart, the same case that
    // chose quRead above.
    if (seaded.ARVED_ERALDI && !ref.isNull())
        rows->setParam(QStringLiteral("ARVE_ID"), ref);
    rows->open();
}

} // namespace zq::statements
