// The e-invoice centre's ERP client against a local HTTPS fake of the
// service: the requests as they go out (attributes, state filter, operator
// flag), the fault that means "nothing new", ErrorCode refusals of every
// reporting call including the sending, attachments bounded by the bytes
// received, and transport failures.
#include "core/util/http.h"
#include "core/util/xml_loader.h"
#include "posting/echannels_operators/dmeakerp.h"
#include "tests/posting/echannels_operators/operators_test_support.h"
#include "tests/support/operator_server.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::echannels;
using zq::util::XmlElement;

// Raw header text for the canned replies. The fake takes it as a finished header line, so it
// carries its own CRLF, as does the text/plain header in the 503 case.
const QByteArray kXml = "Content-Type: text/xml; charset=utf-8\r\n";
const std::string kPost = "POST /erp";

// The prefix e is bound here to urn:test-erp, the same namespace that prepare() sets on the
// client. Reply bodies use that prefix, so they only parse inside this envelope, and the two
// strings have to change together.
QByteArray envelope(const QByteArray& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:e=\"urn:test-erp\">"
           "<soap:Body>" +
           body + "</soap:Body></soap:Envelope>";
}

// The text goes in as it stands, without escaping, so it must hold no markup. Non-ASCII text such
// as "Vale võti" relies on the UTF-8 declared in envelope().
QByteArray fault(const char* code, const char* text) {
    return envelope(QByteArray("<soap:Fault><faultcode>") + code + "</faultcode><faultstring>" + text +
                    "</faultstring></soap:Fault>");
}

// Builds the reply shape shared by the reporting calls. For example errorReply("EInvoiceResponse",
// 7, "Ostja puudub") gives an e:EInvoiceResponse holding ErrorCode 7 and that Message. In these
// tests code 0 means accepted and other codes are refusals.
QByteArray errorReply(const char* wrapper, int code, const char* message) {
    return envelope(QByteArray("<e:") + wrapper + "><e:ErrorCode>" + QByteArray::number(code) +
                    "</e:ErrorCode><e:Message>" + message + "</e:Message></e:" + wrapper + ">");
}

// The wrapper element of a request the fake received.
struct SentRequest {
    // Kept beside the element found in it, so the parsed tree stays around for as long as a test
    // reads wrapper.
    zq::util::XmlDocument doc;
    XmlElement wrapper;
};
// Steps from the envelope root to Body and takes the first element there, whatever its name. A
// test that cares which request was sent has to check localName() itself.
SentRequest parsed(const SeenRequest& r) {
    SentRequest s{zq::util::loadXmlDocument(r.body), {}};
    s.wrapper = s.doc.root().firstChildElement(QStringLiteral("Body")).firstChildElement();
    return s;
}

// Keeps document order and repeats, so comparing the result with a list checks both. An absent
// element gives an empty list.
QStringList textsOf(const XmlElement& parent, const char* name) {
    QStringList out;
    for (const XmlElement& e : parent.childElements(QLatin1String(name)))
        out << e.text();
    return out;
}

// GoogleTest builds a new fixture for each test, so canned replies, recorded requests and pending
// PDFs do not carry over from one test to the next.
class EakErpTest : public ::testing::Test {
protected:
    // The timeouts are set through a free function and not on the client, so they would outlast
    // the test. TearDown puts the defaults back for whatever runs next in the process.
    void SetUp() override { zq::util::setHttpTimeouts({2000, 5000}); }
    void TearDown() override { zq::util::setHttpTimeouts(zq::util::HttpTimeouts{}); }

    // The test's trust and namespaces.
    void prepare(TdmEAK_ERP& c) {
        // Makes the client accept the certificate of the fake server. The transport test clears it
        // again to get a failure.
        c.CaFile = server.caFile();
        c.ErpNamespace = QStringLiteral("urn:test-erp");
        c.InvoiceNamespace = QStringLiteral("urn:test-invoice");
    }

