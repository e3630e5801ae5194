#pragma once

#include "core/db/decimal.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class QMimeData;

namespace zq::finance {

// What the payables report hands a payment-order window when the user drags
// rows or whole partners out of it.
//
// MIME type "application/x-zq-debts-payables" carries UTF-8 JSON:
//   {"version": 1,
//    "wholePartners": true|false,    // dragged from the partner grid
//    "lepingudEraldi": true|false,   // optional: the report groups by contract
//    "rows": [{"allkontoNr": int, "partId": int, "valKood": "EUR",
//              "arveId": int|null, "dokTegNr": "..", "dokKuup": "yyyy-MM-dd"|null,
//              "resKuup": "yyyy-MM-dd"|null, "dokVolg": "123.4500",
//              "maksmisel": "0.0000", "viitenumber": "..", "partPangakonto": "..",
//              "selgitus": "..", "lepingId": int (optional),
//              "kontod": [{"kontoNr": "..", "kmKood": "..", "riigiKood": "..",
//                          "lepingId": int, "projektId": int, "objkl": "..",
//                          "objkl2": "..", "objkl3": "..", "dimFunction": "..",
//                          "dokVolg": "12.3400"}] (optional)}]}
// With wholePartners the rows are every open row of the dragged partners.
// Amounts are exact decimal texts with '.'; an unreadable payload gives
// nullopt, never a partial list.
inline constexpr const char* kDebtsDragMimeType = "application/x-zq-debts-payables";

// One line of a document's debt by account and dimensions (the unpaid-invoices
// report's "Alamsaldod").
struct DebtsDragKonto {
    QString kontoNr, kmKood, riigiKood;
    int lepingId = 0, projektId = 0;
    QString objkl, objkl2, objkl3, dimFunction;
    Decimal dokVolg;
};

struct DebtsDragRow {
    int allkontoNr = 0;
    int partId = 0;
    QString valKood;
    std::optional<int> arveId;
    QString dokTegNr;
    QDate dokKuup;
    QDate resKuup;
    Decimal dokVolg;
    Decimal maksmisel;
    QString viitenumber;
    QString partPangakonto;
    QString selgitus;
    int lepingId = 0; // the row's contract; 0 none
    // The document's debt by account and dimensions; empty when the report has none.
    QList<DebtsDragKonto> kontod;
};

struct DebtsDragData {
    bool wholePartners = false;
    // The report groups by contract: the payments are split by contract too.
    bool lepingudEraldi = false;
    QList<DebtsDragRow> rows;
};

QByteArray encodeDebtsDrag(const DebtsDragData& data);
std::optional<DebtsDragData> decodeDebtsDrag(const QByteArray& bytes);
// Fills a QMimeData for a drag; reads one back (nullopt without our type).
void putDebtsDrag(QMimeData& mime, const DebtsDragData& data);
std::optional<DebtsDragData> takeDebtsDrag(const QMimeData& mime);

// The drop target calls these on the window the drag came from (found by
// dynamic_cast of the drag's source widget's window) and on every other open
// payables report after it has written payment orders. A partner id of 0
// means "the dragged rows/current partner"; otherwise the partner and
// currency whose orders changed.
class DebtsPaymentRefresh {
public:
    virtual ~DebtsPaymentRefresh() = default;
    virtual void UuendaArveteMaksmisel(bool allRows, int partId, const QString& valKood) = 0;
    virtual void UuendaPartneriMaksmisel(bool allRows, int partId, const QString& valKood) = 0;
};

} // namespace zq::finance
