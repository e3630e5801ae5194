/*
 * Carries out the program's user dialogs with Qt widgets. Messages, questions and text input each
 * run a modal loop and return once the user answers, while progress spans a run of calls from
 * ProgressStart to ProgressFinish. Both kinds share the choice of parent window and the fallback
 * caption. One progress dialog and at most one cursor override are held between calls, and the
 * destructor gives both back. The calls need a QApplication and belong on its GUI thread.
 */
#include "ui/framework/qt_user_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zq::util;

namespace zq::ui {

QtUserDialogs::QtUserDialogs() = default;

// The override cursor belongs to the whole application, so one left set here would outlive this
// object.
QtUserDialogs::~QtUserDialogs() {
    ProgressFinish();
    while (m_overrides > 0) {
        QApplication::restoreOverrideCursor();
        --m_overrides;
    }
}

// A modal dialog already open comes first, so that a new box opens above it and not behind it.
// With no active window the result is null and the box has no parent.
QWidget* QtUserDialogs::parentWindow() {
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

QString QtUserDialogs::captionOr(const QString& caption) {
    return caption.isEmpty() ? QApplication::applicationDisplayName() : caption;
}

void QtUserDialogs::ShowMessage(MessageKind kind, const QString& text, const QString& caption) {
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (kind) {
    case MessageKind::Warning:
        icon = QMessageBox::Warning;
        break;
    case MessageKind::Error:
        icon = QMessageBox::Critical;
        break;
    case MessageKind::Question:
        icon = QMessageBox::Question;
        break;
    case MessageKind::Information:
        break;
    }
    QMessageBox box(icon, captionOr(caption), text, QMessageBox::Ok, parentWindow());
    box.exec();
}

DialogAnswer QtUserDialogs::Ask(const DialogQuestion& q) {
    QMessageBox::StandardButtons buttons;
    switch (q.buttons) {
    case DialogButtons::YesNo:
        buttons = QMessageBox::Yes | QMessageBox::No;
        break;
    case DialogButtons::YesNoCancel:
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    case DialogButtons::OkCancel:
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case DialogButtons::YesNoAbortAll:
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Abort | QMessageBox::NoToAll |
                  QMessageBox::YesToAll;
        break;
    }
    const QMessageBox::Icon icon = q.icon == MessageKind::Warning ? QMessageBox::Warning
                                   : q.icon == MessageKind::Error ? QMessageBox::Critical
                                                                  : QMessageBox::Question;
    QMessageBox box(icon, captionOr(q.caption), q.text, buttons, parentWindow());
    // Estonian captions for the standard buttons.
    auto caption = [&](QMessageBox::StandardButton b, const QString& t) {
        // button gives null for one that is not in this set, so the calls below can name them all
        // whatever was asked.
        if (QAbstractButton* btn = box.button(b))
            btn->setText(t);
    };
    caption(QMessageBox::Yes, QStringLiteral("&Jah"));
    caption(QMessageBox::No, QStringLiteral("&Ei"));
    caption(QMessageBox::Cancel, QStringLiteral("Loobu"));
    caption(QMessageBox::Ok, QStringLiteral("OK"));
    caption(QMessageBox::Abort, QStringLiteral("Katkesta"));
    caption(QMessageBox::NoToAll, QStringLiteral("Ei kõigile"));
    caption(QMessageBox::YesToAll, QStringLiteral("Jah kõigile"));
    // Default answers other than No, Cancel and Ok fall to Yes. When the set lacks the chosen
    // button, as with Yes for OkCancel, none is set and Qt picks the default itself.
    const QMessageBox::StandardButton def = q.defaultAnswer == DialogAnswer::No       ? QMessageBox::No
                                            : q.defaultAnswer == DialogAnswer::Cancel ? QMessageBox::Cancel
                                            : q.defaultAnswer == DialogAnswer::Ok     ? QMessageBox::Ok
                                                                                      : QMessageBox::Yes;
    if (box.button(def))
        box.setDefaultButton(def);
    // Escape or closing the window counts as Cancel for YesNoCancel and OkCancel, as Abort for
    // YesNoAbortAll and as No for YesNo.
    box.setEscapeButton(buttons & QMessageBox::Cancel  ? QMessageBox::Cancel
                        : buttons & QMessageBox::Abort ? QMessageBox::Abort
                                                       : QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return DialogAnswer::Yes;
    case QMessageBox::No:
        return DialogAnswer::No;
    case QMessageBox::Ok:
        return DialogAnswer::Ok;
    case QMessageBox::Abort:
        return DialogAnswer::Abort;
    case QMessageBox::NoToAll:
        return DialogAnswer::NoToAll;
    case QMessageBox::YesToAll:
        return DialogAnswer::YesToAll;
    default:
        return DialogAnswer::Cancel;
    }
}

// value goes in as the initial text and is written back only on acceptance, so after a false
// return the caller's string is unchanged.
bool QtUserDialogs::inputQuery(const InputRequest& r, QString& value) {
    QDialog dlg(parentWindow());
    dlg.setWindowTitle(captionOr(r.caption));
    auto* layout = new QVBoxLayout(&dlg);
    auto* prompt = new QLabel(r.prompt, &dlg);
    prompt->setWordWrap(true);
    // Keeps a prompt with angle brackets in it from being read as markup.
    prompt->setTextFormat(Qt::PlainText);
    auto* edit = new QLineEdit(value, &dlg);
    // An initial text longer than the limit is cut to it here. 32767 is QLineEdit's own default.
    edit->setMaxLength(r.maxLength > 0 ? r.maxLength : 32767);
    if (r.masked)
        edit->setEchoMode(QLineEdit::Password);
    edit->selectAll();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Loobu"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    layout->addWidget(prompt);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    value = edit->text();
    return true;
}

void QtUserDialogs::ProgressStart(const QString& caption, int maximum) {
    // Ends a progress that is still open, so there is one dialog at most.
    ProgressFinish();
    // A negative maximum becomes 0, which keeps the range from being inverted.
    m_progress =
        new QProgressDialog(caption, QStringLiteral("Katkesta"), 0, std::max(maximum, 0), parentWindow());
    m_progress->setWindowTitle(captionOr(caption));
    m_progress->setWindowModality(Qt::ApplicationModal);
    m_progress->setMinimumDuration(300);
    m_progress->setValue(0);
}

void QtUserDialogs::progressStep(int by) {
    // Capped at the maximum: at 95 of 100 a step of 10 gives 100.
    if (m_progress)
        m_progress->setValue(std::min(m_progress->value() + by, m_progress->maximum()));
    // Lets windows repaint while the caller works on, but this call leaves keys and clicks queued;
    // progressCancelled processes those too.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtUserDialogs::ProgressText(const QString& text) {
    if (m_progress)
        m_progress->setLabelText(text);
}

bool QtUserDialogs::progressCancelled() {
    QApplication::processEvents();
    // Tested after the events have run, since a handler may have ended the progress; the QPointer
    // is then null.
    return m_progress && m_progress->wasCanceled();
}

void QtUserDialogs::ProgressFinish() {
    if (m_progress) {
        m_progress->close();
        // Deleting the dialog also clears the QPointer, so a second call does nothing.
        delete m_progress;
    }
}

void QtUserDialogs::setScreenCursor(CursorShape shape) {
    if (shape == m_cursor)
        return;
    // The old override is dropped before a new one is set, so m_overrides stays 0 or 1 and a
    // single call with Default restores the cursor. Changing from another busy shape to SqlWait
    // takes it through 1, 0, 1.
    if (m_overrides > 0) {
        QApplication::restoreOverrideCursor();
        --m_overrides;
    }
    if (shape != CursorShape::Default) {
        QApplication::setOverrideCursor(shape == CursorShape::SqlWait ? Qt::BusyCursor : Qt::WaitCursor);
        ++m_overrides;
    }
    m_cursor = shape;
}

} // namespace zq::ui
