// The e-invoice centre mode: all invoices of a run in one request at its
// end, logged only when the centre accepted them.
#include "tests/posting/einvoice/earve_send_fixture.h"
#include "tests/support/error_of.h"

namespace zq::test {
namespace {

using namespace zq::einvoice;

// The centre's client as a test installs it: it keeps each request and
// answers as told.
class RecordingCentre : public EInvoiceCentre {
public:
    // Joins the key, the address and the operator flag into one text, so a test compares a whole
    // request at once. The XML is saved during the call, as it stood when delivered; a second call
    // would replace it, while requests keeps a line for each call.
    EInvoiceCentreResponse EInvoice(const QString& authPhrase, const QString& url, bool operatorKey,
                                    const IXMLE_Invoice& document) override {
        requests << QStringLiteral("%1 %2 %3").arg(authPhrase, url).arg(int(operatorKey));
        xml = document->OwnerDocument()->SaveToXml();
        return response;
    }
    QStringList requests;
    QByteArray xml;
    // Left at its default the run counts as accepted; a test sets a code and a text here to play a
    // refusal.
    EInvoiceCentreResponse response;
};

// Offers the centre and nothing else: the sending channels answer with 0, false or an empty
// result, so what a test observes comes through InvoiceCentre alone.
class CentreChannels : public EInvoiceChannels {
public:
    int ChooseSendChannel() override { return 0; }
    bool HasReceiverMailbox(const QString&) override { return false; }
    EInvoiceChannelResult SendInvoiceByKind(int, const IXMLE_Invoice&, const QByteArray&,
                                            const QString&) override {
        return {};
    }
    int ActiveChannel() const override { return 0; }
    EInvoiceCentre* InvoiceCentre() override { return centre; }
    // Not owned. Null plays a program that has no client for the centre.
    EInvoiceCentre* centre = nullptr;
};

class EArveCentreTest : public EArveSendTest {
protected:
    void SetUp() override {
        // The base is set up first, so nothing it does can replace the channels assigned here.
        EArveSendTest::SetUp();
        registry.centre = &centre;
        channels = &registry;
    }
    // Inserts a new row and never updates one, so a test sets each parameter once.
    void setCompanyParam(const char* name, const char* value) {
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) VALUES (:N, :V)")},
            {{QStringLiteral("N"), QString::fromUtf8(name)},
             {QStringLiteral("V"), QString::fromUtf8(value)}});
    }
    QStringList centreLog() {
        // A read-committed transaction sees committed rows only, so log rows that a failed run
        // left uncommitted would not appear. COALESCE is needed because joining a NULL status
        // would make the whole text NULL.
        zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        zq::db::Query q(tr,
                        QStringLiteral("SELECT L_DOK_HEAD_ID || ' ' || COALESCE(STAATUS, '-') || ' ' || "
                                       "SELGITUS FROM L_DOK_LOG WHERE TOIMING = 7 ORDER BY L_DOK_HEAD_ID"));
        q.open();
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString();
        return rows;
    }
    // Declared before the registry that points to it, so it is destroyed after it.
    RecordingCentre centre;
    CentreChannels registry;
};

TEST_F(EArveCentreTest, AllInvoicesOfTheRunGoInOneRequestAndAreLoggedAsSent) {
    setCompanyParam("EAK_ERP_AUTH", "oma-voti");
    setCompanyParam("EAK_ERP_URL", "https://127.0.0.1:1/eak");
    const int a = makeDoc(), b = makeDoc();
    QString name;
    EXPECT_EQ(send({a, b}, true, name, EInvoiceSendMode::InvoiceCentre), 2);
    // The final 0 is the operator flag: the key came from EAK_ERP_AUTH. With EAK_ERP_OPERATOR_AUTH
    // the same place holds 1, as the next test shows.
    EXPECT_EQ(centre.requests, QStringList{QStringLiteral("oma-voti https://127.0.0.1:1/eak 0")});
    const WrittenEInvoice x(centre.xml);
    EXPECT_EQ(x.at(QStringLiteral("Footer/TotalNumberInvoices")), QStringLiteral("2"));
    EXPECT_EQ(x.at(QStringLiteral("Footer/TotalAmount")), QStringLiteral("240"));
    EXPECT_EQ(einvoiceSchemaErrors(centre.xml), QString());
    EXPECT_EQ(centreLog(), (QStringList{QStringLiteral("%1 - https://127.0.0.1:1/eak").arg(a),
                                        QStringLiteral("%1 - https://127.0.0.1:1/eak").arg(b)}));
    EXPECT_FALSE(QDir(eFolder()).exists()) << "no file is written";
    // Sent now: the same invoices are skipped in a list after one question.
    dialogs.Answer(zq::util::DialogAnswer::Ok, QStringLiteral("Arve nr "));
    // Both invoices are skipped, so the count is 0 and the number of requests stays at 1.
    EXPECT_EQ(send({a, b}, true, name, EInvoiceSendMode::InvoiceCentre), 0);
    EXPECT_EQ(centre.requests.size(), 1);
}

TEST_F(EArveCentreTest, ARefusalByErrorCodeIsAFailureAndLeavesNoLogRows) {
    setCompanyParam("EAK_ERP_OPERATOR_AUTH", "operaatori-voti");
    setCompanyParam("EAK_ERP_URL", "https://127.0.0.1:1/eak");
    centre.response = {3, QStringLiteral("Vale võti")};
    QString name;
    EXPECT_EQ(ErrorOf([&] { send({makeDoc()}, false, name, EInvoiceSendMode::InvoiceCentre); }),
              "Vale võti (EInvoiceResponse ErrorCode=3)");
    // The request did reach the client, so the empty log below follows from the refusal and not
    // from a run that stopped earlier.
    EXPECT_EQ(centre.requests, QStringList{QStringLiteral("operaatori-voti https://127.0.0.1:1/eak 1")});
    EXPECT_TRUE(centreLog().isEmpty());
}

TEST_F(EArveCentreTest, WithoutTheCentresClientOrItsSettingsNothingIsLogged) {
    QString name;
    // Here the client is present and the settings are not. They are inserted afterwards and the
    // client removed, so each half of the test lacks exactly one of the two.
    EXPECT_THROW(send({makeDoc()}, false, name, EInvoiceSendMode::InvoiceCentre), zq::util::EZQError);
    setCompanyParam("EAK_ERP_AUTH", "oma-voti");
    setCompanyParam("EAK_ERP_URL", "https://127.0.0.1:1/eak");
    registry.centre = nullptr;
    EXPECT_TRUE(ErrorOf([&] {
                    send({makeDoc()}, false, name, EInvoiceSendMode::InvoiceCentre);
                }).starts_with("E-Arvekeskuse ERP liidest selles programmis ei ole"));
    EXPECT_TRUE(centreLog().isEmpty());
    // Both attempts stopped before the client was called.
    EXPECT_TRUE(centre.requests.isEmpty());
}

} // namespace
} // namespace zq::test
