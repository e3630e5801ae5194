/*
 * Runs a document window as a small state machine over a data module. Button, menu and close
 * handlers mostly funnel into SetState, which calls the matching document operation, records the
 * result in FState and lets UpdateButtons derive the controls from it. The operations post or
 * cancel the open row edits of the window's datasets before they hand over to FDataModule, which
 * they dereference unchecked. OpenDocument must therefore have created the module before any of
 * them runs.
 */
#include "ui/framework/fmmdibaasl.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/ui/lookupcombobinding.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/slot_guard.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zq::util;

using zq::db::DataSet;
using zq::db::DataSource;

namespace zq::ui {

TfmMDIBaasL::TfmMDIBaasL(TWindowServices& services, QWidget* owner, bool newDocument)
    : TfmMDIBaas(services, owner)
    , FNewDocument(newDocument) {
    setObjectName(QStringLiteral("fmMDIBaasL"));
    MasterDataSource = new DataSource(this);
    MasterDataSource->setObjectName(QStringLiteral("MasterDataSource"));
    buildButtons();
}

// The commit runs through runGuarded because an exception that escaped a destructor would end the
// program, and it is skipped once the application object is being destroyed. The module is
// released in the body, while the window's child data sources still exist; Qt deletes those later,
// in the base destructor.
TfmMDIBaasL::~TfmMDIBaasL() {
    if (!QCoreApplication::closingDown() && FDataModule) {
        zq::ui::runGuarded([this] { FDataModule->commitOnClose(); });
    }
    FDataModule.reset();
}

void TfmMDIBaasL::buildButtons() {
    panButtons = new QFrame(this);
    panButtons->setObjectName(QStringLiteral("panButtons"));
    auto* row = new QHBoxLayout(panButtons);
    auto make = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, panButtons);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    btOk = make("btOk", _("&Salvesta"));
    btCancel = make("btCancel", _("Jä&ta"));
    btMuuda = make("btMuuda", _("&Muuda"));
    btKustuta = make("btKustuta", _("&Kustuta"));
    // The button is hidden but still kept up to date: UpdateButtons copies its enabled state and
    // its text to mnuKustuta, so the menu entry depends on it.
    btKustuta->hide();
    btKustuta->setEnabled(false);
    row->addStretch(1);
    for (QPushButton* b : {btOk, btCancel, btMuuda, btKustuta})
        row->addWidget(b);
    // The cast relies on the base window having installed a QVBoxLayout. The stretch pushes the
    // button panel to the bottom edge; a widget simply appended to this layout later would land
    // below the panel.
    static_cast<QVBoxLayout*>(layout())->addStretch(1);
    layout()->addWidget(panButtons);

    sepDataFuncBefore = Dokument1->addSeparator();
    sepDataFuncBefore->setObjectName(QStringLiteral("sepDataFuncBefore"));
    auto entry = [this](const char* name, const QString& caption, void (TfmMDIBaasL::*slot)()) {
        QAction* a = Dokument1->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        zq::ui::connectGuarded(a, &QAction::triggered, this, slot);
        return a;
    };
    mnuSalvesta = entry("mnuSalvesta", _("&Salvesta"), &TfmMDIBaasL::btOkClick);
    mnuCancel = entry("mnuCancel", _("Jä&ta"), &TfmMDIBaasL::btCancelClick);
    mnuMuuda = entry("mnuMuuda", _("&Muuda"), &TfmMDIBaasL::btMuudaClick);
    mnuKustuta = entry("mnuKustuta", _("&Kustuta"), &TfmMDIBaasL::btKustutaClick);
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TfmMDIBaasL::btOkClick);
    zq::ui::connectGuarded(btCancel, &QPushButton::clicked, this, &TfmMDIBaasL::btCancelClick);
    zq::ui::connectGuarded(btMuuda, &QPushButton::clicked, this, &TfmMDIBaasL::btMuudaClick);
    zq::ui::connectGuarded(btKustuta, &QPushButton::clicked, this, &TfmMDIBaasL::btKustutaClick);
}

