/*
 * Checks what all e-invoice channels share, without a network. Send first prepares the document,
 * marking the invoice id with the provider code and embedding the PDF where the channel wants it,
 * and then hands it to the virtual SendInvoice. RecordingChannel overrides that last step and
 * keeps what arrived, so the tests can look at both the changed document and the XML that would go
 * out. Send changes the document it is given, so cases that must not affect each other load their
 * own sample. The last tests cover reading service dates and creating channels by kind.
 */
#include "posting/echannels/dmearveexchangebase.h"
#include "posting/echannels/earvechannelfactory.h"

#include "posting/einvoice/e_invoice_xml_binding_sums.h"
#include "tests/posting/einvoice/xsd_check.h"

#include <gtest/gtest.h>

using namespace zq::echannels;
using zq::einvoice::IXMLE_Invoice;

namespace {

// Loads the file anew on each call, so changes made to one sample never show up in another.
IXMLE_Invoice sampleInvoice() {
    return zq::einvoice::LoadE_Invoice(zq::test::einvoiceDataFile("EARVE_1.2_mandatory_fields.xml"));
}

// A channel that records what reached SendInvoice and answers as told.
class RecordingChannel : public TdmEArveExchangeBase {
public:
    // The base needs an address, but nothing connects to it because SendInvoice is overridden. A
    // null certificate means that none is given.
    RecordingChannel(const QString& code, bool embed)
        : TdmEArveExchangeBase(QString(), QString(), code, QStringLiteral("https://127.0.0.1/x"), nullptr,
                               QString(), QString())
        , m_embed(embed) {}
    bool EmbedAttachments() override { return m_embed; }
    bool SendInvoice(const IXMLE_Invoice& invoice, const QByteArray& pdf, const QString& name,
                     const QString& provider) override {
        // The XML is written out at the moment of the call, so it shows the document as Send had
        // prepared it, whatever happens to the document later.
        sentXml = invoice->OwnerDocument()->SaveToXml();
        sentPdf = pdf;
        sentName = name;
        sentProvider = provider;
        return answer;
    }
    // The result SendInvoice gives back to Send. It is true unless a test changes it.
    bool answer = true;
    QByteArray sentXml;
    QByteArray sentPdf;
    QString sentName;
    QString sentProvider;

private:
    bool m_embed;
};

// Lists the children of the first invoice in document order, so a neighbour in the list is a
// neighbour in the XML.
QStringList childNames(const IXMLE_Invoice& doc) {
    QStringList names;
    for (const auto& child : doc->Invoice()->Items(0)->ChildElements())
        names << child->LocalName();
    return names;
}

} // namespace

TEST(EArveExchangeBase, ConstructionKeepsConnectionDataAndCopiesTheCertificate) {
    QByteArray cert("PKCS12-bytes");
    TdmEArveExchangeBase withCert(QStringLiteral("a.p12"), QStringLiteral("pw"), QStringLiteral("ABC"),
                                  QStringLiteral("https://op"), &cert, QStringLiteral("user"),
                                  QStringLiteral("token"));
    // The caller's bytes are changed after construction. A channel that had kept only the pointer
    // would now see the X.
    cert[0] = 'X';
    ASSERT_TRUE(withCert.CertStream.has_value());
    EXPECT_EQ(*withCert.CertStream, QByteArray("PKCS12-bytes"));
    EXPECT_EQ(withCert.OurProviderCode, QStringLiteral("ABC"));
    EXPECT_EQ(withCert.CertFileName, QStringLiteral("a.p12"));
    EXPECT_EQ(withCert.Url, QStringLiteral("https://op"));
    EXPECT_EQ(withCert.UserId, QStringLiteral("user"));
    // Password holds the service token, the last argument. The second argument, "pw", belongs to
    // the certificate and is something else.
    EXPECT_EQ(withCert.Password, QStringLiteral("token"));

    TdmEArveExchangeBase bare({}, {}, {}, {}, nullptr, {}, {});
    EXPECT_TRUE(bare.OurProviderCode.isEmpty());
    EXPECT_FALSE(bare.CertStream.has_value());
    bare.SetOurProviderCode(QStringLiteral("XYZ"));
    // An empty code is ignored: XYZ set just before must stay.
    bare.SetOurProviderCode(QString());
    EXPECT_EQ(bare.OurProviderCode, QStringLiteral("XYZ"));
    bare.SetCertificate(nullptr);
    EXPECT_FALSE(bare.CertStream.has_value());
}

