#pragma once

#include <QString>
#include <QVariant>

namespace zq::webshop {

// The transaction type of an order's document and whether its rows' prices
// count as with VAT. priceKind: the order's REA_HINNAD_KMGA (null: not stated).
struct TVeebiTehLiik {
    QString kood;
    bool hinnadKmga = false;
    bool hinnaLiikTeada = false;
};
TVeebiTehLiik ChooseVeebiTehLiik(const QVariant& reaHinnadKmga, const QString& plain, const QString& withVat);

// The numbering of an order's document by its order type.
struct TVeebiNumbrid {
    bool tellNrDokNr = false;
    // The document number when tellNrDokNr: prefix and order number.
    QString dokTegNr;
    // The base order's number: source prefix and order number.
    QString alusTellTegNr;
    QString allikaPrefiks;
};
// kind 1 prepayment notice, 2 goods issue.
TVeebiNumbrid VeebiNumbrid(int kind, int tellNrToEttemDokNr, int tellNrToDokNr, const QString& dokNrPrefiks,
                           int orderSourceToPrefix, const QString& orderSource, const QString& dokNr);

// The payment description: the payment's own, else the method's template
// with every "<#DOK_NR#>" replaced by the order number.
QString VeebiMakseSelgitus(const QString& paymentDescr, const QString& descrTemplate, const QString& dokNr);

} // namespace zq::webshop
