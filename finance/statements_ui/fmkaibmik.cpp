/*
 * Shows a turnover report as captions, totals and two grids, the headings above and the journal
 * rows below, and prints it in a detailed or a summary form. SetData takes the data module, ties
 * the grids to its datasets and works out whether anything but the period restricts the report.
 * RefreshData then reads the data and stores Totals, which the total labels and the summary print
 * both use. FormClose ends the reading, detaches the grids and drops the module.
 */
#include "finance/statements_ui/fmkaibmik.h"

#include "core/db/datasetmodel.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/dmkaibmik.h"
#include "finance/statements_ui/fmkaibmikdetrep.h"
#include "finance/statements_ui/fmkaibmikkoond.h"
#include "finance/statements_ui/fmpaevarprint.h"
#include "finance/statements_ui/report_grid.h"
#include "ledger/maindata/dates.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/txtexport.h"
#include "ui/framework/window_services.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::statements {

TfmKaibmik::TfmKaibmik(zq::ui::TWindowServices& services, QWidget* owner, TKanneOpener* kanne)
    : TfmMDIBaas(services, owner)
    , m_kanne(kanne) {
    buildLayout();
}

TfmKaibmik::~TfmKaibmik() = default;

// The grids' splitter is the one item added with a stretch factor, so it takes the extra height
// when the window grows while the captions and totals keep theirs.
void TfmKaibmik::buildLayout() {
    setObjectName(QStringLiteral("fmKaibmik"));
    setWindowTitle(_("Käibeandmik"));
    auto* outer = static_cast<QVBoxLayout*>(layout());
    auto* captions = new QGridLayout;
    m_selection.build(*this, *captions);
    outer->addLayout(captions);

    auto* totals = new QGridLayout;
    m_totals.build(*this, *totals, _("D. käive"), _("K. käive"));
    outer->addLayout(totals);

    splTabelid = new QSplitter(Qt::Vertical, this);
    splTabelid->setObjectName(QStringLiteral("splTabelid"));
    grHead = makeReportGrid(splTabelid, QStringLiteral("grHead"), m_headModel);
    grRead = makeReportGrid(splTabelid, QStringLiteral("grRead"), m_readModel);
    splTabelid->addWidget(grHead);
    splTabelid->addWidget(grRead);
    outer->addWidget(splTabelid, 1);

    mnuAvaKanne =
        addOpenEntryAction(*this, *Dokument1, *grRead, QStringLiteral("mnuAvaKanne"), [this] { AvaKanne(); });
}

void TfmKaibmik::SetData(TdmKaibmik* data) {
    if (!data) {
        m_data.release();
        return;
    }
    // Stored first, because writeCaptions and computeUnfiltered both read the module through
    // m_data.
    m_data.reset(data);
    m_headModel->setDataSet(data->quKaibmikPais);
    m_readModel->setDataSet(data->quKaibmikRead);
    writeCaptions();
    computeUnfiltered();
}

void TfmKaibmik::writeCaptions() {
    m_data->RRmtpFilt = m_selection.show(Services().dmMainData, *m_data->quKaibmikPais);
}

// Starts from true and stops at the first parameter that restricts more than the period. Null
// values do not count, nor do the two period dates.
void TfmKaibmik::computeUnfiltered() {
    // Only the period restricts: every row of the journal is in the report,
    // so its period balance must come to zero.
    Unfiltered = true;
    for (const QString& name : TdmKaibmik::paisParamNames()) {
        const QVariant value = m_data->param(name);
        if (value.isNull() || name == QLatin1String("P_KUUP_ALG") || name == QLatin1String("P_KUUP_LOPP"))
            continue;
        // These two are flags, and zero means they are off: P_PROJ_NULL = 0 leaves the report
        // unfiltered, P_PROJ_NULL = 1 does not.
        if ((name == QLatin1String("P_LEP_NULL") || name == QLatin1String("P_PROJ_NULL")) &&
            value.toInt() == 0)
            continue;
        Unfiltered = false;
        return;
    }
}

// Reads the data again and returns to the record the user was on. The position is taken before
// StartReading, while the old result may still be open; a closed dataset gives 0.
void TfmKaibmik::RefreshData() {
    if (!m_data)
        return;
    zq::util::TMyHourGlassSQL cursor;
    zq::db::QueryDataSet& pais = *m_data->quKaibmikPais;
    const int position = pais.isActive() ? pais.recNo() : 0;
    m_data->StartReading();
    const std::optional<TBalanceTotals> totals =
        openTurnoverLines(*this, pais, [&] { pais.setRecNo(position < 1 ? 1 : position); });
    // Without totals the method stops here, so Totals and the labels keep their former values.
    if (!totals)
        return;
    Totals = *totals;
    writeTotals();
    pais.first();
    // Positions 0 and 1 need no move after first(); with position 7 the cursor goes on to record
    // 7. Controls are enabled last, once the cursor is in place.
    if (position > 1)
        pais.setRecNo(position);
    pais.enableControls();
}

