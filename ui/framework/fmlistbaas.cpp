/*
 * Builds a selection window around one grid and runs it from construction to the answer. The
 * constructor makes the widgets and their connections, and AfterConstruction later runs the
 * virtual hooks that register, load and prepare the search. Grid and dataset share one current
 * row: each reports its moves to the other, and m_syncing keeps a move from echoing back. Keys
 * arrive through an event filter on the whole application and go to FormShortCut, where
 * ResultsCurrent decides whether Enter searches or chooses. A choice ends in SetResult and then
 * done, while a cancel empties both results first.
 */
#include "ui/framework/fmlistbaas.h"
#include "ui/framework/window_placement.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/maindata/maindata.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/inifile.h"
#include "core/util/language.h"
#include "core/util/translation.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/txtexport.h"
#include "ui/framework/window_export.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace zq::util;
using namespace zq::maindata;

namespace zq::ui {

using zq::db::DataSet;
using zq::db::DataSetModel;
using zq::db::DataSource;

namespace {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// The first main window among the top-level widgets, or null when the program has none; the caller
// checks for that.
QMainWindow* applicationMainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<QMainWindow*>(w))
            return main;
    }
    return nullptr;
}

} // namespace

TTxtPrintModule::~TTxtPrintModule() = default;

// A missing key counts as "true". The comparison is exact, so any other stored text, "True" or "1"
// included, reads as false.
bool readPerCompanySearchValues(const QString& programIniFile) {
    return TUTF8IniFile(programIniFile)
               .ReadString(QStringLiteral("PREFERENCES"), QStringLiteral("cbOtsingFirmadEraldi"),
                           QStringLiteral("true")) == QLatin1String("true");
}

// Reads the ini file at each call, so a changed preference counts from the next question on.
bool TMainIniWindowProgram::PerCompanySearchValues() {
    return readPerCompanySearchValues(zq::maindata::GetMainIniFileName());
}

namespace {
// The dynamic property in which a grid carries its unscaled layout widths: a list indexed by
// column, where 0 means that the layout gives that column no width.
const char* const kLayoutWidths = "zqLayoutColumnWidths";
}

void setGridLayoutColumnWidth(QTableView* grid, int column, int width) {
    QVariantList widths = grid->property(kLayoutWidths).toList();
    // Pads the skipped columns with 0: width 80 for column 3 of an empty list gives 0, 0, 0, 80.
    while (widths.size() <= column)
        widths.append(0);
    widths[column] = width;
    grid->setProperty(kLayoutWidths, widths);
    // A layout given after the window's construction (the columns made
    // anew when the rows are read) is not scaled by the window again.
    if (width > 0 && column < grid->horizontalHeader()->count())
        grid->horizontalHeader()->resizeSection(column, scaledColumnWidth(width, grid->logicalDpiX()));
}

// An invalid variant removes the dynamic property, so the next read gives an empty list. The
// sections on screen keep their present size.
void clearGridLayoutColumnWidths(QTableView* grid) {
    grid->setProperty(kLayoutWidths, QVariant());
}

// Starts from the stored 96-per-inch widths at each call, so repeated scaling does not add up: a
// width of 120 gives 180 at 144 pixels per inch however often this runs.
void scaleGridLayoutColumns(QTableView* grid, int pixelsPerInch) {
    const QVariantList widths = grid->property(kLayoutWidths).toList();
    for (int column = 0; column < widths.size(); ++column) {
        if (const int width = widths.at(column).toInt(); width > 0)
            grid->horizontalHeader()->resizeSection(column, scaledColumnWidth(width, pixelsPerInch));
    }
}

// A virtual call made here would not reach a subclass, so the hooks wait for AfterConstruction.
// SaveList gets a lambda instead of a file name: the name is worked out when it is asked for, by
// the subclass's override if there is one.
TfmListBaas::TfmListBaas(TWindowServices& services, QWidget* owner)
    : QDialog(owner)
    , m_services(services) {
    setObjectName(QStringLiteral("fmListBaas"));
    buildLayout();
    tlkLanguage1 = new TtlkLanguage(this);
    tlkLanguage1->setObjectName(QStringLiteral("tlkLanguage1"));
    // Qt windows take the desktop's font from the application by themselves.
    SaveList = std::make_unique<TSaveCompList>([this] { return GetSaveFileName(); });
    connectGrid();
}

