// Sales invoices sent one by one with their PDF: through the e-invoice
// relay over HTTPS (a local server with a certificate the client is told to
// trust), the relay's replies, the refusals before anything is sent, the log
// row that marks an invoice as sent, and the operators' registry.
#include "core/util/http.h"
#include "posting/einvoice/earveseaded.h"
#include "tests/posting/einvoice/earve_send_fixture.h"
#include "tests/support/error_of.h"
#include "tests/support/server_tls.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace zq::test {
namespace {

using namespace zq::einvoice;
using zq::util::DialogAnswer;

// Each test sends real documents to a local TLS server that answers with whatever the reply member
// holds at that moment. SetUp leaves everything ready for a successful send: the relay address and
// company key are stored, useRelay is on and the reply accepts the invoice. A test therefore
// changes just the one condition it is about, then compares the requests the server saw with the
// rows in L_DOK_LOG.
class EArveRelayTest : public EArveSendTest {
protected:
    void SetUp() override {
        EArveSendTest::SetUp();
        QDir().mkpath(eFolder());
        tls = std::make_shared<ServerTls>();
        relayCaFile = folder.file(QStringLiteral("relay-ca.pem"));
        tls->writeCertificate(relayCaFile.toStdString());
        // The handler reads reply when a request arrives, so setReply takes effect on the next
        // send without a restart of the server. The return value is copied while the lock is still
        // held, which keeps a concurrent setReply from changing it halfway.
        server = std::make_unique<LocalHttpServer>(
            [this](const SeenRequest&) {
                std::lock_guard lock(replyMutex);
                return reply;
            },
            tls);
        setRelayUrl(server->Url("/saada"));
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE FIRMAD SET INV_APIKEY = 'firma-võti' WHERE FIR_KOOD = 'DEMO'")});
        // The company is opened after its key is stored, and a test that changes INV_APIKEY opens
        // it again before sending. The relay address and the SETUP_PARAMS rows are changed later
        // without reopening, and the next send is expected to follow them.
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        useRelay = true;
        setReply(200, R"({"E_ARVE_STAATUS": 1, "E_ARVE_STAATUS_TEXT": "OK"})");
    }
    void TearDown() override {
        // The timeouts are set through a free function and outlive the fixture, so the short ones
        // from the silence test have to be put back here.
        zq::util::setHttpTimeouts(zq::util::HttpTimeouts{});
        // The server goes first because its handler uses replyMutex and reply. Both are declared
        // after server, so plain member destruction would end them while the server still existed.
        server.reset();
        EArveSendTest::TearDown();
    }
    // MATCHING (PARAM_NAME) makes a repeated call replace the address instead of adding a second
    // row, so a test can switch to http and back.
    void setRelayUrl(const QString& url) {
        execAsOwner(
            sysCentral,
            {QStringLiteral("UPDATE OR INSERT INTO YLD_PARAMS (YLD_PARAM_ID, PARAM_NAME, PARAM_STR_VALUE) "
                            "VALUES (GEN_ID(GEN_YLD_PARAMS_ID, 1), 'E_ARVELDAJA_ORV_API_URL', :V) "
                            "MATCHING (PARAM_NAME)")},
            {{QStringLiteral("V"), url}});
    }
    // All three fields are replaced together, so a silent reply from an earlier case does not
    // linger in the next one.
    void setReply(int status, const QByteArray& body, bool silent = false) {
        std::lock_guard lock(replyMutex);
        reply.status = status;
        reply.body = body;
        reply.silent = silent;
    }
    // The log rows of a document: action, status, explanation.
    QStringList logOf(int id) {
        QStringList out;
        zq::db::Transaction tr(sysFirma);
        tr.start();
        // Ordering by the log key gives the rows in the order they were numbered, which lets a
        // test compare the whole list at once. An invoice without rows gives an empty list.
        zq::db::Query q(
            tr, QStringLiteral("SELECT TOIMING, STAATUS, SELGITUS FROM L_DOK_LOG WHERE L_DOK_HEAD_ID = "
                               ":ID ORDER BY L_DOK_LOG_ID"));
        q.setParam(QStringLiteral("ID"), id);
        q.open();
        // A NULL status is shown as "-" to keep it apart from 0. The three values go into one arg
        // call, so a percent sign inside an explanation is not taken for a placeholder. Action 11
        // with status 1 and text "billberry ok" becomes "11 1 billberry ok".
        while (q.next())
            out << QStringLiteral("%1 %2 %3")
                       .arg(q.value(0).toString(), q.isNull(1) ? QStringLiteral("-") : q.value(1).toString(),
                            q.value(2).toString());
        tr.commit();
        return out;
    }
    // Sends as from the window, not as a list, so a refusal reaches the test as an exception
    // instead of a question about skipping. The file name is dropped because these tests look at
    // the request and the log.
    int sendOne(int id, EInvoiceSendMode mode = EInvoiceSendMode::Billberry) {
        QString name;
        return send({id}, false, name, mode);
    }

