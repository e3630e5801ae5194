// The envelopes of InvoiceService written with libxml2's tree and the answers
// read through the suite's one XML loader, which refuses DTDs and entities.
#include "posting/echannels_state/invoiceservice.h"

#include "core/util/xml_loader.h"

#include <QRegularExpression>

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <memory>
#include <vector>

namespace zq::echannels {

using zq::util::XmlDocument;
using zq::util::XmlElement;

namespace {

// Written into requests and compared with answers, so an envelope in another namespace, such as
// that of SOAP 1.2, is refused by SoapBody.
const char kSoapEnvelopeNs[] = "http://schemas.xmlsoap.org/soap/envelope/";

// libxml2 takes UTF-8 as unsigned char; the cast changes the type only, so the text must already
// be UTF-8.
const xmlChar* X(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}

// Frees the whole tree, also when Envelope throws; nodes linked into the document need no release
// of their own.
struct DocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

// The request's fields in order; an optional field left out is simply not
// in the list.
struct Field {
    // Borrowed, not copied: the builders pass string literals, which outlive the list.
    const char* name;
    QString value;
};
using Fields = std::vector<Field>;

QString Int64Text(qint64 v) {
    return QString::number(v);
}

QString BoolText(bool v) {
    return v ? QStringLiteral("true") : QStringLiteral("false");
}

// A child element in exactly the namespace given (none for null): libxml2's
// xmlNewChild would hand an unqualified child its parent's namespace.
xmlNode* AddChild(xmlNode* parent, xmlNs* ns, const char* name, const QString* text = nullptr) {
    // The content argument stays null because libxml2 would parse it for entity references, so a
    // name like "A & B" would not pass unchanged.
    xmlNode* node = xmlNewDocNode(parent->doc, ns, X(name), nullptr);
    if (text) {
        // The length handed on counts bytes, not characters: "Õ" is one character but two bytes in
        // UTF-8. An empty value still yields its element, just without content.
        const QByteArray value = text->toUtf8();
        // A text node takes the value as it is; it is escaped when written.
        xmlAddChild(node, xmlNewDocTextLen(parent->doc, X(value.constData()), int(value.size())));
    }
    return xmlAddChild(parent, node);
}

// Builds Envelope > Body > operation > request > fields and serialises it. The fields go out in
// the order of the list, so each BuildEnvelope overload is where the WSDL's order is kept.
QByteArray Envelope(const InvoiceServiceSettings& s, const char* operation, const Fields& fields) {
    std::unique_ptr<xmlDoc, DocFree> doc(xmlNewDoc(X("1.0")));
    xmlNode* env = xmlNewDocNode(doc.get(), nullptr, X("Envelope"), nullptr);
    xmlDocSetRootElement(doc.get(), env);
    // A namespace declaration needs an element to hang on, so Envelope is first made without one
    // and then moved into it.
    xmlNs* soap = xmlNewNs(env, X(kSoapEnvelopeNs), X("soapenv"));
    xmlSetNs(env, soap);
    const QByteArray producer = s.producerNamespace.toUtf8();
    xmlNs* ns = producer.isEmpty() ? nullptr : xmlNewNs(env, X(producer.constData()), X("ns"));
    // With qualifiedFields false the operation is written as ns:GetInvoiceService but its children
    // as plain request and invoice_id; with true they become ns:request and ns:invoice_id. Without
    // a producer namespace ns is null and nothing below Body is qualified, whatever the flag says.
    xmlNs* fieldNs = s.qualifiedFields ? ns : nullptr;
    xmlNode* body = AddChild(env, soap, "Body");
    xmlNode* op = AddChild(body, ns, operation);
    xmlNode* request = AddChild(op, fieldNs, "request");
    for (const Field& f : fields)
        AddChild(request, fieldNs, f.name, &f.value);
    // xmlDocDumpMemoryEnc allocates this buffer and the caller owns it; it stays null when the
    // dump fails. The bytes are copied into out before xmlFree releases them.
    xmlChar* bytes = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc.get(), &bytes, &size, "UTF-8");
    if (!bytes)
        throw zq::util::EZQError(
            QStringLiteral("Päringut ei saa koostada"),
            QStringLiteral("xmlDocDumpMemoryEnc failed for %1").arg(QLatin1String(operation)));
    QByteArray out(reinterpret_cast<const char*>(bytes), size);
    xmlFree(bytes);
    return out;
}

// An absent element and an empty one both read as empty text, so a caller that needs the value
// must test for that itself.
QString ChildText(const XmlElement& parent, const char* name) {
    const XmlElement e = parent.firstChildElement(QLatin1String(name));
    return e ? e.text() : QString();
}

// Never returns, so the checks below can use it as a guard and go on with a valid value. The user
// sees one general message; what goes into the detail.
[[noreturn]] void BadReply(const QString& what) {
    throw ESoapReplyError(QStringLiteral("E-arveldaja vastus ei ole loetav"), what);
}

// The field is mandatory: an absent or empty element fails like "12a" does. So does
// 9223372036854775808, one above the largest qint64. The detail quotes at most 40 characters of
// the text.
qint64 Int64Of(const XmlElement& parent, const char* name) {
    const QString text = ChildText(parent, name).trimmed();
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (!ok)
        BadReply(QStringLiteral("%1 is not a 64-bit integer: %2").arg(QLatin1String(name), text.left(40)));
    return v;
}

// An absent or empty element gives a null date, while text that is present must be a real day. The
// form yyyy-MM-dd takes 4+1+2+1+2 = 10 characters, so left(10) drops a zone such as +02:00; a 30
// February still fails isValid.
QDate DateOf(const XmlElement& parent, const char* name) {
    const QString text = ChildText(parent, name).trimmed();
    if (text.isEmpty())
        return {};
    // xsd:date may carry a zone after the day; the day is what counts.
    const QDate d = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        BadReply(QStringLiteral("%1 is not a date: %2").arg(QLatin1String(name), text.left(40)));
    return d;
}

XmlElement SoapBody(const XmlDocument& doc) {
    const XmlElement root = doc.root();
    if (!root || root.localName() != QLatin1String("Envelope") ||
        root.namespaceUri() != QLatin1String(kSoapEnvelopeNs))
        BadReply(QStringLiteral("the answer is not a SOAP 1.1 envelope"));
    const XmlElement body = root.firstChildElement(QStringLiteral("Body"));
    if (!body)
        BadReply(QStringLiteral("the envelope has no Body"));
    return body;
}

// Returns the fault instead of throwing it because its two callers differ: LoadAnswer throws it,
// ReadSoapFault only reports whether there is one. The namespace test keeps a foreign element
// named Fault from being taken for one.
std::optional<ESoapFault> FaultOf(const XmlElement& body) {
    const XmlElement fault = body.firstChildElement(QStringLiteral("Fault"));
    if (!fault || fault.namespaceUri() != QLatin1String(kSoapEnvelopeNs))
        return std::nullopt;
    // simplified() folds the line breaks and indents of the detail into single spaces; parts the
    // service left out become empty text.
    return ESoapFault(ChildText(fault, "faultcode").trimmed(), ChildText(fault, "faultstring").trimmed(),
                      ChildText(fault, "detail").simplified());
}

// Holds the loaded answer and its "response" element.
struct Answer {
    // Kept beside the element so that the document lives as long as what is read from it; declared
    // first, it is also destroyed last.
    XmlDocument doc;
    XmlElement response;
};

// The common start of all the operation readers. For "GetInvoiceService" it looks for
// GetInvoiceServiceResponse in the body and in that for response; the echoed request beside it is
// not looked at.
Answer LoadAnswer(const QByteArray& bytes, const char* operation) {
    Answer a;
    try {
        a.doc = zq::util::loadXmlDocument(bytes);
    } catch (const zq::util::EXmlLoadError& e) {
        // Turned into ESoapReplyError, so callers meet one type for an unreadable answer, whether
        // the XML or its structure is wrong.
        BadReply(e.detail());
    }
    const XmlElement body = SoapBody(a.doc);
    // Must come before the search for the wrapper: a body with a fault has no such element, and
    // the service's own reason would be lost behind a general reply error.
    if (std::optional<ESoapFault> fault = FaultOf(body))
        throw *fault;
    const QString wrapper = QLatin1String(operation) + QStringLiteral("Response");
    const XmlElement w = body.firstChildElement(wrapper);
    if (!w)
        BadReply(QStringLiteral("the body has no %1").arg(wrapper));
    a.response = w.firstChildElement(QStringLiteral("response"));
    if (!a.response)
        BadReply(QStringLiteral("%1 has no response").arg(wrapper));
    return a;
}

// The status is passed on as written and not judged. A refusal by the service is therefore an
// ordinary answer, not an exception, and the caller has to look at status and message.
void ReadStatus(const XmlElement& response, ServiceAnswer& out) {
    out.status = ChildText(response, "status");
    out.message = ChildText(response, "message");
}

// The items of a listing: <listName><itemName>...</itemName>...</listName>.
QList<XmlElement> ListOf(const XmlElement& response, const char* listName, const char* itemName) {
    // A missing list gives an empty one, so the readers can loop without a check.
    const XmlElement list = response.firstChildElement(QLatin1String(listName));
    return list ? list.childElements(QLatin1String(itemName)) : QList<XmlElement>();
}

// Serves the operations whose answer holds nothing beyond status and message.
ServiceAnswer ReadPlain(const QByteArray& body, const char* operation) {
    const Answer a = LoadAnswer(body, operation);
    ServiceAnswer out;
    ReadStatus(a.response, out);
    return out;
}

} // namespace

