#pragma once

// A test's document for a posting run of the journal module: each part a
// function the test sets (and may replace between runs); the module reads
// them while the object lives. A part left unset behaves as a module
// without a document: a group raises, a named value is not the document's.

#include "core/util/error.h"
#include "ledger/journal/kanne.h"

#include <functional>

namespace zq::test {

class KonteeriVars final : public zq::journal::TKonteeriVarSource {
public:
    explicit KonteeriVars(zq::journal::TdmKanne& kanne)
        : m_scope(kanne, *this) {}

    std::function<bool(zq::autopost::ContVarGroup&)> first, next;
    std::function<void(zq::autopost::ContInpVar&)> get;
    std::function<double(const QString& name, bool& found, void* extra)> totals;

    bool FirstInGroup(zq::autopost::ContVarGroup& group) override {
        if (!first)
            throw zq::util::EZQError(QStringLiteral("TdmKanne::FirstInGroup direct call"));
        return first(group);
    }
    bool NextInGroup(zq::autopost::ContVarGroup& group) override {
        if (!next)
            throw zq::util::EZQError(QStringLiteral("TdmKanne::NextInGroup direct call"));
        return next(group);
    }
    void GetContVar(zq::autopost::ContInpVar& var) override {
        if (!get)
            throw zq::util::EZQError(QStringLiteral("TdmKanne::GetContVar direct call"));
        get(var);
    }
    double GetTotalsVar(const QString& name, bool& found, void* extra) override {
        found = false;
        return totals ? totals(name, found, extra) : 0.0;
    }

private:
    zq::journal::TKonteeriVarScope m_scope;
};

} // namespace zq::test
