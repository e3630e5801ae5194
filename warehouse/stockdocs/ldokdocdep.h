#pragma once

#include "core/util/formula_deps.h"

#include <QHash>
#include <QString>

#include <functional>

namespace zq::ui {
class LDokForm;
}

namespace zq::stockdocs {

// Where a node of a stock document's formula graph shows.
enum class LDokNodePlace { Row, Head, Variable };

// The formula graph of one stock document type's screen form: a node for
// every row column, head field and variable the form describes, named by
// the system name the formulas use. Row columns come first, so that a row
// formula that names a column shared with the head reads the row's value.
class DocDep : public zq::util::DepContainer {
public:
    // typeOf gives the VarData type of a row or head field (Undefined when
    // the dataset has no such field).
    DocDep(zq::util::IDocDepHost& host, const zq::ui::LDokForm& form,
           const std::function<int(LDokNodePlace place, const QString& fieldName)>& typeOf);

    LDokNodePlace placeOf(const QString& nodeName) const;
    // The dataset field a row or head node shows; empty for a variable.
    QString fieldOf(const QString& nodeName) const;
    // The node that shows the field of the place, or nullptr.
    zq::util::DepBase* nodeForField(LDokNodePlace place, const QString& fieldName) const;
    // Whether any node of the place has a formula that is evaluated.
    bool hasFormulaFor(LDokNodePlace place, const QString& fieldName) const;

private:
    void addNode(LDokNodePlace place, const QString& sysName, const QString& fieldName, int type,
                 const QString& formula);

    QHash<QString, LDokNodePlace> m_place;
    QHash<QString, QString> m_field;
    QHash<QString, QString> m_rowNodeByField;
    QHash<QString, QString> m_headNodeByField;
};

// How the graph of a stock document reaches the engine: the engine's
// expression evaluation, its datasets and its suppress flag, which the
// engine gives by implementing these, so that the graph does not know the
// engine's class. The graph's side (the SELECT formulas the database
// computes, a formula that fails keeping its field) is this class's own.
class TLDokDocDepHost : public zq::util::IDocDepHost {
public:
    // The value of the formula as a value of the type.
    virtual zq::util::VarData evaluate(const QString& formula, int type) = 0;
    // The node's new value, written where the node shows.
    virtual void written(const zq::util::DepCalculated& node) = 0;
    virtual void suppress(bool suppress) = 0;
    virtual bool headPosting() const = 0;
    // Whether the formula depends on the changed row field through a total.
    virtual bool usesSumma(const QString& formula, const QString& field) const = 0;

    std::optional<zq::util::VarData> evaluateFormula(const zq::util::DepCalculated& node,
                                                     bool newDocument) final;
    void nodeCalculated(const zq::util::DepCalculated& node) final;
    void setSuppressRowRecalc(bool value) final;
    bool isHeadPosting() const final;
    bool UsesSummaMuutuja(const QStringList& names, const QString& changedField) const final;
};

} // namespace zq::stockdocs
