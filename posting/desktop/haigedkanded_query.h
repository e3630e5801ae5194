#pragma once

#include <QDate>
#include <QString>

namespace zq::posting {

// One of the six faulty-entry searches: 1 unfinished entries, 2 entries out
// of balance, 3 documents posted more than once, 4 stock documents posted
// twice, 5 cash flows out of balance, 6 cash-flow classifiers used wrongly.
struct TKindInfo {
    int kind;
    const char* title;
    const char* kuupKey;      // where the date dialog keeps its dates
    const char* defaultStart; // put into an empty start date
    // The preference that decides whether the dates are remembered (its
    // check box in the preferences window); empty: never remembered.
    const char* datePreference;
};
// Raises "Ootamatu ülesanne haigete kannete otsingul" for a kind outside 1-6.
const TKindInfo& haigedKandedKind(int kind);

// The query of one search: its statement and the dates it is bound with as
// :ALGUS and :LOPP (null: open; kind 1 uses none).
struct THaigedKandedQuery {
    QString sql;
    QDate algus, lopp;
};
// Every kind gives the columns KANDE_NR, DOK_TEG_NR, DOK_TEG_NIMI,
// DOK_KUUP, DOK_TYYP, TEH_LIIK and STATE in this order (null where the kind
// has none). Raises for a kind outside 1-6.
THaigedKandedQuery haigedKandedQuery(int kind, const QDate& algus, const QDate& lopp);

} // namespace zq::posting
