/*
 * Goes through the fields of the dataset, not the list of names, so a name the dataset lacks is
 * ignored and a field not listed is hidden.
 */
#include "registers/grid_columns.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/util/translation.h"

using zq::util::_;

namespace zq::registers {

void showGridColumns(zq::db::DataSet& ds,
                     std::initializer_list<std::pair<const char*, const char*>> columns) {
    for (int i = 0; i < ds.fieldCount(); ++i) {
        zq::db::Field* field = ds.field(i);
        bool shown = false;
        for (const auto& [name, caption] : columns) {
            // Names match whatever their case. The search goes on after a match, so of two entries
            // for one field the later caption wins.
            if (field->fieldName().compare(QString::fromLatin1(name), Qt::CaseInsensitive) != 0)
                continue;
            shown = true;
            if (caption && *caption)
                field->setDisplayLabel(_(QString::fromUtf8(caption)));
        }
        field->setVisible(shown);
    }
    Q_EMIT ds.fieldsChanged(); // the grid's model takes the new column set
}

} // namespace zq::registers