QString FormatServiceDateTime(const QDateTime& value) {
    const QDateTime local = value.toLocalTime();
    // Qt writes no offset for a plain local time, so the value is first bound to the offset in
    // force at that moment. At two hours ahead of UTC offsetFromUtc() is 7200 and half past two is
    // sent as 14:30:00+02:00. Qt::ISODate leaves out milliseconds.
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate);
}

std::optional<QDateTime> ReadServiceDateTime(const QString& text) {
    // Tells whether the text itself ends in a zone: "Z", "+02:00" and "+0200" match. The parsed
    // value cannot tell, because without a zone Qt gives it the machine's own offset.
    static const QRegularExpression zone(QStringLiteral("(Z|[+-]\\d\\d:?\\d\\d)\\z"));
    const QString t = text.trimmed();
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid())
        return std::nullopt;
    const bool hasZone = zone.match(t).hasMatch();
    // On a machine two hours ahead of UTC, 14:30:00+03:00 becomes 13:30 local time. 14:30:00Z and
    // a bare 14:30:00 go past this test and stay 14:30.
    if (hasZone && dt.offsetFromUtc() != 0)
        return dt.toLocalTime();
    // Rebuilt from date and time alone, which drops a zero offset without moving the clock.
    return QDateTime(dt.date(), dt.time(), Qt::LocalTime);
}

