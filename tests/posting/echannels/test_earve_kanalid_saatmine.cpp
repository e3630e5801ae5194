// The e-invoice sending as the warehouse program wires it: the demo
// company's confirmed sales invoice goes through the start-up's channel
// registry to local HTTPS fakes of the e-invoice centre, the REST operator
// and the state service, with the secrets stored protected by the
// installation's key.
// A request that arrived is logged as sent; a refusal or a failed exchange
// leaves nothing marked as sent.
#include "core/util/edisecret.h"
#include "core/util/http.h"
#include "core/util/xml_loader.h"
#include "posting/echannels/earveldajacert.h"
#include "posting/echannels_operators/dmbillberry.h"
#include "posting/echannels_setup/earve_channels.h"
#include "posting/einvoice/earveseaded.h"
#include "tests/posting/echannels_state/pfx_maker.h"
#include "tests/posting/einvoice/earve_send_fixture.h"
#include "tests/support/error_of.h"
#include "tests/support/operator_server.h"

namespace zq::test {
namespace {

using namespace zq::einvoice;

// Both constants are whole header lines with their closing CRLF, and a test passes one as the
// third part of the answer it gives the fake server.
const QByteArray kXml = "Content-Type: text/xml; charset=utf-8\r\n";
const QByteArray kInvoiceJson = "Content-Type: application/vnd.billberry.invoice+json; v=1\r\n";

// Builds the centre's SOAP reply around one code and one message. In the tests below code 0 is an
// accepted invoice and any other code a refusal: centreAnswer(4, "Ostja puudub") must surface as
// "Ostja puudub (EInvoiceResponse ErrorCode=4)". The message is pasted in without escaping, so it
// has to be plain text that is valid inside XML.
QByteArray centreAnswer(int code, const char* message) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope "
                      "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:e=\"urn:test-erp\">"
                      "<soap:Body><e:EInvoiceResponse><e:ErrorCode>") +
           QByteArray::number(code) + "</e:ErrorCode><e:Message>" + message +
           "</e:Message></e:EInvoiceResponse></soap:Body></soap:Envelope>";
}

