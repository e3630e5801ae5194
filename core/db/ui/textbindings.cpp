/*
 * Ties Qt text widgets to a dataset field through FieldBinding. A widget's change signal starts a
 * user change, showValue puts the field's text into the widget, and writeValue hands the widget's
 * text back to the field. Each constructor shown connects its signals first and calls refresh
 * last. The typed accessors cast the base's widget() anew at every call, so their callers test the
 * result for null before using it.
 */
#include "core/db/ui/textbindings.h"

#include "core/db/column_captions.h"
#include "core/db/ui/textlimit.h"
#include "core/util/format_settings.h"
#include "core/util/text_parse.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

using namespace zq::util;

namespace zq::db {

// --- LineEditBinding ---------------------------------------------------------

LineEditBinding::LineEditBinding(QLineEdit* edit, DataSource* source, const QString& fieldName,
                                 QObject* parent)
    : FieldBinding(edit, source, fieldName, parent) {
    connect(edit, &QLineEdit::textEdited, this, &LineEditBinding::onTextEdited);
    connect(edit, &QLineEdit::returnPressed, this, [this] {
        if (lineEdit())
            commitUserChange();
    });
    refresh();
}

QLineEdit* LineEditBinding::lineEdit() const {
    return qobject_cast<QLineEdit*>(widget());
}

void LineEditBinding::onTextEdited() {
    // Typing while a value loads or a change is already pending starts no second change.
    if (!lineEdit() || isLoading() || isModified())
        return;
    beginUserChange();
}

void LineEditBinding::showValue(Field* f) {
    QLineEdit* e = lineEdit();
    if (!e)
        return;
    if (!f) {
        TextLimit::apply(e, 0, QString());
        e->clear();
        return;
    }
    const bool editText = widgetFocused() && canModify();
    // The limit applies to typing only: a longer display text (a get-text
    // handler's) must not be cut.
    const QString text = editText ? f->text() : f->displayText();
    // Must come before the text is set: when the edit goes back to display text the old maxLength
    // is lifted first, or QLineEdit would truncate a longer text.
    TextLimit::apply(e, editText ? f->textLimit() : 0, zq::db::fieldCaption(*f));
    // Setting an equal text again would still move the cursor, drop the selection and clear the
    // undo history.
    if (e->text() != text)
        e->setText(text);
    e->setAlignment(f->alignment() | Qt::AlignVCenter);
}

void LineEditBinding::writeValue(Field& f) {
    if (QLineEdit* e = lineEdit())
        f.setText(e->text());
}

void LineEditBinding::applyReadOnly(bool readOnly) {
    if (QLineEdit* e = lineEdit())
        e->setReadOnly(readOnly);
}

// --- DateEditBinding ---------------------------------------------------------

std::optional<QDate> DateEditBinding::date() const {
    // Pending text wins over the field, so an unreadable entry gives nullopt even while the field
    // still holds a date.
    if (isModified() && lineEdit())
        return TryParseDateText(lineEdit()->text());
    Field* f = field();
    if (!f || f->isNull())
        return std::nullopt;
    if (f->dataType() == FieldType::Date || f->dataType() == FieldType::Timestamp)
        return f->asDate();
    // A field of another type, such as a text column, is read as a typed date would be.
    return TryParseDateText(f->text());
}

// The date travels as text in the short date format; an invalid date becomes the empty text.
void DateEditBinding::setDate(const QDate& date) {
    writeText(date.isValid() ? date.toString(getFormatSettings().shortDateFormat) : QString());
}

// --- MemoBinding -------------------------------------------------------------

MemoBinding::MemoBinding(QPlainTextEdit* memo, DataSource* source, const QString& fieldName, QObject* parent)
    : FieldBinding(memo, source, fieldName, parent) {
    connect(memo, &QPlainTextEdit::textChanged, this, &MemoBinding::onTextChanged);
    refresh();
}

MemoBinding::MemoBinding(QTextEdit* memo, DataSource* source, const QString& fieldName, QObject* parent)
    : FieldBinding(memo, source, fieldName, parent) {
    // Only plain text is read back, so pasted formatting would be lost on writing.
    memo->setAcceptRichText(false);
    connect(memo, &QTextEdit::textChanged, this, &MemoBinding::onTextChanged);
    refresh();
}

QString MemoBinding::text() const {
    if (auto* p = qobject_cast<QPlainTextEdit*>(widget()))
        return p->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(widget()))
        return t->toPlainText();
    return {};
}

void MemoBinding::setText(const QString& text) {
    if (text == this->text())
        return; // keeps the caret and the scroll position
    if (auto* p = qobject_cast<QPlainTextEdit*>(widget()))
        p->setPlainText(text);
    else if (auto* t = qobject_cast<QTextEdit*>(widget()))
        t->setPlainText(text);
}

void MemoBinding::onTextChanged() {
    // Unlike QLineEdit's textEdited, textChanged also fires when code sets the text; without the
    // isLoading() test, showing a value could count as a user's change.
    if (!widget() || isLoading() || isModified())
        return;
    beginUserChange();
}

void MemoBinding::showValue(Field* f) {
    // The limit keeps what the user types; the value loaded is never cut.
    TextLimit::apply(widget(), 0, QString());
    if (!f) {
        setText(QString());
        return;
    }
    const bool editText = widgetFocused() && canModify();
    setText(editText ? f->text() : f->displayText());
    // Applied only after the text is in. With limit 10 and a loaded text of 12, typing one
    // character makes 13, and TextLimit removes min(3, 1) = 1, the new one; the loaded 12 stay.
    if (editText)
        TextLimit::apply(widget(), f->textLimit(), zq::db::fieldCaption(*f));
}

void MemoBinding::writeValue(Field& f) {
    f.setText(text());
}

void MemoBinding::applyReadOnly(bool readOnly) {
    if (auto* p = qobject_cast<QPlainTextEdit*>(widget()))
        p->setReadOnly(readOnly);
    else if (auto* t = qobject_cast<QTextEdit*>(widget()))
        t->setReadOnly(readOnly);
}

// --- LabelBinding ------------------------------------------------------------

LabelBinding::LabelBinding(QLabel* label, DataSource* source, const QString& fieldName, QObject* parent)
    : FieldBinding(label, source, fieldName, parent) {
    // Values are data, not markup.
    label->setTextFormat(Qt::PlainText);
    refresh();
}

QLabel* LabelBinding::label() const {
    return qobject_cast<QLabel*>(widget());
}

void LabelBinding::showValue(Field* f) {
    if (QLabel* l = label())
        l->setText(f ? f->displayText() : QString());
}

} // namespace zq::db
