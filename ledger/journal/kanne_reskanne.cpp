// The posted document's row in the sub-ledger: a debt the partner owes or
// is owed, or a receipt not yet set against a debt. The credit check and the
// settlement read these rows, so a posted document must leave exactly one
// and a deleted one none.
#include "ledger/journal/kanne.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"

namespace zq::journal {

using zq::db::Query;
using zq::db::TransactionScope;

namespace {

bool isDebtOption(int resOpt) {
    return resOpt == 1 || resOpt == 2 || resOpt == 5 || resOpt == 6;
}

QString deleteSql(bool debt) {
    return debt ? QStringLiteral("DELETE FROM RES_VOLAD WHERE ALUSDOK_ID = :ID AND ALUSDOK_LIIK = :LIIK")
                : QStringLiteral("DELETE FROM RES_LAEK WHERE ALUSDOK_ID = :ID AND ALUSDOK_LIIK = :LIIK");
}

void deleteRows(Query& q, int alusdokId, int alusdokLiik) {
    q.setParam(QStringLiteral("ID"), alusdokId);
    q.setParam(QStringLiteral("LIIK"), alusdokLiik);
    q.execute();
}

} // namespace

bool TdmKanne::ReadResData(TResData&) {
    return false;
}

void TdmKanne::SetResRowIds(int, int) {}

zq::db::Query& TdmKanne::preparedQuery(const QString& sql) {
    std::unique_ptr<Query>& query = m_preparedQueries[sql];
    if (!query)
        query = std::make_unique<Query>(trKanne(), sql);
    return *query;
}

void TdmKanne::WriteResKanne() {
    TResData data;
    if (!ReadResData(data) || data.resOpt == 0 || data.alusdokId == 0)
        return;
    const bool debt = isDebtOption(data.resOpt);
    TransactionScope scope(trKanne());
    // Both tables: a new version may have turned a debt into a receipt.
    deleteRows(preparedQuery(deleteSql(true)), data.alusdokId, data.alusdokLiik);
    deleteRows(preparedQuery(deleteSql(false)), data.alusdokId, data.alusdokLiik);
    if (data.replacedId != 0) {
        deleteRows(preparedQuery(deleteSql(true)), data.replacedId, data.alusdokLiik);
        deleteRows(preparedQuery(deleteSql(false)), data.replacedId, data.alusdokLiik);
    }
    // The row's id comes from its generator inside the insert, which returns
    // it: one statement instead of a generator select and the insert.
    Query& q = preparedQuery(
        debt
            ? QStringLiteral(
                  "INSERT INTO RES_VOLAD (RES_VOLAD_ID, PART_ID, RES_OPT, DOK_KUUP, MAKSE_AEG, "
                  "VAL_KOOD, KATMATA, ALUSDOK_ID, ALUSDOK_LIIK) VALUES (GEN_ID(GEN_RES_VOLAD_ID, 1), "
                  ":PART_ID, :RES_OPT, :DOK_KUUP, :MAKSE_AEG, :VAL_KOOD, :SUMMA, :ALUSDOK_ID, "
                  ":ALUSDOK_LIIK) RETURNING RES_VOLAD_ID")
            : QStringLiteral("INSERT INTO RES_LAEK (RES_LAEK_ID, PART_ID, RES_OPT, DOK_KUUP, VAL_KOOD, VABA, "
                             "ALUSDOK_ID, ALUSDOK_LIIK) VALUES (GEN_ID(GEN_RES_LAEK_ID, 1), :PART_ID, "
                             ":RES_OPT, :DOK_KUUP, :VAL_KOOD, :SUMMA, :ALUSDOK_ID, :ALUSDOK_LIIK) "
                             "RETURNING RES_LAEK_ID"));
    q.clearParams();
    q.setParam(QStringLiteral("PART_ID"), data.partId);
    q.setParam(QStringLiteral("RES_OPT"), data.resOpt);
    q.setParam(QStringLiteral("DOK_KUUP"), data.dokKuup);
    if (debt)
        q.setParam(QStringLiteral("MAKSE_AEG"),
                   data.makseAeg.isValid() ? QVariant(data.makseAeg) : QVariant());
    q.setParam(QStringLiteral("VAL_KOOD"), data.valKood.isEmpty() ? QVariant() : QVariant(data.valKood));
    q.setParam(QStringLiteral("SUMMA"), data.dokSumma.toVariant());
    q.setParam(QStringLiteral("ALUSDOK_ID"), data.alusdokId);
    q.setParam(QStringLiteral("ALUSDOK_LIIK"), data.alusdokLiik);
    q.execute();
    const int id = q.value(0).toInt();
    scope.commit();
    SetResRowIds(debt ? id : 0, debt ? 0 : id);
}

void TdmKanne::DeleteResKanne() {
    TResData data;
    if (!ReadResData(data) || data.alusdokId == 0)
        return;
    TransactionScope scope(trKanne());
    deleteRows(preparedQuery(deleteSql(true)), data.alusdokId, data.alusdokLiik);
    deleteRows(preparedQuery(deleteSql(false)), data.alusdokId, data.alusdokLiik);
    scope.commit();
}

} // namespace zq::journal