// The timer and the application-wide filter go first, so that neither calls into a window that is
// being taken down. Once the application object itself is closing, the services are not asked for
// their modules any more.
TfmListBaas::~TfmListBaas() {
    Timer1->stop();
    qApp->removeEventFilter(this);
    if (QCoreApplication::closingDown())
        return;
    // The shared modules must not keep pointing at this window's grids.
    if (TdmTxtExport* exporter = m_services.getTxtExport(false); exporter && exporter->boundForm() == this)
        exporter->ResetList();
    // The print module has an export module of its own, which may be bound to this window
    // separately from the one above.
    if (TTxtPrintModule* print = m_services.getTxtPrint(false);
        print && print->ExportModule().boundForm() == this)
        print->ExportModule().ResetList();
}

void TfmListBaas::buildLayout() {
    resize(610, 318);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setMinimumHeight(41);
    auto* searchRow = new QHBoxLayout(Panel1);
    // This stretch must stay directly before btOtsi: addSearchControls finds its insertion place
    // by counting back from that button.
    searchRow->addStretch(1);
    btOtsi = makeButton(Panel1, "btOtsi", QString::fromUtf8("O&tsi"));
    btPuhasta = makeButton(Panel1, "btPuhasta", QString::fromUtf8("&Puhasta"));
    searchRow->addWidget(btOtsi);
    searchRow->addWidget(btPuhasta);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setFrameShape(QFrame::NoFrame);
    DBGrid1->horizontalHeader()->setSectionsMovable(true);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setMinimumHeight(33);
    auto* buttonRow = new QHBoxLayout(Panel2);
    // The export and print buttons have no pictures: they carry their hints
    // as captions, so that neither stands blank.
    btEkspordi = makeButton(Panel2, "btEkspordi", QString::fromUtf8("Eksport tekstifaili"));
    btEkspordi->setToolTip(btEkspordi->text());
    btEkspordi->hide();
    btPrint = makeButton(Panel2, "btPrint", QString::fromUtf8("Väljatrükk"));
    btPrint->setToolTip(btPrint->text());
    btPrint->hide();
    btOk = makeButton(Panel2, "btOk", QString::fromUtf8("&OK"));
    btOk->setDefault(true);
    btCancel = makeButton(Panel2, "btCancel", zq::util::_("&Cancel"));
    buttonRow->addWidget(btEkspordi);
    buttonRow->addWidget(btPrint);
    buttonRow->addStretch(1);
    buttonRow->addWidget(btOk);
    buttonRow->addWidget(btCancel);

    outer->addWidget(Panel1);
    outer->addWidget(DBGrid1, 1);
    outer->addWidget(Panel2);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer is not single-shot, but its handler calls SetNavigated(true), which stops it: one
    // tick for each start.
    Timer1->setInterval(3000);

    // Has to come last, because the connections need the buttons and the timer to exist.
    connectButtons();
}

// The button handlers can run a search or an export that throws, so they go through the guard. The
// timer's handler just sets a flag and stops the timer, and is connected plainly.
void TfmListBaas::connectButtons() {
    using zq::ui::connectGuarded;
    connectGuarded(btOtsi, &QPushButton::clicked, this, &TfmListBaas::btOtsiClick);
    connectGuarded(btPuhasta, &QPushButton::clicked, this, &TfmListBaas::btPuhastaClick);
    connectGuarded(btOk, &QPushButton::clicked, this, &TfmListBaas::btOkClick);
    connectGuarded(btCancel, &QPushButton::clicked, this, &TfmListBaas::btCancelClick);
    connectGuarded(btEkspordi, &QPushButton::clicked, this, &TfmListBaas::btEkspordiClick);
    connectGuarded(btPrint, &QPushButton::clicked, this, &TfmListBaas::btPrintClick);
    connect(Timer1, &QTimer::timeout, this, &TfmListBaas::Timer1Timer);
}

