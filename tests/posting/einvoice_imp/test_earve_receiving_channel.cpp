// Which channel the company receives through, and starting a receiving
// contract with an operator.
#include "tests/posting/einvoice_imp/earve_imp_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace zq::einvoice_imp;
using zq::test::EArveImpTest;
using zq::test::execAsOwner;
using zq::util::DialogAnswer;

namespace {

// Checks how the receiving channel is chosen from company parameters, operator settings and the
// registry, and how a contract to receive is started when no channel is active. The fixture class
// adds arrangers that write these settings as the owner of the central database. One table then
// runs GetReceivingChannel and compares the menu it fills, and a second table drives
// StartReceivingContract through a scripted question. Channels are plain numbers here: 3 is the
// company's own centre key, 4 the state service, 5 the REST operator, while 7 and 8 ask for a
// contract that ends in 4 or 5.
class ReceivingChannelTest : public EArveImpTest {
public:
    using EArveImpTest::configureBillberry;
    using EArveImpTest::configureState;
    using EArveImpTest::setCompanyParam;

    // Call this before arranging anything through the modules: it drops the import module, the
    // registry and the recorded objects, then opens the demo company again, so that the changed
    // administrator flag is met by a fresh set-up.
    void setAdmin(bool admin) {
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE KASUTAJAD SET IS_ADMIN = :A WHERE UPPER(KASUTAJA) = 'DEMO'")},
                    {{QStringLiteral("A"), admin ? 1 : 0}});
        // The import module goes before the registry, and both go before openDemo builds a new
        // state.
        imp.reset();
        registry.reset();
        made_.clear();
        openDemo();
    }
    // Configuring the service alone is not enough to be active; the receiver row for this registry
    // code is what turns the result from 7 into 4 in the channel table.
    void activeOnState() {
        configureState();
        addReceiver(regNr, QStringLiteral("RIIK"), QStringLiteral("RIIK"));
    }
    // The row's provider code BB1 repeats the one given to configureBillberry, and its operator
    // type 5 is the channel number expected back. The two must be changed together.
    void activeOnBillberry() {
        configureBillberry(QString(), QStringLiteral("BB1"));
        execAsOwner(sysCentral,
                    {QStringLiteral("INSERT INTO E_ARVE_ALAMKLIENDID (OPERATOR_TYPE_ID, REGISTRY_CODE, "
                                    "OUR_PROVIDER_CODE, RECEIVING_ENABLED, CONTRACT_TERMINATED, "
                                    "RECEIVING_OPERATOR) VALUES (5, :R, 'BB1', 1, NULL, 'billberry')")},
                    {{QStringLiteral("R"), regNr}});
    }
};

