#pragma once

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace zq::stockdocs {

// One row for TdmLDokDesktop::AppendRows: the values a caller would set on
// a new row, by column name, in the order they are set.
struct LDokRowValues {
    std::vector<std::pair<QString, QVariant>> values;
};

// A row AppendRows wrote: its id and the number the database gave it.
struct LDokAddedRow {
    int readId = 0;
    QVariant reaNum;
};

} // namespace zq::stockdocs
