#pragma once

#include "core/db/search_select.h"

#include <QString>

#include <optional>

namespace zq::db {
class Transaction;
}

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::posting {

class TdmPvvImport;

// The search of the import-session list: the start day ("Kuupäev:", a
// date filter with ranges and alternatives), the exact user name and
// whether deleted sessions are shown.
struct TImpSessSearch {
    QString started;
    QString user;
    bool showDeleted = false;
};

// The list's statement: the sessions with their entry and error counts,
// newest first. The start-day filter is converted with the date kind (the
// dates become checked literals); the user name is a bound parameter, so a
// quote in it is only a quote. A date filter that does not read raises the
// conversion's error.
zq::db::SearchSelect buildImpSessSelect(const TImpSessSearch& search, const QString& dateSeparators);

// The typed start-day filter as the list reads it: completed with the
// allowed date separators of the preferences.
QString cleanImpSessDateFilter(const QString& text, const QString& dateSeparators);

// Why the session cannot be deleted by the logged-in user: already deleted,
// or someone else's under the ACCOUNTANT role (the procedure refuses that
// too). Empty when it can.
struct TImpSessRefusal {
    QString text;
    bool useWindowCaption = false; // else "Viga"
};
std::optional<TImpSessRefusal> impSessDeleteRefusal(const zq::ledger::TdmZQMainData& dm, bool deleted,
                                                    const QString& madeBy);

// Deletes the entries of a session (with the entries corrected after the
// import too when deleteCorrected) and the bank-statement headers the
// session wrote, and marks the session deleted, all in tr: committed
// together or, on any failure, rolled back together. The statement module
// may be null (the headers are deleted through a module made here).
// Answers the number of entries deleted.
int KustutaSessiooniKanded(zq::ledger::TdmZQMainData& dm, zq::db::Transaction& tr, int impSessId,
                           bool deleteCorrected, TdmPvvImport* pvvImport = nullptr);

} // namespace zq::posting
