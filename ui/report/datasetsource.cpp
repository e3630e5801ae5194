/*
 * Lets a report band walk a dataset's own cursor: first() opens the dataset if it is closed and
 * rewinds it, next() steps it, and the readers answer from the row it stands on. The dataset is
 * watched through a QPointer and not owned, so first(), next() and eof() throw once it has been
 * destroyed. Fields found by name are cached from one first() to the next.
 */
#include "ui/report/datasetsource.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/util/error.h"
#include "core/util/translation.h"

using namespace zq::util;

namespace zq::report {

DataSetSource::DataSetSource(db::DataSet& dataSet, QString name)
    : m_dataSet(&dataSet)
    , m_name(name.isEmpty() ? dataSet.objectName() : std::move(name)) {}

DataSetSource::~DataSetSource() = default;

namespace {
// Turns a dataset that was destroyed meanwhile into an error naming the source.
db::DataSet& live(const QPointer<db::DataSet>& ds, const QString& name) {
    if (!ds)
        throw EZQError(_("Aruande andmestik on suletud: ") + name);
    return *ds;
}
} // namespace

void DataSetSource::first() {
    db::DataSet& ds = live(m_dataSet, m_name);
    m_fields.clear(); // fields may have changed while the dataset was closed
    if (!ds.isActive())
        ds.open();
    ds.first();
}

void DataSetSource::next() {
    live(m_dataSet, m_name).next();
}

bool DataSetSource::eof() const {
    const db::DataSet& ds = live(m_dataSet, m_name);
    // A closed dataset counts as being at its end, so a walk stops there.
    return !ds.isActive() || ds.eof();
}

db::Field* DataSetSource::fieldFor(const QString& name) const {
    // Keyed by the name as the elements spell it: every row asks again.
    auto it = m_fields.constFind(name);
    if (it != m_fields.constEnd())
        return *it;
    db::Field* f = m_dataSet ? m_dataSet->findField(name) : nullptr;
    // A miss is stored as nullptr too, so an unknown name is not searched for again on each row.
    m_fields.insert(name, f);
    return f;
}

bool DataSetSource::hasField(const QString& field) const {
    return fieldFor(field) != nullptr;
}

QVariant DataSetSource::value(const QString& field) const {
    const db::Field* f = fieldFor(field);
    if (!f || !m_dataSet->isActive() || m_dataSet->currentRow() < 0)
        return {};
    return f->value();
}

QString DataSetSource::displayText(const QString& field) const {
    const db::Field* f = fieldFor(field);
    if (!f || !m_dataSet->isActive() || m_dataSet->currentRow() < 0)
        return {};
    return f->displayText();
}

int DataSetSource::recordCountHint() const {
    if (!m_dataSet || !m_dataSet->isActive() || m_dataSet->canFetchMore())
        return -1;
    return m_dataSet->fetchedCount();
}

} // namespace zq::report