// Common ground of the sending tests: the demo invoice, a fake server and helpers that write
// settings and read the log. It makes no channels itself, because each derived fixture or test
// must store its own settings first and then call startChannels.
class EChannelSendTest : public EArveSendTest {
protected:
    // The base fixture goes first, since the steps after it use its folder and its company
    // database.
    void SetUp() override {
        EArveSendTest::SetUp();
        QDir().mkpath(eFolder());
        // The timeouts are set by a free function and not on an object of this fixture, so they
        // would stay in force for later tests if TearDown did not put the defaults back.
        zq::util::setHttpTimeouts({2000, 5000});
        // One path serves both protect() and makeEArveChannels. That shared path is what lets the
        // channels open the secrets the tests have stored.
        iniPath = folder.file(QStringLiteral("varuna.ini"));
        // The id is looked up by the document number. When no row is found the value converts to
        // 0, which the check below catches before any test sends document 0.
        demoId = selectAsOwner(sysFirma, QStringLiteral("SELECT L_DOK_HEAD_ID FROM L_DOK_HEAD WHERE "
                                                        "DOK_TYYP_KOOD = 'MYA' AND DOK_TEG_NR = 'A-1001'"))
                     .toInt();
        ASSERT_GT(demoId, 0);
        // Every later check of demoSent() relies on this starting point: a mark left from before
        // would make a failed sending look like a success.
        ASSERT_TRUE(GetEArveSaadetud(*trFirma(), demoId) == std::nullopt) << "the demo invoice is unsent";
    }
    void TearDown() override {
        // The channels were built on the base fixture's dm, so they are released before the base
        // tears its things down.
        made.reset();
        zq::util::setHttpTimeouts(zq::util::HttpTimeouts{});
        EArveSendTest::TearDown();
    }
    // Gives a new read-only transaction on each call, so a check sees what the sending has
    // committed by then. It is returned unstarted, and demoLog starts it itself. Used as
    // *trFirma() inside a call, the transaction lives until the end of that full expression.
    std::unique_ptr<zq::db::Transaction> trFirma() {
        return std::make_unique<zq::db::Transaction>(sysFirma,
                                                     zq::db::TransactionOptions::readCommittedReadOnly());
    }
    // The program's channels, made as the start-up makes them once the
    // settings are in place; they trust the fake's certificate.
    void startChannels() {
        // made owns the channels, while channels is only a plain pointer into it and is valid no
        // longer than made. Calling this again replaces both.
        made = zq::echannels::makeEArveChannels(*dm, iniPath, server.caFile());
        channels = made->dmEArveldajaBase.get();
    }
    // Makes the stored form of a secret. The protector is created for the same ini file that the
    // channels are given, so a value protected here can be opened there.
    QString protect(const QString& clear) const {
        return zq::util::TEdiSecretProtector::forIniFile(iniPath).Protect(clear);
    }
    // Writes to the company's own database with a plain INSERT, so a test sets each name once.
    // setGeneralParam writes to the central database and may overwrite.
    void setCompanyParam(const QString& name, const QString& value) {
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) VALUES (:N, :V)")},
            {{QStringLiteral("N"), name}, {QStringLiteral("V"), value}});
    }
    // The receiver of the demo invoice gets an e-invoice mailbox.
    void demoBuyerHasAMailbox() {
        // The buyer's registry code is read from the invoice's partner and not written down here,
        // so the mailbox always belongs to whoever the demo invoice is addressed to.
        const QString buyer =
            selectAsOwner(sysFirma,
                          QStringLiteral("SELECT P.REGNR FROM L_DOK_HEAD H JOIN PARTNER P ON "
                                         "P.PART_ID = H.PART_ID WHERE H.L_DOK_HEAD_ID = :ID"),
                          {{QStringLiteral("ID"), demoId}})
                .toString()
                .trimmed();
        // An empty code would register a mailbox for nobody, and the tests would then fail far
        // from the cause.
        ASSERT_FALSE(buyer.isEmpty());
        // Both provider codes are SAAJA. The state service test expects to find this value again
        // as destination_provider_code in the request.
        execAsOwner(
            sysCentral,
            {QStringLiteral("INSERT INTO E_ARVE_VASTUVOTJAD (REGISTRY_CODE, DESTINATION_PROVIDER_CODE, "
                            "REAL_PROVIDER_CODE) VALUES (:R, 'SAAJA', 'SAAJA')")},
            {{QStringLiteral("R"), buyer}});
    }
    // Matching on PARAM_NAME updates a parameter that is already there and inserts it otherwise,
    // with a fresh id from the generator. Only the text column is written, so a blob value needs
    // its own statement.
    void setGeneralParam(const QString& name, const QString& value) {
        execAsOwner(
            sysCentral,
            {QStringLiteral("UPDATE OR INSERT INTO YLD_PARAMS (YLD_PARAM_ID, PARAM_NAME, PARAM_STR_VALUE) "
                            "VALUES (GEN_ID(GEN_YLD_PARAMS_ID, 1), :N, :V) MATCHING (PARAM_NAME)")},
            {{QStringLiteral("N"), name}, {QStringLiteral("V"), value}});
    }
    // The log rows of the demo invoice: action, status, explanation.
    QStringList demoLog() {
        QStringList out;
        auto tr = trFirma();
        tr->start();
        // Ordering by the row id keeps the list stable, so that tests can compare it as a whole.
        zq::db::Query q(*tr, QStringLiteral("SELECT TOIMING, STAATUS, SELGITUS FROM L_DOK_LOG WHERE "
                                            "L_DOK_HEAD_ID = :ID ORDER BY L_DOK_LOG_ID"));
        q.setParam(QStringLiteral("ID"), demoId);
        q.open();
        // A NULL status is shown as "-" to keep it apart from a number: a centre row reads "7 -
        // <address>", a REST operator row "11 1 billberry ok". The three values go into one arg()
        // call, which fills the places in a single pass, so a percent sign inside the explanation
        // is left as it is.
        while (q.next())
            out << QStringLiteral("%1 %2 %3")
                       .arg(q.value(0).toString(), q.isNull(1) ? QStringLiteral("-") : q.value(1).toString(),
                            q.value(2).toString());
        tr->commit();
        return out;
    }
    // Asks the program's own query for the sent mark and does not look at the log rows, because a
    // failed sending can leave a row too.
    bool demoSent() { return GetEArveSaadetud(*trFirma(), demoId).has_value(); }
    // Sends just the demo invoice and passes on the result, which the tests expect to be 1 on
    // success. The sending needs a variable for name, but its content is not looked at here.
    int sendDemo(EInvoiceSendMode mode) {
        QString name;
        return send({demoId}, false, name, mode);
    }

    NoProxyForLoopback noProxy;
    OperatorServer server;
    QString iniPath;
    int demoId = 0;
    // Declared after server, so the channels are destroyed before the fake they talk to even if
    // TearDown has not released them.
    std::unique_ptr<zq::echannels::TEArveChannels> made;
};

