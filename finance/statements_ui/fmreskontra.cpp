/*
 * Shows sub-ledger balances in a window, with a grid of account lines above the journal rows of
 * the current line. SetData connects the module's two queries to the grid models, and RefreshData
 * rereads them, takes the totals from the walk over the lines and puts the user back on the same
 * rows. CreateReport asks for the print options and builds a report over the same queries, so the
 * report depends on the module this window owns. Derived windows change the behaviour through the
 * virtual methods for the middle grid, the options dialog, the print and the row columns.
 */
#include "finance/statements_ui/fmreskontra.h"

#include "core/db/datasetmodel.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/dmreskontra.h"
#include "finance/statements_ui/fmpaevarprint.h"
#include "finance/statements_ui/fmreskontrarep.h"
#include "finance/statements_ui/report_grid.h"
#include "ledger/maindata/dates.h"
#include "ui/framework/txtexport.h"
#include "ui/framework/window_services.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::statements {

namespace {

struct GridColumn {
    const char* field;
    int width; // layout pixels; 0 leaves it to the grid
};

const GridColumn HeadColumns[] = {
    {"P_KONTO", 68}, {"KONTO_NIMI", 210}, {"P_AK", 63},      {"ALLKONTO_NIMI", 207}, {"ALGSALDO", 80},
    {"D_SUM", 80},   {"K_SUM", 80},       {"PER_SALDO", 80}, {"LOPPSALDO", 80},
};

} // namespace

// Shows the columns in order at their layout widths; the titles are the
// fields' labels, which the data module gives (setting them here would reset
// the grid's model once more). Runs on the model's reset, so a reset it
// causes itself is not followed.
static void layoutGrid(QTableView& grid, zq::db::DataSet& dataSet, const QList<GridColumn>& columns) {
    static bool running = false;
    if (running)
        return;
    running = true;
    QList<QPair<QString, QString>> shown;
    for (const GridColumn& c : columns)
        shown.append({QString::fromLatin1(c.field), QString()});
    showGridColumns(grid, dataSet, shown);
    running = false;
    // The widths come last because columnOf gives a position in the model as it stands after the
    // columns have been chosen. A field the query lacks gives -1 and is passed over, and a width
    // of 0 is not applied.
    auto* model = qobject_cast<zq::db::DataSetModel*>(grid.model());
    if (!model)
        return;
    for (const GridColumn& c : columns) {
        zq::db::Field* f = dataSet.findField(QString::fromLatin1(c.field));
        const int column = f ? model->columnOf(f) : -1;
        if (column >= 0 && c.width > 0)
            zq::ui::TfmMDIBaas::setLayoutColumnWidth(&grid, column, c.width);
    }
}

TfmReskontra::TfmReskontra(zq::ui::TWindowServices& services, QWidget* owner, TKanneOpener* kanne)
    : TfmMDIBaas(services, owner)
    , m_kanne(kanne) {
    buildLayout();
}

TfmReskontra::~TfmReskontra() = default;

void TfmReskontra::buildLayout() {
    setObjectName(QStringLiteral("fmReskontra"));
    setWindowTitle(_("Reskontra"));
    // The cast is unchecked: the base window must already have installed a vertical box layout.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    auto* panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    auto* captions = new QGridLayout(panel1);
    m_selection.build(*panel1, *captions);
    outer->addWidget(panel1);

    headRowsSplitter = new QSplitter(Qt::Vertical, this);
    headRowsSplitter->setObjectName(QStringLiteral("Splitter1"));
    grHead = makeReportGrid(headRowsSplitter, QStringLiteral("grHead"), m_headModel);
    headRowsSplitter->addWidget(grHead);

    auto* panel2 = new QWidget(headRowsSplitter);
    panel2->setObjectName(QStringLiteral("Panel2"));
    auto* panel2Layout = new QVBoxLayout(panel2);
    panel2Layout->setContentsMargins(0, 0, 0, 0);
    auto* panel3 = new QWidget(panel2);
    panel3->setObjectName(QStringLiteral("Panel3"));
    auto* totals = new QGridLayout(panel3);
    m_totals.build(*panel3, *totals, _("D. käibed"), _("K. käibed"));
    panel2Layout->addWidget(panel3);
    grRead = makeReportGrid(panel2, QStringLiteral("grRead"), m_readModel);
    panel2Layout->addWidget(grRead, 1);
    headRowsSplitter->addWidget(panel2);
    outer->addWidget(headRowsSplitter, 1);

    Avakanne1 =
        addOpenEntryAction(*this, *Dokument1, *grRead, QStringLiteral("Avakanne1"), [this] { AvaKanne(); });
    // The connections need the models that makeReportGrid has set above. layoutReadColumns is
    // virtual and is called from the lambda at reset time, so a derived window's own columns are
    // used although the connection is made during this constructor.
    connect(m_headModel, &QAbstractItemModel::modelReset, this, [this] { layoutHeadColumns(); });
    connect(m_readModel, &QAbstractItemModel::modelReset, this, [this] { layoutReadColumns(); });
}