    // Declared before the server, so it is constructed first and destroyed last, and the proxy
    // setting covers the server's whole life.
    NoProxyForLoopback noProxy;
    OperatorServer server;
    // Clients get a pointer to this list. They are locals of the test bodies, so the fixture's
    // list outlives them.
    TEakErpPendingPdfs pending;
};

TEST_F(EakErpTest, FetchingSendsTheMarkAndTheStateFilterAndKeepsTheLatestChange) {
    // The invoice sits in urn:other, which is neither of the namespaces prepare() sets. Reading it
    // must not depend on the configured invoice namespace.
    server.on(kPost, {200,
                      envelope("<e:BuyInvoiceExportResponse latestChange=\"2024-05-02T08:30:00.123+03:00\">"
                               "<E_Invoice xmlns=\"urn:other\"><Header><Test>NO</Test></Header>"
                               "<Invoice invoiceId=\"9\"/></E_Invoice></e:BuyInvoiceExportResponse>"),
                      kXml});
    // The key holds a non-ASCII letter and an ampersand, so it only comes back unchanged below if
    // the client both encodes and escapes the attribute.
    TdmEAK_ERP c(QStringLiteral("võti&1"), server.baseUrl() + QStringLiteral("/erp"), false, &pending);
    prepare(c);
    // Items are trimmed and then compared exactly. " VERIFIED " and "\tPAID \r" pass, the empty
    // item and "paid" are dropped, and so is UNKNOWN, which leaves VERIFIED and PAID in that
    // order.
    c.BuyInvoiceStateTypes = QStringLiteral(" VERIFIED ;\tPAID \r;;paid;UNKNOWN");
    // The mark goes in and out. Empty, it makes the request start from 2012-01-01; after a
    // successful fetch it holds latestChange exactly as the service wrote it, with milliseconds
    // and offset.
    QString mark;
    const auto doc = c.BuyInvoiceExport(mark);
    ASSERT_TRUE(doc);
    const auto invoice = zq::einvoice::GetE_Invoice(doc);
    ASSERT_TRUE(invoice);
    EXPECT_EQ(invoice->Header()->Test(), QStringLiteral("NO"));
    EXPECT_EQ(mark, QStringLiteral("2024-05-02T08:30:00.123+03:00"));

    SeenRequest seen = server.last();
    // The header is present and its value is two quote characters, which differs from a missing or
    // blank SOAPAction.
    EXPECT_EQ(headerOf(seen, "soapaction"), "\"\"");
    EXPECT_EQ(headerOf(seen, "content-type"), "text/xml; charset=utf-8");
    SentRequest sent = parsed(seen);
    EXPECT_EQ(sent.wrapper.localName(), QStringLiteral("BuyInvoiceExportRequest"));
    EXPECT_EQ(sent.wrapper.namespaceUri(), QStringLiteral("urn:test-erp"));
    EXPECT_EQ(sent.wrapper.attribute(QStringLiteral("authPhrase")), QStringLiteral("võti&1"));
    EXPECT_EQ(sent.wrapper.attribute(QStringLiteral("format")), QStringLiteral("E_INV_1_2"));
    // Only the start is compared, so any fraction or zone offset after the seconds is left open.
    EXPECT_TRUE(
        sent.wrapper.attribute(QStringLiteral("since")).startsWith(QStringLiteral("2012-01-01T00:00:00")));
    // Without the operator flag the attribute is left out altogether. With it, the value is YES,
    // as the next test shows.
    EXPECT_FALSE(sent.wrapper.hasAttribute(QStringLiteral("operator")));
    EXPECT_EQ(textsOf(sent.wrapper, "state"), (QStringList{"VERIFIED", "PAID"}));

    // The next fetch starts from the mark; lower-case names send no state.
    c.BuyInvoiceStateTypes = QStringLiteral("verified;paid");
    c.BuyInvoiceExport(mark);
    sent = parsed(server.last());
    EXPECT_EQ(sent.wrapper.attribute(QStringLiteral("since")),
              QStringLiteral("2024-05-02T08:30:00.123+03:00"));
    EXPECT_TRUE(textsOf(sent.wrapper, "state").isEmpty());
}

