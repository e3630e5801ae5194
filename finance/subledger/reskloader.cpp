/*
 * Reads a partner's open debts and open receipts in one currency into the two lists of the
 * settlement input. Both statements go through readRows, which binds the same three parameters and
 * reads the columns by position, so the two SELECT lists must keep one order: id, head, document
 * date, due date, open amount. The lists are replaced, not extended.
 */
#include "finance/subledger/reskloader.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"

namespace zq::subledger {

namespace {

std::vector<ReskLiikumine> readRows(zq::db::Transaction& tr, const QString& sql, int partId, int resOpt,
                                    const QString& valKood) {
    zq::db::Query q(tr, sql);
    q.setParam(QStringLiteral("PART_ID"), partId);
    q.setParam(QStringLiteral("RES_OPT"), resOpt);
    // Trimmed here as the column is in the statement, so padding on either side does not hide a
    // match.
    q.setParam(QStringLiteral("VAL_KOOD"), valKood.trimmed());
    q.open();
    std::vector<ReskLiikumine> rows;
    while (q.next()) {
        ReskLiikumine m;
        m.REA_ID = q.value(0).toInt();
        m.HEAD_ID = q.value(1).toInt();
        m.DOK_KUUP = q.value(2).toDate();
        m.RES_KUUP = q.value(3).toDate();
        m.SUMMA = zq::Decimal::fromVariant(q.value(4)).value_or(zq::Decimal());
        rows.push_back(std::move(m));
    }
    return rows;
}

} // namespace

void LoadPartnerMovements(zq::db::Transaction& tr, int partId, const ReskPool& pool, const QString& valKood,
                          SettlementInput& input) {
    // One scope covers both reads, so debts and receipts are taken in the same transaction.
    zq::db::TransactionScope scope(tr);
    // An empty currency matches the rows kept without one.
    const QString currency = QStringLiteral(" AND COALESCE(TRIM(VAL_KOOD), '') = :VAL_KOOD ");
    // Rows with nothing left open are left out; ORDER BY 4, 1 sorts by due date and settles equal
    // dates by id.
    input.kysimised = readRows(tr,
                               QStringLiteral("SELECT RES_V_ID, COALESCE(ALUSDOK_ID, 0), DOK_KUUP, "
                                              "COALESCE(RES_KUUP, DOK_KUUP), KATMATA FROM RES_VOLAD "
                                              "WHERE PART_ID = :PART_ID AND RES_OPT = :RES_OPT") +
                                   currency + QStringLiteral("AND KATMATA <> 0 ORDER BY 4, 1"),
                               partId, pool.volgOpt, valKood);
    input.maksmised = readRows(
        tr,
        QStringLiteral("SELECT RES_LAEK_ID, COALESCE(ALUSDOK_ID, 0), DOK_KUUP, COALESCE(RES_KUUP, DOK_KUUP), "
                       "VABA FROM RES_LAEK WHERE PART_ID = :PART_ID AND RES_OPT = :RES_OPT") +
            currency + QStringLiteral("AND VABA <> 0 ORDER BY 4, 1"),
        partId, pool.laekOpt, valKood);
    scope.commit();
}

} // namespace zq::subledger
