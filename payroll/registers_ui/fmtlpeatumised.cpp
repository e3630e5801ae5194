/*
 * Lists the suspensions of employment contracts and opens a form on one of them. List and form
 * share one data set of the TdmTooPalkFirma module, so the form works on the row where the list's
 * cursor stands, and a new row is inserted into the same set. The list builds its filter from a
 * person or class and a span of days, while the form lets the list do the picking for its ellipsis
 * fields. The register flag goes its own way, through the module's Peatumised(), so it can change
 * on a row that refuses ordinary editing.
 */
#include "payroll/registers_ui/fmtlpeatumised.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/util/translation.h"
#include "payroll/calc/palgalistifilter.h"
#include "payroll/calc/toopalkfirma.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>

using zq::util::_;

namespace zq::payroll {

TfmTLPeatumised::TfmTLPeatumised(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                                 TTorPeatumiseKanne torKanne, QWidget* owner)
    : TfmPalgaRegistriList(services, palk, owner)
    , m_torKanne(std::move(torKanne))
    , m_palk(palk) {
    setObjectName(QStringLiteral("fmTLPeatumised"));
    setWindowTitle(_("Töölepingu peatumised"));
    MasterDataSource->setDataSet(&m_palk.quTLPeatumised());
    // The first list holds the columns to show, the second the internal ones. TOR_TL_PEAT_KOOD is
    // internal here, yet the edit form reads it from the same data set to decide whether the
    // register flag is open.
    useGridColumns({QStringLiteral("ISIK_KOGUNIMI"), QStringLiteral("TL_PEAT_LIIK_KOOD"),
                    QStringLiteral("TL_PEAT_LIIK_NIMI"), QStringLiteral("TL_PEAT_ALGUS"),
                    QStringLiteral("TL_PEAT_LOPP")},
                   {QStringLiteral("TL_PEATUMINE_ID"), QStringLiteral("TEGELIK_PUHKUS_ID"),
                    QStringLiteral("HL_RIDA_ID"), QStringLiteral("ISIK_ID"), QStringLiteral("I_K_VERSIOON"),
                    QStringLiteral("TOR_TL_PEAT_KOOD")});
    // Every change goes through the edit form, which a double click opens.
    setupEditableGrid(
        m_palk.quTLPeatumised(), [this] { SetupGridColumns(); },
        QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

TfmTLPeatumised::~TfmTLPeatumised() {
    // The data set belongs to the module, not to this window, so the source lets go of it before
    // the base class is taken apart.
    MasterDataSource->setDataSet(nullptr);
}

bool TfmTLPeatumised::ApplyFilter() {
    if (!MasterDataSet())
        return false;
    const bool applied = applyFilter(
        m_palk.quTLPeatumised(),
        [](const QString& text, bool klass, const QString& collate) {
            return isikKlassFilter(QStringLiteral("TL_PEATUMISED"), text, klass, collate);
        },
        // A suspension without an end is open.
        [](const QDate& from, const QDate& to) {
            // The span is tested against both ends of the suspension. The true is for the end
            // column, which may be empty here; the shift and work-time lists pass false.
            return perioodiFilter(QStringLiteral("TL_PEATUMISED.TL_PEAT_ALGUS"),
                                  QStringLiteral("TL_PEATUMISED.TL_PEAT_LOPP"), true, from, to);
        });
    SetupGridColumns();
    return applied;
}

bool TfmTLPeatumised::OpenDocument(bool isNew) {
    zq::db::QueryDataSet& ds = m_palk.quTLPeatumised();
    // A new row needs just an open data set, a change also needs a row to stand on. With an open
    // but empty list, isNew true goes on to the form and isNew false returns here.
    if (!ds.isActive() || (!isNew && ds.isEmpty()))
        return false;
    // The edit form frees itself when closed; the pointer only watches it.
    QPointer<TfmTLPeatumineEdit> fm = new TfmTLPeatumineEdit(this, isNew, m_palk, *this, m_torKanne);
    // exec() comes back after the form has closed, when the object may already be gone, so nothing
    // but the returned result is used.
    return fm->exec() == QDialog::Accepted;
}

void TfmTLPeatumised::Refresh() {
    // The call names TfmMDIListBaas, so a Refresh put into TfmPalgaRegistriList would not run from
    // here. The read-only marks are set again afterwards.
    TfmMDIListBaas::Refresh();
    SetupGridColumns();
}

void TfmTLPeatumised::SetupGridColumns() {
    markReadOnlyFields(m_palk.quTLPeatumised());
}

TfmTLPeatumineEdit::TfmTLPeatumineEdit(QWidget* owner, bool insert, TdmTooPalkFirma& palk,
                                       TfmTLPeatumised& list, TTorPeatumiseKanne torKanne)
    : TfmPalgaRegistriVorm(palk.quTLPeatumised(), owner)
    , m_palk(palk)
    , m_torKanne(std::move(torKanne)) {
    setObjectName(QStringLiteral("fmTLPeatumineEdit"));
    setWindowTitle(_("Töölepingu peatumine"));
    // The lambda keeps a reference to the list, which must therefore outlive the form.
    // OpenDocument ensures it by passing the list as the form's owner too.
    const auto pick = [&list](zq::db::Field& f) { return list.pickForField(f); };
    lisaNupuga("dbedIsik", _("Isik"), "ISIK_KOGUNIMI", false, pick);
    lisaNupuga("dbedLiik", _("Peatumise liik"), "TL_PEAT_LIIK_NIMI", false, pick);
    lisaVali("dbedKommentaar", _("Kommentaar"), "TL_P_KOMMENT");
    lisaNupuga("dbedAlates", _("Alates"), "TL_PEAT_ALGUS", true, pick);
    lisaNupuga("dbedKuni", _("Kuni"), "TL_PEAT_LOPP", true, pick);
    for (const auto& [name, label, field] :
         {std::tuple{"dbedAlusPuhkus", _("Alus: puhkus"), "TEGELIK_PUHKUS_ID"},
          std::tuple{"dbedAlusHaigusleht", _("Alus: haigusleht"), "HL_RIDA_ID"},
          std::tuple{"dbedTorKood", _("TÖR_Tl_Peat_Kood:"), "TOR_TL_PEAT_KOOD"}}) {
        QLineEdit* e = lisaVali(name, label, field);
        e->setReadOnly(true);
        // string_view compares the characters; a plain == on two char pointers would compare
        // addresses. The register code thus stays enabled but read-only, and its text can still be
        // selected.
        if (std::string_view(name) != "dbedTorKood")
            e->setEnabled(false); // grey: the source rows are changed in their own lists
    }
    cbTL_P_TOR_KANNE_OK = new QCheckBox(_("TÖR kanne tehtud"), Panel1);
    cbTL_P_TOR_KANNE_OK->setObjectName(QStringLiteral("cbTL_P_TOR_KANNE_OK"));
    btTorKandeExp = new QPushButton(_("Tee TÖR kanne"), Panel1);
    btTorKandeExp->setObjectName(QStringLiteral("btTorKandeExp"));
    btTorKandeExp->setToolTip(_("Koosta töötamise registri kanne"));
    cbTL_P_TOR_KANNE_OK->setEnabled(false);
    btTorKandeExp->setEnabled(false);
    if (auto* form = qobject_cast<QFormLayout*>(Panel1->layout())) {
        form->addRow(QString(), cbTL_P_TOR_KANNE_OK);
        form->addRow(QString(), btTorKandeExp);
    }
    // clicked comes from the user's action and not from setChecked, so showing the row's flag does
    // not write it back.
    zq::ui::connectGuarded(cbTL_P_TOR_KANNE_OK, &QCheckBox::clicked, this,
                           &TfmTLPeatumineEdit::cbTL_P_TOR_KANNE_OKClick);
    zq::ui::connectGuarded(btTorKandeExp, &QPushButton::clicked, this,
                           &TfmTLPeatumineEdit::btTorKandeExpClick);
    for (auto signal : {&zq::db::DataSource::dataChanged, &zq::db::DataSource::scrolled})
        zq::ui::connectGuarded(MainDataSource, signal, this, &TfmTLPeatumineEdit::MainDataSourceDataChange);
    zq::db::DataSet& ds = palk.quTLPeatumised();
    // An insert starts a new row at once. Otherwise edit() is called just from Browse, so a row
    // already being changed keeps its state.
    if (insert)
        ds.insert();
    else if (ds.state() == zq::db::DataSetState::Browse) {
        // A derived suspension refuses with its message; the form then shows
        // it browsing, where only the register flag can change.
        try {
            ds.edit();
        } catch (const zq::db::SilentAbort&) {
        }
    }
    m_controls.reset();
    // The first state of the box and button is set by a direct call, without waiting for a signal
    // from the source.
    MainDataSourceDataChange();
}

// The check box follows the kind's register code and the row's flag; the
// button follows the check box.
void TfmTLPeatumineEdit::MainDataSourceDataChange() {
    zq::db::DataSet* ds = MainDataSource->dataSet();
    if (!ds || !ds->isActive())
        return;
    const zq::db::Field* kood = ds->findField(QStringLiteral("TOR_TL_PEAT_KOOD"));
    // A code of blanks counts as no code: "  " trims to an empty text and leaves the box and the
    // button grey.
    cbTL_P_TOR_KANNE_OK->setEnabled(kood && !kood->asString().trimmed().isEmpty());
    btTorKandeExp->setEnabled(cbTL_P_TOR_KANNE_OK->isEnabled());
    const zq::db::Field* ok = ds->findField(QStringLiteral("TL_P_TOR_KANNE_OK"));
    const QSignalBlocker quiet(cbTL_P_TOR_KANNE_OK);
    // Just the value 1 shows as ticked; a missing field, a null or a 0 shows as not ticked.
    cbTL_P_TOR_KANNE_OK->setChecked(ok && !ok->isNull() && ok->asInteger() == 1);
}

void TfmTLPeatumineEdit::cbTL_P_TOR_KANNE_OKClick() {
    // The box has already flipped when the click arrives, so this is the wanted value, not the
    // stored one. If the row holds 1 and the user clicks, ticked is false and 0 is written; should
    // that throw, the box is set from the row again and the exception goes on to the guarded
    // connection.
    const bool ticked = cbTL_P_TOR_KANNE_OK->isChecked();
    try {
        m_palk.Peatumised().SeaToorKanneTehtud(ticked ? 1 : 0);
    } catch (...) {
        MainDataSourceDataChange(); // the box shows the row again
        throw;
    }
    MainDataSourceDataChange();
}

void TfmTLPeatumineEdit::btTorKandeExpClick() {
    // An empty std::function throws when called, so a form made without a writer does nothing
    // here. The returned file name is not used.
    if (m_torKanne)
        m_torKanne(m_palk.quTLPeatumised(), windowTitle());
}

} // namespace zq::payroll
