/*
 * Reads per-user entry statistics in two ways: a data module that opens a stored procedure in a
 * transaction of its own, and a free function that only returns a SELECT with its bound values for
 * the caller to run. The two share no state. The constructor sets none of the procedure's
 * parameters, so they have to be given before the query is opened.
 */
#include "finance/statements/dmkandestat.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"

#include <QDateTime>

namespace zq::statements {

TdmKandeStat::TdmKandeStat(zq::db::Database& company, bool roll2, QObject* owner)
    : QObject(owner)
    , trAruTrans(std::make_unique<zq::db::Transaction>(company))
    , m_roll2(roll2) {
    quKandeStat = new zq::db::QueryDataSet(
        *trAruTrans,
        QStringLiteral("SELECT MADE_BY, KEHTIVAD, PARANDATUD, KUSTUTATUD FROM KANDE_STATISTIKA(:P_KUUP_ALG, "
                       ":P_KUUP_LOPP, :P_MADE_ALG, :P_MADE_LOPP, :P_MADE_BY)"),
        this);
    quKandeStat->setReadOnly(true);
    quKandeStat->afterOpen = [this](zq::db::DataSet& ds) {
        // Only role "2" sees what others corrected and deleted.
        for (const char* name : {"PARANDATUD", "KUSTUTATUD"})
            if (zq::db::Field* f = ds.findField(QLatin1String(name)))
                f->setVisible(m_roll2);
    };
    zq::db::setDisplayLabelsOnOpen(*quKandeStat, {{"MADE_BY", "Kasutaja"},
                                                  {"KEHTIVAD", "Kehtivad"},
                                                  {"PARANDATUD", "Parandatud"},
                                                  {"KUSTUTATUD", "Kustutatud"}});
}

// The query is a child object, deleted by QObject after the transaction member is already gone. It
// is therefore closed here, ahead of the commit.
TdmKandeStat::~TdmKandeStat() {
    quKandeStat->afterOpen = nullptr;
    quKandeStat->close();
    if (trAruTrans->isActive())
        trAruTrans->commit();
}

TTehtudKandeidRiduSql TehtudKandeidRiduSql(const QDate& from, const QDate& to) {
    // An invalid date leaves out both its condition and its parameter, so params holds exactly the
    // names the statement uses.
    TTehtudKandeidRiduSql out;
    QStringList where{QStringLiteral("KANDE_HEAD.STATE = 0")};
    if (from.isValid()) {
        where << QStringLiteral("KANDE_HEAD.MADE >= :P_MADE_ALG");
        out.params.insert(QStringLiteral("P_MADE_ALG"), QDateTime(from, QTime(0, 0)));
    }
    if (to.isValid()) {
        where << QStringLiteral("KANDE_HEAD.MADE < :P_MADE_PIIR");
        out.params.insert(QStringLiteral("P_MADE_PIIR"), QDateTime(to.addDays(1), QTime(0, 0)));
    }
    // The join repeats an entry for each of its rows, hence DISTINCT: one entry with three rows
    // adds 1 to KANDED_COUNT and 3 to READ_COUNT. An entry without rows adds 1 and 0, as COUNT
    // skips nulls.
    out.sql =
        QStringLiteral("SELECT KANDE_HEAD.MADE_BY, COUNT(DISTINCT KANDE_HEAD.HEAD_ID) AS KANDED_COUNT, "
                       "COUNT(KANDE_READ.REA_ID) AS READ_COUNT, "
                       "COUNT(DISTINCT IIF(KANDE_HEAD.PARITOLU BETWEEN 11 AND 21, KANDE_HEAD.HEAD_ID, NULL)) "
                       "AS KANDED_IMP_COUNT, "
                       "COUNT(IIF(KANDE_HEAD.PARITOLU BETWEEN 11 AND 21, KANDE_READ.IMP_SESS_ID, NULL)) "
                       "AS READ_IMP_COUNT "
                       "FROM KANDE_HEAD LEFT JOIN KANDE_READ ON KANDE_READ.HEAD_ID = KANDE_HEAD.HEAD_ID\n"
                       "WHERE ") +
        where.join(QStringLiteral(" AND ")) + QStringLiteral("\nGROUP BY KANDE_HEAD.MADE_BY");
    return out;
}

} // namespace zq::statements
