#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zq::db {
class DataSet;
}

namespace zq::ui {
class TEHTextFileImp;
}

// A stock document's rows from and to a text file. The import makes a row of
// the rows dataset of each file row, its values written as if typed into the
// grid, so the engine's row rules run for them as for typed rows; the export
// writes the grid's columns from the document's print data.
namespace zq::stockdocs {

// One column of the rows grid as the user sees it, in grid order.
struct TLDokGridColumn {
    QString title;
    QString fieldName; // empty: the column shows no field
    bool visible = true;
    bool readOnly = false;
};

// What the file's columns may be mapped to: the grid's visible, editable
// columns bound to a field, except the Intrastat transaction kind. The two
// lists run in parallel; the wizard writes "title=source column" into the
// titles.
struct TLDokImportTargets {
    QStringList titles;
    QStringList fieldNames;
    // The target of the item (ART_ID), -1 when the grid offers none.
    int itemIndex = -1;
    QString itemTitle() const { return itemIndex >= 0 ? titles.at(itemIndex) : QString(); }
};
TLDokImportTargets LDokImportTargets(const QList<TLDokGridColumn>& columns);

// The source column the wizard mapped to target i ("title=source"); empty
// when unmapped.
QString LDokImportSource(const QStringList& mapped, int i);

struct TLDokImportResult {
    int posted = 0;
    // The user stopped at a row without an item: that row stays unposted.
    bool stopped = false;
};

// The import over the reader (open, its mapping done): a row appended per
// file row, each mapped non-empty value that differs from the field's
// display text written through the field's text setter (plainly when it has
// none), the row posted. A row whose item stays empty asks (OK goes on,
// Cancel stops with the row unposted). A value the setter refuses is thrown
// with the row left unposted; rows posted before stay. The reader is closed
// at the end, whatever happens.
TLDokImportResult ImportLDokRows(zq::ui::TEHTextFileImp& reader, zq::db::DataSet& rows,
                                 const TLDokImportTargets& targets, const QStringList& mapped,
                                 const QString& caption);

// The warning before the import when the grid has an item column and the
// mapping gives it no source; empty when there is nothing to warn about.
QString LDokUnmappedItemWarning(const TLDokImportTargets& targets, const QStringList& mapped);

// One exported column: the print data's field and its title.
struct TLDokExportColumn {
    QString fieldName;
    QString caption;
};

// The export's columns: the grid's visible columns bound to a field that the
// print data's rows have, in grid order with the grid's titles; for purchase
// orders (order option 3) the supplier's item code and barcode; the item's
// barcode always last.
QList<TLDokExportColumn> LDokExportColumns(const QList<TLDokGridColumn>& columns,
                                           const QStringList& printDataFields, int tellOpt);

} // namespace zq::stockdocs
