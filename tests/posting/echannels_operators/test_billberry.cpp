// The REST operator channel against a local HTTPS fake of the operator:
// addresses and headers, the statuses that raise, give false or ask for a
// contract, "Link" pages, received invoices with their PDFs, organizations
// registered and removed, a closed port and an untrusted certificate.
#include "core/util/http.h"
#include "posting/echannels_operators/dmbillberry.h"
#include "tests/posting/echannels_operators/operators_test_support.h"
#include "tests/support/operator_server.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::echannels;

// Each constant is a whole header line with its line end, so that further headers such as Link or
// Set-Cookie can simply be appended.
const QByteArray kJson = "Content-Type: application/vnd.billberry.invoice+json; v=1\r\n";
const QByteArray kOrgJson = "Content-Type: application/vnd.billberry.partner-organization+json; v=1\r\n";

// Builds one invoice record as the operator would answer it. The arguments fill the placeholders
// by number, not by position, and %1 is used twice: id 42 gives both "id": 42 and "number":
// "A-42". A pdfSize of 0 reads as an invoice without a PDF, and an empty receivedAt as a null
// time.
QByteArray invoiceJson(int id, int pdfSize, const char* receivedAt = "2024-03-01T10:00:00Z") {
    return QStringLiteral(
               R"({"id": %1, "type": "INVOICE", "senderRegistryCode": "1111", "senderName": "Müüja",
        "receiverRegistryCode": "2222", "receiverName": "Ostja", "number": "A-%1", "date": "2024-02-28",
        "dueDate": "2024-03-14", "receivedAt": "%3", "pdfSize": %2})")
        .arg(id)
        .arg(pdfSize)
        .arg(QLatin1String(receivedAt))
        .toUtf8();
}

class BillberryTest : public ::testing::Test {
protected:
    // Short limits keep a request that gets no answer from holding up the run.
    void SetUp() override { zq::util::setHttpTimeouts({2000, 5000}); }
    // The limits are set through a free function and not on the channel, so the defaults are put
    // back for whatever runs next.
    void TearDown() override { zq::util::setHttpTimeouts(zq::util::HttpTimeouts{}); }

    // A new channel on the local server. An empty provider gives addresses without the partner
    // path; a url replaces the server's address, as the closed port case needs.
    std::unique_ptr<TdmBillberry> channel(const QString& provider = QStringLiteral("P1"), QString url = {}) {
        auto c = std::make_unique<TdmBillberry>(
            QString(), QString(), provider, url.isEmpty() ? server.baseUrl() + QStringLiteral("/api") : url,
            nullptr, QStringLiteral("kasutaja"), QStringLiteral("saladus"));
        // The server's certificate is accepted only through this file; without it the connection
        // ends before any request is sent.
        c->SetTrustedCaFile(server.caFile());
        return c;
    }
    // The smallest document the sends need. Its id 77 is what later appears as P1@77.
    static zq::einvoice::IXMLE_Invoice invoice() {
        auto doc = zq::einvoice::LoadE_InvoiceFromXml(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><E_Invoice><Header><Test>NO</Test></Header>"
            "<Invoice invoiceId=\"77\"><PaymentInfo/></Invoice></E_Invoice>");
        return doc;
    }

    // Declared before the server, so it is in force when the server is constructed and outlives
    // it.
    NoProxyForLoopback noProxy;
    OperatorServer server;
};

