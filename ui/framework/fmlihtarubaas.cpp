/*
 * Runs a report query and shows its rows in a read-only grid below a list of parameter lines.
 * RunReport has the descendant write the statement and parameters, begins the reading when there
 * is one and opens the query; RefreshData opens the same statement again without rebuilding it.
 * Rows pass from the query through the model to the grid, and through the text-print module to the
 * printed table. Title clicks, Ctrl+A and typed characters on the grid lead to sorting or to the
 * quick search.
 */
#include "ui/framework/fmlihtarubaas.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/filter_sql.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/dmlihtaruanne.h"
#include "ui/framework/fmsimpledynqreport.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/gridsort.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/txtexport.h"
#include "ui/framework/txtprintexport.h"
#include "ui/framework/window_services.h"
#include "ui/report/elements.h"
#include "ui/report/report.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using namespace zq::util;

using zq::db::DataSet;
using zq::db::DataSetModel;
using zq::db::DataSource;
using zq::db::Field;
using zq::db::QueryDataSet;

namespace zq::ui {

TfmLihtAruBaas::TfmLihtAruBaas(TWindowServices& services, QWidget* owner)
    : TfmMDIBaas(services, owner) {
    setObjectName(QStringLiteral("fmLihtAruBaas"));
    quAruanne = new QueryDataSet(this);
    quAruanne->setObjectName(QStringLiteral("quAruanne"));
    // Without an attached company database m_reading stays null and the query gets no transaction
    // here; the later uses of m_reading test for that.
    if (zq::maindata::TdmMainData* dm = services.dmMainData; dm && dm->dbFirma.isAttached()) {
        m_reading = std::make_unique<TdmLihtAruanne>(dm->dbFirma);
        quAruanne->setTransaction(&m_reading->transaction());
    }
    dsAruanne = new DataSource(quAruanne, this);
    dsAruanne->setObjectName(QStringLiteral("dsAruanne"));
    buildLayout();
}

// The query is a child of this window, and children are deleted only after the members are gone.
// Left to that, it would outlive m_reading, which holds the transaction it uses.
TfmLihtAruBaas::~TfmLihtAruBaas() {
    // The query goes before its transaction.
    delete quAruanne;
    quAruanne = nullptr;
}

void TfmLihtAruBaas::buildLayout() {
    auto* outer = static_cast<QVBoxLayout*>(layout());
    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    lbAruParams = new QListWidget(Splitter1);
    lbAruParams->setObjectName(QStringLiteral("lbAruParams"));
    lbAruParams->setFrameShape(QFrame::NoFrame);
    lbAruParams->setFlow(QListView::TopToBottom);
    lbAruParams->setWrapping(true); // three columns of lines side by side
    lbAruParams->setMinimumHeight(37);
    Panel1 = new QFrame(Splitter1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    DBGrid1 = new QTableView(Panel1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setSectionsMovable(true);
    panelLayout->addWidget(DBGrid1);
    Splitter1->addWidget(lbAruParams);
    Splitter1->addWidget(Panel1);
    Splitter1->setSizes({37, 300});
    outer->addWidget(Splitter1, 1);

    m_model = new DataSetModel(DBGrid1);
    m_model->setReadOnly(true);
    // dsAruanne was given the query before anything listened to it, so the model gets its first
    // dataset by hand; later replacements arrive through the signal connected below.
    m_model->setDataSet(quAruanne);
    // Setting the model gives the view a new selection model and fills the header, so the
    // connection to selectionModel() and keepHeaderCaptionsWhole must come after this line.
    DBGrid1->setModel(m_model);
    connect(dsAruanne, &DataSource::dataSetReplaced, this,
            [this] { m_model->setDataSet(dsAruanne->dataSet()); });
    // The grid's current row and the dataset's current row are one.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    m_model->setCurrentRow(current.row());
            });
    QHeaderView* header = DBGrid1->horizontalHeader();
    keepHeaderCaptionsWhole(*DBGrid1);
    connect(header, &QHeaderView::sectionMoved, this, [this] { DBGrid1ColumnMoved(); });
    zq::ui::connectGuarded(header, &QHeaderView::sectionClicked, this, &TfmLihtAruBaas::DBGrid1TitleClick);
    // Mouse presses are delivered to the viewports, not to the header or the grid themselves, so
    // the filter has to sit there.
    header->viewport()->installEventFilter(this);
    DBGrid1->viewport()->installEventFilter(this);
    zq::ui::onKeyPress(DBGrid1,
                       [this](QKeyEvent* key) { return DBGrid1KeyDown(key) || DBGrid1KeyPress(key); });
    setFocusProxy(DBGrid1);
}

void keepHeaderCaptionsWhole(QTableView& grid) {
    QHeaderView* header = grid.horizontalHeader();
    header->setTextElideMode(Qt::ElideRight);
    // Only widens: with a title needing 90 pixels, a column of 60 grows to 90 and one of 120 stays
    // at 120. Hidden columns are passed over.
    const auto widen = [header] {
        for (int i = 0; i < header->count(); ++i)
            if (!header->isSectionHidden(i))
                header->resizeSection(i, std::max(header->sectionSize(i), header->sectionSizeHint(i)));
    };
    // The header's own handlers run first (connected before these): they
    // give the new columns their default width, which this then widens.
    if (QAbstractItemModel* model = grid.model()) {
        QObject::connect(model, &QAbstractItemModel::modelReset, header, widen);
        QObject::connect(model, &QAbstractItemModel::columnsInserted, header, widen);
        QObject::connect(model, &QAbstractItemModel::headerDataChanged, header, widen);
    }
    // A grid that has no model yet gets this connection alone; a model set later is noticed by the
    // change in the number of sections.
    QObject::connect(header, &QHeaderView::sectionCountChanged, header, widen);
    widen();
}

// Each left or other press on the header or rows clears SkipTitleClick, so a mark left by an
// earlier column move cannot swallow a later click. The event is passed on, and the grid still
// handles it.
bool TfmLihtAruBaas::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == DBGrid1->horizontalHeader()->viewport() || watched == DBGrid1->viewport()))
        DBGrid1MouseDown();
    return TfmMDIBaas::eventFilter(watched, event);
}