TEST_F(EakErpTest, TheNoNewInvoicesFaultIsNoErrorButOtherFaultsAre) {
    TdmEAK_ERP c(QStringLiteral("k"), server.baseUrl() + QStringLiteral("/erp"), true, &pending);
    prepare(c);
    // The fault comes with HTTP 500, so the client has to read the body before it can treat the
    // status as a failure. Only the fault code separates this reply from the ns0:71 one below.
    server.on(kPost, {500, fault("ns0:70", "No invoices"), kXml});
    QString mark = QStringLiteral("2024-01-01T00:00:00Z");
    // A null document tells the caller that nothing is new. The mark stays as it was, so the next
    // fetch asks from the same moment.
    EXPECT_FALSE(c.BuyInvoiceExport(mark));
    EXPECT_EQ(mark, QStringLiteral("2024-01-01T00:00:00Z"));
    EXPECT_EQ(parsed(server.last()).wrapper.attribute(QStringLiteral("operator")), QStringLiteral("YES"));

    server.on(kPost, {500, fault("ns0:71", "Vale võti"), kXml});
    EXPECT_EQ(errorOf([&] { c.BuyInvoiceExport(mark); }), QStringLiteral("Vale võti"));
    // A failed fetch must not move the mark either, or the invoices of that period would be
    // skipped on the next try.
    EXPECT_EQ(mark, QStringLiteral("2024-01-01T00:00:00Z"));

    // A mark that is no date-time fails before anything is sent.
    const size_t before = server.requests().size();
    mark = QStringLiteral("eile");
    EXPECT_NE(errorOf([&] { c.BuyInvoiceExport(mark); }), QStringLiteral("<no error>"));
    // The requests are counted because last() would still return the one from the earlier call.
    EXPECT_EQ(server.requests().size(), before);
}

TEST_F(EakErpTest, AnAttachmentIsWrittenOnlyUpToTheBytesReceived) {
    TdmEAK_ERP c(QStringLiteral("k"), server.baseUrl() + QStringLiteral("/erp"), false, &pending);
    prepare(c);
    const QByteArray content("%PDF-1.4 bytes", 14);
    // Two attachments are returned and just the first may be used. The second decodes to the
    // single letter A and has another name, so taking it would show in both the data and the name.
    const auto reply = [&](const QByteArray& length) {
        return envelope("<e:InvoiceAttachmentResponse nextAttachmentIndex=\"2\">"
                        "<e:InvoiceAttachment><e:invoiceId>5</e:invoiceId><e:fileName>arve.pdf</e:fileName>"
                        "<e:length>" +
                        length + "</e:length><e:AttachmentContent>" + content.toBase64() +
                        "</e:AttachmentContent></e:InvoiceAttachment>"
                        "<e:InvoiceAttachment><e:fileName>teine.pdf</e:fileName><e:length>1</e:length>"
                        "<e:AttachmentContent>QQ==</e:AttachmentContent></e:InvoiceAttachment>"
                        "</e:InvoiceAttachmentResponse>");
    };
    // The declared length can shorten the content but not extend it. Against 14 received bytes, 4
    // gives "%PDF", 1000000 gives all 14, and -3 gives nothing.
    const struct {
        const char* length;
        QByteArray expected;
    } cases[] = {{"14", content}, {"4", content.left(4)}, {"1000000", content}, {"-3", QByteArray()}};
    for (const auto& k : cases) {
        server.on(kPost, {200, reply(k.length), kXml});
        QBuffer target;
        // These 26 bytes are longer than any expected result, so a target that is overwritten but
        // not cut would keep a visible tail.
        target.setData("old content that is longer");
        // Opening for ReadWrite keeps the old bytes, so dropping them is left to
        // InvoiceAttachment.
        target.open(QIODevice::ReadWrite);
        QString name;
        c.InvoiceAttachment(QStringLiteral("5"), target, &name);
        EXPECT_EQ(target.data(), k.expected) << k.length;
        EXPECT_EQ(name, QStringLiteral("arve.pdf"));
    }
    const SentRequest sent = parsed(server.last());
    EXPECT_EQ(sent.wrapper.attribute(QStringLiteral("onlyInvoice")), QStringLiteral("YES"));
    // The reply named 2 as the next index, yet the last request still starts at 1, so the call
    // does not go on to fetch further attachments.
    EXPECT_EQ(sent.wrapper.attribute(QStringLiteral("startIndex")), QStringLiteral("1"));
    EXPECT_FALSE(sent.wrapper.hasAttribute(QStringLiteral("operator")));
    EXPECT_EQ(textsOf(sent.wrapper, "invoiceId"), (QStringList{"5"}));

    // No attachment: an empty stream and the name as it was.
    server.on(kPost, {200, envelope("<e:InvoiceAttachmentResponse nextAttachmentIndex=\"0\"/>"), kXml});
    QBuffer target;
    target.setData("old");
    target.open(QIODevice::ReadWrite);
    QString name = QStringLiteral("enne");
    c.InvoiceAttachment(QStringLiteral("6"), target, &name);
    EXPECT_TRUE(target.data().isEmpty());
    EXPECT_EQ(name, QStringLiteral("enne"));
}

