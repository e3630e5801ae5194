// The commands of the cash-document window: confirm, edit, cancel, delete,
// the basis document, the pickers and the question before closing unsaved
// work.
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/ui/datacontrols.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/sales/dmrdokdesktop.h"
#include "warehouse/sales_ui/fmrdokmdi.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

using zq::util::_;
using zq::util::DialogAnswer;
using zq::util::DialogQuestion;
using zq::util::getUserDialogs;
using zq::util::MessageKind;

namespace zq::sales {

namespace {

// The default answer is chosen by the caller: deleting offers Yes, while closing unsaved work
// offers No.
DialogAnswer ask(const QString& text, const QString& caption, MessageKind icon, DialogAnswer defaultAnswer) {
    DialogQuestion q;
    q.text = text;
    q.caption = caption;
    q.icon = icon;
    q.defaultAnswer = defaultAnswer;
    return getUserDialogs().Ask(q);
}

// The caption of a shown panel's field names it in the missing-data lines;
// a hidden panel's field is not asked for.
QString captionIfShown(const QWidget* panel, const QLabel* caption) {
    // isVisibleTo tells whether the panel itself was hidden by the layout. Plain isVisible would
    // also be false whenever the window is not on screen, and the required fields would then go
    // unasked. An empty result means the field is not required.
    return panel->isVisibleTo(panel->parentWidget()) ? caption->text() : QString();
}

// Inside an MDI area the frame around the window is closed, and the window with it; a window
// standing on its own is closed directly.
void closeWindow(QWidget* window) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->close();
    else
        window->close();
}

} // namespace

// Confirms in a fixed order: typed values go to the record, then the period lock, missing data and
// currency are checked, and only then is the document posted. A failed check returns with the
// document unposted and still open for correction.
void TfmRDokMDI::btSobibClick() {
    if (!m_engine)
        return;
    // The checks below ask the engine, not the controls, so text still sitting in an edit has to
    // reach the record first.
    m_controls->updateRecord();
    // No result is tested, so a locked period can stop the command only by an exception, which the
    // guarded slot receives.
    m_engine->CheckDocPeriodLock();
    // The captions, which may come from the screen form, name the missing fields to the user. The
    // sum's caption is passed whether or not its panel is shown.
    const QStringList missing = m_engine->MissingData(
        captionIfShown(pnPartner, lbPartner), captionIfShown(pnLahteKassa, lbLahteKassa),
        captionIfShown(pnSihtKassa, lbSihtKassa), lbSumma->text());
    if (!missing.isEmpty()) {
        getUserDialogs().ShowMessage(MessageKind::Warning, missing.join(u'\n'),
                                     _("Puuduvad vajalikud andmed"));
        return;
    }
    if (const QString problem = m_engine->CurrencyProblem(); !problem.isEmpty()) {
        getUserDialogs().Warning(problem, windowTitle());
        return;
    }
    m_engine->PostDok();
    UpdateButtons();
}

void TfmRDokMDI::btMuudaClick() {
    if (!m_engine)
        return;
    m_engine->CheckDocPeriodLock();
    const int result = m_engine->EditDok(true);
    // Negative results are refusals. One for which EditResultText has no text passes without a
    // message, and the buttons are refreshed either way.
    if (result < 0) {
        const QString text = TdmRDokDesktop::EditResultText(result);
        if (!text.isEmpty())
            getUserDialogs().ShowMessage(MessageKind::Error, text, _("Viga"));
    }
    UpdateButtons();
}

void TfmRDokMDI::btTyhistaClick() {
    if (!m_engine) {
        closeWindow(this);
        return;
    }
    const int result = m_engine->CancelEdit();
    // This result ends the window as well as the edit. m_closed is set before closing so that
    // FormCloseQuery does not ask about work the user has just cancelled. A result of 0 keeps the
    // window open on the document.
    if (result == -11) {
        m_closed = true;
        closeWindow(this);
        return;
    }
    // A close that failed was shown by the engine; the edited version stays.
    if (result != 0 && result != int(zq::journal::KanneResult::CloseFailed))
        throw zq::util::EZQError(_("Ootamatu tagastusväärtus funktsioonist Cancel"));
    UpdateButtons();
}

