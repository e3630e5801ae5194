// The commands that move a stock document through its life in its window:
// confirm, change, cancel, delete and the question before closing unsaved
// work. The window checks and asks; the engine does.
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs/ldokconfirmchecks.h"

#include <QDate>

using zq::util::_;
using zq::util::CursorShape;
using zq::util::DialogAnswer;
using zq::util::DialogButtons;
using zq::util::DialogQuestion;
using zq::util::EZQError;
using zq::util::getUserDialogs;
using zq::util::MessageKind;
using zq::util::TCursorScope;

namespace zq::stockdocs {

namespace {

// Builds the question, shows it and hands back the chosen answer. The defaults suit a harmless
// question: a question icon with Yes as the default answer. Callers whose Yes is risky pass
// Warning and No, as the edit of a combined document and the close of an unsaved one do.
DialogAnswer ask(const QString& text, const QString& caption, MessageKind icon = MessageKind::Question,
                 DialogAnswer defaultAnswer = DialogAnswer::Yes) {
    DialogQuestion q;
    q.text = text;
    q.caption = caption;
    q.icon = icon;
    q.defaultAnswer = defaultAnswer;
    return getUserDialogs().Ask(q);
}

// Does nothing on a dataset that is closed or only being browsed, so the caller can run it on
// rows, costs and head without knowing which of them was touched.
void postIfEditing(zq::db::DataSet& ds) {
    if (ds.isActive() && ds.isEditing())
        ds.post();
}

} // namespace

// The paragraphs of the cost documents still being edited in their windows.
QString TfmLDokMDI::pendingCostWindowsText() const {
    QString text;
    // The QPointer turns null when a cost window is destroyed, so closed windows drop out by
    // themselves, as do those no longer being edited. An empty text therefore means that nothing
    // blocks, which is how both confirm and the close question read it.
    for (const QPointer<TfmLDokMDI>& w : m_costWindows)
        if (w && w->IsEditable())
            text += _("Lisakulu dokument: ") + w->headText(QStringLiteral("DOK_TEG_NIMI")) +
                    _(" on muutmisel.\n Enne selle dokumendi kinnitamist ei saa põhidokumenti kinnitada\n\n");
    return text;
}

// The checks of confirm that the window makes before the engine posts; a
// refusal is shown and answers false.
bool TfmLDokMDI::checkBeforeConfirm() {
    zq::db::QueryDataSet& head = m_desktop->quLDokHead();
    const QDate kuup = head.value(QStringLiteral("DOK_KUUP")).toDate();
    // Nothing is read back from the period check, so only an exception thrown by it can stop the
    // command here. A document with no valid date skips it and goes on to the later checks.
    if (kuup.isValid())
        m_services.dmZQMainData.periodLocks().CheckFinPeriodOpen(kuup, kuup);
    if (const QString pending = pendingCostWindowsText(); !pending.isEmpty()) {
        getUserDialogs().ShowMessage(MessageKind::Information, pending,
                                     _("Seotud lisakulu dokumendid on kinnitamata"));
        return false;
    }
    // The engine fills the list with what is still missing, and it is shown one entry per line.
    if (QStringList missing; !m_desktop->CheckKohustuslikud(missing)) {
        QString text = _("KOHUSTUSLIK TÄITA:") + QStringLiteral("\r\n");
        for (const QString& line : std::as_const(missing))
            text += line + QStringLiteral("\r\n");
        getUserDialogs().ShowMessage(MessageKind::Warning, text, windowTitle());
        return false;
    }
    // These checks read the head and row datasets themselves, so the caller must have posted
    // pending edits first or they would judge the old values.
    const TLDokConfirmRefusal refusal =
        CheckLDokBeforeConfirm(m_formDesc, m_desktop->quLDokHead(), m_desktop->quLDokRead());
    if (!refusal.isEmpty()) {
        getUserDialogs().ShowMessage(MessageKind::Warning, refusal.text, windowTitle());
        return false;
    }
    // The contract's upper limit and the partner's credit limit: the user may confirm anyway.
    return m_desktop->ConfirmLimitWarnings();
}

// Confirms in a fixed order: pending input is posted, the checks run, the engine posts the
// document, and only after a result of 0 are the master window, the controls and the linked forms
// told. A refusal or an error leaves before any of them hears of it.
void TfmLDokMDI::btSobibClick() {
    if (!m_desktop)
        return;
    TCursorScope cursor(CursorShape::HourGlass);
    // A value still being typed lives in the cell editor, not in the dataset. It has to be
    // committed before the row is posted, or it would be left out.
    commitGridEditor(grRead);
    zq::db::QueryDataSet& rows = m_desktop->quLDokRead();
    postIfEditing(rows);
    // The rows are numbered in the order they show.
    m_desktop->NummerdaRead();
    postIfEditing(m_desktop->quLDokKM());
    postIfEditing(m_desktop->quLDokHead());
    if (!checkBeforeConfirm())
        return;
    const int result = m_desktop->PostDok();
    if (result != 0) {
        ShowDokError(result);
        return;
    }
    // Runs only once the engine has posted, so the master's row for this extra cost is not
    // refreshed for a confirm that failed.
    if (m_masterWindow)
        m_masterWindow->RefreshExtraCostRow(*this, m_masterLinkId);
    UpdateControls();
    NotifyLinkedForms(EvSaved);
}

void TfmLDokMDI::btMuudaClick() {
    TCursorScope cursor(CursorShape::HourGlass);
    if (!m_desktop)
        return;
    zq::db::QueryDataSet& head = m_desktop->quLDokHead();
    const QDate kuup = head.value(QStringLiteral("DOK_KUUP")).toDate();
    if (kuup.isValid())
        m_services.dmZQMainData.periodLocks().CheckFinPeriodOpen(kuup, kuup);
    const QString caption = windowTitle();
    // The head is reread first so that the question rests on the stored state and not on what the
    // window loaded earlier. The state is trimmed before comparing, and any state other than
    // AVATUD goes on without a question.
    if (m_services.dmZQMainData.MakseTEttemTehing()) {
        head.refresh();
        if (head.value(QStringLiteral("TEL_SEIS_NIMI")).toString().trimmed() == QStringLiteral("AVATUD") &&
            ask(_("Dokument on AVATUD seisundis.\r\nKas soovid sellegipoolest dokumenti muuta?"), caption) !=
                DialogAnswer::Yes)
            return;
    }
    // Becomes true only after the user has accepted the warning below. With KOONDATUD_DOK_ARV at 3
    // and the answer Yes the engine is called with force true; at 0, or where the query has no
    // such field, no question is asked and force stays false.
    bool force = false;
    if (head.findField(QStringLiteral("KOONDATUD_DOK_ARV")) &&
        head.value(QStringLiteral("KOONDATUD_DOK_ARV")).toInt() > 0) {
        if (ask(_("Ettevaatust! Antud dokument on tuletatud saatelehtede koondamise teel ja selle "
                  "kaubakoguseid "
                  "ning summasid ei tohi muuta!\r\n\r\nKas soovid sellegipoolest dokumenti muuta?"),
                caption, MessageKind::Warning, DialogAnswer::No) != DialogAnswer::Yes)
            return;
        force = true;
    }
    bool openedMaster = false, startedMasterEdit = false;
    if (!CheckCostOwner(openedMaster, startedMasterEdit, false))
        return;
    // Only negative results count as errors here; zero and positive ones pass without a message.
    const int result = m_desktop->EditDok(true, force);
    // A new version that could not be opened was shown by the engine.
    if (result < 0 && result != int(zq::journal::KanneResult::EditOpenFailed))
        ShowDokError(result);
    if (!IsEditable() && startedMasterEdit && m_masterWindow)
        m_masterWindow->btCancelClick(false);
    UpdateControls();
}

// The master-document rule: the engine keeps no list of the documents whose
// extra cost this one is, so a document counts as the extra cost of none.
bool TfmLDokMDI::CheckCostOwner(bool& openedMaster, bool& startedMasterEdit, bool /*deleting*/) {
    openedMaster = false;
    startedMasterEdit = false;
    return true;
}

// With fromUser false the question is skipped, which lets another window's code cancel this
// document without a second dialog. The result of the engine then decides whether the window
// closes or stays open.
void TfmLDokMDI::btCancelClick(bool fromUser) {
    TCursorScope cursor(CursorShape::HourGlass);
    if (!m_desktop) {
        closeWindow();
        return;
    }
    if (fromUser) {
        // At version 1 there is no earlier version to return to, so the question speaks of the
        // whole document; from version 2 on it speaks of the changes only.
        const QString text =
            GetVersion() > 1 ? _("Tühistame dokumendi muudatused?") : _("Tühistame dokumendi?");
        if (ask(text, _("Kinnita")) != DialogAnswer::Yes)
            return;
    }
    commitGridEditor(grRead);
    const int headId = GetHeadId();
    const int result = m_desktop->CancelEdit();
    // With no previous version nothing is left to show, so the linked forms hear of a deletion,
    // not of a cancel, and the window closes.
    if (result == int(LDokResult::NoPrevious)) {
        if (m_masterWindow)
            m_masterWindow->UnlinkExtraCost(headId);
        NotifyLinkedForms(EvDeleted);
        closeWindow();
        return;
    }
    if (result == int(zq::journal::KanneResult::CloseFailed)) {
        // The engine showed why; the edited version stays open.
        UpdateControls();
        return;
    }
    // The two expected non-zero results have returned above, so any other value is unknown to this
    // window and is raised instead of being taken for a finished cancel.
    if (result != 0)
        throw EZQError(_("Ootamatu tagastusväärtus funktsioonist Cancel"));
    UpdateControls();
    NotifyLinkedForms(EvCancelled);
}

void TfmLDokMDI::KANNARESKONTRASSE1Click() {
    if (!m_desktop)
        return;
    m_desktop->KannaReskontrasseNaita();
    UpdateControls();
}

// The question comes before the test for an engine, so without one a Yes simply closes the window.
// With one, the window closes only if the deletion succeeded.
void TfmLDokMDI::Kustuta1Click() {
    if (ask(_("Kustutame dokumendi?"), _("Kinnita")) != DialogAnswer::Yes)
        return;
    if (m_desktop) {
        TCursorScope cursor(CursorShape::HourGlass);
        const QDate kuup = m_desktop->quLDokHead().value(QStringLiteral("DOK_KUUP")).toDate();
        if (kuup.isValid())
            m_services.dmZQMainData.periodLocks().CheckFinPeriodOpen(kuup, kuup);
        bool openedMaster = false, startedMasterEdit = false;
        if (!CheckCostOwner(openedMaster, startedMasterEdit, true))
            return;
        const int result = m_desktop->DeleteDok();
        if (result != 0) {
            // A failed close was shown by the engine, a refusal is shown here.
            if (result != int(zq::journal::KanneResult::CloseFailed))
                ShowDokError(result);
            UpdateControls();
            return;
        }
        if (m_masterWindow)
            m_masterWindow->UnlinkExtraCost(m_masterLinkId);
        // Linked forms are notified before the window is closed, while the sender is still in
        // place.
        NotifyLinkedForms(EvDeleted);
    }
    closeWindow();
}

void TfmLDokMDI::ShowDokError(int result) {
    const QString text = m_desktop ? m_desktop->ResultMessage(result) : QString();
    const int koondav = headValue(QStringLiteral("KOONDAV_DOK")).toInt();
    // Result -9 on a document with a combining document gets an offer to open that one. For
    // example, -9 with KOONDAV_DOK at 4512 asks and on Yes opens 4512, while -9 with 0 falls
    // through to the plain error message.
    if (result == -9 && koondav > 0) {
        DialogQuestion q;
        q.text = text + _("\r\nAvame koonddokumendi?");
        q.caption = _("Viga");
        q.icon = MessageKind::Error;
        if (getUserDialogs().Ask(q) == DialogAnswer::Yes && m_services.host)
            m_services.host->OpenLDok(koondav);
        return;
    }
    getUserDialogs().ShowMessage(MessageKind::Error, text, _("Viga"));
}

// True lets the window close. A document that is not being edited closes without a question; a
// cost document still in edit blocks the close outright, with no choice offered.
bool TfmLDokMDI::FormCloseQuery() {
    if (!IsEditable())
        return true;
    if (const QString pending = pendingCostWindowsText(); !pending.isEmpty()) {
        getUserDialogs().ShowMessage(MessageKind::Information, pending,
                                     _("Seotud lisakulu dokumendid on kinnitamata"));
        return false;
    }
    const QString text = _("Dokumendi seisund on ") + m_desktop->journal().GetStateText(GetState()) +
                         _("\nKas oled kindel, et soovid akent sulgeda?");
    // Only an explicit Yes closes the window, and No is the default answer.
    return ask(text, _("Hoiatus"), MessageKind::Warning, DialogAnswer::No) == DialogAnswer::Yes;
}

} // namespace zq::stockdocs
