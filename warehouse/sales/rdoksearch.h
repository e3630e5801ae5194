#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zq::db {
class Database;
class DataSet;
} // namespace zq::db

namespace zq::sales {

// The state filter of the cash-document search.
enum class RDokStateFilter { All = 0, Valid = 1, ValidAndPending = 2, Pending = 3 };
// The sort of the search: by number, by date, or by a column a title click chose.
enum class RDokSort { ByNumber = 0, ByDate = 1, ByColumn = -1 };

// What the user typed into the cash-document search.
struct TRDokSearch {
    QString kuupaev, kassa, dokNr, dokTyyp, tehLiik, partner, summa, valuuta, selgitus, viitenumber;
    RDokStateFilter state = RDokStateFilter::Valid;
    bool vajaKonteerida = false;
    RDokSort sort = RDokSort::ByNumber;
    // The column of a title click (ByColumn) and its direction.
    QString orderBy;
    bool orderDesc = false;
    // The database's collation clause for the explanation.
    QString collate;
};

struct TRDokSelect {
    QStringList lines;
    // The explanation and the reference number, bound, never spliced.
    QVariantMap params;
    // The needs-posting condition is in the statement.
    bool needsPosting = false;
};

// The search statement: the criteria texts through the search-criteria
// conversion (ranges, alternatives, comparisons; "VIGA:" lines raised for
// what it cannot read), the cash box matching either cash box, the state
// filter, the needs-posting condition and the order.
TRDokSelect buildRDokSelect(const TRDokSearch& search);

// The columns the search list shows, captioned, each time its found rows
// open: number, type, date, partner, sum, currency, explanation, state and
// transaction type; the keys, cash boxes, series and version stay hidden.
void showRDokSearchColumnsOnOpen(zq::db::DataSet& found);

// The codes of a cash-document version (its document type, the version when
// asked for, and its transaction type), read in a read-only transaction of
// its own; false when the version is unknown or its codes are empty.
bool GetRDokTyyp(zq::db::Database& db, int headId, QString& dokTyypKood, int* versioon, QString& tehLiikKood);

} // namespace zq::sales
