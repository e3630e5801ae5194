#pragma once

#include <functional>
#include <initializer_list>

class QWidget;

namespace zq::ui {
struct TWindowServices;
}

namespace zq::warehouse {

// What the item report windows need of the program's main window: showing
// a new report window among its children and opening a stock document at a
// row. The start-up's main window fills them; tests give their own.
struct TItemReportHooks {
    zq::ui::TWindowServices* services = nullptr;
    std::function<void(QWidget* window)> ShowWindow;
    std::function<void(int headId, int readId)> OpenLDokAtRow;
};

} // namespace zq::warehouse

class QMenu;
class QTableView;

namespace zq::db {
class DataSet;
}

namespace zq::warehouse {

// Releasing the right button over a data cell, with no modifier and no other
// button held, makes that cell current and shows the menu there.
void attachRowPopup(QTableView* grid, QMenu* menu);

// Captions, display formats and visibility of a report query's fields; a
// field the statement does not deliver is skipped.
struct TFieldLabel {
    const char* name;
    const char* label;
    const char* format = nullptr;
    bool visible = true;
};
void applyFieldLabels(zq::db::DataSet& ds, std::initializer_list<TFieldLabel> labels);

} // namespace zq::warehouse
