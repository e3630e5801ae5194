#pragma once

#include "core/db/decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <vector>

namespace zq::db {
class Transaction;
}

namespace zq::orders {

// The order option of a transaction type (TEH_LIIK.TELL_OPT) a list is for.
enum class TellSuund { Myyk = 1, Ost = 3 };

// What one search of the open-order lists asks for. Sales match deliveries
// to order rows by the rows they name; purchases match the partner's and
// item's totals.
struct OpenOrderFilter {
    TellSuund suund = TellSuund::Myyk;
    // The own warehouse of the stock column; -1 for the overall stock.
    int laduId = -1;
    bool groupByItem = false;
    bool locationsApart = false;
    // Sales only, and not when grouped by item; switches locations apart on.
    bool ordersApart = false;
    bool positiveOnly = false;
    // Filters; null / empty for none. The supplier is the item card's
    // main supplier.
    QVariant partId;
    QVariant hankijaId;
    QVariant artGrupId;
    QString artId;
    // Requested delivery date range of the orders (sales); null for none.
    QDate tarneAlates, tarneKuni;

    bool totalsVariant() const { return suund == TellSuund::Ost; }
    bool ordersApartOn() const { return !totalsVariant() && !groupByItem && ordersApart; }
    bool locationsApartOn() const { return locationsApart || ordersApartOn(); }
};

// An id filter as the user typed it: empty for none, a whole number for the
// id; any other text ends the search before a statement is composed
// ("'x' ei ole sobiv täisarv").
QVariant filterId(const QString& typed);

// One row of the summary: a partner and item (and, as asked, location or order).
struct OpenOrderLine {
    int partId = 0;
    QString partNimi;
    int partKohtId = 0;
    QString partKohtNimi;
    QString artId, artNimi, yhik;
    int ladustatud = 0;
    zq::Decimal tellKogus, tarneKogus, laojaak;
    QDate minTellKuup;
    int lDokHeadId = 0;
    QString dokTegNr, dokTegNimi, viitenumber;
    QDate tarnetahtaeg;
    int isikId = 0;
    QString selgitus, kirjeldus1;
    int tarnetahtaegTapne = 0;
    // The open quantity, ordered less delivered.
    zq::Decimal volg() const { return tellKogus - tarneKogus; }
};

// One open row of an order behind a summary row.
struct OpenOrderRow {
    int lDokHeadId = 0;
    QDate dokKuup;
    QString dokTegNimi, dokTegNr;
    int lDokReaNum = 0;
    zq::Decimal kogus, hindVal;
    QString valKood;
    zq::Decimal volg;
    QString lisastr;
    QVariant reaSoodustus;
    QDate tarnetahtaeg;
    QString lisastr2, note;
};

// The statements of the open-order lists, composed at each search from the
// filter; every value typed by the user goes in as a bound parameter.
class TOpenOrderQueries {
public:
    // The summary statement and its parameters.
    static QString summarySql(const OpenOrderFilter& f, QVariantMap& params);
    // The order-row statement of one summary row (parameters PART_ID,
    // ART_ID, and as the filter asks L_DOK_HEAD_ID, PART_KOHT_ID,
    // M_TELL_VOLG, TELL_OPT, KUUP_KUNI).
    static QString orderRowsSql(const OpenOrderFilter& f, QVariantMap& params);
    // The order rows of all the summary's lines at once (row-link matching).
    static QString allOrderRowsSql(const OpenOrderFilter& f, QVariantMap& params);
    static QVariantMap orderRowParams(const OpenOrderFilter& f, const OpenOrderLine& line);

    static std::vector<OpenOrderLine> readSummary(zq::db::Transaction& tr, const OpenOrderFilter& f);
    static std::vector<OpenOrderRow> readOrderRows(zq::db::Transaction& tr, const OpenOrderFilter& f,
                                                   const OpenOrderLine& line);
    // The open order rows of every summary row, element i for lines[i], in
    // the order readOrderRows gives them: with row-link matching one
    // statement reads them all, instead of one statement per summary row.
    static std::vector<std::vector<OpenOrderRow>> readOrderRowsOfAll(zq::db::Transaction& tr,
                                                                     const OpenOrderFilter& f,
                                                                     const std::vector<OpenOrderLine>& lines);

    // The delivered quantity of the order row LR1 (row-link matching).
    static QString deliveredSql(TellSuund suund);
    // The delivery options of a direction ("IN (2, 5)" or "IN (4, 6)").
    static QString deliverySet(TellSuund suund);
};

} // namespace zq::orders
