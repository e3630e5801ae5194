#include "payroll/registers_ui/fmkinnipidamised.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "payroll/calc/palgalistifilter.h"
#include "payroll/calc/toopalkfirma.h"
#include "ui/framework/window_services.h"

#include <QPointer>
#include <QPushButton>
#include <QTableView>

using zq::util::_;

namespace zq::payroll {

TfmKinniPidamised::TfmKinniPidamised(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner)
    : TfmPalgaRegistriList(services, palk, owner)
    , m_palk(palk) {
    setObjectName(QStringLiteral("fmKinniPidamised"));
    setWindowTitle(_("Kinnipidamiste kirjeldused"));
    MasterDataSource->setDataSet(&m_palk.quKinniPidamised());
    GridModel()->setReadOnly(false);
    // A reset without columns is the dataset going away with its module:
    // nothing is left to set up then.
    connect(GridModel(), &QAbstractItemModel::modelReset, this, [this] {
        if (GridModel()->columnCount() > 0)
            SetupGridColumns();
    });
    DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    btSalvesta->setVisible(true);
    btCancel->setVisible(true);
    SetupGridColumns();
    restoreFilter(m_palk.quKinniPidamised());
    ApplyFilter();
}

TfmKinniPidamised::~TfmKinniPidamised() {
    MasterDataSource->setDataSet(nullptr);
}

bool TfmKinniPidamised::ApplyFilter() {
    const bool applied = applyFilter(
        m_palk.quKinniPidamised(),
        [](const QString& text, bool klass, const QString& collate) {
            return isikKlassFilter(QStringLiteral("KINNIPIDAMISED"), text, klass, collate);
        },
        // The validity has a start always; an empty end is open.
        [](const QDate& from, const QDate& to) {
            return perioodiFilter(QStringLiteral("KINNIPIDAMISED.KP_ALATES"),
                                  QStringLiteral("KINNIPIDAMISED.KP_KUNI"), true, from, to);
        });
    SetupGridColumns();
    return applied;
}

bool TfmKinniPidamised::OpenDocument(bool isNew) {
    zq::db::QueryDataSet& ds = m_palk.quKinniPidamised();
    if (!ds.isActive() || (!isNew && ds.isEmpty()))
        return false;
    // The edit form frees itself when closed; the pointer only watches it.
    QPointer<TfmKinniPidamine> fm = new TfmKinniPidamine(this, isNew, ds);
    return fm->exec() == QDialog::Accepted;
}

void TfmKinniPidamised::Refresh() {
    TfmMDIListBaas::Refresh();
    SetupGridColumns();
}

void TfmKinniPidamised::SetupGridColumns() {
    if (zq::db::Field* f = m_palk.quKinniPidamised().findField(QStringLiteral("KINNIPIDAMISED_ID")))
        f->setReadOnly(true);
    DBGrid1->viewport()->update();
}

TfmKinniPidamine::TfmKinniPidamine(QWidget* owner, bool insert, zq::db::DataSet& ds)
    : TfmPalgaRegistriVorm(ds, owner) {
    setObjectName(QStringLiteral("fmKinniPidamine"));
    setWindowTitle(_("Kinnipidamise kirjeldus"));
    lisaVali("dbedIsik", _("Isik"), "ISIK_KOGUNIMI");
    lisaVali("dbedKirjeldus", _("Kinnipidamise kirjeldus"), "KP_KIRJELDUS");
    lisaKuupaev("dbedAlates", _("Alates"), "KP_ALATES");
    lisaKuupaev("dbedKuni", _("Kuni"), "KP_KUNI");
    lisaVali("dbedVALEM", _("Valem"), "KP_VALEM");
    lisaKast("cbEnneMakse", _("Enne makse"), "KP_ENNE_TULUMAKSU");
    lisaVali("dbedSaajaIsik", _("Saaja: isik"), "KP_SAAJA_KOGUNIMI");
    lisaVali("dbedValuuta", _("Valuuta"), "VAL_KOOD");
    lisaVali("dbedSaajaPartner", _("Saaja: partner"), "KP_SAAJA_PART_NIMI");
    if (insert)
        ds.insert();
    else if (ds.state() == zq::db::DataSetState::Browse)
        ds.edit();
    m_controls.reset();
}

} // namespace zq::payroll
