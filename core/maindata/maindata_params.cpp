#include "core/maindata/maindata.h"

#include "core/db/dberror.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction_scope.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

using namespace zq::util;

namespace zq::maindata {

// The reads run in a transaction scope, so that they do not leave a
// transaction of the module open and never end one a caller opened.

// --- company SETUP_PARAMS ---------------------------------------------------

bool TdmMainData::GetSetupParamStr(const QString& name, QString& value, const QString& def) {
    auto& tr = Tr(m_trSetupParams);
    const QVariant v = zq::db::inTransaction(tr, [&] {
        zq::db::Query q(tr, QStringLiteral("SELECT PARAM_STR_VALUE FROM SETUP_PARAMS WHERE PARAM_NAME = :N"));
        q.setParam(QStringLiteral("N"), name.trimmed());
        q.open();
        if (!q.next())
            return QVariant();
        return QVariant(q.isNull(0) ? QString() : q.value(0).toString());
    });
    value = v.isValid() ? v.toString().trimmed() : def;
    return v.isValid();
}

QString TdmMainData::GetSetupParamStr(const QString& name, const QString& def) {
    QString value;
    GetSetupParamStr(name, value, def);
    return value;
}

bool TdmMainData::GetSetupParamInt(const QString& name, int& value, int def) {
    auto& tr = Tr(m_trSetupParams);
    const QVariant v = zq::db::inTransaction(tr, [&] {
        zq::db::Query q(tr, QStringLiteral("SELECT PARAM_INT_VALUE FROM SETUP_PARAMS WHERE PARAM_NAME = :N"));
        q.setParam(QStringLiteral("N"), name.trimmed());
        q.open();
        if (!q.next())
            return QVariant();
        return QVariant(q.isNull(0) ? 0 : q.value(0).toInt());
    });
    value = v.isValid() ? v.toInt() : def;
    return v.isValid();
}

int TdmMainData::GetSetupParamInt(const QString& name, int def) {
    int value = def;
    GetSetupParamInt(name, value, def);
    return value;
}

bool TdmMainData::GetSetupParamNum(const QString& name, double& value, double def) {
    auto& tr = Tr(m_trSetupParams);
    const QVariant v = zq::db::inTransaction(tr, [&] {
        zq::db::Query q(tr, QStringLiteral("SELECT PARAM_NUM_VALUE FROM SETUP_PARAMS WHERE PARAM_NAME = :N"));
        q.setParam(QStringLiteral("N"), name.trimmed());
        q.open();
        if (!q.next())
            return QVariant();
        const auto d = zq::Decimal::fromVariant(q.value(0));
        return QVariant(d ? d->toDouble() : 0.0);
    });
    value = v.isValid() ? v.toDouble() : def;
    return v.isValid();
}

bool TdmMainData::GetSetupParamDate(const QString& name, QDate& value, const QDate& def) {
    auto& tr = Tr(m_trSetupParams);
    const QVariant v = zq::db::inTransaction(tr, [&] {
        zq::db::Query q(tr,
                        QStringLiteral("SELECT PARAM_DATE_VALUE FROM SETUP_PARAMS WHERE PARAM_NAME = :N"));
        q.setParam(QStringLiteral("N"), name.trimmed());
        q.open();
        if (!q.next())
            return QVariant();
        return QVariant(q.isNull(0) ? QDate() : q.value(0).toDate());
    });
    value = v.isValid() ? v.toDate() : def;
    return v.isValid();
}

namespace {

// Adds the row when missing and writes the column only when its value
// differs; the parameter transaction is committed retaining.
void upsertSetupParam(zq::db::Transaction& tr, const QString& name, const QString& column,
                      const QVariant& value, const QString& comment, bool setComment) {
    tr.ensureStarted();
    try {
        zq::db::Query q(tr, QStringLiteral("SELECT %1 FROM SETUP_PARAMS WHERE PARAM_NAME = :N").arg(column));
        q.setParam(QStringLiteral("N"), name);
        q.open();
        if (!q.next()) {
            q.close();
            zq::db::Query ins(tr, QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, %1, PARAM_COMMENT) "
                                                 "VALUES (:N, :V, :C)")
                                      .arg(column));
            ins.setParam(QStringLiteral("N"), name);
            ins.setParam(QStringLiteral("V"), value);
            ins.setParam(QStringLiteral("C"), comment.isEmpty() ? QVariant() : QVariant(comment));
            ins.execute();
        } else {
            const QVariant old = q.value(0);
            q.close();
            const bool same = old.isNull() == value.isNull() && (old.isNull() || old == value);
            if (same && !setComment)
                return;
            zq::db::Query upd(
                tr,
                setComment
                    ? QStringLiteral("UPDATE SETUP_PARAMS SET %1 = :V, PARAM_COMMENT = :C "
                                     "WHERE PARAM_NAME = :N")
                          .arg(column)
                    : QStringLiteral("UPDATE SETUP_PARAMS SET %1 = :V WHERE PARAM_NAME = :N").arg(column));
            upd.setParam(QStringLiteral("N"), name);
            upd.setParam(QStringLiteral("V"), value);
            if (setComment)
                upd.setParam(QStringLiteral("C"), comment);
            if (same)
                return;
            upd.execute();
        }
        tr.commitRetaining();
    } catch (...) {
        tr.rollbackRetaining();
        throw;
    }
}

} // namespace

