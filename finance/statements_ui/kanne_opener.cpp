/*
 * Opens the entry of a row through the given opener, and does nothing when the row, its HEAD_ID
 * field or the opener is missing.
 */
#include "finance/statements_ui/kanne_opener.h"

#include "core/db/dataset.h"

namespace zq::statements {

void showEntryOfRow(zq::db::DataSet* rows, TKanneOpener* kanne) {
    if (!rows || !rows->isActive() || rows->isEmpty() || !rows->findField(QStringLiteral("HEAD_ID")))
        return;
    if (rows->value(QStringLiteral("REA_TYYP")).toInt() != 1)
        return;
    if (kanne)
        kanne->ShowKanne(rows->value(QStringLiteral("HEAD_ID")).toInt(), 0);
}

} // namespace zq::statements
