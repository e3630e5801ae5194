// The state e-invoicing service channel against an HTTPS server on
// 127.0.0.1 with a certificate the channel is told to trust: what each
// operation sends and signs, how it reads the answers, and how refusals,
// faults, HTTP errors and a closed port come back.
#include "core/util/xml_loader.h"
#include "posting/echannels_state/dmearveldaja.h"
#include "posting/echannels_state/signtextwithpfx.h"
#include "tests/posting/echannels_state/pfx_maker.h"
#include "tests/support/error_of.h"
#include "tests/support/server_tls.h"

#include <QCoreApplication>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <map>

namespace zq::test {
namespace {

using namespace zq::echannels;
using zq::util::XmlElement;

// Runs the state service channel against a local HTTPS server and checks both sides of each call:
// the SOAP request as the server received it, and the result, flags or exception the caller gets.
// A test sets the next reply with answer(), calls the channel and then reads the newest request
// through last(). Signatures are checked by rebuilding the signed text from the fields that were
// sent and having openssl verify it with the certificate's public key. The key and certificate are
// made once for the suite, while the server, its certificate and the settings are new for each
// test. This namespace goes both into the channel's settings and into the replies.
const char kNs[] = "http://e-arveldaja.example/producer";

// Several tests lean on details here: version 1.1 and the id "A-1" are changed by sending, the
// seller's code 12345678 is the one looked for in a refusal, and the escaped ampersand shows
// whether names survive the way through XML.
const QByteArray kInvoiceXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<E_Invoice><Header><Date>2024-01-05</Date><FileId>1</FileId><Version>1.1</Version></Header>
<Invoice sellerRegnumber="12345678" invoiceId="A-1" regNumber="87654321"><InvoiceParties>
<SellerParty><Name>Müüja OÜ</Name><RegNumber>12345678</RegNumber></SellerParty>
<BuyerParty><Name>Ostja &amp; Poeg AS</Name><RegNumber>87654321</RegNumber></BuyerParty></InvoiceParties>
<PaymentInfo><Currency>EUR</Currency></PaymentInfo></Invoice>
<Footer><TotalNumberInvoices>1</TotalNumberInvoices><TotalAmount>1.2</TotalAmount></Footer></E_Invoice>)";

// One request as the server saw it: the operation and its fields in order.
struct SentRequest {
    std::string headers;
    QString operation;
    // Kept beside the map because the map sorts its keys; only this list can show the order in
    // which the fields were sent.
    QStringList names;
    std::map<QString, QString> fields;
    // A missing field and an empty one both compare equal to an empty text; use has() where the
    // difference matters.
    QString field(const char* name) const {
        const auto it = fields.find(QLatin1String(name));
        return it == fields.end() ? QString() : it->second;
    }
    bool has(const char* name) const { return fields.count(QLatin1String(name)) > 0; }
};

// Walks from the envelope to the first element of the body, which is the operation, and takes the
// children of its "request" element as the fields.
SentRequest ReadRequest(const SeenRequest& seen) {
    const zq::util::XmlDocument doc = zq::util::loadXmlDocument(seen.body);
    const XmlElement op = doc.root().firstChildElement(QStringLiteral("Body")).firstChildElement();
    SentRequest r{seen.headers, op.localName(), {}, {}};
    for (const XmlElement& f : op.firstChildElement(QStringLiteral("request")).childElements()) {
        r.names << f.localName();
        r.fields[f.localName()] = f.text();
    }
    return r;
}

// Wraps the given XML as the service does, in an element named after the operation with "Response"
// added. The response is put in as it stands, so callers must pass text that is already valid XML.
QByteArray Answer(const QString& operation, const QByteArray& response) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
                      "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:ns0=\"") +
           kNs + "\"><SOAP-ENV:Body><ns0:" + operation.toUtf8() + "Response><request/><response>" + response +
           "</response></ns0:" + operation.toUtf8() + "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}
// For answers that carry the status; the status query is answered through Answer() directly,
// because its reply has none.
QByteArray Ok(const QString& operation, const QByteArray& more = {}) {
    return Answer(operation, "<status>OK</status><message/>" + more);
}

class EArveldajaTest : public ::testing::Test {
protected:
    // Making a key starts openssl twice and exporting it once more, so it is done once for the
    // suite and not for each test. The container needs the maker, hence the order.
    static void SetUpTestSuite() {
        pfx = new PfxMaker;
        // Exported with the empty password, to go with the empty one in the default settings.
        cert = new QByteArray(pfx->withPassword(QString()));
    }
    static void TearDownTestSuite() {
        delete cert;
        delete pfx;
    }
    // The server comes before the settings because its address is one of them. Each test gets its
    // own server, so the counts of requests start from zero.
    void SetUp() override {
        tls = std::make_shared<ServerTls>();
        // The file has the same name in each test and is overwritten with the certificate of that
        // test's server.
        caFile = pfx->path(QStringLiteral("server-ca.pem"));
        tls->writeCertificate(caFile.toStdString());
        server = std::make_unique<LocalHttpServer>(
            [this](const SeenRequest&) {
                // The reply is written by answer() and read here when a request arrives, so both
                // take the mutex. The copy is made while the lock is still held.
                std::lock_guard lock(mutex);
                return reply;
            },
            tls);
        // Filled by position, so the values must follow the order of the fields in the struct; the
        // container made for the suite is the stored certificate.
        channelSettings = {kStateServiceChannelKind,
                           QStringLiteral("orv_e_arveldaja.p12"),
                           QString(),
                           QStringLiteral("P1"),
                           server->Url("/InvoiceService"),
                           *cert,
                           QString(),
                           QString()};
    }
    // One test shortens the timeouts for the whole process; the defaults are put back here even if
    // that test fails halfway.
    void TearDown() override { zq::util::setHttpTimeouts(zq::util::HttpTimeouts{}); }