TEST_F(BillberryTest, SendingPostsTheDocumentUnderThePartnerPathWithTheFixedHeaders) {
    // The key is the method and the path: the channel's base /api, then /partners/P1, then
    // /invoices/.
    server.on("POST /api/partners/P1/invoices/", {201, invoiceJson(5, 0), kJson});
    auto c = channel();
    const auto doc = invoice();
    EXPECT_TRUE(c->Send(doc, QByteArray("%PDF-1.4 x"), QStringLiteral("arve.pdf"), QString()));
    // The request as the server saw it; the checks work on this copy and not on anything the
    // channel reports about itself.
    const SeenRequest r = server.last();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(headerOf(r, "accept"),
              "application/vnd.billberry.invoice+json; v=1, application/vnd.billberry.error+json; v=1");
    EXPECT_EQ(headerOf(r, "content-type"), "application/xml");
    EXPECT_EQ(headerOf(r, "content-encoding"), "utf-8");
    EXPECT_EQ(headerOf(r, "x-send"), "immediately");
    EXPECT_EQ(headerOf(r, "user-agent"), "mozilla/3.0 (compatible; indy library; orvantis)");
    // The recorded value is compared in lower case, so the expected Base64 text is lowered as
    // well.
    EXPECT_EQ(headerOf(r, "authorization"),
              "basic " + QByteArray("kasutaja:saladus").toBase64().toLower().toStdString());
    // The PDF rides inside the document, the sender id carries the code.
    EXPECT_TRUE(r.body.contains("<AttachmentFile>"));
    // The document was built with id 77; the provider code is put in front of it for the sending.
    EXPECT_TRUE(r.body.contains("invoiceId=\"P1@77\""));
    EXPECT_TRUE(r.body.contains(QByteArray("%PDF-1.4 x").toBase64()));

    // Without a provider code the address has no partner path.
    server.on("POST /api/invoices/", {200, invoiceJson(6, 0), kJson});
    auto plain = channel(QString());
    EXPECT_FALSE(plain->UsePartnerPath);
    EXPECT_TRUE(plain->SendInvoice(invoice(), {}, {}, {}));
    EXPECT_EQ(server.last().target, "/api/invoices/");
}

TEST_F(BillberryTest, SendingOutcomesByStatus) {
    auto c = channel();
    // Registering the same key again replaces the earlier answer, which is how one address goes
    // through all the statuses below.
    const std::string key = "POST /api/partners/P1/invoices/";
    // An accepted request whose answer is no invoice record gives false
    // with a reason the log and the user can read.
    for (const QByteArray& body : {QByteArray(), QByteArray(R"({"id": 1})"), QByteArray("not json")}) {
        server.on(key, {200, body, kJson});
        EXPECT_FALSE(c->SendInvoice(invoice(), {}, {}, {})) << body.constData();
        EXPECT_TRUE(c->LastErrorCode.isEmpty());
        EXPECT_EQ(c->LastErrorText, kNoInvoiceRecord) << body.constData();
        // The operator did answer, so an unusable body is not a connection failure, although the
        // request was accepted.
        EXPECT_FALSE(c->ConnectionFailed);
    }
    // 403 under the partner path: the sender needs a contract.
    server.on(key, {403, R"({"error": "forbidden"})", kJson});
    EXPECT_FALSE(c->SendInvoice(invoice(), {}, {}, {}));
    EXPECT_TRUE(c->NeedsContract);
    // Both flags are set together. It is the same pair that the registry's tests script as their
    // "No contract" answer, after which a contract is created and the send repeated.
    EXPECT_TRUE(c->ConnectionFailed);
    EXPECT_EQ(c->LastErrorCode, QStringLiteral("403"));

    // The statuses follow no range rule: 502 raises while 504 gives false and marks the connection
    // as failed. 400 and 500 give false without that mark, so they differ from 504 only in the
    // flag.
    const struct {
        int status;
        bool raises;
        bool connectionFailed;
    } cases[] = {{401, true, false}, {409, true, false},  {415, true, false},
                 {422, true, false}, {501, true, false},  {502, true, false},
                 {504, false, true}, {500, false, false}, {400, false, false}};
    for (const auto& k : cases) {
        const QByteArray text = "{\"error\": \"status " + QByteArray::number(k.status) + "\"}";
        server.on(key, {k.status, text, kJson});
        // A new channel for each status, since the 403 above left NeedsContract and
        // ConnectionFailed set on the other one.
        auto fresh = channel();
        if (k.raises) {
            // The exception carries the answer's body unchanged as its text.
            EXPECT_EQ(errorOf([&] { fresh->SendInvoice(invoice(), {}, {}, {}); }), QString::fromUtf8(text));
        } else {
            EXPECT_FALSE(fresh->SendInvoice(invoice(), {}, {}, {})) << k.status;
            EXPECT_EQ(fresh->ConnectionFailed, k.connectionFailed) << k.status;
            EXPECT_FALSE(fresh->NeedsContract);
        }
        // The code is kept on the channel also when the call raised.
        EXPECT_EQ(fresh->LastErrorCode, QString::number(k.status));
    }
    // Without the partner path 403 is final.
    server.on("POST /api/invoices/", {403, "", kJson});
    auto plain = channel(QString());
    EXPECT_EQ(errorOf([&] { plain->SendInvoice(invoice(), {}, {}, {}); }),
              QStringLiteral("HTTP/1.1 403 Canned"));
}

