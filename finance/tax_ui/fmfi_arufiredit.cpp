/*
 * Edits the formulas behind the report lines in two grids, the report types above and the lines
 * below, over the datasets of one TdmFI_Aru_Yld. That module saves the changes with Salvesta or
 * drops them with Loobu, and the buttons and the question on closing lead to one of the two.
 * m_closing carries a button's decision into FormCloseQuery so that the user is not asked again.
 * Drops reach the window through an event filter, are mapped from a point to a field, and are then
 * judged and applied by the module.
 */
#include "finance/tax_ui/fmfi_arufiredit.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements_ui/report_grid.h"
#include "finance/tax/dmfi_aru_yld.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/slot_guard.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zq::tax {

using zq::util::_;

TfmFI_AruFirEdit::TfmFI_AruFirEdit(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& mainData,
                                   QWidget* owner)
    : TfmMDIBaas(services, owner)
    , m_dm(std::make_unique<TdmFI_Aru_Yld>(mainData)) {
    setObjectName(QStringLiteral("fmFI_AruFirEdit"));
    setWindowTitle(_("FI aruandesummade mappingud"));
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    FI_AruTyypGrid = zq::statements::makeReportGrid(this, QStringLiteral("FI_AruTyypGrid"), m_tyypModel);
    lblAruandesummad = new QLabel(_("  Aruandesummad:"), this);
    lblAruandesummad->setObjectName(QStringLiteral("lblAruandesummad"));
    FI_AruMainFirMuutGrid = new QTableView(this);
    FI_AruMainFirMuutGrid->setObjectName(QStringLiteral("FI_AruMainFirMuutGrid"));
    FI_AruMainFirMuutGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FI_AruMainFirMuutGrid->setEditTriggers(QAbstractItemView::DoubleClicked |
                                           QAbstractItemView::EditKeyPressed |
                                           QAbstractItemView::AnyKeyPressed);
    m_ridaModel = new zq::db::DataSetModel(FI_AruMainFirMuutGrid);
    FI_AruMainFirMuutGrid->setModel(m_ridaModel);
    zq::db::DataSetModel* rows = m_ridaModel;
    // setModel gives the view a new selection model, so this connection has to come after it. It
    // moves the dataset to the row chosen in the grid, which is the row that edits and commits
    // work on.
    connect(FI_AruMainFirMuutGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [rows](const QModelIndex& current) {
                if (current.isValid())
                    rows->setCurrentRow(current.row());
            });
    // The drop target: texts dropped on the company formula column.
    FI_AruMainFirMuutGrid->setAcceptDrops(true);
    // In a scroll area the viewport receives the drag events, so both the drop flag and the filter
    // are set on it.
    FI_AruMainFirMuutGrid->viewport()->setAcceptDrops(true);
    FI_AruMainFirMuutGrid->viewport()->installEventFilter(this);

    btSalvesta = new QPushButton(_("&Salvesta"), this);
    btSalvesta->setObjectName(QStringLiteral("btSalvesta"));
    btCancel = new QPushButton(_("Jä&ta"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btSalvesta);
    buttons->addWidget(btCancel);
    if (layout) {
        layout->addWidget(FI_AruTyypGrid, 1);
        layout->addWidget(lblAruandesummad);
        layout->addWidget(FI_AruMainFirMuutGrid, 3);
        layout->addLayout(buttons);
    }
    zq::ui::connectGuarded(btSalvesta, &QPushButton::clicked, this, &TfmFI_AruFirEdit::btSalvestaClick);
    zq::ui::connectGuarded(btCancel, &QPushButton::clicked, this, &TfmFI_AruFirEdit::btCancelClick);

    // The datasets are opened before the models receive them. The first type is selected only if
    // there is one, as an empty list has no row 0.
    m_dm->Ava();
    m_dm->AvaFirmaValemid();
    m_tyypModel->setDataSet(&m_dm->quFI_AruTyyp());
    m_ridaModel->setDataSet(&m_dm->quFI_AruMainFirMuut());
    if (!m_dm->quFI_AruTyyp().isEmpty())
        FI_AruTyypGrid->selectRow(0);
    resize(760, 520);
}

TfmFI_AruFirEdit::~TfmFI_AruFirEdit() {
    // m_dm is a member and is destroyed before the base class deletes the child grids and models,
    // so the models release its datasets here.
    zq::ui::runGuarded([this] {
        m_ridaModel->setDataSet(nullptr);
        m_tyypModel->setDataSet(nullptr);
    });
}

void TfmFI_AruFirEdit::btSalvestaClick() {
    m_ridaModel->commitCurrentRow();
    m_dm->Salvesta();
    // Must be set before close(), so that FormCloseQuery lets the window go at once.
    m_closing = true;
    close();
}

void TfmFI_AruFirEdit::btCancelClick() {
    // Drops the changes without a question, unlike closing the window by other means while changes
    // are pending.
    m_dm->Loobu();
    m_closing = true;
    close();
}

bool TfmFI_AruFirEdit::FormCloseQuery() {
    if (m_closing)
        return true;
    // A row that cannot be committed keeps the window open. The commit comes before Modified() so
    // that an edit still under way in the current row counts as a change.
    if (!m_ridaModel->commitCurrentRow())
        return false;
    if (!m_dm->Modified())
        return true;
    zq::util::DialogQuestion question;
    question.buttons = zq::util::DialogButtons::YesNoCancel;
    question.text = _("Andmeid on muudetud!\r\nKas salvestada ?");
    question.caption = windowTitle();
    // Yes saves and No discards, and both let the window close. Cancel, like any other answer,
    // keeps it open with the edits untouched.
    switch (zq::util::getUserDialogs().Ask(question)) {
    case zq::util::DialogAnswer::Yes:
        m_dm->Salvesta();
        return true;
    case zq::util::DialogAnswer::No:
        m_dm->Loobu();
        return true;
    default:
        return false;
    }
}

void TfmFI_AruFirEdit::FormClose() {
    // What was neither saved nor discarded is not kept.
    if (m_dm->isActive())
        m_dm->Loobu();
    TfmMDIBaas::FormClose();
    // Cleared so that a later close of the same window object asks its question again.
    m_closing = false;
}

// Maps a point to the field of its column, or null where there is no cell. The field says nothing
// of the row, so the drop looks the row up for itself.
zq::db::Field* TfmFI_AruFirEdit::fieldAt(const QPoint& viewportPos) {
    const QModelIndex index = FI_AruMainFirMuutGrid->indexAt(viewportPos);
    if (!index.isValid())
        return nullptr;
    return m_ridaModel->fieldAt(index.column());
}

bool TfmFI_AruFirEdit::tdtFI_AruMainFirMuutGridDragOver(const QPoint& viewportPos) {
    return m_dm->CanDropOnField(fieldAt(viewportPos));
}

bool TfmFI_AruFirEdit::tdtFI_AruMainFirMuutGridDrop(const QPoint& viewportPos, const QString& text) {
    zq::db::Field* field = fieldAt(viewportPos);
    if (!m_dm->CanDropOnField(field))
        return false;
    const QModelIndex index = FI_AruMainFirMuutGrid->indexAt(viewportPos);
    // A field's value belongs to the dataset's current row, so the row under the point is made
    // current before the text is applied. If the move fails, for instance because the row being
    // left cannot be committed, the drop ends without changing a formula.
    if (!m_ridaModel->setCurrentRow(index.row()))
        return false;
    FI_AruMainFirMuutGrid->setCurrentIndex(index);
    return m_dm->HandleDropTxtLink(*field, text);
}

bool TfmFI_AruFirEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FI_AruMainFirMuutGrid->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both event types.
            auto* e = static_cast<QDragMoveEvent*>(event);
            // Starts as false, so a drag without text is refused without asking the module.
            bool accept = false;
            if (e->mimeData()->hasText())
                zq::ui::runGuarded(
                    [&] { accept = tdtFI_AruMainFirMuutGridDragOver(e->position().toPoint()); });
            if (accept)
                e->acceptProposedAction();
            else
                e->ignore();
            // Returning true ends the handling here; otherwise the view would go on to apply its
            // own drag rules.
            return true;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            const QString text = e->mimeData()->text();
            const QPoint pos = e->position().toPoint();
            zq::ui::runGuarded([&] { tdtFI_AruMainFirMuutGridDrop(pos, text); });
            e->acceptProposedAction();
            return true;
        }
        default:
            break;
        }
    }
    return TfmMDIBaas::eventFilter(watched, event);
}

} // namespace zq::tax
