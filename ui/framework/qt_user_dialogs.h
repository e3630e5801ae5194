#pragma once

#include "core/util/user_dialogs.h"

#include <QPointer>

class QProgressDialog;
class QWidget;

namespace zq::ui {

// The UserDialogs of a program with windows: message boxes, questions, the
// input box and a progress dialog, all modal over the active window.
class QtUserDialogs : public zq::util::UserDialogs {
public:
    QtUserDialogs();
    ~QtUserDialogs() override;

    void ShowMessage(zq::util::MessageKind kind, const QString& text, const QString& caption) override;
    zq::util::DialogAnswer Ask(const zq::util::DialogQuestion& question) override;
    bool inputQuery(const zq::util::InputRequest& request, QString& value) override;

    void ProgressStart(const QString& caption, int maximum) override;
    void progressStep(int by) override;
    void ProgressText(const QString& text) override;
    bool progressCancelled() override;
    void ProgressFinish() override;
    bool progressActive() const override { return !m_progress.isNull(); }

    zq::util::CursorShape screenCursor() const override { return m_cursor; }
    void setScreenCursor(zq::util::CursorShape shape) override;

private:
    static QWidget* parentWindow();
    static QString captionOr(const QString& caption);

    QPointer<QProgressDialog> m_progress;
    zq::util::CursorShape m_cursor = zq::util::CursorShape::Default;
    int m_overrides = 0;
};

} // namespace zq::ui
