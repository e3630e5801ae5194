/*
 * Routes questions, messages, cursor changes and progress to the installed dialogs object, or to a
 * headless fallback when there is none. The fallback writes messages to the Qt log and throws on
 * anything that needs an answer. The scope classes look the dialogs up once, when constructed, and
 * undo their effect on that same object when they end.
 */
#include "core/util/user_dialogs.h"

#include "core/util/error.h"
#include "core/util/translation.h"

#include <QDebug>

#include <atomic>

namespace zq::util {

namespace {

// Not owned: nothing here deletes it, so an installed object must outlive its use, including by
// open scopes. Null selects the headless fallback.
std::atomic<UserDialogs*> g_installed{nullptr};

HeadlessUserDialogs& Headless() {
    static HeadlessUserDialogs headless;
    return headless;
}

QString withCaption(const QString& caption, const QString& text) {
    return caption.isEmpty() ? text : caption + QStringLiteral(": ") + text;
}

} // namespace

UserDialogs::~UserDialogs() = default;

bool UserDialogs::askYesNo(const QString& text, const QString& caption, DialogAnswer defaultAnswer) {
    return Ask({DialogButtons::YesNo, text, caption, MessageKind::Question, defaultAnswer}) ==
           DialogAnswer::Yes;
}

DialogAnswer UserDialogs::askYesNoCancel(const QString& text, const QString& caption,
                                         DialogAnswer defaultAnswer) {
    return Ask({DialogButtons::YesNoCancel, text, caption, MessageKind::Question, defaultAnswer});
}

bool UserDialogs::askOkCancel(const QString& text, const QString& caption, DialogAnswer defaultAnswer,
                              MessageKind icon) {
    return Ask({DialogButtons::OkCancel, text, caption, icon, defaultAnswer}) == DialogAnswer::Ok;
}

UserDialogs& getUserDialogs() {
    UserDialogs* d = g_installed.load();
    return d ? *d : Headless();
}

// Returns the previous pointer, null if none was installed; passing it back restores the earlier
// state.
UserDialogs* setUserDialogs(UserDialogs* dialogs) {
    return g_installed.exchange(dialogs);
}

void HeadlessUserDialogs::ShowMessage(MessageKind kind, const QString& text, const QString& caption) {
    const QString line = withCaption(caption, text);
    switch (kind) {
    case MessageKind::Error:
        qCritical().noquote() << line;
        break;
    case MessageKind::Warning:
        qWarning().noquote() << line;
        break;
    default:
        qInfo().noquote() << line;
        break;
    }
}

// Never returns, not even the question's default answer, so unattended code can't go on as if a
// user had agreed.
DialogAnswer HeadlessUserDialogs::Ask(const DialogQuestion& question) {
    throw EZQError(_("Küsimusele ei saa vastata: kasutajaliides puudub") + u'\n' + question.text,
                   withCaption(question.caption, question.text));
}

bool HeadlessUserDialogs::inputQuery(const InputRequest& request, QString&) {
    throw EZQError(_("Küsimusele ei saa vastata: kasutajaliides puudub") + u'\n' + request.prompt,
                   withCaption(request.caption, request.prompt));
}

bool MyInputQuery(const QString& caption, const QString& prompt, QString& value) {
    return getUserDialogs().inputQuery({caption, prompt, false, 255}, value);
}

bool MyPasswordQuery(const QString& caption, const QString& prompt, QString& value) {
    return getUserDialogs().inputQuery({caption, prompt, true, 255}, value);
}

// The old shape is read before the new one is set. Reading it uses m_dialogs, so that member has
// to be declared ahead of m_saved.
TCursorScope::TCursorScope(CursorShape shape)
    : m_dialogs(getUserDialogs())
    , m_saved(m_dialogs.screenCursor()) {
    m_dialogs.setScreenCursor(shape);
}

TCursorScope::~TCursorScope() {
    m_dialogs.setScreenCursor(m_saved);
}

// Leaves the saved shape alone, so the destructor still restores the one from before the scope.
void TCursorScope::Set(CursorShape shape) {
    m_dialogs.setScreenCursor(shape);
}

TStepProgressScope::TStepProgressScope()
    : m_dialogs(getUserDialogs()) {}

TStepProgressScope::~TStepProgressScope() {
    if (m_started)
        m_dialogs.ProgressFinish();
}

// The first call only opens the progress; later ones ignore caption and max and advance by one, so
// three calls make one start and two steps. After a cancel it returns false without advancing, and
// the caller has to stop its own loop.
bool TStepProgressScope::next(const QString& caption, int max) {
    if (!m_started) {
        m_dialogs.ProgressStart(caption, max);
        // Set after the start has succeeded, so if that throws, the destructor does not finish a
        // progress that never began.
        m_started = true;
        return true;
    }
    if (m_dialogs.progressCancelled())
        return false;
    m_dialogs.progressStep(1);
    return true;
}

} // namespace zq::util
