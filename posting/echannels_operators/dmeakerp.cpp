/*
 * Talks to the service's ERP interface over SOAP. An operation fills the wrapper element of a
 * SoapRequest, call() posts the envelope, and ReadEakErpReply returns the response element or
 * throws for a fault, an HTTP error or an empty body. Export and attachment requests take data out
 * of that element, while registering, rejecting and sending only have its error code checked by
 * CheckEakErpErrorCode. PDFs for outgoing invoices are collected in TEakErpPendingPdfs beforehand;
 * EInvoice sends them along and empties the list. The export mark belongs to the caller, who
 * passes it back to continue from there.
 */
#include "posting/echannels_operators/dmeakerp.h"

#include "core/util/error.h"
#include "core/util/utc.h"
#include "core/util/xml_loader.h"
#include "posting/echannels_operators/operatorhttp.h"

#include <QBuffer>
#include <QFileDevice>
#include <QIODevice>

#include <libxml/tree.h>

#include <memory>

namespace zq::echannels {

using zq::util::EZQError;
using zq::util::XmlElement;

namespace {

const char* const kSoapNs = "http://schemas.xmlsoap.org/soap/envelope/";
// Compared with the whole trimmed faultcode text, so the prefix is part of the match.
const char* const kNoMoreInvoices = "ns0:70";

// The pointer lives only as long as the byte array. Passing a temporary such as value.toUtf8() is
// fine within one call, because the temporary lasts to the end of the full expression and the
// libxml2 functions used here copy the text.
const xmlChar* X(const QByteArray& text) {
    return reinterpret_cast<const xmlChar*>(text.constData());
}

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

// One request envelope: the wrapper element in the service's namespace
// under the SOAP body; attributes unqualified, child elements qualified.
class SoapRequest {
public:
    // The order matters: Body is created with envelope->ns, so the envelope must have its
    // namespace by then. Both namespaces are declared on the envelope, where the elements below
    // can refer to them.
    SoapRequest(const QString& erpNamespace, const char* wrapper)
        : m_doc(xmlNewDoc(X("1.0"))) {
        xmlNode* envelope = xmlNewDocNode(m_doc.get(), nullptr, X("Envelope"), nullptr);
        xmlDocSetRootElement(m_doc.get(), envelope);
        xmlSetNs(envelope, xmlNewNs(envelope, X(kSoapNs), X("soapenv")));
        m_erpNs = xmlNewNs(envelope, X(erpNamespace.toUtf8()), X("erp"));
        xmlNode* body = xmlNewChild(envelope, envelope->ns, X("Body"), nullptr);
        m_wrapper = xmlNewChild(body, m_erpNs, X(wrapper), nullptr);
    }
    xmlNode* wrapper() const { return m_wrapper; }
    xmlDoc* doc() const { return m_doc.get(); }
    static void attr(xmlNode* node, const char* name, const QString& value) {
        xmlNewProp(node, X(name), X(value.toUtf8()));
    }
    // A child in the service's namespace; its text escaped by libxml2.
    xmlNode* child(xmlNode* parent, const char* name, const QString& text = QString()) const {
        // The text is added in a second step because xmlNewChild parses its content argument for
        // entity references, so a bare "&" in a name or reason would be misread. xmlNodeAddContent
        // takes raw text.
        xmlNode* node = xmlNewChild(parent, m_erpNs, X(name), nullptr);
        if (!text.isEmpty())
            xmlNodeAddContent(node, X(text.toUtf8()));
        return node;
    }
    QByteArray bytes() const {
        xmlChar* out = nullptr;
        int size = 0;
        // libxml2 allocates the buffer; the QByteArray copies it, and it must be released with
        // xmlFree. A failed dump gives an empty result.
        xmlDocDumpMemoryEnc(m_doc.get(), &out, &size, "UTF-8");
        QByteArray result(reinterpret_cast<const char*>(out), size);
        xmlFree(out);
        return result;
    }

private:
    // Owns the whole tree; the two pointers below refer into it and are never freed on their own.
    DocPtr m_doc;
    xmlNs* m_erpNs = nullptr;
    xmlNode* m_wrapper = nullptr;
};

// A value the service gives as an attribute or as a child element.
QString valueOf(const XmlElement& e, const char* name) {
    const QString n = QLatin1String(name);
    if (e.hasAttribute(n))
        return e.attribute(n);
    const XmlElement c = e.firstChildElement(n);
    return c ? c.text() : QString();
}

bool hasValue(const XmlElement& e, const char* name) {
    const QString n = QLatin1String(name);
    return e.hasAttribute(n) || !e.firstChildElement(n).isNull();
}

// The fault of a reply body, when it holds one; raises it.
void raiseFaultIn(const XmlElement& body) {
    const XmlElement fault = body.firstChildElement(QStringLiteral("Fault"));
    if (!fault)
        return;
    throw EEakErpFault(fault.firstChildElement(QStringLiteral("faultcode")).text().trimmed(),
                       fault.firstChildElement(QStringLiteral("faultstring")).text().trimmed());
}

// The elements of another document moved into the e-invoice namespace.
void setNamespace(xmlNode* node, xmlNs* ns) {
    // Walks the siblings of the given node as well as its descendants, so a caller must pass a
    // node with nothing after it that should keep its namespace. Attributes are not touched.
    for (xmlNode* n = node; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        xmlSetNs(n, ns);
        setNamespace(n->children, ns);
    }
}

void emptyStream(QIODevice& target) {
    if (auto* buffer = qobject_cast<QBuffer*>(&target)) {
        buffer->buffer().clear();
        // Clearing the array does not move the buffer's position; without the seek the next write
        // would start at the old offset.
        buffer->seek(0);
    } else if (auto* file = qobject_cast<QFileDevice*>(&target)) {
        file->resize(0);
        file->seek(0);
    } else if (!target.isSequential()) {
        // QIODevice has no general way to truncate, so another random-access device is only
        // rewound, and a sequential one is left alone.
        target.seek(0);
    }
}

// The E_Invoice of a reply as a document of its own.
zq::einvoice::IXMLDocument invoiceDocument(const XmlElement& invoice) {
    DocPtr doc(xmlNewDoc(X("1.0")));
    xmlNode* copy = xmlDocCopyNode(invoice.nativeNode(), doc.get(), 1);
    xmlDocSetRootElement(doc.get(), copy);
    // The copied elements may use prefixes declared on the reply's outer elements; these must be
    // declared inside the copy for it to stand alone.
    xmlReconciliateNs(doc.get(), copy);
    xmlChar* out = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc.get(), &out, &size, "UTF-8");
    const QByteArray bytes(reinterpret_cast<const char*>(out), size);
    xmlFree(out);
    // Going through bytes gives the caller a document that shares no nodes with the reply.
    return zq::einvoice::TXMLDocument::LoadFromXml(bytes);
}

} // namespace