void TfmListBaas::connectGrid() {
    DataSource1 = new DataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    m_model = new DataSetModel(DBGrid1);
    // The model is set before the selection model is connected below: setModel gives the view a
    // new selection model, and a connection to an earlier one would stay silent.
    DBGrid1->setModel(m_model);
    // Typed cells take their field's length as the limit.
    DBGrid1->setItemDelegate(new zq::db::FieldItemDelegate(DBGrid1));
    connect(DataSource1, &DataSource::dataSetReplaced, this,
            [this] { m_model->setDataSet(DataSource1->dataSet()); });
    // The grid's current row and the dataset's current row are one.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // While m_syncing is set the move came from the dataset or from a title click, and
                // must not be sent back as a new one.
                if (!m_syncing && current.isValid())
                    m_model->setCurrentRow(current.row());
            });
    connect(m_model, &DataSetModel::currentRowChanged, this, [this] { syncGridToDataSet(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // The header forgot its section widths with the old column set.
        if (m_pixelsPerInch > 0)
            scaleGridLayoutColumns(DBGrid1, m_pixelsPerInch);
        // A reset leaves the grid without a current cell, so the row is taken from the dataset
        // again.
        syncGridToDataSet();
    });
    QHeaderView* header = DBGrid1->horizontalHeader();
    connect(header, &QHeaderView::sectionMoved, this, [this] { DBGrid1ColumnMoved(); });
    // A sort that runs the search again can fail like the search.
    zq::ui::connectGuarded(header, &QHeaderView::sectionClicked, this, &TfmListBaas::DBGrid1TitleClick);
    zq::ui::connectGuarded(DBGrid1, &QTableView::doubleClicked, this, &TfmListBaas::DBGrid1DblClick);
    // Mouse presses reach the header's viewport and not the header itself, so the filter has to
    // sit there.
    header->viewport()->installEventFilter(this);
    qApp->installEventFilter(this);
}

// Moves the grid to the dataset's current row and keeps the column the user is in. Without a
// current cell the column is -1 and becomes 0. With no dataset, or a row the model does not hold
// (yet), the grid stays where it is.
void TfmListBaas::syncGridToDataSet() {
    DataSet* ds = GetDataSet();
    const int row = ds ? ds->currentRow() : -1;
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_syncing = true;
    const int column = std::max(0, DBGrid1->currentIndex().column());
    DBGrid1->setCurrentIndex(m_model->index(row, column));
    m_syncing = false;
}

void TfmListBaas::AfterConstruction() {
    if (m_constructed)
        return;
    // Set before the hooks run: a hook that shows the window does not start them again, and hooks
    // that failed are not repeated at the next show.
    m_constructed = true;
    // The order matters: values can be loaded only into controls already registered, FormCreate
    // may rely on the loaded values, and the scaling comes last so that it also covers the columns
    // FormCreate lays out.
    RegisterSaveControls();
    applyConstructorArgs();
    LoadSearchValues();
    FormCreate();
    tlkLanguage1->Loaded();
    scaleGridColumns(logicalDpiX());
}

void TfmListBaas::scaleGridColumns(int pixelsPerInch) {
    // Remembered for the modelReset handler, which scales new column sets only once this is above
    // 0.
    m_pixelsPerInch = pixelsPerInch;
    scaleGridLayoutColumns(DBGrid1, pixelsPerInch);
}

// The hooks run before the window is placed and shown. A failure in them is caught by the guard,
// and the window still appears.
void TfmListBaas::showEvent(QShowEvent* event) {
    zq::ui::runGuarded([this] { AfterConstruction(); });
    PlaceNewWindow(this);
    QDialog::showEvent(event);
}

// --- virtual operations -----------------------------------------------------

void TfmListBaas::SetResult() {
    // The base knows no key field, so it hands back an empty key. ResultName is left alone; a
    // subclass that offers names sets it in its override.
    ResultKey.clear();
}

// The base only stores the search values. An override runs the query and then calls SearchDone,
// without which ResultsCurrent stays false and Enter searches again.
void TfmListBaas::DoSearch() {
    SaveSearchValues();
}

// The result is read before done, while the dataset still stands on the chosen row.
void TfmListBaas::AcceptChoice() {
    SetResult();
    done(QDialog::Accepted);
}

