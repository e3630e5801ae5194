/*
 * Shows planned shifts in an upper grid and their pauses in a lower one, both edited in place.
 * Each grid has its own data source on a data set of the module, and the window lets go of both
 * when the module goes first. The save and cancel state is worked out from the two together: a
 * change in either source leads to MasterDataSourceStateChange, and GetMasterState decides whose
 * state counts. Shifts linked to a suspension are drawn struck out.
 */
#include "payroll/registers_ui/fmtoograafikud.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/db/ui/hdbnavigator.h"
#include "core/util/translation.h"
#include "payroll/calc/palgalistifilter.h"
#include "payroll/calc/toopalkfirma.h"
#include "ui/framework/slot_guard.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QStyleOptionViewItem>
#include <QTableView>

using zq::util::_;

namespace zq::payroll {

TfmTooGraafikud::TfmTooGraafikud(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner)
    : TfmPalgaRegistriList(services, palk, owner)
    , m_palk(palk) {
    setObjectName(QStringLiteral("fmTooGraafikud"));
    setWindowTitle(_("Töögraafikud"));
    MasterDataSource->setDataSet(&m_palk.quTooGraafik());
    useGridColumns({QStringLiteral("ISIK_KOGUNIMI"), QStringLiteral("TG_ALGUS"), QStringLiteral("TG_LOPP")},
                   {QStringLiteral("TOOGRAFFIK_ID"), QStringLiteral("ISIK_ID"),
                    QStringLiteral("I_K_VERSIOON"), QStringLiteral("TL_PEATUMISE_ID"),
                    QStringLiteral("TL_PEAT_LIIK_KOOD")});
    // The panel must exist before the handler below is connected, because that handler uses
    // dsPausid and m_pausModel without testing them.
    buildPausePanel();
    // The module may be freed (the company closed) before the window.
    connect(MasterDataSource, &zq::db::DataSource::dataSetReplaced, this, [this] {
        // The handler acts just when the shifts' source has lost its data set; a change to another
        // data set leaves the pauses as they are.
        if (MasterDataSet())
            return;
        dsPausid->setDataSet(nullptr);
        m_pausModel->setDataSet(nullptr);
    });
    setupEditableGrid(m_palk.quTooGraafik(), [this] { SetupGridColumns(); });
}

TfmTooGraafikud::~TfmTooGraafikud() {
    // Done here while the child objects still live. If clearing the second source raises
    // dataSetReplaced, the constructor's handler can still reach the pause source and model.
    dsPausid->setDataSet(nullptr);
    MasterDataSource->setDataSet(nullptr);
}

// The pauses under a splitter below the shifts: the grid and the splitter
// take the base's grid place.
void TfmTooGraafikud::buildPausePanel() {
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    auto* panel = new QWidget(splitter);
    panel->setObjectName(QStringLiteral("panPausid"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(_(" Töögraafiku pausid:"), panel));
    // The source belongs to the window, the model below to its table. Both point at the module's
    // data set without owning it, so both have to be cleared when the module goes.
    dsPausid = new zq::db::DataSource(&m_palk.quTooGrPausid(), this);
    dbnavPausid = new zq::db::THDBNavigator(panel);
    dbnavPausid->setObjectName(QStringLiteral("dbnavPausid"));
    dbnavPausid->setDataSource(dsPausid);
    head->addWidget(dbnavPausid);
    head->addStretch(1);
    column->addLayout(head);
    dbgPausid = new QTableView(panel);
    dbgPausid->setObjectName(QStringLiteral("dbgPausid"));
    m_pausModel = new zq::db::DataSetModel(&m_palk.quTooGrPausid(), dbgPausid);
    m_pausModel->setReadOnly(false);
    dbgPausid->setModel(m_pausModel);
    dbgPausid->setItemDelegate(new zq::db::FieldItemDelegate(dbgPausid));
    dbgPausid->setEditTriggers(kGridEditTriggers);
    column->addWidget(dbgPausid);
    if (auto* outer = qobject_cast<QBoxLayout*>(layout())) {
        // The position is read before the grid is taken out, as indexOf gives -1 afterwards. If
        // the grid stood at 2, the splitter goes in at 2 with the grid inside it. The panel is
        // already a child of the splitter, so inserting the grid at 0 puts the shifts above the
        // pauses.
        const int at = outer->indexOf(DBGrid1);
        outer->removeWidget(DBGrid1);
        splitter->insertWidget(0, DBGrid1);
        outer->insertWidget(at, splitter, 1);
    }
    // Starting, saving or cancelling a pause thus refreshes the window just as a change of the
    // shifts does.
    zq::ui::connectGuarded(dsPausid, &zq::db::DataSource::stateChanged, this,
                           &TfmTooGraafikud::MasterDataSourceStateChange);
}

bool TfmTooGraafikud::ApplyFilter() {
    if (!MasterDataSet())
        return false;
    const bool applied = applyFilter(
        m_palk.quTooGraafik(),
        [](const QString& text, bool klass, const QString& collate) {
            return isikKlassFilter(QStringLiteral("TOOGRAAFIK"), text, klass, collate);
        },
        // A night shift touches the day it starts and the day it ends.
        [](const QDate& from, const QDate& to) {
            // Both ends are cut to days. A shift starting on the 4th at 22:00 is later than the
            // 4th at 00:00, so without the cast a filter ending on the 4th could miss it.
            return perioodiFilter(QStringLiteral("CAST(TOOGRAAFIK.TG_ALGUS AS DATE)"),
                                  QStringLiteral("CAST(TOOGRAAFIK.TG_LOPP AS DATE)"), false, from, to);
        });
    SetupGridColumns();
    return applied;
}

bool TfmTooGraafikud::OpenDocument(bool /*isNew*/) {
    return false; // shifts and pauses are typed in the grids themselves
}

void TfmTooGraafikud::Refresh() {
    TfmMDIListBaas::Refresh();
    SetupGridColumns();
}

zq::db::DataSetState TfmTooGraafikud::GetMasterState() {
    const zq::db::DataSetState master = TfmMDIListBaas::GetMasterState();
    // dsPausid is null until buildPausePanel has run, and its data set is null once the module is
    // gone; in both cases the shifts' state stands alone.
    zq::db::DataSet* pausid = dsPausid ? dsPausid->dataSet() : nullptr;
    // The shifts go first. If they browse and a pause is in Edit, the answer is Edit; if a shift
    // is in Insert, the answer is Insert whatever the pauses do.
    if (master == zq::db::DataSetState::Browse && pausid && pausid->isActive())
        return pausid->state();
    return master;
}

void TfmTooGraafikud::styleGridCell(QStyleOptionViewItem& option, const QModelIndex& index) const {
    const zq::db::DataSetModel* model = GridModel();
    zq::db::DataSet* ds = model ? model->dataSet() : nullptr;
    const zq::db::Field* peatumine = ds ? ds->findField(QStringLiteral("TL_PEATUMISE_ID")) : nullptr;
    // The link is an internal column the grid does not show: read from the row.
    if (!peatumine || ds->rowValue(index.row(), *peatumine).isNull())
        return;
    // The test looks at the row and not at the column, so all cells of a linked shift are struck
    // out. The grey is left off the cell with the focus, which keeps its text colour.
    option.font.setStrikeOut(true);
    if (!(option.state & QStyle::State_HasFocus))
        option.palette.setColor(QPalette::Text, Qt::gray);
}

void TfmTooGraafikud::SetupGridColumns() {
    markReadOnlyFields(m_palk.quTooGraafik());
}

} // namespace zq::payroll
