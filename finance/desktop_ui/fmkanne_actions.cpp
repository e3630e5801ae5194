// The entry window's actions: post, cancel, edit, copy, new, delete and
// restore, delete row, previous and next, the copy buffer, reversal, the
// header's pickers and the close question.
#include "finance/desktop_ui/fmkanne.h"
#include "finance/desktop_ui/kanne_window_host.h"

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/journal/kanne.h"
#include "ledger/journal/kanne_sums.h"
#include "ui/framework/lookup_request.h"
#include "ui/lookup/otsija.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

using zq::journal::KanneResult;
using zq::util::CursorShape;
using zq::util::DialogAnswer;
using zq::util::DialogButtons;
using zq::util::DialogQuestion;
using zq::util::EZQError;
using zq::util::getUserDialogs;
using zq::util::MessageKind;
using zq::util::TCursorScope;

using zq::util::_;

using zq::journal::KandeState;

namespace zq::finance {

namespace {

DialogAnswer ask(const QString& text, const QString& caption, DialogButtons buttons = DialogButtons::YesNo) {
    DialogQuestion q;
    q.text = text;
    q.caption = caption;
    q.buttons = buttons;
    return getUserDialogs().Ask(q);
}

void showError(const QString& text) {
    getUserDialogs().ShowMessage(MessageKind::Error, text, _("Viga"));
}

// The refusals of editing by their code.
QString editRefusalText(int code) {
    // Edit wording only: the same code can mean something else in another action. OpenFailed here
    // says an existing entry may not be edited, while after a cancel it means that the valid
    // version could not be opened again.
    switch (KanneResult(code)) {
    case KanneResult::OpenFailed:
        return _("OLEMASOLEVAT KANNET EI TOHI REDIGEERIDA");
    case KanneResult::NewFailed:
        return _("KANNE ON REDIGEERIMISE SEISUS KELLEGI TEISE POOLT?");
    case KanneResult::Unknown:
        return _("KANNE ON TUNDMATU");
    case KanneResult::Deleted:
        return _("KANNE ON KUSTUTATUD");
    case KanneResult::Corrected:
        return _("KANNE ON PARANDATUD");
    case KanneResult::Reversed:
        return _("KANNE ON STORNEERITUD");
    // The empty text makes MuudaClick fall back on the module's GetResultText.
    default:
        return {};
    }
}

} // namespace

// Hands the module's result back unchanged, 0 meaning posted. Callers test for 0 and stop
// otherwise, so a code without a case below still ends their action, just without a message from
// here.
int TfmKanne::postWithMessages() {
    // Must come before PostKanne, so that a value still in the grid's cell editor is in the rows
    // when the module checks them.
    commitGridEditor();
    const int r = m_kanne->PostKanne(true);
    switch (KanneResult(r)) {
    case KanneResult::NoRows:
        showError(_("Kandel puuduvad read"));
        break;
    case KanneResult::NoAccount:
        showError(_("Real peab olema väärtustatud konto!"));
        break;
    case KanneResult::NoAmount:
        showError(_("Real peab olema väärtustatud deebet või kreedit!"));
        break;
    default:
        break;
    }
    return r;
}

// Inside the client area the frame closes, which asks the window first.
void TfmKanne::closeWindow() {
    // The cast also gives null when there is no parent at all; the window then closes itself.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

// An id of 0 or less means that the entry corrects no other one, and no window is refreshed.
void TfmKanne::refreshCorrected(int parandusKandele) {
    if (parandusKandele > 0)
        m_host.RefreshKanneWindow(parandusKandele);
}

void TfmKanne::SobibClick() {
    if (!m_kanne)
        return;
    TCursorScope cursor(CursorShape::HourGlass);
    commitGridEditor();
    // Nothing is tested after this call, so a locked period can stop the post only by an
    // exception. It stands before the post so that nothing has been written by then.
    m_kanne->CheckPeriodLock();
    if (postWithMessages() != 0) {
        UpdateButtons();
        return;
    }
    UpdateButtons();
    // Reached only after a successful post: the window of the entry that this one corrects is
    // refreshed before the linked forms hear of the save.
    refreshCorrected(headInt(QStringLiteral("PARANDUS_KANDELE")));
    NotifyLinkedForms(EvSaved);
}

// The result of the cancel decides what becomes of the window: 0 keeps it open on the entry the
// module went back to, a failed close or reopen keeps it with a message, and NothingToReturn
// closes it.
void TfmKanne::TyhistaClick() {
    if (!m_kanne) {
        closeWindow();
        return;
    }
    TCursorScope cursor(CursorShape::HourGlass);
    // Asked before the module is touched, so declining leaves both the entry and the batch as they
    // were.
    if (!askBatchCancel())
        return;
    const int r = m_kanne->CancelKanne(true);
    if (r == 0) {
        UpdateButtons();
        return;
    }
    // A version that could not be closed, or the valid one that could not be
    // opened again, is told with the reason the module caught.
    if (r == int(KanneResult::CloseFailed) || r == int(KanneResult::OpenFailed)) {
        showError(m_kanne->FailureText(r));
        UpdateButtons();
        return;
    }
    // Just one code is left that is expected here: a new entry has no earlier version to show, so
    // the window closes. Another code is raised as an error instead of being taken for a finished
    // cancel.
    if (r != int(KanneResult::NothingToReturn))
        throw EZQError(_("Ootamatu tagastusväärtus funktsioonist %s")
                           .replace(QStringLiteral("%s"), QStringLiteral("Cancel")));
    closeWindow();
}

void TfmKanne::MuudaClick() {
    if (!m_kanne)
        return;
    TCursorScope cursor(CursorShape::HourGlass);
    m_kanne->CheckPeriodLock();
    const int r = m_kanne->EditKanne();
    // Refusals of editing are negative, so this tests the sign where the other actions test for a
    // result other than 0.
    if (r < 0) {
        const QString text = editRefusalText(r);
        showError(text.isEmpty() ? m_kanne->GetResultText(r) : text);
    }
    UpdateButtons();
}

void TfmKanne::KoopiaButtonClick() {
    if (!m_kanne)
        return;
    // In a batch the module stays on its own document and the copy opens in another window.
    // Otherwise the copy replaces the entry in this window's module.
    if (BatchMode) {
        // Inside the client area the frame carries the position, not the window within it. A frame
        // at 100, 60 puts the copy at 120, 80, so both stay visible.
        const QWidget* frame = parentWidget() ? parentWidget() : this;
        m_host.OpenKanneCopy(m_kanne->HeadId(), frame->x() + 20, false, frame->y() + 20);
        return;
    }
    // The open entry that could not be closed stays; the user is told why.
    if (const int r = m_kanne->CopyCurrent(false); r != 0)
        showError(m_kanne->GetResultText(r));
    UpdateButtons();
    focusKandeKuup();
}

// Unlike the button, the menu action opens the copy in another window outside a batch too, and
// lets the user decide about the attachments.
void TfmKanne::KoopiaMenuClick() {
    if (!m_kanne)
        return;
    bool attachments = false;
    zq::db::QueryDataSet& links = m_kanne->quAttdKanne();
    // A links dataset that is not open counts as having no attachments: the question is skipped
    // and the copy is made without them.
    if (links.isActive() && !links.isEmpty()) {
        const DialogAnswer a = ask(QStringLiteral("Kas soovid manuseid ka kopeerida"),
                                   QStringLiteral("Kande koopia"), DialogButtons::YesNoCancel);
        // Cancel gives up the whole copy, while No goes on and copies the entry without its
        // attachments.
        if (a == DialogAnswer::Cancel)
            return;
        attachments = a == DialogAnswer::Yes;
    }
    m_host.OpenKanneCopy(m_kanne->HeadId(), -1, attachments, -1);
}

void TfmKanne::UusClick() {
    if (!m_kanne) {
        closeWindow();
        return;
    }
    const KandeState s = kandeState();
    // Only an entry in an editable state is posted first. If the post is refused, the window stays
    // on that entry and no new one is started.
    if (zq::journal::editableState(s) && postWithMessages() != 0) {
        UpdateButtons();
        return;
    }
    // In a batch no new entry is asked for; the window just closes.
    if (!BatchMode) {
        m_host.NewKanne();
        // The host has already been asked for the new entry at this point. If the current one
        // cannot be closed, this window stays open with it.
        if (m_kanne->CloseKanne(true) != 0)
            return;
    }
    closeWindow();
}

// One action for both directions: a deleted entry is offered for restoring, one in another state
// for deletion.
void TfmKanne::KustutaClick() {
    if (!m_kanne)
        return;
    const KandeState s = kandeState();
    // Deleting a valid entry and restoring a deleted one both need an open period; in the other
    // states the check is skipped. It runs before the question, so the user is not asked about
    // something the lock forbids.
    if (s == KandeState::Kehtiv || s == KandeState::Kustutatud)
        m_kanne->CheckPeriodLock();
    if (s == KandeState::Kustutatud) {
        if (ask(_("Kas taastame kustutatud kande kehtivuse?"), _("Kinnita")) != DialogAnswer::Yes)
            return;
        if (m_kanne->RestoreKanne() != 0)
            showError(_("Kande taastamine ei õnnestunud"));
        UpdateButtons();
        return;
    }
    if (ask(_("Kas soovid kannet kustutada?"), _("Kinnita")) != DialogAnswer::Yes)
        return;
    // Read before the delete, because afterwards the head can no longer be relied on to hold the
    // entry's values.
    const int corrected = headInt(QStringLiteral("PARANDUS_KANDELE"));
    const int r = m_kanne->DeleteKanne();
    if (r != 0) {
        showError(m_kanne->GetResultText(r));
        UpdateButtons();
        return;
    }
    refreshCorrected(corrected);
    closeWindow();
}

void TfmKanne::KustutaRidaClick() {
    if (!m_kanne)
        return;
    m_kanne->DeleteCurrentRow();
    // The totals must follow the removed row, since accrualReady compares them to decide whether
    // the entry balances.
    m_kanne->Sums().CalcSumsAfterRowChange();
    UpdateButtons();
}

void TfmKanne::EelmineClick() {
    if (!m_kanne)
        return;
    TCursorScope cursor(CursorShape::HourGlass);
    // The module has told of a missing entry itself; an entry that could not
    // be closed, or the next that could not be opened, is told here.
    if (const int r = m_kanne->PrevKanne(); r != 0 && r != int(KanneResult::NoNextPrev))
        showError(m_kanne->FailureText(r));
    UpdateButtons();
}

void TfmKanne::JargmineClick() {
    if (!m_kanne)
        return;
    TCursorScope cursor(CursorShape::HourGlass);
    // The module has told of a missing entry itself; an entry that could not
    // be closed, or the next that could not be opened, is told here.
    if (const int r = m_kanne->NextKanne(); r != 0 && r != int(KanneResult::NoNextPrev))
        showError(m_kanne->FailureText(r));
    UpdateButtons();
}

void TfmKanne::KopeeriClick() {
    if (m_kanne)
        m_host.CopyKanneToBuffer(*m_kanne);
}

void TfmKanne::AsetaClick() {
    if (!m_kanne)
        return;
    m_host.PasteKanneFromBuffer(*m_kanne);
    UpdateButtons();
    focusKandeKuup();
}

void TfmKanne::StorneeriClick() {
    if (!m_kanne)
        return;
    // A positive value is the id of the entry that already reversed this one. With 417 the user is
    // offered entry 417 and no second reversal starts; with 0 the checks go on.
    const int correcting = headInt(QStringLiteral("PARANDATUD_KANDEGA"));
    if (correcting > 0) {
        if (ask(_("Kanne on juba storneeritud !\r\nKas näitame stornokannet ?"), _("Teade")) ==
            DialogAnswer::Yes)
            m_host.ShowKanne(correcting, 0);
        return;
    }
    // A reversal still being written is not found through the head field above, so the host is
    // asked for its window. This keeps a second one from being started beside it.
    if (TfmKanne* running = m_host.FindStornoWindow(m_kanne->HeadId())) {
        if (ask(_("Kande storneerimine on käimas !\r\nNäitame stornokannet ?"), _("Teade")) ==
            DialogAnswer::Yes) {
            auto* frame = qobject_cast<QMdiSubWindow*>(running->parentWidget());
            // The frame is null when that window stands outside the client area; raising and
            // activating it then has to do.
            if (frame && frame->mdiArea())
                frame->mdiArea()->setActiveSubWindow(frame);
            running->raise();
            running->activateWindow();
        }
        return;
    }
    // Checked only when a new reversal is about to start; showing an existing one needs no open
    // period.
    m_kanne->CheckPeriodLock();
    m_host.OpenKanneStorno(m_kanne->HeadId(), -1, -1);
}

// --- header pickers -----------------------------------------------------------------------

void TfmKanne::OtsiPartnerClick() {
    // The cast gives null when the service is absent or of another type, and the button then does
    // nothing.
    auto* broker = dynamic_cast<zq::lookup::TdmOtsija*>(Services().dmOtsija);
    if (!m_kanne || !broker)
        return;
    int allkontoNr = 0;
    const QString name =
        broker->PickPartnerAllkonto(DBEdit5->text().trimmed(), &m_kanne->trKanne(), QString(), allkontoNr);
    // An empty name means that nothing was picked, and the entry keeps its partner.
    if (!name.isEmpty())
        m_kanne->SetPartnerName(name);
}

void TfmKanne::OtsiProjektClick() {
    auto* broker = dynamic_cast<zq::lookup::TdmOtsija*>(Services().dmOtsija);
    if (!m_kanne || !broker)
        return;
    zq::ui::LookupRequest request;
    request.transaction = &m_kanne->trKanne();
    const QString id = broker->Pick(QStringLiteral("PickProjekt"), request).trimmed();
    if (id.isEmpty())
        return;
    zq::db::QueryDataSet& head = m_kanne->quKandeHead();
    // The head must be in edit state before a value is set. This comes after the pick, so an
    // abandoned search does not put the entry into editing.
    EnsureEditing(head);
    head.setValue(QStringLiteral("PROJEKT_ID"), id.toInt());
}

void TfmKanne::RemProjektClick() {
    if (!m_kanne || m_kanne->quKandeHead().isEmpty())
        return;
    zq::db::QueryDataSet& head = m_kanne->quKandeHead();
    EnsureEditing(head);
    // The field is cleared instead of set to 0, so the entry has no project rather than one
    // numbered 0.
    head.fieldByName(QStringLiteral("PROJEKT_ID")).clear();
}

// --- closing ------------------------------------------------------------------------------

bool TfmKanne::FormCloseQuery() {
    // Without a module the state is -1, so it can be read before the null check. Entries that are
    // not in an editable state close without a question.
    const KandeState s = kandeState();
    if (!m_kanne || !zq::journal::editableState(s))
        return true;
    const DialogAnswer a =
        ask(_("Andmeid on muudetud, kas salvestame"), _("Kinnita"), DialogButtons::YesNoCancel);
    if (a == DialogAnswer::Cancel)
        return false;
    commitGridEditor();
    if (a == DialogAnswer::Yes) {
        m_kanne->PostKanne(true);
        return true;
    }
    // A new entry has no version to return to (-11). A version that could not
    // be closed is still open, and the window stays with it; when only the
    // valid version could not be opened again the cancel itself is done.
    const int r = m_kanne->CancelKanne(true);
    if (zq::journal::cancelDone(r))
        return true;
    showError(m_kanne->FailureText(r));
    return r != int(KanneResult::CloseFailed);
}

void TfmKanne::FormClose() {
    TfmMDIBaas::FormClose();
    if (m_ownsModule && m_kanne) {
        zq::journal::TdmKanne* k = m_kanne;
        // Detaching sets m_kanne to null, hence the local copy. The controls must let go of the
        // module's datasets before the delete; a module the window does not own is left alone
        // here.
        SetKanne(nullptr);
        delete k;
    }
}

} // namespace zq::finance
