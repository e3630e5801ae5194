#pragma once

#include "core/db/search_select.h"

#include <QString>

namespace zq::posting {

// The filters of the bank statement staging list, as typed; an empty text
// adds no condition.
struct TPvvKoguFilter {
    QString tehinguKuup, pvvKuup, imporditudKuup;
    QString omaPangakonto, partner, dokNr, partnerPank, kliendiViide, selgitus;
    QString valuuta, operatsioon, debKre;
    QString summa;
    QString btcDomain, btcFamily, btcSubfamily;
    // 0 all, 1 not posted, 2 posted.
    int naitaKonteeritus = 0;
    // 0 all, 1 needed, 2 not needed, 3 not marked.
    int vajaKonteerida = 0;
    // 0 all, 1 not written, 2 written.
    int naitaReskonteeritus = 0;
    // 0 all, 1 needed, 2 not needed.
    int vajaReskonteerida = 0;
    bool ainultReskontraRead = false;
    // The column to sort by (a column of the list); empty: by the import's
    // start and author.
    QString orderBy;
    // The database's collation clause, may be empty.
    QString collate;
    // The date separators the preferences allow.
    QString dateSeparators;
};

// The staging list's statement: every typed value is a parameter of its
// own, and a sort column the list does not have is refused. A filter text
// that cannot be read raises EZQError with the conversion's message.
zq::db::SearchSelect BuildPvvKoguSelect(const TPvvKoguFilter& filter);

} // namespace zq::posting
