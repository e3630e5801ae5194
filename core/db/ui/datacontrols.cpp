/*
 * Creates field bindings for a form's widgets and applies operations to them as a group. Each bind
 * call goes through make(), which first removes the binding this object already has on the widget
 * and then creates the new one as its child. That QObject parentage is the only record kept:
 * lookup, listing and removal all rely on it, so a binding given another parent drops out of the
 * group.
 */
#include "core/db/ui/datacontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>
#include <utility>

namespace zq::db {

DataControls::DataControls(QObject* parent)
    : QObject(parent) {}

// The bindings are children, so QObject's destructor deletes those that are left.
DataControls::~DataControls() = default;

// The parent goes in as the last argument, so callers must pass a value for each optional
// constructor parameter before it. The returned reference is good only until the widget is unbound
// or bound again here.
template <class B, class W, class... Args> B& DataControls::make(W* widget, Args&&... args) {
    Q_ASSERT(widget);
    unbind(widget);
    return *new B(widget, std::forward<Args>(args)..., this);
}

LineEditBinding& DataControls::bind(QLineEdit* edit, DataSource* source, const QString& fieldName) {
    return make<LineEditBinding>(edit, source, fieldName);
}

MemoBinding& DataControls::bind(QPlainTextEdit* memo, DataSource* source, const QString& fieldName) {
    return make<MemoBinding>(memo, source, fieldName);
}

MemoBinding& DataControls::bind(QTextEdit* memo, DataSource* source, const QString& fieldName) {
    return make<MemoBinding>(memo, source, fieldName);
}

LabelBinding& DataControls::bind(QLabel* label, DataSource* source, const QString& fieldName) {
    return make<LabelBinding>(label, source, fieldName);
}

CheckBoxBinding& DataControls::bind(QCheckBox* box, DataSource* source, const QString& fieldName,
                                    const QString& valueChecked, const QString& valueUnchecked) {
    return make<CheckBoxBinding>(box, source, fieldName, valueChecked, valueUnchecked);
}

ComboBoxBinding& DataControls::bind(QComboBox* combo, DataSource* source, const QString& fieldName,
                                    const QStringList& values) {
    return make<ComboBoxBinding>(combo, source, fieldName, values);
}

// Has its own name because the parameters are the same as those of bind() for a plain line edit.
DateEditBinding& DataControls::bindDate(QLineEdit* edit, DataSource* source, const QString& fieldName) {
    return make<DateEditBinding>(edit, source, fieldName);
}

RadioGroupBinding& DataControls::bindRadioGroup(QWidget* container, DataSource* source,
                                                const QString& fieldName, const QStringList& values) {
    return make<RadioGroupBinding>(container, source, fieldName, values);
}

LookupComboBinding& DataControls::bindLookup(QComboBox* combo, DataSource* source, const QString& fieldName,
                                             DataSource* listSource, const QString& keyField,
                                             const QString& listFields) {
    return make<LookupComboBinding>(combo, source, fieldName, listSource, keyField, listFields);
}

LookupComboBinding& DataControls::bindLookup(QComboBox* combo, DataSource* source,
                                             const QString& lookupFieldName) {
    return make<LookupComboBinding>(combo, source, lookupFieldName);
}

// A binding on the widget that belongs to another parent is reported as none, which also keeps
// unbind() from deleting it.
FieldBinding* DataControls::binding(const QWidget* widget) const {
    FieldBinding* b = FieldBinding::of(widget);
    return b && b->parent() == this ? b : nullptr;
}

QList<FieldBinding*> DataControls::bindings() const {
    return findChildren<FieldBinding*>(QString(), Qt::FindDirectChildrenOnly);
}

void DataControls::unbind(QWidget* widget) {
    // Deleting null does nothing, so a widget without a binding is fine here.
    delete binding(widget);
}

// The loop runs over a list taken at its start, so a binding must not be deleted from within one
// of these calls. An exception from one leaves the bindings after it without their update.
void DataControls::updateRecord() {
    for (FieldBinding* b : bindings())
        b->updateRecord();
}

void DataControls::reset() {
    for (FieldBinding* b : bindings())
        b->reset();
}

// Reaches only the bindings that exist now; one made later does not pick up this setting.
void DataControls::setReadOnly(bool readOnly) {
    for (FieldBinding* b : bindings())
        b->setReadOnly(readOnly);
}

// False when there are no bindings.
bool DataControls::isModified() const {
    const QList<FieldBinding*> all = bindings();
    return std::any_of(all.begin(), all.end(), [](const FieldBinding* b) { return b->isModified(); });
}

} // namespace zq::db