// The query is closed before its reading ends, so it is not left open on a finished transaction.
void TfmLihtAruBaas::FormClose() {
    TfmMDIBaas::FormClose();
    if (DataSet* q = GetReportQuery(); q && q->isActive())
        q->close();
    if (m_reading)
        m_reading->endReading();
    setAttribute(Qt::WA_DeleteOnClose);
    // Inside an MDI area the frame around the window is a widget of its own, so it is marked for
    // deletion as well.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->setAttribute(Qt::WA_DeleteOnClose);
}

// Works on quAruanne itself, while RunReport and RefreshData begin the reading for whatever
// GetReportQuery returns.
void TfmLihtAruBaas::BeginReading() {
    if (m_reading)
        m_reading->beginReading(*quAruanne);
}

void TfmLihtAruBaas::EndReading() {
    if (m_reading)
        m_reading->endReading();
}

// --- virtual operations ----------------------------------------------------------

bool TfmLihtAruBaas::PrintsAsTable() {
    return true;
}

// A descendant may return another dataset, but not null: RunReport and RefreshData use the result
// untested.
DataSet* TfmLihtAruBaas::GetReportQuery() {
    return quAruanne;
}

// The lines come in holding the query's present statement, and this empty default leaves it as it
// is. On a second run they hold what the first run built, so an override that only appends would
// add to the old text.
void TfmLihtAruBaas::BuildReportSQL(QStringList& /*statementLines*/) {}

void TfmLihtAruBaas::SetReportParams() {}

bool TfmLihtAruBaas::CanSortBy(QTableView* /*grid*/, Field* /*field*/) {
    return false;
}

// True for more than unions: a computed column of a plain select gives true as well, because it
// too has to be named by its number. Without a dataset behind the grid the field alone decides.
bool TfmLihtAruBaas::IsUnionReport(QTableView* grid, Field* field) {
    auto* model = grid ? qobject_cast<DataSetModel*>(grid->model()) : nullptr;
    DataSet* ds = model ? model->dataSet() : nullptr;
    if (ds && IsUnionSelect(*ds))
        return true;
    // A column the database reports no table column for is an expression:
    // only its number can name it.
    if (!field)
        return false;
    return !field->isData();
}

