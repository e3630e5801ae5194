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
// expression evaluation, its datasets and its suppress flag, given as
// functions so that the graph does not know the engine's class.
class TLDokDocDepHost : public zq::util::IDocDepHost {
public:
    std::function<zq::util::VarData(const QString& formula, int type)> evaluate;
    std::function<void(const zq::util::DepCalculated& node)> written;
    std::function<void(bool suppress)> suppress;
    std::function<bool()> headPosting;
    std::function<bool(const QString& formula, const QString& field)> usesSumma;

    std::optional<zq::util::VarData> evaluateFormula(const zq::util::DepCalculated& node,
                                                     bool newDocument) override;
    void nodeCalculated(const zq::util::DepCalculated& node) override;
    void setSuppressRowRecalc(bool value) override;
    bool isHeadPosting() const override;
    bool UsesSummaMuutuja(const QStringList& names, const QString& changedField) const override;
};

} // namespace zq::stockdocs
