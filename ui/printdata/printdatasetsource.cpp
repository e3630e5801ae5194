/*
 * Puts a test of closed() before each call to DataSetSource, so the base class is reached only
 * while the dataset is active.
 */
#include "ui/printdata/printdatasetsource.h"

#include "core/db/dataset.h"

namespace zq::printdata {

bool PrintDataSetSource::closed() const {
    return !dataSet() || !dataSet()->isActive();
}

void PrintDataSetSource::first() {
    if (!closed())
        DataSetSource::first();
}

void PrintDataSetSource::next() {
    if (!closed())
        DataSetSource::next();
}

bool PrintDataSetSource::eof() const {
    // True at once for a closed dataset, so a loop that runs until eof makes no pass.
    return closed() || DataSetSource::eof();
}

// While closed, even a misspelt name counts as present; names are really checked only on an open
// dataset.
bool PrintDataSetSource::hasField(const QString& field) const {
    return closed() || DataSetSource::hasField(field);
}

QVariant PrintDataSetSource::value(const QString& field) const {
    return closed() ? QVariant() : DataSetSource::value(field);
}

QString PrintDataSetSource::displayText(const QString& field) const {
    return closed() ? QString() : DataSetSource::displayText(field);
}

int PrintDataSetSource::recordCountHint() const {
    return closed() ? 0 : DataSetSource::recordCountHint();
}

} // namespace zq::printdata