// The centre's settings belong to the company and go to its own database, unlike those of the REST
// operator and the state service, which are general parameters.
class CentreSendTest : public EChannelSendTest {
protected:
    void SetUp() override {
        EChannelSendTest::SetUp();
        // The key holds a letter outside ASCII, so the comparison in the first test also shows
        // that its encoding survives protecting, opening and writing into the request.
        setCompanyParam(QStringLiteral("EAK_ERP_AUTH"), protect(QStringLiteral("oma-võti")));
        setCompanyParam(QStringLiteral("EAK_ERP_URL"), server.baseUrl() + QStringLiteral("/erp"));
        // Two different namespaces are set so that the tests can tell them apart: this one is also
        // used by centreAnswer, the next one must appear on the Invoice element.
        setCompanyParam(QStringLiteral("EAK_ERP_NAMESPACE"), QStringLiteral("urn:test-erp"));
        setCompanyParam(QStringLiteral("EAK_ERP_INVOICE_NAMESPACE"), QStringLiteral("urn:test-invoice"));
        startChannels();
    }
};

TEST_F(CentreSendTest, TheDemoInvoiceReachesTheCentreWithTheOpenedKeyAndIsLoggedAsSent) {
    server.on("POST /erp", {200, centreAnswer(0, "OK"), kXml});
    EXPECT_EQ(sendDemo(EInvoiceSendMode::InvoiceCentre), 1);
    const auto requests = server.requests();
    // A fatal check, because requests[0] is read right after it.
    ASSERT_EQ(requests.size(), 1U);
    const zq::util::XmlDocument doc = zq::util::loadXmlDocument(requests[0].body);
    // The wrapper is taken as the first child of Body whatever its name is, so the next check
    // compares the name that was really sent.
    const zq::util::XmlElement wrapper =
        doc.root().firstChildElement(QStringLiteral("Body")).firstChildElement();
    EXPECT_EQ(wrapper.localName(), QStringLiteral("EInvoiceRequest"));
    EXPECT_EQ(wrapper.attribute(QStringLiteral("authPhrase")), QStringLiteral("oma-võti"))
        << "the key goes out opened, never in its stored form";
    const zq::util::XmlElement invoice =
        wrapper.firstChildElement(QStringLiteral("E_Invoice")).firstChildElement(QStringLiteral("Invoice"));
    EXPECT_EQ(invoice.namespaceUri(), QStringLiteral("urn:test-invoice"));
    EXPECT_FALSE(invoice.attribute(QStringLiteral("invoiceId")).isEmpty());
    EXPECT_TRUE(requests[0].body.contains("A-1001"));
    // Comparing the whole list also proves that there is exactly one row: action 7, no status, and
    // the address the invoice went to.
    EXPECT_EQ(demoLog(), QStringList{QStringLiteral("7 - ") + server.baseUrl() + QStringLiteral("/erp")});
    EXPECT_TRUE(demoSent());
    // After a completed sending no PDF may be left waiting in the channels.
    EXPECT_TRUE(made->pendingPdfs->items().empty());
}