// One row of the channel table. The admin flag is applied before arrange runs; kind is the
// expected return value, contractKind the further contract the menu should offer (0 for none), and
// caption the expected text of the import item.
struct ChannelCase {
    const char* name;
    std::function<void(ReceivingChannelTest&)> arrange;
    bool admin;
    int kind;
    int contractKind;
    QString caption;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct, so it must stay in the namespace of ChannelCase.
void PrintTo(const ChannelCase& c, std::ostream* os) {
    *os << c.name;
}

// The rows form pairs that differ in one respect. With the state service active and the REST
// operator configured, a user without administrator rights gets 4 and no offer, while an
// administrator gets 4 and the offer 8. With nothing active the result is 7 and contractKind stays
// 0, because the import item itself then carries the caption for starting a contract.
const ChannelCase kChannelCases[] = {
    {"own key of the e-invoice centre",
     [](ReceivingChannelTest& t) {
         // The state service is made active as well, so this row also proves precedence: the own
         // key gives 3 although the registry alone would give 4.
         t.setCompanyParam(QStringLiteral("EAK_ERP_AUTH"), QStringLiteral("oma-voti"));
         t.setCompanyParam(QStringLiteral("EAK_ERP_URL"), QStringLiteral("https://127.0.0.1:1/erp"));
         t.activeOnState();
     },
     true, 3, 0, CaptionImportEakErp},
    {"operator key only: the registry decides",
     [](ReceivingChannelTest& t) {
         // An operator key with the same address does not count as the company's own key, so the
         // active receiver row decides and the result is 4.
         t.setCompanyParam(QStringLiteral("EAK_ERP_OPERATOR_AUTH"), QStringLiteral("operaator"));
         t.setCompanyParam(QStringLiteral("EAK_ERP_URL"), QStringLiteral("https://127.0.0.1:1/erp"));
         t.activeOnState();
     },
     false, 4, 0, CaptionEArveldaja},
    {"nothing configured", [](ReceivingChannelTest&) {}, true, 7, 0, CaptionStartContract},
    {"state service configured, not active", [](ReceivingChannelTest& t) { t.configureState(); }, true, 7, 0,
     CaptionStartContract},
    {"active on the state service, no administrator",
     [](ReceivingChannelTest& t) {
         t.activeOnState();
         t.configureBillberry(QString(), QStringLiteral("BB1"));
     },
     false, 4, 0, CaptionEArveldaja},
    {"active on the state service, administrator",
     [](ReceivingChannelTest& t) {
         t.activeOnState();
         t.configureBillberry(QString(), QStringLiteral("BB1"));
     },
     true, 4, 8, CaptionEArveldaja},
    {"active on the REST operator, administrator",
     [](ReceivingChannelTest& t) {
         t.activeOnBillberry();
         // The state service is configured but not active, which leaves it free to be offered as 7
         // beside the active channel 5.
         t.configureState();
     },
     true, 5, 7, CaptionBillberry},
};

class ChannelTable : public ReceivingChannelTest, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(ChannelTable, TheChannelAndTheOfferFollowTheSettingsAndTheRegistry) {
    {
        const ChannelCase& c = GetParam();
        // The order matters: setAdmin resets the modules, so running it after arrange would throw
        // away what arrange had built on them.
        setAdmin(c.admin);
        c.arrange(*this);
        TReceivingChannelMenu menu;
        zq::einvoice_imp::TEArveImpServices s;
        s.program = &program;
        EXPECT_EQ(GetReceivingChannel(*dm, s, menu), c.kind);
        EXPECT_EQ(menu.contractKind, c.contractKind);
        EXPECT_EQ(menu.importCaption, c.caption);
        // The register number and the document link belong to the own-key channel alone, so both
        // flags must be off for 4, 5 and 7.
        EXPECT_EQ(menu.showRegisterNumber, c.kind == 3);
        EXPECT_EQ(menu.showDocumentLink, c.kind == 3);
        EXPECT_EQ(menu.contractCaption, c.contractKind ? CaptionStartContract : QString());
        // The company's own centre key never needs the registry.
        if (c.kind == 3) {
            // The registry pointer was cleared by setAdmin, so a set pointer here would mean that
            // choosing channel 3 had created it.
            EXPECT_FALSE(registry);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChannelTable, ::testing::ValuesIn(kChannelCases));

// Contract kind 8 is asked for while channel 5 is already active, so the call returns 5 for both
// values of the flag and no dialog is recorded.
TEST_F(ReceivingChannelTest, AnActiveChannelIsReturnedAtOnceWithoutAnyQuestion) {
    activeOnBillberry();
    EXPECT_EQ(module().StartReceivingContract(8, false), 5);
    EXPECT_EQ(module().StartReceivingContract(8, true), 5);
    EXPECT_TRUE(dialogs.Recorded().isEmpty());
}

// One row of the contract table: the state of the old contract, the question expected, and the
// outcome. The result is 4 only where inForce is true; a contract that was started but is not yet
// in force gives 0.
struct ContractCase {
    const char* name;
    int onlySend;      // -1: no contract row
    qint64 secondsAgo; // of the contract row
    QString question;  // part of the one question asked
    bool terminates;   // the old contract is ended first
    bool inForce;      // the operator reports the new one in force
    int result;
};

void PrintTo(const ContractCase& c, std::ostream* os) {
    *os << c.name;
}

// The age separates the first two rows: 3600 seconds is one hour, while 169 * 3600 = 608400
// seconds is one hour more than seven days. The old contract is ended in the stale and the
// send-only rows, but not in the waiting row, where the request is just repeated.
const ContractCase kContractCases[] = {
    {"waiting contract: asked to repeat", 0, 3600,
     QStringLiteral("Kas soovite sellegipoolest lepingu algatamist korrata?"), false, false, 0},
    {"stale contract: a new one after ending it", 0, 169 * 3600,
     QStringLiteral("Kas soovite hakata e-arveid vastu võtma e-arveldaja ja Orvantis tarkvara kaudu?"), true,
     true, 4},
    {"send-only contract in force: replaced", 1, 3600,
     QStringLiteral("Algatame e-arveldaja kaudu e-arvete vastuvõtmise lepingu?"), true, false, 0},
    {"no contract", -1, 0, QStringLiteral("Algatame e-arveldaja kaudu"), false, true, 4},
};

class ContractTable : public ReceivingChannelTest, public ::testing::WithParamInterface<ContractCase> {};

TEST_P(ContractTable, AStateServiceContractIsStartedAsItsStateAsks) {
    {
        const ContractCase& c = GetParam();
        configureState();
        // A negative onlySend means that no row is stored, which is how the last case reaches the
        // module without an earlier contract.
        if (c.onlySend >= 0)
            addContract(regNr, 4, QStringLiteral("RIIK"), c.onlySend, c.secondsAgo);
        reg().SelectChannel(4);
        // The operator's reply has to be set before the contract is started, since it decides
        // between the results 4 and 0.
        channel(4)->reportActive = c.inForce;
        dialogs.Answer(DialogAnswer::Yes, c.question);
        EXPECT_EQ(module().StartReceivingContract(7, false), c.result);
        EXPECT_EQ(dialogs.Problems(), QStringList());
        EXPECT_EQ(channel(4)->terminated.size(), c.terminates ? 1 : 0);
        // Exactly one request is expected in every row, so a repeated waiting contract is sent
        // again and a replaced one is not sent twice.
        EXPECT_EQ(channel(4)->contractsAsked, QStringList{regNr + QStringLiteral(" 1 1")});
        ASSERT_FALSE(dialogs.Messages().isEmpty());
        EXPECT_TRUE(dialogs.Messages().back().startsWith(QStringLiteral("Lepingu algatamine õnnestus.")));
        // The portal address appears in the closing message only while the contract is not in
        // force, when there is still something for the user to do.
        EXPECT_EQ(dialogs.Messages().back().contains(QStringLiteral("https://portaal.test")), !c.inForce);
        EXPECT_EQ(dialogs.Recorded().front().caption, QStringLiteral("Kinnita"));
        // The question must default to No, so that a contract is not started by merely pressing
        // Enter.
        EXPECT_EQ(dialogs.Recorded().front().defaultAnswer, DialogAnswer::No);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ContractTable, ::testing::ValuesIn(kContractCases));

// The user agrees, but no channel has been configured, so the failure shows up after the question:
// the result is 0 and the only message is the general technical error.
TEST_F(ReceivingChannelTest, WithoutAnyChannelTheContractFailsAsATechnicalError) {
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Algatame e-arveldaja kaudu"));
    EXPECT_EQ(module().StartReceivingContract(7, false), 0);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Tehniline viga")});
}

// Importing with kind 7 leads to the contract question first. After No there must be neither a
// message nor a session with an operator.
TEST_F(ReceivingChannelTest, NoStopsBeforeAnythingIsAsked) {
    configureState();
    dialogs.Answer(DialogAnswer::No);
    QString none;
    module().ImportEInvoices(7, none);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    EXPECT_EQ(sessions(), 0);
}

} // namespace
