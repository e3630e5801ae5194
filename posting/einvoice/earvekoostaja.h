#pragma once

#include "core/db/decimal.h"
#include "posting/einvoice/e_invoice_xml_binding.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zq::db {
class DataSet;
}
namespace zq::posting::print {
class TfmLDokPrinterData;
}
namespace zq::ledger {
class TdmLaduMainData;
}

// One Invoice of an e-invoice from a confirmed sales invoice, read from the
// stock-document print data positioned on it. Only reads: the database is
// not touched.
namespace zq::einvoice {

struct EInvoiceSource;

// How the e-invoices of a company leave it (the values are stored).
enum class EInvoiceSendMode {
    File = 1,           // a dated XML file
    InvoiceCentre = 3,  // one request to the e-invoice centre's ERP interface
    StateService = 4,   // the state e-invoicing service
    Billberry = 5,      // the Billberry operator
    SecondBillberry = 6 // a second Billberry account
};

// What KoostaEArve needs beside the print data and the document.
struct EInvoiceOptions {
    // PKONTO_ID of the own bank account chosen for payments.
    int ownAccountId = 0;
    EInvoiceSendMode mode = EInvoiceSendMode::File;
    // The e-invoice centre marks the invoice sent on import.
    bool statusSent = false;
    // No source warehouse and a target warehouse: a credit invoice.
    bool credit = false;
    // The buyer's bank and account for delivery through the buyer's
    // internet bank (the direct-debit list's columns); a BIC makes the
    // invoice go through the bank channel.
    QString buyerBankBic;
    QString buyerBankAccount;
    // Company settings E_ARVE_XML_PART_AADR_NOUTAV and
    // E_ARVE_XML_AADR_OSAD_NOUTAVAD.
    bool partnerAddressRequired = false;
    bool addressPartsRequired = false;
    // The e-invoice centre's delivery channels, ";"-separated.
    QString deliveryChannels;
    // The invoice's PDF (none when empty) and its file name.
    QByteArray pdf;
    QString pdfName;
};

// An address as the format holds it.
struct EInvoiceAddress {
    QString street;
    QString secondLine;
    QString city;
    QString postalCode;
};

// Cuts an address text at its commas: the postal code is the last part of
// five digits, the city the last part (or the one before the postal code),
// the second line the part before the city unless that is the first; the
// rest is the street. Without a postal code and a city the whole text is the
// street.
EInvoiceAddress SplitAddress(const QString& text);

// The format's VAT code of a VAT rate kind: 0 "TAX", 1 "TAXEX", 2 "NOTTAX",
// any other empty.
QString GetEArveVatId(int kmLiik);

// The invoice's total (grand total with VAT) and amount to pay, negative for
// a credit invoice. With ask, an invoice whose total and amount to pay are
// both zero is put to the user: false when the user skips it in a batch;
// Cancel (in a batch) or No (alone) ends the whole sending silently.
bool GetArveSummad(zq::posting::print::TfmLDokPrinterData& data, bool credit, zq::Decimal& total,
                   zq::Decimal& toPay, bool batch, bool ask, const QString& invoiceNumber);
// The same from the document's head.
bool GetArveSummad(zq::db::DataSet& head, bool credit, zq::Decimal& total, zq::Decimal& toPay, bool batch,
                   bool ask, const QString& invoiceNumber);

// The datasets linked to the print data's head that the file run reads
// (KoostaEArve and the sending's checks): a run without PDFs passes them to
// TfmLDokPrinterData::SetOpenOnly so that each document opens only these.
QStringList EInvoiceDataSets();

// Appends one filled Invoice to the document. Every failure raises EZQError
// with its Estonian message; the Invoice then stays as far as it was written.
// toPay receives the amount to pay (0 for a credit invoice).
bool KoostaEArve(zq::posting::print::TfmLDokPrinterData& data, zq::ledger::TdmLaduMainData& ladu,
                 const IXMLE_Invoice& document, zq::Decimal& toPay, const EInvoiceOptions& options);
// The same from the document's datasets as a source gives them (the print
// data's, or the run-wide reader's).
bool KoostaEArve(const EInvoiceSource& source, zq::ledger::TdmLaduMainData& ladu,
                 const IXMLE_Invoice& document, zq::Decimal& toPay, const EInvoiceOptions& options);

} // namespace zq::einvoice
