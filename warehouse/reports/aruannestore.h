#pragma once

#include "warehouse/reports/aruanne.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

namespace zq::db {
class Transaction;
}

namespace zq::reports {

// A description of the given type read from its stream bytes. A stream of a
// newer version or a damaged one raises EZQError and leaves nothing behind.
std::unique_ptr<AruanneCore> readAruanne(const QByteArray& bytes, AruTyyp type);
// The bytes of a description as it is stored.
QByteArray aruanneBytes(AruanneCore& aru, const QDate& today = QDate::currentDate());

// The description stored in L_ARU under the key, with its type from
// ARU_TYYP. EZQError when there is none or its type is not a report type.
std::unique_ptr<AruanneCore> loadAruanne(zq::db::Transaction& tr, int lAruId);

// The select of one stored description row for the editors: the row of
// L_ARU by its key, or with historyId > 0 the stored earlier version of
// L_ARU_AJALUGU. The keys are whole numbers.
void buildLAruRowSelectSql(QStringList& lines, int lAruId, int historyId);

} // namespace zq::reports
