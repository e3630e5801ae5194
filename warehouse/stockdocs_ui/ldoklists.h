#pragma once

#include "core/db/decimal.h"
#include "posting/docdesc/docdescset.h"

#include <QString>

#include <memory>

namespace zq::db {
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::stockdocs {

// The pick lists of a stock-document window's head combos that the
// warehouse main data module does not hold: the own warehouses (LADU_ID,
// LADU_NIMI) and the price lists for stock documents (HK_ID, NIMI), read in
// the given transaction when first asked for.
class TLDokLists {
public:
    explicit TLDokLists(zq::db::Transaction& transaction);
    ~TLDokLists();
    TLDokLists(const TLDokLists&) = delete;
    TLDokLists& operator=(const TLDokLists&) = delete;

    zq::db::QueryDataSet& quluOmaLadu();
    zq::db::QueryDataSet& quHinnakiriLULdok();
    // The kind of built-in layout for a type without a screen form of its
    // own: 1 (sales) for a document type that makes a receivable
    // (DOK_TYYP.TEKITAB_TASU 2), else 2 (purchase).
    int DefaultLayoutKind(const QString& dokTyypKood);
    // The part of a cost document's acquisition extra costs that documents
    // other than the owner already carry through their links, read in the
    // owner's transaction.
    zq::Decimal PassedOnExtraCosts(zq::db::Transaction& tr, int costHeadId, int ownerHeadId);

private:
    zq::db::Transaction& m_tr;
    std::unique_ptr<zq::db::QueryDataSet> m_omaLadu, m_hinnakiri;
};

// A type without a screen form of its own gets the built-in layout of its
// kind, so that its window and a document derived into it know its fields;
// true when the layout was given now.
bool EnsureLDokScreenForm(TLDokLists& lists, posting::LDokFullDesc& description);

} // namespace zq::stockdocs
