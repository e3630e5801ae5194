#include "ui/framework/formdesc_gridplan.h"

Qt::Alignment GridColAlignment(qint32 code) {
    switch (code) {
    case kAlignCenter:
        return Qt::AlignHCenter;
    case kAlignRight:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

TGridPlan PlanGridColumns(const TGridDesc& grid) {
    TGridPlan plan;
    plan.readOnly = !grid.manual;
    const TGridColumns& columns = grid.Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        const TGridColDesc* c = columns.Get(i);
        if (!c->visible)
            continue;
        TGridColumnPlan column;
        column.fieldName = c->fieldName;
        column.caption = c->caption;
        column.width = c->width;
        column.alignment = GridColAlignment(c->alignment);
        column.readOnly = !c->enabled;
        column.buttonFaceBackground = column.readOnly && grid.manual;
        plan.columns.append(column);
    }
    return plan;
}