TEST_F(CentreSendTest, ARefusalOrAFailedExchangeLogsNothingAsSent) {
    // The first case is a refusal inside a successful HTTP reply, where the text must reach the
    // user with its code. The second is an HTTP failure; its null message means that only the
    // presence of an error is checked, not its wording.
    const struct {
        int status;
        QByteArray body;
        const char* message;
    } cases[] = {
        {200, centreAnswer(4, "Ostja puudub"), "Ostja puudub (EInvoiceResponse ErrorCode=4)"},
        {500, centreAnswer(9, "Sisemine viga"), nullptr},
    };
    for (const auto& c : cases) {
        server.on("POST /erp", {c.status, c.body, kXml});
        // ErrorOf turns what was thrown into text and gives "<no error>" when nothing was, which
        // is why the next check compares with that string.
        const std::string error = ErrorOf([&] { sendDemo(EInvoiceSendMode::InvoiceCentre); });
        EXPECT_NE(error, "<no error>") << c.status;
        if (c.message) {
            EXPECT_EQ(QString::fromStdString(error), QString::fromUtf8(c.message));
        }
        EXPECT_TRUE(demoLog().isEmpty()) << c.status;
        EXPECT_FALSE(demoSent()) << c.status;
    }
    // Two cases gave two requests, so both errors came from the server's answers and neither
    // sending was repeated.
    EXPECT_EQ(server.requests().size(), 2U);
}

TEST_F(EChannelSendTest, WithoutTheCentresSettingsTheCentreRefusesBeforeAnyRequest) {
    // Only the address is stored and the key is left out, so one missing setting of the two must
    // be enough for a refusal.
    setCompanyParam(QStringLiteral("EAK_ERP_URL"), server.baseUrl() + QStringLiteral("/erp"));
    startChannels();
    // The sending itself asks for the key first; the centre's client, given
    // the batch anyway, reads the settings again and refuses.
    const IXMLE_Invoice document = zq::einvoice::LoadE_InvoiceFromXml(
        "<E_Invoice><Header><Test>NO</Test></Header><Invoice invoiceId=\"1\"/></E_Invoice>");
    // The client is called directly, past sendDemo, to reach its own check of the settings.
    EXPECT_EQ(QString::fromStdString(
                  ErrorOf([&] { made->centre->EInvoice(QString(), QString(), false, document); })),
              QStringLiteral("E-Arvekeskuse ERP liidese võti või aadress on seadistamata"));
    EXPECT_TRUE(server.requests().empty());
}

// The REST operator's settings are general parameters. The provider code P1 becomes part of the
// request path, and the user id with the opened token forms the login.
class OperatorSendTest : public EChannelSendTest {
protected:
    void SetUp() override {
        EChannelSendTest::SetUp();
        setGeneralParam(QStringLiteral("BILLBERRY_PROVIDER_CODE"), QStringLiteral("P1"));
        // The address ends in "/api" and the channel adds the rest, giving the target
        // "/api/partners/P1/invoices/" that the tests register.
        setGeneralParam(QStringLiteral("BILLBERRY_URL"), server.baseUrl() + QStringLiteral("/api"));
        setGeneralParam(QStringLiteral("BILLBERRY_AUTH_ID"), QStringLiteral("kasutaja"));
        setGeneralParam(QStringLiteral("BILLBERRY_AUTH_TOKEN"), protect(QStringLiteral("saladus")));
        demoBuyerHasAMailbox();
        startChannels();
    }
};

