#pragma once

#include "core/db/dataset.h"

#include <QList>
#include <QString>

namespace zq::db {

struct SortKey {
    QString field;
    bool descending = false;
};

// A dataset whose rows live in memory: fields are defined in code (addField)
// or copied from another dataset, rows are added, changed and deleted with
// the usual editing calls. Rows stay where they are put until sorted.
//
// As a detail (setMasterSource with master and detail fields) it shows only
// the rows whose detail fields equal the master's current master fields, and
// new rows get those values.
class MemDataSet : public DataSet {
    Q_OBJECT
public:
    explicit MemDataSet(QObject* parent = nullptr);
    ~MemDataSet() override;

    // Sorts the rows, stable, by the keys in order. Texts compare the
    // Estonian way (š after s, z, ž, then õ ä ö ü), case-insensitively first;
    // nulls come first in ascending order.
    void sort(const QList<SortKey>& keys);
    // One field, ascending or descending; remembered as sortedField().
    void sortBy(const QString& fieldName, bool descending = false);
    const QList<SortKey>& sortKeys() const { return m_sortKeys; }
    QString sortedField() const { return m_sortKeys.isEmpty() ? QString() : m_sortKeys.front().field; }
    bool sortDescending() const { return !m_sortKeys.isEmpty() && m_sortKeys.front().descending; }

    // Copies the source's fields (when this dataset has none) and all its
    // rows, replacing the rows held; the source's current row is kept.
    // Fields are matched by name; calculated and lookup values are copied
    // into data fields of the same name.
    void loadFromDataSet(DataSet& source);
    // Appends every row of this dataset to the destination (insert, set the
    // fields of the same names that the destination can write, post).
    void saveToDataSet(DataSet& destination);
    // Removes every row (opens a closed dataset).
    void emptyTable();

    // Detail range: "A;B" of the master and of this dataset, position by position.
    void setMasterFields(const QString& fields);
    const QString& masterFields() const { return m_masterFields; }
    void setDetailFields(const QString& fields);
    const QString& detailFields() const { return m_detailFields; }

protected:
    void internalOpen() override;
    void internalClose() override;
    void internalPost(bool inserting) override;
    void internalDelete() override;
    void internalInitRecord() override;
    bool internalAcceptRow() const override;
    void masterChanged() override;
    QStringList masterLinkFields() const override;

private:
    bool rangeActive() const;
    QList<SortKey> m_sortKeys;
    QString m_masterFields;
    QString m_detailFields;
};

// Compares two texts the Estonian way (QCollator "et_EE"; where that locale
// is missing, a built-in order of the Estonian alphabet).
int compareEstonian(const QString& a, const QString& b);

// Orders two values of one field: nulls first, numbers by value, texts by
// compareEstonian, dates and times in time order.
int compareFieldValues(const QVariant& a, const QVariant& b);

} // namespace zq::db
