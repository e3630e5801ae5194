#pragma once

#include "core/util/vardata.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace zq::util {

// The formula dependency calculator: named value nodes, some with a formula
// that reads other nodes by name, recalculated so that every formula node
// comes after the nodes its formula names. A document's graph (DocDep)
// derives from DepContainer in the document subsystems; the engine that
// evaluates the formulas is reached only through IDocDepHost, so this
// library knows nothing of forms, datasets or engines.

class DepCalculated;

class IDocDepHost {
public:
    virtual ~IDocDepHost() = default;
    // The value of the node's formula: an expression, a text with tags, a
    // "$" call or a SELECT statement, as the host reads formulas. nullopt
    // leaves the node as it is (for example a default that only a new
    // document takes).
    virtual std::optional<VarData> evaluateFormula(const DepCalculated& node, bool newDocument) = 0;
    // The node has its new value; the host writes it where the node shows.
    virtual void nodeCalculated(const DepCalculated& node) = 0;
    // Raised while the graph writes calculated values, so that the rows do
    // not recalculate after every single write.
    virtual void setSuppressRowRecalc(bool suppress) = 0;
    // The engine's head-posting flag, for document graphs that consult it.
    virtual bool isHeadPosting() const = 0;
    // Whether a formula that uses these names depends on the changed row
    // field through a total.
    virtual bool UsesSummaMuutuja(const QStringList& names, const QString& changedField) const = 0;
};

// The names a formula depends on, each once, in order. A formula whose
// trimmed text begins with "SELECT" (any letter case) is split at
// ",';*+/-()<>#=! " and white space, so names between "<#" and "#>" count;
// any other formula at the same characters without the comma (the decimal
// comma of numbers). Both also split at the evaluator's "?", ":", "&" and
// "|", so that the names of a conditional or a condition count too.
QStringList splitDependencyNames(const QString& formula);

class DepBase {
public:
    explicit DepBase(QString name)
        : m_name(std::move(name)) {}
    virtual ~DepBase() = default;
    DepBase(const DepBase&) = delete;
    DepBase& operator=(const DepBase&) = delete;

    const QString& GetName() const { return m_name; }

    virtual bool hasFormula() const { return false; }
    // The names the value depends on (none for a plain variable).
    virtual QStringList dependencyNames() const { return {}; }
    // Recomputes the value; plain variables have nothing to compute.
    virtual void Calculate(IDocDepHost& host, bool newDocument) {
        (void)host;
        (void)newDocument;
    }

    // Defined and not NULL.
    virtual bool HasValue() const = 0;
    virtual qint64 GetAsInt() const = 0;
    virtual double GetAsDouble() const = 0;
    virtual QString GetAsString() const = 0;
    virtual QDateTime GetAsDateTime() const = 0;
    // Takes the value converted to the node's type (VarData conversions).
    virtual void Assign(const VarData& value) = 0;

private:
    QString m_name;
};

// A variable node: a typed value, set from an initial text when one is given.
class DepVar : public DepBase {
public:
    DepVar(QString name, int type, const QString& initialText = QString());

    int GetType() const { return m_value.GetType(); }
    const VarData& Value() const { return m_value; }

    bool HasValue() const override { return m_value.IsDefined() && !m_value.IsNull(); }
    qint64 GetAsInt() const override { return m_value.GetAsInt(); }
    double GetAsDouble() const override { return m_value.GetAsDouble(); }
    QString GetAsString() const override { return m_value.GetAsString(); }
    QDateTime GetAsDateTime() const override { return m_value.GetAsDateTime(); }
    void Assign(const VarData& value) override { m_value.Assign(value); }

private:
    VarData m_value;
};

// A node whose value its formula gives.
class DepCalculated : public DepVar {
public:
    DepCalculated(QString name, int type, QString formula, const QString& initialText = QString());

    const QString& GetFormula() const { return m_formula; }
    bool hasFormula() const override { return !m_formula.trimmed().isEmpty(); }
    QStringList dependencyNames() const override { return m_dependencies; }
    // Asks the host for the formula's value and, when it gives one, takes it
    // and reports the node as calculated.
    void Calculate(IDocDepHost& host, bool newDocument) override;

private:
    QString m_formula;
    QStringList m_dependencies;
};

class DepContainer {
public:
    explicit DepContainer(IDocDepHost& host)
        : m_host(&host) {}
    virtual ~DepContainer();
    DepContainer(const DepContainer&) = delete;
    DepContainer& operator=(const DepContainer&) = delete;

    // Takes the node. Names are exact (letter case counts); when two nodes
    // share a name, the first one added is the one found and depended on.
    DepBase& Add(std::unique_ptr<DepBase> node);
    DepBase* FindNode(const QString& name) const;
    int Count() const { return static_cast<int>(m_nodes.size()); }
    DepBase& At(int index) const { return *m_nodes.at(static_cast<size_t>(index)); }
    IDocDepHost& Host() const { return *m_host; }

    // Every node with a formula, each after the formula nodes its formula
    // names (names that are no node are ignored), otherwise in the order
    // added. A node that depends on itself, directly or through others,
    // raises EZQError with the chain of names.
    std::vector<DepBase*> calculationOrder() const;

    // Recalculates every formula node in that order, passing the flag (true
    // right after a document is created, so that defaults are filled), with
    // the host's row recalculation suppressed meanwhile.
    void CalcAll(bool newDocument);
    // Recalculates, in the same order, the formula nodes that depend on the
    // changed name, directly, through the host's UsesSummaMuutuja, or through
    // other recalculated nodes.
    void calcDependants(const QString& changedName, bool newDocument = false);

private:
    void calculate(const std::vector<DepBase*>& nodes, bool newDocument);

    IDocDepHost* m_host;
    std::vector<std::unique_ptr<DepBase>> m_nodes;
    QHash<QString, DepBase*> m_byName;
};

} // namespace zq::util
