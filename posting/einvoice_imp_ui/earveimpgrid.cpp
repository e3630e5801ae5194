/*
 * Strikes out document numbers in the grid while it is painted. The base class fills the style
 * option first, then the static test reads the cell's row from the data set and may add the
 * strike-out to the font.
 */
#include "posting/einvoice_imp_ui/earveimpgrid.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/field.h"

namespace zq::einvoice_imp {

namespace {

// The number columns and the state each is judged by.
const std::pair<const char*, const char*> kStruckColumns[] = {{"L_DOK_NR", "L_DOK_STATE"},
                                                              {"KANDE_NR", "KANDE_STATE"}};

} // namespace

// The index must come straight from a DataSetModel; with any other model, such as a proxy, nothing
// is struck out.
bool TEArveImpGridDelegate::isStruckOut(const QModelIndex& index) {
    const auto* model = qobject_cast<const zq::db::DataSetModel*>(index.model());
    zq::db::DataSet* ds = model ? model->dataSet() : nullptr;
    zq::db::Field* field = model ? model->fieldAt(index.column()) : nullptr;
    if (!ds || !field)
        return false;
    for (const auto& [number, state] : kStruckColumns) {
        if (field->fieldName() != QLatin1String(number))
            continue;
        zq::db::Field* stateField = ds->findField(QLatin1String(state));
        // An empty number must be ruled out before the state is judged, because a row without a
        // document has a null state too.
        if (!stateField || ds->rowValue(index.row(), *field).isNull())
            return false;
        const QVariant value = ds->rowValue(index.row(), *stateField);
        // A number with state 0 or 5 stays plain.
        return value.isNull() || value.toInt() == 2;
    }
    return false;
}

void TEArveImpGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (isStruckOut(index))
        option->font.setStrikeOut(true);
}

} // namespace zq::einvoice_imp
