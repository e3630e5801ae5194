/*
 * Builds the dependency graph of a stock document's form and connects it to the engine that
 * computes its formulas. The constructor turns the form description into nodes through addNode,
 * which also fills the hashes that placeOf, fieldOf and nodeForField read later. TLDokDocDepHost
 * stands between graph and engine: a formula comes in through evaluateFormula, the engine computes
 * it in evaluate, and a calculated node goes out through nodeCalculated to written. An empty
 * answer from evaluateFormula means that there is no new value.
 */
#include "warehouse/stockdocs/ldokdocdep.h"

#include "core/util/error.h"
#include "ui/framework/formdesc_ldok.h"

#include <QDebug>

namespace zq::stockdocs {

using zq::util::VarData;

namespace {

// A variable has no dataset field to take a type from, so its type comes from the form's data type
// code. A code outside the listed ones counts as a Double.
int variableType(qint32 dataType) {
    switch (dataType) {
    case zq::ui::kVarInteger:
        return VarData::Int;
    case zq::ui::kVarMoney:
        return VarData::Double;
    case zq::ui::kVarDate:
        return VarData::Date;
    case zq::ui::kVarString:
        return VarData::String;
    case zq::ui::kVarTime:
        return VarData::Time;
    case zq::ui::kVarDateTime:
        return VarData::DateTime;
    default:
        return VarData::Double;
    }
}

} // namespace

// The order of the three passes decides who gets a name, because addNode ignores one that is
// taken. If a column and a head control are both called KOGUS, the column gets the node and the
// head control adds nothing to the graph. typeOf is called only during construction and is not
// kept.
DocDep::DocDep(zq::util::IDocDepHost& host, const zq::ui::LDokForm& form,
               const std::function<int(LDokNodePlace, const QString&)>& typeOf)
    : DepContainer(host) {
    if (const zq::ui::TGridDesc* rows = form.findGrid(QStringLiteral("L_DOK_READ"))) {
        const auto& columns = rows->Columns();
        for (int i = 0; i < columns.Count(); ++i) {
            const zq::ui::TGridColDesc* c = columns.Get(i);
            // Without a system name the field name names the node, so formulas can still refer to
            // the column.
            const QString sys = c->sysName.isEmpty() ? c->fieldName : c->sysName;
            addNode(LDokNodePlace::Row, sys, c->fieldName, typeOf(LDokNodePlace::Row, c->fieldName),
                    c->formula);
        }
    }
    const auto& controls = form.Controls();
    for (int i = 0; i < controls.Count(); ++i) {
        const zq::ui::TFormControlDesc* c = controls.Get(i);
        const QString sys = c->sysName.isEmpty() ? c->fieldName : c->sysName;
        addNode(LDokNodePlace::Head, sys, c->fieldName, typeOf(LDokNodePlace::Head, c->fieldName),
                c->formula);
    }
    const auto& variables = form.Variables();
    for (int i = 0; i < variables.Count(); ++i) {
        const zq::ui::TVariableDesc* v = variables.Get(i);
        addNode(LDokNodePlace::Variable, v->name, QString(), variableType(v->dataType), v->formula);
    }
}

void DocDep::addNode(LDokNodePlace place, const QString& sysName, const QString& fieldName, int type,
                     const QString& formula) {
    if (sysName.isEmpty() || FindNode(sysName))
        return;
    if (place != LDokNodePlace::Variable && type == VarData::Undefined)
        return; // a column the dataset does not have shows nowhere
    // Only the test is trimmed here; the node receives the formula as written and evaluateFormula
    // trims it before use.
    if (formula.trimmed().isEmpty())
        Add(std::make_unique<zq::util::DepVar>(sysName, type));
    else
        Add(std::make_unique<zq::util::DepCalculated>(sysName, type, formula));
    // The hashes are filled only once the node is added, so a refused name leaves no entry in
    // them.
    m_place.insert(sysName, place);
    m_field.insert(sysName, fieldName);
    if (place == LDokNodePlace::Row)
        m_rowNodeByField.insert(fieldName, sysName);
    else if (place == LDokNodePlace::Head)
        m_headNodeByField.insert(fieldName, sysName);
}

// An unknown name also answers Variable, so this cannot be used to tell whether a node exists.
LDokNodePlace DocDep::placeOf(const QString& nodeName) const {
    return m_place.value(nodeName, LDokNodePlace::Variable);
}

QString DocDep::fieldOf(const QString& nodeName) const {
    return m_field.value(nodeName);
}

zq::util::DepBase* DocDep::nodeForField(LDokNodePlace place, const QString& fieldName) const {
    const auto& map = place == LDokNodePlace::Row ? m_rowNodeByField : m_headNodeByField;
    const auto it = map.find(fieldName);
    return it == map.end() ? nullptr : FindNode(*it);
}

bool DocDep::hasFormulaFor(LDokNodePlace place, const QString& fieldName) const {
    const zq::util::DepBase* node = nodeForField(place, fieldName);
    return node && node->hasFormula();
}

std::optional<VarData> TLDokDocDepHost::evaluateFormula(const zq::util::DepCalculated& node,
                                                        bool newDocument) {
    // Trimmed first, so that leading blanks or line breaks do not hide a SELECT from the test
    // below.
    const QString formula = node.GetFormula().trimmed();
    // The statements of the form run in the database; the engine's own sums
    // give those values meanwhile.
    if (formula.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
        return std::nullopt;
    (void)newDocument;
    // An error ends here as a warning in the log, so that one failing formula does not break off
    // the calculation of the rest. The two handlers differ only in where the text comes from:
    // message(), or what() read as UTF-8.
    try {
        VarData value = evaluate(formula, node.GetType());
        if (!value.IsDefined())
            return std::nullopt;
        return value;
    } catch (const zq::util::EZQError& e) {
        // A formula the evaluator cannot compute keeps the field as it was.
        qWarning().noquote() << QStringLiteral("Valemit %1 = %2 ei saanud arvutada: %3")
                                    .arg(node.GetName(), formula, e.message());
        return std::nullopt;
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Valemit %1 = %2 ei saanud arvutada: %3")
                                    .arg(node.GetName(), formula, QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

void TLDokDocDepHost::nodeCalculated(const zq::util::DepCalculated& node) {
    written(node);
}

void TLDokDocDepHost::setSuppressRowRecalc(bool value) {
    suppress(value);
}

bool TLDokDocDepHost::isHeadPosting() const {
    return headPosting();
}

// Stops at the first entry that depends on the changed field through a total; an empty list gives
// false.
bool TLDokDocDepHost::UsesSummaMuutuja(const QStringList& names, const QString& changedField) const {
    for (const QString& n : names)
        if (usesSumma(n, changedField))
            return true;
    return false;
}

} // namespace zq::stockdocs
