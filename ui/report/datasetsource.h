#pragma once

#include "ui/report/datasource.h"

#include <QHash>
#include <QPointer>

namespace zq::db {
class DataSet;
class Field;
} // namespace zq::db

namespace zq::report {

// A dataset of the data layer as a band's rows. The band walks the
// dataset's own cursor (first, next), so details bound to it through their
// master source follow each row as they do on screen; a closed dataset is
// opened at first(). Values and texts are the fields' own (display formats
// and get-text handlers included).
class DataSetSource : public ReportDataSource {
public:
    // The name defaults to the dataset's object name ("quKontod").
    explicit DataSetSource(db::DataSet& dataSet, QString name = {});
    ~DataSetSource() override;

    db::DataSet* dataSet() const { return m_dataSet.data(); }

    QString name() const override { return m_name; }
    void first() override;
    void next() override;
    bool eof() const override;
    bool hasField(const QString& field) const override;
    QVariant value(const QString& field) const override;
    QString displayText(const QString& field) const override;
    // Known without reading further rows only once all rows are fetched.
    int recordCountHint() const override;

private:
    db::Field* fieldFor(const QString& name) const;

    QPointer<db::DataSet> m_dataSet;
    QString m_name;
    mutable QHash<QString, db::Field*> m_fields; // name as asked -> field (or nullptr)
};

} // namespace zq::report