void TfmReskontra::layoutHeadColumns() {
    if (m_data && m_data->quResPais->isActive())
        layoutGrid(*grHead, *m_data->quResPais,
                   QList<GridColumn>(std::begin(HeadColumns), std::end(HeadColumns)));
}

void TfmReskontra::layoutReadColumns() {
    // A reset can also come while there is no module or its query is closed; there are no fields
    // to lay out then.
    if (!m_data || !m_data->quResRead->isActive())
        return;
    layoutGrid(*grRead, *m_data->quResRead,
               {{"KANDE_KUUP", 65},
                {"KANDE_NR", 52},
                {"DOK_TYYP_NIMI", 60},
                {"DOK_TEG_NR", 52},
                {"REA_SELGITUS", 146},
                {"MAKSE_KUUP", 62},
                {"D_SUM", 80},
                {"K_SUM", 80},
                {"SALDO", 80},
                {"D_SUM_VAL", 80},
                {"K_SUM_VAL", 80},
                {"VAL_KOOD", 32}});
}

void TfmReskontra::SetData(TdmReskontra* data) {
    // Null gives up ownership without deleting: the module is left to whoever else holds it.
    if (!data) {
        (void)m_data.release();
        return;
    }
    // The module is stored before the models get their queries, because the handlers of the
    // models' resets look at m_data.
    m_data.reset(data);
    m_headModel->setDataSet(data->quResPais);
    m_readModel->setDataSet(data->quResRead);
    writeCaptions();
}

void TfmReskontra::writeCaptions() {
    // The text of the selection is kept in the module, where the prints pick it up for their own
    // header.
    m_data->RRmtpFiltTekst = m_selection.show(Services().dmMainData, *m_data->quResPais);
}

QTableView* TfmReskontra::GetMiddleGrid(QString* title) {
    if (title)
        title->clear();
    return nullptr;
}

// Null for no grid and for a grid with another kind of model, so the result of GetMiddleGrid can
// be passed in without a test.
zq::db::DataSet* TfmReskontra::gridDataSet(QTableView* grid) {
    auto* model = grid ? qobject_cast<zq::db::DataSetModel*>(grid->model()) : nullptr;
    return model ? model->dataSet() : nullptr;
}

// Remembers the row numbers of up to three levels, rereads the data and restores the positions
// from the top level down. Without a module it does nothing.
void TfmReskontra::RefreshData() {
    if (!m_data)
        return;
    zq::util::TMyHourGlassSQL cursor;
    zq::db::QueryDataSet& pais = *m_data->quResPais;
    zq::db::QueryDataSet& read = *m_data->quResRead;
    zq::db::DataSet* middle = gridDataSet(GetMiddleGrid(nullptr));
    // A position of 0 means there was nothing to remember. Record numbers count from 1, so the
    // tests for 1 below tell the two cases apart.
    int paisPos = 0;
    int middlePos = 0;
    int readPos = 0;
    if (pais.isActive()) {
        paisPos = pais.recNo();
        if (middle && middle->isActive())
            middlePos = middle->recNo();
        if (read.isActive())
            readPos = read.recNo();
    }
    m_data->StartReading();
    // Neither the grids nor the lower levels follow the walk over the lines.
    const std::optional<TBalanceTotals> totals = openTurnoverLines(*this, pais);
    // Without totals the earlier Totals and their labels stay as they were, and no position is
    // restored.
    if (!totals)
        return;
    Totals = *totals;
    m_totals.show(Totals);
    if (paisPos < 1)
        pais.first();
    else
        pais.setRecNo(paisPos);
    // Enabled again, the header reads the lower levels of its current line.
    pais.enableControls();
    // Outside the currency window the rows may still be closed at this point, and they must be
    // open before their position can be restored.
    if (!m_data->isCurrency() && !read.isActive())
        read.open();
    if (middle && middle->isActive() && middlePos >= 1)
        middle->setRecNo(middlePos);
    if (read.isActive() && readPos >= 1)
        read.setRecNo(readPos);
}

