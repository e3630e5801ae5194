/*
 * Edits the tills in a modal grid whose rows belong to a session held by TdmKassaAparaadid.
 * RunKassaAparaadid opens that session, runs the window and finishes the session with the dialog's
 * result. Inside the window a row is opened, then posted or cancelled, and the dataset's state
 * changes drive which buttons are enabled. Some columns get an editor with a pick button, which
 * leads back to the window and fills the field from the pickers. Posting a row is thus only a step
 * within the session; nothing is final until Finish.
 */
#include "warehouse/sales_ui/fmkassaaparaadid.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ui/framework/grid_pick_editor.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/sales/kassaaparaadid.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

using zq::util::_;

namespace zq::sales {

namespace {

// Qt makes push buttons in a dialog auto-default, so Enter could press one of them while the user
// works in the grid; that is switched off for each button made here.
QPushButton* button(QWidget* parent, QBoxLayout* row, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

// The transaction types a till's documents may have: its sales invoices,
// cash sales and the cash box's receipts and payments.
const QStringList& tillDocTypes() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList types{QStringLiteral("MYA"), QStringLiteral("OAR"), QStringLiteral("KSO"),
                                   QStringLiteral("KVO")};
    return types;
}

// The comparison is case-sensitive, so callers pass the name in upper case, as HasPickButton and
// DBGrid1EditButtonClick do.
bool isTehLiikColumn(const QString& name) {
    return name == QLatin1String("TEHLIIK_MYYK") || name == QLatin1String("KAARDIMAKSE_TEHINGULIIK") ||
           name == QLatin1String("LAEK_TEHLIIK") || name == QLatin1String("PEAKASSAST_SISSE_TEHLIIK") ||
           name == QLatin1String("RAHA_VALJA_TEHLIIK");
}

// KAARDI_MAKSE_T_ID is not in this set although it is picked too: it goes through
// ChooseMakseTingimus, while these fields go through LookupForField. Adding it here would change
// nothing in the click handler, which tests for it earlier.
bool isBrokerColumn(const QString& name) {
    return name == QLatin1String("PART_ID") || name == QLatin1String("MAKSE_T_ID") ||
           name == QLatin1String("TARNE_T_ID") || name == QLatin1String("PANK_ID");
}

// The picked columns' cells carry the ellipsis; the others edit as typed.
class TKassaAparaadidDelegate : public zq::db::FieldItemDelegate {
public:
    TKassaAparaadidDelegate(TfmKassaAparaadid& window, zq::db::DataSetModel& model, QTableView* grid)
        : zq::db::FieldItemDelegate(grid)
        , m_window(window)
        , m_model(model)
        , m_grid(grid) {}

    // Whether a cell gets the pick button is decided by HasPickButton alone, and the click handler
    // sorts the same names into its branches. A new picked column needs both, or its button does
    // nothing.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const zq::db::Field* f = m_model.fieldAt(index.column());
        if (!f || !TfmKassaAparaadid::HasPickButton(f->fieldName()))
            return zq::db::FieldItemDelegate::createEditor(parent, option, index);
        // A plain pointer is captured instead of this, so the callback depends on the window and
        // not on the delegate.
        TfmKassaAparaadid* window = &m_window;
        return zq::ui::makeGridPickEditor(parent, f->fieldName(), m_grid, window,
                                          [window] { window->DBGrid1EditButtonClick(); });
    }

private:
    TfmKassaAparaadid& m_window;
    zq::db::DataSetModel& m_model;
    QTableView* m_grid;
};

} // namespace

