/*
 * Looks up the type codes of one document head by running the caller's query in a short read-only
 * transaction, which is rolled back since there is nothing to keep.
 */
#include "warehouse/maindata/dok_codes.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"

namespace zq::warehouse {

bool ReadDokCodes(zq::db::Database& db, const QString& headSql, int headId, QString& dokTyypKood,
                  QString& tehLiikKood, int* versioon) {
    dokTyypKood.clear();
    tehLiikKood.clear();
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::TransactionScope scope(tr);
    zq::db::Query q(tr, headSql);
    q.setParam(QStringLiteral("ID"), headId);
    q.open();
    if (q.next()) {
        dokTyypKood = q.value(0).toString().trimmed();
        tehLiikKood = q.value(1).toString().trimmed();
        // Without a matching row the caller's version keeps its old value, unlike the codes, so
        // check the return value before using it.
        if (versioon)
            *versioon = q.value(2).toInt();
    }
    q.close();
    scope.rollback();
    return !dokTyypKood.isEmpty() && !tehLiikKood.isEmpty();
}

} // namespace zq::warehouse
