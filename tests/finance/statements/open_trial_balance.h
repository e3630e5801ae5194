#pragma once

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "finance/statements/dmkaibmik.h"

#include <QDate>

namespace zq::test {

// The trial balance of the dates read as its window reads it: the grid of
// accounts opened on the report's own transaction.
inline void openTrialBalance(zq::statements::TdmKaibmik& tb, const QDate& from, const QDate& to) {
    tb.setParam(QStringLiteral("P_KUUP_ALG"), from);
    tb.setParam(QStringLiteral("P_KUUP_LOPP"), to);
    tb.StartReading();
    tb.trAruTrans->start();
    tb.quKaibmikPais->open();
}

} // namespace zq::test
