#pragma once

#include "core/db/search_select.h"

#include <QString>
#include <QStringList>

namespace zq::registers {

// What the item list searches: typed code, name and barcode (each trimmed
// here), which items it may show and the database's collation clause.
struct TArtiklidSearch {
    QString kood, nimi, joonKood;
    // 0 every item, 1 only items that are no variant, 2 only variants.
    int baseItemFilter = 0;
    QString collate;
    // "Näita laojääki ja ostuhinda": the stock of the item in the warehouse
    // (0 or less: every own warehouse) as LAOJAAK, and its sales price today
    // in the presentation currency as MYYGI_HIND_PVAL.
    bool showStock = false;
    int warehouseId = 0;
    QString presentationCurrency;
};

// The item list's search statement, one line a part: the columns, one
// condition line per filled search edit ("WHERE " first, "AND " after), the
// base-item filter and the order by code. A code with "%" is a pattern,
// else a prefix; a barcode with "%" is a pattern over both barcodes, else
// equal to one of them. Typed text enters only as bound parameters. The stock
// comes from the balance table the stock-document trigger keeps, the price
// from the company's ART_MYYGI_HIND; a non-stocked item has no stock.
zq::db::SearchSelect artiklidSelect(const TArtiklidSearch& search);

} // namespace zq::registers
