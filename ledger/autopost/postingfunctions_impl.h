#pragma once

#include "ledger/autopost/postingfunctions.h"

#include <QDateTime>
#include <QHash>

#include <array>
#include <functional>
#include <optional>

// Shared by the files of the posting-language functions.

namespace zq::autopost::functions_detail {

inline constexpr int kMaxArgs = 10;

// One call: its host, its evaluated arguments (absent ones have no value)
// and the result it fills.
struct Call {
    PostingFunctionHost& host;
    QString name;
    std::array<std::optional<zq::util::VarData>, kMaxArgs> args;
    zq::util::VarData result;

    bool present(int n) const { return n >= 1 && n <= kMaxArgs && args[size_t(n - 1)].has_value(); }
    // Absent arguments read as 0 and as the empty text.
    QString text(int n) const { return present(n) ? args[size_t(n - 1)]->GetAsString() : QString(); }
    QString trimmed(int n) const { return text(n).trimmed(); }
    qint64 integer(int n) const { return present(n) ? args[size_t(n - 1)]->GetAsInt() : 0; }
    double real(int n) const { return present(n) ? args[size_t(n - 1)]->GetAsDouble() : 0.0; }
    // GetDateOrToday of the whole-day part of the argument.
    QDate dateOf(int n) const;
};

// The run-time's zero: closer to 0 than this counts as 0.
bool isZero(double value);

// An id that is not above 0 is given as NULL.
inline void setIdOrNull(Call& c, qint64 id) {
    if (id > 0)
        c.result.SetAsInt(id);
    else
        c.result.SetNull();
}

using Function = std::function<void(Call&)>;
using FunctionTable = QHash<QString, Function>;

void addGeneralFunctions(FunctionTable& table);
void addTextFunctions(FunctionTable& table);
void addLogicFunctions(FunctionTable& table);
void addItemFunctions(FunctionTable& table);
// VAT, sales tax, the company's VAT facts and delivery terms.
void addTaxFunctions(FunctionTable& table);
// Item attributes and document defaults.
void addDefaultFunctions(FunctionTable& table);
// Partners, contracts, references, sub-accounts, banks and balances.
void addPartnerFunctions(FunctionTable& table);
// Price, stock-value and batch functions of stock documents.
void addStockFunctions(FunctionTable& table);
// Bank-statement partner matching.
void addPvvFunctions(FunctionTable& table);

} // namespace zq::autopost::functions_detail