TEST_F(OperatorSendTest, TheDemoInvoiceGoesToTheRestOperatorAndIsLoggedAsSent) {
    // The reply carries a full invoice record. A success status alone is not enough, as the test
    // of replies without a record shows.
    server.on("POST /api/partners/P1/invoices/",
              {201,
               R"({"id": 5, "type": "INVOICE", "senderRegistryCode": "12345678", "senderName": "Demo",
                  "receiverRegistryCode": "2222", "receiverName": "Ostja", "number": "A-1001",
                  "date": "2021-03-05", "dueDate": "2021-03-19", "receivedAt": "2021-03-05T10:00:00Z",
                  "pdfSize": 0})",
               kInvoiceJson});
    EXPECT_EQ(sendDemo(EInvoiceSendMode::Billberry), 1);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].target, "/api/partners/P1/invoices/");
    // The expected login is lower-cased in the same way as the fake does it. Base64 depends on
    // letter case, so this comparison cannot notice a difference in case alone.
    EXPECT_EQ(headerOf(requests[0], "authorization"),
              "basic " + QByteArray("kasutaja:saladus").toBase64().toLower().toStdString())
        << "the token goes out opened (the fake keeps headers lower-cased)";
    EXPECT_TRUE(requests[0].body.contains("A-1001"));
    EXPECT_EQ(demoLog(), QStringList{QStringLiteral("11 1 billberry ok")});
    EXPECT_TRUE(demoSent());
}

TEST_F(OperatorSendTest, AFailedExchangeIsLoggedAsAFailureOnly) {
    server.on("POST /api/partners/P1/invoices/", {500, R"({"error": "broken"})", kInvoiceJson});
    EXPECT_NE(ErrorOf([&] { sendDemo(EInvoiceSendMode::Billberry); }), "<no error>");
    EXPECT_EQ(server.requests().size(), 1U);
    // Unlike the centre, this channel writes a row for a failure as well. Status -1 sets it apart
    // from a sent invoice, and demoSent() must not count it.
    const QStringList log = demoLog();
    ASSERT_EQ(log.size(), 1);
    // Only the beginning is compared, as the rest of the text depends on how the exchange failed.
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("11 -1 billberry ERROR: "))) << log[0].toStdString();
    EXPECT_FALSE(demoSent());
}

TEST_F(OperatorSendTest, AnAcceptedReplyWithoutTheInvoiceRecordIsAFailureWithItsReason) {
    // Both replies have status 200 but no usable record: one body is empty, the other is valid
    // JSON with nothing except an id.
    for (const QByteArray& body : {QByteArray(), QByteArray(R"({"id": 5})")}) {
        server.on("POST /api/partners/P1/invoices/", {200, body, kInvoiceJson});
        const QString reason = zq::echannels::kNoInvoiceRecord;
        // The same reason must reach the caller and the log. Taking it from the channel's own
        // constant keeps the two checks in step with its wording.
        EXPECT_EQ(QString::fromStdString(ErrorOf([&] { sendDemo(EInvoiceSendMode::Billberry); })),
                  QStringLiteral("billberry ERROR: ") + reason)
            << body.constData();
        EXPECT_EQ(demoLog(), QStringList{QStringLiteral("11 -1 billberry ERROR: ") + reason});
        EXPECT_FALSE(demoSent());
        // Empties the log so that the next round again finds exactly one row; without this the
        // second comparison would see two.
        execAsOwner(sysFirma, {QStringLiteral("DELETE FROM L_DOK_LOG")});
    }
}

// Used for the stored setting, for the fake's reply and for the check of the request, so the three
// cannot drift apart.
const char kStateNs[] = "urn:test-state-service";

// Builds the state service's reply. The operation name goes into the opening and closing tags with
// "Response" added, so ForwardInvoiceService gives ns0:ForwardInvoiceServiceResponse. The elements
// inside it carry no prefix and so no namespace.
QByteArray stateAnswer(const char* operation, const char* status) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
                      "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:ns0=\"") +
           kStateNs + "\"><SOAP-ENV:Body><ns0:" + operation + "Response><request/><response><status>" +
           status + "</status><message/></response></ns0:" + operation +
           "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// The state service: the company certificate and its password stored
