/*
 * Builds and runs a list window: a filter bar, a read-only grid over a master dataset, and a
 * button row. MasterDataSource links the parts: its signals rebind the model and refresh the
 * buttons, while the grid's selection and the dataset's current row follow each other, with
 * m_syncing breaking the loop. The buttons first offer the action to the virtual OpenDocument and
 * fall back to editing the dataset itself. Descendants supply the rest through virtual hooks whose
 * defaults here do little or nothing.
 */
#include "ui/framework/fmmdilistbaas.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/db/ui/hdbnavigator.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/gridsort.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/txtexport.h"
#include "ui/framework/window_services.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace zq::util;

using zq::db::DataSet;
using zq::db::DataSetModel;
using zq::db::DataSetState;
using zq::db::DataSource;
using zq::db::THDBNavigator;
using zq::db::TNavigateBtn;

namespace zq::ui {

// Only a QueryDataSet has a statement. Any other dataset, and a null pointer, gives an empty
// string, which Refresh relies on when it compares texts.
QString dataSetStatementText(const DataSet* dataSet) {
    const auto* q = qobject_cast<const zq::db::QueryDataSet*>(dataSet);
    return q ? q->sql() : QString();
}

TfmMDIListBaas::TfmMDIListBaas(TWindowServices& services, QWidget* owner)
    : TfmMDIBaas(services, owner) {
    setObjectName(QStringLiteral("fmMDIListBaas"));
    resize(653, 330);
    buildLayout();
}

TfmMDIListBaas::~TfmMDIListBaas() = default;

void TfmMDIListBaas::buildLayout() {
    auto* outer = static_cast<QVBoxLayout*>(layout());
    panFilter = new QFrame(this);
    panFilter->setObjectName(QStringLiteral("panFilter"));
    panFilter->setFixedHeight(30);
    auto* filterRow = new QHBoxLayout(panFilter);
    filterRow->setContentsMargins(4, 2, 4, 2);
    filterRow->addStretch(1);
    btOtsi = new QPushButton(_("Otsi"), panFilter);
    btOtsi->setObjectName(QStringLiteral("btOtsi"));
    btOtsi->setToolTip(_("Kehtesta filtritingimused"));
    btOtsi->setAutoDefault(false);
    filterRow->addWidget(btOtsi);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // This setting also switches F2 off: DBGrid1KeyDown ignores the key until other edit triggers
    // are set on the grid.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setSectionsMovable(true);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    MasterDataSource = new DataSource(this);
    MasterDataSource->setObjectName(QStringLiteral("MasterDataSource"));
    m_model = new DataSetModel(DBGrid1);
    m_model->setReadOnly(true);
    DBGrid1->setModel(m_model);

    panButtons = new QFrame(this);
    panButtons->setObjectName(QStringLiteral("panButtons"));
    panButtons->setFixedHeight(30);
    auto* row = new QHBoxLayout(panButtons);
    row->setContentsMargins(4, 2, 4, 2);
    dbnavMaster = new THDBNavigator(panButtons);
    dbnavMaster->setObjectName(QStringLiteral("dbnavMaster"));
    // The navigator loses the buttons that change or reload rows; the window has its own buttons
    // for adding, deleting and editing.
    for (const TNavigateBtn b : {TNavigateBtn::nbInsert, TNavigateBtn::nbDelete, TNavigateBtn::nbEdit,
                                 TNavigateBtn::nbPost, TNavigateBtn::nbCancel, TNavigateBtn::nbRefresh})
        dbnavMaster->setButtonVisible(b, false);
    dbnavMaster->setDataSource(MasterDataSource);
    row->addWidget(dbnavMaster);
    row->addStretch(1);
    auto button = [this, row](const char* name, const QString& caption, void (TfmMDIListBaas::*slot)()) {
        auto* b = new QPushButton(caption, panButtons);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        row->addWidget(b);
        zq::ui::connectGuarded(b, &QPushButton::clicked, this, slot);
        return b;
    };
    btLisa = button("btLisa", _("&Lisa"), &TfmMDIListBaas::btLisaClick);
    btKustuta = button("btKustuta", _("&Kustuta"), &TfmMDIListBaas::btKustutaClick);
    btMuuda = button("btMuuda", _("&Muuda"), &TfmMDIListBaas::btMuudaClick);
    btSalvesta = button("btSalvesta", _("&Salvesta"), &TfmMDIListBaas::btSalvestaClick);
    btCancel = button("btCancel", _("Jä&ta"), &TfmMDIListBaas::btCancelClick);
    // Hidden at first, yet UpdateButtons goes on setting their enabled state, so a descendant that
    // works in the grid only has to show them.
    for (QPushButton* b : {btSalvesta, btCancel}) {
        b->hide();
        b->setEnabled(false);
    }
    outer->addWidget(panFilter);
    outer->addWidget(DBGrid1, 1);
    outer->addWidget(panButtons);

    Trki1->setText(_("Nimekirja väljatrükk"));
    Vaata1->setText(_("Nimekirja väljatrüki eelvaade"));
    Ekspordi1->setText(_("Nimekirja eksport"));
    mnuPDF->setTitle(_("Nimekiri PDF"));
    mnuPDF->menuAction()->setVisible(false);
    msepAvaDokBefore = Dokument1->addSeparator();
    msepAvaDokBefore->setObjectName(QStringLiteral("msepAvaDokBefore"));
    msepAvaDokBefore->setVisible(false);
    mnuAvaDokument = Dokument1->addAction(_("Ava dokument"));
    mnuAvaDokument->setObjectName(QStringLiteral("mnuAvaDokument"));
    mnuAvaDokument->setShortcut(QKeySequence(Qt::Key_F3));
    mnuAvaDokument->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    mnuAvaDokument->setVisible(false);
    // The shortcut context covers this window and its children, so the action must belong to the
    // window itself; being in the menu is not enough for F3 to work from the grid. While the
    // action is invisible Qt keeps it disabled, and F3 does nothing.
    addAction(mnuAvaDokument);
    zq::ui::connectGuarded(mnuAvaDokument, &QAction::triggered, this, &TfmMDIListBaas::mnuAvaDokumentClick);

    zq::ui::connectGuarded(btOtsi, &QPushButton::clicked, this, &TfmMDIListBaas::btOtsiClick);
    // When the source gets another dataset, the model has to be pointed at it before the buttons
    // are worked out again; otherwise the grid would go on showing the old one.
    connect(MasterDataSource, &DataSource::dataSetReplaced, this, [this] {
        m_model->setDataSet(MasterDataSource->dataSet());
        MasterDataSourceStateChange();
    });
    for (auto signal : {&DataSource::stateChanged, &DataSource::dataChanged})
        zq::ui::connectGuarded(MasterDataSource, signal, this, &TfmMDIListBaas::MasterDataSourceStateChange);
    // This must come after setModel, which gives the view a new selection model; a connection made
    // earlier would watch the old one. Moves made by the code itself, under m_syncing, are not
    // passed back to the model.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!m_syncing && current.isValid())
                    m_model->setCurrentRow(current.row());
            });
    connect(m_model, &DataSetModel::currentRowChanged, this, [this] { syncGrid(); });
    // A model reset clears the view's current cell, so the dataset's row has to be selected again.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { syncGrid(); });
    QHeaderView* header = DBGrid1->horizontalHeader();
    connect(header, &QHeaderView::sectionMoved, this, [this] { DBGrid1ColumnMoved(); });
    zq::ui::connectGuarded(header, &QHeaderView::sectionClicked, this, &TfmMDIListBaas::DBGrid1TitleClick);
    zq::ui::connectGuarded(DBGrid1, &QTableView::doubleClicked, this, &TfmMDIListBaas::DBGrid1DblClick);
    // Mouse presses arrive at the viewports, not at the grid or the header, so the filter is
    // installed there.
    header->viewport()->installEventFilter(this);
    DBGrid1->viewport()->installEventFilter(this);
    zq::ui::onKeyPress(DBGrid1, [this](QKeyEvent* key) { return DBGrid1KeyDown(key); });
    setFocusProxy(DBGrid1);
}