    std::shared_ptr<ServerTls> tls;
    std::unique_ptr<LocalHttpServer> server;
    std::mutex replyMutex;
    CannedReply reply;
};

TEST_F(EArveRelayTest, OneInvoiceWithItsPdfGoesToTheRelayAndIsLoggedAsSent) {
    storeForm(1, QStringLiteral("Arve"));
    const int id = makeDoc();
    EXPECT_EQ(sendOne(id), 1);
    const std::vector<SeenRequest> seen = server->Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    // The key is "firma-võti" and travels in the query string, so its õ must appear as the two
    // UTF-8 bytes C3 B5, percent-encoded.
    EXPECT_EQ(seen[0].target, "/saada?api_key=firma-v%C3%B5ti");
    EXPECT_NE(seen[0].headers.find("content-type: application/json; charset=utf-8"), std::string::npos);
    const QByteArray& body = seen[0].body;
    // The start and end are compared as raw bytes, since a JSON parser would accept any member
    // order, spacing or line ends and hide a change of layout.
    EXPECT_TRUE(body.startsWith(QByteArray("{\r\n\"L_DOK_HEAD_ID\": " + QByteArray::number(id) + ",\r\n")))
        << body.left(80).toStdString();
    EXPECT_TRUE(body.endsWith("\r\n}"));
    const QJsonObject o = QJsonDocument::fromJson(body).object();
    EXPECT_EQ(o.value(QStringLiteral("L_DOK_HEAD_ID")).toInt(), id);
    const QByteArray xml =
        QByteArray::fromBase64(o.value(QStringLiteral("E_ARVE_XML_SAADA")).toString().toLatin1());
    // The XML is checked after decoding from Base64, so this covers what the relay receives and
    // not an intermediate text.
    EXPECT_EQ(einvoiceSchemaErrors(xml), QString());
    const WrittenEInvoice x(xml);
    EXPECT_EQ(x.at(QStringLiteral("Footer/TotalNumberInvoices")), QStringLiteral("1"));
    EXPECT_EQ(x.at(QStringLiteral("Footer/TotalAmount")), QStringLiteral("120"));
    const QByteArray pdf =
        QByteArray::fromBase64(o.value(QStringLiteral("E_ARVE_PDF_SAADA")).toString().toLatin1());
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    const QString pdfName = o.value(QStringLiteral("ARVE_PDF_FAILINIMI")).toString();
    EXPECT_TRUE(pdfName.endsWith(QStringLiteral(".pdf")));
    // Billberry carries the PDF inside the invoice as well.
    EXPECT_EQ(x.at(QStringLiteral("Invoice/AttachmentFile/FileName")), pdfName);
    EXPECT_EQ(logOf(id), QStringList{QStringLiteral("11 1 billberry ok")});
}

TEST_F(EArveRelayTest, TheNameOfThePdfTravelsInUtf8AndTheEmptyPdfAsEmptyTexts) {
    const QByteArray body =
        relayRequestBody(7, "<x/>", QByteArray(), QStringLiteral("Arve \"Õun\"-Põhja.pdf"));
    // Õ becomes C3 95, õ becomes C3 B5 and the quotes are escaped. A hex escape in a C++ literal
    // runs on over every following hex digit; here u and h end it, but a letter from a to f would
    // have to start a new literal.
    EXPECT_TRUE(body.contains("\"ARVE_PDF_FAILINIMI\": \"Arve \\\"\xC3\x95un\\\"-P\xC3\xB5hja.pdf\"\r\n}"))
        << body.toStdString();
    EXPECT_TRUE(body.contains("\"E_ARVE_PDF_SAADA\": \"\",\r\n"));
    const QJsonObject o = QJsonDocument::fromJson(body).object();
    EXPECT_EQ(o.value(QStringLiteral("ARVE_PDF_FAILINIMI")).toString(),
              QStringLiteral("Arve \"Õun\"-Põhja.pdf"));
    // The document's own PDF name, with its Estonian letters, from a send
    // to the state service (which takes the PDF beside the invoice only).
    const int id = makeDoc();
    // The same send in another mode: the log gets action 10 with "e-arveldaja" where Billberry
    // gets 11 with "billberry".
    EXPECT_EQ(sendOne(id, EInvoiceSendMode::StateService), 1);
    const QByteArray sentBody = server->Requests().back().body;
    EXPECT_TRUE(sentBody.contains(
        QStringLiteral("\"ARVE_PDF_FAILINIMI\": \"Arve-Demo_OÜ-Põhjala_Puit_OÜ-A-100.pdf\"").toUtf8()));
    const QJsonObject sent = QJsonDocument::fromJson(sentBody).object();
    const WrittenEInvoice x(
        QByteArray::fromBase64(sent.value(QStringLiteral("E_ARVE_XML_SAADA")).toString().toLatin1()));
    EXPECT_FALSE(x.has(QStringLiteral("Invoice/AttachmentFile")));
    EXPECT_EQ(einvoiceSchemaErrors(x.xml()), QString());
    EXPECT_EQ(logOf(id), QStringList{QStringLiteral("10 1 e-arveldaja ok")});
}

TEST_F(EArveRelayTest, TheRelaysRefusalsAndSilence) {
    // Status -2 adds the advice to try again later, while -1 gives the relay's text alone. A reply
    // without a status counts as a failure even with HTTP 200, and a body that is not JSON is
    // shown as it came.
    const struct {
        int status;
        QByteArray body;
        bool silent;
        QString message; // empty: only that it fails
    } cases[] = {
        {200, R"({"E_ARVE_STAATUS": -2, "E_ARVE_STAATUS_TEXT": "Teenus on hõivatud"})", false,
         QStringLiteral("E-arve saatmine ei õnnestunud: Teenus on hõivatud\r\n\r\nProovige hiljem uuesti")},
        {200, R"({"E_ARVE_STAATUS": -1, "E_ARVE_STAATUS_TEXT": "Saajal puudub postkast"})", false,
         QStringLiteral("E-arve saatmine ei õnnestunud: Saajal puudub postkast")},
        {200, R"({"E_ARVE_STAATUS_TEXT": "vastus ilma olekuta"})", false,
         QStringLiteral("E-arve saatmine ei õnnestunud: vastus ilma olekuta")},
        {502, "<html><body>Bad Gateway</body></html>", false,
         QStringLiteral("E-arve saatmine ei õnnestunud: <html><body>Bad Gateway</body></html>")},
        {200, {}, true, {}},
    };
    // Short timeouts let the silent case end in a failure soon instead of holding up the run.
    zq::util::setHttpTimeouts(zq::util::HttpTimeouts{2000, 1500});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        setReply(c.status, c.body, c.silent);
        // A new invoice for each case keeps the log check independent of the cases before it.
        const int id = makeDoc();
        const std::string message = ErrorOf([&] { sendOne(id); });
        if (c.message.isEmpty())
            EXPECT_FALSE(message.empty());
        else
            EXPECT_EQ(message, c.message.toStdString());
        // Nothing was delivered, so nothing marks the invoice as sent.
        EXPECT_EQ(logOf(id), QStringList());
    }
}

