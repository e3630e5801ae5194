/*
 * Makes one KM_MAARAD row the default with a single UPDATE by its id; an id without a row updates
 * nothing.
 */
#include "registers/kmmaarad_rules.h"

#include "core/db/query.h"
#include "core/db/transaction.h"

namespace zq::registers {

void setDefaultKMMaar(zq::db::Transaction& tr, int kmId) {
    tr.ensureStarted();
    zq::db::Query q(tr, QStringLiteral("UPDATE KM_MAARAD SET KASUTA_VAIKIMISI = 1 WHERE KM_ID = :KM_ID"));
    q.setParam(QStringLiteral("KM_ID"), kmId);
    q.execute();
}

} // namespace zq::registers
