/*
 * Sends invoices through the registry to a scripted channel and checks both what the channel was
 * handed and what the caller gets back. The answers are laid down before the send, in nextAnswers
 * or in sendAnswers of a channel that already exists. The ids, providers and contract requests the
 * channel records, together with the pauses collected in waits, show how many attempts were made
 * and in which state they ended. The calls enter at three levels: by kind with separate outputs,
 * on the selected channel, and with a single result record.
 */
#include "tests/posting/echannels/registry_fixture.h"

#include "core/util/error.h"

#include <gtest/gtest.h>

using namespace zq::echannels;
using zq::test::execAsOwner;
using zq::test::RegistryTest;
using zq::test::ScriptedChannel;
using zq::test::selectAsOwner;

namespace {

const QString kBuyer = QStringLiteral("30101011234");
const QString kSeller = QStringLiteral("12345678");

class RegistrySendTest : public RegistryTest {
protected:
    // The override hides the base set-up, so it has to be called explicitly, and before the
    // configuration that builds on it.
    void SetUp() override {
        RegistryTest::SetUp();
        // BB1 comes back as the prefix of the sent ids: invoice 1234 goes out as BB1@1234.
        configureBillberry(QString(), QStringLiteral("BB1"));
        // The receiver row carries two provider codes; a send is addressed to the first, DEST.
        addReceiver(kBuyer, QStringLiteral("DEST"), QStringLiteral("REAL"));
    }
    // Outputs of one send. The two texts differ on purpose: message is meant for the user,
    // withCode keeps the channel's own wording and its code.
    struct Sent {
        bool ok = false;
        QString message;
        QString withCode;
        bool connectionFailed = false;
    };
    // The fixed arguments switch off the optional parts: no flag for a found receiver, no sender
    // check and no provider given by the caller.
    Sent send(int kind, const zq::einvoice::IXMLE_Invoice& doc) {
        Sent s;
        s.ok = reg().SendInvoiceVia(kind, doc, QByteArray("%PDF"), QStringLiteral("a.pdf"), s.message,
                                    s.connectionFailed, nullptr, false, QString(), QString(), &s.withCode);
        return s;
    }
};

} // namespace

TEST_F(RegistrySendTest, AnInvoiceGoesToTheReceiversDestinationMarkedWithOurCode) {
    const auto doc = invoice();
    const Sent s = send(5, doc);
    ASSERT_TRUE(s.ok) << s.message.toStdString();
    ASSERT_NE(channel(5), nullptr);
    EXPECT_EQ(channel(5)->sentProviders, QStringList{QStringLiteral("DEST")});
    EXPECT_EQ(channel(5)->sentIds, QStringList{QStringLiteral("BB1@1234")});
    EXPECT_TRUE(waits.empty());
}

TEST_F(RegistrySendTest, TheSendsOwnChecksRefuseBeforeAnyRequest) {
    struct Case {
        const char* seller;
        const char* buyer;
        bool checkSender;
        const char* message;
    };
    // The first row shows that a seller code of blanks counts as absent. In the second the
    // invoice's 12345678 is compared with the expected 87654321 given in the call. The last buyer
    // has a code but no receiver row.
    const Case cases[] = {
        {"  ", "30101011234", false, "Saatja registrikood puudub"},
        {"12345678", "30101011234", true, "Saatja ei vasta"},
        {"12345678", "", false, "Saaja registrikood puudub"},
        {"12345678", "47001010000", false, "Saajal puudub e-arvete postkast"},
    };
    // SendInvoice takes no kind, so a channel must be selected before it.
    ASSERT_TRUE(reg().SelectChannel(5));
    for (const Case& c : cases) {
        const auto doc = invoice();
        doc->Invoice()->Items(0)->Set_sellerRegnumber(QString::fromUtf8(c.seller));
        doc->Invoice()->Items(0)->Set_regNumber(QString::fromUtf8(c.buyer));
        QString message;
        // Starts true so that the check after the call proves a refusal clears it.
        bool failed = true;
        bool found = true;
        EXPECT_FALSE(reg().SendInvoice(doc, QByteArray(), QString(), message, failed, &found, c.checkSender,
                                       QStringLiteral("87654321"), QString(), nullptr));
        EXPECT_EQ(message, QString::fromUtf8(c.message));
        EXPECT_FALSE(failed);
    }
    EXPECT_TRUE(channel(5)->sentIds.isEmpty());
    // A provider given by the caller needs no receiver row.
    const auto doc = invoice();
    // The same buyer was refused in the last row above; with GIVEN as provider the lookup no
    // longer decides.
    doc->Invoice()->Items(0)->Set_regNumber(QStringLiteral("47001010000"));
    QString message;
    bool failed = false;
    EXPECT_TRUE(reg().SendInvoice(doc, QByteArray(), QString(), message, failed, nullptr, false, QString(),
                                  QStringLiteral("GIVEN"), nullptr));
    EXPECT_EQ(channel(5)->sentProviders, QStringList{QStringLiteral("GIVEN")});
}

