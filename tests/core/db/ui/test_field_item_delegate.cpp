// The grid cells the field delegate draws itself look exactly as the
// style's own item drawing makes them.

#include "core/db/ui/fielditemdelegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <gtest/gtest.h>

using zq::db::FieldItemDelegate;

namespace {

// Cells of every kind a grid shows: plain and right-aligned text, text
// that is elided or wrapped, empty cells, a coloured background, a check
// box, a line break, a disabled cell.
QStandardItemModel* cellsModel(QObject* parent) {
    auto* model = new QStandardItemModel(7, 4, parent);
    const QStringList texts = {
        QStringLiteral("4000"),
        QStringLiteral("12 345,67"),
        QStringLiteral("Kauba müük ostjale pikema selgitusega, mis ei mahu lahtrisse"),
        QString(),
        QStringLiteral("EUR"),
        QStringLiteral("Pikksõnalinekontonimetusilmavahedeta"),
        QStringLiteral("kaks\nrida"),
    };
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            auto* item = new QStandardItem(texts[(r + c) % texts.size()]);
            if (c == 1)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == 2 && (r % 2 == 0 || r == 1)) // row 1: an empty cell
                item->setBackground(QColor(224, 224, 224));
            if (c == 3 && r == 2)
                item->setCheckState(Qt::Checked);
            if (c == 3 && r == 4)
                item->setEnabled(false);
            model->setItem(r, c, item);
        }
    return model;
}

// The grid as the delegate draws it: some cells selected, one current.
QImage drawn(QAbstractItemDelegate* delegate, bool wordWrap, Qt::TextElideMode elide) {
    QTableView view;
    view.setModel(cellsModel(&view));
    view.setItemDelegate(delegate);
    delegate->setParent(&view);
    view.setWordWrap(wordWrap);
    view.setTextElideMode(elide);
    view.verticalHeader()->setDefaultSectionSize(20);
    view.horizontalHeader()->setDefaultSectionSize(90);
    view.resize(420, 200);
    view.show();
    view.activateWindow();
    view.setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(view.hasFocus()) << "the current cell shows its focus frame";
    // Short texts selected (one of them current, one on a coloured
    // background), a long one and an empty one.
    view.setCurrentIndex(view.model()->index(6, 1));
    view.selectionModel()->select(view.model()->index(0, 1), QItemSelectionModel::Select);
    view.selectionModel()->select(view.model()->index(2, 2), QItemSelectionModel::Select);
    view.selectionModel()->select(view.model()->index(1, 1), QItemSelectionModel::Select);
    view.selectionModel()->select(view.model()->index(3, 0), QItemSelectionModel::Select); // empty
    QApplication::processEvents();
    return view.grab().toImage();
}

struct DrawCase {
    const char* name;
    bool wordWrap;
    Qt::TextElideMode elide;
};

class FieldDelegateDrawing : public ::testing::TestWithParam<DrawCase> {};

TEST_P(FieldDelegateDrawing, CellsLookAsTheStyleDrawsThem) {
    const DrawCase& c = GetParam();
    const QImage ours = drawn(new FieldItemDelegate, c.wordWrap, c.elide);
    const QImage styles = drawn(new QStyledItemDelegate, c.wordWrap, c.elide);
    ASSERT_EQ(ours.size(), styles.size());
    int differing = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x)
            differing += ours.pixel(x, y) != styles.pixel(x, y);
    EXPECT_EQ(differing, 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Views, FieldDelegateDrawing,
                         ::testing::Values(DrawCase{"wrapped", true, Qt::ElideRight},
                                           DrawCase{"one line, elided", false, Qt::ElideRight},
                                           DrawCase{"one line, elided in the middle", false, Qt::ElideMiddle},
                                           DrawCase{"one line, not elided", false, Qt::ElideNone}),
                         [](const auto& info) { return std::to_string(info.index); });

} // namespace
