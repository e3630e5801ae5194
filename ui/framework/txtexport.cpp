/*
 * Runs the export of a window's datasets or grids, from the registered list through the setup
 * dialog to the written result. Callers bind a window and add groups to one job; Execute checks
 * that job, fills the dialog from it and, once the user confirms, calls the virtual DoExport. With
 * nothing registered, the list is built from a grid found on the bound window. The dialog is made
 * once and its lists are refilled only after the job's list has changed. The derived class
 * supplies the dialog and the text exporter.
 */
#include "ui/framework/txtexport.h"

#include "core/db/datasetmodel.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/dlgtxtexpseparators.h"
#include "ui/framework/export_job.h"
#include "ui/framework/fmtxtexportsetup.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>

using namespace zq::util;

namespace zq::ui {

using zq::db::DataSet;
using zq::db::DataSetModel;
using zq::db::Field;

namespace {

// A grid may show its dataset model through a column-for-column proxy (titles,
// read-only cells); the export reads the dataset model under it.
DataSetModel* gridModel(const QTableView* grid) {
    QAbstractItemModel* model = grid ? grid->model() : nullptr;
    while (auto* proxy = qobject_cast<QAbstractProxyModel*>(model))
        model = proxy->sourceModel();
    return qobject_cast<DataSetModel*>(model);
}

DataSet* gridDataSet(const QTableView* grid) {
    DataSetModel* model = gridModel(grid);
    return model ? model->dataSet() : nullptr;
}

} // namespace

// --- the base module -------------------------------------------------------------

TdmBaasTxtExport::TdmBaasTxtExport(QObject* parent)
    : QObject(parent) {}

TdmBaasTxtExport::~TdmBaasTxtExport() {
    // The dialog lives with the module: it holds the user's choices for
    // this module's list and nothing else.
    delete m_dialog.data();
}

TfmBaasTxtExportSetup* TdmBaasTxtExport::setupDialog() const {
    return m_dialog.data();
}

void TdmBaasTxtExport::AddDataSet(DataSet* dataSet, const QString& caption, bool selectable, bool selected,
                                  bool allColumns) {
    m_job.entries().AddDataSet(dataSet, caption, selectable, selected, allColumns);
}

void TdmBaasTxtExport::AddGrid(QTableView* grid, const QString& caption, bool selectable, bool selected,
                               bool allColumns, bool visibleOnly) {
    if (DataSet* ds = gridDataSet(grid))
        m_job.entries().AddGrid(grid, ds, caption, selectable, selected, allColumns, visibleOnly);
}

void TdmBaasTxtExport::AddColumn(DataSet* dataSet, const QString& fieldName, const QString& title) {
    m_job.entries().AddColumn(dataSet, fieldName, title);
}

// The caption is part of the key, so the same window under a new title starts a new list. A null
// form always resets and returns true.
bool TdmBaasTxtExport::BindForm(QWidget* form) {
    if (form && form == m_form && form->windowTitle() == m_formCaption)
        return false;
    // ResetList also clears the form and its caption, so both have to be set after it.
    ResetList();
    m_form = form;
    m_formCaption = form ? form->windowTitle() : QString();
    ReportTitle.clear();
    ReportSubTitle.clear();
    return true;
}

void TdmBaasTxtExport::ResetList() {
    m_job.reset();
    m_form = nullptr;
    m_formCaption.clear();
}

TfmBaasTxtExportSetup* TdmBaasTxtExport::CreateSetupDialog() {
    return nullptr;
}

void TdmBaasTxtExport::DoExport() {
    // The base knows the levels only; what is written is the subclass's.
    CheckedLevels();
}

std::pair<int, int> TdmBaasTxtExport::CheckedLevels() const {
    return m_job.checkedLevels(m_dialog ? &m_dialog->Lists() : nullptr);
}

QList<TxtExportGridColumn> TdmBaasTxtExport::GridColumns(const TxtExportEntry& entry) {
    QList<TxtExportGridColumn> columns;
    auto* grid = qobject_cast<QTableView*>(entry.grid.data());
    DataSetModel* model = gridModel(grid);
    if (!model)
        return columns;
    const QHeaderView* header = grid->horizontalHeader();
    // Walks the header by position on screen: if the user dragged column 2 to the front, visual 0
    // gives logical 2 and that column comes first. Hidden columns are listed too, marked as not
    // visible.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        TxtExportGridColumn c;
        // The view's column number is used directly on the dataset model, which holds only while
        // the proxies between them keep the columns one for one.
        c.field = model->fieldAt(logical);
        c.caption = model->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
        c.visible = !grid->isColumnHidden(logical);
        columns.append(c);
    }
    return columns;
}

QTableView* TdmBaasTxtExport::chooseGrid(QWidget* form) {
    if (!form)
        return nullptr;
    // A visible grid with the focus wins at once, even when its dataset is not active; the search
    // below takes active datasets only.
    if (auto* active = qobject_cast<QTableView*>(form->focusWidget());
        active && active->isVisible() && gridDataSet(active))
        return active;
    QTableView* best = nullptr;
    QPoint bestPos;
    for (QTableView* grid : form->findChildren<QTableView*>()) {
        DataSet* ds = gridDataSet(grid);
        if (!ds || !ds->isActive() || !grid->isVisible() || !grid->window()->isVisible())
            continue;
        if (grid->parentWidget() && !grid->parentWidget()->isVisible())
            continue;
        const QPoint pos = grid->mapToGlobal(QPoint(0, 0));
        // The topmost grid wins, and the leftmost among those at the same height: of (300, 40),
        // (10, 200) and (10, 40) the last is taken.
        if (!best || pos.y() < bestPos.y() || (pos.y() == bestPos.y() && pos.x() < bestPos.x())) {
            best = grid;
            bestPos = pos;
        }
    }
    return best;
}

