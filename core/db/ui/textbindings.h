#pragma once

#include "core/db/ui/fieldbinding.h"

#include <QDate>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

namespace zq::db {

// A one-line edit on a field. Shows the field's display text, and its edit
// text while the edit has the focus and the field can be changed (so a
// formatted amount is typed without its grouping). The first typed character
// puts the dataset into edit; Enter or leaving the edit writes the text
// through the field's set-text handler; Escape shows the field's value again.
// While the edit text is shown, a text field's size limits what can be typed
// or pasted (see TextLimit).
class LineEditBinding : public FieldBinding {
    Q_OBJECT
public:
    LineEditBinding(QLineEdit* edit, DataSource* source, const QString& fieldName, QObject* parent = nullptr);

    QLineEdit* lineEdit() const;

protected:
    void showValue(Field* f) override;
    void writeValue(Field& f) override;
    void applyReadOnly(bool readOnly) override;

private:
    void onTextEdited();
};

// Date entry in a plain one-line edit: the typed text goes through the date
// field's set-text handler (or its own date reading) as in any edit. It adds
// what a calendar button needs: the date the edit stands for, and writing a
// chosen date into the field.
class DateEditBinding : public LineEditBinding {
    Q_OBJECT
public:
    using LineEditBinding::LineEditBinding;

    // The typed date while a change is pending, else the field's date;
    // nullopt when the text is no date or the field is empty.
    std::optional<QDate> date() const;
    // Puts the dataset into edit and stores the date (a null date clears the
    // field); throws EZQError when the dataset or the field refuses.
    void setDate(const QDate& date);
};

// A memo (plain text over several lines) on a field: as the one-line edit,
// except that Enter starts a new line, so the text is written when the memo
// loses the focus or before the dataset posts. The field's size limits it as
// it limits a one-line edit.
class MemoBinding : public FieldBinding {
    Q_OBJECT
public:
    MemoBinding(QPlainTextEdit* memo, DataSource* source, const QString& fieldName,
                QObject* parent = nullptr);
    MemoBinding(QTextEdit* memo, DataSource* source, const QString& fieldName, QObject* parent = nullptr);

    QString text() const;

protected:
    void showValue(Field* f) override;
    void writeValue(Field& f) override;
    void applyReadOnly(bool readOnly) override;

private:
    void setText(const QString& text);
    void onTextChanged();
};

// A label showing the field's display text (plain text, never markup).
class LabelBinding : public FieldBinding {
    Q_OBJECT
public:
    LabelBinding(QLabel* label, DataSource* source, const QString& fieldName, QObject* parent = nullptr);

    QLabel* label() const;

protected:
    void showValue(Field* f) override;
    void writeValue(Field&) override {}
};

} // namespace zq::db
