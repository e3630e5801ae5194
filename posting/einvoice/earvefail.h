#pragma once

#include "core/db/decimal.h"
#include "core/db/transaction.h"
#include "posting/einvoice/earvekanalid.h"
#include "posting/einvoice/earvekoostaja.h"
#include "posting/einvoice/earverelay.h"

#include <QDate>
#include <QString>

#include <memory>

namespace zq::db {
class Database;
class Query;
} // namespace zq::db

// An e-invoice file: started with its header, filled with invoices by
// KoostaEArve, finished with its footer and written. The stock documents
// whose invoices went into it are logged in the same run and the log rows
// are committed only when the file was written, so a run that stops leaves
// neither a file nor log rows.
namespace zq::einvoice {

// The document-log action of a stock document written into an e-invoice
// file.
inline constexpr int EInvoiceFileLogAction = 6;

// A new e-invoice with its schema location and header: Test "YES" only in
// test mode, the date, the file id and the format's version. It writes
// indented.
IXMLE_Invoice UusEArveFail(const QString& fileId, const QDate& date, bool test);

// The e-invoice folder of a company documents folder: "e-arved" under it,
// with a trailing separator.
QString EInvoiceFolder(const QString& documentsFolder);

// The file name a run forms before it knows its documents: folder, company
// code, ".INVOICES.", the date as yyyymmdd, ".", the file id and "_TEST" in
// test mode. The run appends EInvoiceFileNameTail when it ends.
QString EInvoiceFileName(const QString& folder, const QString& companyCode, const QDate& date,
                         const QString& fileId, bool test);
// ".", the lowest and "-" the highest document number, ".xml".
QString EInvoiceFileNameTail(qint64 lowestNumber, qint64 highestNumber);

// The next e-invoice file id of the company (its generator).
qint64 NewEInvoiceFileId(zq::db::Database& company);

// How one finished document is delivered.
struct EInvoiceDelivery {
    EInvoiceSendMode mode = EInvoiceSendMode::File;
    // Mode File: the full path of the file; empty writes only the footer.
    QString fileName;
    // The operator modes: the invoice's PDF (none when empty), its file
    // name and the stock document's L_DOK_HEAD_ID.
    QByteArray pdf;
    QString pdfName;
    int documentId = 0;
    // Through the relay (the user's preference, and an address set).
    bool useRelay = false;
    EInvoiceRelay relay;
    // The operators' registry (and through it the e-invoice centre's
    // client); none: no operator channel can deliver.
    EInvoiceChannels* channels = nullptr;
    // Mode InvoiceCentre: the company's key, the centre's address and
    // whether the key is an operator's.
    QString centreKey;
    QString centreUrl;
    bool centreOperatorKey = false;
    // Where the log row of an operator send is written and committed.
    zq::db::Database* company = nullptr;
};

// Finishes and delivers a document: the footer gets the invoice count and
// the total amount, then by the mode. Mode File with a file name writes
// the file (replacing one that is there; a failed write leaves none); mode
// File without a name writes only the footer. The operator modes send the
// one invoice through the relay or the registry and log it: a row of the
// channel's action with STAATUS 1 when delivered (so the invoice counts as
// sent), -1 when the registry failed; a relay failure logs nothing. Mode
// InvoiceCentre sends the whole document in one request; an answer whose
// ErrorCode is not 0 is a failure (the run that logged the batch then rolls
// its rows back). True when delivered; failures raise.
bool SaadaEArveFail(const IXMLE_Invoice& document, int invoiceCount, const zq::Decimal& totalAmount,
                    const EInvoiceDelivery& delivery);
bool SaadaEArveFail(const IXMLE_Invoice& document, int invoiceCount, const zq::Decimal& totalAmount,
                    EInvoiceSendMode mode, const QString& fileName);

// One committed row of the document log with its status and error text
// (its first 100 characters) and explanation (its first 500).
void AddDokLogStatus(zq::db::Database& company, int lDokHeadId, int action, int status,
                     const QString& errText, const QString& explanation);

// The document-log rows of one run, in a transaction of their own: added
// as the invoices are written, committed when the delivery succeeded,
// rolled back otherwise (also when the object goes without a commit).
class EInvoiceRunLog {
public:
    explicit EInvoiceRunLog(zq::db::Database& company);
    ~EInvoiceRunLog();
    EInvoiceRunLog(const EInvoiceRunLog&) = delete;
    EInvoiceRunLog& operator=(const EInvoiceRunLog&) = delete;

    // One row: the document version, the action and the explanation (its
    // first 500 characters, none when empty).
    void add(int lDokHeadId, int action, const QString& explanation);
    void commit();
    void rollback();

private:
    zq::db::Transaction m_tr;
    // Prepared once for the run's rows.
    std::unique_ptr<zq::db::Query> m_insert;
};

} // namespace zq::einvoice