TEST_F(EakErpTest, BookingsAndRejectionsRaiseTheServicesRefusal) {
    TdmEAK_ERP c(QStringLiteral("k"), server.baseUrl() + QStringLiteral("/erp"), true, &pending);
    prepare(c);
    server.on(kPost, {200, errorReply("BuyInvoiceRegisteredResponse", 0, "OK"), kXml});
    c.BuyInvoiceRegistered(QStringLiteral("5"), QStringLiteral("OA-12"));
    SentRequest sent = parsed(server.last());
    const XmlElement entry = sent.wrapper.firstChildElement(QStringLiteral("RegisteredInvoice"));
    EXPECT_EQ(entry.attribute(QStringLiteral("invoiceId")), QStringLiteral("5"));
    EXPECT_EQ(entry.firstChildElement(QStringLiteral("ErpDocumentNumber")).text(), QStringLiteral("OA-12"));

    server.on(kPost, {200, errorReply("BuyInvoiceRegisteredResponse", 3, "Arvet ei leitud"), kXml});
    // The refusal arrives with HTTP 200, so nothing but ErrorCode gives it away. The raised text
    // joins the service's message, the wrapper name and the code.
    EXPECT_EQ(errorOf([&] { c.BuyInvoiceRegistered(QStringLiteral("5"), QStringLiteral("OA-12")); }),
              QStringLiteral("Arvet ei leitud (BuyInvoiceRegisteredResponse ErrorCode=3)"));

    server.on(kPost, {200, errorReply("RejectConfirmationResponse", 0, ""), kXml});
    c.RejectConfirmation(QStringLiteral("8"), QString(), QStringLiteral("Mari Maasikas"), QString());
    sent = parsed(server.last());
    EXPECT_EQ(sent.wrapper.attribute(QStringLiteral("name")), QStringLiteral("Mari Maasikas"));
    // Qt holds a null QString equal to an empty one, so an attribute sent empty passes. The empty
    // country code differs: its attribute has to be absent.
    EXPECT_EQ(sent.wrapper.attribute(QStringLiteral("regNumber")), QString());
    EXPECT_FALSE(sent.wrapper.hasAttribute(QStringLiteral("countryCode")));
    // This client was built with the operator flag on, yet a rejection does not carry the
    // attribute, unlike fetching and sending.
    EXPECT_FALSE(sent.wrapper.hasAttribute(QStringLiteral("operator")));
    const XmlElement reject = sent.wrapper.firstChildElement(QStringLiteral("RejectContent"));
    // The reject type does not come from an argument of the call.
    EXPECT_EQ(reject.attribute(QStringLiteral("rejectType")), QStringLiteral("REJECT_AND_RESEND_TO_LAST"));
    EXPECT_EQ(reject.attribute(QStringLiteral("invoiceId")), QStringLiteral("8"));
    EXPECT_EQ(reject.text(), QString());

    server.on(kPost, {200, errorReply("RejectConfirmationResponse", 12, "Juba tagastatud"), kXml});
    EXPECT_EQ(errorOf([&] {
                  c.RejectConfirmation(QStringLiteral("8"), QStringLiteral("Vale summa"), QStringLiteral("M"),
                                       QStringLiteral("123"));
              }),
              QStringLiteral("Juba tagastatud (RejectConfirmationResponse ErrorCode=12)"));
    // The fake records a request before the client raises, so its contents can be checked after
    // the refusal too.
    sent = parsed(server.last());
    EXPECT_EQ(sent.wrapper.attribute(QStringLiteral("regNumber")), QStringLiteral("123"));
    EXPECT_EQ(sent.wrapper.firstChildElement(QStringLiteral("RejectContent")).text(),
              QStringLiteral("Vale summa"));
}

