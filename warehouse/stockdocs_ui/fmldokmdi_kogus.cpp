// F8 in the rows grid: the quantity of the selected row taken from the
// workstation's scale, as a weight or as counted pieces.
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "ledger/journal/kanne_lookups.h"
#include "warehouse/scale/weightunits.h"
#include "warehouse/scale_ui/fsisestakaalukogus.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <QTableView>

#include <memory>

namespace zq::stockdocs {

// The result is the viis that SisestaKogus takes: 1 for a weight, 2 for counted pieces, 0 when the
// scale can't be used on the selected cell. One failed condition is enough for 0.
int TfmLDokMDI::GetKoguseSisestusViis() {
    if (!m_desktop || !m_services.kaal || !m_services.kaal->KaaluSeaded().kasutusel)
        return 0;
    const int state = GetState();
    if (state != 3 && state != 5)
        return 0;
    zq::db::QueryDataSet& rows = m_desktop->quLDokRead();
    if (!rows.isActive() || rows.isEmpty())
        return 0;
    zq::db::Field* field = selectedField(grRead);
    // Editing can be barred at three levels, and each is checked: the dataset field, the whole
    // grid and the single cell.
    if (!field || field->isReadOnly() || grRead->editTriggers() == QAbstractItemView::NoEditTriggers ||
        !grRead->model()->flags(grRead->currentIndex()).testFlag(Qt::ItemIsEditable))
        return 0;
    const QString name = field->fieldName();
    if (name != QLatin1String("KOGUS") && name != QLatin1String("KOGUS_2"))
        return 0;
    const QString artId = rows.value(QStringLiteral("ART_ID")).toString().trimmed();
    // A row without an article ends here before the lookup; an article that is not kept in stock
    // takes no scale quantity either.
    if (artId.isEmpty() || !m_desktop->Lookups().IsArtLadustatud(artId))
        return 0;
    switch (zq::scale::GetUnitKind(rows.value(QStringLiteral("YHIK")).toString())) {
    case 1:
        return 1;
    case 2:
        return 2;
    default:
        return 0;
    }
}

// A viis of 0 does nothing. The other values have to come from GetKoguseSisestusViis, which has
// made sure that the scale is there and that the cell takes input.
void TfmLDokMDI::SisestaKogus(int viis) {
    if (viis != 1 && viis != 2)
        return;
    const zq::db::Field* selected = selectedField(grRead);
    if (!selected || !m_desktop)
        return;
    // The name is taken before the dialog opens, so the quantity goes to the column that was
    // selected at the start.
    const QString fieldName = selected->fieldName();
    zq::db::QueryDataSet& rows = m_desktop->quLDokRead();
    const zq::scale::TAutoScaleSettings settings = m_services.kaal->KaaluSeaded();
    std::unique_ptr<zq::scale::TfSisestaKaaluKogus> dialog;
    if (viis == 2)
        dialog = std::make_unique<zq::scale::TfSisestaTykiKogusLadu>(settings, this);
    else
        dialog = std::make_unique<zq::scale::TfSisestaKaaluKogusLadu>(settings, this);
    dialog->SetUnit(rows.value(QStringLiteral("YHIK")).toString());
    if (dialog->exec() != QDialog::Accepted)
        return;
    // Only a browsing dataset needs to be put into edit; a row already being edited or inserted
    // goes on as it is. The new quantity is not posted here.
    if (rows.state() == zq::db::DataSetState::Browse)
        rows.edit();
    rows.fieldByName(fieldName).setAsFloat(dialog->Quantity);
}

} // namespace zq::stockdocs
