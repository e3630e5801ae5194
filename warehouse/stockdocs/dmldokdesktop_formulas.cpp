// The screen form's formula graph of the stock-document engine: the row and
// head values that the form computes by formulas follow the fields they
// depend on.

#include "warehouse/stockdocs/dmldokdesktop.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "ui/framework/formdesc_ldok.h"

#include <QScopedValueRollback>

namespace zq::stockdocs {

using zq::db::Field;
using zq::db::FieldType;
using zq::util::VarData;

namespace {

int varType(FieldType type) {
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt:
        return VarData::Int;
    case FieldType::Numeric:
    case FieldType::Float:
    case FieldType::Double:
        return VarData::Double;
    case FieldType::Date:
        return VarData::Date;
    case FieldType::Time:
        return VarData::Time;
    case FieldType::Timestamp:
        return VarData::DateTime;
    case FieldType::Unknown:
        return VarData::Undefined;
    default:
        return VarData::String;
    }
}

VarData fromField(const Field& field, int type) {
    VarData v(type);
    if (field.isNull()) {
        v.SetNull();
        return v;
    }
    switch (type) {
    case VarData::Int:
        v.SetAsInt(field.asLargeInt());
        break;
    case VarData::Double:
        v.SetAsDouble(field.asFloat());
        break;
    case VarData::Date:
    case VarData::DateTime:
    case VarData::Time:
        v.SetAsDateTime(field.asDateTime());
        break;
    default:
        v.SetAsString(field.asString());
    }
    return v;
}

// The change handler the graph puts in front of a field's own: the field's
// handler runs first, then the formulas that depend on the field.
struct FormulaChange {
    Field::FieldHandler previous;
    std::function<void(const QString&)> changed;
    void operator()(Field& field) const {
        if (previous)
            previous(field);
        changed(field.fieldName());
    }
};

void bindChanges(zq::db::DataSet& ds, const DocDep& graph, LDokNodePlace place,
                 const std::function<void(const QString&)>& changed) {
    for (int i = 0; i < graph.Count(); ++i) {
        const QString name = graph.At(i).GetName();
        if (graph.placeOf(name) != place)
            continue;
        Field* field = ds.findField(graph.fieldOf(name));
        if (!field || field->onChange.target<FormulaChange>())
            continue;
        field->onChange = FormulaChange{std::move(field->onChange), changed};
    }
}

bool isCurrencyField(const QString& name) {
    return name == QLatin1String("VAL_KOOD") || name == QLatin1String("PVAL_KOOD");
}

} // namespace

// The engine as its formula graph reaches it.
class TdmLDokDesktop::TFormulaHost : public TLDokDocDepHost {
public:
    explicit TFormulaHost(TdmLDokDesktop& engine)
        : m_engine(engine) {}

    VarData evaluate(const QString& formula, int type) override {
        // A formula that only names another field takes its value as it
        // is (dates and texts, which the numeric evaluator does not).
        if (const auto* other = m_engine.m_docDep ? dynamic_cast<const zq::util::DepVar*>(
                                                        m_engine.m_docDep->FindNode(formula))
                                                  : nullptr) {
            VarData v(type);
            v.Assign(other->Value());
            return v;
        }
        return m_engine.EvalExpression(formula, type == VarData::Undefined ? int(VarData::String) : type);
    }
    void written(const zq::util::DepCalculated& node) override { m_engine.writeNode(node); }
    void suppress(bool value) override { m_engine.m_suppressRecalc = value; }
    bool headPosting() const override { return m_engine.m_headPosting; }
    bool usesSumma(const QString& formula, const QString& field) const override {
        return m_engine.UsesSummaMuutuja(formula, field);
    }

private:
    TdmLDokDesktop& m_engine;
};

void TdmLDokDesktop::buildFormulaGraph() {
    journal().SetDocForm(nullptr);
    m_docDep.reset();
    if (!m_form)
        return;
    if (!m_docDepHost)
        m_docDepHost = std::make_unique<TFormulaHost>(*this);
    auto typeOf = [this](LDokNodePlace place, const QString& fieldName) {
        zq::db::DataSet& ds = place == LDokNodePlace::Row ? *m_quLDokRead : *m_quLDokHead;
        const Field* f = ds.findField(fieldName);
        return f ? varType(f->dataType()) : int(VarData::Undefined);
    };
    m_docDepTyped = m_quLDokRead->isActive() && m_quLDokHead->isActive();
    m_docDep = std::make_shared<DocDep>(*m_docDepHost, *m_form, typeOf);
    journal().SetDocForm(m_docDep);
    installFormulaEvents();
}