// protected, the message namespace from the settings.
class StateSendTest : public EChannelSendTest {
protected:
    void SetUp() override {
        EChannelSendTest::SetUp();
        setGeneralParam(QStringLiteral("E_ARVELDAJA_PROVIDER_CODE"), QStringLiteral("P1"));
        setGeneralParam(QStringLiteral("E_ARVELDAJA_URL"),
                        server.baseUrl() + QStringLiteral("/InvoiceService"));
        setGeneralParam(QStringLiteral("E_ARVELDAJA_SOAP_NAMESPACE"), QLatin1String(kStateNs));
        // Kept in a variable because the lambda below holds it by reference and calls it while the
        // certificate is being protected.
        const auto protector = zq::util::TEdiSecretProtector::forIniFile(iniPath);
        const QByteArray stored = zq::echannels::ProtectStateServiceCertificate(
            pfx.withPassword(QStringLiteral("pfx-parool")),
            [&protector](const QString& clear) { return protector.Protect(clear); });
        // The certificate belongs in PARAM_BLOB_VALUE, which setGeneralParam does not write, hence
        // the separate statement.
        execAsOwner(
            sysCentral,
            {QStringLiteral("UPDATE OR INSERT INTO YLD_PARAMS (YLD_PARAM_ID, PARAM_NAME, PARAM_BLOB_VALUE) "
                            "VALUES (GEN_ID(GEN_YLD_PARAMS_ID, 1), :N, :V) MATCHING (PARAM_NAME)")},
            {{QStringLiteral("N"), zq::echannels::E_ARVELDAJA_CERT},
             {QStringLiteral("V"), QVariant(stored)}});
        // This must be the password the container was made with above; with another one the
        // container would not open and nothing could be signed.
        setGeneralParam(zq::echannels::E_ARVELDAJA_CERT_PASSWORD, protect(QStringLiteral("pfx-parool")));
        demoBuyerHasAMailbox();
        startChannels();
    }
    PfxMaker pfx;
};

TEST_F(StateSendTest, TheDemoInvoiceIsForwardedSignedWithTheStoredCertificateAndLoggedAsSent) {
    server.on("POST /InvoiceService", {200, stateAnswer("ForwardInvoiceService", "OK"), kXml});
    EXPECT_EQ(sendDemo(EInvoiceSendMode::StateService), 1);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1U);
    const zq::util::XmlDocument doc = zq::util::loadXmlDocument(requests[0].body);
    const zq::util::XmlElement op = doc.root().firstChildElement(QStringLiteral("Body")).firstChildElement();
    EXPECT_EQ(op.localName(), QStringLiteral("ForwardInvoiceService"));
    EXPECT_EQ(op.namespaceUri(), QLatin1String(kStateNs));
    const zq::util::XmlElement request = op.firstChildElement(QStringLiteral("request"));
    // The value comes from the mailbox row of demoBuyerHasAMailbox, which shows that the
    // receiver's provider was looked up for this invoice.
    EXPECT_EQ(request.firstChildElement(QStringLiteral("destination_provider_code")).text(),
              QStringLiteral("SAAJA"));
    // The signature itself is not verified, only that there is one.
    EXPECT_FALSE(request.firstChildElement(QStringLiteral("invoice_signature")).text().isEmpty())
        << "signed with the certificate opened by its stored password";
    EXPECT_FALSE(request.firstChildElement(QStringLiteral("invoice_pdf_file")).text().isEmpty());
    EXPECT_EQ(demoLog(), QStringList{QStringLiteral("10 1 e-arveldaja ok")});
    EXPECT_TRUE(demoSent());
}

TEST_F(StateSendTest, AnHttpErrorIsLoggedAsAFailureOnly) {
    // The body is HTML and not SOAP, so the failure has to be reported without a reply that can be
    // read as a service answer.
    server.on("POST /InvoiceService", {500, "<html>viga</html>", "Content-Type: text/html\r\n"});
    EXPECT_NE(ErrorOf([&] { sendDemo(EInvoiceSendMode::StateService); }), "<no error>");
    EXPECT_EQ(server.requests().size(), 1U);
    const QStringList log = demoLog();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("10 -1 e-arveldaja ERROR: "))) << log[0].toStdString();
    EXPECT_FALSE(demoSent());
}

} // namespace
} // namespace zq::test