TEST_F(BillberryTest, ReceivedInvoicesComeInLinkedPages) {
    const std::string first = "GET /api/partners/P1/invoices/received";
    // The link names another host than the local server. Only the part between the first '?' and
    // the '>' is taken over and put behind the channel's own address, so the next page is still
    // asked from the server under test.
    server.on(first, {200, "[" + invoiceJson(41, 0) + "," + invoiceJson(42, 1234) + "]",
                      kJson + "Link: <https://op.example/invoices/received?page=2>; rel=\"next\"\r\n"});
    server.on(
        first + "?page=2",
        {200, "[]", kJson + "Link: <https://op.example/invoices/received?name=a%20b&x=1>; rel=\"next\"\r\n"});
    // The only '?' of this link stands after the '>', inside the rel text, so it must not be read
    // as a continuation.
    server.on(first + "?name=a%20b&x=1", {200, "[" + invoiceJson(43, 0, "") + "]",
                                          kJson + "Link: <https://op.example/x>; rel=\"a?b\"\r\n"});
    auto c = channel();
    TMyInvoiceList list;
    // A value that no page sends, so the check after the call proves that next is written.
    QString next = QStringLiteral("unchanged");
    ASSERT_TRUE(c->GetNewInvoices(QString(), list, next));
    EXPECT_EQ(next, QStringLiteral("page=2"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].DocumentId, QStringLiteral("42"));
    EXPECT_EQ(list[1].SenderRegCode, QStringLiteral("1111"));
    EXPECT_EQ(list[1].ReceiverRegCode, QStringLiteral("2222"));
    EXPECT_TRUE(list[1].HasPdf);
    EXPECT_FALSE(list[0].HasPdf);
    EXPECT_EQ(list[0].Received.toUTC(), QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(headerOf(server.last(), "accept"),
              "application/vnd.billberry.invoice+json; v=1, application/vnd.billberry.error+json; v=1");

    // The same string is passed as the page to read and as the place for the next one, so the old
    // value must have been used before the new one is written. The list is replaced, not extended:
    // the two invoices of the first page are gone.
    ASSERT_TRUE(c->GetNewInvoices(next, list, next));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(next, QStringLiteral("name=a b&x=1")) << "the continuation is decoded";
    // The decoded blank has to be encoded again on the way out, because the server knows this page
    // only as name=a%20b&x=1.
    ASSERT_TRUE(c->GetNewInvoices(next, list, next));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].Received.isNull());
    EXPECT_EQ(next, QString()) << "a '>' before the first '?' ends the pages";
    EXPECT_EQ(server.connections(), 1) << "the list requests keep the connection";

    // A failed request leaves the continuation; an object in place of the
    // array and an empty body give false.
    next = QStringLiteral("page=9");
    server.on(first + "?page=9", {410, R"({"error": "gone"})", kJson});
    // Keeping the continuation lets the caller ask for the same page again; clearing it would look
    // like the end of the pages.
    EXPECT_FALSE(c->GetNewInvoices(next, list, next));
    EXPECT_EQ(next, QStringLiteral("page=9"));
    EXPECT_EQ(c->LastErrorText, QStringLiteral(R"({"error": "gone"})"));
    server.on(first, {200, invoiceJson(1, 0), kJson});
    EXPECT_FALSE(c->GetNewInvoices(QString(), list, next));
    server.on(first, {200, "", kJson});
    EXPECT_FALSE(c->GetNewInvoices(QString(), list, next));
}

