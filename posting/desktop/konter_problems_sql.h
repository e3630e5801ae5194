#pragma once

#include "core/db/search_select.h"

#include <QString>

namespace zq::posting {

// What the posting problems list shows: "Näita" and "Sorteeri" by their
// item positions, the typed date filter and user name.
struct TKonterProblemsSearch {
    int naitaOk = 0;        // 0 "Probleemsed", 1 "Korras", 2 "Kõik"
    QString kuupaev;        // a date filter (a date, a range with "..", ";" lists, comparisons)
    QString user;           // MADE_BY as typed
    int sorteeri = 0;       // 0 "Kuupäev", 1 "Dokument"
    QString dateSeparators; // the date separators the user allows
};

// The posting problems statement: each condition on a line of its own, the
// first after "WHERE ", the user name a bound parameter; raises "vigane
// avaldis" for a date filter that is not one.
zq::db::SearchSelect konterProblemsSql(const TKonterProblemsSearch& search);

// The versions of an entry number (KANDE_AJALUGU); a reader (mode above 0)
// does not see versions being edited (3) and new ones (5).
zq::db::SearchSelect kandeAjaluguSql(int kandeNr, int mode);

} // namespace zq::posting
