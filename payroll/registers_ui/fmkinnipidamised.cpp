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
    // A double click opens the deduction's own window.
    setupEditableGrid(
        m_palk.quKinniPidamised(), [this] { SetupGridColumns(); },
        QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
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
    zq::db::DataSet& ds = m_palk.quKinniPidamised();
    if (zq::db::Field* f = ds.findField(QStringLiteral("KINNIPIDAMISED_ID")))
        f->setReadOnly(true);
    const std::pair<const char*, QString> pealkirjad[] = {
        {"KP_KIRJELDUS", _("KinnipidamKirjeldus")},
        {"KP_ALATES", _("Alates")},
        {"KP_KUNI", _("Kuni")},
        {"KP_VALEM", _("ArvutusValem")},
        {"VAL_KOOD", _("Val")},
        {"KP_ENNE_TULUMAKSU", _("EnneTulumaksu")},
        {"ISIK_KOGUNIMI", _("Isik")},
        {"KP_SAAJA_KOGUNIMI", _("Saaja: isik")},
        {"KP_SAAJA_PART_NIMI", _("Saaja: partner")},
    };
    for (const auto& [name, label] : pealkirjad)
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)); f && f->displayLabel() != label)
            f->setDisplayLabel(label); // a change resets the grid, which sets the columns up again
    // The card versions only lead the look-ups to the person's newest card.
    for (const char* name : {"I_K_VERSIOON", "KP_SAAJA_I_K_VERSIOON"})
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)); f && f->isVisible())
            f->setVisible(false);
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