// The order matters: the query is closed before its statement changes, the parameters are set once
// the new statement is in place, and the reading begins before the query opens.
void TfmLihtAruBaas::RunReport() {
    TMyHourGlassSQL cursor;
    DataSet* q = GetReportQuery();
    q->close();
    if (auto* query = qobject_cast<QueryDataSet*>(q)) {
        // Splitting an empty text would give one empty line, so the test hands BuildReportSQL a
        // truly empty list instead.
        QStringList lines = query->sql().isEmpty() ? QStringList() : query->sql().split(u'\n');
        BuildReportSQL(lines);
        query->setSql(lines.join(u'\n'));
        // The statement just built is the designed one the sorts start from.
        TMySQLDataSetFilter& state = dataSetFilters().GetDataSetFilter(*query);
        state.InitialSaved = false;
        // The sort and condition of the last run are dropped with its statement; RefreshData
        // leaves them untouched.
        state.SortField.clear();
        state.WhereCondition.clear();
    }
    SetReportParams();
    if (m_reading)
        m_reading->beginReading(*q);
    q->open();
}

// --- output ------------------------------------------------------------------------

QString TfmLihtAruBaas::GetReportTitle() const {
    return ReportTitle.isEmpty() ? windowTitle() : ReportTitle;
}

QString TfmLihtAruBaas::paramsText() const {
    QStringList lines;
    for (int i = 0; i < lbAruParams->count(); ++i)
        lines << lbAruParams->item(i)->text();
    return lines.join(QStringLiteral(" & "));
}

std::unique_ptr<TfmSimpleDynQReport> TfmLihtAruBaas::BuildTableReport() {
    auto* print = dynamic_cast<TdmTxtPrintExport*>(Services().getTxtPrint(true));
    if (!print)
        return nullptr;
    // Data is added only when BindForm returns true. A false from BindForm does not stop the
    // report, whereas a false from AddExportData does.
    if (print->BindForm(this) && !AddExportData(*print))
        return nullptr;
    print->ReportTitle = windowTitle();
    print->ReportSubTitle = paramsText();
    return print->BuildReport();
}

void TfmLihtAruBaas::PrintAsTable(bool preview) {
    std::unique_ptr<TfmSimpleDynQReport> report = BuildTableReport();
    if (!report)
        return;
    if (preview)
        previewReportForm(*report);
    else
        printReportForm(*report);
}

// The caller owns the returned report. On the table path it may be null, when BuildTableReport
// gives none.
TfmBaasQReport* TfmLihtAruBaas::CreateReport() {
    if (PrintsAsTable())
        return BuildTableReport().release();
    auto report = std::make_unique<TfmSimpleDynQReport>(Services());
    report->QuickRep1.setTitle(GetReportTitle());
    report->qrlAruParams->setCaption(paramsText());
    report->SetData(GetReportQuery(), {}, 0); // every visible field
    return report.release();
}

void TfmLihtAruBaas::Print(int count) {
    // The table path takes no number of copies, so count matters only to the base class.
    if (PrintsAsTable())
        PrintAsTable(false);
    else
        TfmMDIBaas::Print(count);
}

void TfmLihtAruBaas::Preview() {
    if (PrintsAsTable())
        PrintAsTable(true);
    else
        TfmMDIBaas::Preview();
}

QString TfmLihtAruBaas::GetDokTyyp() {
    return QStringLiteral(" ARUANNE");
}

QString TfmLihtAruBaas::GetTehLiik() {
    return {};
}

bool TfmLihtAruBaas::AskCopiesOnPrint() {
    return false;
}

// Offers the report query to the module. An override that returns false makes BuildTableReport
// give up, and nothing is printed or previewed.
bool TfmLihtAruBaas::AddExportData(TdmBaasTxtExport& module) {
    module.AddDataSet(GetReportQuery(), QString(), true, true, false);
    return true;
}