TEST(EArveExchangeBase, EveryOperationOfTheBaseIsNeutral) {
    TdmEArveExchangeBase base({}, {}, QStringLiteral("ABC"), {}, nullptr, {}, {});
    TClientsList clients;
    TMyInvoiceList invoices;
    TMyInvoiceListItem item;
    // next and active start with values the base would have no reason to write, so the checks at
    // the end show that it left them alone.
    QString next = QStringLiteral("keep");
    bool active = true;
    EXPECT_TRUE(base.FormatDocumentRef(17).isEmpty());
    EXPECT_FALSE(base.EmbedAttachments());
    base.Disconnect();
    EXPECT_FALSE(base.GetClients(clients));
    EXPECT_FALSE(base.SendInvoice(sampleInvoice(), QByteArray("pdf"), {}, {}));
    EXPECT_FALSE(base.GetNewInvoices(QString(), invoices, next));
    EXPECT_FALSE(base.GetInvoiceList(QDateTime(), invoices));
    EXPECT_FALSE(base.GetInvoice(item));
    EXPECT_FALSE(base.CreateContract(QStringLiteral("1"), true, false, active));
    EXPECT_FALSE(base.TerminateContract(QStringLiteral("1")));
    EXPECT_FALSE(base.GetProviderContracts(clients));
    EXPECT_TRUE(base.GetInvoiceStatus(QStringLiteral("1"), QStringLiteral("2")).isEmpty());
    EXPECT_TRUE(clients.empty());
    EXPECT_TRUE(invoices.empty());
    EXPECT_EQ(next, QStringLiteral("keep"));
    EXPECT_TRUE(active);
    // The base answers false without calling it an error, so no error text may appear.
    EXPECT_TRUE(base.LastErrorText.isEmpty());
}

TEST(EArveExchangeBase, SenderInvoiceIdIsMarkedOnceWithTheProviderCode) {
    struct Case {
        const char* code;
        const char* id;
        const char* expected;
    };
    // An id without the code gets it in front: 123 becomes ABC@123. An id that already contains
    // the code anywhere stays as it is, which also keeps a repeated sending from marking it twice.
    // With an empty code nothing is added, not even the @ sign.
    const Case cases[] = {
        {"ABC", "123", "ABC@123"},
        {"ABC", "X-ABC-1", "X-ABC-1"},
        {"ABC", "ABC@123", "ABC@123"},
        {"", "123", "123"},
    };
    for (const Case& c : cases) {
        const IXMLE_Invoice doc = sampleInvoice();
        doc->Invoice()->Items(0)->Set_invoiceId(QString::fromUtf8(c.id));
        RecordingChannel channel(QString::fromUtf8(c.code), false);
        EXPECT_TRUE(channel.Send(doc, QByteArray(), QString(), QStringLiteral("PROV")));
        EXPECT_EQ(doc->Invoice()->Items(0)->invoiceId(), QString::fromUtf8(c.expected))
            << c.code << " " << c.id;
        // The attribute is looked for in the recorded XML too, since the mark must be made before
        // SendInvoice is called and not after.
        const QByteArray attr = QByteArray("invoiceId=\"") + QByteArray(c.expected) + "\"";
        EXPECT_TRUE(channel.sentXml.contains(attr));
        EXPECT_EQ(channel.sentProvider, QStringLiteral("PROV"));
    }
}

TEST(EArveExchangeBase, SendEmbedsThePdfRightBeforePaymentInfoOnOneLine) {
    const IXMLE_Invoice doc = sampleInvoice();
    RecordingChannel channel(QStringLiteral("ABC"), true);
    // Set on purpose, so that the check after Send shows that it is cleared.
    channel.NeedsContract = true;
    QByteArray pdf;
    // Multiplying by 7 and cutting to one byte runs through all 256 values. The 5000 bytes make
    // 6668 Base64 characters, far more than one line of 76, so an encoder that wraps its lines
    // would be noticed.
    for (int i = 0; i < 5000; ++i)
        pdf.append(char(i * 7));
    ASSERT_TRUE(channel.Send(doc, pdf, QStringLiteral("arve 1.pdf"), QString()));
    EXPECT_FALSE(channel.NeedsContract);
    const QStringList names = childNames(doc);
    const qsizetype at = names.indexOf(QStringLiteral("AttachmentFile"));
    // Must hold before the next check: with -1 the place after it would be the first child.
    ASSERT_GE(at, 0);
    EXPECT_EQ(names.value(at + 1), QStringLiteral("PaymentInfo"));
    const auto attachment = doc->Invoice()->Items(0)->AttachmentFile();
    EXPECT_EQ(attachment->FileName(), QStringLiteral("arve 1.pdf"));
    const QString base64 = attachment->FileBase64();
    EXPECT_FALSE(base64.contains(u'\n'));
    EXPECT_FALSE(base64.contains(u'\r'));
    EXPECT_EQ(QByteArray::fromBase64(base64.toLatin1()), pdf);
    // Embedding does not replace the separate PDF argument; SendInvoice still gets the bytes as
    // well.
    EXPECT_EQ(channel.sentPdf, pdf);
    // An empty text means that the schema check found no errors in the XML as sent, attachment
    // included.
    EXPECT_EQ(zq::test::einvoiceSchemaErrors(channel.sentXml), QString());
}

