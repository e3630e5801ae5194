/*
 * Shows two grids, one over a query on the company database and one over a query on the central
 * one, and records which row the user accepted. The base constructor only creates datasets and
 * widgets; each derived constructor then sets its key and name fields and calls OpenLists, which
 * gets both statements from the virtual BuildSQL. Moving in a grid moves its dataset to the same
 * record, and the choosing buttons read that record. They leave the result in the public Chosen
 * members and CopyToOwn and accept the dialog, so the caller reads them once it has closed.
 */
#include "ui/framework/fmbaasomayld.h"

#include "core/db/datasetmodel.h"
#include "core/db/querydataset.h"
#include "core/db/ui/fielditemdelegate.h"
#include "ui/framework/description_choosers_sql.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/list_select.h"
#include "ui/framework/quicksearch_key.h"
#include "ui/framework/slot_guard.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace zq::ui {
namespace {

// The button is created without a parent; adding it to the row hands it to the panel that owns the
// layout. Auto default is turned off because a push button in a QDialog would otherwise answer
// Enter, and Enter pressed in a grid would then choose or cancel.
QPushButton* addButton(QHBoxLayout* row, const QString& caption, const QString& name) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

} // namespace

// The lists cannot be opened here: BuildSQL is pure virtual and KeyField is still empty while the
// base is being constructed. Both transactions are held by reference, so they must outlive the
// dialog.
TfmBaasOmaYld::TfmBaasOmaYld(QWidget* owner, zq::db::Transaction& companyTransaction,
                             zq::db::Transaction& centralTransaction, TGridQuickSearch* quickSearch)
    : QDialog(owner ? owner : QApplication::activeWindow())
    , m_companyTr(companyTransaction)
    , m_centralTr(centralTransaction)
    , m_quickSearch(quickSearch) {
    quOmaAndmed = new zq::db::QueryDataSet(this);
    quOmaAndmed->setObjectName(QStringLiteral("quOmaAndmed"));
    quYldAndmed = new zq::db::QueryDataSet(this);
    quYldAndmed->setObjectName(QStringLiteral("quYldAndmed"));
    buildLayout();
}

TfmBaasOmaYld::~TfmBaasOmaYld() = default;

void TfmBaasOmaYld::buildLayout() {
    resize(464, 304);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);
    // buildPage fills the grid pointer through its reference parameter and sets the button members
    // of its page, so both pages must exist before the connections below use those buttons.
    TabSheet1 = buildPage(DBGrid1, quOmaAndmed, false);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = buildPage(DBGrid2, quYldAndmed, true);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Oma andmebaas"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Üldine andmebaas"));
    PageControl1->setCurrentWidget(TabSheet2);
    // CopyToOwn is read at the moment of the click and passed back to itself, so taking a company
    // row leaves the flag as it was. The two central buttons overwrite it with false or true.
    connectGuarded(btKasutaOma, &QPushButton::clicked, this,
                   [this] { choose(*quOmaAndmed, TChosenKind::Company, CopyToOwn); });
    connectGuarded(btKasutaYld, &QPushButton::clicked, this,
                   [this] { choose(*quYldAndmed, TChosenKind::Central, false); });
    connectGuarded(btKopeeriJaKasuta, &QPushButton::clicked, this,
                   [this] { choose(*quYldAndmed, TChosenKind::Central, true); });
    connect(btLoobuOma, &QPushButton::clicked, this, &QDialog::reject);
    connect(btLoobuYld, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* TfmBaasOmaYld::buildPage(QTableView*& grid, zq::db::QueryDataSet* dataSet, bool central) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    grid = new QTableView(page);
    grid->setObjectName(central ? QStringLiteral("DBGrid2") : QStringLiteral("DBGrid1"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The model has to be set before the connection below, because setModel is what gives the view
    // the selection model that emits currentRowChanged.
    grid->setModel(new zq::db::DataSetModel(dataSet, grid));
    grid->setItemDelegate(new zq::db::FieldItemDelegate(grid));
    // The filter sees a key before the grid does; otherwise the view's own keyboard search would
    // take typed characters.
    grid->installEventFilter(this);
    // The grid's current row is the dataset's.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [dataSet](const QModelIndex& current) {
                // Grid rows count from 0 and record numbers from 1, so row 0 is record 1.
                if (current.isValid() && dataSet->isActive())
                    runGuarded([&] { dataSet->setRecNo(current.row() + 1); });
            });
    layout->addWidget(grid, 1);
    auto* panel = new QWidget(page);
    panel->setFixedHeight(30);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 2, 4, 2);
    if (central) {
        btLoobuYld = addButton(row, QStringLiteral("Loobu"), QStringLiteral("btLoobuYld"));
        row->addStretch(1);
        btKopeeriJaKasuta =
            addButton(row, QStringLiteral("Kopeeri endale ja kasuta"), QStringLiteral("btKopeeriJaKasuta"));
        btKopeeriJaKasuta->setMinimumWidth(163);
        btKasutaYld = addButton(row, QStringLiteral("Kasuta"), QStringLiteral("btKasutaYld"));
    } else {
        btLoobuOma = addButton(row, QStringLiteral("Loobu"), QStringLiteral("btLoobuOma"));
        row->addStretch(1);
        btKasutaOma = addButton(row, QStringLiteral("Kasuta"), QStringLiteral("btKasutaOma"));
    }
    layout->addWidget(panel);
    return page;
}

