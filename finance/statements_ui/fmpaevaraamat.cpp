/*
 * Shows the day book's entries in a grid under captions of the conditions they were read with, and
 * hands the same data module on to export and print. SetDataModule connects the module's datasets
 * and writes the captions from the query's parameters; RefreshData then opens the entries. Print,
 * Preview and ExportPDF go through withRows, which holds the detail rows and totals open while the
 * base class does the work. CreateReport asks for the print options and builds the report on the
 * same datasets.
 */
#include "finance/statements_ui/fmpaevaraamat.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/dmpaevaraamat.h"
#include "finance/statements_ui/filter_captions.h"
#include "finance/statements_ui/fmpaevareport.h"
#include "finance/statements_ui/fmpaevarprint.h"
#include "finance/statements_ui/report_grid.h"
#include "ledger/maindata/dates.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/txtexport.h"
#include "ui/framework/window_services.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

using zq::util::_;

namespace zq::statements {

TfmPaevaraamat::TfmPaevaraamat(zq::ui::TWindowServices& services, QWidget* owner,
                               std::unique_ptr<TdmPaevaraamat> module, TKanneOpener* kanne)
    : TfmLedgerRowsWindow(services, owner, kanne) {
    // The labels have to exist first, since SetDataModule writes the captions into them at once.
    buildLayout();
    if (module)
        SetDataModule(std::move(module));
}

// Defined here, where TdmPaevaraamat is a complete type, because the unique_ptr member has to
// delete it and the header only declares the class.
TfmPaevaraamat::~TfmPaevaraamat() = default;

void TfmPaevaraamat::buildLayout() {
    // The label pointers and the object names are two lists in the same order, fifteen of each; a
    // label added, removed or moved in one needs the same change in the other.
    buildRowsLayout(QStringLiteral("fmPaevaraamat"), _("Päevaraamat"),
                    {&lbKuupaev, &lbKandeNr, &lbDokTyyp, &lbDokNr, &lbProjekt, &lbKoostatud, &lbKoostaja,
                     &lbLeping, &lbKMKood, &lbRiik, &lblRRmtpFilt, &lbPVKlass, &lbEsitusVal, &lbKonto,
                     &lbKandeid},
                    QStringLiteral("lbKuupaev lbKandeNr lbDokTyyp lbDokNr lbProjekt lbKoostatud lbKoostaja "
                                   "lbLeping lbKMKood lbRiik lblRRmtpFilt lbPVKlass lbEsitusVal lbKonto "
                                   "lbKandeid"));
}

void TfmPaevaraamat::SetDataModule(std::unique_ptr<TdmPaevaraamat> owned) {
    if (!owned)
        return;
    // The references are taken before the call because owned gives up the module there. They refer
    // to the datasets, not to the pointer, so the move leaves them valid.
    zq::db::DataSet& rows = *owned->quPaevaraamat;
    zq::db::DataSet& count = *owned->quKandeid;
    TdmPaevaraamat* module = takeRows(m_data, std::move(owned), rows, count, [this] { updateCount(); });
    lbEsitusVal->setText(_("Esitusvaluuta: ") + module->esitusValuuta());
    writeHeading();
}

void TfmPaevaraamat::writeHeading() {
    zq::db::QueryDataSet& q = *m_data->quPaevaraamat;
    using namespace zq::ledger;
    SetLabelParamRangeAll(*lbKuupaev, q, _("Kuupäev"), QStringLiteral("P_KUUP_ALG"),
                          QStringLiteral("P_KUUP_LOPP"));
    SetLabelParamRangeAll(*lbKandeNr, q, _("Kande nr"), QStringLiteral("P_KNR_ALG"),
                          QStringLiteral("P_KNR_LOPP"));
    // A type of spaces only counts as no condition and gives the caption for all document types.
    const QString dokTyyp = q.param(QStringLiteral("P_DOK_TYYP")).toString().trimmed();
    lbDokTyyp->setText(dokTyyp.isEmpty() ? _("Kõik dok. tüübid") : dokTyyp);
    SetLabelParamRange(*lbDokNr, q, _("nr"), QStringLiteral("P_DOK_NR_ALG"), QStringLiteral("P_DOK_NR_LOPP"));
    SetLabelParamRange(*lbKonto, q, _("Konto"), QStringLiteral("P_KONTO_ALG"),
                       QStringLiteral("P_KONTO_LOPP"));
    SetLabelParamRangeAll(*lbKoostatud, q, _("Kanded koostatud"), QStringLiteral("P_MADE_ALG"),
                          QStringLiteral("P_MADE_LOPP"));
    SetLabelParamValue(*lbKoostaja, q, _("Kannete koostaja"), QStringLiteral("P_MADE_BY"));
    showDimensionCaptions(DimensionLabels<QLabel>{.projekt = lbProjekt,
                                                  .leping = lbLeping,
                                                  .kmKood = lbKMKood,
                                                  .riik = lbRiik,
                                                  .pvKlass = lbPVKlass},
                          q, [](QLabel& l, const QString& text) { l.setText(text); });
    // The report's heading prints this text from the module, so a change here also changes the
    // print.
    m_data->RRmtpFilt = showStateFilter(q);
}

// Without a module, or while the count query is closed, the number stays blank instead of showing
// 0, as no count is known then.
void TfmPaevaraamat::updateCount() {
    zq::db::QueryDataSet* count = m_data ? m_data->quKandeid : nullptr;
    const QString n =
        count && count->isActive() ? count->value(QStringLiteral("KANNETE_ARV")).toString() : QString();
    lbKandeid->setText(_("Kandeid:") + QLatin1Char(' ') + n);
}

void TfmPaevaraamat::RefreshData() {
    if (!m_data)
        return;
    zq::util::TMyHourGlassSQL cursor;
    m_data->StartReading();
    m_data->quPaevaraamat->open();
    // The layout's widths of the type, number and explanation columns, once
    // the open has made the grid's columns.
    for (const auto& [name, width] : {std::pair{"DOK_TYYP", 52}, {"DOK_TEG_NR", 60}, {"KANDE_SELGITUS", 442}})
        if (zq::db::Field* f = m_data->quPaevaraamat->findField(QLatin1String(name));
            f && m_model->columnOf(f) >= 0)
            setLayoutColumnWidth(DBGrid1, m_model->columnOf(f), width);
    updateCount();
}

// Opens the entry of the current row by its HEAD_ID. A closed or empty list has no such row, and
// without an opener nothing happens.
void TfmPaevaraamat::AvaKanne() {
    zq::db::DataSet* heads = m_model->dataSet();
    if (!heads || !heads->isActive() || heads->isEmpty() || !heads->findField(QStringLiteral("HEAD_ID")))
        return;
    if (m_kanne)
        m_kanne->ShowKanne(heads->value(QStringLiteral("HEAD_ID")).toInt(), 0);
}

bool TfmPaevaraamat::AddExportData(zq::ui::TdmBaasTxtExport& module) {
    if (!m_data)
        return false;
    module.AddDataSet(m_data->quPaevaRead, _("Read"), false, false, true);
    module.AddGrid(DBGrid1, _("Päised"), true, false, false, true);
    return true;
}

// Gives back the action's result, void included. The closer's destructor closes both datasets
// after the result is worked out, and also when the second open or the action throws. The return
// type is deduced, so this definition has to stand above its callers.
template <class Action> auto TfmPaevaraamat::withRows(Action&& action) {
    struct Closer {
        TdmPaevaraamat* data;
        ~Closer() {
            if (data) {
                data->quPaevaRead->close();
                data->quKokku->close();
            }
        }
    } closer{m_data.get()};
    // Without a module nothing is opened, yet the action still runs; CreateReport then gives null.
    if (m_data) {
        m_data->quPaevaRead->open();
        m_data->quKokku->open();
    }
    return action();
}

void TfmPaevaraamat::Print(int count) {
    withRows([&] { TfmMDIBaas::Print(count); });
}

void TfmPaevaraamat::Preview() {
    withRows([&] { TfmMDIBaas::Preview(); });
}

bool TfmPaevaraamat::ExportPDF(const QString& fileName, bool forMail) {
    return withRows([&] { return TfmMDIBaas::ExportPDF(fileName, forMail); });
}

zq::ui::TfmBaasQReport* TfmPaevaraamat::CreateReport() {
    if (!m_data)
        return nullptr;
    // The unique_ptr frees the report when the dialog is cancelled; release at the end hands it to
    // the caller. The dialog is declared later and so destroyed first, while its Report pointer
    // still holds.
    auto report = std::make_unique<TfmPaevaReport>(Services());
    TfmPaevarPrint dialog(this);
    dialog.Report = report.get();
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    report->SetDataModule(m_data.get());
    const bool archive = dialog.arhiiviTrykk();
    report->SetArhiiviTrykk(archive);
    // Has to follow SetDataModule, which sets the master source that this takes away again.
    if (dialog.trykiIndex() == 1)
        report->DetachMaster();
    // The archive print stretches the explanations even when the dialog's own choice for them is
    // off.
    report->SetStretchExplanations(archive || dialog.selgitusMitmelReal());
    return report.release();
}

void TfmPaevaraamat::FormClose() {
    closeRows(m_data);
}

} // namespace zq::statements
