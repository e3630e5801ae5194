/*
 * Runs the general ledger window from a data module that it receives ready-made and then owns.
 * SetData binds the module to the grid, the counts and the heading; RefreshData reads the rows and
 * adjusts the columns and counts to them. Export and printing work on the same module, so they use
 * the rows behind the grid. Until SetData has been called there is no module, and refresh, export
 * and printing then do nothing.
 */
#include "finance/statements_ui/fmpearaamat.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/dmpearaamat.h"
#include "finance/statements_ui/filter_captions.h"
#include "finance/statements_ui/fmpearreport.h"
#include "finance/statements_ui/report_grid.h"
#include "ledger/maindata/dates.h"
#include "ui/framework/fmbaasprintsetup.h"
#include "ui/framework/txtexport.h"
#include "ui/framework/window_services.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

using zq::util::_;

namespace zq::statements {

TfmPearaamat::TfmPearaamat(zq::ui::TWindowServices& services, QWidget* owner, TKanneOpener* kanne)
    : TfmLedgerRowsWindow(services, owner, kanne) {
    buildLayout();
}

// The module is left unnamed and unused; the call goes on to the other constructor, so m_data is
// still null afterwards.
TfmPearaamat::TfmPearaamat(zq::ui::TWindowServices& services, QWidget* owner, const TdmPearaamat&,
                           TKanneOpener* kanne)
    : TfmPearaamat(services, owner, kanne) {}

// Defined here rather than in the header, where TdmPearaamat is only declared: unique_ptr needs
// the complete type to delete it.
TfmPearaamat::~TfmPearaamat() = default;

void TfmPearaamat::buildLayout() {
    // The pointers and the names are two parallel lists of 13 and must keep the same order; a
    // label added to one needs its name at the same place in the other.
    buildRowsLayout(QStringLiteral("fmPearaamat"), _("Pearaamat"),
                    {&lbKuupaev, &lbKonto, &lbAllkonto, &lbProjekt, &lbValuuta, &lbLeping, &lbKMKood, &lbRiik,
                     &lblRRmtpFilt, &lbPVKlass, &lbEsitusVal, &lbKandeid, &lbKanderidu},
                    QStringLiteral("lbKuupaev lbKonto lbAllkonto lbProjekt lbValuuta lbLeping lbKMKood "
                                   "lbRiik lblRRmtpFilt lbPVKlass lbEsitusVal lbKandeid lbKanderidu"));
    updateCounts();
}

void TfmPearaamat::SetData(std::unique_ptr<TdmPearaamat> owned) {
    if (!owned)
        return;
    // Both references are taken before the move, while owned still points to the module. They stay
    // valid because the move passes on the pointer and leaves the module where it is.
    zq::db::DataSet& rows = *owned->quPearaamat;
    zq::db::DataSet& counts = *owned->quKandeidRidu;
    takeRows(m_data, std::move(owned), rows, counts, [this] { updateCounts(); });
    // Has to follow takeRows, since it reads the query through m_data.
    writeHeading();
}

void TfmPearaamat::writeHeading() {
    zq::db::QueryDataSet& q = *m_data->quPearaamat;
    using namespace zq::ledger;
    showDimensionCaptions(DimensionLabels<QLabel>{.esitusVal = lbEsitusVal,
                                                  .kuupaev = lbKuupaev,
                                                  .konto = lbKonto,
                                                  .allkonto = lbAllkonto,
                                                  .valuuta = lbValuuta,
                                                  .projekt = lbProjekt,
                                                  .leping = lbLeping,
                                                  .kmKood = lbKMKood,
                                                  .riik = lbRiik,
                                                  .pvKlass = lbPVKlass},
                          q, [](QLabel& l, const QString& text) { l.setText(text); });
    // The caption is kept in the module too, which CreateReport later passes to the report.
    m_data->RRmtpFilt = showStateFilter(q);
}

// The running balance in currency means something only within one
// currency: without a currency condition its column is hidden.
void TfmPearaamat::showColumns() {
    QList<QPair<QString, QString>> columns;
    for (const char* name :
         {"KANDE_KUUP", "KANDE_NR", "DOK_TYYP", "DOK_TEG_NR", "REA_SELGITUS", "KONTO_NR", "ALLKONTO_NR",
          "D_SUM", "K_SUM", "SALDO", "D_SUM_VAL", "K_SUM_VAL", "SALDO_VAL", "VAL_KOOD"})
        columns.append({QString::fromLatin1(name), QString()});
    // A code of spaces only counts as no currency. Then 13 of the 14 columns remain; with "EUR"
    // all 14 are shown.
    if (m_data->param(QStringLiteral("P_VAL_KOOD")).toString().trimmed().isEmpty())
        columns.removeIf([](const auto& c) { return c.first == QLatin1String("SALDO_VAL"); });
    showGridColumns(*DBGrid1, *m_data->quPearaamat, columns);
}

// Also called from the constructor, before there is a module, and with a query that is not open:
// the captions then stand without a number. With 12 entries the first label reads "Kandeid: 12".
void TfmPearaamat::updateCounts() {
    zq::db::QueryDataSet* counts = m_data ? m_data->quKandeidRidu : nullptr;
    const bool open = counts && counts->isActive();
    lbKandeid->setText(_("Kandeid:") + QLatin1Char(' ') +
                       (open ? counts->value(QStringLiteral("KANNETE_ARV")).toString() : QString()));
    lbKanderidu->setText(_("Kanderidu:") + QLatin1Char(' ') +
                         (open ? counts->value(QStringLiteral("KANDERIDADE_ARV")).toString() : QString()));
}

// Only the row query is opened here; the counts are shown if their query is active by then. The
// columns are chosen again at every refresh, so a changed currency condition takes effect.
void TfmPearaamat::RefreshData() {
    if (!m_data)
        return;
    zq::util::TMyHourGlassSQL cursor;
    m_data->StartReading();
    m_data->quPearaamat->open();
    showColumns();
    updateCounts();
}

void TfmPearaamat::AvaKanne() {
    showEntryOfRow(m_model->dataSet(), m_kanne);
}

bool TfmPearaamat::AddExportData(zq::ui::TdmBaasTxtExport& module) {
    if (!m_data)
        return false;
    // The module keeps ownership of the data set, so it must stay alive while the export uses it.
    module.AddDataSet(m_data->quPearaamat, windowTitle(), false, false, true);
    return true;
}

zq::ui::TfmBaasQReport* TfmPearaamat::CreateReport() {
    if (!m_data)
        return nullptr;
    // Owned here until the end, so a cancelled dialog frees the report. The dialog is declared
    // later and is thus destroyed first, while its Report pointer is still valid.
    auto report = std::make_unique<TfmPearReport>(Services());
    zq::ui::TfmBaasPrintSetup dialog(this, &Services());
    dialog.Report = report.get();
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    // The data and options are set only after the dialog is accepted. The caller takes over the
    // report, but m_data stays with the window and must outlive the report's use of it.
    report->SetData(m_data.get());
    report->SetArhiiviTrykk(dialog.arhiiviTrykk());
    report->SetSelgitusMitmelReal(dialog.selgitusMitmelReal());
    return report.release();
}

void TfmPearaamat::FormClose() {
    // Gets the owning pointer itself, the counterpart of takeRows in SetData.
    closeRows(m_data);
}

} // namespace zq::statements
