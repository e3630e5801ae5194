#pragma once

#include "core/util/user_dialogs.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace zq::util {

// Raised when the code under test asks something the test did not script, or
// something else than the next scripted answer expects. It is deliberately not
// an EZQError, so that code which handles its own failures does not swallow it.
class EUnscriptedDialog : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// What the code under test showed or asked, in order.
struct RecordedDialog {
    enum class Kind { Message, Question, Input, ProgressStart, ProgressText, ProgressFinish };
    Kind kind = Kind::Message;
    MessageKind icon = MessageKind::Information;
    DialogButtons buttons = DialogButtons::YesNo;
    DialogAnswer defaultAnswer = DialogAnswer::Yes;
    QString caption;
    QString text;                               // message, question, prompt or progress text
    bool masked = false;                        // input: a password edit
    QString initialValue;                       // input: the value the edit started with
    DialogAnswer answer = DialogAnswer::Cancel; // question and input (Ok or Cancel)
    QString answeredValue;                      // input answered with OK
};

// UserDialogs for tests: records everything and answers questions and inputs
// from a queue that the test fills beforehand. Messages need no answer.
//
//   ScriptedUserDialogs dialogs;
//   UserDialogsScope scope(dialogs);
//   dialogs.Answer(DialogAnswer::Yes, "kustutada");
//   ... run the code ...
//   EXPECT_EQ(dialogs.Problems(), QStringList());
class ScriptedUserDialogs : public UserDialogs {
public:
    // Each call queues one answer. A non-empty expected text must be part of
    // the question's text (or the input's prompt) that takes the answer.
    ScriptedUserDialogs& Answer(DialogAnswer answer, const QString& expectedText = {});
    ScriptedUserDialogs& answerInput(const QString& value, const QString& expectedPrompt = {});
    ScriptedUserDialogs& cancelInput(const QString& expectedPrompt = {});
    ScriptedUserDialogs& answerPassword(const QString& value, const QString& expectedPrompt = {});
    ScriptedUserDialogs& cancelPassword(const QString& expectedPrompt = {});
    // progressCancelled answers true once this many steps were made.
    void cancelProgressAfter(int steps) { m_cancelAfter = steps; }

    const QList<RecordedDialog>& Recorded() const { return m_recorded; }
    QStringList Messages() const;  // texts of ShowMessage calls
    QStringList Questions() const; // texts of questions and prompts of inputs
    qsizetype pendingAnswers() const { return m_script.size() - m_next; }
    // Unscripted or mismatched questions, then every answer that was never used.
    QStringList Problems() const;
    const QList<CursorShape>& cursorHistory() const { return m_cursorHistory; }
    int progressPosition() const { return m_progress; }
    bool progressActive() const override { return m_progressActive; }

    void ShowMessage(MessageKind kind, const QString& text, const QString& caption) override;
    DialogAnswer Ask(const DialogQuestion& question) override;
    bool inputQuery(const InputRequest& request, QString& value) override;
    void ProgressStart(const QString& caption, int maximum) override;
    void progressStep(int by) override { m_progress += by; }
    void ProgressText(const QString& text) override;
    bool progressCancelled() override { return m_cancelAfter >= 0 && m_progress >= m_cancelAfter; }
    void ProgressFinish() override;
    CursorShape screenCursor() const override { return m_cursor; }
    void setScreenCursor(CursorShape shape) override;

private:
    enum class Expect { Question, Input, Password };
    struct Scripted {
        Expect expect;
        QString expectedText;
        DialogAnswer answer;
        QString value;
    };
    const Scripted& Take(Expect expect, const QString& text, const QString& what);
    [[noreturn]] void Fail(const QString& problem);

    QList<Scripted> m_script;
    qsizetype m_next = 0;
    QList<RecordedDialog> m_recorded;
    QStringList m_problems;
    CursorShape m_cursor = CursorShape::Default;
    QList<CursorShape> m_cursorHistory;
    int m_progress = 0;
    int m_cancelAfter = -1;
    bool m_progressActive = false;
};

} // namespace zq::util