// The sort is saved along with the search values, so a list opens in the order it was left in. An
// override that drops this call loses that.
void TfmListBaas::RegisterSaveControls() {
    SaveList->AddParameter(&SortedField, QStringLiteral("SortedField"), QString());
    SaveList->AddParameter(&SortOrder, QStringLiteral("SortOrder"), QString());
}

void TfmListBaas::ClearSearch() {
    SaveList->SetDefaults();
}

QString TfmListBaas::GetSaveSection() {
    return {};
}

QString TfmListBaas::GetSaveFileName() {
    // An empty name (no company open) falls back to the program-wide file.
    if (m_services.isPerCompanySearchValues())
        return m_services.dmMainData ? m_services.dmMainData->GetFirmaIniFileName() : QString();
    return GetMainIniFileName();
}

// Works out the new field and direction from the present pair and the clicked field. Unless
// SortReRuns says yes, just the state changes here, and the rows keep their order until a search
// uses BuildOrderBy.
void TfmListBaas::SortByField(const QString& fieldName) {
    const zq::ui::ListSort sort = zq::ui::sortedBy({SortedField, SortOrder}, fieldName);
    SortedField = sort.field;
    SortOrder = sort.order;
    if (SortReRuns())
        DoSearch();
}

QString TfmListBaas::GetSortPrefix(const QString& prefix, const QString& /*fieldName*/) {
    return prefix;
}

QString TfmListBaas::GetSortColumn(const QString& /*prefix*/, const QString& fieldName) {
    return fieldName;
}

bool TfmListBaas::SortReRuns() {
    return false;
}

// The list's own grid comes first, then its master: the grid of MasterList if one is set,
// otherwise the master dataset of the rows, if they have one.
bool TfmListBaas::AddExportData(TdmBaasTxtExport& module) {
    module.AddGrid(DBGrid1, windowTitle(), true, true, false, true);
    if (MasterList) {
        module.AddGrid(MasterList->DBGrid1, MasterList->windowTitle(), false, true, false, true);
    } else if (DataSet* ds = GetDataSet(); ds && ds->masterDataSet()) {
        module.AddDataSet(ds->masterDataSet(), _("Päis"), false, true, false);
    }
    return true;
}

bool TfmListBaas::CanExport() {
    return true;
}

bool TfmListBaas::CanPrint() {
    return true;
}

void TfmListBaas::LinkedFormChanged(QObject* /*sender*/, int /*event*/) {}

// --- non-virtual operations -------------------------------------------------

void TfmListBaas::AddSaveControl(QObject* control, const QString& key, const QString& defaultValue) {
    SaveList->AddComponent(control, key, defaultValue);
}

// After this Enter searches again instead of choosing a row that belongs to the old search values.
void TfmListBaas::MarkSearchChanged(QObject* /*sender*/) {
    ResultsCurrent = false;
}

void TfmListBaas::SaveSearchValues() {
    SaveList->SaveToIni(GetSaveSection(), GetSaveFileName());
}

void TfmListBaas::LoadSearchValues() {
    SaveList->LoadFromIni(GetSaveSection(), GetSaveFileName());
}

// Null until connectGrid has made the data source, and also while no dataset is set; callers check
// for it.
DataSet* TfmListBaas::GetDataSet() const {
    return DataSource1 ? DataSource1->dataSet() : nullptr;
}

// The grid's model is not touched here: it follows through the dataSetReplaced connection made in
// connectGrid.
void TfmListBaas::SetDataSet(DataSet* dataSet) {
    DataSource1->setDataSet(dataSet);
}

void TfmListBaas::addSearchControls(std::initializer_list<QWidget*> controls, QWidget* after) {
    auto* layout = qobject_cast<QBoxLayout*>(Panel1->layout());
    // Without a box layout there is no position to insert at: the controls only become children of
    // the panel, and `after` is ignored.
    if (!layout) {
        for (QWidget* control : controls)
            control->setParent(Panel1);
        return;
    }
    // A new panel holds the stretch at 0 and btOtsi at 1, so two controls go to 0 and 1. The
    // stretch is then at 2 and btOtsi at 3, and the next call goes on at 2. An `after` that is not
    // in the layout gives -1 + 1 = 0, the front.
    int at = after ? layout->indexOf(after) + 1 : layout->indexOf(btOtsi) - 1;
    if (at < 0)
        at = 0;
    for (QWidget* control : controls)
        layout->insertWidget(at++, control);
}