QByteArray BuildEnvelope(const InvoiceServiceSettings& s, const GetClientsFullQuery& q) {
    return Envelope(s, "GetClientsFullService",
                    {{"provider_code", q.provider_code},
                     {"transfer_datetime", FormatServiceDateTime(q.transfer_datetime)},
                     {"signature", q.signature}});
}

// The two files must arrive here as Base64 already, as they are written like any other text. A
// registry code has no unset state: one left at its default goes out as 0.
QByteArray BuildEnvelope(const InvoiceServiceSettings& s, const ForwardInvoiceQuery& q) {
    return Envelope(s, "ForwardInvoiceService",
                    {{"provider_code", q.provider_code},
                     {"destination_provider_code", q.destination_provider_code},
                     {"transfer_datetime", FormatServiceDateTime(q.transfer_datetime)},
                     {"sender_regcode", Int64Text(q.sender_regcode)},
                     {"sender_name", q.sender_name},
                     {"receiver_regcode", Int64Text(q.receiver_regcode)},
                     {"receiver_name", q.receiver_name},
                     {"sender_invoice_id", q.sender_invoice_id},
                     {"invoice_xml_file", q.invoice_xml_file},
                     {"invoice_pdf_file", q.invoice_pdf_file},
                     {"invoice_signature", q.invoice_signature}});
}