TEST_F(EakErpTest, SendingCarriesTheInvoiceAndPendingPdfsAndRaisesOnARefusal) {
    // Loaded without a namespace on purpose. The id A1 is also the one that the PDF below is
    // queued under.
    const auto invoice = zq::einvoice::LoadE_InvoiceFromXml(
        "<E_Invoice><Header><Test>YES</Test></Header><Invoice invoiceId=\"A1\"><InvoiceParties/></Invoice>"
        "<Footer><TotalNumberInvoices>1</TotalNumberInvoices></Footer></E_Invoice>");
    TdmEAK_ERP c(QStringLiteral("k"), server.baseUrl() + QStringLiteral("/erp"), true, &pending);
    prepare(c);
    QBuffer pdf;
    pdf.setData(QByteArray("%PDF one"));
    pdf.open(QIODevice::ReadOnly);
    // The position is moved into the content to show that the whole PDF is sent all the same.
    // Reading from here would give only "F one".
    pdf.seek(3);
    pending.AddPdfAttachment(pdf, QStringLiteral("A1"));
    server.on(kPost, {200, errorReply("EInvoiceResponse", 0, "OK"), kXml});
    c.EInvoice(invoice);
    EXPECT_TRUE(pending.items().empty());
    SentRequest sent = parsed(server.last());
    EXPECT_EQ(sent.wrapper.attribute(QStringLiteral("operator")), QStringLiteral("YES"));
    const XmlElement sentInvoice = sent.wrapper.firstChildElement(QStringLiteral("E_Invoice"));
    ASSERT_TRUE(sentInvoice);
    EXPECT_EQ(sentInvoice.namespaceUri(), QStringLiteral("urn:test-invoice"));
    // The child is checked as well as the root, since the configured namespace has to reach the
    // elements inside the invoice.
    EXPECT_EQ(sentInvoice.firstChildElement(QStringLiteral("Header")).namespaceUri(),
              QStringLiteral("urn:test-invoice"));
    EXPECT_EQ(sentInvoice.firstChildElement(QStringLiteral("Invoice")).attribute(QStringLiteral("invoiceId")),
              QStringLiteral("A1"));
    const XmlElement attachment = sent.wrapper.firstChildElement(QStringLiteral("PdfAttachment"));
    EXPECT_EQ(attachment.attribute(QStringLiteral("invoiceId")), QStringLiteral("A1"));
    EXPECT_EQ(QByteArray::fromBase64(attachment.text().toLatin1()), QByteArray("%PDF one"));

    // Nothing pending: no attachment. A refusal raises, and the list is
    // emptied all the same.
    c.EInvoice(invoice);
    EXPECT_TRUE(parsed(server.last()).wrapper.firstChildElement(QStringLiteral("PdfAttachment")).isNull());
    pending.AddPdfAttachment(pdf, QStringLiteral("A1"));
    server.on(kPost, {200, errorReply("EInvoiceResponse", 7, "Ostja puudub"), kXml});
    EXPECT_EQ(errorOf([&] { c.EInvoice(invoice); }),
              QStringLiteral("Ostja puudub (EInvoiceResponse ErrorCode=7)"));
    EXPECT_TRUE(pending.items().empty());
    pending.AddPdfAttachment(pdf, QStringLiteral("A1"));
    // The third way a sending can end, after acceptance and an ErrorCode refusal. The list is
    // emptied in each, so a caller who wants to retry has to add the PDFs again.
    server.on(kPost, {500, fault("ns0:1", "Viga"), kXml});
    EXPECT_EQ(errorOf([&] { c.EInvoice(invoice); }), QStringLiteral("Viga"));
    EXPECT_TRUE(pending.items().empty());
}

