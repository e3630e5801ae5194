#pragma once

#include "core/db/dataset.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>

namespace zq::db {

// The link between one dataset and the views, editors and detail datasets
// that show it. It passes the dataset's notifications on while it is
// enabled, and forgets a dataset that is destroyed.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    explicit DataSource(DataSet* dataSet, QObject* parent = nullptr);
    ~DataSource() override;

    DataSet* dataSet() const { return m_dataSet; }
    void setDataSet(DataSet* dataSet);
    // A disabled source passes nothing on; enabling it again signals dataChanged.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Editors put the dataset into Edit when the user starts typing.
    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool autoEdit) { m_autoEdit = autoEdit; }
    DataSetState state() const;
    // Puts the dataset into Edit when autoEdit allows it and it is browsing;
    // true when the dataset is (then) editing.
    bool edit();
    // Editors bound through this source register their writers here; the
    // dataset runs them (while the source is enabled) before every post.
    int addRecordWriter(std::function<void()> writer);
    void removeRecordWriter(int id);

Q_SIGNALS:
    // The rows or the dataset changed as a whole (open, close, refresh, filter).
    void dataChanged();
    // A value of the current row changed; nullptr for the whole row.
    void recordChanged(zq::db::Field* field);
    void stateChanged();
    // The current row moved.
    void scrolled();
    // A post is about to run: editors write their pending text now.
    void updateData();
    // Field presentation changed (labels, visibility, formats).
    void layoutChanged();
    // The source now shows another dataset (or none).
    void dataSetReplaced();

private:
    void attach();
    void detach();

    QPointer<DataSet> m_dataSet;
    bool m_enabled = true;
    bool m_autoEdit = true;
    QList<QMetaObject::Connection> m_connections;
    std::map<int, std::function<void()>> m_writers;
    int m_nextWriter = 1;
    int m_dataSetWriter = 0; // our writer's id in m_dataSet
};

} // namespace zq::db