TEST_F(EArveRelayTest, NoKeyOrAnAddressInTheClearSendsNothing) {
    execAsOwner(sysCentral, {QStringLiteral("UPDATE FIRMAD SET INV_APIKEY = NULL WHERE FIR_KOOD = 'DEMO'")});
    dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    // With INV_APIKEY cleared and no key in SETUP_PARAMS, the send ends before any request is
    // made.
    EXPECT_EQ(ErrorOf([&] { sendOne(makeDoc()); }), "API kasutamise õigused puuduvad");
    // The relay's own key setting comes before the company's key.
    execAsOwner(sysFirma, {QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) "
                                          "VALUES ('E_ARVELDAJA_ORV_API_KEY', 'oma-võti')")});
    // Just the scheme changes, while host, port and path stay the same, so the refusal can come
    // from nothing but the missing https.
    setRelayUrl(server->Url("/saada").replace(QStringLiteral("https:"), QStringLiteral("http:")));
    EXPECT_TRUE(
        ErrorOf([&] { sendOne(makeDoc()); }).starts_with("E-arvete vahendusteenuse aadress peab algama"));
    // Checked after both refusals, so it covers the missing key as well as the address.
    EXPECT_TRUE(server->Requests().empty());
    setRelayUrl(server->Url("/saada"));
    EXPECT_EQ(sendOne(makeDoc()), 1);
    ASSERT_EQ(server->Requests().size(), 1u);
    EXPECT_EQ(server->Requests()[0].target, "/saada?api_key=oma-v%C3%B5ti");
}