// Has to be called from a descendant, not from this class's constructor, since CreateDataModule
// and LoadDocument are pure virtual and have no body to run there.
void TfmMDIBaasL::OpenDocument() {
    TMyHourGlassSQL cursor;
    CreateDataModule();
    LoadDocument(FNewDocument);
    if (FNewDocument) {
        SetState(TLDokState::New, false);
    } else {
        // A loaded document takes over the module's state directly. Going through SetState would
        // start an operation instead: from None to Editing, for example, would call StartEdit.
        FState = FDataModule ? FDataModule->GetState() : TLDokState::None;
        UpdateButtons();
    }
    // Cleared after the first opening, so a repeated OpenDocument loads the document as an
    // existing one rather than starting another new one.
    FNewDocument = false;
}

// findChildren searches recursively, so sources owned by nested widgets are included too. The
// master is taken out because SaveDocument and CancelEdit handle it separately and in a fixed
// place.
QList<DataSource*> TfmMDIBaasL::detailSources() const {
    QList<DataSource*> sources = findChildren<DataSource*>();
    sources.removeAll(MasterDataSource);
    return sources;
}

// Inside an MDI area the wrapping QMdiSubWindow must be closed; closing just the inner widget
// would leave the frame to deal with.
void TfmMDIBaasL::closeWindow() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

// --- the document's operations ---------------------------------------------------

bool TfmMDIBaasL::NewDocument() {
    TMyHourGlassSQL cursor;
    return FDataModule->New();
}

// Checks the module's own state, not FState. A false result makes SetState return early, so the
// window stays in the state it had.
bool TfmMDIBaasL::StartEdit() {
    TMyHourGlassSQL cursor;
    if (FDataModule->GetState() != TLDokState::Saved)
        return false;
    return FDataModule->StartEdit();
}

// Posts the master row first and the detail rows after it, so that edits still open in a control
// are in the datasets when Save runs. Sources without a dataset, and datasets not being edited,
// are passed over.
bool TfmMDIBaasL::SaveDocument() {
    TMyHourGlassSQL cursor;
    if (DataSet* master = FDataModule->MasterDataSet(); master && master->isEditing())
        master->post();
    for (DataSource* source : detailSources()) {
        if (DataSet* ds = source->dataSet(); ds && ds->isEditing())
            ds->post();
    }
    return FDataModule->Save();
}

// Undoes in the reverse order of SaveDocument: detail rows first, then the master row, and the
// module's Cancel last.
bool TfmMDIBaasL::CancelEdit() {
    TMyHourGlassSQL cursor;
    for (DataSource* source : detailSources()) {
        if (DataSet* ds = source->dataSet(); ds && ds->isEditing())
            ds->cancel();
    }
    if (DataSet* master = FDataModule->MasterDataSet(); master && master->isEditing())
        master->cancel();
    return FDataModule->Cancel();
}

bool TfmMDIBaasL::DeleteOrRestore(bool restore) {
    TMyHourGlassSQL cursor;
    return FDataModule->DeleteRestore(restore);
}

// --- the state machine ---------------------------------------------------------------

void TfmMDIBaasL::SetState(TLDokState target, bool save) {
    const TLDokState current = FState;
    // Asking for the current state does nothing at all, not even a refresh of the buttons.
    if (target == current)
        return;
    const bool pending = current == TLDokState::New || current == TLDokState::Editing;
    switch (target) {
    case TLDokState::New:
        NewDocument();
        FState = TLDokState::New;
        break;
    case TLDokState::Saved:
        // The save flag matters only from New or Editing. If SaveDocument returns false, the
        // method leaves before FState changes: a window in Editing stays in Editing, with Salvesta
        // and Jäta still enabled.
        if (pending && save) {
            if (!SaveDocument())
                return;
        } else if (pending) {
            CancelEdit();
            if (current == TLDokState::New) {
                // FState must leave New before the window closes, because FormCloseQuery asks
                // about unsaved changes in New and Editing; with None it lets the close through
                // without a question.
                FState = TLDokState::None;
                closeWindow();
            }
        } else if (current == TLDokState::Deleted) {
            DeleteOrRestore(true);
        }
        FState = TLDokState::Saved;
        break;
    case TLDokState::Deleted:
        if (current == TLDokState::New) {
            CancelEdit();
            FState = TLDokState::None;
            closeWindow();
        } else {
            DeleteOrRestore(false);
        }
        FState = TLDokState::Deleted;
        break;
    case TLDokState::Editing:
        if (!StartEdit())
            return;
        // The new state is read back from the module rather than assumed to be Editing.
        FState = FDataModule->GetState();
        break;
    case TLDokState::None:
        break;
    }
    UpdateButtons();
}