void TfmListBaas::setOkCaption(const QString& caption) {
    btOk->setText(caption);
}

// To be called when a search has filled the dataset: marks the results as current, so that Enter
// now chooses, and puts the list on its first row.
void TfmListBaas::SearchDone() {
    ResultsCurrent = true;
    SetNavigated(false);
    DataSet* ds = GetDataSet();
    if (ds && ds->isActive() && !ds->isEmpty()) {
        // The step to the next row and back runs with the controls disabled. They are enabled
        // again on the failing path too, or the grid would stay cut off from its dataset.
        ds->disableControls();
        try {
            ds->next();
            ds->first();
        } catch (...) {
            ds->enableControls();
            throw;
        }
        ds->enableControls();
        syncGridToDataSet();
    }
    // A focused button keeps Enter for itself, so leaving the focus here would repeat the search.
    // On the grid the next Enter chooses. Focus in a search field is not moved.
    if (btOtsi->hasFocus())
        DBGrid1->setFocus();
}

// False starts the wait anew: unless the user moves or chooses sooner, Timer1 turns Navigated true
// after 3 seconds.
void TfmListBaas::SetNavigated(bool value) {
    Navigated = value;
    if (value)
        Timer1->stop();
    else
        Timer1->start();
}

// The prefix passes through GetSortPrefix, but GetSortColumn gets it as the caller gave it. A
// subclass whose sort field comes from another table or needs an expression overrides these two.
QString TfmListBaas::BuildOrderBy(const QString& prefix) {
    return zq::ui::orderByClause(GetSortPrefix(prefix, SortedField), GetSortColumn(prefix, SortedField),
                                 SortOrder);
}

void TfmListBaas::ExportGrid() {
    if (!CanExport())
        return;
    exportWindowText(m_services, this, QString(),
                     [this](TdmBaasTxtExport& module) { return AddExportData(module); });
}

void TfmListBaas::PrintGrid(bool preview) {
    if (!CanPrint())
        return;
    printWindowText(
        m_services, this, [this](TdmBaasTxtExport& module) { return AddExportData(module); }, preview);
}

// --- handlers ---------------------------------------------------------------

void TfmListBaas::btOkClick() {
    SetNavigated(true);
    AcceptChoice();
}

// Both results are emptied, so a caller that reads them without checking the modal result finds no
// choice.
void TfmListBaas::btCancelClick() {
    ResultKey.clear();
    ResultName.clear();
    done(QDialog::Rejected);
}

// QDialog comes here for Esc and also when the frame of a window that is no MDI child is closed.
// Going through btCancelClick lets a subclass's override run in these cases too.
void TfmListBaas::reject() {
    zq::ui::runGuarded([this] { btCancelClick(); });
}

void TfmListBaas::DBGrid1TitleClick(int column) {
    // Dragging a column can end in a click on its title. The move set the flag, so that click is
    // swallowed here and does not sort; the next mouse press clears a flag that no click has used
    // up.
    if (SkipTitleClick) {
        SkipTitleClick = false;
        return;
    }
    zq::db::Field* field = m_model->fieldAt(column);
    if (!field)
        return;
    const QModelIndex current = DBGrid1->currentIndex();
    // The current cell goes to the clicked column within the same row, so the dataset must not
    // hear of a move.
    if (current.column() != column && current.isValid()) {
        m_syncing = true;
        DBGrid1->setCurrentIndex(m_model->index(current.row(), column));
        m_syncing = false;
    }
    SortByField(field->fieldName());
}

// Moves the dataset and not the grid, which follows through the model's currentRowChanged. Moving
// by key also ends the wait of Timer1.
void TfmListBaas::moveInGrid(int distance) {
    if (DataSet* ds = GetDataSet())
        ds->moveBy(distance);
    SetNavigated(true);
}