// Moves the grid's current cell to the dataset's row and keeps the column. A grid with no current
// cell reports column -1, which max turns into 0. No dataset, or a row outside the model (row 3 of
// 3, counted from 0), leaves the grid alone.
void TfmMDIListBaas::syncGrid() {
    DataSet* ds = MasterDataSet();
    const int row = ds ? ds->currentRow() : -1;
    if (row < 0 || row >= m_model->rowCount())
        return;
    // While the flag is set, the currentRowChanged handler ignores the move, so the selection does
    // not feed back into the dataset.
    m_syncing = true;
    DBGrid1->setCurrentIndex(m_model->index(row, std::max(0, DBGrid1->currentIndex().column())));
    m_syncing = false;
}

bool TfmMDIListBaas::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == DBGrid1->horizontalHeader()->viewport() || watched == DBGrid1->viewport()))
        DBGrid1MouseDown();
    // The press is only observed: the base class decides whether the event goes on to the grid.
    return TfmMDIBaas::eventFilter(watched, event);
}

DataSet* TfmMDIListBaas::MasterDataSet() const {
    return MasterDataSource->dataSet();
}

void TfmMDIListBaas::FormCreate() {
    TfmMDIBaas::FormCreate();
    OpenData();
    // Called explicitly so that the buttons are also right when opening raised no signal, as in a
    // window without a dataset, where GetMasterState gives Inactive.
    UpdateButtons(GetMasterState());
}

