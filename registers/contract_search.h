#pragma once

#include "core/db/search_select.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zq::registers {

// The search statements of the contracts and projects lists. Typed names
// are bound parameters compared with the database's collation clause; the typed
// id is the bound parameter :ID and the partner filter :PART_FILTER.

// Where a contract's partner, reference number and dates are kept: in the
// contract itself, or (a leasing company) in its current version of the
// versioned contract properties LEPING_ISE.
enum class ContractTable { Leping, LepingIse };

// The contract row's select without conditions (also the head of the row's
// refresh statement): every column of LEPING and PART_NIMI; the leasing form
// reads the partner, reference number and dates of the current version as
// PART_ID, VIITE_NR, SOLMITUD and LOPETATUD, and the version's STATE.
QStringList lepingudHead(ContractTable table = ContractTable::Leping);
// The statement that reads one contract again with the same columns.
QString lepingudRefresh(ContractTable table);
zq::db::SearchSelect lepingudSelect(const std::optional<int>& id, const QString& nimi,
                                    const QString& partNimi, const QString& viiteNr, int partFilter,
                                    const QString& collate, ContractTable table = ContractTable::Leping);
zq::db::SearchSelect projektidSelect(const std::optional<int>& id, const QString& nimi,
                                     const QString& collate);

} // namespace zq::registers
