/*
 * Connects check boxes, combo boxes and groups of radio buttons to a dataset field, each
 * translating between the field's stored text and the widget's state. showValue() carries the
 * field to the widget, and writeValue() reads the widget's state back into the field. A user's
 * choice arrives through clicked, activated or textEdited, which Qt does not emit for changes made
 * by setChecked(), setCurrentIndex() or setEditText(), so showing a value does not write it back.
 * Setters that change the stored texts refresh at once, because the same field value may then
 * select something else.
 */
#include "core/db/ui/choicebindings.h"

#include "core/db/column_captions.h"
#include "core/db/ui/textlimit.h"

#include <QAbstractItemModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

namespace zq::db {
namespace {

// An empty list still splits into one empty part and would match an empty text, so isChecked()
// handles an empty list before it calls this. With "Y;J" the text "j" matches; parts are not
// trimmed, so "Y; J" would need a leading space.
bool matchesAny(const QString& text, const QString& values) {
    const QStringList parts = values.split(u';');
    return std::any_of(parts.begin(), parts.end(),
                       [&](const QString& v) { return text.compare(v, Qt::CaseInsensitive) == 0; });
}

QString firstValue(const QString& values) {
    return values.section(u';', 0, 0);
}

// A caption without its mnemonic marks: "&Muu" -> "Muu", "A && B" -> "A & B".
QString withoutMnemonic(const QString& caption) {
    // An ampersand is skipped and the character after it copied unseen, so in "A && B" the second
    // one survives. One at the very end has nothing to mark and is kept.
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        out += caption[i];
    }
    return out;
}

} // namespace

// --- CheckBoxBinding ---------------------------------------------------------

CheckBoxBinding::CheckBoxBinding(QCheckBox* box, DataSource* source, const QString& fieldName,
                                 const QString& valueChecked, const QString& valueUnchecked, QObject* parent)
    : FieldBinding(box, source, fieldName, parent)
    , m_valueChecked(valueChecked)
    , m_valueUnchecked(valueUnchecked) {
    // Only two texts can be written, so the box must not offer a third, partial state.
    box->setTristate(false);
    connect(box, &QCheckBox::clicked, this, [this] {
        if (checkBox() && !isLoading())
            writeUserChoice();
    });
    // Done here because a virtual call made while the base constructor runs would not reach this
    // class's showValue().
    refresh();
}

QCheckBox* CheckBoxBinding::checkBox() const {
    return qobject_cast<QCheckBox*>(widget());
}

void CheckBoxBinding::setValueChecked(const QString& values) {
    m_valueChecked = values;
    refresh();
}

void CheckBoxBinding::setValueUnchecked(const QString& values) {
    m_valueUnchecked = values;
    refresh();
}

// Null is tested first, so it stays unticked even when the checked texts include an empty part.
// The unchecked texts play no role: a value found in neither list also shows as clear.
bool CheckBoxBinding::isChecked(const Field& f) const {
    if (f.isNull())
        return false;
    if (m_valueChecked.isEmpty())
        return f.dataType() == FieldType::Boolean ? f.asBool()
                                                  : matchesAny(f.asString(), QStringLiteral("1"));
    return matchesAny(f.asString(), m_valueChecked);
}

// Only the first text is ever written: with "Y;J" a record holding "J" shows ticked, and clearing
// and ticking it again stores "Y".
QString CheckBoxBinding::checkedText(const Field& f) const {
    if (!m_valueChecked.isEmpty())
        return firstValue(m_valueChecked);
    return f.dataType() == FieldType::Boolean ? QStringLiteral("true") : QStringLiteral("1");
}

QString CheckBoxBinding::uncheckedText(const Field& f) const {
    if (!m_valueUnchecked.isEmpty())
        return firstValue(m_valueUnchecked);
    return f.dataType() == FieldType::Boolean ? QStringLiteral("false") : QStringLiteral("0");
}

void CheckBoxBinding::showValue(Field* f) {
    if (QCheckBox* box = checkBox())
        box->setChecked(f && isChecked(*f));
}

// By the time clicked is emitted the box has already toggled, so its state here is the one the
// user chose.
void CheckBoxBinding::writeValue(Field& f) {
    if (QCheckBox* box = checkBox())
        f.setText(box->isChecked() ? checkedText(f) : uncheckedText(f));
}

// --- ComboBoxBinding ---------------------------------------------------------