TEST_F(EArveRelayTest, AnInvoiceSentBeforeIsAskedAboutOrSkipped) {
    const int sent = makeDoc();
    EXPECT_EQ(sendOne(sent), 1);
    // From the window: asked, and Cancel stops without sending.
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("E-arve on juba saadetud ("));
    // The request count stays at 1 after the abort, which shows that the question comes before the
    // relay is contacted.
    EXPECT_THROW(sendOne(sent), zq::db::SilentAbort);
    EXPECT_EQ(server->Requests().size(), 1u);
    // In a list: asked once, such invoices left out, the others sent.
    const int other = makeDoc();
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Arve nr %1: E-arve on juba saadetud (").arg(sent));
    QString name;
    // The sent invoice stands in the list twice but one answer is scripted, so its second
    // occurrence must be skipped without a question. The result counts the one invoice delivered,
    // and the server total goes from 1 to 2.
    EXPECT_EQ(send({sent, other, sent}, true, name, EInvoiceSendMode::Billberry), 1);
    EXPECT_EQ(server->Requests().size(), 2u);
    EXPECT_TRUE(dialogs.Problems().isEmpty());
}

TEST_F(EArveRelayTest, OnlyDeliveriesCountAsSent) {
    // Actions and statuses of the log as the sending writes them; whether
    // the invoice counts as sent afterwards.
    const struct {
        // Neither column decides alone. Action 11 counts with status 1 but not with -1, and a NULL
        // status counts for 7 and 10 but not for 6 and 9.
        int action;
        QVariant status;
        bool sent;
    } cases[] = {{6, QVariant(), false}, {11, -1, false},       {10, QVariant(), true}, {11, 1, true},
                 {12, 1, true},          {7, QVariant(), true}, {9, QVariant(), false}};
    const int id = makeDoc();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // The log is emptied before each insert, otherwise a delivery from an earlier case would
        // make the later ones count as sent.
        execAsOwner(
            sysFirma,
            {QStringLiteral("DELETE FROM L_DOK_LOG"),
             QStringLiteral("INSERT INTO L_DOK_LOG (L_DOK_HEAD_ID, TOIMING, STAATUS) "
                            "VALUES (:ID, :T, :S)")},
            {{QStringLiteral("ID"), id}, {QStringLiteral("T"), c.action}, {QStringLiteral("S"), c.status}});
        zq::db::Transaction tr(dm->GetFirmaBaas());
        EXPECT_EQ(GetEArveSaadetud(tr, id).has_value(), c.sent);
        tr.rollback();
    }
}

// The registry of the operators as a test installs it: it answers as told
// and keeps what it was given.
class ScriptedChannels : public EInvoiceChannels {
public:
    int ChooseSendChannel() override { return chosen; }
    // Refuses exactly the one number held in noMailbox and accepts every other.
    bool HasReceiverMailbox(const QString& regNr) override { return regNr != noMailbox; }
    // Keeps the kind and the PDF of each call, then returns the prepared result, so a test can
    // check both what was asked for and how the answer is handled.
    EInvoiceChannelResult SendInvoiceByKind(int kind, const IXMLE_Invoice&, const QByteArray& pdf,
                                            const QString&) override {
        kinds.push_back(kind);
        pdfs.push_back(pdf);
        return result;
    }
    int ActiveChannel() const override { return chosen; }

