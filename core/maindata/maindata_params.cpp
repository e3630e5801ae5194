#include "core/maindata/maindata.h"

#include "core/db/dberror.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction_scope.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

using namespace zq::util;

namespace zq::maindata {

bool TdmMainData::GetSetupParamInt(const QString& name, int& value, int def) {
    return m_settings->GetSetupParamInt(name, value, def);
}

// --- statements -------------------------------------------------------------

bool TdmMainData::ExecSqlStatement(const QString& sql, zq::db::Database& db, qint64* firstColumn,
                                   zq::db::Transaction* tr, const QVariantMap& params) {
    auto run = [&](zq::db::Transaction& t) {
        zq::db::Query q(t, sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.setParam(it.key(), it.value());
        bool gotRow = false;
        qint64 first = 0;
        if (q.hasCursor()) {
            q.open();
            if (q.next()) {
                gotRow = true;
                if (q.fieldCount() > 0 && !q.isNull(0))
                    first = q.value(0).toLongLong();
            }
            q.close();
        } else {
            q.execute();
            if (q.fieldCount() > 0 && !q.isNull(0)) {
                gotRow = true;
                first = q.value(0).toLongLong();
            }
            gotRow = gotRow || q.rowsAffected() > 0;
        }
        if (firstColumn)
            *firstColumn = first;
        return gotRow;
    };
    if (tr) {
        tr->ensureStarted();
        return run(*tr);
    }
    zq::db::Transaction own(db);
    return zq::db::inTransaction(own, [&] { return run(own); });
}

QString TdmMainData::GetDbCollate(const zq::db::Database& db) const {
    if (&db == &dbMainData)
        return m_centralCollate;
    if (&db == &dbFirma)
        return m_firmaCollate;
    return {};
}

QString TdmMainData::GetDbCollate(const zq::db::DataSet& ds) const {
    const auto* q = qobject_cast<const zq::db::QueryDataSet*>(&ds);
    if (!q || !q->transaction())
        return {};
    return GetDbCollate(q->transaction()->database());
}

QString TdmMainData::GetDbCollate(const zq::db::Query& q) const {
    return GetDbCollate(q.transaction().database());
}

void TdmMainData::CountDokRead(int& seeKuu, int& eelmKuu, int& varem) {
    zq::db::Transaction tr(dbFirma, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(tr, QStringLiteral("SELECT SUM(SEE_KUU_COUNT), SUM(EELM_KUU_COUNT), SUM(VAREM_COUNT) "
                                       "FROM LOENDA_DOK_READ_3"));
    q.open();
    if (!q.next() || (q.isNull(0) && q.isNull(1) && q.isNull(2)))
        return;
    seeKuu = q.isNull(0) ? 0 : q.value(0).toInt();
    eelmKuu = q.isNull(1) ? 0 : q.value(1).toInt();
    varem = q.isNull(2) ? 0 : q.value(2).toInt();
}

bool TdmMainData::RecalcStockBalance(int omaLaduId, const QDate& date) {
    try {
        QVariantMap params;
        QString sql;
        if (date.isValid()) {
            sql = QStringLiteral("EXECUTE PROCEDURE CALC_STOCK_BALANCE(:KUUPAEV, :OMA_LADU_ID)");
            params.insert(QStringLiteral("KUUPAEV"), date);
            params.insert(QStringLiteral("OMA_LADU_ID"), omaLaduId < 1 ? QVariant() : QVariant(omaLaduId));
        } else {
            sql = QStringLiteral("DELETE FROM STOCK_BALANCE");
            if (omaLaduId > 0) {
                sql += QStringLiteral(" WHERE OMA_LADU_ID = :OMA_LADU_ID");
                params.insert(QStringLiteral("OMA_LADU_ID"), omaLaduId);
            }
        }
        ExecSqlStatement(sql, dbFirma, nullptr, nullptr, params);
        return true;
    } catch (const EZQError& e) {
        getUserDialogs().Error(_("VIGA:") + u' ' + e.message(), _("Laojääkide saldode arvutus"));
        return false;
    }
}

} // namespace zq::maindata
