#pragma once

#include "ui/framework/formdesc_items.h"

#include <QList>
#include <QString>
#include <Qt>

// What a data-aware row grid shows of a row-table description: one column per
// visible column description, in the description's order. The grid widget
// that applies the plan removes its old columns first and keeps its data
// source disabled while it does.

struct TGridColumnPlan {
    QString fieldName;
    QString caption;
    qint32 width = 64;
    Qt::Alignment alignment = Qt::AlignLeft; // of the cells and of the title
    bool readOnly = false;                   // the description is not enabled
    bool buttonFaceBackground = false;       // a read-only column of a manual table
};

struct TGridPlan {
    bool readOnly = false; // the table is filled by its SQL, not by hand
    QList<TGridColumnPlan> columns;
};

// 0 left, 1 centre, 2 right; any other stored code shows as left.
Qt::Alignment GridColAlignment(qint32 code);

TGridPlan PlanGridColumns(const TGridDesc& grid);