    // Reads channelSettings at the moment of the call, so a test changes the settings first and
    // makes the channel afterwards. A new channel also starts without the flags and error texts of
    // an earlier one.
    std::unique_ptr<TdmEArveldaja> channel() {
        return std::make_unique<TdmEArveldaja>(channelSettings,
                                               InvoiceServiceSettings{QLatin1String(kNs), false, {}},
                                               zq::util::HttpTrust{caFile});
    }
    // The reply stays in force until the next call, so several requests in a row can get the same
    // one.
    void answer(const QByteArray& body, int status = 200) {
        std::lock_guard lock(mutex);
        reply = CannedReply{status, body, "Content-Type: text/xml; charset=utf-8\r\n"};
    }
    // Throws when nothing was sent, which fails the test with a clear message instead of reading
    // the end of an empty list.
    SentRequest last() const {
        const auto seen = server->Requests();
        if (seen.empty())
            throw std::runtime_error("no request");
        return ReadRequest(seen.back());
    }
    // Compared before and after a call to show that it stopped before sending.
    size_t sentCount() const { return server->Requests().size(); }

    // The request's transfer time as the signed text writes it; it has
    // whole seconds and is close to now.
    static QString TransferText(const SentRequest& r) {
        // The field and the signed text write the same moment differently, so the field is parsed
        // and written again in the signed form.
        const QString sent = r.field("transfer_datetime");
        EXPECT_FALSE(sent.contains(u'.')) << sent.toStdString();
        const std::optional<QDateTime> at = ReadServiceDateTime(sent);
        EXPECT_TRUE(at) << sent.toStdString();
        if (!at)
            return {};
        // The signature covers the time that was sent, so the exact second need not be known; a
        // minute leaves room for a slow machine.
        EXPECT_LE(std::abs(at->secsTo(QDateTime::currentDateTime())), 60);
        return SignedDateTimeText(*at);
    }
    // Static because the suite's set-up runs before any fixture object exists.
    static PfxMaker* pfx;
    static QByteArray* cert;
    std::shared_ptr<ServerTls> tls;
    QString caFile;
    std::unique_ptr<LocalHttpServer> server;
    std::mutex mutex;
    CannedReply reply;
    TEArveChannelSettings channelSettings;
};
PfxMaker* EArveldajaTest::pfx = nullptr;
QByteArray* EArveldajaTest::cert = nullptr;

TEST_F(EArveldajaTest, TheReceiverRegistryIsListedWithASignedRequest) {
    answer(
        Ok(QStringLiteral("GetClientsFullService"),
           "<clients><client><registry_code>10000001</registry_code><destination_provider_code>D1"
           "</destination_provider_code><real_provider_code>R1</real_provider_code></client><client>"
           "<registry_code>10000002</registry_code><destination_provider_code>D2</destination_provider_code>"
           "</client></clients>"));
    const auto ch = channel();
    // Starts with five entries so that the size of two below proves the list was replaced and not
    // added to.
    TClientsList clients(5);
    ASSERT_TRUE(ch->GetClients(clients));
    ASSERT_EQ(clients.size(), 2u);
    EXPECT_EQ(clients[0].RegistryCode, QStringLiteral("10000001"));
    EXPECT_EQ(clients[0].DestinationProviderCode, QStringLiteral("D1"));
    EXPECT_EQ(clients[0].RealProviderCode, QStringLiteral("R1"));
    // The second client came without this element, and the result is an empty text, not the value
    // of the client before it.
    EXPECT_EQ(clients[1].RealProviderCode, QString());

    const SentRequest r = last();
    EXPECT_EQ(r.operation, QStringLiteral("GetClientsFullService"));
    EXPECT_NE(r.headers.find("content-type: text/xml; charset=utf-8"), std::string::npos);
    // The SOAP 1.1 action is the operation's name, quoted (the server's
    // record of the headers is lower-cased).
    EXPECT_NE(r.headers.find("soapaction: \"getclientsfullservice\"\r\n"), std::string::npos) << r.headers;
    EXPECT_EQ(r.names, (QStringList{QStringLiteral("provider_code"), QStringLiteral("transfer_datetime"),
                                    QStringLiteral("signature")}));
    EXPECT_EQ(r.field("provider_code"), QStringLiteral("P1"));
    // A 2048-bit RSA signature has 256 bytes, and Base64 writes them in 86 groups of four
    // characters: 344, with no line breaks.
    EXPECT_EQ(r.field("signature").size(), 344);
    // The signed text here is the provider code and the transfer time joined by "#", for example
    // "P1#05.01.2024 14:03:09".
    EXPECT_TRUE(pfx->verifies((QStringLiteral("P1#") + TransferText(r)).toLatin1(), r.field("signature")));

    // An answer without a list is an empty one.
    answer(Ok(QStringLiteral("GetClientsFullService")));
    // The list still holds the two clients from before, so an answer without a list has to clear
    // it.
    ASSERT_TRUE(ch->GetClients(clients));
    EXPECT_TRUE(clients.empty());
}

