#pragma once

#include "core/db/decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>
#include <unordered_map>
#include <vector>

#include <memory>

namespace zq::db {
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::orders {

// What one search of the purchase need proposal asks for. The supplier,
// group and warehouse are ids, bound as integers; a null one filters
// nothing.
struct VajaOstuTellFilter {
    QVariant hankijaId;
    QVariant artGrupId;
    // The own warehouse whose stock counts; -1: all warehouses together.
    int laduId = -1;
    // The last delivery deadline of the sales orders that count; null: all.
    QDate tarneKuni;
    bool ainultTellimistVajavad = false;
};

// One row of the proposal (main supplier and item) with its need. An empty
// database value stays empty here; the need and the order quantity follow
// from the rest.
struct VajaOstuTellRida {
    QVariant partId;
    QString partNimi, artId, artNimi, yhik, partArtId;
    std::optional<zq::Decimal> laojaak, minKogus, minKogusAlk, mTellVolg, oTellVolg, minTellimus,
        tellKordsuseKogus;
    zq::Decimal vajalikKogus;
    std::optional<zq::Decimal> tellKogus;
};

// The need of one row: the item's own minimum (else the sum of its
// warehouse minimums) and the open sales orders, less the stock and the
// open purchase orders; a positive need is raised to the minimum order and
// then to a whole number of order multiples.
void arvutaVajadus(VajaOstuTellRida& r);

// The supplier list of the proposal (one row per main supplier; 0 gathers
// the items without one).
struct VajaPartner {
    int partId = 0;
    QString partNimi;
    // At least one of the supplier's items has a positive order quantity.
    int onTellKoguseid = 0;
};

// The item list (one row per supplier and item); empty values as 0. The
// minimum column shows the warehouse sum where there is one.
struct VajaArtikkel {
    int partId = 0;
    QString artId, artNimi, yhik;
    zq::Decimal laojaak, minKogus, mTellVolg, oTellVolg, vajalikKogus, minTellimus, tellKordsuseKogus,
        tellKogus;
    QString partArtId;
};

// The active purchase-order transaction types (TELL_OPT 3) as a dataset
// for a pick list: TEH_LIIK_KOOD, TEH_LIIK_NIMI; not opened.
std::unique_ptr<zq::db::QueryDataSet> makeOstuTellTehLiigidDataSet(zq::db::Transaction& tr);

// The proposal's statement, composed from the filter: every value goes in
// bound.
QString vajaOstuTellSql(const VajaOstuTellFilter& f, QVariantMap& params);

// The two lists of the proposal, filled from the statement as it is read:
// a row with no open order quantity and no need is left out, the first row
// of a supplier and item wins.
class TVajaOstuTell {
public:
    // Reads the proposal afresh; the lists are replaced only when the read
    // succeeds.
    void Load(zq::db::Transaction& tr, const VajaOstuTellFilter& f);
    // The rows of a read as they come (the fill's own step, apart for the
    // tables built without a database).
    void Fill(const std::vector<VajaOstuTellRida>& rows, bool ainultTellimistVajavad);

    const VajaOstuTellFilter& Filter() const { return m_filter; }
    bool Loaded() const { return m_loaded; }
    // The suppliers shown: every one, or with the only-needing flag of the
    // last search those with something to order.
    std::vector<const VajaPartner*> Partnerid() const;
    // The items shown for one supplier (with the flag: those to order).
    std::vector<const VajaArtikkel*> Artiklid(int partId) const;
    // The supplier has an item with a positive order quantity.
    bool OnTellitavaidArtikleid(int partId) const;

private:
    struct Builder;
    VajaOstuTellFilter m_filter;
    bool m_loaded = false;
    std::vector<VajaPartner> m_partnerid;
    std::vector<VajaArtikkel> m_artiklid;
};

} // namespace zq::orders