// Both times lose their fractions: a from_datetime of 14:30:00.900 asks from 14:30:00.
QByteArray BuildEnvelope(const InvoiceServiceSettings& s, const GetInvoiceListQuery& q) {
    return Envelope(s, "GetInvoiceListService",
                    {{"provider_code", q.provider_code},
                     {"from_datetime", FormatServiceDateTime(q.from_datetime)},
                     {"transfer_datetime", FormatServiceDateTime(q.transfer_datetime)},
                     {"signature", q.signature}});
}

// Here invoice_id comes before provider_code, unlike in the other requests, which start with
// provider_code.
QByteArray BuildEnvelope(const InvoiceServiceSettings& s, const GetInvoiceQuery& q) {
    return Envelope(s, "GetInvoiceService",
                    {{"invoice_id", Int64Text(q.invoice_id)},
                     {"provider_code", q.provider_code},
                     {"transfer_datetime", FormatServiceDateTime(q.transfer_datetime)},
                     {"signature", q.signature}});
}

QByteArray BuildEnvelope(const InvoiceServiceSettings& s, const CreateForwardingContractQuery& q) {
    Fields f{{"provider_code", q.provider_code},
             {"forwarder_regcode", Int64Text(q.forwarder_regcode)},
             {"transfer_datetime", FormatServiceDateTime(q.transfer_datetime)},
             {"signature", q.signature}};
    // Tests whether a value is set, not what it is: unset leaves the element out, while a set
    // false is written as "false".
    if (q.only_send_einvoice)
        f.push_back({"only_send_einvoice", BoolText(*q.only_send_einvoice)});
    return Envelope(s, "CreateForwardingContractService", f);
}

QByteArray BuildEnvelope(const InvoiceServiceSettings& s, const TerminateForwardingContractQuery& q) {
    return Envelope(s, "TerminateForwardingContractService",
                    {{"provider_code", q.provider_code},
                     {"forwarder_regcode", Int64Text(q.forwarder_regcode)},
                     {"transfer_datetime", FormatServiceDateTime(q.transfer_datetime)},
                     {"signature", q.signature}});
}

QByteArray BuildEnvelope(const InvoiceServiceSettings& s, const GetProviderContractsQuery_v1& q) {
    return Envelope(s, "GetProviderContractsService_v1",
                    {{"provider_code", q.provider_code},
                     {"transfer_datetime", FormatServiceDateTime(q.transfer_datetime)},
                     {"signature", q.signature}});
}

QByteArray BuildEnvelope(const InvoiceServiceSettings& s, const GetInvoiceStatusQuery& q) {
    return Envelope(s, "GetInvoiceStatusService",
                    {{"provider_code", q.provider_code},
                     {"sender_regcode", Int64Text(q.sender_regcode)},
                     {"sender_invoice_id", q.sender_invoice_id}});
}

GetClientsFullResponse ReadGetClientsFullResponse(const QByteArray& body) {
    const Answer a = LoadAnswer(body, "GetClientsFullService");
    GetClientsFullResponse out;
    ReadStatus(a.response, out);
    // The codes stay text, so an odd one does not fail the listing. The braces fill ClientFull by
    // position and its members are all QString, so a swapped pair would compile unnoticed.
    for (const XmlElement& c : ListOf(a.response, "clients", "client"))
        out.clients.append({ChildText(c, "registry_code"), ChildText(c, "destination_provider_code"),
                            ChildText(c, "real_provider_code")});
    return out;
}