TEST_F(RegistrySendTest, AMissingContractIsCreatedAndTheSendRetriedOnceAfterTheWait) {
    // An answer holds success, contract needed, connection failed, code and text, in that order;
    // an empty one is a success.
    nextAnswers = {{false, true, true, QString(), QStringLiteral("No contract")}, {}};
    const Sent s = send(5, invoice());
    EXPECT_TRUE(s.ok) << s.message.toStdString();
    EXPECT_EQ(waits, std::vector<int>{5000});
    EXPECT_EQ(channel(5)->contractsAsked, QStringList{kSeller + QStringLiteral(" 1 0")});
    EXPECT_EQ(channel(5)->sentIds.size(), 2);
    // Both attempts use the same document, so marking it again would give BB1@BB1@1234.
    EXPECT_EQ(channel(5)->sentIds.value(1), QStringLiteral("BB1@1234")) << "the id is marked once";
}

TEST_F(RegistrySendTest, ASecondRefusalForTheContractMeansTheActivationIsPending) {
    const ScriptedChannel::Answer refused{false, true, true, QString(), QStringLiteral("No contract")};
    // The third answer would succeed, but it must stay unused: two sent ids prove that there is
    // one retry and no more.
    nextAnswers = {refused, refused, {}};
    const Sent s = send(5, invoice());
    EXPECT_FALSE(s.ok);
    EXPECT_TRUE(s.connectionFailed);
    EXPECT_EQ(s.message, QStringLiteral("Saatjakonto aktiveerimine on pooleli"));
    EXPECT_EQ(channel(5)->sentIds.size(), 2);
    // The contract row stays stored for the seller although the send failed; the two columns are
    // joined, so 1/1 means both hold 1.
    EXPECT_EQ(selectAsOwner(sysCentral,
                            QStringLiteral("SELECT ONLY_SEND_EINVOICE || '/' || STAATUS FROM "
                                           "E_ARVE_LEPINGUD WHERE REGISTRY_CODE = :R"),
                            {{QStringLiteral("R"), kSeller}})
                  .toString(),
              QStringLiteral("1/1"));
}

TEST_F(RegistrySendTest, ARefusedContractEndsTheRetryWithTheOperatorsText) {
    nextAnswers = {{false, true, true, QString(), QStringLiteral("No contract")}};
    // Selecting first makes the channel exist, so that its contract answer can be changed before
    // the send.
    reg().SelectChannel(5);
    channel(5)->acceptContract = false;
    const Sent s = send(5, invoice());
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.message, QStringLiteral("Leping keelatud"));
    EXPECT_EQ(s.withCode, QStringLiteral("Leping keelatud (error code 403)"));
    // The refusal comes before the pause, so nothing is waited for and no second send follows.
    EXPECT_TRUE(waits.empty());
}

TEST_F(RegistrySendTest, ChannelFailuresGiveTheTextAndTheCode) {
    struct Case {
        ScriptedChannel::Answer answer;
        const char* message;
        const char* withCode;
        bool connectionFailed;
    };
    // The code is appended only when there is one. With a failed connection the user gets a
    // general text, while withCode keeps the channel's.
    const Case cases[] = {
        {{false, false, false, QStringLiteral("404"), QStringLiteral("Not Found")},
         "Not Found",
         "Not Found (error code 404)",
         false},
        {{false, false, false, QString(), QStringLiteral("Vigane arve")},
         "Vigane arve",
         "Vigane arve",
         false},
        {{false, false, true, QStringLiteral("7"), QStringLiteral("Couldn't connect")},
         "Ei saa serveriga ühendust",
         "Couldn't connect (error code 7)",
         true},
    };
    ASSERT_TRUE(reg().SelectChannel(5));
    for (const Case& c : cases) {
        channel(5)->sendAnswers = {c.answer};
        const Sent s = send(5, invoice());
        EXPECT_FALSE(s.ok);
        EXPECT_EQ(s.message, QString::fromUtf8(c.message));
        EXPECT_EQ(s.withCode, QString::fromUtf8(c.withCode));
        EXPECT_EQ(s.connectionFailed, c.connectionFailed);
    }
}

TEST_F(RegistrySendTest, WithoutAUsableChannelTheSendIsATechnicalFault) {
    // Kind 4 is not set up by this fixture. The user sees only a general text; the reason is in
    // withCode.
    const Sent s = send(4, invoice());
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.message, QStringLiteral("Tehniline viga"));
    EXPECT_EQ(s.withCode, QStringLiteral("API e-arvete saatmiskanal seadistamata"));
}

TEST_F(RegistrySendTest, TheSendingsViewReportsSuccessFailureAndTheActiveKind) {
    EXPECT_EQ(reg().ChooseSendChannel(), 5);
    EXPECT_EQ(reg().ActiveChannel(), 5);
    EXPECT_TRUE(reg().HasReceiverMailbox(kBuyer));
    EXPECT_FALSE(reg().HasReceiverMailbox(QStringLiteral("47001010000")));
    zq::einvoice::EInvoiceChannelResult r = reg().SendInvoiceByKind(5, invoice(), QByteArray(), QString());
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.errorText.isEmpty());
    // A failed connection, here with 503, turns into retryLater, and the two texts split as in the
    // calls by kind.
    channel(5)->sendAnswers = {{false, false, true, QStringLiteral("503"), QStringLiteral("Gateway")}};
    r = reg().SendInvoiceByKind(5, invoice(), QByteArray(), QString());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.retryLater);
    EXPECT_EQ(r.errorText, QStringLiteral("Ei saa serveriga ühendust"));
    EXPECT_EQ(r.errorDetail, QStringLiteral("Gateway (error code 503)"));
}