void TfmReskontra::AvaKanne() {
    showEntryOfRow(m_readModel->dataSet(), m_kanne);
}

void TfmReskontra::prepareDialog(TfmDetPrint& dialog) {
    dialog.showNaitaNullised();
}

std::unique_ptr<TfmReskontraPrint> TfmReskontra::makePrint(const TfmDetPrint& dialog) {
    // The detail print takes the page break option but no totals; the turnover print takes the
    // totals and has no such option.
    if (dialog.trykiDetailid()) {
        auto detail = std::make_unique<TfmResDetRep>(Services());
        detail->SetData(m_data.get());
        detail->setForcedPageBreak(dialog.sunnitudLehevahetus());
        return detail;
    }
    auto turnover = std::make_unique<TfmReskRep>(Services());
    turnover->SetData(m_data.get());
    fillTotals(*turnover);
    return turnover;
}

// The totals are those of the last RefreshData; the print gets a copy and does not add up the
// lines itself.
void TfmReskontra::fillTotals(TfmReskRep& report) const {
    report.Totals = Totals;
}

// Returns null when there is nothing open to print or the dialog is cancelled. Otherwise the
// caller owns the report, which still points to this window's module and must not be used after
// the module is gone.
zq::ui::TfmBaasQReport* TfmReskontra::CreateReport() {
    if (!m_data || !m_data->quResPais->isActive())
        return nullptr;
    TfmDetPrint dialog(this, &Services());
    prepareDialog(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    std::unique_ptr<TfmReskontraPrint> report = makePrint(dialog);
    if (zq::ui::TfmBaasQReport* chosen = dialog.OwnReport())
        report->TakePrinterSetup(*chosen);
    // The options are set after makePrint has bound the data, because the fields that some of them
    // change are created only by SetData.
    report->SetArhiiviTrykk(dialog.arhiiviTrykk());
    if (dialog.trykiIndex() == 1)
        report->DetachMaster();
    // A plain flag is enough here, since the turnover print reads it for each line while printing.
    report->NaitaNullised = dialog.naitaNullised();
    report->SetSelgitusMitmelReal(dialog.selgitusMitmelReal());
    return report.release();
}

void TfmReskontra::RegisterSaveControls() {
    TfmMDIBaas::RegisterSaveControls();
    SaveList->AddComponent(headRowsSplitter, QStringLiteral("Splitter1"), QString());
}

bool TfmReskontra::AddExportData(zq::ui::TdmBaasTxtExport& module) {
    if (!m_data)
        return false;
    module.AddDataSet(m_data->quResRead, _("Read"), false, true, false);
    QString title;
    // The middle grid is exported only when a derived window has one, and that window then
    // supplies the title as well.
    if (QTableView* middle = GetMiddleGrid(&title))
        module.AddGrid(middle, title, true, false, true, true);
    module.AddGrid(grHead, _("Päised"), true, false, true, true);
    return true;
}

void TfmReskontra::FormClose() {
    TfmMDIBaas::FormClose();
    if (!m_data)
        return;
    m_data->EndReading();
    // The models hold plain pointers to the module's queries, so they are cleared before the
    // module is freed. EndReading comes earlier still, as it needs the living module.
    m_headModel->setDataSet(nullptr);
    m_readModel->setDataSet(nullptr);
    m_data.reset();
}

} // namespace zq::statements