TEST_F(EakErpTest, TransportFailuresReachTheCaller) {
    // No pending list is passed, so that argument is optional. The port has no listener and the
    // connection itself fails.
    TdmEAK_ERP closed(QStringLiteral("k"), QStringLiteral("https://127.0.0.1:%1/erp").arg(closedPort()),
                      false);
    prepare(closed);
    QString mark;
    EXPECT_NE(errorOf([&] { closed.BuyInvoiceExport(mark); }), QStringLiteral("<no error>"));
    EXPECT_TRUE(mark.isEmpty());

    TdmEAK_ERP c(QStringLiteral("k"), server.baseUrl() + QStringLiteral("/erp"), false);
    prepare(c);
    // With no SOAP fault in the body, the HTTP status line becomes the error text. The 500 replies
    // with a fault raise the faultstring instead.
    server.on(kPost, {503, "Service Unavailable", "Content-Type: text/plain\r\n"});
    EXPECT_EQ(errorOf([&] { c.BuyInvoiceRegistered(QStringLiteral("1"), QStringLiteral("2")); }),
              QStringLiteral("HTTP/1.1 503 Canned"));
    // A well-formed document that declares its own entity, sent with status 200. The call has to
    // raise and not take it for an accepted booking.
    server.on(kPost, {200, "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e \"v\">]><x>&e;</x>", kXml});
    EXPECT_NE(errorOf([&] { c.BuyInvoiceRegistered(QStringLiteral("1"), QStringLiteral("2")); }),
              QStringLiteral("<no error>"));

    // An untrusted certificate and an empty address fail too.
    c.CaFile.clear();
    // This client has already made calls with the certificate file set, so clearing it must take
    // effect on the next call.
    EXPECT_NE(errorOf([&] { c.BuyInvoiceRegistered(QStringLiteral("1"), QStringLiteral("2")); }),
              QStringLiteral("<no error>"));
    TdmEAK_ERP noUrl(QStringLiteral("k"), QString(), false);
    EXPECT_EQ(errorOf([&] { noUrl.BuyInvoiceExport(mark); }),
              QStringLiteral("e-Arvekeskuse ERP liidese aadress (EAK_ERP_URL) on määramata"));
}

TEST(EakErpStateFilter, KeepsTheSevenNamesAsWritten) {
    // Order and repeats are kept: PAID is given twice and comes back twice. VERIFIED is covered by
    // the fetching test.
    EXPECT_EQ(EakErpStateFilter(
                  QStringLiteral("RECEIVED;BEING_VERIFIED;FORPAY;DECLINED;RETURNED_TO_SENDER;PAID;PAID")),
              (QStringList{"RECEIVED", "BEING_VERIFIED", "FORPAY", "DECLINED", "RETURNED_TO_SENDER", "PAID",
                           "PAID"}));
    EXPECT_TRUE(EakErpStateFilter(QString()).isEmpty());
    // "Paid" fails on its case, "x" is no known name, and the item after the last semicolon is
    // empty, so nothing is left.
    EXPECT_TRUE(EakErpStateFilter(QStringLiteral("Paid; x ;")).isEmpty());
}

} // namespace
} // namespace zq::test
