#pragma once

#include "core/db/decimal.h"

#include <QString>

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::tax {

// The presentation choices every annual-report annex shares: its amounts are
// rounded to cents (0), whole units (1) or thousands (2) and shown with the
// matching format.

// "0.01", "1.0" or "1000"; empty for any other choice.
QString XbrlYmardTapsusText(int ymardTapsus);
// "#,##0" for whole units and thousands, else "#,##0.00".
QString XbrlDisplayFormat(int ymardTapsus);
// Half away from zero to the choice's step; cents for any other choice.
zq::Decimal XbrlRoundSumma(const zq::Decimal& value, int ymardTapsus);
// The general parameter of the company's chart of accounts, trimmed; an
// empty required one raises "Parameeter <name> väärtustamata".
QString XbrlYldParam(zq::ledger::TdmZQMainData& mainData, const QString& name, bool required);

} // namespace zq::tax