void TfmMDIListBaas::FormClose() {
    TfmMDIBaas::FormClose();
    setAttribute(Qt::WA_DeleteOnClose);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->setAttribute(Qt::WA_DeleteOnClose);
}

// --- virtual operations ----------------------------------------------------------

void TfmMDIListBaas::OpenData() {
    // A dataset that is already active is left as it is, so a descendant may open it earlier
    // without the query being run again here.
    DataSet* ds = MasterDataSet();
    if (!ds || ds->isActive())
        return;
    TMyHourGlassSQL cursor;
    ds->open();
}

bool TfmMDIListBaas::ConfirmDelete() {
    return getUserDialogs().askYesNo(_("Kustutame kirje?"), windowTitle());
}

DataSetState TfmMDIListBaas::GetMasterState() {
    DataSet* ds = MasterDataSet();
    return ds ? ds->state() : DataSetState::Inactive;
}

// In Browse with rows, Muuda and Kustuta are enabled; in Browse on an empty list, neither is. Edit
// enables Salvesta, Jäta and, if there are rows, Kustuta; Insert enables the first two alone.
// btLisa is not touched in any state.
void TfmMDIListBaas::UpdateButtons(DataSetState state) {
    DataSet* ds = MasterDataSet();
    const bool rows = ds && ds->isActive() && !ds->isEmpty();
    btMuuda->setEnabled(state == DataSetState::Browse && rows);
    btSalvesta->setEnabled(state == DataSetState::Edit || state == DataSetState::Insert);
    btCancel->setEnabled(btSalvesta->isEnabled());
    btKustuta->setEnabled((state == DataSetState::Browse || state == DataSetState::Edit) && rows);
}

bool TfmMDIListBaas::CanSortBy(QTableView* /*grid*/, zq::db::Field* /*field*/) {
    return true;
}

// The answer is passed on to SortGridByColumn by DBGrid1TitleClick; datasets held in memory are
// sorted without asking it.
bool TfmMDIListBaas::SortByColumnNumber(QTableView* /*grid*/, zq::db::Field* /*field*/) {
    return true;
}

// False tells Refresh that no filter was applied, so Refresh reopens the dataset itself.
bool TfmMDIListBaas::ApplyFilter() {
    return false;
}

