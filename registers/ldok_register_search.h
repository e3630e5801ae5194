#pragma once

#include "core/db/search_select.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zq::db {
class DataSet;
}

namespace zq::registers {

// The statement of the balance-calculation definitions list: every
// definition, or the one whose id is the typed code, or those whose first or
// second name holds the typed name, by id. A code that is no whole number is
// refused with the Estonian message before anything runs.
zq::db::SearchSelect ldokSaldoArvutSelect(const QString& kood, const QString& nimi, const QString& collate);

// The problem kinds the faulty-document finder knows.
enum class TLDokProblem { MituKehtivatVersiooni = 101 };

// The faulty-document finder's statement for a problem: for several valid
// versions every valid stock-document head that another valid head with the
// same number and transaction type accompanies, once for each such head, by
// number and time made. Any other problem is refused.
QStringList problemLDokSelectLines(int problemId);
// The finder's columns captioned each time its rows open (the head's id
// stays hidden).
void labelProblemLDokColumnsOnOpen(zq::db::DataSet& found);

} // namespace zq::registers
