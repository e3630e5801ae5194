/*
 * Shows prepayment groups in one grid and the current group's journal rows in a second, and prints
 * the same data as bands. The window owns the data module, while the grid models and the report
 * read its datasets without owning them, so the models are detached before the module goes.
 * RefreshData has the module read its data, closes the window if no group came back, and otherwise
 * sets up both grids; later moves in the group dataset reach the lower grid through followRows.
 * CreateReport asks for the print options, binds a TfmEttemaksudRep to the module and hands the
 * report to the caller.
 */
#include "finance/statements_ui/fmettemaksud.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/dmettemaksud.h"
#include "finance/statements_ui/fmpaevarprint.h"
#include "finance/statements_ui/kanne_opener.h"
#include "finance/statements_ui/ledger_print_columns.h"
#include "finance/statements_ui/report_grid.h"
#include "ui/framework/txtexport.h"
#include "ui/report/datasetsource.h"

#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using zq::util::_;
using namespace zq::report;

namespace zq::statements {

namespace {

using zq::ui::TReportColumn;

// A group's line and its headings, the sub-account's name under "Allkonto /
// isik" beside its number; then the journal rows. Codes, names, document
// numbers and explanations wrap within their columns; a currency code has
// three letters.
const QString CurrencyCode = QStringLiteral("WWW");

// The order of the columns counts: buildBands takes heading 1 and column 2 by index, so a column
// put in before ALLKONTO_NIMI would make the widened heading span the wrong cells.
const std::vector<TReportColumn>& headColumns() {
    using namespace zq::report;
    static const std::vector<TReportColumn> columns = {
        {"P_KONTO_NR", "Konto", codeSample(10), false, true, codeSample(6)},
        {"P_ALLKONTO_NR", "Allkonto / isik", widestInteger(7), true},
        {"ALLKONTO_NIMI", "", codeSample(40), false, true},
        amountColumn("TASUDA", "Küsitud"),
        amountColumn("TASUTUD", "Makstud"),
        amountColumn("SALDO", "Saldo"),
        {"P_VAL_KOOD", "Valuuta", CurrencyCode},
        {"NIMI", "Viide", codeSample(20), false, true},
    };
    return columns;
}

// The second value of each column, its heading, stays empty because buildBands passes this list to
// columnLayout and not to addColumnHeadings.
const std::vector<TReportColumn>& rowColumns() {
    using namespace zq::report;
    static const std::vector<TReportColumn> columns = {
        {"KANDE_KUUP", "", widestDate()},
        {"KANDE_NR", "", widestInteger(7), true},
        {"DOK_TYYP", "", codeSample(10), false, true, codeSample(4)},
        {"DOKUMENT", "", codeSample(25), false, true, codeSample(9)},
        {"KANDE_SELGITUS", "", codeSample(100), false, true},
        {"VAL_KOOD", "", CurrencyCode},
        amountColumn("D_SUM_VAL", ""),
        amountColumn("K_SUM_VAL", ""),
    };
    return columns;
}

} // namespace

// --- print -------------------------------------------------------------------

TfmEttemaksudRep::TfmEttemaksudRep(zq::ui::TWindowServices& services, QObject* owner)
    : TfmBaasQReport(services, owner) {
    setObjectName(QStringLiteral("fmEttemaksudRep"));
    QuickRep1.setTitle(_("Ettemaksud"));
    buildBands();
}

// m_heads and m_rows are destroyed before the base class and its QuickRep1, so the report and the
// row band let go of them first and are not left with dangling pointers.
TfmEttemaksudRep::~TfmEttemaksudRep() {
    QuickRep1.setDataSource(nullptr);
    SubDet->setDataSource(nullptr);
}

// Lays out the bands before a dataset is known. SeoAndmed later places the fields by the stored
// m_headLayout and m_rowLayout, which keeps the values under their headings.
void TfmEttemaksudRep::buildBands() {
    // The headings below the base's own header texts; the heading of the
    // sub-account spans its number and name.
    std::vector<ReportLabel*> titles;
    m_headLayout = addColumnHeadings(*QRBand1, pageHeaderContentBottom() + px(2), headColumns(), *QRBand2,
                                     QRBand2->font(), &titles);
    ReportLabel* akTitle = titles[1];
    QRectF g = akTitle->geometry();
    // Moving the right edge leaves the left one in place: if column 2 starts at 120 and is 200
    // wide, the heading ends at 320. It is done before placeRow, which thus gets the titles at
    // their final widths.
    g.setRight(m_headLayout.columns[2].left + m_headLayout.columns[2].width);
    akTitle->setGeometry(g);
    akTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QRBand1->setHeight(placeRow(titles, pageHeaderContentBottom() + px(2)) + px(3));
    // The rows need no headings: laid out alone, across the page.
    m_rowLayout = columnLayout(rowColumns(), *QRBand2, QRBand2->font());
    // A group with its rows lies between two rules, which follow its height.
    QRBand2->setHeight(px(18));
    SubDet = QuickRep1.addSubDetail(QStringLiteral("SubDet"));
    // A group whose rows all lie before the start date still shows it has none.
    SubDet->setPrintIfEmpty(true);
    SubDet->setHeight(px(14));
    // NaitaNullised is read when the band prints, so it may be set after SeoAndmed. While it is
    // false, a group whose amounts are all zero is left out; with no source bound the band prints.
    QRBand2->beforePrint = [this](ReportBand&, bool& print) {
        const zq::db::DataSet* heads = m_heads ? m_heads->dataSet() : nullptr;
        print = NaitaNullised || !heads || !AllAmountsZero(*heads);
    };
    SeaDetailid(false);
}

// The module stays with the caller and must live as long as the report reads its datasets. A null
// pointer leaves the report as it was.
void TfmEttemaksudRep::SeoAndmed(TdmEttemaksud* data) {
    if (!data)
        return;
    m_heads = std::make_unique<DataSetSource>(*data->quHead, QStringLiteral("quHead"));
    m_rows = std::make_unique<DataSetSource>(*data->quRead, QStringLiteral("quRead"));
    QuickRep1.setDataSource(m_heads.get());
    for (ReportDBText* t : addColumnFields(*QRBand2, m_heads.get(), headColumns(), m_headLayout)) {
        // A field starts 2 units below the top of the band and is 13 high, so it ends at 15 and
        // leaves 3 of the band's 18 units free above the lower rule.
        QRectF g = t->geometry();
        g.moveTop(px(2));
        g.setHeight(px(13));
        t->setGeometry(g);
    }
    addColumnFields(*SubDet, m_rows.get(), rowColumns(), m_rowLayout);
    // Applies the stored choice again: a SeaDetailid(true) made before this call found m_rows null
    // and could bind nothing.
    SeaDetailid(m_details);
}

void TfmEttemaksudRep::SeaDetailid(bool on) {
    m_details = on;
    // Without rows the band reads nothing and the group lines go.
    SubDet->setDataSource(on ? m_rows.get() : nullptr);
    SubDet->setEnabled(on);
    QRBand2->frame().top = on;
    QRBand2->frame().bottom = on;
}

// Must come after SeoAndmed, which would bind the groups again. The row band keeps its own source,
// so the rows of the current group can still print.
void TfmEttemaksudRep::AinultValitud() {
    QuickRep1.setDataSource(nullptr);
}

void TfmEttemaksudRep::SeaLeheVahetus(bool on) {
    QRBand2->setForceNewPage(on);
}

// --- window ------------------------------------------------------------------

TfmEttemaksud::TfmEttemaksud(zq::ui::TWindowServices& services, QWidget* owner, TKanneOpener* kanne)
    : TfmMDIBaas(services, owner)
    , m_kanne(kanne) {
    setObjectName(QStringLiteral("fmEttemaksud"));
    setWindowTitle(_("Ettemaksud"));
    // The cast relies on the base window having made a QVBoxLayout; another layout type there
    // would make it invalid.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    auto* splitter = new QSplitter(Qt::Vertical, this);
    grHead = makeReportGrid(splitter, QStringLiteral("grHead"), m_headModel);
    grRead = makeReportGrid(splitter, QStringLiteral("grRead"), m_readModel);
    splitter->addWidget(grHead);
    splitter->addWidget(grRead);
    outer->addWidget(splitter, 1);
    addOpenEntryAction(*this, *Dokument1, *grRead, QStringLiteral("mnuAvaKanne"), [this] { AvaKanne(); });
}

// m_data is destroyed before the base class, so the models must drop its datasets while these
// still exist.
TfmEttemaksud::~TfmEttemaksud() {
    m_headModel->setDataSet(nullptr);
    m_readModel->setDataSet(nullptr);
}

// Takes the module over. The models move to the new datasets before the assignment at the end
// frees the module held until then; for null they are emptied before the reset. Call RefreshData
// afterwards to read the data and choose the grid columns.
void TfmEttemaksud::SeoAndmed(std::unique_ptr<TdmEttemaksud> module) {
    if (!module) {
        m_headModel->setDataSet(nullptr);
        m_readModel->setDataSet(nullptr);
        m_data.reset();
        return;
    }
    m_headModel->setDataSet(module->quHead);
    m_readModel->setDataSet(module->dsRead->dataSet());
    // The row grid follows the row dataset the module chose for the group.
    connect(module->quHead, &zq::db::DataSet::scrolled, this, [this] {
        // followRows uses m_data unchecked, and this slot can run before the module is stored or
        // after it is dropped.
        if (m_data)
            followRows();
    });
    m_data = std::move(module);
}

void TfmEttemaksud::RefreshData() {
    if (!m_data)
        return;
    zq::util::TMyHourGlassSQL cursor;
    m_data->Uuenda();
    // An empty result ends the window. Inside an MDI area the surrounding subwindow is closed,
    // since closing the inner widget alone would leave its frame to deal with.
    if (m_data->quHead->isEmpty()) {
        zq::util::getUserDialogs().Info(_("Antud tingimustele vastab tühi aruanne"), QString());
        if (auto* frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
            frame->close();
        else
            close();
        return;
    }
    showGridColumns(*grHead, *m_data->quHead,
                    {{QStringLiteral("P_KONTO_NR"), _("Konto")},
                     {QStringLiteral("P_ALLKONTO_NR"), _("Allkonto")},
                     {QStringLiteral("ALLKONTO_NIMI"), _("Allkonto nimi")},
                     {QStringLiteral("NIMI"), _("Viide")},
                     {QStringLiteral("TASUDA"), _("Küsitud")},
                     {QStringLiteral("TASUTUD"), _("Makstud")},
                     {QStringLiteral("SALDO"), _("Saldo")},
                     {QStringLiteral("P_VAL_KOOD"), _("Val")}});
    m_data->quHead->first();
    // Called directly so that the lower grid is set up even if first() did not move the cursor and
    // no scrolled signal came.
    followRows();
}

// Needs m_data to be set; both callers check it. The model is touched only when the dataset
// differs, but the columns are set on each call, because a newly chosen dataset needs them too. A
// null or closed dataset ends the method before that.
void TfmEttemaksud::followRows() {
    zq::db::DataSet* rows = m_data->dsRead->dataSet();
    if (m_readModel->dataSet() != rows)
        m_readModel->setDataSet(rows);
    if (!rows || !rows->isActive())
        return;
    showGridColumns(*grRead, *rows,
                    {{QStringLiteral("KANDE_NR"), _("Kande nr.")},
                     {QStringLiteral("KANDE_KUUP"), _("Kande kuup.")},
                     {QStringLiteral("DOK_TYYP"), _("Dok.")},
                     {QStringLiteral("DOKUMENT"), _("Dok. nimi ja nr.")},
                     {QStringLiteral("VAL_KOOD"), _("Val  ")},
                     {QStringLiteral("D_SUM_VAL"), _("D. summa")},
                     {QStringLiteral("K_SUM_VAL"), _("K. summa")},
                     {QStringLiteral("KANDE_SELGITUS"), _("Kande selgitus")}});
}

// Does nothing unless there is a current row with a HEAD_ID field and an opener was given to the
// constructor.
void TfmEttemaksud::AvaKanne() {
    zq::db::DataSet* rows = m_data ? m_data->dsRead->dataSet() : nullptr;
    if (!rows || !rows->isActive() || rows->isEmpty() || !rows->findField(QStringLiteral("HEAD_ID")))
        return;
    if (m_kanne)
        m_kanne->ShowKanne(rows->value(QStringLiteral("HEAD_ID")).toInt(), 0);
}

bool TfmEttemaksud::AddExportData(zq::ui::TdmBaasTxtExport& module) {
    if (!m_data)
        return false;
    module.AddGrid(grRead, _("Read"), true, false, false, true);
    module.AddGrid(grHead, _("Päised"), true, false, false, true);
    return true;
}

zq::ui::TfmBaasQReport* TfmEttemaksud::CreateReport() {
    if (!m_data)
        return nullptr;
    auto report = std::make_unique<TfmEttemaksudRep>(Services());
    // Declared after the report, so the dialog is destroyed first and its plain Report pointer
    // does not outlive the object. On cancel the unique_ptr deletes the report.
    TfmDetPrint dialog(this);
    dialog.Report = report.get();
    dialog.showNaitaNullised();
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    // Binding comes first: AinultValitud below removes the group source that this call sets.
    report->SeoAndmed(m_data.get());
    report->SeaLeheVahetus(dialog.sunnitudLehevahetus());
    report->SeaDetailid(dialog.trykiDetailid());
    report->SetCompactPrint(dialog.arhiiviTrykk());
    // Either option is enough: with arhiiviTrykk chosen the explanations stretch even if
    // selgitusMitmelReal is off.
    report->SetStretchExplanations(dialog.arhiiviTrykk() || dialog.selgitusMitmelReal());
    if (dialog.trykiIndex() == 1)
        report->AinultValitud();
    report->NaitaNullised = dialog.naitaNullised();
    return report.release();
}

// The models are detached before the module is freed. With m_data null afterwards, a late
// RefreshData, AvaKanne, export or print request returns early.
void TfmEttemaksud::FormClose() {
    TfmMDIBaas::FormClose();
    if (!m_data)
        return;
    m_data->Sulge();
    m_headModel->setDataSet(nullptr);
    m_readModel->setDataSet(nullptr);
    m_data.reset();
}

} // namespace zq::statements