TEakErpReply ReadEakErpReply(const QByteArray& answer, int status, const QString& statusLine) {
    const bool success = status >= 200 && status <= 299;
    TEakErpReply reply;
    try {
        reply.doc = zq::util::loadXmlDocument(answer);
    } catch (const zq::util::EXmlLoadError&) {
        // An error status often comes with a body that is no XML; the status then says more than
        // the parser's complaint. With a 2xx status the parse error itself goes on to the caller.
        if (!success)
            throw EZQError(statusLine, QStringLiteral("e-Arvekeskus: HTTP %1").arg(status));
        throw;
    }
    const XmlElement soapBody = reply.doc.root().firstChildElement(QStringLiteral("Body"));
    // Looked for before the status is judged, because SOAP 1.1 sends its faults with HTTP 500.
    // BuyInvoiceExport relies on this: it must see the fault code to recognize that nothing new
    // came.
    if (soapBody)
        raiseFaultIn(soapBody);
    if (!success)
        throw EZQError(statusLine, QStringLiteral("e-Arvekeskus: HTTP %1").arg(status));
    // The response is an element of reply.doc, so the two are returned together.
    reply.response = soapBody ? soapBody.firstChildElement() : XmlElement();
    if (!reply.response)
        throw EZQError(QStringLiteral("e-Arvekeskuse vastuses puudub sisu"));
    return reply;
}

