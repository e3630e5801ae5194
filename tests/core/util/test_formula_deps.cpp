/*
 * Checks how formulas are split into the names they use, how a graph of fields orders and
 * calculates its formulas, and how single nodes hold typed values. The graph asks a host to
 * evaluate each formula and reports each result back to it; the host here reads operands from the
 * same graph and records every call. The tests fill the graph, run all formulas or those that
 * depend on one field, then compare the recorded calls with the node values. The host needs its
 * pointer to the graph before the first calculation.
 */
#include "core/util/formula_deps.h"

#include "core/util/error.h"
#include "core/util/evaluator.h"

#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

using namespace zq::util;

namespace {

// Decodes as UTF-8, which the cycle message with its "üksteisele" depends on.
QString Str(const char* s) {
    return QString::fromUtf8(s);
}

// The expected names stand in the order of their first appearance, and a name that comes again is
// not repeated.
struct SplitCase {
    const char* formula;
    QStringList names;
};

// Function names and numbers are split out like field names, since the graph later ignores
// whatever is not a node. In the second formula KLIENT_MAKSIS_VAL occurs four times and 0 twice,
// but each is listed once. The <# #> markers and the quotes fall away, and a dotted name stays
// whole. A text that starts with SELECT, in either case and after blanks, splits at commas;
// elsewhere "1,5" remains one piece.
const SplitCase kSplitCases[] = {
    {"A + B*2", {Str("A"), Str("B"), Str("2")}},
    {"KLIENT_MAKSIS_VAL>0 && KLIENT_MAKSIS_VAL>(KOIK_KOKKU_VAL-ETTEMAKS_LAEKUNUD_VAL) ? "
     "MIN(KLIENT_MAKSIS_VAL - (KOIK_KOKKU_VAL-ETTEMAKS_LAEKUNUD_VAL); KLIENT_MAKSIS_VAL) : 0",
     {Str("KLIENT_MAKSIS_VAL"), Str("0"), Str("KOIK_KOKKU_VAL"), Str("ETTEMAKS_LAEKUNUD_VAL"), Str("MIN")}},
    {"$DEF_HK(PART_ID;LEPING_ID;DOK_KUUP)",
     {Str("$DEF_HK"), Str("PART_ID"), Str("LEPING_ID"), Str("DOK_KUUP")}},
    {"<#DOK_NR#>", {Str("DOK_NR")}},
    {"SELECT SUM(L_DOK_KM.MAKSU_SUMMA) FROM L_DOK_KM WHERE L_DOK_KM.L_DOK_HEAD_ID = <#L_DOK_HEAD_ID#>",
     {Str("SELECT"), Str("SUM"), Str("L_DOK_KM.MAKSU_SUMMA"), Str("FROM"), Str("L_DOK_KM"), Str("WHERE"),
      Str("L_DOK_KM.L_DOK_HEAD_ID"), Str("L_DOK_HEAD_ID")}},
    {"  select A,B\tfrom T", {Str("select"), Str("A"), Str("B"), Str("from"), Str("T")}},
    {"MAX(A,B)", {Str("MAX"), Str("A,B")}}, // outside SELECT the comma is a decimal comma
    {"1,5*X", {Str("1,5"), Str("X")}},
    {"X>0?A:B", {Str("X"), Str("0"), Str("A"), Str("B")}},
    {"A&B|!C", {Str("A"), Str("B"), Str("C")}},
    {"'tekst' + Q", {Str("tekst"), Str("Q")}},
    {"", {}},
};

class SplitDependencyNamesTable : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitDependencyNamesTable, Splits) {
    EXPECT_EQ(splitDependencyNames(Str(GetParam().formula)), GetParam().names) << GetParam().formula;
}

INSTANTIATE_TEST_SUITE_P(FormulaDeps, SplitDependencyNamesTable, ::testing::ValuesIn(kSplitCases));

