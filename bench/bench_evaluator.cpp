// How fast a payroll-like formula evaluates: our evaluator against the same
// formula written as plain C++ (the limit) and in muparser (the yardstick).
//
// The variable values are prepared before timing: a ring of value sets that
// every side walks in the same order. Each side's loop is timed next to its
// empty loop (the same walk and the same call without the evaluation), and
// the difference is the net time per evaluation. The sides take turns in
// one process after a warm-up of all of them, the order turning every
// round; the medians of the rounds are printed. Every side's results must
// equal plain C++'s (muparser's included), or the benchmark fails.
//
// Measured: our program compiled once and fed by slots; the same program
// asking a variable callback by name; the text path as callers call it
// (EvalExpression with the text, through the program cache); and, for
// scale, the text parsed on every call. Ratios are ours over the peer's,
// lower is better. Goals: compiled <= 4x plain C++, cached text <= 1.2x the
// compiled program with the same callback, compiled <= 0.7x muparser.
//
//   bench_evaluator [evaluations per loop] [rounds]   (default 1,000,000 and 11)

#include "core/util/evaluator.h"
#include "core/util/rounding.h"

#include <muParser.h>

#include <QHash>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace zq::util;

namespace {

constexpr int kDefaultRuns = 1'000'000; // evaluations per timed loop
constexpr int kDefaultRounds = 11;
constexpr int kVars = 10;
constexpr int kSets = 4096; // a power of two

using Vars = std::array<double, kVars>;

// About 20 operators, one condition and a rounding function over 10 variables.
const char* const kBody =
    "(PALK + LISATASU * TUNNID / NORMTUNNID + PREEMIA) * (1 - PENSION / 100 - TOOTUS / 100)"
    " - (PALK > MAKSUVABA ? MAKSUVABA : PALK) * MAAR / 100 + SOODUSTUS * 0%s5"
    " - TUNNID / 8 * 2";
const char* const kNames[kVars] = {"PALK",    "LISATASU", "TUNNID",    "NORMTUNNID", "PREEMIA",
                                   "PENSION", "TOOTUS",   "MAKSUVABA", "MAAR",       "SOODUSTUS"};

std::vector<Vars> prepareSets() {
    std::vector<Vars> sets(kSets);
    for (int i = 0; i < kSets; ++i)
        sets[static_cast<size_t>(i)] = {
            1000.0 + i % 1500, 7.5 + i % 3, 160.0 + i % 9, 168.0, 100.0 * (i % 4), 2.0, 1.6, 654.0, 20.0,
            double(i % 7)};
    return sets;
}

__attribute__((noinline)) double plainCpp(const Vars& x, bool round) {
    const double palk = x[0], lisatasu = x[1], tunnid = x[2], normtunnid = x[3], preemia = x[4],
                 pension = x[5], tootus = x[6], maksuvaba = x[7], maar = x[8], soodustus = x[9];
    const double r = (palk + lisatasu * tunnid / normtunnid + preemia) * (1 - pension / 100 - tootus / 100) -
                     (palk > maksuvaba ? maksuvaba : palk) * maar / 100 + soodustus * 0.5 - tunnid / 8 * 2;
    return round ? RoundBank(r) : r;
}

// The empty loops' stand-in for an evaluation: a call that reads the set.
__attribute__((noinline)) double Touch(const Vars& x) {
    return x[0];
}

struct Timed {
    double ns = 0;
    double checksum = 0;
};

template <class F> Timed timeLoop(const std::vector<Vars>& sets, int runs, F&& evaluate) {
    double checksum = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        checksum += evaluate(sets[static_cast<size_t>(i & (kSets - 1))]);
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::nano>(end - start).count() / runs, checksum};
}

