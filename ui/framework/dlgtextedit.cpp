/*
 * Edits a string in a larger memo box and returns it only after OK. EditTextDialog sets up a
 * TdlgTextEdit, runs it and passes the result through editedTextResult. EditTextInDialog builds on
 * that for a line edit and decides whether the new text goes to the bound field or straight into
 * the widget. The two flags for Enter and Tab act both while typing and on the final text.
 */
#include "ui/framework/dlgtextedit.h"

#include "core/db/ui/fieldbinding.h"
#include "core/util/translation.h"
#include "ui/framework/edittext_rules.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zq::ui {

TdlgTextEdit::TdlgTextEdit(QWidget* parent)
    : QDialog(parent ? parent : QApplication::activeWindow()) {
    setObjectName(QStringLiteral("dlgTextEdit"));
    resize(446, 196);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    memText = new QPlainTextEdit(this);
    memText->setObjectName(QStringLiteral("memText"));
    memText->setFrameShape(QFrame::NoFrame);
    memText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The filter sees Enter before the memo does, which is how setWants can keep it from starting
    // a line.
    memText->installEventFilter(this);
    layout->addWidget(memText, 1);
    panButtons = new QWidget(this);
    panButtons->setObjectName(QStringLiteral("panButtons"));
    panButtons->setFixedHeight(30);
    auto* buttons = new QHBoxLayout(panButtons);
    buttons->setContentsMargins(4, 2, 4, 2);
    buttons->addStretch(1);
    btOk = new QPushButton(QStringLiteral("&OK"), panButtons);
    btOk->setObjectName(QStringLiteral("btOk"));
    btCancel = new QPushButton(zq::util::_("&Cancel"), panButtons);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    layout->addWidget(panButtons);
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    memText->setFocus();
}

void TdlgTextEdit::setWants(bool wantReturns, bool wantTabs) {
    m_wantReturns = wantReturns;
    // The two settings are opposites: a memo that wants tabs must not let Tab change the focus.
    memText->setTabChangesFocus(!wantTabs);
}

bool TdlgTextEdit::eventFilter(QObject* watched, QEvent* event) {
    // With m_wantReturns set, the memo handles Enter as usual. Otherwise both Enter keys confirm,
    // and returning true keeps the line break out of the text.
    if (watched == memText && event->type() == QEvent::KeyPress && !m_wantReturns) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString TdlgTextEdit::text() const {
    return memText->toPlainText();
}

void TdlgTextEdit::setText(const QString& text) {
    memText->setPlainText(text);
}

bool EditTextDialog(QString& text, const QString& caption, bool wantReturns, bool wantTabs, QWidget* parent) {
    TdlgTextEdit dlg(parent);
    dlg.setWindowTitle(caption);
    dlg.setWants(wantReturns, wantTabs);
    dlg.setText(text);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // Pasted text can hold line breaks or tabs that the key handling does not stop, so the result
    // is adjusted here too.
    text = editedTextResult(dlg.text(), wantReturns, wantTabs);
    return true;
}

bool EditTextInDialog(QLineEdit* edit, const QString& caption, bool wantReturns, bool wantTabs) {
    // Works on a copy, so a cancelled dialog leaves the edit untouched.
    QString text = edit->text();
    if (!EditTextDialog(text, caption, wantReturns, wantTabs, edit->window()))
        return false;
    // A bound edit must go through its binding, so that the field gets the value and not just the
    // widget. If writeText throws, the focus call below is skipped.
    if (zq::db::FieldBinding* binding = zq::db::FieldBinding::of(edit); binding && binding->isBound())
        binding->writeText(text);
    else
        edit->setText(text);
    edit->setFocus();
    return true;
}

} // namespace zq::ui