TfmKassaAparaadid::TfmKassaAparaadid(TdmKassaAparaadid& tills, QWidget* owner, TKassaAparaadidPickers pickers)
    : QDialog(owner)
    , m_tills(tills)
    , m_pickers(pickers) {
    setObjectName(QStringLiteral("fmKassaAparaadid"));
    setWindowTitle(_("Kassaparaadid"));
    auto* layout = new QVBoxLayout(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_model = new zq::db::DataSetModel(&tills.quKassaAparaadid(), this);
    m_model->setReadOnly(false);
    DBGrid1->setModel(m_model);
    DBGrid1->setItemDelegate(new TKassaAparaadidDelegate(*this, *m_model, DBGrid1));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    layout->addWidget(DBGrid1);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    btLisa = button(this, row, "btLisa", _("Lisa"));
    btKustuta = button(this, row, "btKustuta", _("Kustuta"));
    btSalvestaRida = button(this, row, "btSalvestaRida", _(" Salvesta rida"));
    btLoobuReast = button(this, row, "btLoobuReast", _("Loobu reast"));
    row->addStretch();
    btLoobuJaSulge = button(this, row, "btLoobuJaSulge", _("Loobu muudatustest ja sulge"));
    btSalvestaJaSulge = button(this, row, "btSalvestaJaSulge", _("Salvesta muudatused ja sulge"));
    // The slots that work on the dataset are connected through the guard. The two closing buttons
    // below only end the dialog, with a result that RunKassaAparaadid turns into commit or
    // rollback.
    zq::ui::connectGuarded(btLisa, &QPushButton::clicked, this, &TfmKassaAparaadid::btLisaClick);
    zq::ui::connectGuarded(btKustuta, &QPushButton::clicked, this, &TfmKassaAparaadid::btKustutaClick);
    zq::ui::connectGuarded(btSalvestaRida, &QPushButton::clicked, this,
                           &TfmKassaAparaadid::btSalvestaRidaClick);
    zq::ui::connectGuarded(btLoobuReast, &QPushButton::clicked, this, &TfmKassaAparaadid::btLoobuReastClick);
    connect(btLoobuJaSulge, &QPushButton::clicked, this, &QDialog::reject);
    connect(btSalvestaJaSulge, &QPushButton::clicked, this, &QDialog::accept);
    // This source feeds no control; it exists to report the dataset's state changes to
    // UpdateButtons.
    m_source = new zq::db::DataSource(&tills.quKassaAparaadid(), this);
    zq::ui::connectGuarded(m_source, &zq::db::DataSource::stateChanged, this,
                           &TfmKassaAparaadid::UpdateButtons);
    resize(1000, 420);
    // No state change has been reported yet, so the first button state is set by hand.
    UpdateButtons();
}

TfmKassaAparaadid::~TfmKassaAparaadid() {
    // The session outlives the window: nothing of the window may hear it.
    m_source->disconnect(this);
    // The signal is cut before the dataset is detached, so nothing that detaching reports can
    // reach UpdateButtons in a half-destroyed window. The model is detached as well, because as a
    // child of the dialog it is deleted only after this body has run.
    m_source->setDataSet(nullptr);
    m_model->setDataSet(nullptr);
}

bool TfmKassaAparaadid::HasPickButton(const QString& fieldName) {
    const QString name = fieldName.toUpper();
    return isTehLiikColumn(name) || isBrokerColumn(name) || name == QLatin1String("KAARDI_MAKSE_T_ID");
}

// Works on the grid's current cell. A column whose picker is null matches no branch, so chosen
// stays invalid and the row is left untouched.
void TfmKassaAparaadid::DBGrid1EditButtonClick() {
    const QModelIndex current = DBGrid1->currentIndex();
    zq::db::Field* field = current.isValid() ? m_model->fieldAt(current.column()) : nullptr;
    if (!field)
        return;
    zq::db::QueryDataSet& t = m_tills.quKassaAparaadid();
    const QString name = field->fieldName().toUpper();
    // An invalid QVariant means that nothing was picked. Each branch sets it only on a real
    // choice, so a cancelled pick neither opens the row nor empties the field.
    QVariant chosen;
    if (isTehLiikColumn(name) && m_pickers.ladu) {
        const QString code = m_pickers.ladu->ChooseTehLiikForTypes(tillDocTypes(), m_tills.Transaction(),
                                                                   field->asString().trimmed());
        if (!code.isEmpty())
            chosen = code;
    } else if (name == QLatin1String("KAARDI_MAKSE_T_ID") && m_pickers.otsija) {
        // The chooser answers with text: "12" becomes the id 12, while an empty answer fails the
        // conversion and counts as no choice. A null field is passed on as 0, as there is no
        // current term to stand on.
        bool ok = false;
        const int id = m_pickers.otsija
                           ->ChooseMakseTingimus(QString(), &m_tills.Transaction(), QString(),
                                                 field->isNull() ? 0 : field->asInteger())
                           .trimmed()
                           .toInt(&ok);
        if (ok)
            chosen = id;
    } else if (isBrokerColumn(name) && m_pickers.otsija) {
        // The field picker puts the row in edit and writes its choice itself.
        m_pickers.otsija->LookupForField(field, QString(), false, &m_tills.Transaction());
        return;
    }
    if (!chosen.isValid())
        return;
    // A row the user has already opened is not put in edit a second time; its other changes stay
    // as they are.
    if (!t.isEditing())
        t.edit();
    field->setValue(chosen);
}

// While a row is open the two closing buttons are off, so the row must first be saved or given up.
// Without that, accepting could end the session with a row not yet posted.
void TfmKassaAparaadid::UpdateButtons() {
    const bool editing = m_tills.quKassaAparaadid().isEditing();
    btLisa->setEnabled(!editing);
    btLoobuJaSulge->setEnabled(!editing);
    btSalvestaJaSulge->setEnabled(!editing);
    btKustuta->setEnabled(editing);
    btSalvestaRida->setEnabled(editing);
    btLoobuReast->setEnabled(editing);
}

void TfmKassaAparaadid::btLisaClick() {
    m_tills.quKassaAparaadid().append();
    DBGrid1->setFocus();
}

// The grid's pending input is committed to the dataset before the post, or the last typed cell
// would be missing from the saved row. The state is tested only afterwards, and with no open row
// there is nothing to post.
void TfmKassaAparaadid::btSalvestaRidaClick() {
    m_model->commitCurrentRow();
    zq::db::QueryDataSet& t = m_tills.quKassaAparaadid();
    if (t.isEditing())
        t.post();
}

void TfmKassaAparaadid::btLoobuReastClick() {
    zq::db::QueryDataSet& t = m_tills.quKassaAparaadid();
    if (t.isEditing())
        t.cancel();
}

// A row still being inserted has never been stored, so it is dropped without a question. A stored
// row is deleted only from the Edit state and after a Yes; the default answer is No, and in other
// states the click does nothing.
void TfmKassaAparaadid::btKustutaClick() {
    zq::db::QueryDataSet& t = m_tills.quKassaAparaadid();
    if (t.state() == zq::db::DataSetState::Insert) {
        t.cancel();
        return;
    }
    if (t.state() != zq::db::DataSetState::Edit)
        return;
    zq::util::DialogQuestion q;
    q.text = _("Kas soovid kassaaparaadi süsteemist eemaldada?");
    q.caption = _("Kinnita");
    q.defaultAnswer = zq::util::DialogAnswer::No;
    if (zq::util::getUserDialogs().Ask(q) != zq::util::DialogAnswer::Yes)
        return;
    // The row as it is stored goes, not the half-typed change.
    t.cancel();
    t.deleteRecord();
}

bool RunKassaAparaadid(TdmKassaAparaadid& tills, QWidget* owner, TKassaAparaadidPickers pickers) {
    // Opened outside the try block: if this throws, the exception passes on without a call to
    // Finish.
    tills.Open();
    bool save = false;
    try {
        // The window lives only inside the try block, so its destructor has let go of the dataset
        // before Finish runs, both on the normal path and when an exception is caught.
        TfmKassaAparaadid window(tills, owner, pickers);
        save = window.exec() == QDialog::Accepted;
    } catch (...) {
        tills.Finish(false);
        throw;
    }
    // Kept outside the try block, so an exception thrown by Finish itself goes straight to the
    // caller and is not followed by a second Finish(false).
    tills.Finish(save);
    return save;
}

} // namespace zq::sales