TEST(EArveExchangeBase, NoAttachmentIsAddedWithoutPdfOrWhenTheChannelDoesNotEmbed) {
    const IXMLE_Invoice empty = sampleInvoice();
    RecordingChannel embedding(QStringLiteral("ABC"), true);
    // Here the channel wants attachments but there is no PDF; the second half turns this around,
    // so each condition is tested alone.
    embedding.Send(empty, QByteArray(), QStringLiteral("a.pdf"), QString());
    EXPECT_FALSE(childNames(empty).contains(QStringLiteral("AttachmentFile")));

    const IXMLE_Invoice notWanted = sampleInvoice();
    RecordingChannel plain(QStringLiteral("ABC"), false);
    plain.Send(notWanted, QByteArray("%PDF"), QStringLiteral("a.pdf"), QString());
    EXPECT_FALSE(childNames(notWanted).contains(QStringLiteral("AttachmentFile")));
}

TEST(EArveExchangeBase, AnExistingAttachmentStaysUnchanged) {
    const IXMLE_Invoice doc = sampleInvoice();
    RecordingChannel channel(QStringLiteral("ABC"), true);
    channel.Send(doc, QByteArray("first"), QStringLiteral("first.pdf"), QString());
    // The same document is sent again, as after a failed attempt. The first attachment wins, and
    // the different length of the second content would show up at once.
    channel.Send(doc, QByteArray("second, other"), QStringLiteral("second.pdf"), QString());
    const auto attachment = doc->Invoice()->Items(0)->AttachmentFile();
    EXPECT_EQ(attachment->FileName(), QStringLiteral("first.pdf"));
    EXPECT_EQ(QByteArray::fromBase64(attachment->FileBase64().toLatin1()), QByteArray("first"));
    EXPECT_EQ(childNames(doc).count(QStringLiteral("AttachmentFile")), 1);
}

TEST(EArveExchangeBase, AnInvoiceWithoutPaymentInfoGetsItAfterTheAttachment) {
    const IXMLE_Invoice doc = sampleInvoice();
    const auto first = doc->Invoice()->Items(0);
    // The sample has a PaymentInfo, so it is taken out first, and the check below makes sure that
    // the test really starts without one.
    first->document().detach(first->PaymentInfo()->nativeNode());
    ASSERT_FALSE(first->HasChildNode(QStringLiteral("PaymentInfo")));
    RecordingChannel channel(QStringLiteral("ABC"), true);
    channel.Send(doc, QByteArray("pdf"), QString(), QString());
    const QStringList names = childNames(doc);
    // Only the last two names matter: the added PaymentInfo must close the invoice, with the
    // attachment right before it.
    EXPECT_EQ(names.mid(names.size() - 2),
              (QStringList{QStringLiteral("AttachmentFile"), QStringLiteral("PaymentInfo")}));
    // The PDF was sent with an empty name, so the element is left out and not written empty.
    EXPECT_FALSE(first->AttachmentFile()->HasChildNode(QStringLiteral("FileName")));
}

TEST(EArveExchangeBase, ServiceDateTimesReadDateAndOptionalTime) {
    struct Case {
        const char* text;
        QDateTime expected;
    };
    // A date alone means midnight, and T or a space may stand before the time, whose seconds are
    // optional. A zone is not applied: 10:11:12.345+02:00 stays 10:11:12.345. Empty text and a
    // date in another order give an invalid value.
    const Case cases[] = {
        {"", QDateTime()},
        {"2026-03-04", QDateTime(QDate(2026, 3, 4), QTime(0, 0))},
        {"2026-03-04T10:11:12", QDateTime(QDate(2026, 3, 4), QTime(10, 11, 12))},
        {"2026-03-04 10:11", QDateTime(QDate(2026, 3, 4), QTime(10, 11))},
        {"2026-03-04T10:11:12.345+02:00", QDateTime(QDate(2026, 3, 4), QTime(10, 11, 12, 345))},
        {"04.03.2026", QDateTime()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TdmEArveExchangeBase::ParseServiceDateTime(QString::fromUtf8(c.text)), c.expected)
            << c.text;
}

TEST(EArveChannelFactory, CreatesOnlyTheRegisteredKinds) {
    TEArveChannelFactory factory;
    // The creator passes the optional certificate on as a pointer, null when there is none, and
    // the channel takes its own copy.
    factory.Register(5, [](const TEArveChannelSettings& s) {
        return std::make_unique<TdmEArveExchangeBase>(s.certFileName, s.certPassword, s.providerCode, s.url,
                                                      s.certStream ? &*s.certStream : nullptr, s.userId,
                                                      s.password);
    });
    TEArveChannelSettings settings;
    settings.kind = 5;
    settings.providerCode = QStringLiteral("BB");
    EXPECT_TRUE(factory.Has(5));
    EXPECT_FALSE(factory.Has(4));
    const auto made = factory.Create(settings);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->OurProviderCode, QStringLiteral("BB"));
    // The kind is the only thing changed, so the null result comes from the missing registration.
    // An unknown kind does not throw.
    settings.kind = 4;
    EXPECT_EQ(factory.Create(settings), nullptr);
}
