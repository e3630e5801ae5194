/*
 * Carries out the operator's REST calls for sending and fetching invoices and for managing the
 * organizations' contracts. The public operations build a path and a media type and pass through
 * DoRequest, which adds the address prefix and credentials and leaves the failure in
 * LastErrorCode, LastErrorText and ConnectionFailed. The callers read those fields straight
 * afterwards, because the next request clears them. Depending on the status they return false or
 * throw EZQError. Received invoices are fetched in two steps: GetNewInvoices lists a page and
 * yields the position of the next, then GetInvoice loads the files of one listed item.
 */
#include "posting/echannels_operators/dmbillberry.h"

#include "core/util/error.h"
#include "core/util/utc.h"
#include "posting/echannels_operators/billberryrecords.h"

#include <QUrl>

namespace zq::echannels {

using zq::util::EZQError;

namespace {

// A date-time of the operator in local time; an empty or unreadable text
// gives the null date-time.
QDateTime operatorTime(const QString& text) {
    if (text.trimmed().isEmpty())
        return {};
    try {
        return zq::util::XSDateTimeToLocal(text.trimmed());
    } catch (const EZQError&) {
        // Without this catch one malformed date would reach the handler of GetNewInvoices or
        // GetProviderContracts and fail the whole list.
        return {};
    }
}

} // namespace

QString LinkContinuation(const QString& link) {
    const qsizetype question = link.indexOf(u'?');
    const qsizetype bracket = link.indexOf(u'>');
    if (question < 0 || bracket < 0 || question > bracket)
        return QString();
    // For "</received?after=5%3A7>; rel=next" the "?" is at 10 and the ">" at 22, so the 11
    // characters from 11 on are taken and decoded to "after=5:7". GetNewInvoices puts that text
    // behind a "?" again to ask for the next page.
    return QUrl::fromPercentEncoding(link.mid(question + 1, bracket - question - 1).toUtf8());
}

// UsePartnerPath reads the base class's OurProviderCode, which works because the base is
// constructed before the members. It is const, so the choice of path holds for the channel's whole
// life.
TdmBillberry::TdmBillberry(const QString& certFileName, const QString& certPassword,
                           const QString& ourProviderCode, const QString& url, const QByteArray* certStream,
                           const QString& userId, const QString& password)
    : TdmEArveExchangeBase(certFileName, certPassword, ourProviderCode, url, certStream, userId, password)
    , UsePartnerPath(!OurProviderCode.isEmpty()) {
    m_http.SetUserAgent(BillberryUserAgent);
    m_http.SetNoProxy(true);
    m_http.SetRequestHeader("Content-Encoding", "UTF-8");
}

TdmBillberry::~TdmBillberry() = default;

QString TdmBillberry::FormatDocumentRef(qint32 documentNumber) {
    return documentNumber <= 0 ? QString() : QStringLiteral("id>") + QString::number(documentNumber);
}

void TdmBillberry::Disconnect() {
    if (m_http.Connected())
        m_http.Disconnect();
}

void TdmBillberry::SetRequestHeader(const QString& name, const QString& value) {
    m_http.SetRequestHeader(name.toUtf8(), value.toUtf8());
}

// With provider code "ABC" the path "/invoices/" becomes Url + "/partners/ABC/invoices/", without
// one Url + "/invoices/". The parts are joined as they stand, so a slash at the end of Url would
// appear twice.
QString TdmBillberry::AddressOf(const QString& path) const {
    return Url + (UsePartnerPath ? QStringLiteral("/partners/") + OurProviderCode : QString()) + path;
}

bool TdmBillberry::DoRequest(const QByteArray& method, const QString& path, const QString& accept,
                             const QString& contentType, const QByteArray* body, QByteArray* answer,
                             bool keepConnection) {
    // Cleared first, so that what a caller reads after the call belongs to this request and not to
    // an earlier one.
    LastErrorCode.clear();
    LastErrorText.clear();
    ConnectionFailed = false;
    // The credentials are compared on each request, so a changed UserId or Password takes effect
    // with the next one.
    if (!m_http.HasAuth() || m_http.AuthUser() != UserId || m_http.AuthPassword() != Password) {
        m_http.ClearAuth();
        m_http.SetBasicAuth(UserId, Password);
    }
    TOperatorHeaders headers{{"Accept", (accept + BillberryErrorTypeSuffix).toUtf8()}};
    if (!contentType.isEmpty())
        headers.append({"Content-Type", contentType.toUtf8()});
    // Stands in when the caller wants no answer, as TerminateContract does; the body is still
    // needed below for the error text.
    QByteArray sink;
    QByteArray& received = answer ? *answer : sink;
    // A page of received invoices, or one invoice's file.
    constexpr qint64 kBillberryAnswerLimit = 64 * 1024 * 1024;
    const TOperatorHttpResult r =
        m_http.Perform(method, AddressOf(path), headers, body, received, kBillberryAnswerLimit);
    bool ok = false;
    switch (r.outcome) {
    case TOperatorHttpOutcome::Answered:
        ok = r.status >= 200 && r.status <= 299;
        if (!ok) {
            LastErrorCode = QString::number(r.status);
            LastErrorText = received.isEmpty() ? m_http.StatusLine() : QString::fromUtf8(received);
        }
        break;
    case TOperatorHttpOutcome::SocketError:
        LastErrorCode = QString::number(r.errorNumber);
        LastErrorText = r.errorText;
        ConnectionFailed = true;
        break;
    // LastErrorCode stays empty here, so toInt() gives the callers 0, which matches none of the
    // statuses they test for.
    case TOperatorHttpOutcome::OtherError:
        LastErrorText = r.errorText;
        break;
    }
    if (!keepConnection)
        Disconnect();
    return ok;
}

void TdmBillberry::raiseLastError() const {
    throw EZQError(LastErrorText, QStringLiteral("Billberry HTTP ") + LastErrorCode);
}

bool TdmBillberry::SendInvoice(const zq::einvoice::IXMLE_Invoice& invoice, const QByteArray&, const QString&,
                               const QString&) {
    const QByteArray body = invoice->OwnerDocument()->SaveToXml();
    SetRequestHeader(QStringLiteral("X-Send"), QStringLiteral("immediately"));
    QByteArray answer;
    if (DoRequest("POST", InvoicesPath, BillberryInvoiceType, QStringLiteral("application/xml"), &body,
                  &answer, false)) {
        // An accepted request is delivered only when the operator answers
        // with the record of the invoice; without it the send failed, and the
        // log and the user need a reason rather than an empty text.
        const QString text = QString::fromUtf8(answer);
        // The record is parsed only to prove that it is there; its values are not used. An empty
        // answer and one that does not parse both end in the message below, with LastErrorCode
        // empty because the status was 2xx.
        try {
            if (!text.isEmpty()) {
                TbbInvoiceListItem sent;
                sent.DeserialiseText(text);
                return true;
            }
        } catch (const EZQError&) {
        }
        LastErrorText = kNoInvoiceRecord;
        return false;
    }
    const int status = LastErrorCode.toInt();
    // Under the partner path a 403 is taken as a missing contract: the caller gets NeedsContract
    // and false instead of an exception. This must come before the switch, where 403 raises.
    if (status == 403 && UsePartnerPath && !ConnectionFailed) {
        NeedsContract = true;
        ConnectionFailed = true;
        return false;
    }
    // After a socket error LastErrorCode holds the socket's number, not a status. Mapping it to 0
    // keeps a number that happens to equal one of these statuses from being read as the operator's
    // reply.
    switch (ConnectionFailed ? 0 : status) {
    case 401:
    case 403:
    case 409:
    case 415:
    case 422:
    case 501:
    case 502:
        // raiseLastError never returns, so control cannot run on into the 504 case.
        raiseLastError();
    case 504:
        // A gateway timeout is reported to the caller in the same way as a lost connection.
        ConnectionFailed = true;
        return false;
    default:
        return false;
    }
}

bool TdmBillberry::GetNewInvoices(const QString& position, TMyInvoiceList& invoices, QString& nextPosition) {
    try {
        QString path = InvoicesPath + QStringLiteral("received");
        if (!position.isEmpty())
            path += u'?' + position;
        QByteArray answer;
        if (!DoRequest("GET", path, BillberryInvoiceType, QString(), nullptr, &answer, true))
            return false;
        // The next page is known from the header whatever the body holds.
        nextPosition = LinkContinuation(GetResponseHeader(QStringLiteral("Link")));
        const QString text = QString::fromUtf8(answer);
        if (text.isEmpty())
            return false;
        TbbInvoiceList list(QString(), true);
        list.DeserialiseText(text);
        // Replaces the caller's list, so one call gives one page, and only after the whole answer
        // has parsed: a bad record leaves the list as it was. DocumentId and HasPdf are what
        // GetInvoice later needs from an item.
        invoices.assign(size_t(list.Count()), TMyInvoiceListItem{});
        for (int i = 0; i < list.Count(); ++i) {
            const TbbInvoiceListItem& from = list.Item(i);
            TMyInvoiceListItem& to = invoices[size_t(i)];
            to.DocumentId = QString::number(from.id);
            to.SenderRegCode = from.senderRegistryCode;
            to.ReceiverRegCode = from.receiverRegistryCode;
            to.Received = operatorTime(from.receivedAt);
            to.HasPdf = from.pdfSize > 0;
        }
        return true;
    } catch (const EZQError&) {
        return false;
    }
}

// True means that the XML request got a 2xx answer and nothing raised, not that both files are
// there. An answer of another content type leaves Invoice untouched, and a PDF that is refused or
// has another type leaves Attachment untouched without failing the call.
bool TdmBillberry::GetInvoice(TMyInvoiceListItem& item) {
    try {
        QByteArray xml;
        if (!DoRequest("GET", InvoicesPath + item.DocumentId + QStringLiteral(".xml"),
                       QStringLiteral("application/xml"), QString(), nullptr, &xml, true))
            return false;
        if (GetResponseContentType() == QLatin1String("application/xml"))
            item.Invoice = zq::einvoice::LoadE_InvoiceFromXml(xml);
        if (item.HasPdf) {
            QByteArray pdf;
            if (DoRequest("GET", InvoicesPath + item.DocumentId + QStringLiteral(".pdf"),
                          QStringLiteral("application/pdf"), QString(), nullptr, &pdf, true) &&
                GetResponseContentType() == QLatin1String("application/pdf"))
                item.Attachment = pdf;
        }
        return true;
    } catch (const EZQError&) {
        return false;
    }
}

bool TdmBillberry::CreateContract(const QString& registryCode, bool sending, bool receiving, bool& active) {
    QByteArray body;
    QString type;
    // With both switches off the body stays empty and type too, so DoRequest sends no
    // Content-Type.
    if (sending || receiving) {
        TbbOrganizationBaseItem org;
        org.receivingEnabled = receiving;
        org.sendingEnabled = sending;
        QStringList lines;
        org.SerialiseRoot(lines);
        for (const QString& line : lines)
            body += line.toUtf8() + "\r\n";
        type = BillberryOrganizationType;
    }
    QByteArray answer;
    if (!DoRequest("PUT", OrganizationsPath + registryCode, BillberryOrganizationType, type, &body, &answer,
                   false)) {
        // Only the operator's own 409 and 403 raise; the ConnectionFailed test keeps a socket
        // error number from passing for one of them. On each false return active keeps the
        // caller's value.
        const int status = LastErrorCode.toInt();
        if (!ConnectionFailed && (status == 409 || status == 403))
            raiseLastError();
        return false;
    }
    const QString text = QString::fromUtf8(answer);
    if (text.isEmpty())
        return false;
    try {
        TbbOrganizationListItem org;
        org.DeserialiseText(text);
        // Receiving must have been asked for, be enabled and run through this very operator. An
        // organization that receives through another one gives true as the result but active =
        // false.
        active = receiving && org.receivingEnabled && org.receivingOperator == QLatin1String("billberry");
        return true;
    } catch (const EZQError&) {
        return false;
    }
}

bool TdmBillberry::TerminateContract(const QString& registryCode) {
    if (DoRequest("DELETE", OrganizationsPath + registryCode, QStringLiteral("/"), QString(), nullptr,
                  nullptr, false))
        return true;
    // After a socket error it is unknown whether the deletion took place, so the caller gets
    // false. Other failures raise, except the two statuses below.
    if (ConnectionFailed)
        return false;
    const int status = LastErrorCode.toInt();
    if (status == 404 || status == 410)
        return true; // the organization is gone already
    raiseLastError();
}

bool TdmBillberry::GetProviderContracts(TClientsList& contracts) {
    try {
        QByteArray answer;
        if (!DoRequest("GET", OrganizationsPath, BillberryOrganizationType, QString(), nullptr, &answer,
                       false))
            return false;
        const QString text = QString::fromUtf8(answer);
        if (text.isEmpty())
            return false;
        TbbOrganizationList list(QString(), true);
        list.DeserialiseText(text);
        // The caller's list is replaced only once the whole answer has parsed, so a failed call
        // leaves it unchanged.
        contracts.assign(size_t(list.Count()), TClientsListItem{});
        for (int i = 0; i < list.Count(); ++i) {
            const TbbOrganizationListItem& from = list.Item(i);
            TClientsListItem& to = contracts[size_t(i)];
            to.RegistryCode = from.registryCode;
            to.DestinationProviderCode = from.receivingOperator;
            to.ReceivingEnabled = from.receivingEnabled;
            to.SendingEnabled = from.sendingEnabled;
            to.ValidFrom = operatorTime(from.createdAt);
            if (!from.deletedAt.isEmpty())
                to.ValidTo = operatorTime(from.deletedAt);
        }
        return true;
    } catch (const EZQError&) {
        return false;
    }
}

} // namespace zq::echannels
