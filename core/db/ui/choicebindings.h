#pragma once

#include "core/db/ui/fieldbinding.h"

#include <QList>
#include <QStringList>

class QAbstractButton;
class QCheckBox;
class QComboBox;

namespace zq::db {

// A check box on a field. Ticked when the field's value matches one of the
// valueChecked texts (";" separates several, compared without regard to
// case), clear otherwise (also for null). A click puts the dataset into edit
// and writes the first valueChecked or valueUnchecked text through the
// field's set-text handler. Without values set, a Boolean field is ticked by
// its value and written "true" / "false", any other field written "1" / "0".
// The value compared is the stored value's plain text, so that a get-text
// handler showing "Jah" / "Ei" does not disturb it.
class CheckBoxBinding : public FieldBinding {
    Q_OBJECT
public:
    CheckBoxBinding(QCheckBox* box, DataSource* source, const QString& fieldName,
                    const QString& valueChecked = {}, const QString& valueUnchecked = {},
                    QObject* parent = nullptr);

    QCheckBox* checkBox() const;
    const QString& valueChecked() const { return m_valueChecked; }
    void setValueChecked(const QString& values);
    const QString& valueUnchecked() const { return m_valueUnchecked; }
    void setValueUnchecked(const QString& values);

protected:
    void showValue(Field* f) override;
    void writeValue(Field& f) override;

private:
    bool isChecked(const Field& f) const;
    QString checkedText(const Field& f) const;
    QString uncheckedText(const Field& f) const;

    QString m_valueChecked;
    QString m_valueUnchecked;
};

// A combo box with fixed items on a field. Without values the item's text is
// the stored value; with values (parallel to the items) the item at index i
// shows the stored value values[i] (with duplicate values the last item
// wins). A value that matches no item selects nothing. Choosing an item
// writes at once; an editable combo writes what was typed on Enter or when it
// loses the focus (an item whose text was typed counts as chosen), a list
// combo without a choice writes the empty text.
class ComboBoxBinding : public FieldBinding {
    Q_OBJECT
public:
    ComboBoxBinding(QComboBox* combo, DataSource* source, const QString& fieldName,
                    const QStringList& values = {}, QObject* parent = nullptr);

    QComboBox* comboBox() const;
    const QStringList& values() const { return m_values; }
    // Shows the field again with the new values.
    void setValues(const QStringList& values);

protected:
    void showValue(Field* f) override;
    void writeValue(Field& f) override;
    void applyReadOnly(bool readOnly) override;

private:
    int chosenIndex() const;
    void hookLineEdit();

    QStringList m_values;
    QPointer<QObject> m_hookedEdit;
};

// A group of radio buttons on a field: the button whose value equals the
// field's text is checked, none when no value matches. A click on another
// button writes its value at once. A button's value is values[i], or its
// caption (without the mnemonic "&") when values has no text for it.
class RadioGroupBinding : public FieldBinding {
    Q_OBJECT
public:
    // The buttons are the radio buttons inside the container, in the order
    // they were created.
    RadioGroupBinding(QWidget* container, DataSource* source, const QString& fieldName,
                      const QStringList& values = {}, QObject* parent = nullptr);
    RadioGroupBinding(QWidget* container, const QList<QAbstractButton*>& buttons, DataSource* source,
                      const QString& fieldName, const QStringList& values = {}, QObject* parent = nullptr);

    QList<QAbstractButton*> buttons() const;
    const QStringList& values() const { return m_values; }
    void setValues(const QStringList& values);
    QString buttonValue(int index) const;
    // The checked button's index, -1 when none is.
    int itemIndex() const;

protected:
    void showValue(Field* f) override;
    void writeValue(Field& f) override;

private:
    void connectButtons();
    void check(int index);

    QList<QPointer<QAbstractButton>> m_buttons;
    QStringList m_values;
    int m_shown = -1; // the index the field's value selects
};

} // namespace zq::db