void CheckEakErpErrorCode(const XmlElement& response, const char* responseName) {
    const QString code = valueOf(response, "ErrorCode").trimmed();
    // A missing code and a zero such as "0" or "000" both mean success. Code "17" from EInvoice
    // raises the service's message followed by " (EInvoiceResponse ErrorCode=17)".
    if (code.isEmpty() || code.toLongLong() == 0)
        return;
    throw EZQError(valueOf(response, "Message") + QStringLiteral(" (") + QLatin1String(responseName) +
                   QStringLiteral(" ErrorCode=") + QString::number(code.toLongLong()) + u')');
}

// Reads the first attachment only. Without one it returns false and leaves bytes and fileName as
// they were.
bool ReadEakErpAttachment(const XmlElement& response, QByteArray& bytes, QString& fileName) {
    const XmlElement first = response.firstChildElement(QStringLiteral("InvoiceAttachment"));
    if (!first)
        return false;
    const QByteArray content = QByteArray::fromBase64(valueOf(first, "AttachmentContent").toLatin1());
    // The stated length never reaches past the bytes that came.
    bool numeric = false;
    const qint64 length = valueOf(first, "length").trimmed().toLongLong(&numeric);
    // With 10 decoded bytes a length of 7 keeps 7, 99 keeps 10 and -1 keeps none; a missing or
    // non-numeric length keeps all 10.
    bytes = content.left(numeric ? qBound<qint64>(0, length, content.size()) : content.size());
    fileName = valueOf(first, "fileName");
    return true;
}

namespace {

// An export of bought invoices carries their files as base64 in the envelope.
constexpr qint64 kEakErpAnswerLimit = 64 * 1024 * 1024;

TEakErpReply call(const TdmEAK_ERP& client, const SoapRequest& request) {
    if (client.Url.trimmed().isEmpty())
        throw EZQError(QStringLiteral("e-Arvekeskuse ERP liidese aadress (EAK_ERP_URL) on määramata"));
    // Each call has its own client, so no connection or header carries over from one request to
    // the next.
    TOperatorHttpClient http;
    http.SetCaFile(client.CaFile);
    const QByteArray body = request.bytes();
    QByteArray answer;
    const TOperatorHttpResult r = http.Perform(
        "POST", client.Url.trimmed(), {{"Content-Type", "text/xml; charset=utf-8"}, {"SOAPAction", "\"\""}},
        &body, answer, kEakErpAnswerLimit);
    // Only transport failures end here; an answer of any HTTP status goes to ReadEakErpReply,
    // since it may hold a fault.
    if (r.outcome != TOperatorHttpOutcome::Answered)
        throw EZQError(r.errorText, QStringLiteral("e-Arvekeskus: transport error %1").arg(r.errorNumber));
    return ReadEakErpReply(answer, r.status, http.StatusLine());
}

} // namespace

