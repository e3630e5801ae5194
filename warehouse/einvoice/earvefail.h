#pragma once

#include "core/db/decimal.h"
#include "core/db/transaction.h"
#include "warehouse/einvoice/earvekoostaja.h"

#include <QDate>
#include <QString>

#include <memory>

namespace zq::db {
class Database;
}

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

// Finishes and delivers a document: the footer gets the invoice count and
// the total amount, then by the mode. Mode File with a file name writes
// the file (replacing one that is there; a failed write leaves none); mode
// File without a name writes only the footer. The e-invoice centre and the
// operator modes are not delivered by this program yet: they raise EZQError
// before anything is sent. True when delivered.
bool SaadaEArveFail(const IXMLE_Invoice& document, int invoiceCount, const zq::Decimal& totalAmount,
                    EInvoiceSendMode mode, const QString& fileName);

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
};

} // namespace zq::einvoice