// A host that evaluates formulas with the formula evaluator over the graph's
// own nodes, as a document engine does for numeric fields.
class EvaluatingHost : public IDocDepHost {
public:
    // Not owned. The fixture sets it in SetUp, and evaluateFormula reads operands through it.
    DepContainer* graph = nullptr;
    QStringList evaluated;
    QList<bool> newDocumentFlags;
    // The state of the suppress flag at the moment of each evaluation, because afterwards it has
    // been switched off again.
    QList<bool> suppressedWhileEvaluating;
    QStringList stored;
    bool suppressed = false;
    QSet<QString> defaultsOnly; // formulas that give a value only for a new document
    // Maps a changed field to the totals that it feeds, so that a field which is no node can still
    // set off formulas.
    QHash<QString, QStringList> totalsOfField;

    // Records the call before anything can fail, so a formula that throws is listed as well. An
    // empty result tells the graph to keep the node's present value.
    std::optional<VarData> evaluateFormula(const DepCalculated& node, bool newDocument) override {
        evaluated.append(node.GetName());
        newDocumentFlags.append(newDocument);
        suppressedWhileEvaluating.append(suppressed);
        if (defaultsOnly.contains(node.GetName()) && !newDocument)
            return std::nullopt;
        // The graph's nodes by name.
        struct Nodes final : EvalCallbacks {
            explicit Nodes(DepContainer* nodes)
                : EvalCallbacks(Variable)
                , graph(nodes) {}
            // Reporting a name as not found makes the evaluator raise TEvalExpError, which the
            // test with NOPE relies on. The 0.0 returned then is a filler.
            double variable(const QString& name, bool& found) const override {
                const DepBase* n = graph->FindNode(name);
                found = n != nullptr;
                return found ? n->GetAsDouble() : 0.0;
            }
            DepContainer* graph;
        } cb(graph);
        VarData value(VarData::Double);
        value.SetAsDouble(EvalExpression(node.GetFormula(), cb));
        return value;
    }
    // Called after the node has taken its new value, so the text shows the result, such as "A=10".
    // A node for which the host gave no value is not reported.
    void nodeCalculated(const DepCalculated& node) override {
        stored.append(node.GetName() + QLatin1Char('=') + node.GetAsString());
    }
    void setSuppressRowRecalc(bool on) override { suppressed = on; }
    bool isHeadPosting() const override { return false; }
    // True as soon as one total fed by the changed field is among a formula's names. A field
    // without an entry gives an empty list and so false.
    bool UsesSummaMuutuja(const QStringList& names, const QString& changedField) const override {
        for (const QString& total : totalsOfField.value(changedField))
            if (names.contains(total))
                return true;
        return false;
    }
};

class FormulaGraph : public ::testing::Test {
protected:
    // Must be declared before the graph: members are built in this order and destroyed in reverse,
    // so the host outlives the graph that calls it.
    EvaluatingHost host;
    DepContainer graph{host};

    void SetUp() override { host.graph = &graph; }
    void var(const char* name, const char* value) {
        graph.Add(std::make_unique<DepVar>(Str(name), VarData::Double, Str(value)));
    }
    void calc(const char* name, const char* formula, int type = VarData::Double) {
        graph.Add(std::make_unique<DepCalculated>(Str(name), type, Str(formula)));
    }
    QStringList order() const {
        QStringList names;
        for (const DepBase* n : graph.calculationOrder())
            names.append(n->GetName());
        return names;
    }
    // The name must be in the graph, as the result of FindNode is used without a null check.
    double value(const char* name) const { return graph.FindNode(Str(name))->GetAsDouble(); }
    // Asks for the order alone, so a cycle is found without evaluating a formula. Without a cycle
    // it returns a text that no expected message equals.
    QString cycleMessage() const {
        try {
            graph.calculationOrder();
        } catch (const EZQError& e) {
            return e.message();
        }
        return Str("no cycle");
    }
};

