#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zq::registers {

// The search statements of the contracts and projects lists. Typed names
// enter as quoted literals with the database's collation clause; the typed
// id is the bound parameter :ID and the partner filter :PART_FILTER.

// The contract row's select without conditions; also the refresh head.
QStringList lepingudHead();
QStringList lepingudSelect(const std::optional<int>& id, const QString& nimi, const QString& partNimi,
                           const QString& viiteNr, int partFilter, const QString& collate);
QStringList projektidSelect(const std::optional<int>& id, const QString& nimi, const QString& collate);

} // namespace zq::registers
