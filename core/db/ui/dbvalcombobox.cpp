/*
 * Puts a field binding behind a fixed-item combo box: the first setDataField call creates it,
 * later calls point it elsewhere. Codes set before then wait in m_itemValues and go to the new
 * binding.
 */
#include "core/db/ui/dbvalcombobox.h"

#include "core/db/ui/choicebindings.h"

#include <QKeyEvent>

namespace zq::db {

TDBValComboBox::TDBValComboBox(QWidget* parent)
    : QComboBox(parent) {
    setEditable(false);
}

TDBValComboBox::~TDBValComboBox() = default;

void TDBValComboBox::setDataField(DataSource* source, const QString& fieldName) {
    if (!m_binding) {
        m_binding = new ComboBoxBinding(this, source, fieldName, m_itemValues, this);
        return;
    }
    // Each setter reloads the widget on a change, so the old field name is briefly looked up in
    // the new source.
    m_binding->setDataSource(source);
    m_binding->setFieldName(fieldName);
}

QStringList TDBValComboBox::values() const {
    return m_binding ? m_binding->values() : m_itemValues;
}

void TDBValComboBox::setValues(const QStringList& values) {
    m_itemValues = values;
    if (m_binding)
        m_binding->setValues(values);
}

void TDBValComboBox::setItems(const QStringList& items) {
    clear();
    addItems(items);
    // Refilling disturbs the selection; reset shows the field's value again and drops a pending
    // choice.
    if (m_binding)
        m_binding->reset();
}

// Escape gives the field's value back, as in every data-aware edit.
void TDBValComboBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && m_binding && m_binding->isModified()) {
        m_binding->reset();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

} // namespace zq::db
