/*
 * Runs BuildGridColumns against a real QTableView with a DataSetModel over an in-memory dataset of
 * one record. The fixture builds that chain before each test; the tests then describe columns,
 * build them and read the result back through the header and the model roles. Cells are found by
 * field name, since building changes captions and visual order.
 */
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/memdataset.h"
#include "ui/framework/formdesc_gridplan.h"

#include <QApplication>
#include <QHeaderView>
#include <QPalette>
#include <QTableView>

#include <gtest/gtest.h>

using namespace zq::db;
using namespace zq::ui;

namespace {

QString U(const char* s) {
    return QString::fromUtf8(s);
}

class FormDescGrid : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"KOOD", "NIMI", "KOGUS", "HIND"})
            rows.addField(U(name), FieldType::VarChar, 20);
        rows.open();
        rows.append();
        rows.setValue(U("KOOD"), U("A1"));
        // Posting gives the dataset its one record, the row 0 that cell() points at.
        rows.post();
        source.setDataSet(&rows);
        model = new DataSetModel(&rows, &grid);
        grid.setModel(model);
        grid.resize(600, 200);
        grid.show();
    }
    // The captions of the shown columns in their visual order.
    QStringList shownCaptions() const {
        QStringList out;
        const QHeaderView* header = grid.horizontalHeader();
        // The walk goes over visual positions and maps each to its logical column, because
        // building moves sections without changing the model's column numbers.
        for (int v = 0; v < header->count(); ++v) {
            const int c = header->logicalIndex(v);
            if (!header->isSectionHidden(c))
                out << grid.model()->headerData(c, Qt::Horizontal).toString();
        }
        return out;
    }
    int column(const char* field) const {
        // Searches by field name through the model's own role, which stays the same when a caption
        // changes. An unknown field gives -1.
        const QAbstractItemModel* m = grid.model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal, DataSetModel::FieldNameRole).toString() == U(field))
                return c;
        return -1;
    }
    QModelIndex cell(const char* field) const { return grid.model()->index(0, column(field)); }

    // Members are destroyed in reverse order, so the view goes before the dataset its model was
    // made on. Keep rows declared first.
    MemDataSet rows;
    DataSource source;
    QTableView grid;
    DataSetModel* model = nullptr;
};

TEST_F(FormDescGrid, VisibleDescriptionsBecomeTheGridsColumnsInTheirOrder) {
    TGridDesc desc;
    // HIND is the last field of the dataset but first in the description, so showing it first
    // proves that the description's order wins.
    desc.AddColumn(U("HIND"), U("Hind €"), U("HIND"), true, true, kAlignRight, 80, false);
    desc.AddColumn(U("NIMI"), U("Nimetus"), U("NIMI"), false, true, kAlignLeft, 200, false);
    desc.AddColumn(U("KOOD"), U("Kood"), U("KOOD"), true, false, kAlignCenter, 55, false);
    // The dataset has no such field, so this column is left out although the description shows it.
    desc.AddColumn(U("PUUDUB"), U("Puudub"), U("PUUDUB"), true, true, kAlignLeft, 40, false);
    BuildGridColumns(&grid, desc, &source);

    EXPECT_EQ(shownCaptions(), (QStringList{U("Hind €"), U("Kood")}));
    const QHeaderView* header = grid.horizontalHeader();
    EXPECT_EQ(header->sectionSize(cell("HIND").column()), 80);
    EXPECT_EQ(header->sectionSize(cell("KOOD").column()), 55);
    // The role may carry vertical flags too, so the mask leaves only the horizontal part to
    // compare.
    EXPECT_EQ(grid.model()->data(cell("HIND"), Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(grid.model()
                      ->headerData(cell("KOOD").column(), Qt::Horizontal, Qt::TextAlignmentRole)
                      .value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    // A column that may not be edited: no editor, and in a table filled by
    // hand the button face behind it.
    EXPECT_TRUE(grid.model()->flags(cell("HIND")) & Qt::ItemIsEditable);
    EXPECT_FALSE(grid.model()->flags(cell("KOOD")) & Qt::ItemIsEditable);
    EXPECT_EQ(grid.model()->data(cell("KOOD"), Qt::BackgroundRole).value<QBrush>(),
              QApplication::palette().button());
    EXPECT_FALSE(grid.model()->data(cell("HIND"), Qt::BackgroundRole).isValid());
    EXPECT_EQ(grid.model()->data(cell("KOOD")).toString(), U("A1"));
    EXPECT_TRUE(source.isEnabled());

    // The columns survive the dataset being opened again.
    rows.close();
    // Reopening may make the model rebuild its columns, so captions, order and width are checked
    // once more.
    rows.open();
    EXPECT_EQ(shownCaptions(), (QStringList{U("Hind €"), U("Kood")}));
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(column("HIND")), 80);
}

TEST_F(FormDescGrid, BuildingAgainReplacesTheColumnsAndATableFilledBySqlIsReadOnly) {
    TGridDesc first;
    first.AddColumn(U("KOGUS"), U("Kogus"), U("KOGUS"), true, true, kAlignRight, 60, false);
    first.AddColumn(U("KOOD"), U("Kood"), U("KOOD"), true, true, kAlignLeft, 50, false);
    // The data source argument is optional: both builds here go without it.
    BuildGridColumns(&grid, first);

    TGridDesc second;
    second.manual = false;
    second.AddColumn(U("NIMI"), U("Nimi"), U("NIMI"), true, true, kAlignLeft, 150, false);
    second.AddColumn(U("KOOD"), U("Tootekood"), U("KOOD"), true, false, kAlignLeft, 70, false);
    BuildGridColumns(&grid, second);

    EXPECT_EQ(shownCaptions(), (QStringList{U("Nimi"), U("Tootekood")}));
    // NIMI is enabled in its description, so it is manual = false that takes its editing away.
    EXPECT_FALSE(grid.model()->flags(cell("NIMI")) & Qt::ItemIsEditable);
    // only a table filled by hand colours its read-only columns
    EXPECT_FALSE(grid.model()->data(cell("KOOD"), Qt::BackgroundRole).isValid());
    // A column the new plan leaves out keeps the title an earlier plan gave
    // its field as its label, which messages about the field use too.
    EXPECT_EQ(grid.model()->headerData(column("KOGUS"), Qt::Horizontal).toString(), U("Kogus"));
}

} // namespace