void TfmBaasOmaYld::OpenLists() {
    BuildingCentral = false;
    const zq::db::SearchSelect company = BuildSQL();
    quOmaAndmed->setTransaction(&m_companyTr);
    quOmaAndmed->setSql(company.sql());
    zq::db::bindSearchParams(*quOmaAndmed, company);
    // The flag is the only thing that tells the two BuildSQL calls apart. An override that ignores
    // it, as both form choosers do, gives the same statement for both lists, and these then differ
    // only by transaction.
    BuildingCentral = true;
    const zq::db::SearchSelect central = BuildSQL();
    BuildingCentral = false;
    quYldAndmed->setTransaction(&m_centralTr);
    quYldAndmed->setSql(central.sql());
    zq::db::bindSearchParams(*quYldAndmed, central);
    quYldAndmed->open();
    quOmaAndmed->open();
}

// Reads the record the dataset stands on, so the caller must have checked that there is one. With
// an empty NameField, ChosenName keeps its earlier value.
void TfmBaasOmaYld::TakeChoice(zq::db::DataSet& dataSet) {
    ChosenId = dataSet.fieldByName(KeyField).asInteger();
    if (!NameField.isEmpty())
        ChosenName = dataSet.fieldByName(NameField).asString();
}

void TfmBaasOmaYld::choose(zq::db::DataSet& dataSet, TChosenKind kind, bool copy) {
    // With a closed or empty list the button does nothing and the dialog stays open.
    if (!dataSet.isActive() || dataSet.currentRow() < 0)
        return;
    // The fields are read before accept, so an exception here leaves the dialog open and
    // ChosenKind unchanged.
    TakeChoice(dataSet);
    ChosenKind = kind;
    CopyToOwn = copy;
    accept();
}

void TfmBaasOmaYld::LocateCurrent(int id, TChosenKind kind) {
    if (id <= 0)
        return;
    zq::db::QueryDataSet* ds = kind == TChosenKind::Central   ? quYldAndmed
                               : kind == TChosenKind::Company ? quOmaAndmed
                                                              : nullptr;
    if (!ds || !ds->isActive())
        return;
    const int row = ds->findRow(KeyField, id);
    if (row < 0)
        return;
    // findRow counts from 0: a match in row 4 is record 5. The dataset is moved directly because
    // currentRowChanged stays silent when the grid is already on that row.
    ds->setRecNo(row + 1);
    QTableView* grid = ds == quYldAndmed ? DBGrid2 : DBGrid1;
    grid->selectRow(row);
    PageControl1->setCurrentWidget(ds == quYldAndmed ? TabSheet2 : TabSheet1);
}