QStringList EakErpStateFilter(const QString& stateTypes) {
    static const QStringList known{QStringLiteral("RECEIVED"), QStringLiteral("BEING_VERIFIED"),
                                   QStringLiteral("VERIFIED"), QStringLiteral("FORPAY"),
                                   QStringLiteral("DECLINED"), QStringLiteral("RETURNED_TO_SENDER"),
                                   QStringLiteral("PAID")};
    // "VERIFIED; paid;PAID" gives VERIFIED and PAID: the semicolons become line breaks, the parts
    // are trimmed, and "paid" is dropped because case counts. Order and duplicates are kept.
    QStringList states;
    QString lines = stateTypes;
    lines.replace(u';', u'\n');
    for (const QString& line : lines.split(u'\n')) {
        qsizetype from = 0, to = line.size();
        // Cuts spaces and control characters, including the carriage return left over from a CRLF
        // line end.
        while (from < to && line[from].unicode() <= 32)
            ++from;
        while (to > from && line[to - 1].unicode() <= 32)
            --to;
        const QString name = line.mid(from, to - from);
        if (known.contains(name, Qt::CaseSensitive))
            states << name;
    }
    return states;
}

void TEakErpPendingPdfs::AddPdfAttachment(QIODevice& stream, const QString& invoiceId) {
    // Rewound so that the whole file is taken wherever the stream stands. The bytes are kept in
    // the list, so the stream is not needed afterwards.
    if (!stream.isSequential())
        stream.seek(0);
    m_items.push_back({invoiceId, stream.readAll()});
}

TdmEAK_ERP::TdmEAK_ERP(QString authPhrase, QString url, bool isOperator, TEakErpPendingPdfs* pending)
    : AuthPhrase(std::move(authPhrase))
    , Url(std::move(url))
    , IsOperator(isOperator)
    , m_pending(pending) {}

// With an empty mark the export starts at 2012-01-01T00:00:00. The mark moves on only when the
// reply carries latestChange; after a fault it stays, so the next call asks from the same point. A
// null result means no invoice came, though the mark may still have moved.
zq::einvoice::IXMLDocument TdmEAK_ERP::BuyInvoiceExport(QString& mark) {
    QString since;
    if (mark.trimmed().isEmpty()) {
        since = QDateTime(QDate(2012, 1, 1), QTime(0, 0), Qt::LocalTime).toString(Qt::ISODate);
    } else {
        zq::util::XSDateTimeToLocal(mark.trimmed()); // raises for a mark that is no date-time
        since = mark.trimmed();
    }
    SoapRequest request(ErpNamespace, "BuyInvoiceExportRequest");
    xmlNode* w = request.wrapper();
    SoapRequest::attr(w, "since", since);
    SoapRequest::attr(w, "authPhrase", AuthPhrase);
    SoapRequest::attr(w, "format", QStringLiteral("E_INV_1_2"));
    if (IsOperator)
        SoapRequest::attr(w, "operator", QStringLiteral("YES"));
    // When no known state is configured, the request simply carries no state element.
    for (const QString& state : EakErpStateFilter(BuyInvoiceStateTypes))
        request.child(w, "state", state);
    TEakErpReply reply;
    try {
        reply = call(*this, request);
    } catch (const EEakErpFault& fault) {
        if (fault.faultCode() == QLatin1String(kNoMoreInvoices))
            return nullptr; // the service's way of saying that nothing new came
        throw;
    }
    if (hasValue(reply.response, "latestChange"))
        mark = valueOf(reply.response, "latestChange").trimmed();
    const XmlElement invoice = reply.response.firstChildElement(QStringLiteral("E_Invoice"));
    return invoice ? invoiceDocument(invoice) : nullptr;
}

void TdmEAK_ERP::InvoiceAttachment(const QString& invoiceId, QIODevice& target, QString* fileName) {
    SoapRequest request(ErpNamespace, "InvoiceAttachmentRequest");
    xmlNode* w = request.wrapper();
    SoapRequest::attr(w, "authPhrase", AuthPhrase);
    SoapRequest::attr(w, "startIndex", QStringLiteral("1"));
    SoapRequest::attr(w, "onlyInvoice", QStringLiteral("YES"));
    if (IsOperator)
        SoapRequest::attr(w, "operator", QStringLiteral("YES"));
    request.child(w, "invoiceId", invoiceId);
    // Emptied before the request, so that after a failed call or a reply without an attachment a
    // file or buffer does not still hold an earlier invoice's content.
    emptyStream(target);
    const TEakErpReply reply = call(*this, request);
    QByteArray bytes;
    QString name;
    // No attachment is not an error: the target gets no bytes and *fileName keeps its value.
    if (!ReadEakErpAttachment(reply.response, bytes, name))
        return;
    if (target.write(bytes) != bytes.size())
        throw EZQError(QStringLiteral("Manust ei saa salvestada"), target.errorString());
    if (fileName)
        *fileName = name;
}

