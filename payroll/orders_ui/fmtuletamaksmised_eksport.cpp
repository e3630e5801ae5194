// The text export of the pay-out: the payments, the bank/cash groups and the
// currencies as their grids show them. The grids are plain tables, so each
// is mirrored into an in-memory dataset of texts that the export module reads;
// the mirrors follow every refill of the grids, so a kept export list never
// sees old rows.

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/util/translation.h"
#include "payroll/orders_ui/fmtuletamaksmised.h"
#include "ui/framework/txtexport.h"

#include <QTableWidget>

namespace zq::payroll {

using zq::util::_;

namespace {

QString veeruNimi(int c) {
    return QStringLiteral("C%1").arg(c);
}

// The grid's rows as texts, one field per column under the column's caption.
// The fields are made once (a grid keeps its columns); a column the grid
// hides is hidden in the export too.
void peegelda(zq::db::MemDataSet& ds, const QTableWidget& grid) {
    if (ds.fieldCount() != grid.columnCount()) {
        ds.close();
        while (ds.fieldCount() > 0)
            ds.removeField(ds.field(0));
        for (int c = 0; c < grid.columnCount(); ++c) {
            const QTableWidgetItem* header = grid.horizontalHeaderItem(c);
            zq::db::Field& f = ds.addField(veeruNimi(c), zq::db::FieldType::VarChar, 1000);
            f.setDisplayLabel(header ? header->text() : QString());
        }
    }
    for (int c = 0; c < grid.columnCount(); ++c)
        ds.field(c)->setVisible(!grid.isColumnHidden(c));
    ds.emptyTable();
    for (int r = 0; r < grid.rowCount(); ++r) {
        ds.append();
        for (int c = 0; c < grid.columnCount(); ++c) {
            const QTableWidgetItem* item = grid.item(r, c);
            ds.setValue(veeruNimi(c), item ? item->text() : QString());
        }
        ds.post();
    }
    ds.first();
}

} // namespace

void TfmTuletaMaksmised::uuendaEksport() {
    const std::pair<std::unique_ptr<zq::db::MemDataSet>*, const QTableWidget*> peeglid[] = {
        {&m_eksportMaksed, MaksedDBGrid},
        {&m_eksportPankKassa, PankKassaDBGrid},
        {&m_eksportValuutad, ValuutadDBGrid}};
    for (const auto& [ds, grid] : peeglid) {
        if (!grid)
            continue;
        if (!*ds)
            *ds = std::make_unique<zq::db::MemDataSet>();
        peegelda(**ds, *grid);
    }
}

// The payments first (the deepest group, chosen at the start), then the
// bank/cash groups and the currencies.
bool TfmTuletaMaksmised::AddExportData(zq::ui::TdmBaasTxtExport& module) {
    uuendaEksport();
    module.AddDataSet(m_eksportMaksed.get(), _("Maksed"), true, true, true);
    module.AddDataSet(m_eksportPankKassa.get(), _("Pank/Kassa"), true, false, true);
    module.AddDataSet(m_eksportValuutad.get(), _("Valuuta"), true, false, true);
    return true;
}

} // namespace zq::payroll
