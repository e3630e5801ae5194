/*
 * Sends one e-invoice through the active operator channel and reads a company's received ones from
 * the central table. SendInvoiceVia settles the channel, SendInvoice checks sender and receiver,
 * and sendAttempts does the sending with at most one contract creation and one repeat. Failures on
 * the way become a false answer with a message, not an exception. FetchReceivedInvoices stands
 * apart: it raises on a bad bookmark or document, and its caller has to keep the bookmark it gives
 * back for the next call.
 */
#include "posting/echannels/dmearveldajabase.h"

#include "core/db/query.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/text_parse.h"

#include <QRegularExpression>
#include <QThread>

// The registry's sending of one e-invoice and its reading of the received
// ones.
namespace zq::echannels {

// Blocks the calling thread for the whole time.
void TEArveRegistryProgram::wait(int milliseconds) {
    QThread::msleep(milliseconds);
}

using zq::util::EZQError;

namespace {

// A refusal of the send's own checks: the message the caller shows.
struct SendRefused {
    QString message;
};

constexpr int kRetryWaitMs = 5000;

} // namespace

bool TdmEArveldajaBase::SendInvoiceVia(int kind, const zq::einvoice::IXMLE_Invoice& invoice,
                                       const QByteArray& pdf, const QString& pdfFileName, QString& message,
                                       bool& connectionFailed, bool* receiverFound, bool checkSender,
                                       const QString& expectedSender, const QString& receiverProvider,
                                       QString* messageWithCode) {
    connectionFailed = false;
    try {
        // Kind 0 with an active channel uses that channel as it is. The company's choice is made
        // with acceptAnother true, and the channel selected here stays active after the send.
        if (kind == -1 || (kind == 0 && !Channel))
            kind = GetCompanyChannel(expectedSender, true, true);
        if (kind > 0 && kind != ActiveKind)
            SelectChannel(kind);
    } catch (const EZQError& e) {
        message = e.message();
        return false;
    } catch (...) {
        message = QStringLiteral("Unknown error");
        return false;
    }
    if (!Channel) {
        message = QStringLiteral("Tehniline viga");
        if (messageWithCode)
            *messageWithCode = QStringLiteral("API e-arvete saatmiskanal seadistamata");
        return false;
    }
    return SendInvoice(invoice, pdf, pdfFileName, message, connectionFailed, receiverFound, checkSender,
                       expectedSender, receiverProvider, messageWithCode);
}

bool TdmEArveldajaBase::SendInvoice(const zq::einvoice::IXMLE_Invoice& invoice, const QByteArray& pdf,
                                    const QString& pdfFileName, QString& message, bool& connectionFailed,
                                    bool* receiverFound, bool checkSender, const QString& expectedSender,
                                    const QString& receiverProvider, QString* messageWithCode) {
    // Reset here as well, because SendInvoice can be called directly. The checks below refuse with
    // it false, so the caller can tell a refused document from an unreachable server.
    connectionFailed = false;
    try {
        if (!Channel)
            throw SendRefused{QStringLiteral("Tehniline viga")};
        // Sender and receiver are taken from the first invoice of the document.
        const auto first = invoice->Invoice()->Items(0);
        const QString sender = first->sellerRegnumber().trimmed();
        if (sender.isEmpty())
            throw SendRefused{QStringLiteral("Saatja registrikood puudub")};
        if (checkSender && sender != expectedSender)
            throw SendRefused{QStringLiteral("Saatja ei vasta")};
        const QString receiver = first->regNumber().trimmed();
        if (receiver.isEmpty())
            throw SendRefused{QStringLiteral("Saaja registrikood puudub")};
        QString provider = receiverProvider;
        // A provider given by the caller skips the lookup, and receiverFound is then left
        // untouched. The destination provider is the one sent to; the real one is dropped.
        if (provider.isEmpty()) {
            QString real;
            GetReceiverProviders(receiver, real, provider);
            if (receiverFound)
                *receiverFound = !provider.isEmpty();
        }
        if (provider.isEmpty())
            throw SendRefused{QStringLiteral("Saajal puudub e-arvete postkast")};
        return sendAttempts(invoice, pdf, pdfFileName, sender, provider, message, connectionFailed,
                            messageWithCode);
    } catch (const SendRefused& r) {
        message = r.message;
    } catch (const EZQError& e) {
        message = e.message();
    } catch (...) {
        message = QStringLiteral("Unknown error");
    }
    return false;
}

// The send, and when the operator wants a contract of the sender first, one
// contract for sending and one more send after a wait.
bool TdmEArveldajaBase::sendAttempts(const zq::einvoice::IXMLE_Invoice& invoice, const QByteArray& pdf,
                                     const QString& pdfFileName, const QString& sender,
                                     const QString& provider, QString& message, bool& connectionFailed,
                                     QString* messageWithCode) {
    // The longest path is send, contract wanted, create contract, wait 5 seconds, send again. The
    // flag lets the loop body run twice at most.
    bool retried = false;
    for (;;) {
        if (retried) {
            bool active = false;
            // The contract is for sending without receiving. CreateContract also stores its row,
            // so later channel choices see this company as sending-only here.
            if (!CreateContract(sender, true, false, active))
                return channelFailure(message, connectionFailed, messageWithCode);
            if (m_services.program)
                m_services.program->wait(kRetryWaitMs);
            else
                QThread::msleep(kRetryWaitMs);
        }
        if (Channel->Send(invoice, pdf, pdfFileName, provider))
            return true;
        if (!Channel->NeedsContract)
            return channelFailure(message, connectionFailed, messageWithCode);
        // The new contract exists but the operator still wants one, so its activation is pending.
        // This is reported as a connection failure, with messageWithCode left as it was.
        if (retried) {
            connectionFailed = true;
            message = QStringLiteral("Saatjakonto aktiveerimine on pooleli");
            return false;
        }
        retried = true;
    }
}

// Needs an active channel. The answer is false in each case, so callers can return it directly.
bool TdmEArveldajaBase::channelFailure(QString& message, bool& connectionFailed, QString* messageWithCode) {
    connectionFailed = Channel->ConnectionFailed;
    if (messageWithCode) {
        *messageWithCode = Channel->LastErrorText;
        // Text "Refused" with code "12" becomes "Refused (error code 12)". This text keeps the
        // operator's words even when message below shows the general connection text.
        if (!Channel->LastErrorCode.isEmpty())
            *messageWithCode += QStringLiteral(" (error code ") + Channel->LastErrorCode + u')';
    }
    message = connectionFailed ? QStringLiteral("Ei saa serveriga ühendust") : Channel->LastErrorText;
    return false;
}

namespace {

// The bookmark as Firebird writes a time stamp to text, to 1/10000 s.
const QRegularExpression& isoBookmark() {
    // Checks the shape of the whole text, not whether the digits form a real date. Built once and
    // shared by later calls.
    static const QRegularExpression re(QRegularExpression::anchoredPattern(
        QStringLiteral("\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(\\.\\d{1,4})?")));
    return re;
}

QByteArray bytesOf(const QVariant& v) {
    return v.typeId() == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
}

} // namespace

QString ReceivedInvoicesAfter(const QString& bookmark) {
    const QString text = bookmark.trimmed();
    if (text.isEmpty() || isoBookmark().match(text).hasMatch())
        return text;
    // The former form held whole seconds of the locale's text and the next
    // read began a second later: the same as "after .9999 of its second",
    // as time stamps are kept to 1/10000 s.
    const std::optional<QDateTime> old = zq::util::tryParseDateTimeText(text);
    // A former bookmark ending in 10:15:07 becomes 10:15:07.9999, and the query's strict
    // greater-than then begins at 10:15:08.0000.
    const QString after = old && old->isValid()
                              ? old->toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QStringLiteral(".9999")
                              : QString();
    // An unreadable text left after empty, which fails the pattern too. Raising here keeps a
    // damaged bookmark from being taken for an empty one, which would read all invoices again.
    if (!isoBookmark().match(after).hasMatch())
        throw EZQError(QStringLiteral("Vastuvõetud e-arvete järjehoidja on vigane: ") + text.left(100));
    return after;
}

bool TdmEArveldajaBase::FetchReceivedInvoices(const QString& registryCode, QString& since,
                                              TMyInvoiceList& invoices) {
    const QString after = ReceivedInvoicesAfter(since);
    zq::db::Transaction& tr = trFinMain();
    zq::db::TransactionScope scope(tr);
    QString sql =
        QStringLiteral("SELECT E_ARVE_XML, E_ARVE_ATTACH_BIN, E_ARVE_ATTACH_FILENAME, IMPORTED, "
                       "SRC_TYPE_ID, CAST(IMPORTED AS VARCHAR(30)) AS IMPORTED_TEXT FROM E_ARVE_IMP "
                       "WHERE BUYER_REGNUMBER = :REGNR");
    // The inner cast makes the parameter a text, so the four decimals reach the server unchanged;
    // QDateTime keeps three. Strictly greater leaves out the row the bookmark came from.
    if (!after.isEmpty())
        sql += QStringLiteral(" AND IMPORTED > CAST(CAST(:FROM_DATETIME AS VARCHAR(30)) AS TIMESTAMP)");
    sql += QStringLiteral(" ORDER BY IMPORTED, E_ARVE_IMP_ID");
    zq::db::Query q(tr, sql);
    q.setParam(QStringLiteral("REGNR"), registryCode);
    if (!after.isEmpty())
        q.setParam(QStringLiteral("FROM_DATETIME"), QString(after).replace(u'T', u' '));
    q.open();
    QString latest;
    // The list may hold items from before; the answer counts just those added by this call.
    const size_t before = invoices.size();
    while (q.next()) {
        TMyInvoiceListItem item;
        item.Invoice = zq::einvoice::LoadE_InvoiceFromXml(bytesOf(q.value(0)));
        // Raised before since is changed, so the next call with the same bookmark meets these rows
        // again. Items added before the bad row stay in the list.
        if (!item.Invoice)
            throw EZQError(
                QStringLiteral("Vastuvõetud e-arve ei ole e-arve dokument (juur peab olema E_Invoice)"));
        item.Attachment = q.isNull(1) ? QByteArray() : q.value(1).toByteArray();
        item.AttachmentFileName = q.value(2).toString();
        item.Received = q.value(3).toDateTime();
        item.SourceType = q.isNull(4) ? 0 : q.value(4).toInt();
        // The text form is used because item.Received holds milliseconds: 07.1234 would become
        // 07.123, and the next read would bring the same row again.
        const QString text = q.value(5).toString().trimmed();
        // The text runs from year to fraction in fixed width, so comparing it as text follows
        // time. A row without an import time gives an empty text and does not move the bookmark.
        if (text > latest)
            latest = text;
        invoices.push_back(std::move(item));
    }
    q.close();
    scope.rollback();
    // With no row read a former bookmark is still replaced by its converted form, and an empty one
    // stays empty.
    if (!latest.isEmpty())
        since = QString(latest).replace(u' ', u'T');
    else if (!after.isEmpty())
        since = after;
    return invoices.size() > before;
}

} // namespace zq::echannels
