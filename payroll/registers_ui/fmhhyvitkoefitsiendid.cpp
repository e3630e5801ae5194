/*
 * Builds a window of two stacked grids over datasets borrowed from the payroll module: settings
 * above, their coefficient rows below. The constructor wires both data sources to one state
 * handler, and GetMasterState merges the two dataset states into the one that handler works from.
 * A double-click on the person column or on the day-range column starts a pick, which writes the
 * chosen key into the current row and leaves that row in edit, unposted. Each reset of either
 * model runs the column hiding again for both grids.
 */
#include "payroll/registers_ui/fmhhyvitkoefitsiendid.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/db/ui/hdbnavigator.h"
#include "core/util/translation.h"
#include "payroll/calc/toopalkfirma.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using zq::util::_;

namespace zq::payroll {

TfmHHyvitKoefitsiendid::TfmHHyvitKoefitsiendid(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                                               int lugeja, QWidget* owner)
    : TfmMDIListBaas(services, owner)
    , m_palk(palk) {
    setObjectName(QStringLiteral("fmHHyvitKoefitsiendid"));
    setWindowTitle(_("Haigushüvitise vabatahtlik osa"));
    // ApplyFilter is a constant false in this window, so the filter panel would have nothing to
    // do.
    panFilter->setVisible(false);
    MasterDataSource->setDataSet(&palk.quHHyvitKoefHead());
    // A nonzero lugeja makes both models read-only and takes away the edit triggers of both grids.
    // With 0, a double-click, the edit key or plain typing opens a cell editor.
    GridModel()->setReadOnly(lugeja != 0);
    const auto triggers = lugeja != 0 ? QAbstractItemView::NoEditTriggers
                                      : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                            QAbstractItemView::AnyKeyPressed;
    DBGrid1->setEditTriggers(triggers);

    auto* lower = new QFrame(this);
    lower->setObjectName(QStringLiteral("panRead"));
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    lblRead = new QLabel(_(" Päevatasu koefitsiendid:"), lower);
    dsHHyvitKoef = new zq::db::DataSource(this);
    dsHHyvitKoef->setObjectName(QStringLiteral("dsHHyvitKoef"));
    dsHHyvitKoef->setDataSet(&palk.quHHyvitKoef());
    dbnavRead = new zq::db::THDBNavigator(lower);
    dbnavRead->setObjectName(QStringLiteral("dbnavRead"));
    dbnavRead->setDataSource(dsHHyvitKoef);
    row->addWidget(lblRead);
    row->addWidget(dbnavRead);
    row->addStretch(1);
    lowerLayout->addLayout(row);
    ReadDBGrid = new QTableView(lower);
    ReadDBGrid->setObjectName(QStringLiteral("ReadDBGrid"));
    // The grid is the model's parent, so Qt deletes the model together with the grid.
    m_readModel = new zq::db::DataSetModel(&palk.quHHyvitKoef(), ReadDBGrid);
    m_readModel->setReadOnly(lugeja != 0);
    ReadDBGrid->setModel(m_readModel);
    ReadDBGrid->setItemDelegate(new zq::db::FieldItemDelegate(ReadDBGrid));
    ReadDBGrid->setEditTriggers(triggers);
    lowerLayout->addWidget(ReadDBGrid);
    // The panel goes directly under the main grid: with DBGrid1 at position 1 of the layout, it is
    // inserted at 2 and whatever stood there moves down.
    if (auto* outer = qobject_cast<QBoxLayout*>(layout()))
        outer->insertWidget(outer->indexOf(DBGrid1) + 1, lower);

    // An edit in the lower grid changes no state in the upper dataset, so its source has to report
    // to the same handler itself.
    connect(dsHHyvitKoef, &zq::db::DataSource::stateChanged, this, [this] { MasterDataSourceStateChange(); });
    connect(m_readModel, &QAbstractItemModel::modelReset, this, [this] { seaVeerud(); });
    connect(GridModel(), &QAbstractItemModel::modelReset, this, [this] { seaVeerud(); });
    // The column is found by its field name, not by its position, so the pick still works after
    // the columns are moved or hidden.
    zq::ui::connectGuarded(DBGrid1, &QAbstractItemView::doubleClicked, this,
                           [this](const QModelIndex& index) {
                               const zq::db::Field* f = GridModel()->fieldAt(index.column());
                               if (f && f->fieldName() == QStringLiteral("ISIK_KOGUNIMI"))
                                   DBGrid1EditButtonClick();
                           });
    zq::ui::connectGuarded(ReadDBGrid, &QAbstractItemView::doubleClicked, this,
                           [this](const QModelIndex& index) {
                               const zq::db::Field* f = m_readModel->fieldAt(index.column());
                               if (f && f->fieldName() == QStringLiteral("H_HYVIT_ARVUT_R_ID"))
                                   ReadDBGridEditButtonClick();
                           });
    btSalvesta->setVisible(true);
    btCancel->setVisible(true);
}

// Closing the settings closes their rows and the scheme look-ups with them.
TfmHHyvitKoefitsiendid::~TfmHHyvitKoefitsiendid() {
    // An exception that leaves a destructor ends the program, so a failing close is swallowed
    // here.
    try {
        m_palk.quHHyvitKoefHead().close();
    } catch (...) {
    }
}

// Works as a list of what to show: a column whose name is not listed is hidden, and so is one
// without a field, because its name is then empty. A column added to the query therefore stays out
// of sight until it is named here. The names are compared case-sensitively.
void TfmHHyvitKoefitsiendid::seaVeerud() {
    for (int c = 0; c < GridModel()->columnCount(); ++c) {
        const zq::db::Field* f = GridModel()->fieldAt(c);
        const QString n = f ? f->fieldName() : QString();
        DBGrid1->setColumnHidden(
            c, !(n == QStringLiteral("H_HYVIT_ARVUT_SKEEM") || n == QStringLiteral("ISIK_KOGUNIMI") ||
                 n == QStringLiteral("KEHTIV_ALATES") || n == QStringLiteral("KEHTIV_KUNI") ||
                 n == QStringLiteral("H_HYVIT_KOEF_ALUS")));
    }
    for (int c = 0; c < m_readModel->columnCount(); ++c) {
        const zq::db::Field* f = m_readModel->fieldAt(c);
        const QString n = f ? f->fieldName() : QString();
        ReadDBGrid->setColumnHidden(
            c, !(n == QStringLiteral("H_HYVIT_ARVUT_R_ID") || n == QStringLiteral("PAEVATASU_KOEF_USE")));
    }
}

// The upper dataset wins while it is in any state but Browse. Once it browses, the lower dataset's
// state is the answer: upper Browse with lower Edit gives Edit, while upper Insert gives Insert
// whatever the lower one does.
zq::db::DataSetState TfmHHyvitKoefitsiendid::GetMasterState() {
    const zq::db::DataSetState state = TfmMDIListBaas::GetMasterState();
    if (state == zq::db::DataSetState::Browse && dsHHyvitKoef && dsHHyvitKoef->dataSet())
        return dsHHyvitKoef->dataSet()->state();
    return state;
}

void TfmHHyvitKoefitsiendid::Refresh() {
    TfmMDIListBaas::Refresh();
    seaVeerud();
}

// The lookup runs in the module's transaction and starts from the setting's present person; an
// empty I_K_ID goes in as 0. An empty key back means nothing was chosen, and the row is left
// untouched.
void TfmHHyvitKoefitsiendid::DBGrid1EditButtonClick() {
    zq::ui::KindLookup* otsija = Services().dmOtsija;
    zq::db::QueryDataSet& head = m_palk.quHHyvitKoefHead();
    if (!otsija || !head.isActive())
        return;
    zq::ui::LookupRequest request;
    request.kind = kIsikOtsing;
    request.transaction = &m_palk.GetTransaction();
    request.contextId = head.value(QStringLiteral("I_K_ID")).toInt();
    const QString key = otsija->LookupByKind(request);
    if (key.isEmpty())
        return;
    // An edit already under way is continued, so values typed before the pick stay in the row.
    if (!head.isEditing())
        head.edit();
    // The key and the shown name are written together, since the grid displays only the name.
    head.setValue(QStringLiteral("I_K_ID"), key.toInt());
    head.setValue(QStringLiteral("ISIK_KOGUNIMI"), request.name);
}

void TfmHHyvitKoefitsiendid::ReadDBGridEditButtonClick() {
    zq::db::QueryDataSet& lu = m_palk.quLuHHyvitArvutR();
    zq::db::QueryDataSet& koef = m_palk.quHHyvitKoef();
    if (!lu.isActive() || !koef.isActive())
        return;
    // The look-up's filter is on just for this pick. The guard is declared before the list, so it
    // is destroyed after it: the list never sees the unfiltered rows, and every way out, an
    // exception included, switches the filter off.
    lu.setFiltered(true);
    struct Unfilter {
        zq::db::QueryDataSet& ds;
        ~Unfilter() { ds.setFiltered(false); }
    } unfilter{lu};
    zq::ui::TfmLihtValikuList list(Services(), this, &lu, _("Päevade vahemiku valik"),
                                   QStringLiteral("H_HYVIT_ARVUT_R_ID"), QStringLiteral("NAITA_NIMI"),
                                   koef.value(QStringLiteral("H_HYVIT_ARVUT_R_ID")).toString(), true,
                                   QStringLiteral("HHyvitArvutRValik"));
    // A cancelled list and an accepted one with a blank key both leave the coefficient row as it
    // was. The trimming makes a key of spaces count as blank, and " 7 " is stored as 7.
    if (list.exec() != QDialog::Accepted || list.ResultKey.trimmed().isEmpty())
        return;
    if (!koef.isEditing())
        koef.edit();
    koef.setValue(QStringLiteral("H_HYVIT_ARVUT_R_ID"), list.ResultKey.trimmed().toInt());
}

} // namespace zq::payroll
