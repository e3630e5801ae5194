#pragma once

#include "core/db/search_select.h"

#include <QString>

namespace zq::registers {

// What the item choice for a warehouse's quantity table searches besides
// the items list's name, group, subgroup and supplier: the code and the
// first barcode by its own rules, the base price (criteria of real
// numbers), the unit, the CN8 code and the warehouse whose quantity table
// holds (or, with omaLaduNot, does not hold) the item.
struct TArtiklidLisaLaduKogSearch {
    QString kood, joonKood, baasHind, yhik, cn8Kood, omaLadu;
    bool omaLaduNot = false;
    QString collate;
};

// The conditions on the item table of the items list's statement: active
// stocked items only, then each filled search text a line. A code with
// filter operators goes through the criteria conversion as texts with inner
// blanks kept, any other is a prefix (a pattern with "%"); a barcode is
// equal to the first barcode (a pattern with "%"). Typed text enters as
// bound parameters or as the conversion's quoted and checked values; a
// warehouse that is no whole number fails the search.
void addArtiklidLisaLaduKogConditions(zq::db::SearchSelect& select, const TArtiklidLisaLaduKogSearch& search);

} // namespace zq::registers