// True means that a descendant has dealt with the request. False makes btLisaClick and
// btMuudaClick insert or edit in the dataset directly.
bool TfmMDIListBaas::OpenDocument(bool /*isNew*/) {
    return false;
}

void TfmMDIListBaas::Refresh() {
    TMyHourGlassSQL cursor;
    DataSet* ds = MasterDataSet();
    // The statement is remembered before the filter runs. If ApplyFilter changes it, the dataset
    // has just been opened with fresh rows and a second opening would run the query twice. If the
    // text is unchanged, close and open read the rows again. A dataset that is not a query gives
    // an empty text both times and is therefore reopened every time.
    const QString before = dataSetStatementText(ds);
    if (ApplyFilter() && dataSetStatementText(MasterDataSet()) != before)
        return; // the filter opened the dataset with its new statement
    if (DataSet* master = MasterDataSet()) {
        master->close();
        master->open();
    }
}

TfmBaasQReport* TfmMDIListBaas::CreateReport() {
    return nullptr;
}

bool TfmMDIListBaas::AddExportData(TdmBaasTxtExport& module) {
    module.AddGrid(DBGrid1, QString(), true, true, false, true);
    return true;
}

bool TfmMDIListBaas::PdfAllowed() {
    return false;
}

void TfmMDIListBaas::Print(int /*count*/) {
    PrintText(false);
}

void TfmMDIListBaas::Preview() {
    PrintText(true);
}

// --- pending edits ---------------------------------------------------------------------

QList<DataSet*> TfmMDIListBaas::windowDataSets() const {
    // The master comes first, so it is also the first to be posted or cancelled. The contains test
    // is needed because MasterDataSource is itself among the children found, and because several
    // sources may share one dataset.
    QList<DataSet*> sets;
    if (DataSet* master = MasterDataSet())
        sets << master;
    for (DataSource* source : findChildren<DataSource*>()) {
        if (DataSet* ds = source->dataSet(); ds && !sets.contains(ds))
            sets << ds;
    }
    return sets;
}

bool TfmMDIListBaas::hasPendingEdits() const {
    for (DataSet* ds : windowDataSets()) {
        if (ds->isEditing())
            return true;
    }
    return false;
}

void TfmMDIListBaas::savePending() {
    for (DataSet* ds : windowDataSets()) {
        if (ds->isEditing())
            ds->post();
    }
}

void TfmMDIListBaas::cancelPending() {
    for (DataSet* ds : windowDataSets()) {
        if (ds->isEditing())
            ds->cancel();
    }
}

// Asks only when some dataset of the window is in edit. Yes posts and No cancels the open rows
// before the close is allowed; any other answer keeps the window open with the edits untouched.
bool TfmMDIListBaas::FormCloseQuery() {
    if (!hasPendingEdits())
        return true;
    switch (getUserDialogs().askYesNoCancel(_("Andmeid on muudetud!\r\nKas salvestada ?"), windowTitle())) {
    case DialogAnswer::Yes:
        savePending();
        return true;
    case DialogAnswer::No:
        cancelPending();
        return true;
    default:
        return false;
    }
}

// --- handlers ----------------------------------------------------------------------------

void TfmMDIListBaas::btLisaClick() {
    // A descendant that opens a document window ends the handler here. Otherwise a row is inserted
    // in the master dataset and the grid gets the focus for typing.
    if (OpenDocument(true))
        return;
    if (DataSet* ds = MasterDataSet()) {
        ds->insert();
        DBGrid1->setFocus();
    }
}

void TfmMDIListBaas::btMuudaClick() {
    if (OpenDocument(false))
        return;
    if (DataSet* ds = MasterDataSet()) {
        ds->edit();
        DBGrid1->setFocus();
    }
}

void TfmMDIListBaas::btKustutaClick() {
    DataSet* ds = MasterDataSet();
    // ConfirmDelete stands last in the test, so the user is not asked when there is no row to
    // delete.
    if (!ds || !ds->isActive() || ds->isEmpty() || !ConfirmDelete())
        return;
    ds->deleteRecord();
}

