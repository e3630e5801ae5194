/*
 * Shows a modal grid of lock dates over the dataset that the ledger-side data object owns, and
 * leaves the saving and cancelling logic to that object. The dialog passes itself in as the view,
 * so the data object can call back to move the grid. Selecting a row moves the dataset, editing
 * the LUKUS_KUNI cell or pressing its button leads to PickLockDate(), and the closing paths call
 * Ok(), Cancel() or Close() on the data object before the QDialog part runs. The data object must
 * exist before the grid model, which is built on its dataset.
 */
#include "registers/autopost_ui/fmfirperlukust.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/ui/editbtn.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "ledger/autopost/firperlukust_data.h"
#include "ui/framework/grid_pick_editor.h"
#include "ui/framework/slot_guard.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace zq::util;

namespace zq::autopost {

namespace {

// The lock-date cell edits with an ellipsis button that offers the calendar.
class TFirLukkDelegate : public zq::db::FieldItemDelegate {
public:
    TFirLukkDelegate(TfmFirPerLukust& window, QTableView* grid, zq::db::DataSetModel* model)
        : zq::db::FieldItemDelegate(grid)
        , m_window(window)
        , m_grid(grid)
        , m_model(model) {}

    // Only the LUKUS_KUNI column gets the button editor; a column without a field, or with another
    // one, falls back to the base delegate's editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const zq::db::Field* f = m_model->fieldAt(index.column());
        if (!f || f->fieldName() != QStringLiteral("LUKUS_KUNI"))
            return zq::db::FieldItemDelegate::createEditor(parent, option, index);
        // The lambda captures this local pointer by value, so it does not depend on the delegate's
        // own this.
        TfmFirPerLukust* window = &m_window;
        return zq::ui::makeGridPickEditor(parent, f->fieldName(), m_grid, window,
                                          [window] { window->DBGrid1EditButtonClick(); });
    }

protected:
    // The columns the user cannot change look like buttons' faces.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base call comes first because it fills in the option, background included; a brush
        // set before it could be overwritten.
        zq::db::FieldItemDelegate::initStyleOption(option, index);
        if (const zq::db::Field* f = m_model->fieldAt(index.column()); f && f->isReadOnly())
            option->backgroundBrush = m_grid->palette().button();
    }

private:
    TfmFirPerLukust& m_window;
    QTableView* m_grid;
    zq::db::DataSetModel* m_model;
};

} // namespace

TfmFirPerLukust::TfmFirPerLukust(zq::maindata::TdmMainData& mainData, int ownModule, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                         Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("fmFirPerLukust"));
    setWindowTitle(_("Perioodide lukustamine"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(597, 222);
    // The view interface is a private base, so the conversion is only accessible inside the class.
    // Doing it here hands make_unique a pointer that is already of the interface type; passing
    // this directly would fail to compile there.
    zq::ledger::TFirPerLukustView* view = this;
    m_data = std::make_unique<zq::ledger::TFirPerLukustData>(mainData, ownModule, view);

    auto* layout = new QVBoxLayout(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_model = new zq::db::DataSetModel(&m_data->quFirLukk(), DBGrid1);
    DBGrid1->setModel(m_model);
    DBGrid1->setItemDelegate(new TFirLukkDelegate(*this, DBGrid1, m_model));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    DBGrid1->verticalHeader()->hide();
    const int charWidth = DBGrid1->fontMetrics().averageCharWidth();
    // Two characters of padding are added to the field's width: a display width of 10 with 7-pixel
    // characters gives (10 + 2) * 7 = 84 pixels. Fields with no positive width keep the default
    // column size.
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (const zq::db::Field* f = m_model->fieldAt(c); f && f->displayWidth() > 0)
            DBGrid1->setColumnWidth(c, (f->displayWidth() + 2) * charWidth);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(DBGrid1);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // The current index becomes invalid when the view has no current cell, for
                // instance after a model reset; the dataset then stays on its record.
                if (current.isValid())
                    m_model->setCurrentRow(current.row());
            });

    auto* buttons = new QHBoxLayout;
    btOk = new QPushButton(_("&OK"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    btCancel = new QPushButton(_("&Cancel"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    buttons->addStretch();
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    layout->addLayout(buttons);
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TfmFirPerLukust::btOkClick);
    zq::ui::connectGuarded(btCancel, &QPushButton::clicked, this, &TfmFirPerLukust::btCancelClick);
}

TfmFirPerLukust::~TfmFirPerLukust() = default;

// Moves the grid to the dataset's current record. Record numbers start at 1 and model rows at 0,
// so record 3 is row 2, and a record number of 0 gives row -1, which leaves the current cell
// alone. The grid takes the focus in either case.
void TfmFirPerLukust::FocusSelgitus() {
    const zq::db::Field* f = m_data->quFirLukk().findField(QStringLiteral("SELGITUS"));
    const int column = f ? m_model->columnOf(f) : -1;
    const int row = m_data->quFirLukk().recNo() - 1;
    if (column >= 0 && row >= 0)
        DBGrid1->setCurrentIndex(m_model->index(row, column));
    DBGrid1->setFocus();
}

void TfmFirPerLukust::DBGrid1EditButtonClick() {
    const QModelIndex current = DBGrid1->currentIndex();
    // The dataset has to stand on the clicked row before the date is picked. If the move is
    // refused, nothing is picked; without a current cell, the pick goes to the record the dataset
    // is already on.
    if (current.isValid() && !m_model->setCurrentRow(current.row()))
        return;
    m_data->PickLockDate();
}

void TfmFirPerLukust::btOkClick() {
    // accept() follows unconditionally, so only an exception leaving Ok() keeps the dialog open.
    m_data->Ok();
    accept();
}

// Calls QDialog::reject() and not the override below, which would run the data object's Cancel() a
// second time.
void TfmFirPerLukust::btCancelClick() {
    m_data->Cancel();
    QDialog::reject();
}

// Escape and the title bar's close button end as Cancel does.
void TfmFirPerLukust::reject() {
    zq::ui::runGuarded([this] { m_data->Cancel(); });
    QDialog::reject();
}

// Close() runs before the base handler, because QDialog's handler calls the virtual reject() on a
// visible dialog and so reaches Cancel() as well.
void TfmFirPerLukust::closeEvent(QCloseEvent* event) {
    zq::ui::runGuarded([this] { m_data->Close(); });
    QDialog::closeEvent(event);
}

void ShowFirPerLukust(zq::maindata::TdmMainData& mainData, int ownModule, QWidget* owner) {
    // The dialog frees itself when it closes.
    QPointer<TfmFirPerLukust> dialog = new TfmFirPerLukust(mainData, ownModule, owner);
    // exec() runs its own event loop, so the caller continues only after the dialog has ended. The
    // result code is dropped; callers do not learn whether OK or Cancel was chosen.
    dialog->exec();
}

} // namespace zq::autopost
