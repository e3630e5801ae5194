/*
 * Relays one dataset's signals to whatever listens to the source, as long as the source is enabled
 * when each signal arrives. attach connects the signals and registers a single writer with the
 * dataset; that writer runs the source's own writers, which therefore stay registered when the
 * dataset is replaced. detach undoes both and has to run while m_dataSet still points at the old
 * dataset.
 */
#include "core/db/datasource.h"

namespace zq::db {

DataSource::DataSource(QObject* parent)
    : QObject(parent) {}

DataSource::DataSource(DataSet* dataSet, QObject* parent)
    : QObject(parent) {
    setDataSet(dataSet);
}

DataSource::~DataSource() {
    detach();
}

void DataSource::setDataSet(DataSet* dataSet) {
    if (m_dataSet == dataSet)
        return;
    detach();
    m_dataSet = dataSet;
    attach();
    // Sent even by a disabled source, unlike dataChanged.
    Q_EMIT dataSetReplaced();
    if (m_enabled)
        Q_EMIT dataChanged();
}

void DataSource::attach() {
    DataSet* ds = m_dataSet;
    if (!ds)
        return;
    auto pass = [this](auto signal) {
        return [this, signal] {
            if (m_enabled)
                Q_EMIT(this->*signal)();
        };
    };
    m_dataSetWriter = ds->addRecordWriter([this] {
        if (!m_enabled)
            return;
        // The ids are copied first because a writer may add or remove writers as it runs. One
        // removed meanwhile is skipped by the look-up; one added waits for the next run.
        std::vector<int> ids;
        for (const auto& entry : m_writers)
            ids.push_back(entry.first);
        for (int id : ids) {
            auto it = m_writers.find(id);
            if (it == m_writers.end())
                continue;
            // Called through a copy, so that a writer removing itself is not destroyed while it
            // runs.
            auto writer = it->second;
            writer();
        }
    });
    m_connections << connect(ds, &DataSet::dataSetChanged, this, pass(&DataSource::dataChanged))
                  << connect(ds, &DataSet::scrolled, this, pass(&DataSource::scrolled))
                  << connect(ds, &DataSet::stateChanged, this, pass(&DataSource::stateChanged))
                  << connect(ds, &DataSet::updateRecordRequested, this, pass(&DataSource::updateData))
                  << connect(ds, &DataSet::fieldsChanged, this, pass(&DataSource::layoutChanged))
                  << connect(ds, &DataSet::recordChanged, this,
                             [this](Field* f) {
                                 if (m_enabled)
                                     Q_EMIT recordChanged(f);
                             })
                  << connect(ds, &QObject::destroyed, this, [this] {
                         m_connections.clear();
                         // The registration went with the dataset; 0 tells detach there is nothing
                         // to remove.
                         m_dataSetWriter = 0;
                         Q_EMIT dataSetReplaced();
                         if (m_enabled)
                             Q_EMIT dataChanged();
                     });
}

void DataSource::detach() {
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    if (m_dataSet && m_dataSetWriter)
        m_dataSet->removeRecordWriter(m_dataSetWriter);
    m_dataSetWriter = 0;
}

int DataSource::addRecordWriter(std::function<void()> writer) {
    const int id = m_nextWriter++;
    m_writers.emplace(id, std::move(writer));
    return id;
}

void DataSource::removeRecordWriter(int id) {
    m_writers.erase(id);
}

void DataSource::setEnabled(bool enabled) {
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // Signals missed while disabled are not replayed; these two make listeners read the present
    // state.
    if (enabled) {
        Q_EMIT dataChanged();
        Q_EMIT stateChanged();
    }
}

DataSetState DataSource::state() const {
    return m_dataSet ? m_dataSet->state() : DataSetState::Inactive;
}

bool DataSource::edit() {
    if (!m_dataSet || !m_dataSet->isActive())
        return false;
    if (m_autoEdit && m_dataSet->state() == DataSetState::Browse)
        m_dataSet->edit();
    // True also for an edit begun elsewhere, even with autoEdit off.
    return m_dataSet->isEditing();
}

} // namespace zq::db