ComboBoxBinding::ComboBoxBinding(QComboBox* combo, DataSource* source, const QString& fieldName,
                                 const QStringList& values, QObject* parent)
    : FieldBinding(combo, source, fieldName, parent)
    , m_values(values) {
    // Enter in an editable combo would otherwise add the typed text to the items, and with values
    // set the two lists must stay parallel.
    combo->setInsertPolicy(QComboBox::NoInsert);
    connect(combo, &QComboBox::activated, this, [this] {
        if (comboBox() && !isLoading())
            writeUserChoice();
    });
    // New items may match the field's value.
    const auto itemsChanged = [this] {
        // A refresh during a user's change would replace the typed text with the field's old
        // value.
        if (comboBox() && !isLoading() && !isModified())
            refresh();
    };
    // Only the model in place now is watched, so a combo should have its final model before it is
    // bound.
    QAbstractItemModel* model = combo->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, itemsChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, itemsChanged);
    connect(model, &QAbstractItemModel::modelReset, this, itemsChanged);
    connect(model, &QAbstractItemModel::dataChanged, this, itemsChanged);
    hookLineEdit();
    refresh();
}

QComboBox* ComboBoxBinding::comboBox() const {
    return qobject_cast<QComboBox*>(widget());
}

void ComboBoxBinding::setValues(const QStringList& values) {
    m_values = values;
    refresh();
}

// An editable combo gets its edit when it becomes editable; typing there is
// a change like typing in a line edit.
void ComboBoxBinding::hookLineEdit() {
    QComboBox* c = comboBox();
    QLineEdit* edit = c ? c->lineEdit() : nullptr;
    // Called again from each showValue(), so an edit already hooked must be passed over or its
    // signals would be connected twice. The guarded pointer clears itself when the edit is
    // destroyed, and a new edit is then hooked.
    if (!edit || m_hookedEdit == edit)
        return;
    m_hookedEdit = edit;
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, [this] {
        // Only the first keystroke begins the change; while the binding is modified the later ones
        // have nothing to start.
        if (comboBox() && !isLoading() && !isModified())
            beginUserChange();
    });
    connect(edit, &QLineEdit::returnPressed, this, [this] {
        if (comboBox())
            commitUserChange();
    });
}

// In an editable combo the current index can lag behind the typed text, so the text decides. The
// current item is tried first to keep a choice among equal texts: with items "A", "B", "B" and
// index 2 chosen, a search alone would return 1.
int ComboBoxBinding::chosenIndex() const {
    QComboBox* c = comboBox();
    if (!c)
        return -1;
    if (!c->isEditable())
        return c->currentIndex();
    const QString typed = c->currentText();
    if (c->currentIndex() >= 0 && c->itemText(c->currentIndex()) == typed)
        return c->currentIndex();
    return c->findText(typed, Qt::MatchFixedString | Qt::MatchCaseSensitive);
}

// Without a field nothing is selected and the edit is emptied.
void ComboBoxBinding::showValue(Field* f) {
    QComboBox* c = comboBox();
    if (!c)
        return;
    hookLineEdit();
    const QString text = f ? f->text() : QString();
    int index = -1;
    if (f && m_values.isEmpty()) {
        index = c->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    } else if (f) {
        for (int i = 0; i < m_values.size() && i < c->count(); ++i)
            if (m_values[i] == text)
                index = i;
    }
    c->setCurrentIndex(index);
    // Setting the index also rewrites the edit's text, so the text goes in afterwards. Without
    // values an unlisted "Muu" is shown as it is stored; with values an unmatched one leaves the
    // edit blank, since the stored text is not what the items show.
    if (c->isEditable()) {
        c->setEditText(index >= 0 ? c->itemText(index) : (m_values.isEmpty() ? text : QString()));
        // What is typed is stored as typed: the field's size limits it.
        TextLimit::apply(c->lineEdit(), f && m_values.isEmpty() ? f->textLimit() : 0,
                         f ? zq::db::fieldCaption(*f) : QString());
    }
}

void ComboBoxBinding::writeValue(Field& f) {
    QComboBox* c = comboBox();
    if (!c)
        return;
    const int i = chosenIndex();
    QString text;
    // value(i) yields an empty text for an item beyond the end of the values instead of reading
    // out of range.
    if (i >= 0)
        text = m_values.isEmpty() ? c->itemText(i) : m_values.value(i);
    else if (c->isEditable())
        text = c->currentText();
    f.setText(text);
}

