#pragma once

#include "core/util/evaluator.h"

#include <QString>

#include <span>

namespace zq::statements {

class TCalcAruanne;

// The variable callback of statement formulas and the one entry through
// which a calculated statement's value is read by name. Without a
// calculation object it raises "ExEvalVariable: puudub ptParam".
double ExEvalVariable(const QString& name, bool& found, TCalcAruanne* calc);
double ResolveCalcVariable(TCalcAruanne& calc, const QString& name, bool& found);
// ROUNDTO(x) to the run's step, ROUNDTO(x; step); anything else is left to
// the evaluator (handled false).
double EvalCalcFunction(const QString& name, std::span<const double> args, bool& handled, TCalcAruanne* calc);

// The two above as the evaluator's hooks over a calculation.
class TCalcEvalCallbacks final : public zq::util::EvalCallbacks {
public:
    explicit TCalcEvalCallbacks(TCalcAruanne* calc)
        : EvalCallbacks(Variable | Function)
        , m_calc(calc) {}
    double variable(const QString& name, bool& found) const override {
        return ExEvalVariable(name, found, m_calc);
    }
    double function(const QString& name, std::span<const double> args, bool& handled) const override {
        return EvalCalcFunction(name, args, handled, m_calc);
    }

private:
    TCalcAruanne* m_calc;
};

} // namespace zq::statements
