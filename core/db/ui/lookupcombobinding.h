#pragma once

#include "core/db/ui/fieldbinding.h"

#include <QPointer>
#include <QVariant>

class QComboBox;
class QStandardItemModel;

namespace zq::db {

// A look-up combo: its list is the rows of another dataset, it shows a list
// field of the row whose key equals the stored key, and choosing a row stores
// that row's key. Bound to
//   - a key field, with the list dataset, its key field and list fields given;
//   - a lookup field: the list, the key and the shown field are the field's
//     lookup definition, and the key is stored into the field's key fields;
//   - nothing (no source): it only holds its key value, for dialogs.
// Several key fields ("A;B") take a QVariantList as the key. Several list
// fields ("A;B") are shown as columns of the list; the closed combo shows the
// one at listFieldIndex. The list holds the rows the list dataset has read
// and follows it as it reads more; a key it has not read yet is searched for.
// The combo is empty and disabled while the list (or the bound dataset) is
// closed.
class LookupComboBinding : public FieldBinding {
    Q_OBJECT
public:
    LookupComboBinding(QComboBox* combo, DataSource* source, const QString& fieldName, DataSource* listSource,
                       const QString& keyField, const QString& listFields, QObject* parent = nullptr);
    LookupComboBinding(QComboBox* combo, DataSource* source, const QString& lookupFieldName,
                       QObject* parent = nullptr);
    ~LookupComboBinding() override;

    QComboBox* comboBox() const;
    DataSource* listSource() const { return m_listSource; }
    void setListSource(DataSource* listSource);
    // The list in use: the list source's dataset, else the lookup field's.
    DataSet* listDataSet() const;
    // The list's key fields and shown fields in use.
    QString listKeyFields() const;
    QString listFields() const;
    int listFieldIndex() const { return m_listFieldIndex; }
    void setListFieldIndex(int index);
    // How many rows the open list shows.
    int dropDownRows() const;
    void setDropDownRows(int rows);

    // The stored key (bound: the key fields' value; unbound: the held
    // value); null when nothing is chosen.
    QVariant keyValue() const;
    // Bound: puts the dataset into edit and stores the key (null clears it);
    // throws EZQError when the dataset or a field refuses. Unbound: holds it.
    void setKeyValue(const QVariant& key);

Q_SIGNALS:
    // The list is about to open: the place to read further list rows.
    void dropDown();
    // The user chose a row (its key is stored or held).
    void keyValueChanged();

protected:
    void showValue(Field* f) override;
    void writeValue(Field& f) override;
    QList<Field*> targetFields() const override;
    bool hasData() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUp();
    void attachList();
    void detachList();
    void onListChanged();
    void rebuildItems();
    QVariant keyOfRow(int row) const;
    void onActivated(int index);

    QPointer<DataSource> m_listSource;
    QString m_keyField;
    QString m_listFields;
    int m_listFieldIndex = 0;
    QVariant m_heldKey;    // unbound combos
    QVariant m_pendingKey; // the key the user chose, until it is written
    QPointer<QStandardItemModel> m_items;
    QPointer<DataSet> m_attachedList;
    QList<QMetaObject::Connection> m_listConnections;
    QList<QMetaObject::Connection> m_listSourceConnections;
    bool m_itemsStale = true;
};

} // namespace zq::db
