/*
 * Shows the result of a report run as a parameter list above a chain of nested grids, one for each
 * query. SetupResultWindow takes the run over, builds the models and grids, starts listening for
 * opened levels and then opens the chain; layOutLevel arranges the columns of each level. Moving
 * to another row in a grid sets the current row through its model, and OpenRowDocument reads the
 * document id from there. Printing and refreshing work from the run in m_report, exporting from
 * the grids. Models and listener refer to that run, so they must go before it does.
 */
#include "warehouse/reports_ui/fmlarumdi.h"

#include "core/db/datasetmodel.h"
#include "core/db/querydataset.h"
#include "ui/framework/fmlbaasqreport.h"
#include "ui/framework/report_grid.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/txtexport.h"
#include "ui/framework/window_services.h"
#include "warehouse/reports/dmlarudata.h"
#include "warehouse/reports_ui/fmlaruprintsetup.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace zq::reports {

// Builds the empty window; models and further grids come with SetupResultWindow. The ten empty
// group captions match the ten grid names that AddExportData looks for.
TfmLAruMDI::TfmLAruMDI(zq::ui::TWindowServices& services, std::unique_ptr<TLAruResultHost> host,
                       QWidget* owner)
    : TfmMDIBaas(services, owner)
    , GroupCaptions(10)
    , m_host(std::move(host)) {
    setObjectName(QStringLiteral("fmLAruMDI"));
    lbAruParams = new QListWidget(this);
    lbAruParams->setObjectName(QStringLiteral("lbAruParams"));
    paramsSplitter = new QSplitter(Qt::Vertical, this);
    paramsSplitter->setObjectName(QStringLiteral("Splitter1"));
    paramsSplitter->addWidget(lbAruParams);
    DBGrid1 = makeGrid(QStringLiteral("DBGrid1"), paramsSplitter);
    paramsSplitter->addWidget(DBGrid1);
    if (auto* layout = qobject_cast<QVBoxLayout*>(this->layout()))
        layout->addWidget(paramsSplitter, 1);
    mnuMuudaAruandeTingimusi = new QAction(QStringLiteral("Muuda aruandetingimusi"), this);
    mnuMuudaAruandeTingimusi->setObjectName(QStringLiteral("mnuMuudaAruandeTingimusi"));
    mnuMuudaAruandeTingimusi->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    if (Dokument1)
        Dokument1->addAction(mnuMuudaAruandeTingimusi);
    // Adding the action to the window itself keeps Ctrl+E working when there is no Dokument1 menu
    // to hold it.
    addAction(mnuMuudaAruandeTingimusi);
    zq::ui::connectGuarded(mnuMuudaAruandeTingimusi, &QAction::triggered, this,
                           [this] { mnuMuudaAruandeTingimusiClick(); });
    resize(800, 600);
}

// The grids are child widgets and outlive this body, so each is detached from its model first. The
// models have no parent and are deleted by hand, and the listener scope goes before the report it
// was made from.
TfmLAruMDI::~TfmLAruMDI() {
    // The grids' models go before the run whose queries they show.
    for (QTableView* g : m_grids)
        g->setModel(nullptr);
    for (zq::db::DataSetModel* m : m_models)
        delete m;
    m_models.clear();
    m_levelScope.reset();
    m_report.reset();
}

QTableView* TfmLAruMDI::makeGrid(const QString& name, QWidget* parent) {
    return zq::ui::makeReadOnlyGrid(parent, name);
}

QTableView* TfmLAruMDI::grid(int level) const {
    return level >= 0 && level < int(m_grids.size()) ? m_grids[size_t(level)] : nullptr;
}

// Blank parts are left out together with their separators. Start 01.01.2024, end 31.01.2024 and a
// parameter Ladu with value 5 give "Kuupäev: 01.01.2024 kuni 31.01.2024 & Ladu : 5"; without a
// start the line begins "Kuupäev: kuni 31.01.2024".
QString aruParamsLine(const AruanneCore& report) {
    QString line = report.StartDateText.trimmed();
    const QString end = report.EndDateText.trimmed();
    if (!end.isEmpty())
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("kuni ") + end;
    if (!line.isEmpty())
        line = QStringLiteral("Kuupäev: ") + line;
    for (int i = 0; i < report.Params.Count(); ++i) {
        const zq::autopost::AruParam& p = *report.Params.Get(i);
        const QString value = aruParamValueText(p);
        if (value.isEmpty())
            continue;
        if (!line.isEmpty())
            line += QStringLiteral(" & ");
        line += p.VarLabel + QStringLiteral(" : ") + value;
    }
    return line;
}

