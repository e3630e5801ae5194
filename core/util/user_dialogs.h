#pragma once

#include <QString>

namespace zq::util {

// How logic asks the user. Data modules never include widgets: they call the
// installed UserDialogs. Each program installs the Qt implementation at start,
// tests install ScriptedUserDialogs, and with nothing installed the headless
// implementation answers (see HeadlessUserDialogs).

enum class MessageKind { Information, Warning, Error, Question };

// YesNoAbortAll: Yes, No, Abort, No to all and Yes to all, for a question
// asked once per item of a batch.
enum class DialogButtons { YesNo, YesNoCancel, OkCancel, YesNoAbortAll };

enum class DialogAnswer { Yes, No, Cancel, Ok, Abort, NoToAll, YesToAll };

enum class CursorShape { Default, HourGlass, SqlWait };

struct DialogQuestion {
    DialogButtons buttons = DialogButtons::YesNo;
    QString text;
    QString caption; // empty: the program's title
    MessageKind icon = MessageKind::Question;
    DialogAnswer defaultAnswer = DialogAnswer::Yes; // the default button
};

struct InputRequest {
    QString caption;
    QString prompt;
    bool masked = false; // a password edit
    int maxLength = 255;
};

class UserDialogs {
public:
    virtual ~UserDialogs();

    virtual void ShowMessage(MessageKind kind, const QString& text, const QString& caption) = 0;
    virtual DialogAnswer Ask(const DialogQuestion& question) = 0;
    // OK writes the edited text into value and gives true; Cancel leaves it.
    virtual bool inputQuery(const InputRequest& request, QString& value) = 0;

    // One progress display at a time. progressCancelled reports whether the
    // user asked to stop; the caller decides when to look.
    virtual void ProgressStart(const QString& caption, int maximum) = 0;
    virtual void progressStep(int by) = 0;
    virtual void ProgressText(const QString& text) = 0;
    virtual bool progressCancelled() = 0;
    virtual void ProgressFinish() = 0;
    // Whether a progress display is up now: a step inside a long run looks
    // at that run's cancel instead of starting a display of its own.
    virtual bool progressActive() const { return false; }

    virtual CursorShape screenCursor() const = 0;
    virtual void setScreenCursor(CursorShape shape) = 0;

    // Shorthands over the primitives above.
    void Info(const QString& text, const QString& caption = {}) {
        ShowMessage(MessageKind::Information, text, caption);
    }
    void Warning(const QString& text, const QString& caption = {}) {
        ShowMessage(MessageKind::Warning, text, caption);
    }
    void Error(const QString& text, const QString& caption = {}) {
        ShowMessage(MessageKind::Error, text, caption);
    }
    bool askYesNo(const QString& text, const QString& caption = {},
                  DialogAnswer defaultAnswer = DialogAnswer::Yes);
    DialogAnswer askYesNoCancel(const QString& text, const QString& caption = {},
                                DialogAnswer defaultAnswer = DialogAnswer::Yes);
    bool askOkCancel(const QString& text, const QString& caption = {},
                     DialogAnswer defaultAnswer = DialogAnswer::Ok, MessageKind icon = MessageKind::Question);
};

// The installed implementation (the headless one when none is installed).
UserDialogs& getUserDialogs();
// Installs dialogs (nullptr: back to headless) and gives the previous ones.
// The caller keeps ownership.
UserDialogs* setUserDialogs(UserDialogs* dialogs);

// Installs dialogs for a scope and puts the previous ones back.
class UserDialogsScope {
public:
    explicit UserDialogsScope(UserDialogs& dialogs)
        : m_previous(setUserDialogs(&dialogs)) {}
    ~UserDialogsScope() { setUserDialogs(m_previous); }
    UserDialogsScope(const UserDialogsScope&) = delete;
    UserDialogsScope& operator=(const UserDialogsScope&) = delete;

private:
    UserDialogs* m_previous;
};

// For command mode and services: nobody is there to answer. Messages go to
// the log; a question or an input raises EZQError, so that an unattended run
// stops with the question as its error instead of blocking or guessing.
// Progress and the cursor are only tracked.
class HeadlessUserDialogs : public UserDialogs {
public:
    void ShowMessage(MessageKind kind, const QString& text, const QString& caption) override;
    DialogAnswer Ask(const DialogQuestion& question) override;
    bool inputQuery(const InputRequest& request, QString& value) override;
    void ProgressStart(const QString&, int) override {}
    void progressStep(int) override {}
    void ProgressText(const QString&) override {}
    bool progressCancelled() override { return false; }
    void ProgressFinish() override {}
    CursorShape screenCursor() const override { return m_cursor; }
    void setScreenCursor(CursorShape shape) override { m_cursor = shape; }

private:
    CursorShape m_cursor = CursorShape::Default;
};

// A modal prompt for one text value (plain edit of at most 255 characters
// holding the value); true with the edited value on OK, false and the value
// unchanged on Cancel.
bool MyInputQuery(const QString& caption, const QString& prompt, QString& value);
// The same with a masked edit.
bool MyPasswordQuery(const QString& caption, const QString& prompt, QString& value);

// Shows a cursor for its lifetime and then puts back the cursor it found,
// also when an exception passes.
class TCursorScope {
public:
    explicit TCursorScope(CursorShape shape);
    ~TCursorScope();
    TCursorScope(const TCursorScope&) = delete;
    TCursorScope& operator=(const TCursorScope&) = delete;
    // Another cursor for the rest of the scope (a dialog shown in the middle
    // of the work wants the normal one); the end still restores the first.
    void Set(CursorShape shape);

private:
    UserDialogs& m_dialogs;
    CursorShape m_saved;
};

// A progress display of steps that opens with its first step (work that
// has no step to do shows nothing) and closes when the scope ends, also when
// an exception passes; "Katkesta" is read between two steps.
class TStepProgressScope {
public:
    TStepProgressScope();
    ~TStepProgressScope();
    TStepProgressScope(const TStepProgressScope&) = delete;
    TStepProgressScope& operator=(const TStepProgressScope&) = delete;
    // Before a step: opens the display with caption and max at the first
    // one, moves it on at the others. False, and nothing moves, when the
    // user cancelled since the step before.
    bool next(const QString& caption, int max);

private:
    UserDialogs& m_dialogs;
    bool m_started = false;
};

// The SQL-wait cursor while a database call runs.
class TMyHourGlassSQL : public TCursorScope {
public:
    TMyHourGlassSQL()
        : TCursorScope(CursorShape::SqlWait) {}
};

// The hourglass while the program works.
class TMyHourGlass : public TCursorScope {
public:
    TMyHourGlass()
        : TCursorScope(CursorShape::HourGlass) {}
};

} // namespace zq::util