TEST_F(BillberryTest, AnInvoiceIsFetchedWithItsPdfByteForByte) {
    const QByteArray xml = "<?xml version=\"1.0\"?><E_Invoice><Header><Test>NO</Test></Header></E_Invoice>";
    // The length is given because the data contains a zero byte, at which a plain string would
    // end. The 16 bytes are 8 for the version text, 5 control or high bytes and 3 for "end".
    QByteArray pdf("%PDF-1.7\0\x01\xff\r\nend", 16);
    server.on("GET /api/partners/P1/invoices/42.xml",
              {200, xml, "Content-Type: application/xml; charset=UTF-8\r\n"});
    server.on("GET /api/partners/P1/invoices/42.pdf", {200, pdf, "Content-Type: application/pdf\r\n"});
    auto c = channel();
    TMyInvoiceListItem item;
    item.DocumentId = QStringLiteral("42");
    // This flag decides whether the second request is made; in a fetched list it follows from
    // pdfSize.
    item.HasPdf = true;
    ASSERT_TRUE(c->GetInvoice(item));
    ASSERT_TRUE(item.Invoice);
    EXPECT_EQ(item.Invoice->Header()->Test(), QStringLiteral("NO"));
    // Equal including the zero byte and the line end, so the PDF is not treated as text on the
    // way.
    EXPECT_EQ(item.Attachment, pdf);
    EXPECT_EQ(headerOf(server.last(), "accept"),
              "application/pdf, application/vnd.billberry.error+json; v=1");

    // No PDF: one request only. Another content type leaves the invoice unset.
    const size_t before = server.requests().size();
    server.on("GET /api/partners/P1/invoices/43.xml", {200, xml, "Content-Type: text/plain\r\n"});
    TMyInvoiceListItem plain;
    plain.DocumentId = QStringLiteral("43");
    // The call succeeds although nothing was loaded, so a true result alone does not mean that
    // Invoice is set.
    ASSERT_TRUE(c->GetInvoice(plain));
    EXPECT_FALSE(plain.Invoice);
    EXPECT_EQ(server.requests().size(), before + 1);

    // A document with a DTD is refused by the loader: false.
    server.on("GET /api/partners/P1/invoices/44.xml",
              {200,
               "<?xml version=\"1.0\"?><!DOCTYPE E_Invoice [<!ENTITY x \"y\">]><E_Invoice>&x;</E_Invoice>",
               "Content-Type: application/xml\r\n"});
    TMyInvoiceListItem evil;
    evil.DocumentId = QStringLiteral("44");
    EXPECT_FALSE(c->GetInvoice(evil));
    // No answer was registered for document 45, and the server's 404 gives false, not an
    // exception.
    TMyInvoiceListItem missing;
    missing.DocumentId = QStringLiteral("45");
    EXPECT_FALSE(c->GetInvoice(missing));
    EXPECT_EQ(c->LastErrorCode, QStringLiteral("404"));
}