void TfmLAruMDI::SetupResultWindow(std::unique_ptr<AruanneCore> report) {
    // Checked before anything is touched, so a description without a usable first group leaves the
    // window as it was.
    if (report->GroupCount() == 0 || report->GroupAt(0)->GroupKind <= 0)
        throw zq::util::EZQError(QStringLiteral("Aruande kirjeldus ei määra ühtegi gruppi"));
    // The scope refers to the report held until now and has to end before the assignment below
    // frees it.
    m_levelScope.reset();
    m_report = std::move(report);
    AruanneCore& aru = *m_report;
    QString caption = aru.Head().Title;
    if (!aru.StartDateText.trimmed().isEmpty())
        caption += QStringLiteral("  ") + aru.StartDateText.trimmed();
    if (!aru.EndDateText.trimmed().isEmpty())
        caption += QStringLiteral(" kuni ") + aru.EndDateText.trimmed();
    setWindowTitle(caption);
    lbAruParams->clear();
    for (int i = 0; i < aru.Params.Count(); ++i) {
        const QString value = aruParamValueText(*aru.Params.Get(i));
        if (!value.isEmpty())
            lbAruParams->addItem(aru.Params.Get(i)->VarLabel + QStringLiteral(" : ") + value);
    }
    lbAruParams->addItem(QStringLiteral("Esitusvaluuta : ") + aru.PresentationCurrency);

    // Every further grid gets a splitter nested in the previous one. With three queries, Splitter1
    // holds DBGrid1 and Split2, Split2 holds DBGrid2 and Split3, and Split3 holds DBGrid3.
    QSplitter* current = paramsSplitter;
    for (int j = 0; j < aru.Queries.size(); ++j) {
        const AruGrupp* g = aru.GroupAt(j);
        QTableView* grid = DBGrid1;
        if (j > 0) {
            auto* split = new QSplitter(Qt::Vertical, current);
            split->setObjectName(QStringLiteral("Split") + QString::number(j + 1));
            split->setChildrenCollapsible(false);
            current->addWidget(split);
            grid = makeGrid(QStringLiteral("DBGrid") + QString::number(j + 1), split);
            split->addWidget(grid);
            current = split;
        }
        auto* model = new zq::db::DataSetModel(aru.Queries[j]);
        m_models.push_back(model);
        grid->setModel(model);
        m_grids.push_back(grid);
        // setModel gives the grid a new selection model, so this connection has to come after it.
        // An invalid index, as when no row is current, leaves the data set's row alone.
        connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [model](const QModelIndex& index) {
                    zq::ui::runGuarded([&] {
                        if (index.isValid())
                            model->setCurrentRow(index.row());
                    });
                });
        // Only groups of kind 1 open a document on a double click.
        if (g->GroupKind == 1)
            connect(grid, &QTableView::doubleClicked, this,
                    [this, grid] { zq::ui::runGuarded([&] { OpenRowDocument(grid); }); });
        // A group without a title of its own is named after its kind. The same caption goes to the
        // export through GroupCaptions.
        QString groupCaption = g->Title;
        if (groupCaption.isEmpty())
            groupCaption = g->GetGroupKindDef().Caption;
        GroupCaptions[j] = groupCaption;
        if (!groupCaption.isEmpty())
            grid->setToolTip(QStringLiteral("Grupp: ") + groupCaption);
    }
    // The listener is a private base, so the conversion is made here inside the class;
    // std::optional could not make it within emplace.
    TAruTaseKuulaja& kuulaja = *this;
    // Listening starts before the chain opens, so that the first opening is heard too. The loop
    // afterwards lays out every level, whether or not it was reported.
    m_levelScope.emplace(aru, kuulaja);
    aru.openGroupChain();
    for (int j = 0; j < aru.Queries.size(); ++j)
        layOutLevel(j);
}

// The level's visible fields in the group's column order.
void TfmLAruMDI::layOutLevel(int level) {
    // The listener calls this as well as SetupResultWindow, so a level without a query is passed
    // over.
    if (!m_report || level >= m_report->Queries.size())
        return;
    zq::db::QueryDataSet& q = *m_report->Queries[level];
    QList<AruGridColumn> columns;
    m_report->GroupAt(level)->SetupGridColumns(columns, &q);
    QStringList names;
    // Names are compared in upper case on both sides, so "Nimi" in the description matches a NIMI
    // field.
    for (const AruGridColumn& c : columns)
        names << c.FieldName.toUpper();
    for (zq::db::Field* f : q.fieldList())
        f->setVisible(names.contains(f->fieldName().toUpper()));
    // Going from left to right builds up the final order: with KOOD and NIMI as columns, KOOD goes
    // to 0 and then NIMI to 1. A column without a field in the query is skipped.
    for (int i = 0; i < columns.size(); ++i)
        if (zq::db::Field* f = q.findField(columns[i].FieldName))
            q.moveField(f, i);
}