// The formulas are added as C, A, D, but C names A and therefore has to wait for it. With B = 5, A
// = 5 * 2 = 10, C = 10 + 5 = 15 and D = 15 - 10 = 5. B is a plain variable, so it is missing from
// the order.
TEST_F(FormulaGraph, EachFormulaAfterWhatItNames) {
    calc("C", "A + B");
    calc("A", "B * 2");
    var("B", "5");
    calc("D", "C - A");
    EXPECT_EQ(order(), (QStringList{Str("A"), Str("C"), Str("D")}));
    graph.CalcAll(false);
    EXPECT_EQ(host.evaluated, (QStringList{Str("A"), Str("C"), Str("D")}));
    EXPECT_EQ(value("A"), 10.0);
    EXPECT_EQ(value("C"), 15.0);
    EXPECT_EQ(value("D"), 5.0);
    EXPECT_EQ(host.stored, (QStringList{Str("A=10"), Str("C=15"), Str("D=5")}));
}

TEST_F(FormulaGraph, NamesThatAreNoNodesAreIgnored) {
    var("B", "1");
    calc("C", "$F(ZZ;B) + MIN(B;1)");
    EXPECT_EQ(order(), QStringList{Str("C")});
}

// The chain starts at the formula added first and ends by repeating the name that closes the ring.
// CalcAll settles the order before it evaluates, so the host sees no call at all.
TEST_F(FormulaGraph, CyclesRaiseWithTheChain) {
    calc("A", "B + 1");
    calc("B", "C + 1");
    calc("C", "A + 1");
    EXPECT_EQ(cycleMessage(), Str("Valemid viitavad ringiga üksteisele: A -> B -> C -> A"));
    EXPECT_THROW(graph.CalcAll(true), EZQError);
    EXPECT_TRUE(host.evaluated.isEmpty());
}

// P leads into the ring but nothing leads back to it, so the message starts at Q.
TEST_F(FormulaGraph, ACycleFurtherOnNamesOnlyItsMembers) {
    calc("P", "Q * 2");
    calc("Q", "R");
    calc("R", "Q + 1");
    EXPECT_EQ(cycleMessage(), Str("Valemid viitavad ringiga üksteisele: Q -> R -> Q"));
}

TEST_F(FormulaGraph, SelfReferenceIsACycle) {
    calc("X", "X + 1");
    EXPECT_EQ(cycleMessage(), Str("Valemid viitavad ringiga üksteisele: X -> X"));
}

// The flag has to be on before the host is called and off once CalcAll ends, also when a formula
// throws. If it stayed on after the unknown name NOPE, row recalculation would remain suppressed.
TEST_F(FormulaGraph, RowRecalculationIsSuppressedWhileCalculating) {
    var("B", "2");
    calc("A", "B * 3");
    graph.CalcAll(false);
    EXPECT_EQ(host.suppressedWhileEvaluating, QList<bool>{true});
    EXPECT_FALSE(host.suppressed);

    calc("E", "NOPE + 1");
    EXPECT_THROW(graph.CalcAll(false), TEvalExpError);
    EXPECT_FALSE(host.suppressed);
}

TEST_F(FormulaGraph, NewDocumentFlagReachesTheHost) {
    var("B", "2");
    // The last argument is the starting value. The first run gets no value from the host and
    // leaves 7; the run for a new document calculates 2 + 40 = 42.
    graph.Add(std::make_unique<DepCalculated>(Str("DEF"), VarData::Double, Str("B + 40"), Str("7")));
    host.defaultsOnly.insert(Str("DEF"));
    graph.CalcAll(false);
    EXPECT_EQ(value("DEF"), 7.0); // kept: the host gave no value
    EXPECT_TRUE(host.stored.isEmpty());
    graph.CalcAll(true);
    EXPECT_EQ(value("DEF"), 42.0);
    EXPECT_EQ(host.newDocumentFlags, (QList<bool>{false, true}));
}

