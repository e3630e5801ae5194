// The open-orders window's pickers, the stock per warehouse of an item, and
// the lists as text for the text export and print.

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/transaction.h"
#include "core/db/ui/editbtn.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "ledger/maindata/dates.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/txtexport.h"
#include "ui/lookup/otsija.h"
#include "warehouse/orders_ui/fmvolastellimused.h"

#include <QTableView>

namespace zq::orders {

using zq::util::_;

namespace {

// The rows of a list model as a dataset of texts, one field per column
// under the column's caption.
void fillTextDataSet(zq::db::MemDataSet& ds, const QAbstractItemModel& model, const QString& name) {
    ds.close();
    while (ds.fieldCount() > 0)
        ds.removeField(ds.field(0));
    ds.setObjectName(name);
    for (int c = 0; c < model.columnCount(); ++c) {
        zq::db::Field& f = ds.addField(QStringLiteral("C%1").arg(c), zq::db::FieldType::VarChar, 1000);
        f.setDisplayLabel(model.headerData(c, Qt::Horizontal).toString());
    }
    ds.open();
    for (int r = 0; r < model.rowCount(); ++r) {
        ds.append();
        for (int c = 0; c < model.columnCount(); ++c)
            ds.setValue(QStringLiteral("C%1").arg(c), model.index(r, c).data().toString());
        ds.post();
    }
    ds.first();
}

} // namespace

QString TfmVolasTellimused::currentArtId() const {
    const QTableView* grid = m_filter.groupByItem ? DBGrid1 : DBGrid2;
    const TVolasTellimusedModel* model = m_filter.groupByItem ? m_upper : m_lower;
    const QModelIndex at = grid->currentIndex();
    if (!m_searched || !at.isValid() || at.row() >= int(model->rows().size()))
        return {};
    return model->rows()[size_t(at.row())].artId;
}

// The warehouse of the last search, else the workstation's default one.
void TfmVolasTellimused::ShowArtLaojaagid() {
    const QString artId = currentArtId();
    if (artId.isEmpty())
        return;
    int ladu = m_filter.laduId;
    if (ladu < 0) {
        bool isInt = false;
        const int value = m_host.DefaultLadu().trimmed().toInt(&isInt);
        ladu = isInt ? value : -1;
    }
    m_host.ShowArtLaojaagid(artId, *trAruanne, ladu);
}

void TfmVolasTellimused::Print(int /*count*/) {
    PrintText(false);
}

void TfmVolasTellimused::Preview() {
    PrintText(true);
}

void TfmVolasTellimused::fillExportData() {
    for (auto* ds : {&m_exportUpper, &m_exportLower, &m_exportRows})
        if (!*ds)
            *ds = std::make_unique<zq::db::MemDataSet>();
    const QString partnerid = QStringLiteral("Partnerid");
    const QString artiklid = QStringLiteral("Artiklid");
    fillTextDataSet(*m_exportRows, *m_orderRows, QStringLiteral("TellimusteRead"));
    fillTextDataSet(*m_exportLower, *m_lower, m_filter.groupByItem ? partnerid : artiklid);
    fillTextDataSet(*m_exportUpper, *m_upper, m_filter.groupByItem ? artiklid : partnerid);
}

// The order rows, the lower list and the upper list, in this order, as
// they are shown.
bool TfmVolasTellimused::AddExportData(zq::ui::TdmBaasTxtExport& module) {
    fillExportData();
    for (zq::db::MemDataSet* ds : {m_exportRows.get(), m_exportLower.get(), m_exportUpper.get()})
        module.AddDataSet(ds, ds->objectName(), true, true, true);
    return true;
}

} // namespace zq::orders