// Hands the filled print over to the caller, who then owns it. A cancelled setup dialog, a missing
// report or an exception gives nullptr, and the unique_ptr frees the print.
zq::ui::TfmBaasQReport* TfmLAruMDI::CreateReport() {
    auto print = std::make_unique<zq::ui::TfmLBaasQReport>(Services());
    try {
        TfmLAruPrintSetup setup(this);
        setup.PrintReport = print.get();
        if (setup.exec() != QDialog::Accepted || !m_report)
            return nullptr;
        SetupTablePrint(*m_report, *print);
    } catch (...) {
        return nullptr;
    }
    return print.release();
}

bool TfmLAruMDI::AddExportData(zq::ui::TdmBaasTxtExport& module) {
    // Grid names count from 1 and captions from 0, so DBGrid3 goes with GroupCaptions[2]. DBGrid1
    // exists from the constructor on; the model test leaves it out until a run is shown.
    for (int n = 10; n >= 1; --n)
        if (auto* g = findChild<QTableView*>(QStringLiteral("DBGrid") + QString::number(n)))
            if (g->model())
                module.AddGrid(g, GroupCaptions.value(n - 1), true, true, false, true);
    return true;
}

void TfmLAruMDI::RefreshData() {
    if (!m_report || !m_report->DataModule)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor puts the cursor back even when reopening the chain throws.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    m_report->reopenGroupChain();
}

void TfmLAruMDI::OpenRowDocument(QTableView* grid) {
    if (!m_host || !grid || !grid->model())
        return;
    auto* model = qobject_cast<zq::db::DataSetModel*>(grid->model());
    if (!model || !model->dataSet())
        return;
    // A query without a KOOD field, or a row where it is null, has no document to open.
    const zq::db::Field* kood = model->dataSet()->findField(QStringLiteral("KOOD"));
    if (!kood || kood->isNull())
        return;
    m_host->OpenDocument(kood->value().toInt());
}

void TfmLAruMDI::setRunCommand(const QString& command, const QStringList& savedValues) {
    TSActionId = command;
    TSParams = std::make_unique<QStringList>(savedValues);
}

void TfmLAruMDI::mnuMuudaAruandeTingimusiClick() {
    if (!m_host)
        return;
    // Without saved values the run starts from an empty list. This window closes only when
    // RunAgain reports a new one; otherwise the present result stays on screen.
    const QStringList* params = GetTSParams();
    if (m_host->RunAgain(params ? *params : QStringList()))
        close();
}

void SetupTablePrint(AruanneCore& report, zq::ui::TfmLBaasQReport& print) {
    print.QuickRep1.setTitle(report.Head().Title);
    if (print.qrlAruParams)
        print.qrlAruParams->setCaption(aruParamsLine(report));
    // The count is the report's, not the level's, so every band gets the same number of sum
    // columns.
    const int columns = report.GetSumColumnCount();
    int levels = 0;
    bool needsCode = false, needsName = false;
    for (int i = 0; i < report.GroupCount(); ++i) {
        const AruGrupp* g = report.GroupAt(i);
        needsCode |= g->ShowCode;
        needsName |= g->ShowName;
        if (g->GroupKind == 0)
            break;
        ++levels;
    }
    // Each band needs a query behind it: three used groups with two queries make two bands.
    levels = std::min(levels, int(report.Queries.size()));
    int codeWidth = 70, nameWidth = 140, valueWidth = 90;
    print.FitColumns(columns, levels, needsCode, codeWidth, needsName, nameWidth, valueWidth);
    for (int n = 0; n < levels; ++n) {
        const AruGrupp* g = report.GroupAt(n);
        zq::db::DataSet* ds = report.Queries[n];
        print.AddLevel(n, ds, true, true);
        if (g->ShowCode)
            print.AddLeftColumn(n, QStringLiteral("KOOD"), ds, codeWidth, g->CodeTitle, Qt::AlignLeft, false);
        if (g->ShowName) {
            // When other levels show a code and this one does not, the name also fills the code's
            // place, less 15 for each level down. Widths of 140 and 70 give 140 + 70 - 15 + 5 =
            // 200 at level 1.
            const int width = needsCode && !g->ShowCode ? nameWidth + codeWidth - 15 * n + 5 : nameWidth;
            print.AddLeftColumn(n, QStringLiteral("NIMI"), ds, width, g->NameTitle, Qt::AlignLeft, false);
        }
        // Columns are added from the last to the first. A level with fewer sums gets blank ones at
        // the end, so that equal indexes stay under each other: with three columns and a last sum
        // index of 1, column 2 is blank and 1 and 0 are filled.
        for (int c = columns - 1; c >= 0; --c) {
            if (c > g->GetLastSumIndex()) {
                print.AddRightColumn(n, QString(), ds, valueWidth, QString(), Qt::AlignRight, false);
                continue;
            }
            const AruSumDef* s = g->Sums.Get(c);
            print.AddRightColumn(n, s->GetName(), ds, valueWidth, s->Title, Qt::AlignRight, s->Total);
        }
    }
}

} // namespace zq::reports
