#pragma once

#include "ui/framework/quicksearch_key.h"

#include <QChar>
#include <QDialog>
#include <QPointer>

#include <functional>

class QKeyEvent;

class QLineEdit;
class QTableView;

namespace zq::db {
class DataSet;
class Field;
} // namespace zq::db

namespace zq::ui {

// The small pop-up that moves a grid's dataset to the first row whose value
// in the grid's selected column begins with what the user types. A grid's
// key handler opens it with the first printable character (OpenQuickSearch);
// Enter or Esc closes it, and the grid stays on the row the last search
// reached. It never shows a message: a text that cannot be searched leaves
// the row where it is.
class TfQuickSearch : public QDialog {
    Q_OBJECT
public:
    // Placed over the top-left corner of the grid, titled with the selected
    // column's label; a first character other than 0 is typed into the edit
    // at once, and so searched.
    TfQuickSearch(QWidget* owner, QChar firstChar, QTableView* grid);

    // What a key typed into the edit becomes for the selected field (the
    // locale's date or decimal separator where the field needs one); a null
    // character when the key closes the window.
    QChar filterKey(QChar key) const;
    // Searches for the edit's text.
    void edit1Change();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* searchEdit = nullptr;

    zq::db::Field* selectedField() const;

    QPointer<QTableView> m_grid;
};

// The grid's selected field: the field of the current column of a grid over
// a dataset model, nullptr without one.
zq::db::Field* gridSelectedField(const QTableView* grid);
// The dataset behind a grid over a dataset model, nullptr without one.
zq::db::DataSet* gridDataSet(const QTableView* grid);

// The grid key-press contract: when the character opens the search on the
// grid's selected field, shows TfQuickSearch modally with owner and that
// character and answers true (the key is used up); otherwise false.
bool openQuickSearch(QWidget* owner, QTableView* grid, QChar ch);

// What a chooser window asks of its caller when a typed character starts a
// quick search in one of its grids (start: the typed character). A chooser
// given none opens TfQuickSearch as openQuickSearch does.
class TGridQuickSearch {
public:
    virtual void startQuickSearch(QTableView* grid, zq::db::DataSet* dataSet, const QString& start) = 0;

protected:
    ~TGridQuickSearch() = default;
};

// Runs handler for every key press that reaches the widget; a handler that
// answers true uses the key up. The filter belongs to the widget.
void onKeyPress(QWidget* widget, std::function<bool(QKeyEvent*)> handler);

} // namespace zq::ui