void TfmMDIListBaas::DBGrid1DblClick() {
    // While this is set, DBGrid1TitleClick drops the next title click and clears the flag, so the
    // list is not sorted by it.
    SkipTitleClick = true;
    // The result is not used: unlike btMuudaClick, a double click does not fall back to editing
    // the row in the dataset.
    OpenDocument(false);
}

// True means the key was taken, which also holds when there is no active dataset to edit. Other
// keys, and F2 in a grid without edit triggers, return false and go on to the grid.
bool TfmMDIListBaas::DBGrid1KeyDown(QKeyEvent* key) {
    if (key->key() != Qt::Key_F2 || DBGrid1->editTriggers() == QAbstractItemView::NoEditTriggers)
        return false;
    if (DataSet* ds = MasterDataSet(); ds && ds->isActive())
        ds->edit();
    return true;
}

void TfmMDIListBaas::DBGrid1TitleClick(int column) {
    if (SkipTitleClick) {
        SkipTitleClick = false;
        return;
    }
    zq::db::Field* field = m_model->fieldAt(column);
    if (!field || !CanSortBy(DBGrid1, field))
        return;
    const QModelIndex current = DBGrid1->currentIndex();
    // The clicked column becomes the current one on the same row, or on row 0 if there was none.
    // The flag keeps this move from reaching the dataset's cursor.
    m_syncing = true;
    DBGrid1->setCurrentIndex(m_model->index(std::max(0, current.row()), column));
    m_syncing = false;
    DataSet* ds = MasterDataSet();
    // A dataset in memory sorts its own rows by field name and is done; the others go through
    // SortGridByColumn with the filters object.
    if (auto* mem = qobject_cast<zq::db::MemDataSet*>(ds)) {
        mem->sortBy(field->fieldName());
        return;
    }
    TMyHourGlassSQL cursor;
    SortGridByColumn(dataSetFilters(), DBGrid1, column, false, SortByColumnNumber(DBGrid1, field), true);
}

// Return and keypad Enter both apply the filter, but not together with Shift, Ctrl or Alt. The key
// counts as handled whatever ApplyFilter answers.
bool TfmMDIListBaas::UpdateFilterOnKeyDown(QKeyEvent* key) {
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return false;
    TMyHourGlassSQL cursor;
    ApplyFilter();
    return true;
}

void TfmMDIListBaas::DoFilterSelection(QLineEdit* edit) {
    zq::ui::KindLookup* broker = Services().dmOtsija;
    if (!edit || !broker)
        return;
    zq::ui::LookupRequest request;
    // The look-up kind is taken from the edit's dynamic property "tag"; an edit without that
    // property gives 0.
    request.kind = edit->property("tag").toInt();
    request.searchText = edit->text();
    auto* q = qobject_cast<zq::db::QueryDataSet*>(MasterDataSet());
    // The look-up is handed the list query's own transaction; a master that is missing or not a
    // query gives null.
    request.transaction = q ? q->transaction() : nullptr;
    const QString key = broker->LookupByKind(request);
    // An empty key means nothing was chosen, and the edit keeps its text and tooltip.
    if (key.isEmpty())
        return;
    edit->setText(key);
    // Nothing here fills request.name, so the tooltip shows what LookupByKind left in the request;
    // it must be read after the call.
    edit->setToolTip(request.name);
}

// The shared filters object from the services takes precedence. Without one, the window makes its
// own on first use and keeps it, so repeated sorts work on the same object.
TMySQLDataSetFilters& TfmMDIListBaas::dataSetFilters() {
    if (TMySQLDataSetFilters* shared = Services().DataSetFilters)
        return *shared;
    if (!m_ownFilters)
        m_ownFilters = std::make_unique<TMySQLDataSetFilters>();
    return *m_ownFilters;
}

} // namespace zq::ui
