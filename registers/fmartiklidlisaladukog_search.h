#pragma once

#include "core/db/search_select.h"

#include <QString>

namespace zq::registers {

// What the item choice for a warehouse's quantity table searches: the item
// list's code, name and barcode, the base price (criteria of real numbers),
// the unit, the CN8 code and the warehouse whose quantity table holds (or,
// with omaLaduNot, does not hold) the item.
struct TArtiklidLisaLaduKogSearch {
    QString kood, nimi, joonKood, baasHind, yhik, cn8Kood, omaLadu;
    bool omaLaduNot = false;
    // "Näita laojääki ja ostuhinda": the item's stock in every own warehouse
    // as LAOJAAK.
    bool showStock = false;
    QString collate;
};

// Active stocked items only, each filled search text a condition line; by
// code. A code with filter operators goes through the criteria conversion
// as texts with inner blanks kept, any other is a prefix (a pattern with
// "%"); a barcode is equal to the first barcode (a pattern with "%"). Typed
// text enters as bound parameters or as the conversion's quoted and checked
// values; a warehouse that is no whole number fails the search.
zq::db::SearchSelect artiklidLisaLaduKogSelect(const TArtiklidLisaLaduKogSearch& search);

} // namespace zq::registers
