// How fast a compiled payroll-like formula evaluates: our evaluator against
// the same formula written as plain C++ (the limit) and in muparser (the
// yardstick; the goal is to be no slower). Every variant is parsed once and
// evaluated a million times with changing values; the results are compared
// so that all three compute the same thing.

#include "core/util/evaluator.h"
#include "core/util/rounding.h"

#include <muParser.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

constexpr int kRuns = 1'000'000;
constexpr int kVars = 10;

// About 20 operators, one condition and a rounding function over 10 variables.
const char* const kBody =
    "(PALK + LISATASU * TUNNID / NORMTUNNID + PREEMIA) * (1 - PENSION / 100 - TOOTUS / 100)"
    " - (PALK > MAKSUVABA ? MAKSUVABA : PALK) * MAAR / 100 + SOODUSTUS * 0%s5"
    " - TUNNID / 8 * 2";
const char* const kNames[kVars] = {"PALK",    "LISATASU", "TUNNID",    "NORMTUNNID", "PREEMIA",
                                   "PENSION", "TOOTUS",   "MAKSUVABA", "MAAR",       "SOODUSTUS"};

struct Values {
    std::array<double, kVars> v{};
    void set(int i) {
        v = {1000.0 + i % 1500, 7.5 + i % 3, 160.0 + i % 9, 168.0, 100.0 * (i % 4), 2.0, 1.6, 654.0, 20.0,
             double(i % 7)};
    }
};

__attribute__((noinline)) double PlainCpp(const std::array<double, kVars>& x, bool round) {
    const double palk = x[0], lisatasu = x[1], tunnid = x[2], normtunnid = x[3], preemia = x[4],
                 pension = x[5], tootus = x[6], maksuvaba = x[7], maar = x[8], soodustus = x[9];
    const double r = (palk + lisatasu * tunnid / normtunnid + preemia) * (1 - pension / 100 - tootus / 100) -
                     (palk > maksuvaba ? maksuvaba : palk) * maar / 100 + soodustus * 0.5 - tunnid / 8 * 2;
    return round ? RoundBank(r) : r;
}

constexpr int kRounds = 7;

struct Result {
    double nsPerEval = 1e300;
    double checksum = 0;
};

// One round of a million evaluations; keeps the fastest round. Other
// processes on the machine only ever make a round slower.
void TimeRound(const std::function<double()>& evaluate, Values& values, Result& best) {
    double checksum = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRuns; ++i) {
        values.set(i);
        checksum += evaluate();
    }
    const auto end = std::chrono::steady_clock::now();
    const double ns = std::chrono::duration<double, std::nano>(end - start).count() / kRuns;
    if (ns < best.nsPerEval)
        best = {ns, checksum};
}

QString Formula(bool round, char decimal) {
    QString body = QString::asprintf(kBody, decimal == ',' ? "," : ".");
    return round ? QStringLiteral("ROUNDBANK(") + body + QLatin1Char(')') : body;
}

void Run(bool round) {
    Values values;

    // The slots are the names in the order they first appear, which is the
    // order of kNames, so the values bind directly as muparser's do.
    const EvalProgram program = EvalProgram::compileExpression(Formula(round, ','));
    for (int k = 0; k < kVars; ++k) {
        if (program.variableNames().value(k) != QLatin1String(kNames[k])) {
            std::printf("unexpected slot order\n");
            std::exit(1);
        }
    }
    mu::Parser mu;
    for (int k = 0; k < kVars; ++k)
        mu.DefineVar(kNames[k], &values.v[static_cast<size_t>(k)]);
    mu.DefineFun("ROUNDBANK", static_cast<double (*)(double)>(RoundBank), false);
    mu.SetExpr(Formula(round, '.').toStdString());

    // The variants take turns, so that a busy moment slows all of them.
    Result ours, plain, muparser;
    for (int r = 0; r < kRounds; ++r) {
        TimeRound([&] { return program.evaluate(values.v); }, values, ours);
        TimeRound([&] { return PlainCpp(values.v, round); }, values, plain);
        TimeRound([&] { return mu.Eval(); }, values, muparser);
    }

    std::printf("%s\n", round ? "with ROUNDBANK" : "without rounding");
    std::printf("  evaluator   %7.1f ns/eval  checksum %.4f\n", ours.nsPerEval, ours.checksum);
    std::printf("  plain C++   %7.1f ns/eval  checksum %.4f\n", plain.nsPerEval, plain.checksum);
    std::printf("  muparser    %7.1f ns/eval  checksum %.4f\n", muparser.nsPerEval, muparser.checksum);
    std::printf("  evaluator / plain C++ = %.2f, evaluator / muparser = %.2f\n",
                ours.nsPerEval / plain.nsPerEval, ours.nsPerEval / muparser.nsPerEval);
    const double tolerance = 1e-6 * std::fabs(plain.checksum);
    if (std::fabs(ours.checksum - plain.checksum) > tolerance ||
        std::fabs(muparser.checksum - plain.checksum) > tolerance)
        std::printf("  RESULTS DIFFER\n");
}

} // namespace

int main() {
    std::printf("%d evaluations per round, best of %d rounds, parsed once\n", kRuns, kRounds);
    Run(true);
    Run(false);
    return 0;
}
