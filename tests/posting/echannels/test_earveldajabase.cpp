/*
 * Tests how the registry chooses and opens an e-invoice channel for a company. A test first stores
 * parameters, contracts and receiver rows in the central database and then asks reg(), which reads
 * them and makes channels through the fixture's factory; settingsSeen collects the settings each
 * channel was made with. Kind 4 is the state service, 5 and 6 are two accounts at the REST
 * operator, and 0 means no channel. FindReceiverChannel and GetCompanyChannel choose a kind, while
 * SelectChannel makes one active, which calls without an explicit provider code depend on.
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
// Contract ages are given to addContract in seconds, so a test writes 168 * kHour for seven days,
// that is 604800.
constexpr qint64 kHour = 3600;

} // namespace

TEST_F(RegistryTest, OnlyTheStateServiceConfiguredGivesItToEveryCompany) {
    configureState();
    // No row exists for this registry code, so the answer is the one configured channel. With true
    // as the second argument the channel is also made active, as the next check shows.
    EXPECT_EQ(reg().GetCompanyChannel(QStringLiteral("99999999"), true, false), 4);
    EXPECT_EQ(reg().ActiveKind, 4);
    EXPECT_EQ(reg().GetOurProviderCode(), QStringLiteral("RIIK"));
    EXPECT_EQ(reg().GetChannelName(), QStringLiteral("e-arveldaja"));
    EXPECT_EQ(reg().GetLogAction(), 10);
    ASSERT_EQ(settingsSeen.size(), 1U);
    EXPECT_EQ(settingsSeen[0].url, QStringLiteral("https://127.0.0.1:1/riik"));
    // Without a stored certificate the channel is still made, with both the file name and the
    // bytes left empty.
    EXPECT_TRUE(settingsSeen[0].certFileName.isEmpty());
    EXPECT_FALSE(settingsSeen[0].certStream.has_value());
}

TEST_F(RegistryTest, TheStateChannelGetsTheStoredCertificateAndPasswordOpened) {
    configureState();
    // The length is given because there is a zero byte among the first four, where the text would
    // otherwise end: 4 bytes and the 6 letters make 10.
    const QByteArray container("\x30\x82\x01\x00pkcs12", 10);
    // The protected form holds the container's Base64; the fixture's
    // protector marks it with "sec:".
    execAsOwner(
        sysCentral,
        {QStringLiteral("UPDATE OR INSERT INTO YLD_PARAMS (YLD_PARAM_ID, PARAM_NAME, PARAM_BLOB_VALUE) "
                        "VALUES (GEN_ID(GEN_YLD_PARAMS_ID, 1), :N, :V) MATCHING (PARAM_NAME)")},
        {{QStringLiteral("N"), E_ARVELDAJA_CERT},
         {QStringLiteral("V"), QVariant(QByteArray("sec:") + container.toBase64())}});
    setParam(E_ARVELDAJA_CERT_PASSWORD, QStringLiteral("sec:salasona"));
    ASSERT_TRUE(reg().SelectChannel(4));
    // One entry means that the channel was made once, with the certificate already opened.
    ASSERT_EQ(settingsSeen.size(), 1U);
    ASSERT_TRUE(settingsSeen[0].certStream.has_value());
    EXPECT_EQ(*settingsSeen[0].certStream, container);
    EXPECT_EQ(settingsSeen[0].certPassword, QStringLiteral("salasona"));
}

TEST_F(RegistryTest, AStoredCertificateThatDoesNotOpenIsReportedNotSentWithout) {
    configureState();
    // The "sec:" mark is in order, so the fixture's protector opens the value. What comes out is
    // not Base64, and that is where reading the certificate fails.
    execAsOwner(
        sysCentral,
        {QStringLiteral("UPDATE OR INSERT INTO YLD_PARAMS (YLD_PARAM_ID, PARAM_NAME, PARAM_BLOB_VALUE) "
                        "VALUES (GEN_ID(GEN_YLD_PARAMS_ID, 1), :N, :V) MATCHING (PARAM_NAME)")},
        {{QStringLiteral("N"), E_ARVELDAJA_CERT},
         {QStringLiteral("V"), QVariant(QByteArray("sec:*not base64*"))}});
    EXPECT_THROW(reg().SelectChannel(4), zq::util::EZQError);
    // The factory was never asked, so no channel exists that would work without its certificate.
    EXPECT_TRUE(settingsSeen.empty());
}

TEST_F(RegistryTest, ChannelsAreMadeOnceFromCompleteSettingsOnly) {
    // The first argument is the ending of the parameter names: empty for the first account, "_2"
    // for the second.
    configureBillberry(QString(), QStringLiteral("BB1"));
    setParam(QStringLiteral("BILLBERRY_AUTH_TOKEN_2"), QStringLiteral("sec:t2"));
    setParam(QStringLiteral("BILLBERRY_PROVIDER_CODE_2"), QStringLiteral("BB2"));
    EXPECT_FALSE(reg().SelectChannel(6)) << "no user id of the second account";
    // The failed selection left nothing active, and 0 stands for that.
    EXPECT_EQ(reg().ActiveKind, 0);
    EXPECT_FALSE(reg().SelectChannel(4));
    EXPECT_FALSE(reg().SelectChannel(7));
    ASSERT_TRUE(reg().SelectChannel(5));
    EXPECT_FALSE(reg().SelectChannel(6));
    EXPECT_EQ(reg().ActiveKind, 5) << "a failed selection keeps the active channel";
    // Selecting kind 5 again must reuse the channel made before, which the count of one below
    // confirms.
    ASSERT_TRUE(reg().SelectChannel(5));
    ASSERT_EQ(settingsSeen.size(), 1U);
    EXPECT_EQ(settingsSeen[0].userId, QStringLiteral("kasutaja"));
    EXPECT_EQ(settingsSeen[0].password, QStringLiteral("token"))
        << "the token is opened from its protected form";
    EXPECT_EQ(reg().BillberryProviderCode, QStringLiteral("BB1"));
    // Both accounts belong to operator type 5. Rows in the database are therefore told apart by
    // the provider code and not by the kind.
    EXPECT_EQ(reg().GetOperatorTypeId(6), 5);
    EXPECT_EQ(reg().GetChannelName(6), QStringLiteral("billberry"));
}

TEST_F(RegistryTest, WithoutAnActiveChannelTheProviderCodeIsUnexpected) {
    bool only = false;
    QDateTime created, terminated;
    EXPECT_THROW(reg().GetOurProviderCode(), zq::util::EZQError);
    // The empty provider code would have to come from the active channel, and there is none.
    EXPECT_THROW(reg().GetContractState(kSeller, only, created, terminated, 4, QString()),
                 zq::util::EZQError);
}

TEST_F(RegistryTest, ContractStatesFollowTheRowAndItsAge) {
    struct Case {
        int onlySend;
        qint64 secondsAgo;
        bool terminated;
        TEArveContractState expected;
    };
    // The limit between new and older is 168 hours. The first case is 604740 seconds old, one
    // minute below 604800, which leaves the test time to run; the second is exactly on the limit
    // and already counts as older. Sending-only and terminated contracts keep their own state
    // whatever their age.
    const Case cases[] = {
        {0, 167 * kHour + 59 * 60, false, TEArveContractState::NewReceiving},
        {0, 168 * kHour, false, TEArveContractState::OlderReceiving},
        {1, 400 * kHour, false, TEArveContractState::SendingOnly},
        {0, kHour, true, TEArveContractState::Terminated},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Gives 10000000 to 10000003, one company per case. n has already moved on when a failure
        // prints it, so 1 stands for the first case.
        const QString code = QStringLiteral("1000000%1").arg(n++);
        addContract(code, 4, QStringLiteral("RIIK"), c.onlySend, c.secondsAgo, c.terminated);
        bool only = false;
        QDateTime created, terminated;
        EXPECT_EQ(reg().GetContractState(code, only, created, terminated, 4, QStringLiteral("RIIK")),
                  c.expected)
            << n;
        // The call also fills its out parameters: the sending-only flag and, for a terminated
        // contract alone, a valid end time.
        EXPECT_EQ(only, c.onlySend == 1);
        EXPECT_EQ(terminated.isValid(), c.terminated);
    }
    bool only = false;
    QDateTime created, terminated;
    // This code has ten digits and no row was added for it, so the state is None.
    EXPECT_EQ(reg().GetContractState(QStringLiteral("1000000000"), only, created, terminated, 4,
                                     QStringLiteral("RIIK")),
              TEArveContractState::None);
    EXPECT_EQ(reg().GetContractState(QStringLiteral("10000000"), only, created, terminated, 5,
                                     QStringLiteral("RIIK")),
              TEArveContractState::None)
        << "the operator type is part of the key";
}

TEST_F(RegistryTest, OurStateClientIsFoundBeforeAnyContract) {
    configureState();
    configureBillberry(QString(), QStringLiteral("BB1"));
    // The receiver row names our own state provider code, and that is what makes the company our
    // client there.
    addReceiver(kSeller, QStringLiteral("RIIK"), QStringLiteral("RIIK"));
    // A fresh receiving contract at the REST operator would lead to kind 5 if the client row were
    // not looked at first.
    addContract(kSeller, 5, QStringLiteral("BB1"), 0, kHour);
    bool ourClient = false;
    // An empty registry code stands for the fixture's own company, whose rows were stored under
    // kSeller.
    EXPECT_EQ(reg().FindReceiverChannel(QString(), ourClient, true), 4);
    EXPECT_TRUE(ourClient);
    EXPECT_EQ(reg().GetCompanyChannel(QString(), true, false), 4);
}

TEST_F(RegistryTest, ReceivingContractsAreChosenByAgeAndTerminatedOnesNever) {
    configureState();
    configureBillberry(QString(), QStringLiteral("BB1"));
    bool ourClient = false;
    // The terminated contract is the younger one, 10 hours against 200, so a choice by age alone
    // would wrongly take it.
    addContract(QStringLiteral("20000001"), 4, QStringLiteral("RIIK"), 0, 10 * kHour, true);
    addContract(QStringLiteral("20000001"), 5, QStringLiteral("BB1"), 0, 200 * kHour);
    EXPECT_EQ(reg().FindReceiverChannel(QStringLiteral("20000001"), ourClient, true), 5);
    // At 200 hours the contract is past the 168-hour limit, so with false as the last argument
    // there is no channel at all.
    EXPECT_EQ(reg().FindReceiverChannel(QStringLiteral("20000001"), ourClient, false), 0)
        << "an older receiving contract counts only when old ones are accepted";
    addContract(QStringLiteral("20000002"), 5, QStringLiteral("BB1"), 0, 2 * kHour);
    EXPECT_EQ(reg().FindReceiverChannel(QStringLiteral("20000002"), ourClient, false), 5);
    // Even with old contracts accepted, a company whose only contract has ended gets 0.
    addContract(QStringLiteral("20000003"), 4, QStringLiteral("RIIK"), 0, 20 * kHour, true);
    EXPECT_EQ(reg().FindReceiverChannel(QStringLiteral("20000003"), ourClient, true), 0);
    EXPECT_FALSE(ourClient);
}

TEST_F(RegistryTest, SendingOnlyContractsAtBothOperatorsGiveTheDefaultChannel) {
    configureState();
    configureBillberry(QString(), QStringLiteral("BB1"));
    addContract(kSeller, 4, QStringLiteral("RIIK"), 1, kHour);
    addContract(kSeller, 5, QStringLiteral("BB1"), 1, kHour);
    bool ourClient = false;
    // Neither operator receives for this company, so the two contracts are equal and the default,
    // kind 4, is taken.
    EXPECT_EQ(reg().FindReceiverChannel(kSeller, ourClient, true), 4);
    // Sending-only contracts, like older ones, count only when the last argument is true.
    EXPECT_EQ(reg().FindReceiverChannel(kSeller, ourClient, false), 0);
    addContract(QStringLiteral("20000009"), 5, QStringLiteral("BB1"), 1, kHour);
    EXPECT_EQ(reg().FindReceiverChannel(QStringLiteral("20000009"), ourClient, true), 5);
    // The sending channel prefers a sending-only contract.
    EXPECT_EQ(reg().GetCompanyChannel(QStringLiteral("20000009"), false, false), 5);
}

TEST_F(RegistryTest, TheRestOperatorsOwnClientListAnswersFirst) {
    configureState();
    configureBillberry(QString(), QStringLiteral("BB1"));
    configureBillberry(QStringLiteral("_2"), QStringLiteral("BB2"));
    // The client row has operator type 5 but the second account's code BB2, so the search must
    // answer kind 6. No contract row is stored, so the answer comes from this list alone.
    execAsOwner(sysCentral,
                {QStringLiteral("INSERT INTO E_ARVE_ALAMKLIENDID (OPERATOR_TYPE_ID, REGISTRY_CODE, "
                                "OUR_PROVIDER_CODE, RECEIVING_ENABLED, CONTRACT_TERMINATED, "
                                "RECEIVING_OPERATOR) VALUES (5, '30000001', 'BB2', 1, NULL, 'billberry')")});
    bool ourClient = false, here = false;
    EXPECT_EQ(reg().FindReceiverChannel(QStringLiteral("30000001"), ourClient, false), 6);
    EXPECT_TRUE(reg().IsBillberryReceiver(QStringLiteral("30000001"), here, 6, QStringLiteral("BB2")));
    EXPECT_TRUE(here);
    // The same company asked for under the first account is not found, and here must be set back
    // to false from the call before.
    EXPECT_FALSE(reg().IsBillberryReceiver(QStringLiteral("30000001"), here, 5, QStringLiteral("BB1")));
    EXPECT_FALSE(here);
}

TEST_F(RegistryTest, OnlyARunningClientContractWithReceivingOnCountsAtTheRestOperator) {
    configureBillberry(QString(), QStringLiteral("BB1"));
    // found needs receiving switched on and no end of contract. here tells in addition whether the
    // receiving operator is billberry itself; the second case is found but receives elsewhere.
    struct Case {
        const char* code;
        int receiving;
        bool ended;
        const char* operatorName;
        bool found;
        bool here;
    };
    const Case cases[] = {
        {"31000001", 1, false, "billberry", true, true},
        {"31000002", 1, false, "muu", true, false},
        {"31000003", 1, true, "billberry", false, false},
        {"31000004", 0, false, "billberry", false, false},
    };
    // All four rows are stored before the first question, so each answer also shows that the other
    // companies' rows do not get in the way.
    for (const Case& c : cases)
        execAsOwner(sysCentral,
                    {QStringLiteral("INSERT INTO E_ARVE_ALAMKLIENDID (OPERATOR_TYPE_ID, REGISTRY_CODE, "
                                    "OUR_PROVIDER_CODE, RECEIVING_ENABLED, CONTRACT_TERMINATED, "
                                    "RECEIVING_OPERATOR) VALUES (5, :R, 'BB1', :E, :T, :O)")},
                    {{QStringLiteral("R"), QString::fromLatin1(c.code)},
                     {QStringLiteral("E"), c.receiving},
                     {QStringLiteral("T"), c.ended ? QVariant(QDateTime::currentDateTime()) : QVariant()},
                     {QStringLiteral("O"), QString::fromLatin1(c.operatorName)}});
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so the check fails if the call does not
        // write it.
        bool here = !c.here;
        EXPECT_EQ(reg().IsBillberryReceiver(QString::fromLatin1(c.code), here, 5, QStringLiteral("BB1")),
                  c.found)
            << c.code;
        EXPECT_EQ(here, c.here) << c.code;
    }
    bool ourClient = false;
    EXPECT_EQ(reg().FindReceiverChannel(QStringLiteral("31000001"), ourClient, false), 5);
    EXPECT_EQ(reg().FindReceiverChannel(QStringLiteral("31000003"), ourClient, false), 0)
        << "a client whose contract ended is no receiver";
}

TEST_F(RegistryTest, ContractsAreKeptAsTheOperatorAcceptedThem) {
    configureBillberry(QString(), QStringLiteral("BB1"));
    ASSERT_TRUE(reg().SelectChannel(5));
    // Starts as true so that the false reported by the operator is seen to arrive.
    bool active = true;
    ASSERT_TRUE(reg().CreateContract(kSeller, true, true, active));
    EXPECT_FALSE(active);
    // Reads the contract as one short text, for example "0/1/open": the sending-only flag, the
    // status and whether an end is set. Joining with || gives NULL when any part is NULL, so an
    // unset flag or status would also fail the comparison.
    auto row = [&] {
        return selectAsOwner(
                   sysCentral,
                   QStringLiteral("SELECT ONLY_SEND_EINVOICE || '/' || STAATUS || '/' || "
                                  "IIF(CONTRACT_TERMINATED IS NULL, 'open', 'ended') FROM "
                                  "E_ARVE_LEPINGUD WHERE REGISTRY_CODE = :R AND OPERATOR_TYPE_ID = 5 "
                                  "AND OUR_PROVIDER_CODE = 'BB1'"),
                   {{QStringLiteral("R"), kSeller}})
            .toString()
            .trimmed();
    };
    EXPECT_EQ(row(), QStringLiteral("0/0/open"));
    // Terminating keeps the row and only fills in its end, which is why the state below is
    // Terminated and not None.
    ASSERT_TRUE(reg().TerminateContract(kSeller));
    EXPECT_EQ(row(), QStringLiteral("0/0/ended"));
    bool only = false;
    QDateTime created, terminated;
    // With -1 and an empty code the operator type and provider code are those of the active
    // channel, here kind 5 with BB1.
    EXPECT_EQ(reg().GetContractState(kSeller, only, created, terminated, -1, QString()),
              TEArveContractState::Terminated);
    // The operator now reports the contract as running, and this must reach both the caller's
    // variable and the stored status.
    channel(5)->reportActive = true;
    ASSERT_TRUE(reg().CreateContract(kSeller, true, true, active));
    EXPECT_TRUE(active);
    EXPECT_EQ(row(), QStringLiteral("0/1/open")) << "a new contract empties the end";
    EXPECT_EQ(reg().GetContractState(kSeller, only, created, terminated, -1, QString()),
              TEArveContractState::NewReceiving);

    // When the operator declines, the database must not change: no row for the new company and no
    // end on the running contract.
    channel(5)->acceptContract = false;
    EXPECT_FALSE(reg().CreateContract(QStringLiteral("40000001"), true, false, active));
    EXPECT_FALSE(reg().TerminateContract(kSeller));
    EXPECT_EQ(row(), QStringLiteral("0/1/open"));
    EXPECT_EQ(selectAsOwner(sysCentral, QStringLiteral("SELECT COUNT(*) FROM E_ARVE_LEPINGUD WHERE "
                                                       "REGISTRY_CODE = '40000001'"))
                  .toInt(),
              0);
}

TEST_F(RegistryTest, TheCompanysChannelIsZeroWhenItCannotBeMadeActive) {
    configureState();
    configureBillberry(QString(), QStringLiteral("BB1"));
    // A sending-only contract leads the company to kind 5, while the test makes kind 4 the active
    // one below.
    addContract(kSeller, 5, QStringLiteral("BB1"), 1, kHour);
    reg().LoadProviderCodes();
    EXPECT_TRUE(reg().IsChannelConfigured(4));
    EXPECT_TRUE(reg().IsChannelConfigured(5));
    EXPECT_FALSE(reg().IsChannelConfigured(6));
    // Kind 3 is none of the registry's channels, and asking about it gives false and no error.
    EXPECT_FALSE(reg().IsChannelConfigured(3));
    ASSERT_TRUE(reg().SelectChannel(4));
    // The company sends through the REST account; with that one active the
    // answer is its kind, with another one active only when that is accepted.
    EXPECT_EQ(reg().GetCompanyChannel(QString(), false, false), 5);
    // Takes the creator of kind 5 away. This works because the question before did not make the
    // channel; one already made would be reused and selected.
    factory.Register(5, nullptr);
    EXPECT_EQ(reg().GetCompanyChannel(QString(), true, false), 0) << "kind 5 cannot be made, 4 stays active";
    EXPECT_EQ(reg().ActiveKind, 4);
    // With true as the third argument the company's kind is returned although another channel
    // stays active.
    EXPECT_EQ(reg().GetCompanyChannel(QString(), true, true), 5);
    // Provider codes are read once unless asked again.
    setParam(QStringLiteral("E_ARVELDAJA_PROVIDER_CODE"), QString());
    // A plain call keeps the codes read earlier, so the emptied parameter has no effect yet. Only
    // the call with true reads the database again.
    reg().LoadProviderCodes();
    EXPECT_TRUE(reg().IsChannelConfigured(4));
    reg().LoadProviderCodes(true);
    EXPECT_FALSE(reg().IsChannelConfigured(4));
}
