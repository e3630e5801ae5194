#include "core/maindata/run_lock.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/translation.h"

namespace zq::maindata {

using zq::util::_;

RunLock::RunLock(zq::db::Database& db, const QString& key, const QString& what)
    : m_tr(std::make_unique<zq::db::Transaction>(db, zq::db::TransactionOptions::readCommittedNoWait())) {
    // The lock is the transaction the query starts: it is held until this
    // object lets it go.
    zq::db::Query q(*m_tr, QStringLiteral("SELECT VOETUD, KASUTAJA, ALGUS FROM ARVUTUS_LUKUSTA(:V)"));
    q.setParam(QStringLiteral("V"), key);
    q.open();
    if (!q.next())
        throw zq::util::EZQError(busyMessage(what, QString(), QDateTime()));
    if (q.value(0).toInt() == 1)
        return;
    const QString user = q.value(1).toString().trimmed();
    const QDateTime since = q.value(2).toDateTime();
    q.close();
    m_tr->rollback();
    throw zq::util::EZQError(busyMessage(what, user, since));
}

RunLock::~RunLock() {
    try {
        if (m_tr && m_tr->isActive())
            m_tr->rollback();
    } catch (...) {
        // The connection is gone: its lock went with it.
    }
}

QString RunLock::busyMessage(const QString& what, const QString& user, const QDateTime& since) {
    QString who = user.isEmpty() ? _("teine kasutaja") : _("kasutaja %1").arg(user);
    if (since.isValid())
        who += u' ' + _("(alates %1)").arg(since.toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    return _("%1 arvutab praegu %2.").arg(what, who) + u' ' +
           _("Oota, kuni arvutus lõpeb, ja proovi uuesti.");
}

QString RunLock::payrollKey(int periodId) {
    return QStringLiteral("PALK/") + QString::number(periodId);
}

QString RunLock::depreciationKey() {
    return QStringLiteral("PV_AMORT");
}

} // namespace zq::maindata