void ComboBoxBinding::applyReadOnly(bool readOnly) {
    QComboBox* c = comboBox();
    if (c && c->lineEdit())
        c->lineEdit()->setReadOnly(readOnly);
}

// --- RadioGroupBinding -------------------------------------------------------

namespace {

// The search goes through all levels below the container, so radio buttons inside nested widgets
// belong to the group too.
QList<QAbstractButton*> radioButtonsOf(QWidget* container) {
    QList<QAbstractButton*> out;
    if (container)
        for (QRadioButton* b : container->findChildren<QRadioButton*>())
            out << b;
    return out;
}

} // namespace

RadioGroupBinding::RadioGroupBinding(QWidget* container, DataSource* source, const QString& fieldName,
                                     const QStringList& values, QObject* parent)
    : RadioGroupBinding(container, radioButtonsOf(container), source, fieldName, values, parent) {}

RadioGroupBinding::RadioGroupBinding(QWidget* container, const QList<QAbstractButton*>& buttons,
                                     DataSource* source, const QString& fieldName, const QStringList& values,
                                     QObject* parent)
    : FieldBinding(container, source, fieldName, parent)
    , m_values(values) {
    // Held as guarded pointers: a destroyed button leaves a null in its place, so the positions
    // still line up with m_values. Code that walks the list has to test for it.
    for (QAbstractButton* b : buttons)
        m_buttons << b;
    connectButtons();
    refresh();
}

QList<QAbstractButton*> RadioGroupBinding::buttons() const {
    QList<QAbstractButton*> out;
    for (const auto& b : m_buttons)
        out << b.data();
    return out;
}

void RadioGroupBinding::connectButtons() {
    for (int i = 0; i < m_buttons.size(); ++i) {
        connect(m_buttons[i], &QAbstractButton::clicked, this, [this, i] {
            if (!widget() || isLoading())
                return;
            // Compared with m_shown and not with the button's state, because a clicked radio
            // button is already checked when the signal arrives. If the field selects button 1, a
            // click on 1 only refreshes and a click on 2 writes.
            if (i == m_shown)
                refresh(); // the checked button again: nothing changes
            else
                writeUserChoice();
        });
    }
}

void RadioGroupBinding::setValues(const QStringList& values) {
    m_values = values;
    refresh();
}

// With values {"A", ""} and a second button captioned "&Muu", index 0 gives "A" and index 1 gives
// "Muu".
QString RadioGroupBinding::buttonValue(int index) const {
    if (index < 0 || index >= m_buttons.size())
        return {};
    if (index < m_values.size() && !m_values[index].isEmpty())
        return m_values[index];
    return m_buttons[index] ? withoutMnemonic(m_buttons[index]->text()) : QString();
}

int RadioGroupBinding::itemIndex() const {
    for (int i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i] && m_buttons[i]->isChecked())
            return i;
    return -1;
}

// Checks one button (or none): exclusivity is lifted meanwhile, since an
// exclusive group cannot be left without a checked button otherwise.
void RadioGroupBinding::check(int index) {
    for (int i = 0; i < m_buttons.size(); ++i) {
        QAbstractButton* b = m_buttons[i];
        if (!b)
            continue;
        // Buttons may exclude each other through a QButtonGroup or through autoExclusive among
        // siblings, so both are lifted and then restored as they were. Checking one button
        // meanwhile does not clear the others, which is why the loop sets every button.
        QButtonGroup* group = b->group();
        const bool groupExclusive = group && group->exclusive();
        const bool autoExclusive = b->autoExclusive();
        if (group)
            group->setExclusive(false);
        b->setAutoExclusive(false);
        b->setChecked(i == index);
        b->setAutoExclusive(autoExclusive);
        if (group)
            group->setExclusive(groupExclusive);
    }
}

void RadioGroupBinding::showValue(Field* f) {
    int index = -1;
    if (f) {
        const QString text = f->text();
        // The search stops at the first match, so with duplicate values the first button wins,
        // unlike in the combo box.
        for (int i = 0; i < m_buttons.size() && index < 0; ++i)
            if (buttonValue(i) == text)
                index = i;
    }
    m_shown = index;
    check(index);
}

void RadioGroupBinding::writeValue(Field& f) {
    const int i = itemIndex();
    f.setText(i >= 0 ? buttonValue(i) : QString());
}

} // namespace zq::db
