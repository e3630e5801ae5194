#pragma once

// What the steps of KoostaEArve share: the document's datasets and the
// values worked out once per invoice. Internal to the generator.
#include "core/db/querydataset.h"
#include "posting/einvoice/earvekoostaja.h"
#include "posting/einvoice/earvelugeja.h"

#include <utility>
#include <vector>

namespace zq::einvoice::detail {

// A dataset's value by name; empty for an absent field or a dataset that
// is closed or empty, so that optional parts of the print data read as
// missing.
QVariant valueOf(zq::db::DataSet& ds, const char* field);
QString textOf(zq::db::DataSet& ds, const char* field);
bool isMissing(zq::db::DataSet& ds, const char* field);
zq::Decimal decimalOf(zq::db::DataSet& ds, const char* field);
int intOf(zq::db::DataSet& ds, const char* field);
bool hasRow(zq::db::DataSet& ds);

// A dataset's fields found by name once and then read by pointer: the rows
// are read field by field for every row, where the name lookup would cost
// more than the read. Keyed by the address of the name, so only for names
// that are literals. Valid while the dataset keeps its fields (one invoice).
class FieldsOf {
public:
    explicit FieldsOf(zq::db::DataSet& ds)
        : m_ds(ds) {}
    QVariant value(const char* field);

private:
    zq::db::DataSet& m_ds;
    std::vector<std::pair<const char*, const zq::db::Field*>> m_fields;
};
QVariant valueOf(FieldsOf& ds, const char* field);
QString textOf(FieldsOf& ds, const char* field);
bool isMissing(FieldsOf& ds, const char* field);
zq::Decimal decimalOf(FieldsOf& ds, const char* field);
int intOf(FieldsOf& ds, const char* field);

// Amounts and rates: at most two decimals, no trailing zeros, ".".
QString xmlAmount(const zq::Decimal& value);
// A row's amounts of VAT: the same with at most four decimals.
QString xmlRowAmount(const zq::Decimal& value);

struct InvoiceContext {
    InvoiceContext(const EInvoiceSource& source, zq::ledger::TdmLaduMainData& ladu,
                   const EInvoiceOptions& options);

    const EInvoiceSource& source;
    zq::ledger::TdmLaduMainData& ladu;
    const EInvoiceOptions& options;
    zq::db::DataSet& head;
    zq::db::DataSet& rows;
    zq::db::DataSet& vatRows;
    zq::db::DataSet& partner;
    zq::db::DataSet& place;
    zq::db::DataSet& contacts;
    zq::db::DataSet& own;
    zq::db::DataSet& author;
    zq::db::DataSet& ownAccounts;
    FieldsOf rowFields;

    zq::Decimal sign;
    QString invoiceNumber;
    QString partnerRegNr;
    QString ownAccountNumber;
    QString ownBic;
    QString sellerVatNumber;
    bool withVat = false;
    bool specialScheme = false;
    bool bankChannel = false;
    zq::Decimal total;
    zq::Decimal toPay;

    // The value signed for a credit invoice, as text.
    QString signedAmount(const zq::Decimal& value) const { return xmlAmount(value * sign); }
    // A row's VAT and its total with VAT, to the four places the format
    // gives row amounts: the invoice's VAT is rounded to the cent per rate
    // (the document's VAT lines), so rows rounded one by one would add up
    // to another cent than the rate's total.
    QString signedRowAmount(const zq::Decimal& value) const { return xmlRowAmount(value * sign); }
    QString signedAmount(zq::db::DataSet& ds, const char* field) const {
        return signedAmount(decimalOf(ds, field));
    }
    QString signedAmount(FieldsOf& ds, const char* field) const { return signedAmount(decimalOf(ds, field)); }
};

// The parties of the invoice (seller, own accounts, buyer, delivery).
void writeParties(InvoiceContext& c, const IXMLInvoice& invoice);
// Invoice information, its extension records, the sum group, the rows, the
// attachment and the payment information.
void writeInformation(InvoiceContext& c, const IXMLInvoice& invoice);
void writeSums(InvoiceContext& c, const IXMLInvoice& invoice);
void writeRows(InvoiceContext& c, const IXMLInvoice& invoice);
void writePayment(InvoiceContext& c, const IXMLInvoice& invoice);

} // namespace zq::einvoice::detail
