/*
 * Edits the extra print forms in a grid over a dataset that belongs to the transaction-types
 * window, so both windows work on the same records and the same pending edit. Names are typed in
 * the cell, while forms are chosen through an event filter that catches a double click or
 * Ctrl+Enter and forwards to the owner window's chooser. The selected column decides which
 * language's form is meant, so most actions start from selectedField(). Row and record are kept in
 * step in both directions, with record numbers one higher than grid rows.
 */
#include "registers/autopost_ui/fmfirtehtrykivormid.h"

#include "core/db/datasetmodel.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "registers/autopost_ui/fmfirmatehingud.h"
#include "ui/framework/slot_guard.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace zq::ledger;

namespace zq::registers {

using zq::ui::connectGuarded;
using zq::util::_;

namespace {

// Only the menu name is typed; the forms are chosen and their names follow.
class TMenuNameOnlyDelegate : public zq::db::FieldItemDelegate {
public:
    using zq::db::FieldItemDelegate::FieldItemDelegate;
    // Returning nullptr tells the view to open no editor, which keeps the other columns untyped.
    // The menu name gets the plain Qt editor, bypassing the one of FieldItemDelegate.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        if (index.data(zq::db::DataSetModel::FieldNameRole).toString() !=
            QLatin1String("TEH_LIIK_TRYKIVORM_NIMI"))
            return nullptr;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
};

} // namespace

