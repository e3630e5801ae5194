// The e-invoice centre's side of received invoices against a local HTTPS
// fake of its ERP interface: the intake of its reply, an invoice without a
// seller code sent back, the booking number reported, the attachment fetched
// and saved under a clean name.
#include "core/util/http.h"
#include "tests/posting/echannels_operators/operators_test_support.h"
#include "tests/posting/einvoice_imp/earve_imp_fixture.h"
#include "tests/support/operator_server.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace zq::einvoice_imp;
using zq::test::EArveImpTest;
using zq::test::execAsOwner;
using zq::test::TestInvoice;
using zq::util::DialogAnswer;

namespace {

// Extra header lines handed to each faked reply; the string has to end in its own CRLF, because it
// goes into the response head as it stands.
const QByteArray kXml = "Content-Type: text/xml; charset=utf-8\r\n";
// The ERP address set in SetUp is a single path, so export, registration, send-back and attachment
// calls all arrive under this key. Tests tell them apart by the request body.
const std::string kPost = "POST /erp";

// Wraps a fragment as a SOAP reply. The prefix `e` is bound to the same namespace that SetUp
// stores in EAK_ERP_NAMESPACE, so fragments must use it. The body goes in unescaped and therefore
// has to be well-formed XML already.
QByteArray envelope(const QByteArray& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:e=\"urn:test-erp\">"
           "<soap:Body>" +
           body + "</soap:Body></soap:Envelope>";
}

// `wrapper` is the response element's name without its prefix. Code 0 stands for success; with any
// other code the tests expect the message, the wrapper and the code in the error that is raised.
QByteArray errorReply(const char* wrapper, int code, const char* message) {
    return envelope(QByteArray("<e:") + wrapper + "><e:ErrorCode>" + QByteArray::number(code) +
                    "</e:ErrorCode><e:Message>" + message + "</e:Message></e:" + wrapper + ">");
}

class ErpTest : public EArveImpTest {
protected:
    void SetUp() override {
        EArveImpTest::SetUp();
        // Set through a free function and not on the module, so TearDown has to put the defaults
        // back for the tests that run later.
        zq::util::setHttpTimeouts({2000, 5000});
        setCompanyParam(QStringLiteral("EAK_ERP_AUTH"), QStringLiteral("oma-voti"));
        setCompanyParam(QStringLiteral("EAK_ERP_URL"), server.baseUrl() + QStringLiteral("/erp"));
        setCompanyParam(QStringLiteral("EAK_ERP_NAMESPACE"), QStringLiteral("urn:test-erp"));
    }
    void TearDown() override {
        zq::util::setHttpTimeouts(zq::util::HttpTimeouts{});
        EArveImpTest::TearDown();
    }
    // Builds the module at the first call, with the fake server's CA file so that the HTTPS
    // connection to it is accepted. Later calls return the same instance. If `imp` were already
    // set, the CA file would not be applied.
    TdmEArveImp& erpModule() {
        if (!imp) {
            TEArveImpServices s;
            s.eakErpCaFile = server.caFile();
            imp = std::make_unique<TdmEArveImp>(*dm, s);
        }
        return *imp;
    }
    // The centre's reply with the document (its XML declaration dropped).
    void replyWith(const QByteArray& document) {
        // An XML declaration is allowed only at the very start of a document, so it would make the
        // envelope ill-formed if it stayed inside the body.
        QByteArray body = document.mid(document.indexOf("<E_Invoice"));
        server.on(kPost, {200,
                          envelope("<e:BuyInvoiceExportResponse latestChange=\"2026-03-05T08:30:00+02:00\">" +
                                   body + "</e:BuyInvoiceExportResponse>"),
                          kXml});
    }
    // A null result converts to 0, so an id of 0 means that the invoice was not stored.
    int idOf(const QString& invoiceId) {
        return value(QStringLiteral("SELECT E_ARVE_IMP_ID FROM E_ARVE_IMP WHERE INVOICE_ID = :I"),
                     {{QStringLiteral("I"), invoiceId}})
            .toInt();
    }
    // Reads from the last request the server received. The search starts at the operation element,
    // the first child of Body; an empty `element` stays there, and an empty `attribute` returns
    // the text instead. For example ("RejectContent", "") gives the reason that was sent.
    QString sentAttribute(const char* element, const char* attribute) {
        const auto doc = zq::util::loadXmlDocument(server.last().body);
        auto e = doc.root().firstChildElement(QStringLiteral("Body")).firstChildElement();
        if (*element)
            e = e.firstChildElement(QLatin1String(element));
        return *attribute ? e.attribute(QLatin1String(attribute)) : e.text();
    }