void TfmLihtAruBaas::RefreshData() {
    TMyHourGlassSQL cursor;
    DataSet* q = GetReportQuery();
    q->close();
    if (m_reading)
        m_reading->beginReading(*q);
    q->open();
}

QString TfmLihtAruBaas::RangeCondition(const QString& column, bool notNullWhenEmpty, const QDate& from,
                                       const QDate& to) {
    return DateRangeToSql(column, notNullWhenEmpty, from, to);
}

// --- grid ----------------------------------------------------------------------------

void TfmLihtAruBaas::sortBy(QTableView* grid, Field* field, int column, bool fromTitle) {
    // Two ways to sort: a memory dataset orders its own rows, and any other dataset is sorted
    // through SortGridByColumn with its stored state.
    auto* model = qobject_cast<DataSetModel*>(grid->model());
    DataSet* ds = model ? model->dataSet() : nullptr;
    if (!ds)
        return;
    if (auto* mem = qobject_cast<zq::db::MemDataSet*>(ds)) {
        const bool same = mem->sortedField().compare(field->fieldName(), Qt::CaseInsensitive) == 0;
        // A first sort by a column is ascending, since same is false; a second finds it sorted
        // ascending and turns it descending; a third turns it back. The comparison ignores letter
        // case.
        const bool descending = same && !mem->sortDescending();
        if (fromTitle)
            ds->disableControls();
        try {
            mem->sortBy(field->fieldName(), descending);
            mem->first();
        } catch (...) {
            // The controls must be enabled again before the exception goes on, or the
            // disableControls call above would stay unmatched.
            if (fromTitle)
                ds->enableControls();
            throw;
        }
        if (fromTitle) {
            ds->enableControls();
            // The handler is called by hand after the controls are enabled, when the dataset
            // already stands on its first row.
            if (ds->afterScroll)
                ds->afterScroll(*ds);
        }
        return;
    }
    TMyHourGlassSQL cursor;
    SortGridByColumn(dataSetFilters(), grid, column, false, IsUnionReport(grid, field), true);
}

void TfmLihtAruBaas::DBGrid1TitleClick(int column) {
    // Dragging a title can end in a click on it. The move has set the flag, so that one click is
    // used up here and the next one sorts.
    if (SkipTitleClick) {
        SkipTitleClick = false;
        return;
    }
    Field* field = m_model->fieldAt(column);
    if (!field || !CanSortBy(DBGrid1, field))
        return;
    // With no current cell the row is -1, which becomes 0. The current cell moves to the clicked
    // column, so the column being sorted is also the selected one.
    DBGrid1->setCurrentIndex(m_model->index(std::max(0, DBGrid1->currentIndex().row()), column));
    sortBy(DBGrid1, field, column, true);
}

bool TfmLihtAruBaas::DBGrid1KeyDown(QKeyEvent* key) {
    if (key->key() != Qt::Key_A || !(key->modifiers() & Qt::ControlModifier))
        return false;
    Field* field = zq::ui::gridSelectedField(DBGrid1);
    if (field && CanSortBy(DBGrid1, field))
        sortBy(DBGrid1, field, m_model->columnOf(field), false);
    // Ctrl+A counts as handled even when the column cannot be sorted, so it never goes on to
    // DBGrid1KeyPress.
    return true;
}

bool TfmLihtAruBaas::DBGrid1KeyPress(QKeyEvent* key) {
    const QString text = key->text();
    // Keys without text, such as the arrows, are left to the grid; one typed character starts the
    // search with itself as the first letter.
    if (text.size() != 1)
        return false;
    return zq::ui::openQuickSearch(this, DBGrid1, text.at(0));
}

// A store in the services takes precedence at each call. The window's own is made at the first
// need and then kept, so the sort state lasts from one click to the next.
TMySQLDataSetFilters& TfmLihtAruBaas::dataSetFilters() {
    if (TMySQLDataSetFilters* shared = Services().DataSetFilters)
        return *shared;
    if (!m_ownFilters)
        m_ownFilters = std::make_unique<TMySQLDataSetFilters>();
    return *m_ownFilters;
}

} // namespace zq::ui
