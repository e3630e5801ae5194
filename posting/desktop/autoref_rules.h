#pragma once

#include "core/db/decimal.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace zq::posting {

// The side on which the open items of the open-items list stand.
enum class AutoRefKind {
    Kreedit = 1, // the debt stands on the credit side (D_VOLG_REF...)
    Deebet = 2   // the debt stands on the debit side (K_VOLG_REF...)
};

// The procedure that lists the open items of a kind: the bare name, "4"
// when the references are computed per account ("Kontod eraldi"), else "2"
// when the company has contract properties (priority and preference of the
// debt groups). Empty for any other kind.
QString autoRefProcedureName(int kind, bool kontodEraldi, bool hasLepingIse);

// The statement of the open-items list over that procedure. The account,
// sub-account, currency and the entry's head and row ids are the bound
// parameters KONTO_NR, ALLKONTO_NR, VAL_KOOD, HEAD_ID and REA_ID. With
// contract properties the rows of one reference are summed and ordered by
// the debt group's priority first; the oldest due date comes first in both.
QStringList autoRefSelectSql(int kind, bool kontodEraldi, bool hasLepingIse);

// Whether a payment explanation names a document number: its first
// occurrence stands free, neither preceded nor followed by a digit or an
// upper-case letter (a payment text often glues lower-case words to numbers,
// while codes glue capitals).
bool explanationNamesDocument(const QString& explanation, const QString& dokTegNr);

// One open item as the selection rules see it: its open amount and the
// factor that converts it into the currency of the amount sought.
struct TAutoRefAmount {
    zq::Decimal volg;
    zq::Decimal factor = zq::Decimal::fromInt(1);
};

// The items, in list order, that together cover the amount sought: the first
// pass finds how far the list must be read, the second takes the items up to
// the amount, the last one counted only for what is still missing. Items of
// the wrong sign are taken too (they raise what is missing). None when the
// items cannot cover anything.
std::vector<int> coverAmount(const std::vector<TAutoRefAmount>& items, const zq::Decimal& sought);

// The running total of the selected open items and the currency it is in.
struct TSelectedSum {
    zq::Decimal sum;
    QString valKood;
    bool known = true; // false when a rate was missing
};
// The factor from one currency into another; nullopt when a rate is missing.
using TAutoRefRate = std::function<std::optional<zq::Decimal>(const QString& from, const QString& to)>;
struct TSelectedDebt {
    zq::Decimal volg;
    QString valKood;
};

// The total of the debts (the current row first when it is not selected,
// then the selected ones). The total stays in the first debt's currency (or
// the requested one) while all share it, and moves to the target currency
// as soon as a second currency turns up. Each converted amount is rounded
// to cents, half to even.
TSelectedSum selectedDebtSum(const std::vector<TSelectedDebt>& debts, const QString& requestedVal,
                             const QString& targetVal, const TAutoRefRate& rate);

} // namespace zq::posting
