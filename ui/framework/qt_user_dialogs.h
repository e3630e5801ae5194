#pragma once

#include "core/util/user_dialogs.h"

#include <QPointer>

class QProgressDialog;
class QWidget;

// The UserDialogs of a program with windows: message boxes, questions, the
// input box and a progress dialog, all modal over the active window.
class QtUserDialogs : public UserDialogs {
public:
    QtUserDialogs();
    ~QtUserDialogs() override;

    void ShowMessage(MessageKind kind, const QString& text, const QString& caption) override;
    DialogAnswer Ask(const DialogQuestion& question) override;
    bool InputQuery(const InputRequest& request, QString& value) override;

    void ProgressStart(const QString& caption, int maximum) override;
    void ProgressStep(int by) override;
    void ProgressText(const QString& text) override;
    bool ProgressCancelled() override;
    void ProgressFinish() override;

    CursorShape ScreenCursor() const override { return m_cursor; }
    void SetScreenCursor(CursorShape shape) override;

private:
    static QWidget* parentWindow();
    static QString captionOr(const QString& caption);

    QPointer<QProgressDialog> m_progress;
    CursorShape m_cursor = CursorShape::Default;
    int m_overrides = 0;
};
