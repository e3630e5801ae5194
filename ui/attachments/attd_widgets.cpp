/*
 * Builds buttons and grids that belong to the parent widget passed in and carry an object name to
 * find them by. A grid given a dataset shows it through a read-only model; without one it starts
 * with no model.
 */
#include "ui/attachments/attd_widgets.h"

#include "core/db/datasetmodel.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace zq::ui {

QPushButton* attdButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QTableView* attdGrid(QWidget* parent, const char* name, zq::db::DataSet* dataSet) {
    auto* g = new QTableView(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    if (dataSet) {
        // The grid is made the model's parent, because setModel does not take ownership.
        auto* model = new zq::db::DataSetModel(dataSet, g);
        model->setReadOnly(true);
        g->setModel(model);
    }
    return g;
}

} // namespace zq::ui
