/*
 * Runs the unpaid-invoices query and shows it as linked grids, where the current manager row
 * limits the partners and the current partner row limits the invoices. The query is opened once:
 * after the open, the summaries are built from its rows, and later moves in the grids only filter
 * rows already there. m_building ties this together. While it is set, the filters let all rows
 * through and the scroll handlers do nothing; it is cleared once the summaries stand.
 */
#include "warehouse/subledger_letters_ui/fmresmaksmataarvedaru.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "ui/framework/report_grid.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/txtexport.h"
#include "ui/framework/window_services.h"
#include "warehouse/subledger/reskdokopener.h"

#include <QDateTime>
#include <QHeaderView>
#include <QListWidget>
#include <QSplitter>
#include <QTableView>

namespace zq::warehouse {

using zq::util::_;

namespace {

// A report grid (the dataset's current row and the grid's in step) over ds.
QTableView* makeGrid(QWidget* parent, const QString& name, zq::db::DataSetModel*& model,
                     zq::db::DataSet& ds) {
    QTableView* grid = zq::ui::makeReportGrid(parent, name, model);
    model->setDataSet(&ds);
    return grid;
}

} // namespace

TfmResMaksmataArvedAru::TfmResMaksmataArvedAru(zq::ui::TWindowServices& services,
                                               zq::subledger::TReskontraDokOpener* opener, QWidget* owner)
    : TfmLihtAruBaas(services, owner)
    , m_opener(opener)
    , m_sums(std::make_unique<TResAruKokkuvote>(this)) {
    setObjectName(QStringLiteral("fmResMaksmataArvedAru"));
    auto* splitAgent = new QSplitter(Qt::Vertical, this);
    splitAgent->setObjectName(QStringLiteral("splitAgent"));
    AgentDBGrid =
        makeGrid(splitAgent, QStringLiteral("AgentDBGrid"), m_agentModel, m_sums->tamAruPaisAgent());
    PartnerDBGrid =
        makeGrid(splitAgent, QStringLiteral("PartnerDBGrid"), m_partnerModel, m_sums->tamAruPaisPartner());
    splitAgent->addWidget(AgentDBGrid);
    splitAgent->addWidget(PartnerDBGrid);
    Splitter1->insertWidget(Splitter1->indexOf(Panel1) + 1, splitAgent);
    AgentDBGrid->hide();

    // The invoice rows of the current partner row; all rows while the
    // summaries are built.
    quAruanne
        ->addField(QStringLiteral("VOLA_SUMMA"), zq::db::FieldType::Numeric, 0, zq::db::FieldKind::Calculated)
        .setDisplayLabel(_("Võlg"));
    quAruanne
        ->addField(QStringLiteral("PAEVI_YLE"), zq::db::FieldType::Integer, 0, zq::db::FieldKind::Calculated)
        .setDisplayLabel(_("PäeviÜle"));
    // The debt is the document sum less the covered sum, so 120.00 with 50.00 covered gives 70.00.
    quAruanne->onCalcFields = [this](zq::db::DataSet& ds) {
        ds.setValue(QStringLiteral("VOLA_SUMMA"),
                    (ds.fieldByName(QStringLiteral("DOK_SUMMA")).asDecimal() -
                     ds.fieldByName(QStringLiteral("KATTEKS_SUMMA")).asDecimal())
                        .toVariant());
        const zq::db::Field& kuup = ds.fieldByName(QStringLiteral("RES_KUUP"));
        if (resAruOverdueColumns(Params) && !kuup.isNull()) {
            // A RES_KUUP ten days back gives 10 and today gives 0; for a later date the field is
            // not set here.
            const qint64 d = kuup.asDate().daysTo(QDate::currentDate());
            if (d >= 0)
                ds.setValue(QStringLiteral("PAEVI_YLE"), int(d));
        }
    };
    quAruanne->onFilterRecord = [this](zq::db::DataSet& ds, bool& accept) {
        zq::db::MemDataSet& p = m_sums->tamAruPaisPartner();
        // All rows pass while the summaries are built or when no partner summary is open. An open
        // but empty summary hides every invoice, since there is no partner to show them for.
        if (m_building || !p.isActive() || p.isEmpty()) {
            accept = !p.isActive() || !p.isEmpty() || m_building;
            return;
        }
        // Partner and currency must both match: if partner 17 has one summary row in EUR and one
        // in USD, the EUR row shows only the EUR invoices. The invoice's code is trimmed so that
        // padding does not break the match.
        accept = ds.value(QStringLiteral("PART_ID")).toInt() == p.value(QStringLiteral("PART_ID")).toInt() &&
                 ds.value(QStringLiteral("VAL_KOOD")).toString().trimmed() ==
                     p.value(QStringLiteral("VAL_KOOD")).toString();
    };
    quAruanne->afterOpen = [this](zq::db::DataSet&) { quAruanneAfterOpen(); };
    // Closing sets the flag again, so the next open rebuilds the summaries from the new rows.
    quAruanne->afterClose = [this](zq::db::DataSet&) { m_building = true; };
    // Limits the partners only in a report by manager. The ids are compared as text, so partners
    // without a manager match a manager row that has no id either.
    m_sums->tamAruPaisPartner().onFilterRecord = [this](zq::db::DataSet& ds, bool& accept) {
        zq::db::MemDataSet& a = m_sums->tamAruPaisAgent();
        accept =
            m_building || !Params.byManager || !a.isActive() || a.isEmpty() ||
            ds.value(QStringLiteral("AGENT_ID")).toString() == a.value(QStringLiteral("AGENT_ID")).toString();
    };
    m_sums->tamAruPaisPartner().afterScroll = [this](zq::db::DataSet&) { followPartner(); };
    m_sums->tamAruPaisAgent().afterScroll = [this](zq::db::DataSet&) { followAgent(); };
    zq::ui::connectGuarded(DBGrid1, &QTableView::doubleClicked, this,
                           &TfmResMaksmataArvedAru::DBGrid1DblClick);
}

TfmResMaksmataArvedAru::~TfmResMaksmataArvedAru() = default;

void TfmResMaksmataArvedAru::BuildReportSQL(QStringList& statementLines) {
    m_building = true;
    const zq::maindata::TdmMainData* dm = Services().dmMainData;
    const QString collate = dm ? dm->GetDbCollate(*quAruanne) : QString();
    statementLines = resAruSql(Params, collate, QDate::currentDate()).split(QLatin1Char('\n'));
}

void TfmResMaksmataArvedAru::SetReportParams() {
    ReportTitle = resAruCaption(Params);
    setWindowTitle(ReportTitle);
    lbAruParams->clear();
    lbAruParams->addItems(resAruParamLines(Params, QDateTime::currentDateTime()));
}

void TfmResMaksmataArvedAru::RunReport() {
    // Switched on before the base runs the report, so the invoice filter is in force once the
    // summaries are ready.
    quAruanne->setFiltered(true);
    TfmLihtAruBaas::RunReport();
}

void TfmResMaksmataArvedAru::quAruanneAfterOpen() {
    if (!m_building)
        return;
    quAruanne->fieldByName(QStringLiteral("PAEVI_YLE")).setVisible(resAruOverdueColumns(Params));
    // These columns are hidden, not dropped: the filter reads PART_ID and a double click reads the
    // ALUSDOK columns. A column the statement lacks is skipped.
    for (const char* hidden : {"PART_ID", "PART_KOOD", "PART_NIMI", "ALUSDOK_LIIK", "ALUSDOK_ID", "AGENT_ID",
                               "AGENT_NIMI", "VOLA_SEIS_KOOD"})
        if (zq::db::Field* f = quAruanne->findField(QLatin1String(hidden)))
            f->setVisible(false);
    zq::db::Transaction* tr = quAruanne->transaction();
    if (tr)
        m_sums->Build(*quAruanne, *tr, Params, QDate::currentDate());
    // Cleared only after Build, which needs every invoice and not just those of one partner. The
    // refilter and the follow calls below need it cleared, or they would do nothing useful.
    m_building = false;
    AgentDBGrid->setVisible(Params.byManager);
    quAruanne->refilter();
    if (Params.byManager)
        followAgent();
    else
        followPartner();
}

// Filters the invoices again for the new partner row and goes to the first, as the row that was
// current may no longer pass.
void TfmResMaksmataArvedAru::followPartner() {
    if (m_building || !quAruanne->isActive())
        return;
    quAruanne->refilter();
    quAruanne->first();
}

// Passes a change of manager down both levels: first the partners, then the invoices of the first
// partner left. The closing call makes the invoices follow without relying on first() to raise a
// scroll event.
void TfmResMaksmataArvedAru::followAgent() {
    if (m_building)
        return;
    zq::db::MemDataSet& p = m_sums->tamAruPaisPartner();
    if (!p.isActive())
        return;
    p.refilter();
    p.first();
    followPartner();
}

bool TfmResMaksmataArvedAru::AddExportData(zq::ui::TdmBaasTxtExport& module) {
    module.AddGrid(DBGrid1, _("Arved"), true, true, true, true);
    module.AddGrid(PartnerDBGrid, _("Partnerid"), true, true, true, true);
    // The manager grid is shown only for a report by manager, so other reports export two grids.
    if (AgentDBGrid->isVisible())
        module.AddGrid(AgentDBGrid, _("Haldurid"), true, true, true, true);
    return true;
}

void TfmResMaksmataArvedAru::DBGrid1DblClick() {
    if (!quAruanne->isActive() || quAruanne->isEmpty() || !m_opener)
        return;
    // The row's source document (ALUSDOK_ID, ALUSDOK_LIIK: 1 cash, 2 stock).
    m_opener->OpenDokByClass(quAruanne->value(QStringLiteral("ALUSDOK_ID")).toInt(),
                             quAruanne->value(QStringLiteral("ALUSDOK_LIIK")).toInt());
}

} // namespace zq::warehouse
