/*
 * Runs a list window of planned vacations that are edited in the grid, with a button that hands
 * the current row to a callback. The constructor binds the grid to the plan data set and connects
 * the source's signals, so the button follows the current row. ApplyFilter and Refresh both end by
 * marking the read-only fields again. On a click, puhkuseleParams copies the row into a parameter
 * object and m_saada receives it; nothing here writes back to the row.
 */
#include "payroll/registers_ui/fmpuhkusegraafikud.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "payroll/calc/palgalistifilter.h"
#include "payroll/calc/puhkuseseis.h"
#include "payroll/calc/toopalkfirma.h"
#include "ui/framework/slot_guard.h"

#include <QBoxLayout>
#include <QPushButton>

using zq::util::_;

namespace zq::payroll {

// The callback is moved into m_saada and may be empty; the click handler checks for that.
TfmPuhkuseGraafikud::TfmPuhkuseGraafikud(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                                         TSaadaPuhkusele saada, QWidget* owner)
    : TfmPalgaRegistriList(services, palk, owner)
    , m_saada(std::move(saada))
    , m_palk(palk) {
    setObjectName(QStringLiteral("fmPuhkuseGraafikud"));
    setWindowTitle(_("Puhkusegraafikud"));
    btIsikPuhkusele = new QPushButton(_("Isik puhkusele"), panButtons);
    btIsikPuhkusele->setObjectName(QStringLiteral("btIsikPuhkusele"));
    // Starts disabled, as no row is known yet; UpdateButtons enables it later.
    btIsikPuhkusele->setEnabled(false);
    if (auto* row = qobject_cast<QBoxLayout*>(panButtons->layout()))
        row->addWidget(btIsikPuhkusele);
    zq::ui::connectGuarded(btIsikPuhkusele, &QPushButton::clicked, this,
                           &TfmPuhkuseGraafikud::btIsikPuhkuseleClick);
    MasterDataSource->setDataSet(&m_palk.quPuhkuseGraafik());
    // Both signals are needed: scrolled covers a move to another row, dataChanged a change in the
    // data, and either can alter what the button may do.
    for (auto signal : {&zq::db::DataSource::dataChanged, &zq::db::DataSource::scrolled})
        zq::ui::connectGuarded(MasterDataSource, signal, this,
                               &TfmPuhkuseGraafikud::MasterDataSourceStateChange);
    useGridColumns({QStringLiteral("ISIK_KOGUNIMI"), QStringLiteral("PUHKUSE_LIIK_KOOD"),
                    QStringLiteral("PUHKUSE_LIIK_NIMI"), QStringLiteral("P_G_ALGUS"),
                    QStringLiteral("P_G_LOPP")},
                   {QStringLiteral("PUHKUSE_GRAAFIK_ID"), QStringLiteral("I_K_VERSIOON")});
    // The callback lets the base set the read-only marks again through this class.
    setupEditableGrid(m_palk.quPuhkuseGraafik(), [this] { SetupGridColumns(); });
}

// The data set comes from palk, not from the window, so the source lets go of it here.
TfmPuhkuseGraafikud::~TfmPuhkuseGraafikud() {
    MasterDataSource->setDataSet(nullptr);
}

// The column setup runs whether or not the filter was applied; the returned value still tells
// which it was.
bool TfmPuhkuseGraafikud::ApplyFilter() {
    if (!MasterDataSet())
        return false;
    const bool applied = applyFilter(
        m_palk.quPuhkuseGraafik(),
        [](const QString& text, bool klass, const QString& collate) {
            return isikKlassFilter(QStringLiteral("PUHKUSE_GRAAFIK"), text, klass, collate);
        },
        [](const QDate& from, const QDate& to) {
            return perioodiFilter(QStringLiteral("PUHKUSE_GRAAFIK.P_G_ALGUS"),
                                  QStringLiteral("PUHKUSE_GRAAFIK.P_G_LOPP"), false, from, to);
        });
    SetupGridColumns();
    return applied;
}

bool TfmPuhkuseGraafikud::OpenDocument(bool /*isNew*/) {
    return false; // plan rows are added and changed in the grid itself
}

void TfmPuhkuseGraafikud::Refresh() {
    TfmMDIListBaas::Refresh();
    SetupGridColumns();
}

void TfmPuhkuseGraafikud::UpdateButtons(zq::db::DataSetState state) {
    TfmMDIListBaas::UpdateButtons(state);
    // A call that comes before the constructor has made the button finds it null.
    if (!btIsikPuhkusele)
        return;
    zq::db::DataSet* ds = MasterDataSet();
    btIsikPuhkusele->setEnabled(state == zq::db::DataSetState::Browse && ds && !ds->isEmpty());
}

void TfmPuhkuseGraafikud::SetupGridColumns() {
    markReadOnlyFields(m_palk.quPuhkuseGraafik());
}

// Reads the data set's current row, so the caller must make sure there is one, as
// btIsikPuhkuseleClick does.
TIsikPuhkuseleParams TfmPuhkuseGraafikud::puhkuseleParams() const {
    const zq::db::QueryDataSet& ds = m_palk.quPuhkuseGraafik();
    TIsikPuhkuseleParams p;
    p.algus = ds.value(QStringLiteral("P_G_ALGUS")).toDate();
    p.lopp = ds.value(QStringLiteral("P_G_LOPP")).toDate();
    p.iKId = ds.value(QStringLiteral("I_K_ID")).toInt();
    p.isikuNimi = ds.value(QStringLiteral("ISIK_KOGUNIMI")).toString();
    p.isikMuudetav = false;
    // The code is trimmed so that padding from the database does not spoil a comparison: "PP  "
    // becomes "PP". The names are passed as they are.
    p.puhkuseLiikKood = ds.value(QStringLiteral("PUHKUSE_LIIK_KOOD")).toString().trimmed();
    p.puhkuseLiikNimi = ds.value(QStringLiteral("PUHKUSE_LIIK_NIMI")).toString();
    p.liikMuudetav = false;
    return p;
}

// The conditions are tested again because this method is public and can be called without the
// button. Calling an empty std::function would throw, so a missing callback ends here too.
void TfmPuhkuseGraafikud::btIsikPuhkuseleClick() {
    zq::db::DataSet* ds = MasterDataSet();
    if (!ds || ds->state() != zq::db::DataSetState::Browse || ds->isEmpty() || !m_saada)
        return;
    // The callback takes a non-const reference, so it needs a named object; changes it makes there
    // end with this local.
    TIsikPuhkuseleParams params = puhkuseleParams();
    m_saada(params);
}

} // namespace zq::payroll
