#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zq::db {
class DataSet;
}

namespace zq::stockdocs {

// The state filter of the stock-document search (the items of its box).
enum class LDokStateFilter { All = 0, Valid = 1, ValidAndPending = 2, Pending = 3 };
// The order: by number, by date, by family (each family's first document
// before its followers), or by a column a title click chose.
enum class LDokSort { ByNumber = 0, ByDate = 1, ByFamily = 2, ByColumn = -1 };
// The partner's invoice delivery way (the items of its box).
enum class LDokArveEdastViis { All = 0, Post = 1, Faks = 2, Epost = 3, EArve = 4, Maaramata = 5 };
// The partner's language (the items of its box).
enum class LDokPartnKeel { All = 0, Pohikeel = 1, Keel2 = 2, Keel3 = 3 };

// What the user typed into the stock-document search.
struct TLDokSearch {
    QString kuupaev, tarnetahtaeg, kehtivKuni, made;
    QString ladu, dokNr, dokTyyp, tehLiik, partner, partnerKoht, summa, artikkel, valuuta;
    QString selgitus, viitenumber, dokTegNr, dokTegNimi, projekt, leping, makseTing;
    LDokStateFilter state = LDokStateFilter::Valid;
    bool vajaKonteerida = false;
    LDokArveEdastViis arveEdastViis = LDokArveEdastViis::All;
    LDokPartnKeel partnKeel = LDokPartnKeel::All;
    LDokSort sort = LDokSort::ByNumber;
    // The grid field of a title click (ByColumn) and its direction.
    QString orderBy;
    bool orderDesc = false;
    // Only the cost documents whose acquisition extra costs are not yet
    // wholly passed on (the extra-cost choice).
    bool lisakuluRezhiim = false;
    // The attachment count column; off: the constant 0.
    bool manusteArv = true;
    // The database's collation clause for the explanation and the maker's name.
    QString collate;
};

struct TLDokSelect {
    QStringList lines;
    // The typed texts of CONTAINING and equality, bound, never spliced.
    QVariantMap params;
    // The needs-posting condition is in the statement.
    bool needsPosting = false;
    // Ordered by family: the first document of each family is drawn bold.
    bool familySort = false;
    // The select without conditions and order, with the head as :L_DOK_HEAD_ID:
    // a refreshed row has the found rows' columns.
    QString refreshSql;
};

// The search statement: the criteria texts through the search-criteria
// conversion (ranges, alternatives, comparisons; "VIGA:" lines raised for
// what it cannot read), the warehouse matching target or source, the sum in
// either currency, an item or project on any row (a row without its own
// project inheriting the head's), the state filter with the needs-posting
// condition, the partner's delivery way and language, the extra-cost
// condition and the order with its tie-breakers.
TLDokSelect buildLDokSelect(const TLDokSearch& search);

// The captions of the search list's columns, each time its found rows open.
void showLDokSearchColumnsOnOpen(zq::db::DataSet& found);

} // namespace zq::stockdocs