void TdmEAK_ERP::BuyInvoiceRegistered(const QString& invoiceId, const QString& documentNumber) {
    SoapRequest request(ErpNamespace, "BuyInvoiceRegisteredRequest");
    xmlNode* w = request.wrapper();
    SoapRequest::attr(w, "authPhrase", AuthPhrase);
    xmlNode* entry = request.child(w, "RegisteredInvoice");
    SoapRequest::attr(entry, "invoiceId", invoiceId);
    request.child(entry, "ErpDocumentNumber", documentNumber);
    // The temporary reply, and with it the document that the response belongs to, lives until this
    // whole statement ends, so the check can read it.
    CheckEakErpErrorCode(call(*this, request).response, "BuyInvoiceRegisteredResponse");
}

void TdmEAK_ERP::RejectConfirmation(const QString& invoiceId, const QString& reason, const QString& name,
                                    const QString& regNumber) {
    SoapRequest request(ErpNamespace, "RejectConfirmationRequest");
    xmlNode* w = request.wrapper();
    SoapRequest::attr(w, "name", name);
    SoapRequest::attr(w, "regNumber", regNumber);
    SoapRequest::attr(w, "authPhrase", AuthPhrase);
    xmlNode* entry = request.child(w, "RejectContent", reason);
    SoapRequest::attr(entry, "rejectType", QStringLiteral("REJECT_AND_RESEND_TO_LAST"));
    SoapRequest::attr(entry, "invoiceId", invoiceId);
    CheckEakErpErrorCode(call(*this, request).response, "RejectConfirmationResponse");
}

void TdmEAK_ERP::EInvoice(const zq::einvoice::IXMLE_Invoice& invoice) {
    // The pending PDFs ride with this batch only, sent or not.
    struct EmptyAfter {
        // The destructor runs on return and on a throw alike. Without it a failed send would leave
        // its PDFs to go out with the next batch.
        TEakErpPendingPdfs* list;
        ~EmptyAfter() {
            if (list)
                list->ClearPdfAttachments();
        }
    } emptyAfter{m_pending};
    SoapRequest request(ErpNamespace, "EInvoiceRequest");
    xmlNode* w = request.wrapper();
    SoapRequest::attr(w, "authPhrase", AuthPhrase);
    if (IsOperator)
        SoapRequest::attr(w, "operator", QStringLiteral("YES"));
    // A node belongs to one document only, so the request gets a deep copy and the caller's
    // invoice keeps its own namespace.
    xmlNode* copy = xmlDocCopyNode(invoice->nativeNode(), request.doc(), 1);
    if (!copy)
        throw EZQError(QStringLiteral("E-arvet ei saa päringusse kopeerida"));
    xmlAddChild(w, copy);
    // Must run before the PdfAttachment elements are added: the copy is still the wrapper's last
    // child, so setNamespace finds no siblings. Later it would move those elements into the
    // invoice namespace too.
    setNamespace(copy, xmlNewNs(copy, X(InvoiceNamespace.toUtf8()), X("inv")));
    if (m_pending)
        for (const TEakErpPdfAttachment& pdf : m_pending->items()) {
            xmlNode* entry = request.child(w, "PdfAttachment", QString::fromLatin1(pdf.content.toBase64()));
            SoapRequest::attr(entry, "invoiceId", pdf.invoiceId);
        }
    CheckEakErpErrorCode(call(*this, request).response, "EInvoiceResponse");
}

} // namespace zq::echannels