void TfmKaibmik::writeTotals() {
    m_totals.show(Totals);
    QLabel* lbPSKokku = m_totals.periodTotal();
    // Compared at two decimals, so a remainder of 0.004 counts as balanced and 0.01 does not. A
    // filtered report is not marked, as a part of the journal need not balance.
    const bool unbalanced = Unfiltered && Totals.PSKokku().rescaled(2) != zq::Decimal();
    QFont font = lbPSKokku->font();
    // Font and colour are set in both cases, so a warning from an earlier refresh disappears once
    // the balance is zero.
    font.setBold(unbalanced);
    lbPSKokku->setFont(font);
    QPalette palette = lbPSKokku->palette();
    palette.setColor(QPalette::WindowText,
                     unbalanced ? QColor(Qt::red) : this->palette().color(QPalette::WindowText));
    lbPSKokku->setPalette(palette);
}

void TfmKaibmik::AvaKanne() {
    showEntryOfRow(m_readModel->dataSet(), m_kanne);
}

// Offers no extra grid: with null returned, AddExportData goes straight from the rows to the
// headings.
QTableView* TfmKaibmik::GetExtraExportGrid(QString& caption) {
    caption.clear();
    return nullptr;
}

bool TfmKaibmik::AddExportData(zq::ui::TdmBaasTxtExport& module) {
    if (!m_data)
        return false;
    module.AddDataSet(m_data->quKaibmikRead, _("Read"), false, false, false);
    QString caption;
    if (QTableView* extra = GetExtraExportGrid(caption))
        module.AddGrid(extra, caption, true, false, true, true);
    module.AddGrid(grHead, _("Päised"), true, false, true, true);
    return true;
}

bool TfmKaibmik::CanPrint() {
    return true;
}

zq::ui::TfmBaasQReport* TfmKaibmik::CreateReport() {
    return createPrint(false);
}

// With currency true the dialog also offers the choice of amounts, and the Val forms are used in
// place of the plain ones. Gives null without an open heading dataset or when the dialog is
// cancelled; otherwise the caller receives the report through release().
zq::ui::TfmBaasQReport* TfmKaibmik::createPrint(bool currency) {
    if (!m_data || !m_data->quKaibmikPais->isActive())
        return nullptr;
    TfmDetPrint dialog(this, &Services());
    dialog.showNaitaNullised();
    if (currency)
        dialog.showSummadeValik();
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    // The options every form takes alike.
    const auto common = [&dialog](auto& report) {
        if (zq::ui::TfmBaasQReport* chosen = dialog.OwnReport())
            report.TakePrinterSetup(*chosen);
        report.SetArhiiviTrykk(dialog.arhiiviTrykk());
        if (dialog.trykiIndex() == 1)
            report.DetachMaster();
        report.NaitaNullised = dialog.naitaNullised();
        report.SetSelgitusMitmelReal(dialog.selgitusMitmelReal());
    };
    if (dialog.trykiDetailid()) {
        std::unique_ptr<TfmKaibmikDetRep> report;
        if (currency) {
            auto val = std::make_unique<TfmKaibmikDetRepVal>(Services());
            val->SetData(m_data.get());
            // ShowCurrencyAmounts is called through the Val type, so the object moves into the
            // general pointer only after this.
            if (dialog.summadeValik() == 1)
                val->ShowCurrencyAmounts();
            report = std::move(val);
        } else {
            report = std::make_unique<TfmKaibmikDetRep>(Services());
            report->SetData(m_data.get());
        }
        report->setForcedPageBreak(dialog.sunnitudLehevahetus());
        common(*report);
        return report.release();
    }
    std::unique_ptr<TfmKaibmikKoond> report = currency ? std::make_unique<TfmKaibmikKoondVal>(Services())
                                                       : std::make_unique<TfmKaibmikKoond>(Services());
    report->SetData(m_data.get());
    // The summary takes the totals of the last successful RefreshData; they are not worked out
    // again here.
    report->Totals = Totals;
    common(*report);
    return report.release();
}

bool TfmKaibmik::ExportPDF(const QString& fileName, bool forMail) {
    const bool written = TfmMDIBaas::ExportPDF(fileName, forMail);
    // If the heading dataset still has its controls disabled after the export, they are enabled
    // again so that the grid follows the data. The base class's result is returned unchanged.
    if (m_data && m_data->quKaibmikPais->controlsDisabled())
        m_data->quKaibmikPais->enableControls();
    return written;
}

// The models let go of the datasets before the module is dropped. The check on m_data lets the
// method run without a module or a second time.
void TfmKaibmik::FormClose() {
    TfmMDIBaas::FormClose();
    if (m_data) {
        m_data->EndReading();
        m_headModel->setDataSet(nullptr);
        m_readModel->setDataSet(nullptr);
        m_data.reset();
    }
}

} // namespace zq::statements
