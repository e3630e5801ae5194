/*
 * Creates the e-invoice document, names its file, and finishes and delivers it, with the
 * document-log rows that belong to the delivery. UusEArveFail starts the document, the caller
 * fills in the invoices, and SaadaEArveFail adds the footer and picks one route: file, centre,
 * relay or registry. The routes report failure by raising, so code after a send runs only on
 * success. Two kinds of logging exist side by side: AddDokLogStatus commits each row at once,
 * while EInvoiceRunLog holds the rows of a whole run until its caller commits or rolls back.
 */
#include "posting/einvoice/earvefail.h"

#include "core/db/query.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "ledger/doklog/ldoklog.h"
#include "ui/framework/xml_values.h"

#include <QDir>

namespace zq::einvoice {

using zq::util::EZQError;

// The order of the setters is the order of the header's elements, since the binding appends an
// element when it is first touched. Test is therefore set before Date, and outside test mode it is
// not touched at all, because even reading it would add an empty element.
IXMLE_Invoice UusEArveFail(const QString& fileId, const QDate& date, bool test) {
    const IXMLE_Invoice root = NewE_Invoice();
    root->OwnerDocument()->setIndented(true);
    root->SetAttributeNS(QStringLiteral("xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"),
                         QStringLiteral("noNamespaceSchemaLocation"), E_InvoiceSchemaLocation);
    const IXMLHeader header = root->Header();
    if (test)
        header->Set_Test(QStringLiteral("YES"));
    header->Set_Date(zq::ui::DateToXmlStr(date));
    header->Set_FileId(fileId);
    header->Set_Version(E_InvoiceVersion);
    return root;
}

QString EInvoiceFolder(const QString& documentsFolder) {
    QString folder = documentsFolder.trimmed();
    // Without this check an empty setting would become "/e-arved/", a folder at the root of the
    // drive. Either slash counts as a separator already present: "C:\Docs" gives
    // "C:\Docs/e-arved/", and "C:\Docs\" gives "C:\Docs\e-arved/".
    if (folder.isEmpty())
        throw EZQError(QStringLiteral("Firmadokumentide kataloog määramata!"));
    if (!folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    return folder + QStringLiteral("e-arved/");
}

// The folder is joined as it stands, so it must already end with a separator, as the result of
// EInvoiceFolder does.
QString EInvoiceFileName(const QString& folder, const QString& companyCode, const QDate& date,
                         const QString& fileId, bool test) {
    return folder + companyCode.trimmed() + QStringLiteral(".INVOICES.") +
           date.toString(QStringLiteral("yyyyMMdd")) + u'.' + fileId +
           (test ? QStringLiteral("_TEST") : QString());
}

// Numbers 101 and 105 give ".101-105.xml"; a run with a single document repeats its number,
// ".101-101.xml".
QString EInvoiceFileNameTail(qint64 lowestNumber, qint64 highestNumber) {
    return u'.' + QString::number(lowestNumber) + u'-' + QString::number(highestNumber) +
           QStringLiteral(".xml");
}

qint64 NewEInvoiceFileId(zq::db::Database& company) {
    zq::db::Transaction tr(company);
    // RDB$DATABASE has exactly one row, so the generator is advanced once. Firebird generators
    // stand outside transaction control: a number drawn for a run that later fails is not given
    // back, and gaps in the ids are normal.
    zq::db::Query q(tr, QStringLiteral("SELECT GEN_ID(GEN_E_ARVE_XML_FILE_ID, 1) FROM RDB$DATABASE"));
    q.execute();
    const qint64 id = q.value(0).toLongLong();
    tr.commit();
    return id;
}

// The row has a transaction of its own, so it stays when the caller raises right afterwards, as
// sendThroughRegistry does after a failed send.
void AddDokLogStatus(zq::db::Database& company, int lDokHeadId, int action, int status,
                     const QString& errText, const QString& explanation) {
    zq::db::Transaction tr(company);
    zq::db::inTransaction(tr, [&] {
        zq::ledger::doklog::TLDokLogRow row;
        row.dokId = lDokHeadId;
        row.toiming = action;
        row.staatus = status;
        row.staatusGiven = true;
        row.errText = errText;
        row.selgitus = explanation;
        zq::ledger::doklog::insertLDokLog(tr, row);
    });
}

namespace {

// The integer values of these modes are passed on as channel kinds to the registry, GetChannelName
// and GetLogAction, so the enumerators must keep the numbers used there.
bool isOperatorMode(EInvoiceSendMode mode) {
    return mode == EInvoiceSendMode::StateService || mode == EInvoiceSendMode::Billberry ||
           mode == EInvoiceSendMode::SecondBillberry;
}

void sendThroughRegistry(const IXMLE_Invoice& document, const EInvoiceDelivery& d) {
    EInvoiceChannelResult r;
    int kind = 0;
    if (d.channels) {
        r = d.channels->SendInvoiceByKind(int(d.mode), document, d.pdf, d.pdfName);
        // Asked after the send, so that the log names the channel that is active then and not
        // merely the mode requested.
        kind = d.channels->ActiveChannel();
    } else {
        r.errorText = QStringLiteral("Tehniline viga");
        r.errorDetail = QStringLiteral("API e-arvete saatmiskanal seadistamata");
    }
    const QString name = GetChannelName(kind);
    QString shown = r.errorText;
    // The detail is the text with the operator's code when it has one; the
    // same text twice says nothing more.
    if (!r.errorDetail.isEmpty() && r.errorDetail != r.errorText)
        shown += QStringLiteral(" (") + r.errorDetail + u')';
    const QString explanation =
        r.ok ? QString(name + QStringLiteral(" ok")) : QString(name + QStringLiteral(" ERROR: ") + shown);
    // Logged before the raise below, otherwise a failed send would leave no trace. The log gets
    // the text with the detail, the user's message only the text.
    if (d.company)
        AddDokLogStatus(*d.company, d.documentId, GetLogAction(kind), r.ok ? 1 : -1, r.ok ? QString() : shown,
                        explanation);
    if (r.ok)
        return;
    QString message = name + (r.retryLater ? QStringLiteral(": ") : QStringLiteral(" ERROR: ")) + r.errorText;
    if (r.retryLater)
        message += QStringLiteral("\r\n\r\nProovige hiljem uuesti");
    throw EZQError(message);
}

// One request with the whole batch; only ErrorCode 0 counts as delivered.
void sendToCentre(const IXMLE_Invoice& document, const EInvoiceDelivery& d) {
    // A missing registry and a registry without a centre client end in the same error.
    EInvoiceCentre* centre = d.channels ? d.channels->InvoiceCentre() : nullptr;
    if (!centre)
        throw EZQError(
            QStringLiteral("E-Arvekeskuse ERP liidest selles programmis ei ole; salvestage e-arved faili"));
    const EInvoiceCentreResponse r =
        centre->EInvoice(d.centreKey, d.centreUrl, d.centreOperatorKey, document);
    if (r.errorCode != 0)
        throw EZQError(r.message + QStringLiteral(" (EInvoiceResponse ErrorCode=") +
                       QString::number(r.errorCode) + u')');
}

} // namespace

bool SaadaEArveFail(const IXMLE_Invoice& document, int invoiceCount, const zq::Decimal& totalAmount,
                    const EInvoiceDelivery& d) {
    // The delivery keeps its own hold on the document for as long as it runs.
    const IXMLE_Invoice held = document;
    // The footer must be first reached here, after the invoices are in, because an absent element
    // is appended as the last child.
    const IXMLFooter footer = held->Footer();
    // The count is clamped before the cast: -1 would otherwise turn into 4294967295.
    footer->Set_TotalNumberInvoices(quint32(std::max(invoiceCount, 0)));
    footer->Set_TotalAmount(zq::ui::DecimalToXmlStr(totalAmount, 2, false));
    if (d.mode == EInvoiceSendMode::File) {
        if (!d.fileName.isEmpty())
            held->OwnerDocument()->SaveToFile(d.fileName);
        return true;
    }
    if (d.mode == EInvoiceSendMode::InvoiceCentre) {
        sendToCentre(held, d);
        return true;
    }
    if (!isOperatorMode(d.mode))
        return true;
    // The relay needs both the preference and an address; with either one lacking, the send goes
    // through the registry.
    if (d.useRelay && !d.relay.url.isEmpty()) {
        sendThroughRelay(d.relay, held, d.pdf, d.pdfName, d.documentId);
        // The same row as an operator's: the invoice now counts as sent.
        const int kind = int(d.mode);
        if (d.company)
            AddDokLogStatus(*d.company, d.documentId, GetLogAction(kind), 1, QString(),
                            GetChannelName(kind) + QStringLiteral(" ok"));
        return true;
    }
    sendThroughRegistry(held, d);
    return true;
}

// Carries no registry, relay or company, so it suits mode File; the operator and centre modes
// raise for want of a registry.
bool SaadaEArveFail(const IXMLE_Invoice& document, int invoiceCount, const zq::Decimal& totalAmount,
                    EInvoiceSendMode mode, const QString& fileName) {
    EInvoiceDelivery d;
    d.mode = mode;
    d.fileName = fileName;
    return SaadaEArveFail(document, invoiceCount, totalAmount, d);
}

EInvoiceRunLog::EInvoiceRunLog(zq::db::Database& company)
    : m_tr(company) {}

EInvoiceRunLog::~EInvoiceRunLog() {
    // The statement belongs to the transaction, so it is released before the transaction ends;
    // commit and rollback keep the same order.
    m_insert.reset();
    if (m_tr.isActive())
        m_tr.rollback();
}

void EInvoiceRunLog::add(int lDokHeadId, int action, const QString& explanation) {
    // Starts the transaction again after a commit or rollback, which also dropped the statement,
    // so the object can take further rows.
    m_tr.ensureStarted();
    if (!m_insert)
        m_insert = std::make_unique<zq::db::Query>(
            m_tr, QStringLiteral("INSERT INTO L_DOK_LOG (L_DOK_HEAD_ID, TOIMING, SELGITUS) "
                                 "VALUES (:DOK_ID, :TOIMING, :SELGITUS)"));
    zq::db::Query& q = *m_insert;
    q.setParam(QStringLiteral("DOK_ID"), lDokHeadId);
    q.setParam(QStringLiteral("TOIMING"), action);
    // Set to null explicitly when empty, since the reused statement would otherwise keep the text
    // of the row before.
    q.setParam(QStringLiteral("SELGITUS"),
               explanation.isEmpty() ? QVariant() : QVariant(explanation.left(500)));
    q.execute();
}

// Does nothing when no transaction is active. To be called only after the delivery succeeded.
void EInvoiceRunLog::commit() {
    m_insert.reset();
    if (m_tr.isActive())
        m_tr.commit();
}

void EInvoiceRunLog::rollback() {
    m_insert.reset();
    if (m_tr.isActive())
        m_tr.rollback();
}

} // namespace zq::einvoice
