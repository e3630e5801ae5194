#include "core/db/ui/textbindings.h"

#include "core/util/format_settings.h"
#include "core/util/text_parse.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

using namespace zq::util;

namespace zq::db {
namespace {

// QLineEdit's own limit when none is set.
constexpr int kNoMaxLength = 32767;

} // namespace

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
    if (!lineEdit() || isLoading() || isModified())
        return;
    beginUserChange();
}

void LineEditBinding::showValue(Field* f) {
    QLineEdit* e = lineEdit();
    if (!e)
        return;
    if (!f) {
        e->setMaxLength(kNoMaxLength);
        e->clear();
        return;
    }
    const bool editText = widgetFocused() && canModify();
    // The limit applies to typing only: a longer display text (a get-text
    // handler's) must not be cut.
    const bool limited = editText && f->size() > 0 &&
                         (f->dataType() == FieldType::Char || f->dataType() == FieldType::VarChar);
    const QString text = editText ? f->text() : f->displayText();
    e->setMaxLength(limited ? f->size() : kNoMaxLength);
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
    if (isModified() && lineEdit())
        return TryParseDateText(lineEdit()->text());
    Field* f = field();
    if (!f || f->isNull())
        return std::nullopt;
    if (f->dataType() == FieldType::Date || f->dataType() == FieldType::Timestamp)
        return f->asDate();
    return TryParseDateText(f->text());
}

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
    if (!widget() || isLoading() || isModified())
        return;
    beginUserChange();
}

void MemoBinding::showValue(Field* f) {
    if (!f) {
        setText(QString());
        return;
    }
    setText(widgetFocused() && canModify() ? f->text() : f->displayText());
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