    int chosen = 5;
    QString noMailbox;
    EInvoiceChannelResult result{true};
    std::vector<int> kinds;
    std::vector<QByteArray> pdfs;
};

TEST_F(EArveRelayTest, TheRegistryDeliversWhenTheRelayIsNotUsed) {
    ScriptedChannels registry;
    channels = &registry;
    useRelay = false;
    const int ok = makeDoc();
    // The expected kind 6 comes from the mode passed in, not from the registry, whose chosen value
    // is still 5.
    EXPECT_EQ(sendOne(ok, EInvoiceSendMode::SecondBillberry), 1);
    EXPECT_EQ(registry.kinds, std::vector<int>{6});
    EXPECT_TRUE(server->Requests().empty());
    // A failure is logged first, its detail in brackets, then raised.
    registry.chosen = 4;
    // The raised message carries the text and the advice to try again, while the detail "aeg läbi"
    // appears in the log row alone. Unlike a relay refusal, which leaves no row, this failure is
    // logged with status -1.
    registry.result = {false, QStringLiteral("Ei saa serveriga ühendust"), QStringLiteral("aeg läbi"), true};
    const int failed = makeDoc();
    EXPECT_EQ(ErrorOf([&] { sendOne(failed, EInvoiceSendMode::StateService); }),
              "e-arveldaja: Ei saa serveriga ühendust\r\n\r\nProovige hiljem uuesti");
    EXPECT_EQ(logOf(failed),
              QStringList{QStringLiteral("10 -1 e-arveldaja ERROR: Ei saa serveriga ühendust (aeg läbi)")});
    // A receiver without an e-invoice mailbox ends the send from the window.
    registry.noMailbox = QStringLiteral("10345125");
    EXPECT_TRUE(ErrorOf([&] { sendOne(makeDoc()); }).ends_with("' ei võta vastu e-arveid!"));
    // Without a registry nothing can deliver: logged as failed.
    channels = nullptr;
    const int none = makeDoc();
    // No channel name is known here, so the message starts with a space and the log row has two
    // spaces before ERROR. The action is 10 although the mode asked for is Billberry.
    EXPECT_EQ(ErrorOf([&] { sendOne(none); }), " ERROR: Tehniline viga");
    EXPECT_EQ(logOf(none), QStringList{QStringLiteral(
                               "10 -1  ERROR: Tehniline viga (API e-arvete saatmiskanal seadistamata)")});
}

TEST_F(EArveRelayTest, TheSendingModeAndItsCaption) {
    QString caption;
    EXPECT_EQ(GetEArveSaatmisViis(*dm, caption, false, nullptr), 0);
    EXPECT_EQ(caption, QStringLiteral("Saada e-Arvekeskus ERP kaudu"));
    execAsOwner(sysFirma, {QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) "
                                          "VALUES ('BILLBERRY_PROVIDER_CODE_2', 'BB2')")});
    // The steps build up an order of precedence. A second Billberry code gives 6, a registry that
    // answers 4 overrides it, and the ERP key and address together give 3 over both.
    EXPECT_EQ(GetEArveSaatmisViis(*dm, caption, false, nullptr), 6);
    EXPECT_EQ(caption, QStringLiteral("Saada e-arve"));
    // With the third argument true the Billberry code is passed over and the result falls back to
    // 0, whereas the ERP setting below still gives 3.
    EXPECT_EQ(GetEArveSaatmisViis(*dm, caption, true, nullptr), 0);
    ScriptedChannels registry;
    registry.chosen = 4;
    EXPECT_EQ(GetEArveSaatmisViis(*dm, caption, false, &registry), 4);
    execAsOwner(sysFirma, {QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) "
                                          "VALUES ('EAK_ERP_AUTH', 'k')"),
                           QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) "
                                          "VALUES ('EAK_ERP_URL', 'https://eak.example')")});
    EXPECT_EQ(GetEArveSaatmisViis(*dm, caption, false, &registry), 3);
    EXPECT_EQ(caption, QStringLiteral("Saada e-Arvekeskus ERP kaudu"));
    EXPECT_EQ(GetEArveSaatmisViis(*dm, caption, true, &registry), 3);
    EXPECT_EQ(GetEArveteKataloog(*dm), eFolder());
}

} // namespace
} // namespace zq::test