void TdmLDokDesktop::installFormulaEvents() {
    if (!m_docDep)
        return;
    // The nodes take their types from the datasets' fields, which exist only
    // once both datasets have been open.
    if (!m_docDepTyped && m_quLDokRead->isActive() && m_quLDokHead->isActive()) {
        buildFormulaGraph();
        return;
    }
    if (m_quLDokRead->isActive())
        bindChanges(*m_quLDokRead, *m_docDep, LDokNodePlace::Row,
                    [this](const QString& f) { rowFieldChanged(f); });
    if (m_quLDokHead->isActive())
        bindChanges(*m_quLDokHead, *m_docDep, LDokNodePlace::Head,
                    [this](const QString& f) { headFieldChanged(f); });
}

void TdmLDokDesktop::hookFormulaEvents() {
    for (zq::db::QueryDataSet* ds : {m_quLDokRead.get(), m_quLDokHead.get()}) {
        auto opened = std::move(ds->afterOpen);
        ds->afterOpen = [this, opened](zq::db::DataSet& d) {
            if (opened)
                opened(d);
            installFormulaEvents();
        };
    }
}

bool TdmLDokDesktop::rowChangesRunRules() const {
    if (m_docDep) {
        for (int i = 0; i < m_docDep->Count(); ++i) {
            const zq::util::DepBase& node = m_docDep->At(i);
            if (!node.hasFormula())
                continue;
            if (m_docDep->placeOf(node.GetName()) == LDokNodePlace::Row)
                return true;
            for (const QString& input : node.dependencyNames())
                if (m_docDep->placeOf(input) == LDokNodePlace::Row)
                    return true;
        }
    }
    // The graph's handlers start nothing then; what they wrap is the
    // engine's own item change, or a handler of someone else.
    const QString artId = QStringLiteral("ART_ID");
    for (int i = 0; i < m_quLDokRead->fieldCount(); ++i) {
        const Field& field = *m_quLDokRead->field(i);
        const Field::FieldHandler* handler = &field.onChange;
        if (const auto* wrapper = handler->target<FormulaChange>())
            handler = &wrapper->previous;
        if (*handler && field.fieldName() != artId)
            return true;
    }
    // The item change looks up the sales price.
    return m_quLDokHead->value(QStringLiteral("DOK_TYYP_KOOD")).toString().trimmed() ==
               QStringLiteral("MYA") &&
           ArtMuutOtsiHind && !const_cast<TdmLDokDesktop*>(this)->GetHinnaVeerg(true).isEmpty();
}

bool TdmLDokDesktop::rowFieldHasFormula(const char* fieldName) const {
    return m_docDep && m_docDep->hasFormulaFor(LDokNodePlace::Row, QLatin1String(fieldName));
}

void TdmLDokDesktop::loadNodeValues() {
    const bool rowThere = m_quLDokRead->isActive() && (m_quLDokRead->isEditing() || !m_quLDokRead->isEmpty());
    const bool headThere = m_quLDokHead->isActive() && !m_quLDokHead->isEmpty();
    for (int i = 0; i < m_docDep->Count(); ++i) {
        auto* node = dynamic_cast<zq::util::DepVar*>(&m_docDep->At(i));
        if (!node)
            continue;
        const LDokNodePlace place = m_docDep->placeOf(node->GetName());
        if (place == LDokNodePlace::Variable)
            continue;
        zq::db::DataSet& ds = place == LDokNodePlace::Row ? *m_quLDokRead : *m_quLDokHead;
        if (!(place == LDokNodePlace::Row ? rowThere : headThere))
            continue;
        if (const Field* f = ds.findField(m_docDep->fieldOf(node->GetName())))
            node->Assign(fromField(*f, node->GetType()));
    }
}