void TdmMainData::SetSetupParamStr(const QString& name, const QString& value, const QString& comment) {
    upsertSetupParam(Tr(m_trSetupParams), name.trimmed(), QStringLiteral("PARAM_STR_VALUE"), value, comment,
                     false);
}

void TdmMainData::SetSetupParamInt(const QString& name, int value, const QString& comment) {
    upsertSetupParam(Tr(m_trSetupParams), name.trimmed(), QStringLiteral("PARAM_INT_VALUE"), value, comment,
                     false);
}

void TdmMainData::SetSetupParamDate(const QString& name, const QDate& value) {
    upsertSetupParam(Tr(m_trSetupParams), name.trimmed(), QStringLiteral("PARAM_DATE_VALUE"),
                     value.isValid() ? QVariant(value) : QVariant(), {}, false);
}

// --- central YLD_PARAMS -----------------------------------------------------

QString TdmMainData::GetYldParamStr(const QString& name, const QString& kplaanId, const QString& def) {
    auto& tr = Tr(m_trDefault);
    const QString chart = kplaanId.trimmed();
    const QVariant v = zq::db::inTransaction(tr, [&] {
        zq::db::Query q(tr,
                        chart.isEmpty()
                            ? QStringLiteral("SELECT PARAM_STR_VALUE FROM YLD_PARAMS WHERE PARAM_NAME = :N "
                                             "AND KPLAAN_ID IS NULL")
                            : QStringLiteral("SELECT PARAM_STR_VALUE FROM YLD_PARAMS WHERE PARAM_NAME = :N "
                                             "AND KPLAAN_ID = :K"));
        q.setParam(QStringLiteral("N"), name);
        if (!chart.isEmpty())
            q.setParam(QStringLiteral("K"), chart);
        q.open();
        if (!q.next())
            return QVariant();
        return QVariant(q.isNull(0) ? QString() : q.value(0).toString());
    });
    return v.isValid() ? v.toString() : def;
}

QString TdmMainData::GetYldParamStr(const QString& name, const QString& kplaanId) {
    return GetYldParamStr(name, kplaanId, QString());
}

QString TdmMainData::GetYldParamStr(const QString& name) {
    auto& tr = Tr(m_trDefault);
    return zq::db::inTransaction(tr, [&] {
        const QVariant v = zq::db::selectValue(
            tr,
            QStringLiteral(
                "SELECT FIRST 1 PARAM_STR_VALUE FROM YLD_PARAMS WHERE PARAM_NAME = :N ORDER BY YLD_PARAM_ID"),
            {{QStringLiteral("N"), name}});
        return v.isNull() ? QString() : v.toString();
    });
}

std::optional<QByteArray> TdmMainData::GetYldParamBlob(const QString& name) {
    auto& tr = Tr(m_trDefault);
    return zq::db::inTransaction(tr, [&]() -> std::optional<QByteArray> {
        const QVariant v =
            zq::db::selectValue(tr,
                                QStringLiteral("SELECT FIRST 1 PARAM_BLOB_VALUE FROM YLD_PARAMS WHERE "
                                               "PARAM_NAME = :N ORDER BY YLD_PARAM_ID"),
                                {{QStringLiteral("N"), name}});
        if (v.isNull())
            return std::nullopt;
        return v.toByteArray();
    });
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
