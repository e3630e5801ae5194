#pragma once

#include <QIdentityProxyModel>
#include <QString>

namespace zq::finance {

class TfmKanne;

// One column of the entry rows grid: the row field, its title (empty: the
// field's display label), its width at 96 dpi (0: the grid's default) and
// whether it is read-only (drawn grey).
struct TKanneRowColumn {
    const char* field;
    const char* title;
    int width;
    bool grey;
    bool rightAligned;
};
// The columns in the order the grid shows them.
const TKanneRowColumn* kanneRowColumns(int& count);
const TKanneRowColumn* kanneRowColumn(const QString& field);

// The rows model as the entry grid shows it: the grid's titles, grey
// columns read-only in the button-face colour, and the cash-flow class
// column read-only while the window says so.
class TKanneRowsModel : public QIdentityProxyModel {
public:
    // The window answers whether the cash-flow class column is read-only;
    // it is the model's parent and outlives it.
    explicit TKanneRowsModel(TfmKanne& window);
    QString fieldName(int column) const;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const TfmKanne& m_window;
};

} // namespace zq::finance
