/*
 * Runs the grouped query, builds an in-memory header table and report-row table from it, and shows
 * a detail query that is reopened for the current report row. A scroll in the headers refilters
 * the report rows, and a scroll in the report rows reopens the detail; m_loading holds both
 * reactions back while the tables are being built. The detail runs in the grouped query's
 * transaction with the same report parameters plus key values from the current row. Print, preview
 * and PDF export meet in PrintWithForm, which asks for the print setup, fills a print data module
 * and lets that module run the form.
 */
#include "warehouse/reports_ui/fmintrastataru.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/print_or_preview.h"
#include "ui/framework/report_grid.h"
#include "ui/framework/reportprinterdialog.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/txtexport.h"
#include "ui/framework/window_services.h"
#include "ui/report/preview.h"
#include "ui/report/printing.h"
#include "ui/report/report.h"
#include "warehouse/reports/fmistatprinterdata.h"
#include "warehouse/reports_ui/fmistatprintsetup.h"

#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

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

QLabel* caption(QWidget* parent, const QString& name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    return l;
}

// The registers' names are the main data module's (none without it), the EU
// rule the host's.
class WindowLookups final : public TIntrastatLookups {
public:
    // Both pointers are borrowed and may be null. The object lives on the stack of RunReport, for
    // the length of one table build.
    WindowLookups(zq::maindata::TdmMainData* dm, TIntrastatAruHost* host)
        : m_dm(dm)
        , m_host(host) {}
    std::optional<QString> tehLiikNimi(const QString& kood) const override {
        return m_dm ? std::optional(m_dm->classifiers().GetIstatTehLiikNimi(kood)) : std::nullopt;
    }
    std::optional<QString> incotermNimi(const QString& kood) const override {
        return m_dm ? std::optional(m_dm->classifiers().GetIncotermNimi(kood, false)) : std::nullopt;
    }
    std::optional<QString> transpLiikNimi(int id) const override {
        return m_dm ? std::optional(m_dm->classifiers().GetTranspLiikNimi(id)) : std::nullopt;
    }
    bool isEu(const QString& riik, const QDate& date) const override {
        return m_host && m_host->IsEuRiik(riik, date);
    }

private:
    zq::maindata::TdmMainData* m_dm;
    TIntrastatAruHost* m_host;
};

} // namespace

TfmIntrastatAru::TfmIntrastatAru(zq::ui::TWindowServices& services, TIntrastatAruHost* host, QWidget* owner)
    : TfmLihtAruBaas(services, owner)
    , m_host(host)
    , m_tables(std::make_unique<TIntrastatTables>(this))
    , m_detail(std::make_unique<zq::db::QueryDataSet>(this)) {
    setObjectName(QStringLiteral("fmIntrastatAru"));
    m_detail->setObjectName(QStringLiteral("quDetLiikumised"));
    // The headers stand in the base's grid; the grouped query is never shown.
    m_paisModel = new zq::db::DataSetModel(DBGrid1);
    m_paisModel->setReadOnly(true);
    m_paisModel->setDataSet(&m_tables->tamAruPais());
    DBGrid1->setModel(m_paisModel);
    zq::db::DataSetModel* pm = m_paisModel;
    // This has to follow setModel: a view has no selection model before it gets its model, and
    // another setModel call would install a new one without this connection.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, DBGrid1,
            [pm](const QModelIndex& current) {
                if (current.isValid())
                    pm->setCurrentRow(current.row());
            });

    auto* rowsPanel = new QWidget(this);
    auto* rl = new QVBoxLayout(rowsPanel);
    rl->setContentsMargins(0, 0, 0, 0);
    panAruReadPais = caption(rowsPanel, QStringLiteral("panAruReadPais"), _("  Aruanderead"));
    DBGrid2 = makeGrid(rowsPanel, QStringLiteral("DBGrid2"), m_rowsModel, m_tables->tamAruanne());
    rl->addWidget(panAruReadPais);
    rl->addWidget(DBGrid2);
    auto* detailPanel = new QWidget(this);
    auto* dl = new QVBoxLayout(detailPanel);
    dl->setContentsMargins(0, 0, 0, 0);
    panDetLiikumisedPais = caption(detailPanel, QStringLiteral("panDetLiikumisedPais"), _("  Laoliikumised"));
    dgrDetLiikumised = makeGrid(detailPanel, QStringLiteral("dgrDetLiikumised"), m_detailModel, *m_detail);
    dl->addWidget(panDetLiikumisedPais);
    dl->addWidget(dgrDetLiikumised);
    // Each index is looked up after the previous insertion, so the order in the splitter becomes
    // Panel1, report rows, document rows.
    Splitter1->insertWidget(Splitter1->indexOf(Panel1) + 1, rowsPanel);
    Splitter1->insertWidget(Splitter1->indexOf(rowsPanel) + 1, detailPanel);

    // Moving to another header changes which report rows are visible, so the filter is applied
    // first and the caption and detail are refreshed from the filtered rows afterwards. With
    // FiltrAktiivne off the report rows do not depend on the header and nothing is done.
    m_tables->tamAruPais().afterScroll = [this](zq::db::DataSet&) {
        if (!m_loading && m_tables->FiltrAktiivne) {
            m_tables->applyHeader();
            tamAruanneAfterScroll();
        }
    };
    m_tables->tamAruanne().afterScroll = [this](zq::db::DataSet&) {
        if (!m_loading)
            tamAruanneAfterScroll();
    };
    // The detail belongs to the current report row, so it must not stay open once the table
    // holding that row closes.
    m_tables->tamAruanne().beforeClose = [this](zq::db::DataSet&) { m_detail->close(); };
    zq::ui::connectGuarded(dgrDetLiikumised, &QTableView::doubleClicked, this,
                           &TfmIntrastatAru::dgrDetLiikumisedDblClick);
}

