/*
 * Shows one dataset field in a memo and writes the text back on OK. The constructor builds the
 * widgets, loads the field and decides whether editing is allowed; editField wraps this in a modal
 * call. OkButtonClick passes the memo's text to applyMemoText before it accepts, while the event
 * filter makes a plain Esc in the memo cancel the dialog.
 */
#include "ui/framework/dlgdbmemoedit.h"

#include "core/db/column_captions.h"
#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/util/translation.h"
#include "ui/framework/edittext_rules.h"
#include "ui/framework/slot_guard.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zq::ui {

TdlgDbMemoEdit::TdlgDbMemoEdit(QWidget* owner, zq::db::Field* field, const QString& caption, bool readOnly)
    : QDialog(owner ? owner : QApplication::activeWindow())
    , Field(field) {
    setObjectName(QStringLiteral("dlgDbMemoEdit"));
    resize(506, 213);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab is typed into the text instead of moving to the buttons.
    Memo1->setTabChangesFocus(false);
    Memo1->installEventFilter(this);
    layout->addWidget(Memo1, 1);
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(28);
    auto* buttons = new QHBoxLayout(Panel2);
    buttons->setContentsMargins(4, 2, 4, 2);
    buttons->addStretch(1);
    OkButton = new QPushButton(QStringLiteral("&OK"), Panel2);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setDefault(true);
    CancelButton = new QPushButton(zq::util::_("&Cancel"), Panel2);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    layout->addWidget(Panel2);
    connectGuarded(OkButton, &QPushButton::clicked, this, &TdlgDbMemoEdit::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // A caption given by the caller wins; otherwise the field's own caption is used, and without a
    // field the title stays empty.
    setWindowTitle(!caption.isEmpty() ? caption : (field ? zq::db::fieldCaption(*field) : QString()));
    // A null field leaves the memo empty.
    if (field && !field->isNull())
        Memo1->setPlainText(field->asString());
    const zq::db::DataSet* ds = field ? field->dataSet() : nullptr;
    // Any one of these conditions locks the dialog: the caller's wish, no field, no dataset, a
    // dataset that cannot be modified, or a read-only field. The tests run left to right, so ds
    // and field are used only once known to be set.
    const bool locked = readOnly || !field || !ds || !ds->canModify() || field->isReadOnly();
    OkButton->setEnabled(!locked);
    Memo1->setReadOnly(locked);
    Memo1->setFocus();
}

bool TdlgDbMemoEdit::editField(QWidget* owner, zq::db::Field* field, const QString& caption, bool readOnly) {
    TdlgDbMemoEdit dlg(owner, field, caption, readOnly);
    return dlg.exec() == QDialog::Accepted;
}

void TdlgDbMemoEdit::OkButtonClick() {
    // If the write throws, accept() is not reached and the typed text stays in the memo for
    // another try.
    if (Field)
        applyMemoText(*Field, Memo1->toPlainText());
    accept();
}

bool TdlgDbMemoEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Esc together with Shift, Ctrl or Alt is not taken here and goes on to the memo.
        if (key->key() == Qt::Key_Escape &&
            !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zq::ui