bool TfmListBaas::FormShortCut(int key, Qt::KeyboardModifiers modifiers) {
    DataSet* ds = GetDataSet();
    // The keypad modifier is not in this mask, so Enter and the arrows of the numeric keypad work
    // like the main ones.
    if (!ds || (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return false;
    QWidget* focused = QApplication::focusWidget();
    // An open drop-down needs Enter and the arrows for its own list.
    if (auto* combo = qobject_cast<QComboBox*>(focused); combo && combo->view() && combo->view()->isVisible())
        return false;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on a focused button presses that button, for example btCancel, and must not choose
        // a row.
        if (qobject_cast<QAbstractButton*>(focused))
            return false;
        // Both conditions are needed: an open dataset may still show the rows of earlier search
        // values.
        if (ResultsCurrent && ds->isActive())
            AcceptChoice();
        else
            DoSearch();
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!ds->isActive())
            return false;
        // A page is a fixed 6 rows, whatever the height of the grid.
        moveInGrid(key == Qt::Key_PageUp ? -6 : key == Qt::Key_PageDown ? 6 : key == Qt::Key_Up ? -1 : 1);
        return true;
    default:
        return false;
    }
}

// Sees the events of the whole application, so each test narrows them down: first the header
// press, then key presses, then this window, then the first receiver.
bool TfmListBaas::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGrid1->horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress)
        DBGrid1MouseDown();
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    // The window sees its keys before its controls do, once per key: at the
    // first receiver (the focused control, or the window when none has focus).
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || target->window() != this)
        return QDialog::eventFilter(watched, event);
    // A key the control ignores travels on to its parents and passes this filter each time.
    // Without this test one Down could move several rows.
    if (target != QApplication::focusWidget() && !(target == this && !QApplication::focusWidget()))
        return QDialog::eventFilter(watched, event);
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    bool handled = false;
    // Returning true keeps the key from the focused control; a key FormShortCut did not handle
    // goes on to it as usual.
    if (!zq::ui::runGuarded([&] { handled = FormShortCut(keyEvent->key(), keyEvent->modifiers()); }))
        return true; // the action failed and was reported: the key is used up
    return handled;
}

void TfmListBaas::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Only a modal list blocks the main window, so a list that is not modal is minimised alone.
    if (event->type() != QEvent::WindowStateChange || !isModal())
        return;
    // A modal list takes the main window with it when minimised and back.
    QMainWindow* main = applicationMainWindow();
    if (!main)
        return;
    if (isMinimized()) {
        main->showMinimized();
    } else if (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized) {
        main->showNormal();
        activateWindow();
        setFocus();
    }
}

void TfmListBaas::closeEvent(QCloseEvent* event) {
    // Outside an MDI frame QDialog's own handling is right: it calls reject, which cancels.
    if (!isMDIChild()) {
        QDialog::closeEvent(event);
        return;
    }
    // A child window's frame asks the list while it closes. A dialog's own
    // answer would cancel and then keep the list open because it is still
    // shown: the cancel closes the frame, which is closing already, so
    // nothing hides the list, and neither the frame's close button, nor
    // "Sulge", nor the program's end would ever close it. The cancel runs
    // as Esc runs it; the frame hides the list when it goes.
    if (zq::ui::runGuarded([this] { btCancelClick(); }))
        event->accept();
    else
        event->ignore();
}

// An MDI area wraps its child in a QMdiSubWindow, which then is the parent.
bool TfmListBaas::isMDIChild() const {
    return qobject_cast<QMdiSubWindow*>(parentWidget()) != nullptr;
}

// For an MDI child the result is not used: closing the frame leads to closeEvent, which cancels
// and empties the results.
void TfmListBaas::closeWithResult(int result) {
    if (isMDIChild()) {
        parentWidget()->close();
        return;
    }
    done(result);
}

// With no dataset, or one that is not a QueryDataSet, no parameters are set and the lines are
// returned all the same.
QStringList boundSearchLines(TfmListBaas& list, const zq::db::SearchSelect& select) {
    if (auto* query = qobject_cast<zq::db::QueryDataSet*>(list.GetDataSet()))
        zq::db::bindSearchParams(*query, select);
    return select.lines;
}

} // namespace zq::ui