ForwardInvoiceResponse ReadForwardInvoiceResponse(const QByteArray& body) {
    return ReadPlain(body, "ForwardInvoiceService");
}

GetInvoiceListResponse ReadGetInvoiceListResponse(const QByteArray& body) {
    const Answer a = LoadAnswer(body, "GetInvoiceListService");
    GetInvoiceListResponse out;
    ReadStatus(a.response, out);
    // One invoice_id that is not a number raises ESoapReplyError for the whole answer; no partial
    // list is returned.
    for (const XmlElement& i : ListOf(a.response, "invoices", "invoice"))
        out.invoices.append(Int64Of(i, "invoice_id"));
    return out;
}

GetInvoiceResponse ReadGetInvoiceResponse(const QByteArray& body) {
    const Answer a = LoadAnswer(body, "GetInvoiceService");
    GetInvoiceResponse out;
    ReadStatus(a.response, out);
    // An answer without an invoice is valid: status and message are returned and invoice stays
    // unset, so callers must test it before use.
    const XmlElement e = a.response.firstChildElement(QStringLiteral("invoice"));
    if (!e)
        return out;
    Invoice inv;
    inv.sender_regcode = ChildText(e, "sender_regcode");
    // Unlike sender_regcode, which is kept as text, this must be a number; an invoice without it
    // is refused.
    inv.receiver_regcode = Int64Of(e, "receiver_regcode");
    inv.invoice_xml_file = ChildText(e, "invoice_xml_file");
    inv.invoice_pdf_file = ChildText(e, "invoice_pdf_file");
    const QString received = ChildText(e, "received_datetime").trimmed();
    // A missing time leaves received_datetime null, but one that is present and unreadable fails
    // the whole answer.
    if (!received.isEmpty()) {
        const std::optional<QDateTime> dt = ReadServiceDateTime(received);
        if (!dt)
            BadReply(QStringLiteral("received_datetime is not a date-time: %1").arg(received.left(40)));
        inv.received_datetime = *dt;
    }
    out.invoice = std::move(inv);
    return out;
}

CreateForwardingContractResponse ReadCreateForwardingContractResponse(const QByteArray& body) {
    return ReadPlain(body, "CreateForwardingContractService");
}

TerminateForwardingContractResponse ReadTerminateForwardingContractResponse(const QByteArray& body) {
    return ReadPlain(body, "TerminateForwardingContractService");
}

GetProviderContractsResponse_v1 ReadGetProviderContractsResponse(const QByteArray& body) {
    const Answer a = LoadAnswer(body, "GetProviderContractsService_v1");
    GetProviderContractsResponse_v1 out;
    ReadStatus(a.response, out);
    // A contract without an end_date gets a null one; a malformed date in any contract fails the
    // whole listing.
    for (const XmlElement& c : ListOf(a.response, "contracts", "contract"))
        out.contracts.append({ChildText(c, "registry_code"), ChildText(c, "contract_type"),
                              DateOf(c, "start_date"), DateOf(c, "end_date")});
    return out;
}

GetInvoiceStatusResponse ReadGetInvoiceStatusResponse(const QByteArray& body) {
    const Answer a = LoadAnswer(body, "GetInvoiceStatusService");
    // Status and message are not read for this operation; an absent status_code gives empty text.
    return {ChildText(a.response, "status_code")};
}

// Lets HttpSoapTransport tell the service's fault from other error pages. A body with a fault is
// parsed twice: here to recognise it and again in LoadAnswer, which throws it.
std::optional<ESoapFault> ReadSoapFault(const QByteArray& body) {
    try {
        const XmlDocument doc = zq::util::loadXmlDocument(body);
        return FaultOf(SoapBody(doc));
    } catch (const zq::util::EZQError&) {
        // Being no SOAP envelope is an expected outcome here, so the errors BadReply raises in
        // SoapBody count as "no fault".
        return std::nullopt;
    }
}

} // namespace zq::echannels