TEST_F(EArveldajaTest, AnInvoiceIsForwardedWithItsPdfAndTheMarkedId) {
    answer(Ok(QStringLiteral("ForwardInvoiceService")));
    const auto ch = channel();
    const auto doc = zq::einvoice::LoadE_InvoiceFromXml(kInvoiceXml);
    const QByteArray pdf("%PDF-1.4 test");
    // Sending changes the caller's own document and not a copy, as the next checks show.
    ASSERT_TRUE(ch->SendInvoice(doc, pdf, QStringLiteral("arve.pdf"), QStringLiteral("DEST")));
    // The document keeps the version and the marked id.
    EXPECT_EQ(doc->Header()->Version(), QStringLiteral("1.2"));
    EXPECT_EQ(doc->Invoice()->Items(0)->invoiceId(), QStringLiteral("P1@A-1"));

    const SentRequest r = last();
    EXPECT_EQ(r.operation, QStringLiteral("ForwardInvoiceService"));
    // The whole list is compared, so a field that is added, dropped or moved fails the test.
    EXPECT_EQ(r.names,
              (QStringList{QStringLiteral("provider_code"), QStringLiteral("destination_provider_code"),
                           QStringLiteral("transfer_datetime"), QStringLiteral("sender_regcode"),
                           QStringLiteral("sender_name"), QStringLiteral("receiver_regcode"),
                           QStringLiteral("receiver_name"), QStringLiteral("sender_invoice_id"),
                           QStringLiteral("invoice_xml_file"), QStringLiteral("invoice_pdf_file"),
                           QStringLiteral("invoice_signature")}));
    EXPECT_EQ(r.field("destination_provider_code"), QStringLiteral("DEST"));
    EXPECT_EQ(r.field("sender_regcode"), QStringLiteral("12345678"));
    EXPECT_EQ(r.field("sender_name"), QStringLiteral("Müüja OÜ"));
    EXPECT_EQ(r.field("receiver_regcode"), QStringLiteral("87654321"));
    // The name is unescaped when the invoice is read and escaped again when the request is
    // written; an "&amp;amp;" on the way would show up here.
    EXPECT_EQ(r.field("receiver_name"), QStringLiteral("Ostja & Poeg AS"));
    EXPECT_EQ(r.field("sender_invoice_id"), QStringLiteral("P1@A-1"));
    EXPECT_EQ(QByteArray::fromBase64(r.field("invoice_pdf_file").toLatin1()), pdf);
    const auto sentDoc =
        zq::einvoice::LoadE_InvoiceFromXml(QByteArray::fromBase64(r.field("invoice_xml_file").toLatin1()));
    ASSERT_TRUE(sentDoc);
    EXPECT_EQ(sentDoc->Header()->Version(), QStringLiteral("1.2"));
    EXPECT_EQ(sentDoc->Invoice()->Items(0)->invoiceId(), QStringLiteral("P1@A-1"));
    // The PDF travels in a field of its own and must not be embedded in the invoice XML as well.
    EXPECT_FALSE(sentDoc->Invoice()->Items(0)->HasChildNode(QStringLiteral("AttachmentFile")));
    // The two files enter the signed text in their Base64 form exactly as sent, not as decoded
    // bytes, so a change in how they are encoded would change the signature too.
    const QString text = QStringLiteral("P1#") + TransferText(r) + u'#' + r.field("invoice_xml_file") + u'#' +
                         r.field("invoice_pdf_file");
    EXPECT_TRUE(pfx->verifies(text.toLatin1(), r.field("invoice_signature")));

    // Without a PDF the field is empty and the signed text ends with "#";
    // an id marked before stays as it is.
    ASSERT_TRUE(ch->SendInvoice(doc, QByteArray(), QString(), QStringLiteral("DEST")));
    const SentRequest second = last();
    EXPECT_EQ(second.field("invoice_pdf_file"), QString());
    EXPECT_EQ(second.field("sender_invoice_id"), QStringLiteral("P1@A-1"));
    // The last "#" stays although nothing follows it: the empty PDF still counts as a part.
    const QString text2 =
        QStringLiteral("P1#") + TransferText(second) + u'#' + second.field("invoice_xml_file") + u'#';
    EXPECT_TRUE(pfx->verifies(text2.toLatin1(), second.field("invoice_signature")));
}

TEST_F(EArveldajaTest, TheSenderWithoutContractAsksForOneAndOtherRefusalsAreRaised) {
    const auto ch = channel();
    answer(Answer(QStringLiteral("ForwardInvoiceService"),
                  "<status>NOK</status><message>" +
                      SenderWithoutContractText(QStringLiteral("12345678")).toUtf8() + "</message>"));
    // This one refusal returns false with flags set instead of raising an error, so the caller can
    // offer a contract.
    EXPECT_FALSE(
        ch->SendInvoice(zq::einvoice::LoadE_InvoiceFromXml(kInvoiceXml), {}, {}, QStringLiteral("D")));
    EXPECT_TRUE(ch->NeedsContract);
    EXPECT_TRUE(ch->ConnectionFailed);
    EXPECT_EQ(ch->LastErrorText, SenderWithoutContractText(QStringLiteral("12345678")));

    // A new channel, because the flags on the first one are already set and would hide a wrong
    // result.
    const auto other = channel();
    // The same sentence with a registry code other than the seller's: the match is on the whole
    // text with the sender's own code, not on the wording alone.
    const QString otherCode = SenderWithoutContractText(QStringLiteral("99999999"));
    answer(Answer(QStringLiteral("ForwardInvoiceService"),
                  "<status>NOK</status><message>" + otherCode.toUtf8() + "</message>"));
    EXPECT_EQ(ErrorOf([&] {
                  other->SendInvoice(zq::einvoice::LoadE_InvoiceFromXml(kInvoiceXml), {}, {},
                                     QStringLiteral("D"));
              }),
              otherCode.toStdString());
    EXPECT_FALSE(other->NeedsContract);

    // A registry code that is no number stops before anything is sent.
    const size_t before = sentCount();
    auto bad = zq::einvoice::LoadE_InvoiceFromXml(kInvoiceXml);
    bad->Invoice()->Items(0)->Set_regNumber(QStringLiteral("EE-87"));
    // The codes are checked before the request is made, so the caller gets an exception and the
    // server sees nothing.
    EXPECT_THROW(other->SendInvoice(bad, {}, {}, QStringLiteral("D")), zq::util::EZQError);
    EXPECT_EQ(sentCount(), before);
}