void TdmLDokDesktop::writeNode(const zq::util::DepCalculated& node) {
    const LDokNodePlace place = m_docDep->placeOf(node.GetName());
    if (place == LDokNodePlace::Variable)
        return;
    zq::db::QueryDataSet& ds = place == LDokNodePlace::Row ? *m_quLDokRead : *m_quLDokHead;
    if (!ds.isEditing())
        return;
    Field* f = ds.findField(m_docDep->fieldOf(node.GetName()));
    if (!f)
        return;
    if (place == LDokNodePlace::Row && m_ownRowValuesRow == std::pair{int(ds.state()), ds.currentRow()} &&
        m_ownRowValues.contains(f->fieldName())) {
        // The formulas after this one count with the row's own value.
        if (zq::util::DepBase* own = m_docDep->FindNode(node.GetName()))
            own->Assign(fromField(*f, node.GetType()));
        return;
    }
    // A document always has its currencies: a default that finds none (a
    // partner without a price list, a list without a currency) leaves the
    // document's currency as it is.
    if (place == LDokNodePlace::Head && isCurrencyField(f->fieldName()) &&
        (!node.HasValue() || node.GetAsString().trimmed().isEmpty()))
        return;
    QVariant v;
    if (!node.HasValue())
        v = QVariant();
    else if (node.GetType() == VarData::Double)
        v = zq::Decimal::fromDouble(node.GetAsDouble(), 4).toVariant();
    else if (node.GetType() == VarData::Int)
        v = node.GetAsInt();
    else if (node.GetType() == VarData::Date)
        v = node.GetAsDateTime().date();
    else if (node.GetType() == VarData::DateTime || node.GetType() == VarData::Time)
        v = node.GetAsDateTime();
    else
        v = node.GetAsString();
    f->setValue(v);
}

void TdmLDokDesktop::rowFieldChanged(const QString& fieldName) {
    if (!m_quLDokRead->isEditing())
        return;
    const bool typed = !m_formulaWriting && !m_rowSaving;
    if (typed)
        rememberOwnRowValue(fieldName);
    recalcFrom(LDokNodePlace::Row, fieldName);
    // The totals follow the row as it is typed, not only once it is saved.
    if (typed && zq::docengine::editableState(GetState()))
        RecalcRows();
}

// A price typed over the price list's stays when the quantity changes
// after it; another item starts the row's formulas afresh.
void TdmLDokDesktop::rememberOwnRowValue(const QString& fieldName) {
    const std::pair row{int(m_quLDokRead->state()), m_quLDokRead->currentRow()};
    if (row != m_ownRowValuesRow || fieldName == QLatin1String("ART_ID")) {
        m_ownRowValues.clear();
        m_ownRowValuesRow = row;
    }
    if (fieldName != QLatin1String("ART_ID") && rowFieldHasFormula(fieldName.toLatin1().constData()) &&
        !m_ownRowValues.contains(fieldName))
        m_ownRowValues << fieldName;
}

void TdmLDokDesktop::headFieldChanged(const QString& fieldName) {
    if (m_quLDokHead->isEditing())
        recalcFrom(LDokNodePlace::Head, fieldName);
}

void TdmLDokDesktop::recalcFrom(LDokNodePlace place, const QString& fieldName) {
    if (m_formulaWriting || !m_docDep)
        return;
    const zq::util::DepBase* node = m_docDep->nodeForField(place, fieldName);
    if (!node)
        return;
    // The graph's own writes change fields too: they do not start another
    // round.
    const QScopedValueRollback<bool> guard(m_formulaWriting, true);
    loadNodeValues();
    m_docDep->calcDependants(node->GetName());
}

void TdmLDokDesktop::calcNewDocFormulas() {
    if (!m_docDep || !m_quLDokHead->isActive() || m_quLDokHead->isEmpty())
        return;
    installFormulaEvents();
    const bool own = !m_quLDokHead->isEditing();
    if (own)
        m_quLDokHead->edit();
    try {
        const QScopedValueRollback<bool> guard(m_formulaWriting, true);
        loadNodeValues();
        m_docDep->CalcAll(true);
    } catch (...) {
        if (own)
            m_quLDokHead->cancel();
        throw;
    }
    if (own)
        m_quLDokHead->post();
}

} // namespace zq::stockdocs
