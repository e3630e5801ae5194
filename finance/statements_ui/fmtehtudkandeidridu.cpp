/*
 * Builds the report's query from the two dates, binds its parameters and sums its rows into two
 * labels above the base window's content. BuildReportSQL stores the parameters that
 * SetReportParams binds later, so the SQL has to be built first. Once the query opens, its
 * afterOpen hook computes the totals.
 */
#include "finance/statements_ui/fmtehtudkandeidridu.h"

#include "core/db/querydataset.h"
#include "core/util/date_text.h"
#include "core/util/translation.h"
#include "finance/statements/dmkandestat.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::statements {

TfmTehtudKandeidRidu::TfmTehtudKandeidRidu(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmLihtAruBaas(services, owner) {
    setObjectName(QStringLiteral("fmTehtudKandeidRidu"));
    setWindowTitle(_("Perioodil tehtud kandeid / kanderidu"));
    auto* panel = new QHBoxLayout;
    panel->addWidget(new QLabel(_("  Kokku:"), this));
    lblKandeidKokku = new QLabel(this);
    lblKandeidKokku->setObjectName(QStringLiteral("lblKandeidKokku"));
    lblKandeRiduKokku = new QLabel(this);
    lblKandeRiduKokku->setObjectName(QStringLiteral("lblKandeRiduKokku"));
    panel->addWidget(lblKandeidKokku);
    panel->addWidget(lblKandeRiduKokku);
    panel->addStretch();
    // The cast relies on the base constructor having installed a QVBoxLayout; index 0 puts the
    // totals above what it already holds.
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, panel);
    quAruanne->afterOpen = [this](zq::db::DataSet& ds) { quAruanneAfterOpen(ds); };
}

void TfmTehtudKandeidRidu::BuildReportSQL(QStringList& statementLines) {
    const TTehtudKandeidRiduSql built = TehtudKandeidRiduSql(AlgusKuup, LoppKuup);
    statementLines = QStringList{built.sql};
    m_params = built.params;
}

void TfmTehtudKandeidRidu::SetReportParams() {
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it)
        quAruanne->setParam(it.key(), it.value());
    lbAruParams->clear();
    lbAruParams->addItem(_("Alates: ") + zq::util::DateText(AlgusKuup));
    lbAruParams->addItem(_("Kuni: ") + zq::util::DateText(LoppKuup));
}

// Both sums restart at each open, so a refresh does not add to the old ones. Rows of 3 entries
// with 10 lines and 2 with 5 give 5 and 15; an empty result shows 0 and 0.
void TfmTehtudKandeidRidu::quAruanneAfterOpen(zq::db::DataSet& ds) {
    KandeidKokku = 0;
    KandeRiduKokku = 0;
    if (!ds.isEmpty()) {
        ds.disableControls();
        for (ds.first(); !ds.eof(); ds.next()) {
            KandeidKokku += ds.value(QStringLiteral("KANDED_COUNT")).toInt();
            KandeRiduKokku += ds.value(QStringLiteral("READ_COUNT")).toInt();
        }
        // The loop leaves the cursor past the last row, so it is moved back before the controls
        // follow it again.
        ds.first();
        ds.enableControls();
    }
    lblKandeidKokku->setText(_("kandeid: ") + QString::number(KandeidKokku));
    lblKandeRiduKokku->setText(_("kanderidu: ") + QString::number(KandeRiduKokku));
}

} // namespace zq::statements