TEST_F(EArveldajaTest, OnlyTheExactStatusOkIsSuccess) {
    const auto ch = channel();
    TClientsList list;
    TMyInvoiceList invoices;
    // Needed only because CreateContract takes it by reference; its value is not checked here.
    bool active = true;
    // One call for each operation that reads a status. The status query is left out, as it has
    // none and is tested apart.
    const struct {
        QString operation;
        std::function<void()> call;
    } cases[] = {
        {QStringLiteral("GetClientsFullService"), [&] { ch->GetClients(list); }},
        {QStringLiteral("GetInvoiceListService"),
         [&] { ch->GetInvoiceList(QDateTime::currentDateTime(), invoices); }},
        {QStringLiteral("GetProviderContractsService_v1"), [&] { ch->GetProviderContracts(list); }},
        {QStringLiteral("CreateForwardingContractService"),
         [&] { ch->CreateContract(QStringLiteral("10000001"), true, true, active); }},
        {QStringLiteral("TerminateForwardingContractService"),
         [&] { ch->TerminateContract(QStringLiteral("10000001")); }},
        {QStringLiteral("ForwardInvoiceService"),
         [&] {
             ch->SendInvoice(zq::einvoice::LoadE_InvoiceFromXml(kInvoiceXml), {}, {}, QStringLiteral("D"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation.toStdString());
        // The status is lower-case and the answer is otherwise well formed, so only an exact
        // comparison with "OK" turns it into an error. The service's message then becomes the text
        // of the exception.
        answer(Answer(c.operation, "<status>ok</status><message>Päring on vigane</message>"));
        EXPECT_EQ(ErrorOf(c.call), "Päring on vigane");
    }
}

TEST_F(EArveldajaTest, NewInvoicesAreListedFromTheSecondAfterTheLastFetch) {
    const auto ch = channel();
    answer(Ok(QStringLiteral("GetInvoiceListService"),
              "<invoices><invoice><invoice_id>9876543210123</invoice_id></invoice><invoice><invoice_id>42"
              "</invoice_id></invoice></invoices>"));
    // An empty position falls back to a fixed start. A stored one moves on by a second, so
    // 10:00:00 asks from 10:00:01 and the last invoice is not listed again; a date alone counts as
    // midnight and gives 00:00:01.
    const struct {
        QString position;
        QDateTime from;
    } cases[] = {
        {QString(), QDateTime(QDate(2019, 4, 30), QTime(19, 24, 29))},
        {QStringLiteral("2024-01-05 10:00:00"), QDateTime(QDate(2024, 1, 5), QTime(10, 0, 1))},
        {QStringLiteral("2024-01-05"), QDateTime(QDate(2024, 1, 5), QTime(0, 0, 1))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position.toStdString());
        TMyInvoiceList invoices;
        QString next = QStringLiteral("unchanged");
        ASSERT_TRUE(ch->GetNewInvoices(c.position, invoices, next));
        // The channel does not work out a new position; the caller's value stays as it was.
        EXPECT_EQ(next, QStringLiteral("unchanged"));
        ASSERT_EQ(invoices.size(), 2u);
        // The id is larger than 32 bits can hold (4294967295), so it must be kept as text or in a
        // wide type.
        EXPECT_EQ(invoices[0].DocumentId, QStringLiteral("9876543210123"));
        EXPECT_EQ(invoices[1].DocumentId, QStringLiteral("42"));
        // The list gives ids only; the document itself is fetched one by one with GetInvoice.
        EXPECT_FALSE(invoices[0].Invoice);
        const SentRequest r = last();
        EXPECT_EQ(r.names, (QStringList{QStringLiteral("provider_code"), QStringLiteral("from_datetime"),
                                        QStringLiteral("transfer_datetime"), QStringLiteral("signature")}));
        EXPECT_EQ(ReadServiceDateTime(r.field("from_datetime")), c.from);
        // The order differs from the request: the fields put the start before the transfer time,
        // while the signed text has the transfer time first.
        const QString text = QStringLiteral("P1#") + TransferText(r) + u'#' + SignedDateTimeText(c.from);
        EXPECT_TRUE(pfx->verifies(text.toLatin1(), r.field("signature")));
    }
    TMyInvoiceList invoices;
    QString next;
    const size_t before = sentCount();
    // A position that is no date is an error and does not fall back to the fixed start, which
    // would list everything again.
    EXPECT_THROW(ch->GetNewInvoices(QStringLiteral("eile"), invoices, next), zq::util::EZQError);
    // An invalid start time is stopped in the same way, before a request is made.
    EXPECT_THROW(ch->GetInvoiceList(QDateTime(), invoices), zq::util::EZQError);
    EXPECT_EQ(sentCount(), before);
    // The fraction of a second of the start is not sent.
    ASSERT_TRUE(ch->GetInvoiceList(QDateTime(QDate(2024, 2, 1), QTime(8, 0, 0, 999)), invoices));
    // 08:00:00.999 goes out as 08:00:00: the fraction is cut off and not rounded up, so nothing
    // from that second is missed.
    EXPECT_EQ(ReadServiceDateTime(last().field("from_datetime")), QDateTime(QDate(2024, 2, 1), QTime(8, 0)));
    answer(Ok(QStringLiteral("GetInvoiceListService")));
    ASSERT_TRUE(ch->GetInvoiceList(QDateTime::currentDateTime(), invoices));
    // The two invoices from the call before must be gone.
    EXPECT_TRUE(invoices.empty());
}

TEST_F(EArveldajaTest, AReceivedInvoiceIsFetchedWithItsPdf) {
    const auto ch = channel();
    const QByteArray pdf("%PDF-1.4 saadud");
    answer(
        Ok(QStringLiteral("GetInvoiceService"),
           "<invoice><sender_regcode>EE12345678</sender_regcode><receiver_regcode>87654321</receiver_regcode>"
           "<invoice_xml_file>" +
               kInvoiceXml.toBase64() + "</invoice_xml_file><invoice_pdf_file>" + pdf.toBase64() +
               "</invoice_pdf_file><received_datetime>2024-01-05T12:30:00+05:00"
               "</received_datetime></invoice>"));
    TMyInvoiceListItem item;
    item.DocumentId = QStringLiteral("9876543210123");
    // The item begins with a document of its own, so the id "A-1" read below shows that the
    // fetched one took its place.
    item.Invoice = zq::einvoice::NewE_Invoice();
    ASSERT_TRUE(ch->GetInvoice(item));
    const SentRequest r = last();
    // This request starts with the invoice id, unlike most of the others, which start with the
    // provider code.
    EXPECT_EQ(r.names.first(), QStringLiteral("invoice_id"));
    EXPECT_EQ(r.field("invoice_id"), QStringLiteral("9876543210123"));
    // The id is signed last, after the transfer time, although it is the first field of the
    // request.
    EXPECT_TRUE(
        pfx->verifies((QStringLiteral("P1#") + TransferText(r) + QStringLiteral("#9876543210123")).toLatin1(),
                      r.field("signature")));
    // The code is passed on as the service wrote it, with its "EE", without the check for digits
    // that sending makes.
    EXPECT_EQ(item.SenderRegCode, QStringLiteral("EE12345678"));
    EXPECT_EQ(item.ReceiverRegCode, QStringLiteral("87654321"));
    // 12:30 at +05:00 is 07:30 UTC; the result is that moment in the machine's local time, so the
    // test holds in any time zone.
    EXPECT_EQ(item.Received, QDateTime(QDate(2024, 1, 5), QTime(12, 30), QTimeZone(5 * 3600)).toLocalTime());
    ASSERT_TRUE(item.Invoice);
    EXPECT_EQ(item.Invoice->Invoice()->Items(0)->invoiceId(), QStringLiteral("A-1"));
    EXPECT_EQ(item.Attachment, pdf);

    // No PDF gives no bytes; an id that is no number sends nothing.
    answer(Ok(QStringLiteral("GetInvoiceService"),
              "<invoice><sender_regcode>1</sender_regcode><receiver_regcode>2"
              "</receiver_regcode><invoice_xml_file>" +
                  kInvoiceXml.toBase64() + "</invoice_xml_file></invoice>"));
    ASSERT_TRUE(ch->GetInvoice(item));
    // The same item is used again, so the PDF and the time from the fetch before have to be
    // cleared and not left standing.
    EXPECT_TRUE(item.Attachment.isEmpty());
    EXPECT_TRUE(item.Received.isNull());

    // A file wrapped over lines reads; one that is no Base64 is refused.
    QByteArray wrapped = kInvoiceXml.toBase64();
    // Breaks after every 76 characters. The step is 78 because each break adds two characters
    // itself: the first goes in at 76, the next at 154.
    for (qsizetype i = 76; i < wrapped.size(); i += 78)
        wrapped.insert(i, "\r\n");
    answer(Ok(QStringLiteral("GetInvoiceService"),
              "<invoice><receiver_regcode>2</receiver_regcode><invoice_xml_file>" + wrapped +
                  "</invoice_xml_file><invoice_pdf_file>%%%"
                  "</invoice_pdf_file></invoice>"));
    // The invoice file in this answer is good, and the next answer repeats it without the PDF
    // field and is accepted; so the error comes from the "%%%" alone.
    EXPECT_THROW(ch->GetInvoice(item), ESoapReplyError);
    answer(Ok(QStringLiteral("GetInvoiceService"),
              "<invoice><receiver_regcode>2</receiver_regcode><invoice_xml_file>" + wrapped +
                  "</invoice_xml_file></invoice>"));
    ASSERT_TRUE(ch->GetInvoice(item));
    EXPECT_EQ(item.Invoice->Invoice()->Items(0)->sellerRegnumber(), QStringLiteral("12345678"));
    const size_t before = sentCount();
    // Partly a number is still not a number: reading only the leading "12" would ask for another
    // invoice.
    item.DocumentId = QStringLiteral("12a");
    EXPECT_THROW(ch->GetInvoice(item), zq::util::EZQError);
    EXPECT_EQ(sentCount(), before);

    // An invoice file that is no e-invoice, or carries a DTD, is refused.
    item.DocumentId = QStringLiteral("1");
    // Both files are well-formed XML and valid Base64, so they get past the earlier checks; the
    // first fails on its root element, the second on its DTD, before the entity could be used.
    for (const QByteArray& xml :
         {QByteArray("<Other/>"), QByteArray("<!DOCTYPE E_Invoice [<!ENTITY x \"y\">]>"
                                             "<E_Invoice>&x;</E_Invoice>")}) {
        answer(Ok(QStringLiteral("GetInvoiceService"),
                  "<invoice><receiver_regcode>2</receiver_regcode><invoice_xml_file>" + xml.toBase64() +
                      "</invoice_xml_file></invoice>"));
        EXPECT_THROW(ch->GetInvoice(item), zq::util::EZQError);
    }
}

TEST_F(EArveldajaTest, ContractsAreCreatedForSendingOnlyOrBothAndEnded) {
    const auto ch = channel();
    answer(Ok(QStringLiteral("CreateForwardingContractService")));
    for (const bool receiving : {false, true}) {
        SCOPED_TRACE(receiving);
        bool active = true;
        // Set by hand to show that a successful call clears a failure left from an earlier one.
        ch->ConnectionFailed = true;
        ASSERT_TRUE(ch->CreateContract(QStringLiteral("10000001"), true, receiving, active));
        EXPECT_TRUE(active); // not learnt, so left as given
        EXPECT_FALSE(ch->ConnectionFailed);
        const SentRequest r = last();
        EXPECT_EQ(r.operation, QStringLiteral("CreateForwardingContractService"));
        EXPECT_EQ(r.field("forwarder_regcode"), QStringLiteral("10000001"));
        // For both directions the field is left out altogether, not sent as "false".
        EXPECT_EQ(r.has("only_send_einvoice"), !receiving);
        if (!receiving) {
            EXPECT_EQ(r.field("only_send_einvoice"), QStringLiteral("true"));
            EXPECT_EQ(r.names.last(), QStringLiteral("only_send_einvoice"));
        }
        // The signed text ends with the registry code in both cases; the choice of sending only is
        // not part of it.
        EXPECT_TRUE(
            pfx->verifies((QStringLiteral("P1#") + TransferText(r) + QStringLiteral("#10000001")).toLatin1(),
                          r.field("signature")));
    }

    // A contract that the service does not find counts as ended, since nothing is left to end. The
    // message is compared exactly: with a small first letter it is an ordinary refusal and is
    // raised with its text.
    const struct {
        QByteArray status;
        QByteArray message;
        bool ends;
    } ends[] = {
        {"OK", "", true},
        {"NOK", "Lepingut ei leitud!", true},
        {"NOK", "Lepingut ei saa lõpetada", false},
        {"NOK", "lepingut ei leitud!", false},
    };
    for (const auto& c : ends) {
        SCOPED_TRACE(c.message.toStdString());
        answer(Answer(QStringLiteral("TerminateForwardingContractService"),
                      "<status>" + c.status + "</status><message>" + c.message + "</message>"));
        if (c.ends) {
            EXPECT_TRUE(ch->TerminateContract(QStringLiteral("10000001")));
        } else {
            EXPECT_EQ(ErrorOf([&] { ch->TerminateContract(QStringLiteral("10000001")); }),
                      c.message.toStdString());
        }
        // Read after both outcomes, because a refused request was signed and sent in the same way.
        const SentRequest r = last();
        EXPECT_EQ(r.operation, QStringLiteral("TerminateForwardingContractService"));
        EXPECT_TRUE(
            pfx->verifies((QStringLiteral("P1#") + TransferText(r) + QStringLiteral("#10000001")).toLatin1(),
                          r.field("signature")));
    }
}

TEST_F(EArveldajaTest, ProviderContractsGiveTheirDirectionsAndDates) {
    const auto ch = channel();
    answer(Ok(QStringLiteral("GetProviderContractsService_v1"),
              "<contracts><contract><registry_code>1</registry_code><contract_type>FORWARDING</contract_type>"
              "<start_date>2023-02-01</start_date></contract><contract><registry_code>2</registry_code>"
              "<contract_type>ROAMING</contract_type><start_date>2023-03-01</start_date><end_date>2024-12-31"
              "</end_date></contract><contract><registry_code>3</registry_code><contract_type>OTHER"
              "</contract_type></contract></contracts>"));
    TClientsList contracts;
    ASSERT_TRUE(ch->GetProviderContracts(contracts));
    ASSERT_EQ(contracts.size(), 3u);
    // FORWARDING covers sending only, ROAMING covers both directions, and an unknown type such as
    // OTHER gives neither but still stays in the list.
    EXPECT_TRUE(contracts[0].SendingEnabled);
    EXPECT_FALSE(contracts[0].ReceivingEnabled);
    EXPECT_EQ(contracts[0].ValidFrom, QDateTime(QDate(2023, 2, 1), QTime(0, 0)));
    // A missing end date stays null, which callers must tell apart from a date; the same holds for
    // the start date of the third contract.
    EXPECT_TRUE(contracts[0].ValidTo.isNull());
    EXPECT_TRUE(contracts[1].SendingEnabled && contracts[1].ReceivingEnabled);
    EXPECT_EQ(contracts[1].ValidTo, QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    EXPECT_FALSE(contracts[2].SendingEnabled || contracts[2].ReceivingEnabled);
    EXPECT_TRUE(contracts[2].ValidFrom.isNull());
    EXPECT_TRUE(contracts[2].DestinationProviderCode.isEmpty());
    const SentRequest r = last();
    // Signed like the request for the receiver registry: provider code and transfer time, nothing
    // more.
    EXPECT_TRUE(pfx->verifies((QStringLiteral("P1#") + TransferText(r)).toLatin1(), r.field("signature")));
    answer(Ok(QStringLiteral("GetProviderContractsService_v1")));
    ASSERT_TRUE(ch->GetProviderContracts(contracts));
    EXPECT_TRUE(contracts.empty());
}

TEST_F(EArveldajaTest, TheStatusQueryIsUnsignedAndGivesTheStatusAsItCame) {
    const auto ch = channel();
    // There is no status element in this answer, and the call still succeeds: the check for "OK"
    // does not apply to this operation.
    answer(Answer(QStringLiteral("GetInvoiceStatusService"), "<status_code>DELIVERED</status_code>"));
    EXPECT_EQ(ch->GetInvoiceStatus(QStringLiteral("P1@A-1"), QStringLiteral("12345678")),
              QStringLiteral("DELIVERED"));
    const SentRequest r = last();
    // Neither a transfer time nor a signature is sent here, so this list has to stay at three
    // fields.
    EXPECT_EQ(r.names, (QStringList{QStringLiteral("provider_code"), QStringLiteral("sender_regcode"),
                                    QStringLiteral("sender_invoice_id")}));
    EXPECT_EQ(r.field("sender_invoice_id"), QStringLiteral("P1@A-1"));
    answer(Answer(QStringLiteral("GetInvoiceStatusService"), ""));
    EXPECT_EQ(ch->GetInvoiceStatus(QStringLiteral("P1@A-1"), QStringLiteral("12345678")), QString());
    answer("<html>Gone</html>", 410);
    EXPECT_EQ(ch->GetInvoiceStatus(QStringLiteral("P1@A-1"), QStringLiteral("12345678")), QString());
    // An empty result means either that the service gave no status or that the request failed; the
    // error code is what tells them apart.
    EXPECT_EQ(ch->LastErrorCode, QStringLiteral("410"));
}

TEST_F(EArveldajaTest, HttpErrorsAndAClosedPortAreFailuresAndFaultsAreRaised) {
    TClientsList list;
    for (const int status : {403, 404, 410}) {
        SCOPED_TRACE(status);
        answer("<html><body>Ei</body></html>", status);
        // Made anew for each status, so the flags checked below do not come from the round before.
        const auto ch = channel();
        EXPECT_FALSE(ch->GetProviderContracts(list));
        EXPECT_EQ(ch->LastErrorCode, QString::number(status));
        EXPECT_EQ(ch->LastErrorText, QStringLiteral("Server vastas veaga HTTP %1").arg(status));
        // Only sending an invoice and creating a contract set this flag on an HTTP error; a
        // listing reports it by its return value and the error texts alone.
        EXPECT_FALSE(ch->ConnectionFailed);
        EXPECT_FALSE(
            ch->SendInvoice(zq::einvoice::LoadE_InvoiceFromXml(kInvoiceXml), {}, {}, QStringLiteral("D")));
        EXPECT_TRUE(ch->ConnectionFailed);
        EXPECT_FALSE(ch->NeedsContract);
        bool active = false;
        // The failed sending has just set the flag, so it is cleared by hand to show that
        // CreateContract sets it itself.
        ch->ConnectionFailed = false;
        EXPECT_FALSE(ch->CreateContract(QStringLiteral("1"), true, true, active));
        EXPECT_TRUE(ch->ConnectionFailed);
    }

    // A fault of the service, with status 500 as services send it, or 200.
    for (const int status : {500, 200}) {
        // The fault is recognised by the body and not by the status: even with 500 it must arrive
        // as a fault and not as a plain HTTP error.
        SCOPED_TRACE(status);
        answer(
            "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
            "<faultcode>ns0:70</faultcode><faultstring>Vigane allkiri</faultstring></soap:Fault></soap:Body>"
            "</soap:Envelope>",
            status);
        const auto ch = channel();
        // Caught by hand and not with a throw macro because the code and the text of the fault are
        // checked too.
        try {
            ch->GetClients(list);
            ADD_FAILURE() << "no fault raised";
        } catch (const ESoapFault& e) {
            EXPECT_EQ(e.faultCode(), QStringLiteral("ns0:70"));
            EXPECT_EQ(e.message(), QStringLiteral("Vigane allkiri"));
        }
        // A fault is reported by the exception alone; the HTTP status 500 is not left behind as an
        // error code.
        EXPECT_TRUE(ch->LastErrorCode.isEmpty());
    }

    // An answer that is not the operation's is raised too.
    answer("<html>OK</html>");
    // The page is well-formed XML with status 200, so it fails only because it is not an envelope
    // with the expected response.
    EXPECT_THROW(channel()->GetClients(list), ESoapReplyError);

    // Nobody listening, and a server whose certificate is not trusted.
    zq::util::setHttpTimeouts(zq::util::HttpTimeouts{2000, 3000});
    // Changed before channel() is called, as the channel takes its settings when it is made.
    channelSettings.url = QStringLiteral("https://127.0.0.1:%1/InvoiceService").arg(closedPort());
    const auto closed = channel();
    EXPECT_FALSE(
        closed->SendInvoice(zq::einvoice::LoadE_InvoiceFromXml(kInvoiceXml), {}, {}, QStringLiteral("D")));
    EXPECT_TRUE(closed->ConnectionFailed);
    // Without an HTTP answer there is no status to report, so only the text describes the failure.
    EXPECT_TRUE(closed->LastErrorCode.isEmpty());
    EXPECT_FALSE(closed->LastErrorText.isEmpty());
    EXPECT_EQ(closed->GetInvoiceStatus(QStringLiteral("x"), QStringLiteral("1")), QString());

    channelSettings.url = server->Url("/InvoiceService");
    const size_t before = sentCount();
    // Made directly because channel() always trusts the server's own certificate. The file given
    // here is the signing certificate, which did not issue the server's, so the connection fails
    // before a request is sent.
    TdmEArveldaja untrusting(channelSettings, InvoiceServiceSettings{QLatin1String(kNs), false, {}},
                             zq::util::HttpTrust{pfx->path(QStringLiteral("cert.pem"))});
    EXPECT_FALSE(untrusting.GetClients(list));
    EXPECT_FALSE(untrusting.LastErrorText.isEmpty());
    EXPECT_EQ(sentCount(), before);
}

// The signed requests and the company's phrase go only over https: an
// address in the clear is refused before anything is sent, even to this machine.
TEST_F(EArveldajaTest, AnAddressInTheClearIsRefused) {
    // It would answer 200, so the count of connections below shows that the channel stopped by
    // itself and did not fail against the server.
    LocalHttpServer plain([](const SeenRequest&) { return CannedReply{200, "<x/>"}; });
    channelSettings.url = plain.Url("/InvoiceService");
    TClientsList list;
    const auto ch = channel();
    // Reported as a failed call with a text, not as an exception, like other connection failures.
    EXPECT_FALSE(ch->GetClients(list));
    EXPECT_TRUE(ch->LastErrorText.contains(QStringLiteral("oodatakse https-aadressi")))
        << ch->LastErrorText.toStdString();
    EXPECT_EQ(plain.Connections(), 0);
}

TEST_F(EArveldajaTest, TheCertificateComesOnlyFromTheSettings) {
    answer(Ok(QStringLiteral("GetClientsFullService")));
    TClientsList list;
    // No stored certificate: the file without a password in the program's
    // folder is not read in its place, and nothing is sent.
    const QString besideProgram =
        QCoreApplication::applicationDirPath() + QStringLiteral("/orv_e_arveldaja.p12");
    {
        QFile f(besideProgram);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The same container signs in the other tests, so if it were read from here the request
        // would succeed and the count below would not be zero.
        f.write(*cert);
    }
    // Resets the value to "not set", which is different from a container that is present but
    // empty.
    channelSettings.certStream.reset();
    const std::string error = ErrorOf([&] { channel()->GetClients(list); });
    // Removed right after the call and before the checks, so that it does not stay beside the
    // program for later tests.
    QFile::remove(besideProgram);
    EXPECT_TRUE(error.starts_with("E-arveldaja sertifikaat")) << error;
    EXPECT_EQ(sentCount(), 0u);

    // A protected certificate with its password signs; without it the
    // signer's error stops the request.
    channelSettings.certStream = pfx->withPassword(QStringLiteral("parool"));
    channelSettings.certPassword = QStringLiteral("parool");
    // A new channel is made for each call, as the certificate and password come from the settings
    // at that time.
    EXPECT_TRUE(channel()->GetClients(list));
    EXPECT_EQ(sentCount(), 1u);
    channelSettings.certPassword.clear();
    // The container is still there but its password is not, so the error comes from opening it;
    // the count stays at one because signing comes before sending.
    EXPECT_TRUE(ErrorOf([&] { channel()->GetClients(list); }).starts_with("PFXImportCertStore err 0x"));
    EXPECT_EQ(sentCount(), 1u);
}

TEST_F(EArveldajaTest, TheFactoryMakesTheChannelOfKindFour) {
    TEArveChannelFactory factory;
    RegisterStateServiceChannel(factory, InvoiceServiceSettings{QLatin1String(kNs), false, {}},
                                zq::util::HttpTrust{caFile});
    ASSERT_TRUE(factory.Has(kStateServiceChannelKind));
    const std::unique_ptr<TdmEArveExchangeBase> ch = factory.Create(channelSettings);
    // The factory returns the base type, so the cast is what proves which channel was made for the
    // kind.
    ASSERT_TRUE(dynamic_cast<TdmEArveldaja*>(ch.get()));
    EXPECT_EQ(ch->OurProviderCode, QStringLiteral("P1"));
    // Matches the sending test, where the PDF has its own field and is not placed inside the XML.
    EXPECT_FALSE(ch->EmbedAttachments());
    answer(Ok(QStringLiteral("GetClientsFullService")));
    TClientsList list;
    // A whole call shows that the namespace and the trusted certificate given at registration
    // reach the channel.
    EXPECT_TRUE(ch->GetClients(list));
}

TEST(EArveldajaTexts, SignedTextsWriteDateTimesTheServicesWay) {
    // Day and month come first and are padded to two digits, 5 January 2024 as "05.01.2024". The
    // service signs over the same text, so any other form would break each signature that holds a
    // time.
    EXPECT_EQ(QStringLiteral("P1#") + SignedDateTimeText(QDateTime(QDate(2024, 1, 5), QTime(14, 3, 9))),
              QStringLiteral("P1#05.01.2024 14:03:09"));
    // The refusal is recognised by comparing with this sentence, so a changed letter would turn
    // the offer of a contract into an ordinary error.
    EXPECT_EQ(
        SenderWithoutContractText(QStringLiteral("123")),
        QStringLiteral("Ettevõtja registrikoodiga 123 ei ole lubatud antud teenuse kaudu arveid saata."));
}

} // namespace
} // namespace zq::test