    // Members are constructed in this order and before SetUp, which already needs the server's
    // address. The proxy setting is therefore in force before the server exists and outlasts it.
    zq::test::NoProxyForLoopback noProxy;
    zq::test::OperatorServer server;
};

TEST_F(ErpTest, TheCentresReplyIsOneBatchAndAnInvoiceWithoutSellerCodeIsSentBackOnOk) {
    TestInvoice good;
    TestInvoice noSeller;
    noSeller.id = QStringLiteral("B2");
    noSeller.number = QStringLiteral("77");
    // Two spaces, not an empty text: a blank registration number has to count as missing.
    noSeller.sellerRegNr = QStringLiteral("  ");
    replyWith(document({good, noSeller}));
    // The reason is the missing code itself: no reason is asked.
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("VIGA: Arvel puudub müüja registrikood: Arve nr 77"));
    // The send-back is answered by the same fake as the export.
    QString none;
    // The export and the send-back both happen inside one ImportEInvoices call, which leaves the
    // test no moment to change the reply. One body therefore carries both response elements, with
    // ErrorCode 0 for the send-back.
    server.on(kPost,
              {200,
               envelope("<e:BuyInvoiceExportResponse latestChange=\"2026-03-05T08:30:00+02:00\">" +
                        document({good, noSeller}).mid(document({good, noSeller}).indexOf("<E_Invoice")) +
                        "</e:BuyInvoiceExportResponse><e:RejectConfirmationResponse><e:ErrorCode>0"
                        "</e:ErrorCode></e:RejectConfirmationResponse>"),
               kXml});
    // Type 3 fetches from the centre and needs no path; the file import further down passes 1 and
    // a path.
    erpModule().ImportEInvoices(3, none);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(dialogs.Messages().back().endsWith(QStringLiteral(
        "1 arve(t) lisatud, 0 arve(t) kirjutatud üle, 1 arve(t) saadetud tagasi kinnitusringile")));
    // The bookmark is the reply's latestChange kept as text, with its +02:00 offset unchanged.
    EXPECT_EQ(value(QStringLiteral("SELECT IMP_BOOKMARK FROM IMP_SESS WHERE IMP_TYYP = 3")).toString(),
              QStringLiteral("2026-03-05T08:30:00+02:00"));

    // The same reply again: an invoice of the centre is overwritten without
    // a question.
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Arvel puudub müüja registrikood"));
    erpModule().ImportEInvoices(3, none);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    // Cancel sends nothing back, so the message must end after the second count, without the part
    // on returned invoices that the first run showed.
    EXPECT_TRUE(
        dialogs.Messages().back().endsWith(QStringLiteral("0 arve(t) lisatud, 1 arve(t) kirjutatud üle")));
}

TEST_F(ErpTest, AReplyWithoutInvoicesChangesNothing) {
    // The centre reports an empty result as HTTP 500 with fault code 70. The import has to read
    // this as no new invoices and not as a failure.
    server.on(kPost,
              {500,
               envelope("<soap:Fault><faultcode>ns0:70</faultcode><faultstring>No invoices</faultstring>"
                        "</soap:Fault>"),
               kXml});
    QString none;
    erpModule().ImportEInvoices(3, none);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Uusi e-arveid pole")});
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(sessions(), 0);
}

TEST_F(ErpTest, TheBookedNumberIsTheValidEntrysOrStockDocumentsOrABlank) {
    replyWith(document({TestInvoice{}}));
    QString none;
    erpModule().ImportEInvoices(3, none);
    const int id = idOf(QStringLiteral("A1"));
    ASSERT_GT(id, 0);
    server.on(kPost, {200, errorReply("BuyInvoiceRegisteredResponse", 0, "OK"), kXml});
    erpModule().RegistreeriErpDokNr(id);
    EXPECT_EQ(sentAttribute("RegisteredInvoice", "invoiceId"), QStringLiteral("A1"));
    const auto doc = zq::util::loadXmlDocument(server.last().body);
    // A row just imported has neither an entry nor a stock document, so the number sent is one
    // space and not an empty element.
    EXPECT_EQ(doc.root()
                  .firstChildElement(QStringLiteral("Body"))
                  .firstChildElement()
                  .firstChildElement(QStringLiteral("RegisteredInvoice"))
                  .firstChildElement(QStringLiteral("ErpDocumentNumber"))
                  .text(),
              QStringLiteral(" "));

    // A non-zero ErrorCode inside an HTTP 200 reply still has to raise an error.
    server.on(kPost, {200, errorReply("BuyInvoiceRegisteredResponse", 3, "Arvet ei leitud"), kXml});
    EXPECT_EQ(zq::test::errorOf([&] { erpModule().RegistreeriErpDokNr(id); }),
              QStringLiteral("Arvet ei leitud (BuyInvoiceRegisteredResponse ErrorCode=3)"));
}