// The changed field itself is not recalculated, just what follows from it, directly or through
// another formula. B = 5 gives A = 10 and C = 11, while Z names no field and is not run. KM_ID is
// no node, but the host ties it to SUM_KM, so T = 3 * 2 = 6 and then U = 6 + 1 = 7.
TEST_F(FormulaGraph, CalcDependantsFollowsNamesAndTotals) {
    var("B", "5");
    var("SUM_KM", "3");
    calc("A", "B * 2");
    calc("C", "A + 1");
    calc("T", "SUM_KM * 2");
    calc("U", "T + 1");
    calc("Z", "7");
    host.totalsOfField.insert(Str("KM_ID"), {Str("SUM_KM")});

    graph.calcDependants(Str("B"));
    EXPECT_EQ(host.evaluated, (QStringList{Str("A"), Str("C")}));
    EXPECT_EQ(value("C"), 11.0);

    host.evaluated.clear();
    graph.calcDependants(Str("A"));
    EXPECT_EQ(host.evaluated, QStringList{Str("C")});

    host.evaluated.clear();
    graph.calcDependants(Str("KM_ID"));
    EXPECT_EQ(host.evaluated, (QStringList{Str("T"), Str("U")}));
    EXPECT_EQ(value("U"), 7.0);

    host.evaluated.clear();
    graph.calcDependants(Str("UNRELATED"));
    EXPECT_TRUE(host.evaluated.isEmpty());
}

// Adding a second node of the same name is accepted. Lookup by name gives the first, and the other
// is reached by its position.
TEST_F(FormulaGraph, FindIsExactAndTheFirstOfTwoNamesWins) {
    var("KOGUS", "1");
    var("KOGUS", "2");
    EXPECT_EQ(value("KOGUS"), 1.0);
    EXPECT_EQ(graph.FindNode(Str("kogus")), nullptr);
    EXPECT_EQ(graph.FindNode(Str("PUUDUB")), nullptr);
    EXPECT_EQ(graph.Count(), 2);
    EXPECT_EQ(graph.At(1).GetAsDouble(), 2.0);
}

// Assign converts to the node's own type instead of taking over that of the source: 2.6 becomes
// the integer 3 by rounding. A date takes text as day.month.year, refuses to be read as a number,
// and stays without a value when the source has none. An undefined type becomes String.
TEST(DepVar, TypedValueFromTextAndAssign) {
    DepVar qty(Str("KOGUS"), VarData::Int, Str("12"));
    EXPECT_TRUE(qty.HasValue());
    EXPECT_EQ(qty.GetAsInt(), 12);
    EXPECT_EQ(qty.GetAsString(), Str("12"));
    VarData real(VarData::Double);
    real.SetAsDouble(2.6);
    qty.Assign(real);
    EXPECT_EQ(qty.GetType(), VarData::Int);
    EXPECT_EQ(qty.GetAsInt(), 3);

    DepVar date(Str("DOK_KUUP"), VarData::Date);
    EXPECT_FALSE(date.HasValue());
    date.Assign(VarData(VarData::Date)); // typed, without a value
    EXPECT_FALSE(date.HasValue());
    VarData text(VarData::String);
    text.SetAsString(Str("24.12.2024"));
    date.Assign(text);
    EXPECT_EQ(date.GetAsDateTime().date(), QDate(2024, 12, 24));
    EXPECT_THROW(date.GetAsDouble(), EZQError);

    DepVar temp(Str("TEMP"), VarData::Undefined, Str("abc"));
    EXPECT_EQ(temp.GetType(), VarData::String);
    EXPECT_FALSE(temp.hasFormula());
    EXPECT_TRUE(temp.dependencyNames().isEmpty());
}

// A formula of blanks counts as none, so such a node has nothing to calculate.
TEST(DepCalculated, EmptyFormulaIsNoFormula) {
    DepCalculated blank(Str("X"), VarData::Double, Str("  "));
    EXPECT_FALSE(blank.hasFormula());
    DepCalculated f(Str("Y"), VarData::Double, Str("A+B"));
    EXPECT_TRUE(f.hasFormula());
    EXPECT_EQ(f.dependencyNames(), (QStringList{Str("A"), Str("B")}));
}

} // namespace
