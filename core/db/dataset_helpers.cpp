/*
 * Carries rows between datasets as lists of variants matched by field position, not by name.
 * Copying walks the source and takes one list per accepted row; pasting appends, fills and posts
 * one row per list. Both check the field count against the caller's capacity before touching any
 * value.
 */
#include "core/db/dataset_helpers.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/util/error.h"

using namespace zq::util;

namespace zq::db {
namespace {

void checkCapacity(const DataSet& ds, int capacity) {
    if (ds.fieldCount() > capacity)
        throw EZQError(QStringLiteral("Field count exeeds MAX_ROW_LEN_TO_COPY ") + QString::number(capacity));
}

} // namespace

// If post() throws, close() is not reached and the dataset stays open.
void PostOrCancelAndClose(DataSet& ds, bool post) {
    if (!ds.isActive())
        return;
    if (ds.isEditing()) {
        if (post)
            ds.post();
        else
            ds.cancel();
    }
    ds.close();
}

VariantRow CopyRowToVariants(DataSet& ds, int capacity) {
    checkCapacity(ds, capacity);
    VariantRow row;
    row.reserve(ds.fieldCount());
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const Field* f = ds.field(i);
        row.append(f->isNull() ? QVariant() : f->value());
    }
    return row;
}

void PasteRowFromVariants(DataSet& ds, const VariantRow& values, const QStringList& skip, int capacity) {
    checkCapacity(ds, capacity);
    // The shorter side decides: 3 values for 5 fields set fields 0 to 2 and leave the others as
    // they are.
    const int n = std::min<int>(ds.fieldCount(), int(values.size()));
    for (int i = 0; i < n; ++i) {
        Field* f = ds.field(i);
        if (!f->isData() || skip.contains(f->fieldName(), Qt::CaseInsensitive))
            continue;
        f->setValue(values[i]);
    }
}

QList<VariantRow> CopyDataSetRows(DataSet& ds, int capacity, const std::function<bool(DataSet&)>& accept) {
    if (!ds.isActive())
        ds.open();
    checkCapacity(ds, capacity);
    QList<VariantRow> rows;
    // The filter judges the row ds stands on, so it must not move it. The dataset is left at its
    // end.
    for (ds.first(); !ds.eof(); ds.next()) {
        if (!accept || accept(ds))
            rows.append(CopyRowToVariants(ds, capacity));
    }
    return rows;
}

int PasteDataSetRows(DataSet& ds, const QList<VariantRow>& rows, const QStringList& skip, int capacity) {
    if (!ds.isActive())
        ds.open();
    for (const VariantRow& values : rows) {
        ds.append();
        try {
            PasteRowFromVariants(ds, values, skip, capacity);
            ds.post();
        } catch (...) {
            if (ds.isEditing())
                ds.cancel();
            throw;
        }
    }
    return int(rows.size());
}

} // namespace zq::db