// Saved enables Muuda and Kustuta; New and Editing enable Salvesta and Jäta; Deleted enables just
// the delete button, relabelled Taasta; None disables all four. The menu entries copy the buttons,
// so a rule changed on a button carries over to its entry.
void TfmMDIBaasL::UpdateButtons() {
    const TLDokState s = FState;
    btMuuda->setEnabled(s == TLDokState::Saved);
    const bool pending = s == TLDokState::Editing || s == TLDokState::New;
    btOk->setEnabled(pending);
    btCancel->setEnabled(pending);
    btKustuta->setEnabled(s == TLDokState::Saved || s == TLDokState::Deleted);
    mnuMuuda->setEnabled(btMuuda->isEnabled());
    mnuSalvesta->setEnabled(btOk->isEnabled());
    mnuCancel->setEnabled(btCancel->isEnabled());
    mnuKustuta->setEnabled(btKustuta->isEnabled());
    btKustuta->setText(s == TLDokState::Deleted ? _("&Taasta") : _("&Kustuta"));
    mnuKustuta->setText(GetDeleteMenuCaption(s == TLDokState::Deleted, btKustuta->text()));
}

QString TfmMDIBaasL::GetDeleteMenuCaption(bool /*deleted*/, const QString& caption) {
    return caption;
}

QString TfmMDIBaasL::GetDeleteQuestion(bool /*deleted*/, const QString& question) {
    return question;
}

// --- handlers ----------------------------------------------------------------------------

void TfmMDIBaasL::btKustutaClick() {
    const bool deleted = FState == TLDokState::Deleted;
    QString question;
    if (deleted)
        question = _("Taastame kustutatud dokumendi kehtivuse ?");
    else if (FState != TLDokState::New)
        question = _("Kustutame dokumendi ?");
    // The question stays empty for a document in state New, which goes on to SetState without
    // being asked about. Otherwise any answer but Yes leaves the document as it is.
    if (!question.isEmpty()) {
        DialogQuestion ask;
        ask.text = GetDeleteQuestion(deleted, question);
        ask.caption = windowTitle();
        if (getUserDialogs().Ask(ask) != DialogAnswer::Yes)
            return;
    }
    if (deleted)
        SetState(TLDokState::Saved, false);
    else
        SetState(TLDokState::Deleted, false);
}

bool TfmMDIBaasL::FormCloseQuery() {
    if (FState != TLDokState::Editing && FState != TLDokState::New)
        return true;
    switch (getUserDialogs().askYesNoCancel(_("Andmeid on muudetud, kas salvestada ?"), windowTitle())) {
    case DialogAnswer::Yes:
        SetState(TLDokState::Saved, true);
        return true;
    case DialogAnswer::No:
        if (FState == TLDokState::New) {
            // A new document is given up here directly, because SetState(Saved, false) would call
            // closeWindow while this close is already under way.
            CancelEdit();
            FState = TLDokState::None;
        } else {
            SetState(TLDokState::Saved, false);
        }
        return true;
    default:
        return false;
    }
}

// The attribute is set on the window and on its MDI frame, so that closing destroys both instead
// of hiding them; the destructor then does the module's final commit.
void TfmMDIBaasL::FormClose() {
    TfmMDIBaas::FormClose();
    setAttribute(Qt::WA_DeleteOnClose);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->setAttribute(Qt::WA_DeleteOnClose);
}

void TfmMDIBaasL::keyPressEvent(QKeyEvent* event) {
    // The keypad modifier is masked out and does not count, while Esc with Shift, Ctrl or Alt goes
    // on to the base class.
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier)) {
        event->accept();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
        return;
    }
    TfmMDIBaas::keyPressEvent(event);
}

// False leaves the key to normal handling, so Shift+Delete, for instance, is not taken. The combo
// gets FEmptyValue, an invalid QVariant unless it has been set to something else.
bool TfmMDIBaasL::ClearDBLookupOnKeyDown(zq::db::LookupComboBinding* sender, int key,
                                         Qt::KeyboardModifiers modifiers) {
    if (modifiers & (Qt::AltModifier | Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    if (key != Qt::Key_Backspace && key != Qt::Key_Delete)
        return false;
    if (!sender || sender->isReadOnly())
        return false;
    sender->setKeyValue(FEmptyValue);
    return true;
}

} // namespace zq::ui
