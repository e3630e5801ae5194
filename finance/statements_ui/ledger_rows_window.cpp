/*
 * Builds the label-and-grid window that ledger row reports share and ties its grid to a data
 * module's rows. buildRowsLayout has to run first, since the other methods use the labels and the
 * model without a null check. The header's takeRows and closeRows call showRows and releaseGrid so
 * that the model is moved off a data set before its module is freed.
 */
#include "finance/statements_ui/ledger_rows_window.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "finance/statements_ui/filter_captions.h"
#include "finance/statements_ui/report_grid.h"
#include "ui/framework/window_services.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

namespace zq::statements {

TfmLedgerRowsWindow::TfmLedgerRowsWindow(zq::ui::TWindowServices& services, QWidget* owner,
                                         TKanneOpener* kanne)
    : TfmMDIBaas(services, owner)
    , m_kanne(kanne) {}

TfmLedgerRowsWindow::~TfmLedgerRowsWindow() = default;

void TfmLedgerRowsWindow::buildRowsLayout(const QString& objectName, const QString& title,
                                          std::initializer_list<QLabel**> labels, const QString& names) {
    setObjectName(objectName);
    setWindowTitle(title);
    // The cast is unchecked: the base window's layout must already be a QVBoxLayout.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    auto* top = new QGridLayout;
    const QStringList named = names.split(u' ', Qt::SkipEmptyParts);
    // The assert works only in debug builds. Elsewhere a missing name gives an empty object name,
    // since value() tolerates an index past the end.
    Q_ASSERT(named.size() == qsizetype(labels.size()));
    int i = 0;
    for (QLabel** label : labels) {
        *label = new QLabel(this);
        (*label)->setObjectName(named.value(i));
        // Three labels a row: the fifth, i = 4, goes to row 1, column 1.
        top->addWidget(*label, i / 3, i % 3);
        ++i;
    }
    outer->addLayout(top);
    DBGrid1 = makeReportGrid(this, QStringLiteral("DBGrid1"), m_model);
    outer->addWidget(DBGrid1, 1);
    mnuAvaAlusDok = addOpenEntryAction(*this, *Dokument1, *DBGrid1, QStringLiteral("mnuAvaAlusDok"),
                                       [this] { AvaKanne(); });
}

QString TfmLedgerRowsWindow::showStateFilter(zq::db::QueryDataSet& rows) {
    const QString caption = stateAccountingFilterCaption(Services().dmMainData, rows);
    lblRRmtpFilt->setText(caption);
    return caption;
}

void TfmLedgerRowsWindow::showRows(zq::db::DataSet& rows, zq::db::DataSet& counts,
                                   std::function<void()> onCounts) {
    m_model->setDataSet(&rows);
    // Connecting does not call onCounts; it first runs at the next change. The connection ends
    // when either the counts or this window is destroyed.
    connect(&counts, &zq::db::DataSet::dataSetChanged, this, std::move(onCounts));
}

void TfmLedgerRowsWindow::releaseGrid() {
    // closeRows calls this after EndReading and before freeing the module, so the model is not
    // left pointing at freed rows.
    m_model->setDataSet(nullptr);
}

} // namespace zq::statements
