#pragma once

#include <QComboBox>
#include <QStringList>

namespace zq::db {

class ComboBoxBinding;
class DataSource;

// A combo box on a dataset field that shows texts but stores codes: the item
// at index i stands for the stored value Values[i]; with no Values the items
// themselves are stored. A drop-down list (not editable) unless made
// editable. What it shows and writes is the fixed-item binding's rule (a value
// in no item selects nothing; a list without a choice writes the empty text).
class TDBValComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TDBValComboBox(QWidget* parent = nullptr);
    ~TDBValComboBox() override;

    void setDataField(DataSource* source, const QString& fieldName);
    ComboBoxBinding* binding() const { return m_binding; }

    QStringList values() const;
    // Copies the list; the field is shown again with the new values.
    void setValues(const QStringList& values);
    // Replaces the items and shows the field again.
    void setItems(const QStringList& items);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ComboBoxBinding* m_binding = nullptr;
    QStringList m_itemValues; // kept until a field is bound
};

} // namespace zq::db
