/*
 * Stands in for the user in tests: scripted answers wait in one queue, and what the code under
 * test shows or asks goes into one record. Ask and inputQuery both record the call first, then
 * Take the next queue entry, which must fit in kind and text. A misfit goes through Fail, which
 * notes the problem and throws. Questions and inputs share the queue, so they have to be scripted
 * in the order in which the code will ask them.
 */
#include "core/util/scripted_user_dialogs.h"

namespace zq::util {

namespace {

// Used for problem texts only. The return after the switch serves a value outside the enumeration.
QString answerName(DialogAnswer a) {
    switch (a) {
    case DialogAnswer::Yes:
        return QStringLiteral("Yes");
    case DialogAnswer::No:
        return QStringLiteral("No");
    case DialogAnswer::Cancel:
        return QStringLiteral("Cancel");
    case DialogAnswer::Ok:
        return QStringLiteral("OK");
    case DialogAnswer::Abort:
        return QStringLiteral("Abort");
    case DialogAnswer::NoToAll:
        return QStringLiteral("No to all");
    case DialogAnswer::YesToAll:
        return QStringLiteral("Yes to all");
    }
    return QString();
}

// Keeps a script from giving an answer the dialog has no button for, such as Ok to a YesNo
// question.
bool Offers(DialogButtons buttons, DialogAnswer a) {
    switch (buttons) {
    case DialogButtons::YesNo:
        return a == DialogAnswer::Yes || a == DialogAnswer::No;
    case DialogButtons::YesNoCancel:
        return a == DialogAnswer::Yes || a == DialogAnswer::No || a == DialogAnswer::Cancel;
    case DialogButtons::YesNoAbortAll:
        return a == DialogAnswer::Yes || a == DialogAnswer::No || a == DialogAnswer::Abort ||
               a == DialogAnswer::NoToAll || a == DialogAnswer::YesToAll;
    case DialogButtons::OkCancel:
        return a == DialogAnswer::Ok || a == DialogAnswer::Cancel;
    }
    return false;
}

} // namespace

// Whether the answer suits the buttons can't be checked yet, as the question is not known; Ask
// does that when the entry is taken.
ScriptedUserDialogs& ScriptedUserDialogs::Answer(DialogAnswer answer, const QString& expectedText) {
    m_script.append({Expect::Question, expectedText, answer, {}});
    return *this;
}

ScriptedUserDialogs& ScriptedUserDialogs::answerInput(const QString& value, const QString& expectedPrompt) {
    m_script.append({Expect::Input, expectedPrompt, DialogAnswer::Ok, value});
    return *this;
}

// The Cancel stored here is what makes inputQuery return false and leave the caller's value alone.
ScriptedUserDialogs& ScriptedUserDialogs::cancelInput(const QString& expectedPrompt) {
    m_script.append({Expect::Input, expectedPrompt, DialogAnswer::Cancel, {}});
    return *this;
}

// Queued under a kind of its own, so a plain input can't consume it and a masked one can't take an
// answerInput entry.
ScriptedUserDialogs& ScriptedUserDialogs::answerPassword(const QString& value,
                                                         const QString& expectedPrompt) {
    m_script.append({Expect::Password, expectedPrompt, DialogAnswer::Ok, value});
    return *this;
}

ScriptedUserDialogs& ScriptedUserDialogs::cancelPassword(const QString& expectedPrompt) {
    m_script.append({Expect::Password, expectedPrompt, DialogAnswer::Cancel, {}});
    return *this;
}

QStringList ScriptedUserDialogs::Messages() const {
    QStringList texts;
    for (const RecordedDialog& r : m_recorded) {
        if (r.kind == RecordedDialog::Kind::Message)
            texts << r.text;
    }
    return texts;
}

// Masked inputs count as well. Calls are recorded before they are matched, so a question that
// ended in Fail is listed too.
QStringList ScriptedUserDialogs::Questions() const {
    QStringList texts;
    for (const RecordedDialog& r : m_recorded) {
        if (r.kind == RecordedDialog::Kind::Question || r.kind == RecordedDialog::Kind::Input)
            texts << r.text;
    }
    return texts;
}

// Entries from m_next on are the unused ones: with three queued and one taken, numbers 2 and 3 are
// reported. An entry that Take refused was not consumed, so it appears here in addition to its
// mismatch.
QStringList ScriptedUserDialogs::Problems() const {
    QStringList all = m_problems;
    for (qsizetype i = m_next; i < m_script.size(); ++i) {
        const Scripted& s = m_script[i];
        all << QStringLiteral("scripted answer %1 (%2) was never asked for")
                   .arg(i + 1)
                   .arg(s.expectedText.isEmpty() ? answerName(s.answer) : s.expectedText);
    }
    return all;
}

// The problem is stored before the throw, so Problems still shows it when the code under test
// catches the exception.
void ScriptedUserDialogs::Fail(const QString& problem) {
    m_problems << problem;
    throw EUnscriptedDialog(problem.toStdString());
}

// The result refers into m_script, so it must not be kept across a call that queues another
// answer.
const ScriptedUserDialogs::Scripted& ScriptedUserDialogs::Take(Expect expect, const QString& text,
                                                               const QString& what) {
    // Fail does not return, which is what keeps the index below within the queue.
    if (m_next >= m_script.size())
        Fail(QStringLiteral("unscripted %1: \"%2\"").arg(what, text));
    const Scripted& s = m_script[m_next];
    if (s.expect != expect)
        Fail(QStringLiteral("scripted answer %1 is not for a %2: \"%3\"").arg(m_next + 1).arg(what, text));
    // An empty expected text accepts any question; otherwise a case-sensitive part of the text is
    // enough.
    if (!s.expectedText.isEmpty() && !text.contains(s.expectedText))
        Fail(QStringLiteral("scripted answer %1 expects \"%2\" but the %3 is \"%4\"")
                 .arg(m_next + 1)
                 .arg(s.expectedText, what, text));
    // Moves on only after all checks have passed, so a refused entry stays next in line.
    ++m_next;
    return s;
}

void ScriptedUserDialogs::ShowMessage(MessageKind kind, const QString& text, const QString& caption) {
    RecordedDialog r;
    r.kind = RecordedDialog::Kind::Message;
    r.icon = kind;
    r.caption = caption;
    r.text = text;
    m_recorded.append(r);
}

DialogAnswer ScriptedUserDialogs::Ask(const DialogQuestion& question) {
    RecordedDialog r;
    r.kind = RecordedDialog::Kind::Question;
    r.icon = question.icon;
    r.buttons = question.buttons;
    r.defaultAnswer = question.defaultAnswer;
    r.caption = question.caption;
    r.text = question.text;
    m_recorded.append(r);
    const Scripted& s = Take(Expect::Question, question.text, QStringLiteral("question"));
    // Take has already advanced m_next, so it now equals the 1-based number of the entry used: the
    // first entry has index 0 and m_next is 1. Inside Take the same number is m_next + 1.
    if (!Offers(question.buttons, s.answer))
        Fail(QStringLiteral("scripted answer %1 is %2, which the question \"%3\" does not offer")
                 .arg(m_next)
                 .arg(answerName(s.answer), question.text));
    // Nothing is appended after the question's own record, so back() is still that record. If a
    // check above threw, its answer stays at the default Cancel.
    m_recorded.back().answer = s.answer;
    return s.answer;
}

bool ScriptedUserDialogs::inputQuery(const InputRequest& request, QString& value) {
    RecordedDialog r;
    r.kind = RecordedDialog::Kind::Input;
    r.caption = request.caption;
    r.text = request.prompt;
    r.masked = request.masked;
    // Has to be read now, because an OK answer overwrites value below.
    r.initialValue = value;
    m_recorded.append(r);
    const Scripted& s = Take(request.masked ? Expect::Password : Expect::Input, request.prompt,
                             request.masked ? QStringLiteral("password input") : QStringLiteral("input"));
    m_recorded.back().answer = s.answer;
    if (s.answer != DialogAnswer::Ok)
        return false;
    // A value of exactly maxLength passes. The check comes before both assignments, so a value
    // that is too long reaches neither the record nor the caller.
    if (s.value.size() > request.maxLength)
        Fail(QStringLiteral("scripted input \"%1\" is longer than the edit allows (%2)")
                 .arg(s.value)
                 .arg(request.maxLength));
    m_recorded.back().answeredValue = s.value;
    value = s.value;
    return true;
}

// The maximum is kept as the record's text, 100 as "100". The step count starts again but the
// limit of cancelProgressAfter stays, so with a limit of 3 each progress run is cancelled after
// its own three steps.
void ScriptedUserDialogs::ProgressStart(const QString& caption, int maximum) {
    RecordedDialog r;
    r.kind = RecordedDialog::Kind::ProgressStart;
    r.caption = caption;
    r.text = QString::number(maximum);
    m_recorded.append(r);
    m_progress = 0;
    m_progressActive = true;
}

void ScriptedUserDialogs::ProgressText(const QString& text) {
    RecordedDialog r;
    r.kind = RecordedDialog::Kind::ProgressText;
    r.text = text;
    m_recorded.append(r);
}

// The step count is left standing, so progressPosition can still be read after the end.
void ScriptedUserDialogs::ProgressFinish() {
    RecordedDialog r;
    r.kind = RecordedDialog::Kind::ProgressFinish;
    m_recorded.append(r);
    m_progressActive = false;
}

// Setting the same shape twice gives two entries; the initial Default is not in the history unless
// it is set.
void ScriptedUserDialogs::setScreenCursor(CursorShape shape) {
    m_cursor = shape;
    m_cursorHistory.append(shape);
}

} // namespace zq::util