TEST_F(BillberryTest, OrganizationsAreRegisteredListedAndRemoved) {
    // The same answer serves all the calls: receiving is enabled in it whatever was asked. That
    // separates what the request wanted from what the operator says.
    const QByteArray answer =
        R"({"receivingEnabled": true, "sendingEnabled": false, "createdAt": "2024-01-01T00:00:00Z",
        "registryCode": "1234", "receivingOperator": "billberry"})";
    server.on("PUT /api/partners/P1/organizations/1234", {200, answer, kOrgJson});
    auto c = channel();
    bool active = false;
    // The flags are sending, then receiving. Receiving was not asked for, so active stays false
    // although the answer has it enabled.
    ASSERT_TRUE(c->CreateContract(QStringLiteral("1234"), true, false, active));
    EXPECT_FALSE(active) << "only a receiving contract can be active";
    SeenRequest r = server.last();
    // Compared byte for byte, with the three-space indent and the CRLF line ends included.
    EXPECT_EQ(r.body,
              QByteArray("{\r\n   \"receivingEnabled\": false,\r\n   \"sendingEnabled\": true\r\n}\r\n"));
    EXPECT_EQ(headerOf(r, "content-type"), "application/vnd.billberry.partner-organization+json; v=1");
    ASSERT_TRUE(c->CreateContract(QStringLiteral("1234"), false, true, active));
    EXPECT_TRUE(active);

    // Both flags cleared: an empty PUT without a content type.
    ASSERT_TRUE(c->CreateContract(QStringLiteral("1234"), false, false, active));
    r = server.last();
    EXPECT_EQ(r.method, "PUT");
    EXPECT_TRUE(r.body.isEmpty());
    EXPECT_FALSE(hasHeader(r, "content-type"));
    EXPECT_FALSE(active);

    // As with sending, 409 raises with the answer's body while 500 gives false.
    server.on("PUT /api/partners/P1/organizations/9", {409, R"({"error": "taken"})", kOrgJson});
    EXPECT_EQ(errorOf([&] { c->CreateContract(QStringLiteral("9"), true, false, active); }),
              QStringLiteral(R"({"error": "taken"})"));
    server.on("PUT /api/partners/P1/organizations/9", {500, R"({"error": "later"})", kOrgJson});
    EXPECT_FALSE(c->CreateContract(QStringLiteral("9"), true, false, active));

    // Removing: gone already counts as removed; another status raises.
    for (int status : {200, 204, 404, 410}) {
        server.on("DELETE /api/partners/P1/organizations/1234", {status, "", kOrgJson});
        EXPECT_TRUE(c->TerminateContract(QStringLiteral("1234"))) << status;
    }
    EXPECT_EQ(headerOf(server.last(), "accept"), "/, application/vnd.billberry.error+json; v=1");
    // Here 500 raises, unlike in CreateContract, where the same status gives false.
    server.on("DELETE /api/partners/P1/organizations/1234", {500, R"({"error": "broken"})", kOrgJson});
    EXPECT_EQ(errorOf([&] { c->TerminateContract(QStringLiteral("1234")); }),
              QStringLiteral(R"({"error": "broken"})"));
}

TEST_F(BillberryTest, ContractsAreListed) {
    // The first entry has a null deletedAt and the second no receivingOperator at all; both are
    // legal and must leave the matching field empty instead of failing the list.
    server.on("GET /api/partners/P1/organizations/",
              {200,
               R"([{"receivingEnabled": true, "sendingEnabled": true, "createdAt": "2024-01-01T00:00:00Z",
                   "registryCode": "1", "receivingOperator": "billberry", "deletedAt": null},
                  {"receivingEnabled": false, "sendingEnabled": true, "createdAt": "2024-01-01T00:00:00Z",
                   "registryCode": "2", "deletedAt": "2024-06-30T12:00:00Z"}])",
               kOrgJson});
    auto c = channel();
    TClientsList list;
    ASSERT_TRUE(c->GetProviderContracts(list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].RegistryCode, QStringLiteral("1"));
    // The destination code is taken from receivingOperator.
    EXPECT_EQ(list[0].DestinationProviderCode, QStringLiteral("billberry"));
    EXPECT_TRUE(list[0].ReceivingEnabled && list[0].SendingEnabled);
    EXPECT_EQ(list[0].ValidFrom.toUTC(), QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_TRUE(list[0].ValidTo.isNull()) << "an open contract";
    EXPECT_EQ(list[1].ValidTo.toUTC(), QDateTime(QDate(2024, 6, 30), QTime(12, 0), Qt::UTC));
    EXPECT_TRUE(list[1].RealProviderCode.isEmpty());

    // A single object in place of the array is refused, even though it looks like one entry; so is
    // an empty body.
    server.on("GET /api/partners/P1/organizations/", {200, R"({"registryCode": "1"})", kOrgJson});
    EXPECT_FALSE(c->GetProviderContracts(list));
    server.on("GET /api/partners/P1/organizations/", {200, "", kOrgJson});
    EXPECT_FALSE(c->GetProviderContracts(list));
}

