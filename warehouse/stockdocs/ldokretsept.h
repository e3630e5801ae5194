#pragma once

#include <QString>
#include <QVariant>

namespace zq::db {
class DataSet;
}

namespace zq::stockdocs {

class TdmLDokDesktop;

// The item whose recipe goes into a document: its code, name and unit, and
// its own extra cost of production (ARTIKKEL.TOOTM_LISAKULU_HIND).
struct TRetseptiToode {
    QString artId;
    QString nimi;
    QString yhik;
    QVariant tootmLisakuluHind;
};

// A recipe's lines appended to the open document of the engine as rows.
// recipe holds the lines of the product (ART_ID_RETSEPT, KOGUS, the
// component's unit as YHIK or RETSEPT_YHIK, ON_VALJUND, LISAKULU_HIND),
// open, in the recipe's order.
//
// An ordinary document gets one row per component, the recipe's output
// lines left out. A production document gets the components, then the
// product's own row (TOOTM_VALJUND 2), then the output lines, each with its
// production marker and the extra-cost prices in the price column the
// type's form lets be set. A production document holds one product row at
// most: a second recipe is refused before any row is added.
//
// The quantity: with the production flag a kogus above 0 is taken as it
// is; otherwise the user is asked (a cancel adds nothing, a text that is no
// number raises the number reader's error). Rows posted before an error of
// the engine stay. Whether a row was added.
bool AsetaRetsept(TdmLDokDesktop& engine, zq::db::DataSet& recipe, const TRetseptiToode& toode, bool tootmine,
                  double kogus);

} // namespace zq::stockdocs
