/*
 * Shows the setup parameters dataset in a grid and lets the user add, delete and edit rows, or
 * only view them when read-only. ShowSetupParams reopens the dataset, decides on read-only by role
 * and runs the dialog modally. The dataset belongs to the main data module, so the constructor
 * only binds a model to it and the destructor takes its hooks off again. Edits and deletions
 * gather in the dataset's transaction until OK commits them or Cancel, Esc or the close button
 * rolls them back. When a list of secrets is given, text hooks on the string value field put a
 * mask between the stored value and the grid.
 */
#include "shell/common/fmsetupparams.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/dlgdbmemoedit.h"
#include "ui/framework/slot_guard.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zq::shell {

using zq::util::_;

namespace {

// The same constant is shown and compared against, so the two hooks must keep sharing it. Its
// length is fixed and says nothing about the length of the value behind it.
const QString kMask = QStringLiteral("********");
const QString kMemo = QStringLiteral("PARAM_MEMO_VALUE");

// The grid's columns in order with their captions; the memo's caption is its name.
struct ParamColumn {
    const char* field;
    const char* caption;
};
// The order here is the grid's column order, and the memo column's number is found from it:
// PARAM_MEMO_VALUE is the seventh entry, so index 6. Captions are kept untranslated and pass
// through _() when the dialog is built.
constexpr ParamColumn kColumns[] = {
    {"PARAM_NAME", "Nimi"},
    {"PARAM_INT_VALUE", "Integer"},
    {"PARAM_NUM_VALUE", "Float"},
    {"PARAM_STR_VALUE", "String"},
    {"PARAM_DATE_VALUE", "Kuupäev"},
    {"PARAM_COMMENT", "Selgitus"},
    {"PARAM_MEMO_VALUE", "PARAM_MEMO_VALUE"},
};

// The memo column is edited in its own dialog, never in the cell.
class MemoCellDelegate : public zq::db::FieldItemDelegate {
public:
    using zq::db::FieldItemDelegate::FieldItemDelegate;
    // With no editor returned the view opens nothing in the cell; the constructor's double-click
    // handler opens the memo dialog instead.
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override {
        return nullptr;
    }
};

} // namespace

