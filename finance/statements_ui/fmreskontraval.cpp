/*
 * Shows the currency form of the sub-ledger by placing a grid of currency lines between the base
 * form's header and its row grid. SetData takes in the data module and connects its quResVal data
 * set to the new grid's model, and a reset of that model rebuilds the grid's columns. The
 * remaining methods are hooks of TfmReskontra for the row columns, the saved splitter and the
 * print dialog. Printing builds either a detail or a turnover report, depending on what the dialog
 * returns.
 */
#include "finance/statements_ui/fmreskontraval.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "finance/statements/dmreskontra.h"
#include "finance/statements_ui/fmpaevarprint.h"
#include "finance/statements_ui/fmreskontrarep.h"
#include "finance/statements_ui/report_grid.h"
#include "ui/framework/savecomplist.h"

#include <QSplitter>
#include <QTableView>

using zq::util::_;

namespace zq::statements {

TfmReskontraVal::TfmReskontraVal(zq::ui::TWindowServices& services, QWidget* owner, TKanneOpener* kanne)
    : TfmReskontra(services, owner, kanne) {
    setObjectName(QStringLiteral("fmReskontraVal"));
    // The header, then the currency lines with the rows below them in a
    // splitter of their own.
    currencySplitter = new QSplitter(Qt::Vertical, headRowsSplitter);
    currencySplitter->setObjectName(QStringLiteral("Splitter2"));
    grValRead = makeReportGrid(currencySplitter, QStringLiteral("grValRead"), m_valModel);
    currencySplitter->addWidget(grValRead);
    // A QSplitter takes in widgets created with it as parent, so currencySplitter already sits
    // last and index 1 is still the base's row widget. It must be fetched before the insert below,
    // after which index 1 is currencySplitter itself.
    QWidget* rows = headRowsSplitter->widget(1);
    headRowsSplitter->insertWidget(1, currencySplitter);
    currencySplitter->addWidget(rows);
    grHead->setMinimumHeight(126);
    grValRead->setMinimumHeight(126);
    connect(m_valModel, &QAbstractItemModel::modelReset, this, [this] {
        // A static_cast is enough, because SetData lets in only a TdmReskontraVal or null.
        auto* val = static_cast<TdmReskontraVal*>(data());
        if (!val || !val->quResVal->isActive())
            return;
        showGridColumns(*grValRead, *val->quResVal, currencyLineGridColumns());
        for (int c = 0; c < m_valModel->columnCount(); ++c)
            if (const zq::db::Field* f = m_valModel->fieldAt(c))
                setLayoutColumnWidth(grValRead, c, f->fieldName() == QLatin1String("VAL_KOOD") ? 24 : 90);
    });
}

TfmReskontraVal::~TfmReskontraVal() = default;

void TfmReskontraVal::SetData(TdmReskontra* data) {
    // Null is allowed and detaches the grid. A module of another type throws before the base or
    // the model has changed.
    auto* val = dynamic_cast<TdmReskontraVal*>(data);
    if (data && !val)
        throw zq::util::EZQError(QStringLiteral("TfmReskontraVal: andmemoodul ei ole valuutade reskontro"));
    TfmReskontra::SetData(data);
    // Comes after the base call, so that a model reset raised here finds the new module through
    // data().
    m_valModel->setDataSet(val ? val->quResVal : nullptr);
}

void TfmReskontraVal::layoutReadColumns() {
    // Every row has the current line's currency: the column says nothing,
    // the currency's own balance does.
    if (!data() || !data()->quResRead->isActive())
        return;
    const QList<QPair<QString, QString>> columns = {
        {QStringLiteral("KANDE_KUUP"), QString()},    {QStringLiteral("KANDE_NR"), QString()},
        {QStringLiteral("DOK_TYYP_NIMI"), QString()}, {QStringLiteral("DOK_TEG_NR"), QString()},
        {QStringLiteral("REA_SELGITUS"), QString()},  {QStringLiteral("MAKSE_KUUP"), QString()},
        {QStringLiteral("D_SUM"), QString()},         {QStringLiteral("K_SUM"), QString()},
        {QStringLiteral("SALDO"), QString()},         {QStringLiteral("D_SUM_VAL"), QString()},
        {QStringLiteral("K_SUM_VAL"), QString()},     {QStringLiteral("SALDO_VAL"), QString()}};
    showGridColumns(*grRead, *data()->quResRead, columns);
}

QTableView* TfmReskontraVal::GetMiddleGrid(QString* title) {
    if (title)
        *title = _("Valuutaread");
    return grValRead;
}

void TfmReskontraVal::RegisterSaveControls() {
    TfmReskontra::RegisterSaveControls();
    // Saved under the same name as the splitter's object name, next to whatever the base
    // registers.
    SaveList->AddComponent(currencySplitter, QStringLiteral("Splitter2"), QString());
}

void TfmReskontraVal::prepareDialog(TfmDetPrint& dialog) {
    dialog.showSummadeValik();
    dialog.showNaitaNullised();
}

std::unique_ptr<TfmReskontraPrint> TfmReskontraVal::makePrint(const TfmDetPrint& dialog) {
    // The choice of amounts matters only on the detail branch, where 1 switches the report to
    // currency amounts. Totals are filled only for the turnover report.
    if (dialog.trykiDetailid()) {
        auto detail = std::make_unique<TfmResDetRepVal>(Services());
        detail->SetData(data());
        detail->setForcedPageBreak(dialog.sunnitudLehevahetus());
        if (dialog.summadeValik() == 1)
            detail->SetSummadValuutas();
        return detail;
    }
    auto turnover = std::make_unique<TfmReskRepVal>(Services());
    turnover->SetData(data());
    fillTotals(*turnover);
    return turnover;
}

} // namespace zq::statements