bool TdmBaasTxtExport::buildListFromForm() {
    QTableView* grid = chooseGrid(m_form);
    if (!grid)
        return false;
    // The grid goes in before its masters because the first group is the deepest level.
    AddGrid(grid, QString(), true, true, false, true);
    m_job.addMasterChain(*gridDataSet(grid));
    return true;
}

void TdmBaasTxtExport::fillDialog() {
    m_dialog->setInitialFolder(m_job.defaultFolder());
    m_dialog->setInitialFileName(m_job.defaultFileName());
    // With an unchanged list the dialog keeps its lists, and with them the user's choices from the
    // run before; only folder and file name are set anew.
    if (!m_job.listChanged())
        return;
    TxtExportSetupLists lists;
    buildTxtExportSetupLists(m_job.entries(), &TdmBaasTxtExport::GridColumns, lists);
    m_dialog->setLists(lists);
    m_job.setListChanged(false);
}

void TdmBaasTxtExport::Execute() {
    TMyHourGlass cursor;
    bool resetAfter = false;
    // A list built here is dropped after the run, so the next run looks for the grid again instead
    // of staying with this one.
    if (m_job.entries().isEmpty() && m_form && buildListFromForm())
        resetAfter = true;
    if (!m_job.check(resetAfter))
        return;
    if (!m_dialog) {
        m_dialog = CreateSetupDialog();
        if (!m_dialog)
            throw EZQError(_("Seadistuste dialoog määramata"));
        // A new dialog has no lists yet; without the mark fillDialog would leave it empty when the
        // job's list was already taken over.
        m_job.setListChanged(true);
    }
    fillDialog();
    BeforeSetupDialog();
    // The normal cursor is shown while the dialog waits for the user; the hourglass returns only
    // for the export itself.
    cursor.Set(CursorShape::Default);
    if (m_dialog->exec() == QDialog::Accepted) {
        AfterSetupDialog(true);
        cursor.Set(CursorShape::HourGlass);
        DoExport();
    } else {
        AfterSetupDialog(false);
    }
    if (resetAfter || m_job.resetAfterExport())
        ResetList();
}

// --- the file export -------------------------------------------------------------

TdmTxtExport::TdmTxtExport(QObject* parent)
    : TdmBaasTxtExport(parent) {
    setObjectName(QStringLiteral("dmTxtExport"));
    HDataTxtExport1 = new THDataTxtExport(this);
    HDataTxtExport1->setObjectName(QStringLiteral("HDataTxtExport1"));
    zq::ui::setUpTxtFileExporter(*HDataTxtExport1);
    HDataTxtExport1->OnWriteColText = [this](THDataTxtExport& sender, const QString& name, Field* field,
                                             const QString& title, QString& text) {
        HDataTxtExport1WriteColText(sender, name, field, title, text);
    };
}

TdmTxtExport::~TdmTxtExport() = default;

TfmTxtExportSetup* TdmTxtExport::fmTxtExportSetup() const {
    return qobject_cast<TfmTxtExportSetup*>(setupDialog());
}

TfmBaasTxtExportSetup* TdmTxtExport::CreateSetupDialog() {
    // The dialog gets no parent widget; the base destructor deletes it.
    return new TfmTxtExportSetup(nullptr, this);
}

void TdmTxtExport::DoExport() {
    auto* dialog = qobject_cast<TfmTxtExportSetup*>(setupDialog());
    if (!dialog)
        return;
    RunTxtExport(*HDataTxtExport1, Entries(), dialog->Lists(), dialog->Destination(), FieldNameMode,
                 EmptyDetail());
}

// BindForm comes through here whenever it returns true, so a caller has to set FieldNameMode after
// binding, not before.
void TdmTxtExport::ResetList() {
    FieldNameMode = false;
    zq::ui::resetTxtFileExporter(*HDataTxtExport1);
    TdmBaasTxtExport::ResetList();
}

bool TdmTxtExport::EditSeparators() {
    auto* dialog = new TdlgTxtExpSeparators(QApplication::activeModalWidget(), &txtExportSeparators());
    // With this attribute exec deletes the dialog before it returns, so afterwards only the result
    // may be used, not the pointer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const bool confirmed = dialog->exec() == QDialog::Accepted;
    if (confirmed)
        zq::ui::applyChosenTxtSeparators(*HDataTxtExport1);
    return confirmed;
}

// Changes the text in place. The shared separators are read on each call, so an edit in
// EditSeparators applies from the next column text on.
void TdmTxtExport::HDataTxtExport1WriteColText(THDataTxtExport&, const QString&, Field* AField,
                                               const QString&, QString& sText) {
    applyTxtExportSeparators(AField, sText, txtExportSeparators());
}

} // namespace zq::ui