// Defined here because the header only forward-declares QueryDataSet, and the unique_ptr needs the
// complete type to delete it.
TfmIntrastatAru::~TfmIntrastatAru() = default;

// An explicitly set FirRiigiKood wins, then the main data module's code; "EE" is used only when
// there is no module. The const_cast is there to call Services() from a const method.
QString TfmIntrastatAru::companyCountry() const {
    if (!FirRiigiKood.isEmpty())
        return FirRiigiKood;
    zq::maindata::TdmMainData* dm = const_cast<TfmIntrastatAru*>(this)->Services().dmMainData;
    return dm ? dm->GetFirRiigiKood() : QStringLiteral("EE");
}

// Both statements come from the same Params, so the detail matches the grouped rows. The detail
// text is only stored here; RunReport puts it on m_detail once the transaction is known.
void TfmIntrastatAru::BuildReportSQL(QStringList& statementLines) {
    statementLines = intrastatReportSql(Params).split(QLatin1Char('\n'));
    m_detailSql = intrastatDetailSql(Params);
}

void TfmIntrastatAru::SetReportParams() {
    ReportTitle = intrastatCaption(Params);
    setWindowTitle(ReportTitle);
    lbAruParams->clear();
    lbAruParams->addItems(intrastatParamLines(Params));
    // The statement's own values, bound.
    const QVariantMap values = intrastatSqlParams(Params, companyCountry());
    for (auto it = values.begin(); it != values.end(); ++it)
        quAruanne->setParam(it.key(), it.value());
    // The presentation currency is bound on its own, apart from the shared value map that
    // openDetail binds again to the detail statement.
    quAruanne->setParam(QStringLiteral("ESITUS_VAL"), Params.EsitusValuuta);
}

// The order matters: the base run leaves quAruanne open, Build reads it into the tables, the
// detail takes over its transaction, and only then is quAruanne closed.
void TfmIntrastatAru::RunReport() {
    m_detail->close();
    TfmLihtAruBaas::RunReport();
    const WindowLookups lookups(Services().dmMainData, m_host);
    m_loading = true;
    try {
        m_tables->Build(*quAruanne, Params, lookups, QDate::currentDate());
    } catch (...) {
        // Without this reset a failed build would leave the scroll handlers switched off for as
        // long as the window lives. The query is closed as well, and the error goes on to the
        // caller.
        m_loading = false;
        quAruanne->close();
        throw;
    }
    m_loading = false;
    if (zq::db::Transaction* tr = quAruanne->transaction()) {
        m_detail->setTransaction(tr);
        m_detail->setSql(m_detailSql);
    }
    quAruanne->close();
    // Scroll events were ignored during the build, so the caption and the detail are brought up to
    // date once by hand.
    tamAruanneAfterScroll();
}

// The tables are copies of a query that has since been closed, so fresh data needs a full run of
// the report.
void TfmIntrastatAru::RefreshData() {
    RunReport();
}

bool TfmIntrastatAru::CanSortBy(QTableView*, zq::db::Field*) {
    return false;
}

// Shows position and count, for example "(3/12)" on the third of twelve rows. An empty table is
// written as "(0/0)" without asking for its record number.
void TfmIntrastatAru::tamAruanneAfterScroll() {
    zq::db::MemDataSet& ar = m_tables->tamAruanne();
    panAruReadPais->setText(_("  Aruanderead (") + QString::number(ar.isEmpty() ? 0 : ar.recNo()) +
                            QLatin1Char('/') + QString::number(ar.recordCount()) + QLatin1Char(')'));
    openDetail();
}

