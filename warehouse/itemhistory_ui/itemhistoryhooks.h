#pragma once

#include <functional>
#include <initializer_list>

class QWidget;

namespace zq::ui {
struct TWindowServices;
}

namespace zq::warehouse {

// The program's main window as the item report windows see it: showing a
// new report window among its children and opening a stock document at a
// row. The warehouse's report commands implement it; tests give their own.
class TItemReportHost {
public:
    virtual ~TItemReportHost() = default;
    virtual void ShowWindow(QWidget* window) = 0;
    virtual void OpenLDokAtRow(int headId, int readId) = 0;
};

// What the item report windows need of the program: its window services
// and its main window's side (null: a window made here is not shown and no
// stock document opens).
struct TItemReportHooks {
    zq::ui::TWindowServices* services = nullptr;
    TItemReportHost* host = nullptr;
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
