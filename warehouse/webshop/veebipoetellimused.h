#pragma once

#include "core/db/decimal.h"

#include <QString>

#include <functional>
#include <memory>

namespace zq::db {
class Database;
class DataSource;
class QueryDataSet;
class Transaction;
} // namespace zq::db
namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::webshop {

// The filters of the orders list, as the window's fields hold them.
struct TVeebiTellimusFilter {
    // 0 all, 1 new or awaiting prepayment, 2 new, 3 awaiting, 4 fulfilled, 5 cancelled.
    int seisund = 0;
    QString kuupaev;
    int partId = 0;
    // 0 all, 1 prepayment not met, 2 prepayment met.
    int ettemaksTaidetud = 0;
    QString viitenr;
    QString dokNr;
};

// Order states as the web shop and this program share them.
enum class TOrderState { Uus = 0, EttemaksuOotel = 1, Taidetud = 2, AraJaanud = 3 };

// "Uus", "Ettemaksu ootel", "Täidetud", "Ära jäänud", else the number.
QString OrderStateText(int state);

// The kinds of document made for an order; also the state the saving sets.
enum class TOrderDocKind { Ettemaksuteade = 1, KaubaValjastus = 2 };

// The buttons of the orders window for the current order (state -1 when
// there is none).
struct TOrderButtons {
    bool ettemLaekunud = false, ettemaksuteade = false, kaubaValjastus = false, araJaanud = false;
    QString ettemLaekunudCaption, ettemLaekunudHint, ettemaksuteadeHint, kaubaValjastusHint, valjastaKoikHint;
};

// The web-shop orders with their rows, payments and VAT lines, on a
// transaction of their own (read committed, no wait). The web shop writes the
// orders; here only an order's links, state and reference number are written,
// one UPDATE by key.
class TdmVeebiPoeTellimused {
public:
    // ladu names a row's VAT rate by its code (null: the id).
    explicit TdmVeebiPoeTellimused(zq::db::Database& firma, zq::ledger::TdmLaduMainData* ladu = nullptr);
    ~TdmVeebiPoeTellimused();

    zq::db::QueryDataSet& qOrders() const { return *m_orders; }
    zq::db::QueryDataSet& qItems() const { return *m_items; }
    zq::db::QueryDataSet& qPayments() const { return *m_payments; }
    zq::db::QueryDataSet& qVat() const { return *m_vat; }
    zq::db::Transaction& tr() const { return *m_tr; }

    // The statement of a search: the designed select, one condition line per
    // filter set (criteria quoted by the criteria conversion, the partner a
    // parameter) and the order by date and id. Raises the conversion's error.
    static QString BuildSearchSql(const TVeebiTellimusFilter& filter);
    // Closes the list, runs the search and opens it with its details.
    void Search(const TVeebiTellimusFilter& filter);
    void Reopen();
    // Reads the current order again.
    void RefreshCurrent();

    bool HasOrder() const;
    int State() const;
    // A linked document exists: id and its current version's number above 0
    // and that version not deleted.
    bool LDokExists() const;
    bool EttemLDokExists() const;
    zq::Decimal EttemaksuSumma() const;
    TOrderButtons Buttons() const;

    // Writes the order's link of the kind (id above 0), its state (the kind)
    // and a reference number where the order has none; commits retaining.
    void SetOrderDocument(int kind, int dokId, const QString& viitenr);
    // "Ettemaksu ootele" / "Ettem. laekunud": 0 becomes 1, 1 becomes 0.
    void ToggleEttemaks();
    // The state "Ära jäänud" leads to (restoring a cancelled order or cancelling).
    int AraJaanudNewState() const;

private:
    zq::ledger::TdmLaduMainData* m_ladu;
    std::unique_ptr<zq::db::Transaction> m_tr;
    std::unique_ptr<zq::db::QueryDataSet> m_orders, m_items, m_payments, m_vat;
    std::unique_ptr<zq::db::DataSource> m_ordersSource;
};

} // namespace zq::webshop
