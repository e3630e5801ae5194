#pragma once

#include "core/db/decimal.h"
#include "core/db/search_select.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

#include <optional>

namespace zq::db {
class DataSet;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ledger {

// The stock locations of the own warehouses (LAOKOHAD) and the minimum and
// order quantities of items per warehouse (ART_LADU_KOGUS, the module's
// quArtLaduKogused): their list statements and the bulk writes of the
// quantity table. Typed search text enters a statement only as a bound
// parameter or through the criteria conversion, which quotes or checks
// every value.

// --- stock locations -------------------------------------------------------------
// LAOKOHAD with the warehouse's name: the id equal to the typed id (a whole
// number, else the search fails), the code containing the typed code, the
// warehouse equal to the typed warehouse id; by warehouse, then code.
zq::db::SearchSelect laoKohadSelect(const QString& id, const QString& kood, const QString& omaLadu);

// --- quantities per warehouse -------------------------------------------------------
struct TArtLaduKogusedSearch {
    QString artKood, artNimi, artGrupp, artAllGrupp, omaLadu, minKogus, ostuKogus, hankija;
    // The list is fixed to one item: its code always goes through the
    // criteria conversion.
    bool fixedItem = false;
    QString collate;
};
// The rows of ART_LADU_KOGUS with their item's name and unit and their
// warehouse's name, each filled search text a condition; by item, then
// warehouse. An empty quantity counts as 0 in the quantity filters; the
// supplier is the item's main supplier.
zq::db::SearchSelect artLaduKogusedSelect(const TArtLaduKogusedSearch& search);

// The quantities a bulk action gives the rows: one not given stays as the
// row has it.
struct TArtLaduKogused {
    std::optional<zq::Decimal> minKogus, ostuKogus;
};
// The two texts of the quantity question: an empty (blank) text is no
// quantity; any other must be a number once normalised by normalize (the
// warehouse module's NormalizeNumberText), else the conversion error is
// raised and nothing is given.
TArtLaduKogused artLaduKogusedFromText(const QString& minKogus, const QString& ostuKogus,
                                       const std::function<QString(const QString&)>& normalize);

// Writes the given quantities into the current row: a quantity goes into an
// empty column, or over what it holds when overwrite is on; the row is
// posted when something changed. True when it was.
bool SetArtLaduKogused(zq::db::DataSet& ds, const TArtLaduKogused& kogused, bool overwrite);
// Deletes every row the list holds, then commits the list's transaction
// with retaining.
void DeleteAllArtLaduKogused(zq::db::QueryDataSet& ds);
// Overwrites the given quantities in every row the list holds, then
// commits with retaining.
void ChangeAllArtLaduKogused(zq::db::QueryDataSet& ds, const TArtLaduKogused& kogused);
// The items (code, name) into the list of one warehouse: an item the list
// already has gets only its empty quantities filled, any other a new row of
// the warehouse with the given quantities; then commits with retaining.
// A failing row ends the action; the rows posted before it stay posted.
void AddArtLaduKogused(zq::db::QueryDataSet& ds, int omaLaduId, const QList<QPair<QString, QString>>& items,
                       const TArtLaduKogused& kogused);
// The total of the minimum quantities of the rows the list holds, an empty
// one counting as 0.
zq::Decimal MinKogusTotal(zq::db::DataSet& ds);

// The own warehouse's name, empty for an unknown id.
QString OmaLaduNimi(zq::db::Transaction& tr, int omaLaduId);

} // namespace zq::ledger
