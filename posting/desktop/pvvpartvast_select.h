#pragma once

#include "core/db/search_select.h"

#include <QString>

namespace zq::db {
class QueryDataSet;
}

namespace zq::posting {

// The payer mappings (PVV_PART_VAST) that the statement posting functions
// learn: which sub-account a payer name on bank statements belongs to.

// The mapping list's statement: every mapping with the name of its
// sub-account (the first of that number among the accounts of its group);
// a sub-account typed keeps that number only, a partner text keeps the
// names that contain it as a company name (FIRNIMICONTAINS, the text bound).
// A sub-account that is not a whole number raises EZQError.
zq::db::SearchSelect BuildPvvPartVastSelect(const QString& partner, const QString& allkonto);

// Gives the list's dataset its writes: PVV_PARTNER, ALLKONTO_NR, AKG_ID,
// PART_ID and KASUTATUD by PVV_PART_V_ID; a new row takes its key from
// GEN_PVV_PART_VAST_ID, the receivables group and one use; labels as the
// list shows them.
void SetupPvvPartVast(zq::db::QueryDataSet& ds);

} // namespace zq::posting