TEST_F(BillberryTest, TransportFailures) {
    // A closed port: a socket error, try again later.
    auto closed = channel(QStringLiteral("P1"), QStringLiteral("https://127.0.0.1:%1").arg(closedPort()));
    EXPECT_FALSE(closed->SendInvoice(invoice(), {}, {}, {}));
    EXPECT_TRUE(closed->ConnectionFailed);
    EXPECT_FALSE(closed->NeedsContract);
    EXPECT_FALSE(closed->LastErrorCode.isEmpty());
    EXPECT_FALSE(closed->LastErrorText.isEmpty());
    // A failed connection gives false here, whereas an operator status such as 500 raises.
    EXPECT_TRUE(closed->TerminateContract(QStringLiteral("1")) == false);
    bool active = false;
    EXPECT_FALSE(closed->CreateContract(QStringLiteral("1"), true, false, active));

    // A certificate the client does not trust: no socket error, no code.
    auto untrusted = channel();
    // An empty name takes back the trust that channel() set up, so the handshake with the same
    // server now fails.
    untrusted->SetTrustedCaFile(QString());
    EXPECT_FALSE(untrusted->SendInvoice(invoice(), {}, {}, {}));
    // Trying again later would not help against a certificate that is not accepted, so this
    // failure is kept apart from the socket error above. Only the text tells what happened.
    EXPECT_FALSE(untrusted->ConnectionFailed);
    EXPECT_TRUE(untrusted->LastErrorCode.isEmpty());
    EXPECT_FALSE(untrusted->LastErrorText.isEmpty());
    // Neither channel got as far as a request: one went to another port, the other stopped at the
    // handshake.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(BillberryTest, TheSessionKeepsCookiesHeadersAndFollowsChangedCredentials) {
    // The cookie comes with the answer to the sending, so the sending itself cannot carry it yet.
    server.on("POST /api/partners/P1/invoices/",
              {200, invoiceJson(5, 0), kJson + "Set-Cookie: sess=abc; Path=/\r\n"});
    server.on("GET /api/partners/P1/organizations/", {200, "[]", kOrgJson});
    auto c = channel();
    ASSERT_TRUE(c->SendInvoice(invoice(), {}, {}, {}));
    EXPECT_FALSE(hasHeader(server.last(), "cookie"));
    const int afterSend = server.connections();

    // The sending closed its connection; the next request opens another and
    // carries the cookie and the sending's header.
    c->Password = QStringLiteral("uus");
    // The list itself is not needed. The parameter is a non-const reference, which a plain
    // temporary cannot bind to; the dereferenced pointer lives until the call has returned.
    ASSERT_TRUE(c->GetProviderContracts(*std::make_unique<TClientsList>()));
    const SeenRequest r = server.last();
    EXPECT_EQ(server.connections(), afterSend + 1);
    EXPECT_EQ(headerOf(r, "cookie"), "sess=abc");
    // The header was set for the sending, yet it stays with the session and goes out with this GET
    // too.
    EXPECT_EQ(headerOf(r, "x-send"), "immediately");
    EXPECT_EQ(headerOf(r, "authorization"),
              "basic " + QByteArray("kasutaja:uus").toBase64().toLower().toStdString());
}

TEST_F(BillberryTest, DocumentRefsAndContinuations) {
    auto c = channel();
    // Only positive ids give a reference; 0 and negative ones give an empty text.
    EXPECT_EQ(c->FormatDocumentRef(42), QStringLiteral("id>42"));
    EXPECT_EQ(c->FormatDocumentRef(0), QString());
    EXPECT_EQ(c->FormatDocumentRef(-1), QString());
    EXPECT_TRUE(c->EmbedAttachments());
    TClientsList none;
    // This channel gives false for the clients, while the contracts come through
    // GetProviderContracts.
    EXPECT_FALSE(c->GetClients(none));
    EXPECT_EQ(LinkContinuation(QStringLiteral("<https://h/x?page=2>; rel=\"next\"")),
              QStringLiteral("page=2"));
    EXPECT_EQ(LinkContinuation(QString()), QString());
    // Without a closing '>' the end of the address is unknown, so there is no continuation, even
    // with a '?' present.
    EXPECT_EQ(LinkContinuation(QStringLiteral("<https://h/x?")), QString());
}

} // namespace
} // namespace zq::test