QString Formula(bool round, char decimal) {
    const QString body = QString::asprintf(kBody, decimal == ',' ? "," : ".");
    return round ? QStringLiteral("ROUNDBANK(") + body + QLatin1Char(')') : body;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One measured variant: its loop and its empty loop.
struct Side {
    const char* name;
    int runs;
    std::function<Timed()> loop;
    std::function<Timed()> empty;
    std::vector<double> net;
    double checksum = 0;
};

// runs: evaluations per timed loop (a hundredth of them when parsed each
// call); rounds: the counted rounds after the warm-up.
bool Run(bool round, int runs, int rounds) {
    const int parsedRuns = std::max(1, runs / 100);
    const std::vector<Vars> sets = prepareSets();
    const QString text = Formula(round, ',');

    // The slots are the names in the order they first appear, which is the
    // order of kNames.
    const EvalProgram program = EvalProgram::compileExpression(text);
    for (int k = 0; k < kVars; ++k) {
        if (program.variableNames().value(k) != QLatin1String(kNames[k])) {
            std::printf("unexpected slot order\n");
            return false;
        }
    }

    // A caller's variable callback: the name's slot by a hash, then the
    // current person's value.
    QHash<QString, int> slotOf;
    for (int k = 0; k < kVars; ++k)
        slotOf.insert(QString::fromLatin1(kNames[k]), k);
    const Vars* current = nullptr;
    class SlotVariables final : public EvalCallbacks {
    public:
        SlotVariables(const QHash<QString, int>& slotOf, const Vars*& current)
            : EvalCallbacks(Variable)
            , m_slotOf(slotOf)
            , m_current(current) {}
        double variable(const QString& name, bool& found) const override {
            const auto it = m_slotOf.constFind(name);
            found = it != m_slotOf.constEnd();
            return found ? (*m_current)[static_cast<size_t>(*it)] : 0.0;
        }

    private:
        const QHash<QString, int>& m_slotOf;
        const Vars*& m_current;
    } callbacks(slotOf, current);

    Vars muValues{};
    mu::Parser mu;
    for (int k = 0; k < kVars; ++k)
        mu.DefineVar(kNames[k], &muValues[static_cast<size_t>(k)]);
    mu.DefineFun("ROUNDBANK", static_cast<double (*)(double)>(RoundBank), false);
    mu.SetExpr(Formula(round, '.').toStdString());

    auto plainEmpty = [&] { return timeLoop(sets, runs, [](const Vars& x) { return Touch(x); }); };
    auto withCurrent = [&](int count) {
        return timeLoop(sets, count, [&](const Vars& x) {
            current = &x;
            return Touch(x);
        });
    };
    Side sides[] = {
        {"plain C++", runs,
         [&] { return timeLoop(sets, runs, [&](const Vars& x) { return plainCpp(x, round); }); }, plainEmpty},
        {"compiled, slots", runs,
         [&] { return timeLoop(sets, runs, [&](const Vars& x) { return program.evaluate(x); }); },
         plainEmpty},
        {"compiled, callback", runs,
         [&] {
             return timeLoop(sets, runs, [&](const Vars& x) {
                 current = &x;
                 return program.evaluate(callbacks);
             });
         },
         [&] { return withCurrent(runs); }},
        {"text, cached", runs,
         [&] {
             return timeLoop(sets, runs, [&](const Vars& x) {
                 current = &x;
                 return EvalExpression(text, callbacks);
             });
         },
         [&] { return withCurrent(runs); }},
        {"text, parsed each call", parsedRuns,
         [&] {
             return timeLoop(sets, parsedRuns, [&](const Vars& x) {
                 current = &x;
                 return EvalProgram::compileExpression(text).evaluate(callbacks);
             });
         },
         [&] { return withCurrent(parsedRuns); }},
        {"muparser", runs,
         [&] {
             return timeLoop(sets, runs, [&](const Vars& x) {
                 muValues = x;
                 return mu.Eval();
             });
         },
         [&] {
             return timeLoop(sets, runs, [&](const Vars& x) {
                 muValues = x;
                 return Touch(muValues);
             });
         }},
    };
    constexpr int kSides = sizeof sides / sizeof sides[0];

    // Round 0 warms every side up and is not counted; then the order turns.
    for (int r = 0; r <= rounds; ++r) {
        for (int j = 0; j < kSides; ++j) {
            Side& s = sides[(j + r) % kSides];
            const Timed empty = s.empty();
            const Timed full = s.loop();
            s.checksum = full.checksum;
            if (r > 0)
                s.net.push_back(full.ns - empty.ns);
        }
    }

    std::printf("%s (ns per evaluation, net of the empty loop, median of %d rounds)\n",
                round ? "with ROUNDBANK" : "without rounding", rounds);
    bool same = true;
    // The plain loop's checksum covers runs evaluations; the parsed side's
    // fewer, so it is compared with plain C++ over its own count.
    const double plainSum = sides[0].checksum;
    const double shortSum =
        timeLoop(sets, parsedRuns, [&](const Vars& x) { return plainCpp(x, round); }).checksum;
    for (Side& s : sides) {
        const double expected = s.runs == runs ? plainSum : shortSum;
        const bool ok = std::fabs(s.checksum - expected) <= 1e-9 * std::fabs(expected);
        same = same && ok;
        std::printf("  %-24s %8.2f%s\n", s.name, Median(s.net), ok ? "" : "  RESULT DIFFERS FROM PLAIN C++");
    }
    const double plain = Median(sides[0].net), slots = Median(sides[1].net), callback = Median(sides[2].net),
                 cached = Median(sides[3].net), muparser = Median(sides[5].net);
    auto goal = [](double ratio, double limit) { return ratio <= limit ? "goal met" : "GOAL MISSED"; };
    std::printf("  compiled / plain C++            = %5.2f  (goal <= 4.0: %s)\n", slots / plain,
                goal(slots / plain, 4.0));
    std::printf("  cached text / compiled callback = %5.2f  (goal <= 1.2: %s)\n", cached / callback,
                goal(cached / callback, 1.2));
    std::printf("  compiled / muparser             = %5.2f  (goal <= 0.7: %s)\n", slots / muparser,
                goal(slots / muparser, 0.7));
    return same;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(100, std::atoi(argv[1])) : kDefaultRuns;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : kDefaultRounds;
    std::printf("%d evaluations per loop (%d when parsed each call), %d value sets prepared before timing\n",
                runs, std::max(1, runs / 100), kSets);
    const bool same = Run(true, runs, rounds) && Run(false, runs, rounds);
    if (!same) {
        std::printf("results differ: the comparison does not count\n");
        return 1;
    }
    return 0;
}