// The dataset must already be open, as ShowSetupParams leaves it. secrets may be null, which means
// no masking; otherwise it is kept as a plain pointer and must outlive the dialog.
TfmSetupParams::TfmSetupParams(zq::maindata::TdmMainData& mainData, bool readOnly, QWidget* owner,
                               const TSetupParamSecrets* secrets)
    : QDialog(owner)
    , m_mainData(mainData)
    , m_readOnly(readOnly)
    , m_secrets(secrets) {
    setObjectName(QStringLiteral("fmSetupParams"));
    setWindowTitle(_("Parameetrid"));
    resize(760, 420);
    auto* outer = new QVBoxLayout(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    QStringList fields;
    for (const ParamColumn& c : kColumns)
        fields << QString::fromLatin1(c.field);
    m_model = new zq::db::DataSetModel(DBGrid1);
    m_model->setRequestedFields(fields);
    m_model->setReadOnly(m_readOnly);
    // The hooks go on before the model gets the dataset, so no secret is drawn unmasked first.
    installSecretMask();
    for (const ParamColumn& c : kColumns)
        if (zq::db::Field* f = params().findField(QString::fromLatin1(c.field)))
            f->setDisplayLabel(_(c.caption));
    m_model->setDataSet(&params());
    DBGrid1->setModel(m_model);
    DBGrid1->setItemDelegate(new zq::db::FieldItemDelegate(DBGrid1));
    const int memoColumn = fields.indexOf(kMemo);
    DBGrid1->setItemDelegateForColumn(memoColumn, new MemoCellDelegate(DBGrid1));
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    if (m_readOnly)
        DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // setModel() gives the view a new selection model, so this connection has to come after it. It
    // moves the dataset to the clicked row, which the delete and memo buttons then act on.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    zq::ui::runGuarded([&] { m_model->setCurrentRow(current.row()); });
            });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this, memoColumn](const QModelIndex& index) {
        if (index.column() == memoColumn)
            zq::ui::runGuarded([&] { DBGrid1EditButtonClick(); });
    });
    outer->addWidget(DBGrid1, 1);
    auto* buttons = new QHBoxLayout;
    auto button = [&](QPushButton*& b, const char* name, const char* caption,
                      void (TfmSetupParams::*slot)()) {
        b = new QPushButton(_(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // A QDialog's push buttons are auto-default unless told otherwise, and Enter pressed while
        // editing in the grid could then click one of them.
        b->setAutoDefault(false);
        zq::ui::connectGuarded(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    button(btLisa, "btLisa", "Lisa", &TfmSetupParams::btLisaClick);
    button(btKustuta, "btKustuta", "Kustuta", &TfmSetupParams::btKustutaClick);
    button(btMemo, "btMemo", "...", &TfmSetupParams::DBGrid1EditButtonClick);
    buttons->addStretch(1);
    button(btOk, "btOk", "OK", &TfmSetupParams::btOkClick);
    button(btCancel, "btCancel", "Cancel", &TfmSetupParams::btCancelClick);
    outer->addLayout(buttons);
    // The memo button stays enabled when read-only, since its dialog is passed the same flag and
    // can still show the text.
    btLisa->setEnabled(!m_readOnly);
    btKustuta->setEnabled(!m_readOnly);
}

TfmSetupParams::~TfmSetupParams() {
    // The dataset belongs to the main data module and outlives the editor.
    for (const QString& name : {QStringLiteral("PARAM_STR_VALUE")})
        if (zq::db::Field* f = params().findField(name)) {
            // The hooks hold the secrets pointer and sit on a field that lives on, so left in
            // place they would be called after the dialog and perhaps the secrets are gone.
            f->onGetText = nullptr;
            f->onSetText = nullptr;
        }
    // The model is the grid's child and goes with it, while this object's members still exist.
    // Deleting a child also removes it from its parent, so QDialog does not delete it twice.
    delete DBGrid1;
}

zq::db::QueryDataSet& TfmSetupParams::params() const {
    return m_mainData.settings().quSetupParams();
}

// A secret shows as a mask in the cell and in its editor; what the
// administrator types instead is stored protected, and the mask typed back
// unchanged keeps the stored value.
void TfmSetupParams::installSecretMask() {
    if (!m_secrets)
        return;
    zq::db::Field* value = params().findField(QStringLiteral("PARAM_STR_VALUE"));
    zq::db::Field* name = params().findField(QStringLiteral("PARAM_NAME"));
    if (!value || !name)
        return;
    const TSetupParamSecrets* secrets = m_secrets;
    // The name is read at each call, so the answer follows the dataset's current row. A secret
    // "abc" shows as "********", while an empty one stays empty and so can be told from one that
    // is set.
    value->onGetText = [name, secrets](zq::db::Field& field, QString& text, bool) {
        text = field.asString();
        if (!text.isEmpty() && secrets->isSecret(name->asString().trimmed()))
            text = kMask;
    };
    value->onSetText = [name, secrets](zq::db::Field& field, const QString& text) {
        if (!secrets->isSecret(name->asString().trimmed())) {
            if (text.isEmpty())
                field.clear();
            else
                field.setAsString(text);
            return;
        }
        // Leaving the cell without typing hands the mask back; without this return the mask itself
        // would be protected and stored over the real value.
        if (text == kMask)
            return;
        if (text.isEmpty())
            field.clear();
        else
            field.setAsString(secrets->protect(text));
    };
}

bool TfmSetupParams::ShowSetupParams(zq::maindata::TdmMainData& mainData, const QString& adminRole,
                                     QWidget* owner, const TSetupParamSecrets* secrets) {
    zq::db::QueryDataSet& ds = mainData.settings().quSetupParams();
    // Always the stored rows, not what an earlier showing left.
    ds.close();
    ds.open();
    // Any role other than adminRole gets the read-only editor.
    TfmSetupParams editor(mainData, mainData.RoleName() != adminRole, owner, secrets);
    return editor.exec() == QDialog::Accepted;
}

void TfmSetupParams::btLisaClick() {
    if (m_readOnly)
        return;
    params().append();
    DBGrid1->setFocus();
}

void TfmSetupParams::btKustutaClick() {
    if (m_readOnly || !params().isActive() || params().isEmpty())
        return;
    zq::util::DialogQuestion q;
    q.text = _("Kustutame parameetri?");
    q.caption = _("Kinnita");
    q.buttons = zq::util::DialogButtons::YesNo;
    if (zq::util::getUserDialogs().Ask(q) == zq::util::DialogAnswer::Yes)
        params().deleteRecord();
}

void TfmSetupParams::DBGrid1EditButtonClick() {
    zq::db::Field* memo = params().findField(kMemo);
    if (!memo || !params().isActive() || params().isEmpty())
        return;
    // The dialog is titled by the field's caption, never by its column name.
    zq::ui::TdlgDbMemoEdit::editField(this, memo, QString(), m_readOnly);
}

// Everything posted so far, deletions too, is saved together.
void TfmSetupParams::btOkClick() {
    // A row still being edited is not yet in the transaction, so it is posted first. If post()
    // throws, neither the commit nor accept() is reached and the dialog stays open.
    if (params().isEditing())
        params().post();
    zq::db::Transaction* tr = params().transaction();
    if (tr && tr->isActive())
        tr->commitRetaining();
    accept();
}

void TfmSetupParams::btCancelClick() {
    // The unposted row is dropped first, then the rollback undoes what was posted.
    if (params().isEditing())
        params().cancel();
    zq::db::Transaction* tr = params().transaction();
    if (tr && tr->isActive()) {
        tr->rollbackRetaining();
        // The rows shown are no longer the stored ones.
        params().close();
    }
    // The base version is named on purpose: a plain reject() would call the override below, which
    // calls this method again without end.
    QDialog::reject();
}

// Esc and the window's close button cancel the same way.
void TfmSetupParams::reject() {
    zq::ui::runGuarded([this] { btCancelClick(); });
}

} // namespace zq::shell