void TfmRDokMDI::KustutaClick() {
    if (!m_engine)
        return;
    if (ask(_("Kustutame dokumendi?"), _("Kinnita"), MessageKind::Question, DialogAnswer::Yes) !=
        DialogAnswer::Yes)
        return;
    m_engine->CheckDocPeriodLock();
    // The window closes only on a deletion that went through: a refusal is
    // shown here, a failed close the engine has shown already.
    if (const int result = m_engine->DeleteDok(); result != 0) {
        // Unlike in btMuudaClick, a refusal without a text is still shown, by its number: -5 would
        // read "VIGA -5".
        if (result != int(zq::journal::KanneResult::CloseFailed)) {
            const QString text = TdmRDokDesktop::EditResultText(result);
            getUserDialogs().ShowMessage(
                MessageKind::Error, text.isEmpty() ? QStringLiteral("VIGA %1").arg(result) : text, _("Viga"));
        }
        UpdateButtons();
        return;
    }
    // Set before the close, as the deletion was already confirmed and needs no second question.
    m_closed = true;
    closeWindow(this);
}

void TfmRDokMDI::AvaAlusdokumentClick() {
    if (!m_engine || !m_engine->quRDok().isActive())
        return;
    zq::db::QueryDataSet& ds = m_engine->quRDok();
    const int id = ds.value(QStringLiteral("ALUSDOK_ID")).toInt();
    const int klass = ds.value(QStringLiteral("ALUSDOK_KLASS")).toInt();
    if (!m_services.host)
        return;
    // Class 1 opens as a cash document and class 2 as a stock document; for any other class
    // nothing happens.
    if (klass == 1)
        m_services.host->OpenRDok(id);
    else if (klass == 2)
        m_services.host->OpenLDok(id);
}

void TfmRDokMDI::KannaReskontrasseClick() {
    if (!m_engine)
        return;
    m_engine->KannaReskontrasseNaita();
    UpdateButtons();
}

void TfmRDokMDI::PickClick(const QString& field) {
    // The state is checked here because Alt+O arrives through eventFilter without passing the
    // button, whose enabled state would have blocked it.
    if (!m_engine || !IsEditable())
        return;
    // The last branch takes every name not matched before it, so VAL_KOOD is never tested. A
    // further picker needs its own branch, or it would search with the currency's text.
    QLineEdit* source = field == QStringLiteral("PART_ID")       ? edPartId
                        : field == QStringLiteral("LAHTE_KASSA") ? edLahteKassa
                        : field == QStringLiteral("SIHT_KASSA")  ? edSihtKassa
                                                                 : edValKood;
    m_engine->PickForField(field, source->text());
}

// Alt+O in a field with a picker opens the picker.
bool TfmRDokMDI::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString field = watched->property("zqPickField").toString();
        // The modifiers must be exactly Alt, so Alt+Shift+O goes on to the base class. Returning
        // true consumes the key, and the edit never sees it.
        if (!field.isEmpty() && key->key() == Qt::Key_O && key->modifiers() == Qt::AltModifier) {
            // An event filter is called directly by Qt and has no guarded connection around it, so
            // the guard is applied by hand.
            zq::ui::runGuarded([&] { PickClick(field); });
            return true;
        }
    }
    return TfmMDIBaas::eventFilter(watched, event);
}

bool TfmRDokMDI::FormCloseQuery() {
    // Nothing is asked after a cancel or delete that closes the window itself, nor once the engine
    // is gone; a document that is not editable has no unsaved work either.
    if (m_closed || !m_engine)
        return true;
    if (!IsEditable())
        return true;
    const QString text = _("Dokumendi seisund on ") +
                         m_engine->quRDok().value(QStringLiteral("STATE_STR")).toString() +
                         _("\nKas oled kindel, et soovid akent sulgeda?");
    return ask(text, _("Hoiatus"), MessageKind::Warning, DialogAnswer::No) == DialogAnswer::Yes;
}

// A version that was not confirmed stays in its writable state.
void TfmRDokMDI::FormClose() {
    TfmMDIBaas::FormClose();
    if (!m_engine)
        return;
    // The order matters: a pending edit is posted first so that the commit includes it, and the
    // engine is released last because both the record and the transaction belong to it. A repeated
    // close finds no engine and returns above.
    zq::db::QueryDataSet& ds = m_engine->quRDok();
    if (ds.isActive() && ds.isEditing())
        ds.post();
    if (m_engine->trKanne().isActive())
        m_engine->trKanne().commitRetaining();
    SetEngine(nullptr);
}

} // namespace zq::sales
