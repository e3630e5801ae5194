/*
 * Orders formula nodes by a depth-first walk over the names in their formulas and recalculates
 * them through the host. The names are split once, when a node is built, but are looked up as
 * nodes at each ordering, so nodes may be added in any order before a recalculation. A full and a
 * partial recalculation both start from the complete order, so a cycle anywhere raises before a
 * value changes.
 */
#include "core/util/formula_deps.h"

#include "core/util/error.h"
#include "core/util/translation.h"

#include <QSet>

#include <functional>

namespace zq::util {

// "a+2,5*b" gives a, "2,5" and b, while in a SELECT the comma splits too. Numbers and SQL words
// come out as names as well and drop out later, when no node is found for them.
QStringList splitDependencyNames(const QString& formula) {
    static const QString separators = QStringLiteral("';*+/-()<>#=! ?:&|");
    const bool select = formula.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
    QStringList names;
    QSet<QString> seen;
    QString current;
    auto flush = [&]() {
        if (!current.isEmpty() && !seen.contains(current)) {
            seen.insert(current);
            names.append(current);
        }
        current.clear();
    };
    for (QChar c : formula) {
        if (c.isSpace() || separators.contains(c) || (select && c == QLatin1Char(',')))
            flush();
        else
            current += c;
    }
    // The last name has no separator after it to flush it.
    flush();
    return names;
}

DepVar::DepVar(QString name, int type, const QString& initialText)
    : DepBase(std::move(name))
    , m_value(type) {
    if (!initialText.isEmpty())
        m_value.SetAsString(initialText);
}

// The names are read from m_formula, not from the moved-from parameter, so m_formula must stay
// declared before m_dependencies.
DepCalculated::DepCalculated(QString name, int type, QString formula, const QString& initialText)
    : DepVar(std::move(name), type, initialText)
    , m_formula(std::move(formula))
    , m_dependencies(splitDependencyNames(m_formula)) {}

void DepCalculated::Calculate(IDocDepHost& host, bool newDocument) {
    std::optional<VarData> value = host.evaluateFormula(*this, newDocument);
    if (!value)
        return;
    // The value is stored first, so that the host finds the new one in the node it is handed.
    Assign(*value);
    host.nodeCalculated(*this);
}

DepContainer::~DepContainer() = default;

DepBase& DepContainer::Add(std::unique_ptr<DepBase> node) {
    // Taken before the move empties the pointer; the node stays at its heap address, so this
    // reference and those in m_byName survive growth of m_nodes.
    DepBase& added = *node;
    m_nodes.push_back(std::move(node));
    if (!m_byName.contains(added.GetName()))
        m_byName.insert(added.GetName(), &added);
    return added;
}

DepBase* DepContainer::FindNode(const QString& name) const {
    return m_byName.value(name, nullptr);
}

std::vector<DepBase*> DepContainer::calculationOrder() const {
    enum class Mark { None, Open, Done };
    QHash<const DepBase*, Mark> marks;
    std::vector<DepBase*> order;
    std::vector<const DepBase*> path; // the open chain, for the message
    std::function<void(DepBase*)> visit = [&](DepBase* node) {
        const Mark mark = marks.value(node, Mark::None);
        if (mark == Mark::Done)
            return;
        // Meeting an open node again closes a cycle. With A naming B, B naming C and C naming B,
        // the path is A, B, C; the chain starts at B and reads "B -> C -> B", leaving out A.
        if (mark == Mark::Open) {
            QStringList chain;
            bool inCycle = false;
            for (const DepBase* p : path) {
                inCycle = inCycle || p == node;
                if (inCycle)
                    chain.append(p->GetName());
            }
            chain.append(node->GetName());
            throw EZQError(_("Valemid viitavad ringiga üksteisele: ") + chain.join(QStringLiteral(" -> ")));
        }
        marks.insert(node, Mark::Open);
        path.push_back(node);
        for (const QString& name : node->dependencyNames()) {
            DepBase* dep = FindNode(name);
            if (dep && dep->hasFormula())
                visit(dep);
        }
        path.pop_back();
        marks.insert(node, Mark::Done);
        // Added only after its dependencies were visited, which puts them earlier in the order.
        order.push_back(node);
    };
    for (const auto& node : m_nodes) {
        if (node->hasFormula())
            visit(node.get());
    }
    return order;
}

void DepContainer::calculate(const std::vector<DepBase*>& nodes, bool newDocument) {
    struct Suppress {
        IDocDepHost& host;
        explicit Suppress(IDocDepHost& h)
            : host(h) {
            host.setSuppressRowRecalc(true);
        }
        // Runs also when a formula throws, so the host is not left with row recalculation
        // suppressed.
        ~Suppress() { host.setSuppressRowRecalc(false); }
    } suppress(*m_host);
    for (DepBase* node : nodes)
        node->Calculate(*m_host, newDocument);
}

void DepContainer::CalcAll(bool newDocument) {
    calculate(calculationOrder(), newDocument);
}

void DepContainer::calcDependants(const QString& changedName, bool newDocument) {
    const std::vector<DepBase*> order = calculationOrder();
    // In calculation order every node comes after what it depends on, so
    // one pass sees each affected node's reasons before the node itself.
    QSet<QString> changed{changedName};
    std::vector<DepBase*> affected;
    for (DepBase* node : order) {
        const QStringList names = node->dependencyNames();
        bool depends = m_host->UsesSummaMuutuja(names, changedName);
        for (qsizetype i = 0; !depends && i < names.size(); ++i)
            depends = changed.contains(names[i]);
        if (depends) {
            affected.push_back(node);
            // With b = a+1 and c = b*2, a change of a selects b, and b's name then selects c. The
            // name counts even if the host later gives b no new value.
            changed.insert(node->GetName());
        }
    }
    if (!affected.empty())
        calculate(affected, newDocument);
}

} // namespace zq::util