bool TfmBaasOmaYld::eventFilter(QObject* watched, QEvent* event) {
    auto* grid = qobject_cast<QTableView*>(watched);
    if (grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        zq::db::DataSet* ds = grid == DBGrid1 ? static_cast<zq::db::DataSet*>(quOmaAndmed) : quYldAndmed;
        // The grid's columns are the shown fields, not the dataset's order.
        zq::db::Field* field = ds->isActive() ? gridSelectedField(grid) : nullptr;
        // Only a single character without Ctrl or Alt starts a search; Shift is allowed, so
        // capitals work. Arrows and shortcuts go on to the grid. The field is null while the list
        // is closed.
        if (text.size() == 1 && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            quickSearchAccepts(field, text.at(0))) {
            runGuarded([&] { startQuickSearch(grid, ds, text); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Typing into a grid opens the quick search with the typed character.
void TfmBaasOmaYld::startQuickSearch(QTableView* grid, zq::db::DataSet* dataSet, const QString& start) {
    // The fallback takes the first character, so start must not be empty; eventFilter passes
    // exactly one.
    if (m_quickSearch)
        m_quickSearch->startQuickSearch(grid, dataSet, start);
    else
        openQuickSearch(this, grid, start.at(0));
}

// --- members -------------------------------------------------------------

TfmKonteeringOmaYld::TfmKonteeringOmaYld(QWidget* owner, zq::db::Transaction& companyTransaction,
                                         zq::db::Transaction& centralTransaction, bool filterByChart,
                                         const QString& chartKind, TGridQuickSearch* quickSearch)
    : TfmBaasOmaYld(owner, companyTransaction, centralTransaction, quickSearch)
    , m_chartKind(chartKind) {
    setWindowTitle(QStringLiteral("Konteeringukirjeldused"));
    KeyField = QStringLiteral("KONT_ID");
    NameField = QStringLiteral("KONTO_NIMI");
    FilterByChart = filterByChart;
    // This comes last because BuildSQL reads FilterByChart and m_chartKind. The virtual call
    // reaches this class's override, since the base is already constructed. Changing either value
    // later has no effect on the lists until OpenLists runs again.
    OpenLists();
}

zq::db::SearchSelect TfmKonteeringOmaYld::BuildSQL() {
    // Without the filter an empty kind is passed, even when m_chartKind holds one.
    return konteeringOmaYldSql(BuildingCentral, FilterByChart ? m_chartKind : QString());
}

TfmTrykkOmaYld::TfmTrykkOmaYld(QWidget* owner, zq::db::Transaction& companyTransaction,
                               zq::db::Transaction& centralTransaction, int dokKlass,
                               TGridQuickSearch* quickSearch)
    : TfmBaasOmaYld(owner, companyTransaction, centralTransaction, quickSearch)
    , DokKlass(dokKlass) {
    setWindowTitle(QStringLiteral("Trükivormid"));
    KeyField = QStringLiteral("VORM_ID");
    NameField = QStringLiteral("VORM_NIMI");
    // DokKlass was set in the initializer list, so the statement built here already sees it.
    OpenLists();
}

zq::db::SearchSelect TfmTrykkOmaYld::BuildSQL() {
    return trykkOmaYldSql(DokKlass);
}

TfmEkraanOmaYld::TfmEkraanOmaYld(QWidget* owner, zq::db::Transaction& companyTransaction,
                                 zq::db::Transaction& centralTransaction, int dokKlass,
                                 TGridQuickSearch* quickSearch)
    : TfmBaasOmaYld(owner, companyTransaction, centralTransaction, quickSearch)
    , DokKlass(dokKlass) {
    setWindowTitle(QStringLiteral("Ekraanivormid"));
    KeyField = QStringLiteral("VORM_ID");
    NameField = QStringLiteral("VORM_NIMI");
    OpenLists();
}

// The key and name columns match those of the print form chooser; only the statement and the title
// differ.
zq::db::SearchSelect TfmEkraanOmaYld::BuildSQL() {
    return ekraanOmaYldSql(DokKlass);
}

} // namespace zq::ui