TEST_F(ErpTest, AFileRowHasNoCentreActions) {
    QString path = writeFile(QStringLiteral("arve.xml"), document({TestInvoice{}}));
    erpModule().ImportEInvoices(1, path);
    const int id = idOf(QStringLiteral("A1"));
    QString reason;
    // Both calls return quietly for a row that came from a file: nothing is thrown and no request
    // reaches the server.
    erpModule().RegistreeriErpDokNr(id);
    erpModule().ErpDocRejectConfirmation(id, reason);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(erpModule().CanOpenAttachment(id));
}

TEST_F(ErpTest, SendingBackAsksUntilAReasonAndCancelKeepsTheRowActive) {
    replyWith(document({TestInvoice{}}));
    QString none;
    erpModule().ImportEInvoices(3, none);
    const int id = idOf(QStringLiteral("A1"));
    const size_t before = server.requests().size();
    // With the question for a reason cancelled, no request may go out and TEE_DOK_KANNE stays 1.
    dialogs.cancelInput();
    QString reason;
    erpModule().ErpDocRejectConfirmation(id, reason);
    EXPECT_EQ(server.requests().size(), before);
    EXPECT_EQ(value(QStringLiteral("SELECT TEE_DOK_KANNE FROM E_ARVE_IMP")).toInt(), 1);

    server.on(kPost, {200, errorReply("RejectConfirmationResponse", 0, ""), kXml});
    // The blank first answer is not accepted as a reason, so the question comes again and the
    // second answer is the one sent.
    dialogs.answerInput(QStringLiteral("  ")).answerInput(QStringLiteral("Vale summa"));
    erpModule().ErpDocRejectConfirmation(id, reason);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(sentAttribute("RejectContent", ""), QStringLiteral("Vale summa"));
    // A send-back that the centre confirms with code 0 clears the flag, which takes the row out of
    // posting.
    EXPECT_EQ(value(QStringLiteral("SELECT TEE_DOK_KANNE FROM E_ARVE_IMP")).toInt(), 0);
}

TEST_F(ErpTest, TheAttachmentIsFetchedSavedUnderItsBaseNameAndOpenedAgainWithoutADialog) {
    replyWith(document({TestInvoice{}}));
    QString none;
    erpModule().ImportEInvoices(3, none);
    const int id = idOf(QStringLiteral("A1"));
    ASSERT_TRUE(erpModule().CanOpenAttachment(id));
    const QString docs = folder.file(QStringLiteral("dokumendid"));
    QDir().mkpath(docs);
    const QByteArray pdf("%PDF-1.4 keskus");
    // The file name mixes both kinds of separator with a colon. What follows the last separator is
    // pahad:nimi.pdf, and the colon becomes an underscore, giving pahad_nimi.pdf. The length
    // counts the decoded bytes, 15 here, not the 20 characters of base64.
    server.on(kPost,
              {200,
               envelope("<e:InvoiceAttachmentResponse nextAttachmentIndex=\"0\"><e:InvoiceAttachment>"
                        "<e:invoiceId>A1</e:invoiceId><e:fileName>..\\..\\kaust/pahad:nimi.pdf</e:fileName>"
                        "<e:length>" +
                        QByteArray::number(pdf.size()) + "</e:length><e:AttachmentContent>" + pdf.toBase64() +
                        "</e:AttachmentContent></e:InvoiceAttachment></e:InvoiceAttachmentResponse>"),
               kXml});
    QString proposed;
    const QString target = QDir(docs).filePath(QStringLiteral("salvestatud.pdf"));
    zq::test::TTestEArveAken aken;
    // Declared after `aken`, so it is destroyed first and the module never holds a window that is
    // already gone.
    zq::einvoice_imp::TEArveImpAkenScope lent(erpModule(), aken);
    aken.saveFile = [&](const QString& p, QString& chosen) {
        proposed = p;
        chosen = target;
        return true;
    };
    EXPECT_EQ(erpModule().SaveAttachment(id), target);
    EXPECT_EQ(QFileInfo(proposed).fileName(), QStringLiteral("pahad_nimi.pdf"));
    EXPECT_EQ(value(QStringLiteral("SELECT E_ARVE_ATTACH_FILENAME FROM E_ARVE_IMP")).toString(),
              QStringLiteral("pahad_nimi.pdf"));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), pdf);
    // Opened again: no fetch, no dialog.
    const size_t before = server.requests().size();
    // Without a function the window answers that no path was chosen, so the same target can now
    // come only from what the first save remembered.
    aken.saveFile = nullptr;
    EXPECT_EQ(erpModule().SaveAttachment(id), target);
    EXPECT_EQ(server.requests().size(), before);
}

} // namespace
