#include "ui/framework/fmlisttransbaas.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/list_transaction.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_loan.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/slot_guard.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

using namespace zq::util;

namespace zq::ui {

using zq::db::DataSet;
using zq::db::QueryDataSet;
using zq::db::Transaction;

namespace {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TfmListTransBaas::TfmListTransBaas(TWindowServices& services, QWidget* owner)
    : TfmListBaas(services, owner) {
    setObjectName(QStringLiteral("fmListTransBaas"));
    buildButtons();
    SetMode(0);
    MasterList = nullptr;
}

TfmListTransBaas::TfmListTransBaas(TWindowServices& services, QWidget* owner, Transaction* trans, int mode)
    : TfmListTransBaas(services, owner, trans, false, mode) {}

TfmListTransBaas::TfmListTransBaas(TWindowServices& services, QWidget* owner, Transaction* trans, bool browse,
                                   int mode)
    : TfmListTransBaas(services, owner) {
    m_pendingTransaction = trans;
    m_pendingBrowse = browse;
    m_pendingMode = mode;
    m_hasPendingArgs = true;
    SetMode(mode);
}

TfmListTransBaas::~TfmListTransBaas() {
    FreeEditForm();
    // A derived list is gone by now; what it connected to its grid and its
    // dataset must not hear the lent datasets close.
    if (zq::db::DataSet* ds = GetDataSet())
        ds->disconnect(this);
    if (GridModel())
        GridModel()->disconnect(this);
    // The lent datasets go back to their transactions, the last lent first.
    while (!m_loans.empty())
        m_loans.pop_back();
}

void TfmListTransBaas::buildButtons() {
    btOk->setDefault(false);
    btOk->setAutoDefault(false);
    btCancel->setAutoDefault(false);
    auto* row = static_cast<QHBoxLayout*>(Panel2->layout());
    btLias = makeButton(Panel2, "btLias", QString::fromUtf8("&Lisa"));
    btKustuta = makeButton(Panel2, "btKustuta", QString::fromUtf8("&Kustuta"));
    btMuuda = makeButton(Panel2, "btMuuda", QString::fromUtf8("&Muuda"));
    btMuuda->setToolTip(QString::fromUtf8("Vaata / muuda"));
    row->addWidget(btLias);
    row->addWidget(btKustuta);
    row->addWidget(btMuuda);
    btEkspordi->show();
    btPrint->show();

    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    zq::ui::connectGuarded(btLias, &QPushButton::clicked, this, &TfmListTransBaas::btLiasClick);
    zq::ui::connectGuarded(btKustuta, &QPushButton::clicked, this, &TfmListTransBaas::btKustutaClick);
    zq::ui::connectGuarded(btMuuda, &QPushButton::clicked, this, &TfmListTransBaas::btMuudaClick);
}

void TfmListTransBaas::applyConstructorArgs() {
    if (!m_hasPendingArgs)
        return;
    m_hasPendingArgs = false;
    // Attached before BrowseMode is set, so that this never runs the query:
    // FormCreate does in browse mode.
    if (m_pendingTransaction)
        SetTransaction(m_pendingTransaction);
    BrowseMode = m_pendingBrowse;
    SetMode(m_pendingMode);
}

void TfmListTransBaas::FormCreate() {
    if (!BrowseMode)
        return;
    try {
        RunQuery(false); // reports its own failures
    } catch (...) {
    }
}

// --- modes and buttons ------------------------------------------------------

void TfmListTransBaas::SetMode(int mode) {
    Mode = mode;
    SetupEditButtons();
    GridModel()->setReadOnly(mode != 0);
    DBGrid1->setEditTriggers(mode != 0 ? QAbstractItemView::NoEditTriggers
                                       : QAbstractItemView::EditKeyPressed);
}

void TfmListTransBaas::SetButtonByMode(QPushButton* button) {
    button->setEnabled(Mode == 0);
    button->setVisible(Mode == 0);
}

void TfmListTransBaas::SetupEditButtons() {
    SetButtonByMode(btLias);
    SetButtonByMode(btKustuta);
    SetButtonByMode(btMuuda);
}

bool TfmListTransBaas::buttonUsable(const QPushButton* button) const {
    return button->isEnabled() && !button->isHidden();
}

// --- transaction ------------------------------------------------------------

Transaction* TfmListTransBaas::GetTransaction() const {
    auto* q = qobject_cast<QueryDataSet*>(GetDataSet());
    return q ? q->transaction() : nullptr;
}

void TfmListTransBaas::SetTransaction(Transaction* transaction) {
    auto* q = qobject_cast<QueryDataSet*>(GetDataSet());
    if (!q)
        return;
    q->close();
    // The update statements run on the dataset's transaction. A dataset of a
    // main data module outlives the list, and the transaction may be a
    // closing window's: the list lends it for its own life only.
    const bool lent = std::any_of(m_loans.begin(), m_loans.end(),
                                  [q](const zq::db::TransactionLoan& loan) { return loan.lends(*q); });
    if (lent)
        q->setTransaction(transaction);
    else if (zq::db::TransactionLoan loan(*q, transaction); loan.lends(*q))
        m_loans.push_back(std::move(loan));
    if (!transaction) {
        OwnsTransaction = false;
        return;
    }
    OwnsTransaction = zq::db::listtransaction::take(transaction);
    if (BrowseMode)
        RunQuery(false);
}

// --- query ------------------------------------------------------------------

void TfmListTransBaas::reportQueryFailure(const std::exception* failure, const QString& statement) {
    const zq::ui::ListQueryFailure report = zq::ui::describeListQueryFailure(failure, statement);
    zq::ui::logListQueryFailure(report);
    getUserDialogs().ShowMessage(MessageKind::Error, report.shown, windowTitle());
}

void TfmListTransBaas::RunQuery(bool reraise) {
    auto* q = qobject_cast<QueryDataSet*>(GetDataSet());
    if (q) {
        if (q->isActive()) {
            PostCurrent();
            q->close();
        }
        try {
            if (InitialSQL.isEmpty())
                InitialSQL = q->sql();
            QStringList lines;
            BuildSelectSQL(lines);
            q->setSql(zq::ui::listStatement(lines));
            BindSearchParams(*q);
        } catch (const EZQError& e) {
            if (reraise)
                throw;
            getUserDialogs().ShowMessage(MessageKind::Error, e.message(), windowTitle());
            return;
        }
        try {
            TMyHourGlass cursor;
            q->open();
        } catch (const std::exception& e) {
            if (reraise)
                throw;
            reportQueryFailure(&e, q->sql());
            return;
        } catch (...) {
            if (reraise)
                throw;
            reportQueryFailure(nullptr, q->sql());
            return;
        }
    }
    SearchDone();
    AfterQueryOpen();
}

void TfmListTransBaas::BuildSelectSQL(QStringList& /*statementLines*/) {}

void TfmListTransBaas::DoSearch() {
    RunQuery(false);
    DataSet* ds = GetDataSet();
    if (ds && ds->isActive() && !ds->isEmpty())
        SaveSearchValues();
}

// --- choosing and cancelling ------------------------------------------------

void TfmListTransBaas::AcceptChoice() {
    if (DataSet* ds = GetDataSet()) {
        if (!ds->isActive() || ds->isEmpty())
            return;
        if (ds->isEditing())
            ds->post();
        const bool severalRows = ds->fetchedCount() > 1 || ds->fetchMore(1) > 0;
        if (severalRows && ds->recNo() == 1 && !Navigated &&
            !getUserDialogs().askOkCancel(_("Valime esimese vaste ?"), windowTitle()))
            return;
        SetResult();
        if (BrowseMode)
            ds->close();
    }
    zq::db::listtransaction::accept(GetTransaction(), OwnsTransaction);
    done(QDialog::Accepted);
}

void TfmListTransBaas::CancelChoice() {
    if (DataSet* ds = GetDataSet()) {
        if (ds->isEditing())
            ds->cancel();
        if (BrowseMode)
            ds->close();
    }
    zq::db::listtransaction::cancel(GetTransaction(), OwnsTransaction);
    ResultKey.clear();
    ResultName.clear();
    closeWithResult(QDialog::Rejected);
}

// --- rows ---------------------------------------------------------------------

bool TfmListTransBaas::HasRows() {
    DataSet* ds = GetDataSet();
    return ds && ds->isActive() && !ds->isEmpty();
}

bool TfmListTransBaas::InsertRow() {
    DataSet* ds = GetDataSet();
    if (!ds)
        return false;
    if (!ds->isActive())
        RunQuery(false);
    ds->insert();
    AfterInsert();
    return true;
}

int TfmListTransBaas::PostCurrent() {
    DataSet* ds = GetDataSet();
    int posted = 0;
    zq::db::listtransaction::change(GetTransaction(), [&] {
        if (ds && ds->isEditing()) {
            ds->post();
            posted = 1;
        }
    });
    return posted;
}

bool TfmListTransBaas::CancelCurrent() {
    DataSet* ds = GetDataSet();
    if (!ds || !ds->isEditing())
        return false;
    ds->cancel();
    return true;
}

int TfmListTransBaas::ConfirmDelete() {
    if (CancelCurrent())
        return 0; // a pending insert or edit is dropped instead
    if (!HasRows())
        return 0;
    if (!getUserDialogs().askYesNo(_("Kas soovid kirjet kustutada?"), _("Kinnita")))
        return 0;
    zq::db::listtransaction::change(GetTransaction(), [this] { GetDataSet()->deleteRecord(); });
    return 1;
}

int TfmListTransBaas::DeleteRecord() {
    return ConfirmDelete();
}

// --- edit window --------------------------------------------------------------

namespace {

// The grid's row of the dataset's new row, while one is being inserted.
QPersistentModelIndex rowBeingInserted(const DataSet* ds, const QTableView* grid) {
    auto* model = grid ? qobject_cast<zq::db::DataSetModel*>(grid->model()) : nullptr;
    if (!ds || !model || model->dataSet() != ds || ds->state() != zq::db::DataSetState::Insert)
        return {};
    return QPersistentModelIndex(model->index(ds->currentRow(), 0));
}

} // namespace

TFormClass TfmListTransBaas::GetEditFormClass() {
    return {};
}

void TfmListTransBaas::InitEditForm(QDialog* /*form*/) {}

int TfmListTransBaas::ShowEditForm() {
    if (!EditForm) {
        if (const TFormClass formClass = GetEditFormClass()) {
            EditForm = formClass(this);
            InitEditForm(EditForm);
            if (auto* list = qobject_cast<TfmListTransBaas*>(EditForm.data())) {
                try {
                    list->AfterConstruction();
                    list->SetTransaction(GetTransaction());
                    list->BrowseMode = BrowseMode;
                    list->RunQuery(false);
                } catch (...) {
                    // The nested list is shown as it stands.
                }
            }
        }
    }
    if (!EditForm)
        return QDialog::Rejected;
    if (auto* edit = qobject_cast<TfmDataEditForm*>(EditForm.data()))
        edit->AfterConstruction();
    const bool freesItself = qobject_cast<TfmDataEditForm*>(EditForm.data()) != nullptr;
    // A new row shows in the list only once its card has saved it: what the
    // card shows while it is being entered is not in the list yet.
    const QPersistentModelIndex pending = rowBeingInserted(GetDataSet(), DBGrid1);
    if (pending.isValid())
        DBGrid1->setRowHidden(pending.row(), true);
    const int result = EditForm->exec();
    if (pending.isValid())
        DBGrid1->setRowHidden(pending.row(), false);
    if (freesItself)
        EditForm = nullptr; // it deleted itself when it closed
    return result;
}

void TfmListTransBaas::FreeEditForm() {
    if (EditForm && !qobject_cast<TfmDataEditForm*>(EditForm.data())) {
        zq::ui::runGuarded([this] { delete EditForm.data(); });
    }
    EditForm = nullptr;
}

int TfmListTransBaas::EditRecord() {
    if (!HasRows())
        return 0;
    return EditCurrentInForm() ? 1 : 0;
}

void TfmListTransBaas::AddRecord() {
    if (!InsertRow())
        return;
    EditCurrentInForm();
}

bool TfmListTransBaas::EditCurrentInForm() {
    bool accepted = false;
    try {
        if (ShowEditForm() == QDialog::Accepted) {
            PostCurrent();
            accepted = true;
        } else {
            CancelCurrent();
        }
    } catch (...) {
        FreeEditForm();
        throw;
    }
    FreeEditForm();
    return accepted;
}

// --- double click and keys ----------------------------------------------------

void TfmListTransBaas::DBGrid1DblClick() {
    SkipTitleClick = true; // a double click on a title must not sort
    if (BrowseMode) {
        if (Mode == 1)
            return;
        if (buttonUsable(btMuuda))
            EditRecord();
    } else {
        AcceptChoice();
    }
}

bool TfmListTransBaas::FormShortCut(int key, Qt::KeyboardModifiers modifiers) {
    DataSet* ds = GetDataSet();
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (ds && ds->isActive() && held == Qt::ControlModifier && key == Qt::Key_Delete) {
        if (Mode == 0 && buttonUsable(btKustuta))
            DeleteRecord();
        return true;
    }
    return TfmListBaas::FormShortCut(key, modifiers);
}

// --- opening a register ---------------------------------------------------------

TfmListTransBaas* ShowListTransForm(const TListTransFormClass& windowClass, Transaction* transaction,
                                    bool browse, TfmListBaas* masterList, bool freeAfter, bool runQuery,
                                    int mode) {
    TfmListTransBaas* window = windowClass(nullptr);
    try {
        window->AfterConstruction();
        window->MasterList = masterList;
        window->SetTransaction(transaction);
        window->BrowseMode = browse;
        window->SetMode(mode);
        if (runQuery)
            window->RunQuery(false);
        window->exec();
    } catch (...) {
        delete window;
        throw;
    }
    if (freeAfter) {
        delete window;
        return nullptr;
    }
    return window;
}

} // namespace zq::ui