// Closes the previous rows first, so each early return leaves the detail empty instead of showing
// rows of another report row. That happens before the first run, without a transaction and when no
// report row is current.
void TfmIntrastatAru::openDetail() {
    m_detail->close();
    zq::db::MemDataSet& ar = m_tables->tamAruanne();
    if (m_detailSql.isEmpty() || !m_detail->transaction() || !ar.isActive() || ar.isEmpty())
        return;
    const QVariantMap values = intrastatSqlParams(Params, companyCountry());
    for (auto it = values.begin(); it != values.end(); ++it)
        m_detail->setParam(it.key(), it.value());
    // Each of these names is both a field of the report row and a parameter of the detail
    // statement; a name added to the list must exist on both sides.
    for (const QString& name : intrastatDetailRowParams())
        m_detail->setParam(name, ar.value(name));
    m_detail->open();
    // The ids are hidden, not dropped from the query, because dgrDetLiikumisedDblClick reads them
    // to open the document.
    for (const char* hidden : {"L_DOK_HEAD_ID", "L_DOK_READ_ID"})
        if (zq::db::Field* f = m_detail->findField(QLatin1String(hidden)))
            f->setVisible(false);
}

bool TfmIntrastatAru::AddExportData(zq::ui::TdmBaasTxtExport& module) {
    module.AddDataSet(m_detail.get(), _("Detailid"), true, false, true);
    module.AddDataSet(&m_tables->tamAruanne(), _("Read"), false, true, true);
    module.AddDataSet(&m_tables->tamAruPais(), _("Päis (suund)"), false, true, true);
    return true;
}

// The count is not used; copies come from the printer settings applied in PrintReport.
void TfmIntrastatAru::Print(int) {
    PrintWithForm(1, QString());
}

void TfmIntrastatAru::Preview() {
    PrintWithForm(2, QString());
}

bool TfmIntrastatAru::ExportPDF(const QString& fileName, bool) {
    return PrintWithForm(3, fileName);
}

// Returns false when printing is not possible, when CreatePrintData gives nothing, or when the
// form run itself reports false. printData has to live through RunPrintForm, because it owns the
// printer settings that PrintReport reads through m_printer.
bool TfmIntrastatAru::PrintWithForm(int option, const QString& fileName) {
    if (!CanPrint())
        return false;
    std::unique_ptr<TfmIStatPrinterData> printData = CreatePrintData(option);
    if (!printData)
        return false;
    const bool done = printData->RunPrintForm(option, fileName);
    printData->CloseData();
    return done;
}

std::unique_ptr<TfmIStatPrinterData> TfmIntrastatAru::CreatePrintData(int option) {
    zq::maindata::TdmMainData* dm = Services().dmMainData;
    if (!dm)
        return nullptr;
    // TVormiTrykk is a private base, so this conversion is allowed only inside the class. It gives
    // the print data access to this window's PrintReport and PreviewReport.
    zq::posting::print::TVormiTrykk* trykk = this;
    auto printData = std::make_unique<TfmIStatPrinterData>(*dm, trykk);
    // The printer settings of this print, set up from the print setup's
    // "Printer"; they go with the module.
    auto* printer = new zq::ui::TReportPrinterDialog(printData.get());
    // The dialog is a child of printData, so the QPointer turns null by itself when the print data
    // is destroyed, also on the early returns below.
    m_printer = printer;
    if (printData->OpenData() && printData->CountPrintForms() == 0) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Warning,
                                               _("Ühtegi trükivormi ei ole kirjeldatud!"), windowTitle());
        return nullptr;
    }
    // The setup takes printAll by reference: it preselects the choice on the way in, and Fill
    // below uses the value after the dialog was accepted.
    bool printAll = true;
    TfmIStatPrintSetup setup(this, QStringLiteral("INTRASTAT"), printAll, option, printData.get(),
                             [dm] { return dm->GetFirmaIniFileName(); });
    setup.PrinterDialog = printer;
    if (ExecPrintSetup ? !ExecPrintSetup(setup) : setup.exec() != QDialog::Accepted)
        return nullptr;
    printData->Fill(*m_tables, printAll, Params.PerAlgus, Params.PerLopp);
    return printData;
}

// show() returns at once, so the preview outlives this call and deletes itself when the user
// closes it.
void TfmIntrastatAru::PreviewReport(zq::report::Report& r) {
    auto* preview = new zq::report::ReportPreview(r.prepare(), this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowFlag(Qt::Window);
    preview->show();
}

void TfmIntrastatAru::PrintReport(zq::report::Report& r) {
    // Not set up: the form prints as it was designed.
    if (m_printer && !m_printer->PrinterName.isEmpty()) {
        r.setPrinterName(m_printer->PrinterName);
        r.setCopies(m_printer->Copies);
    }
    // Without a printer the preview is offered, which saves a PDF file.
    if (zq::ui::ReadyToPrint(r, [&] { PreviewReport(r); }))
        zq::report::PrintReport(r);
}

// Does nothing without a host or without a current detail row. A null head id means there is no
// document to open, while a null row id is passed on as 0.
void TfmIntrastatAru::dgrDetLiikumisedDblClick() {
    if (!m_detail->isActive() || m_detail->isEmpty() || !m_host)
        return;
    const QVariant head = m_detail->value(QStringLiteral("L_DOK_HEAD_ID"));
    if (head.isNull())
        return;
    m_host->OpenLDokAtRow(head.toInt(), m_detail->value(QStringLiteral("L_DOK_READ_ID")).toInt());
}

} // namespace zq::warehouse