TfmFirTehTrykiVormid::TfmFirTehTrykiVormid(QWidget* owner, TfmFirmaTehingud& firmaTehingud)
    : QDialog(owner)
    , m_owner(firmaTehingud) {
    setObjectName(QStringLiteral("fmFirTehTrykiVormid"));
    setWindowTitle(_("Täiendavad trükivormid"));
    resize(760, 300);
    auto* layout = new QVBoxLayout(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The dataset is borrowed from the owner window: it is opened here if needed, is not closed by
    // this dialog, and has to outlive it, because the model and the lambda below refer to it.
    zq::db::QueryDataSet& ds = m_owner.quFirTehTrykiVormid();
    if (!ds.isActive())
        ds.open();
    m_model = new zq::db::DataSetModel(&ds, DBGrid1);
    DBGrid1->setModel(m_model);
    DBGrid1->setItemDelegate(new TMenuNameOnlyDelegate(DBGrid1));
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Both objects need the filter: key presses arrive at the table itself, mouse events at its
    // viewport.
    DBGrid1->installEventFilter(this);
    DBGrid1->viewport()->installEventFilter(this);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [&ds](const QModelIndex& current) {
                // Row 2 corresponds to record 3. The comparison skips a move when the dataset
                // already stands there, as when btLisaClick() selects the row it has just
                // appended.
                if (current.isValid() && ds.isActive() && current.row() + 1 != ds.recNo())
                    zq::ui::runGuarded([&] { ds.setRecNo(current.row() + 1); });
            });
    layout->addWidget(DBGrid1, 1);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in the
        // grid could then click one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    btLisa = button(_("Lisa"), "btLisa");
    btKustuta = button(_("Kustuta"), "btKustuta");
    btEditTrVorm1 = button(_("Redigeeri"), "btEditTrVorm1");
    buttons->addStretch(1);
    btOk = button(QStringLiteral("OK"), "btOk");
    btCancel = button(zq::util::_("Cancel"), "btCancel");
    layout->addLayout(buttons);
    connectGuarded(btLisa, &QPushButton::clicked, this, &TfmFirTehTrykiVormid::btLisaClick);
    connectGuarded(btKustuta, &QPushButton::clicked, this, &TfmFirTehTrykiVormid::btKustutaClick);
    connectGuarded(btEditTrVorm1, &QPushButton::clicked, this, &TfmFirTehTrykiVormid::btEditTrVorm1Click);
    connectGuarded(btOk, &QPushButton::clicked, this, &TfmFirTehTrykiVormid::btOkClick);
    connectGuarded(btCancel, &QPushButton::clicked, this, &TfmFirTehTrykiVormid::btCancelClick);
    // Closing only hides the dialog; whoever created it remains responsible for deleting it.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

// Without a current cell, column 0 stands in, so an empty grid still answers with its first field.
// A column without a field gives an empty string, which fails the TRYKIVORM_ID prefix tests.
QString TfmFirTehTrykiVormid::selectedField() const {
    const int column = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().column() : 0;
    zq::db::Field* f = m_model->fieldAt(column);
    return f ? f->fieldName() : QString();
}

// The event type is tested before each cast to QKeyEvent, so short-circuiting keeps the cast from
// touching other events. Returning true swallows the event, and the grid does not react to it as
// well.
bool TfmFirTehTrykiVormid::eventFilter(QObject* watched, QEvent* event) {
    // The form columns' choose button: a double click on the cell, or Ctrl+Enter.
    const bool keyChoose = watched == DBGrid1 && event->type() == QEvent::KeyPress &&
                           (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter) &&
                           (static_cast<QKeyEvent*>(event)->modifiers() & Qt::ControlModifier);
    const bool mouseChoose = watched == DBGrid1->viewport() && event->type() == QEvent::MouseButtonDblClick;
    if ((keyChoose || mouseChoose) && selectedField().startsWith(QLatin1String("TRYKIVORM_ID"))) {
        if (mouseChoose) {
            // Selects the cell under the pointer and tests its column again, since the chooser
            // reads the language from the selected column and not from the click position.
            const QModelIndex at = DBGrid1->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (at.isValid())
                DBGrid1->setCurrentIndex(at);
            if (!selectedField().startsWith(QLatin1String("TRYKIVORM_ID")))
                return QDialog::eventFilter(watched, event);
        }
        zq::ui::runGuarded([this] { DBGrid1EditButtonClick(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfmFirTehTrykiVormid::DBGrid1EditButtonClick() {
    const auto keel = TfmFirmaTehingud::keelForExtraField(selectedField());
    // Two conditions hold here: the field must map to a language, and it must be a form id column.
    // btEditTrVorm1Click() asks only for the first, so it also accepts any other column that maps
    // to a language.
    if (!keel || !selectedField().startsWith(QLatin1String("TRYKIVORM_ID")))
        return;
    m_owner.btValiTrykivormClick(m_owner.quFirTehTrykiVormid(), *keel);
}

void TfmFirTehTrykiVormid::btLisaClick() {
    zq::db::QueryDataSet& ds = m_owner.quFirTehTrykiVormid();
    ds.append();
    DBGrid1->setFocus();
    // The choice starts in the selected form column; from the name column
    // it is the first language's form a new row needs first.
    int column = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().column() : 0;
    // The chooser does nothing outside a form id column, so a start from the name column has to be
    // redirected before it is called.
    if (!selectedField().startsWith(QLatin1String("TRYKIVORM_ID")))
        column = m_model->columnOf(ds.findField(trykivormIdField(TrykivormKeel::Esimene)));
    // The appended row's position comes from the dataset: record 4 becomes row 3. Selecting it
    // fires the row handler, which sees 3 + 1 == 4 and leaves the dataset where it is.
    const int row = ds.recNo() - 1;
    if (row >= 0 && column >= 0)
        DBGrid1->setCurrentIndex(m_model->index(row, column));
    DBGrid1EditButtonClick();
}

void TfmFirTehTrykiVormid::btKustutaClick() {
    zq::db::QueryDataSet& ds = m_owner.quFirTehTrykiVormid();
    // An empty dataset can still hold a new row that has not been posted, so emptiness alone does
    // not stop the command; it must also not be editing.
    if (!ds.isActive() || (ds.isEmpty() && !ds.isEditing()))
        return;
    if (!zq::util::getUserDialogs().askYesNo(_("Kustutame rea?"), _("Kinnita")))
        return;
    // A row still being inserted is not stored yet, so it is dropped by cancelling; an existing
    // one is deleted as a record.
    if (ds.state() == zq::db::DataSetState::Insert)
        ds.cancel();
    else
        ds.deleteRecord();
}

void TfmFirTehTrykiVormid::btEditTrVorm1Click() {
    zq::db::QueryDataSet& ds = m_owner.quFirTehTrykiVormid();
    const auto keel = TfmFirmaTehingud::keelForExtraField(selectedField());
    // Nothing to open when the column has no language or the row has no form chosen for it.
    if (!keel || !ds.isActive() || ds.value(trykivormIdField(*keel)).isNull())
        return;
    // A pending edit is posted before the owner window takes over the dataset and this dialog
    // closes. If posting throws, neither happens.
    if (ds.isEditing())
        ds.post();
    m_owner.btEditTrVorm1Click(ds, *keel);
    accept();
}

void TfmFirTehTrykiVormid::btOkClick() {
    zq::db::QueryDataSet& ds = m_owner.quFirTehTrykiVormid();
    if (ds.isEditing())
        ds.post();
    accept();
}

void TfmFirTehTrykiVormid::btCancelClick() {
    zq::db::QueryDataSet& ds = m_owner.quFirTehTrykiVormid();
    // Only the pending row or edit is dropped; rows already posted or deleted while the dialog was
    // open are not brought back here.
    if (ds.isEditing())
        ds.cancel();
    reject();
}

} // namespace zq::registers
