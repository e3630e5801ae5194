/*
 * Drives the ID-card reading code against smart cards simulated in two virtual readers, then the
 * company choice that demands such a card. In the reader tests a card is put in, the test waits
 * until the reader's state shows it, and only then is it read, directly or by a search for a
 * personal code. The choice tests set the demand in the central database before the user logs in,
 * and queue the answers to message boxes before the call that will show them. Most of these tests
 * need the private card daemon and skip themselves without it; those that stop before any card is
 * read, or only touch the database, run everywhere.
 */
#include "tests/shell/common/virtual_id_card.h"

#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "shell/common/app_title.h"
#include "shell/common/fmvalifirma.h"
#include "shell/common/idcard_reader.h"
#include "tests/support/maindata_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zq::util;
using namespace zq::shell;
using namespace zq::test;

namespace {

// A macro and not a function, because GTEST_SKIP returns from the function it stands in: inside a
// helper it would leave only the helper and the test would go on without readers. The do/while
// makes it one statement that takes a semicolon.
#define REQUIRE_VIRTUAL_READERS()                                                                            \
    do {                                                                                                     \
        if (vpcdPort() <= 0)                                                                                 \
            GTEST_SKIP() << "no private smart-card daemon with virtual readers (ZQ_TEST_VPCD_PORT unset): "  \
                            "run the tests through ./test.sh or scripts/with-pcscd.sh";                      \
    } while (0)

// The default code is the one the tests look for, so a card made without a second argument belongs
// to the expected person. Pass another code to get a stranger's card.
VirtualCardData card(const char* atr, const char* code = "38001010000") {
    VirtualCardData d;
    d.atr = atrOf(atr);
    d.personalCode = QString::fromLatin1(code);
    return d;
}

// One simulated card and the generation the reader must recognise in it.
struct GenerationCase {
    const char* name;
    // A key for atrOf(), not the ATR bytes themselves.
    const char* atr;
    // Empty where the ATR alone decides the generation. The three "applet" cases share one ATR and
    // differ only here: 6D 00 must give Version3, 03 05 90 00 Version35 and 6A 88 Idemia.
    QByteArray appletAnswer;
    int chunkLimit;
    bool slowIdemia;
    TCardGeneration generation;
};

class CardGenerationTest : public ::testing::TestWithParam<GenerationCase> {};

// The same person is expected from every generation, so a new generation needs only a new row in
// the table below. The names with Ä and Ü also show that the card's text is decoded to the right
// characters.
TEST_P(CardGenerationTest, ReadsThePersonalDataOfEachGeneration) {
    REQUIRE_VIRTUAL_READERS();
    const GenerationCase& c = GetParam();
    VirtualCardData d = card(c.atr);
    d.appletAnswer = c.appletAnswer;
    d.chunkLimit = c.chunkLimit;
    d.slowIdemia = c.slowIdemia;
    // Index 0 is the reader that kFirstReader names and index 1 is kSecondReader. The card stays
    // in for as long as this object lives.
    VirtualIdCard inserted(0, d);
    ASSERT_TRUE(inserted.connected());
    // The daemon notices a card with some delay; reading at once could still meet an empty reader.
    ASSERT_TRUE(waitForCardState(kFirstReader, true));
    TE_IDC_EE_Reader reader;
    // Asking for the code before any ReadCard() is an error, not an empty answer. An unrecognised
    // card that was read does give an empty code, as a later test shows.
    EXPECT_THROW(reader.GetPersonalCode(), zq::util::EZQError);
    QString error;
    ASSERT_TRUE(reader.ReadCard(kFirstReader, error)) << error.toStdString();
    EXPECT_EQ(reader.Generation(), c.generation);
    EXPECT_EQ(reader.GetPersonalCode(), QStringLiteral("38001010000"));
    EXPECT_EQ(reader.PersonData()[TE_IDC_PersonData::Surname], QStringLiteral("MÄNNIK"));
    EXPECT_EQ(reader.PersonData()[TE_IDC_PersonData::FirstName1], QStringLiteral("JÜRI"));
    EXPECT_EQ(reader.PersonData()[TE_IDC_PersonData::BirthDate], QStringLiteral("01.01.1980"));
    // Birth place and expiry date are checked for this generation only; the other rows say nothing
    // about them.
    if (c.generation == TCardGeneration::Idemia) {
        EXPECT_EQ(reader.PersonData()[TE_IDC_PersonData::BirthPlace], QStringLiteral("EST"));
        EXPECT_EQ(reader.PersonData()[TE_IDC_PersonData::ExpiryDate], QStringLiteral("31.12.2030"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Generations, CardGenerationTest,
    ::testing::Values(GenerationCase{"First", "first", {}, 1000, false, TCardGeneration::First},
                      GenerationCase{"FirstCold", "first-cold", {}, 1000, false, TCardGeneration::First},
                      // Long records come in two steps (61 xx, GET RESPONSE).
                      GenerationCase{"Version3", "v3", {}, 4, false, TCardGeneration::Version3},
                      GenerationCase{"Version35", "v35", {}, 1000, false, TCardGeneration::Version35},
                      GenerationCase{"AppletSaysVersion3", "applet", hexBytes("6D 00"), 1000, false,
                                     TCardGeneration::Version3},
                      GenerationCase{"AppletSaysVersion35", "applet", hexBytes("03 05 90 00"), 1000, false,
                                     TCardGeneration::Version35},
                      GenerationCase{"Idemia", "idemia", {}, 1000, false, TCardGeneration::Idemia},
                      // Retried selection and read, and a read with the length the card names.
                      GenerationCase{"IdemiaSlow", "idemia", {}, 1000, true, TCardGeneration::Idemia},
                      GenerationCase{"AppletSaysIdemia", "applet", hexBytes("6A 88"), 1000, false,
                                     TCardGeneration::Idemia}),
    [](const ::testing::TestParamInfo<GenerationCase>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

// Separates two outcomes: an empty reader makes ReadCard() fail with a text, while a card of
// unknown type reads successfully but yields Unknown and no code.
TEST(IdCardReaders, TwoReadersAnEmptyOneFailsAndAnUnknownCardReadsEmpty) {
    REQUIRE_VIRTUAL_READERS();
    QStringList readers;
    QString error;
    EXPECT_EQ(ListCardReaders(readers, error), 2);
    EXPECT_EQ(readers, (QStringList{kFirstReader, kSecondReader}));
    // A card from an earlier test may take a moment to disappear, and the next read must find the
    // reader empty.
    ASSERT_TRUE(waitForCardState(kFirstReader, false));
    TE_IDC_EE_Reader empty;
    EXPECT_FALSE(empty.ReadCard(kFirstReader, error));
    EXPECT_EQ(error, QStringLiteral("Failed SCardConnect"));

    VirtualIdCard other(0, card("unknown"));
    ASSERT_TRUE(waitForCardState(kFirstReader, true));
    TE_IDC_EE_Reader reader;
    // Drops the text left by the failed read above, so that a failure message here shows only this
    // read's error.
    error.clear();
    EXPECT_TRUE(reader.ReadCard(kFirstReader, error)) << error.toStdString();
    EXPECT_EQ(reader.Generation(), TCardGeneration::Unknown);
    EXPECT_TRUE(reader.GetPersonalCode().isEmpty());
    // The empty reader name means a search through all readers. The unknown card has no code, so
    // it can't match the one asked for.
    EXPECT_FALSE(IsIdCardPresent(QStringLiteral("38001010000"), error, {}));
}

TEST(IdCardReaders, TheCardInTheSecondReaderIsFound) {
    REQUIRE_VIRTUAL_READERS();
    VirtualIdCard inserted(1, card("idemia"));
    ASSERT_TRUE(waitForCardState(kSecondReader, true));
    QString error;
    // The first reader is empty and fails to connect, yet the search must go on to the second one.
    EXPECT_TRUE(IsIdCardPresent(QStringLiteral("38001010000"), error, {})) << error.toStdString();
    // Only the named reader is tried.
    EXPECT_FALSE(IsIdCardPresent(QStringLiteral("38001010000"), error, kFirstReader));
    EXPECT_EQ(error, QStringLiteral("Failed SCardConnect"));
    // An empty code is refused with an error of its own although a readable card is in; it must
    // not match a card or count as no demand.
    EXPECT_FALSE(IsIdCardPresent(QString(), error, {}));
    EXPECT_EQ(error, QStringLiteral("ID-code missing"));
}

// The company choice of a company and user that both demand the card.
// The chooser's card check as the test gives it.
struct IdCardPresenceCheck : TIdCardPresence {
    explicit IdCardPresenceCheck(std::function<bool(const QString&, QString&)> check)
        : m_check(std::move(check)) {}
    // Calls the given function directly, so one must always be given: an empty std::function
    // throws when called. Lambdas that capture locals by reference need those locals to outlive
    // the chooser's use of this object.
    bool isPresent(const QString& personalCode, QString& errorText) override {
        return m_check(personalCode, errorText);
    }
    std::function<bool(const QString&, QString&)> m_check;
};

class IdCardChoiceTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        setApplicationTitle(QStringLiteral("Orvantis Ladu"));
        // Both the company and the user must demand the card. The stored code has a space on each
        // side on purpose: ' 38001010000 ' must come out of GetRequiredIdCode() as 38001010000.
        // The rows are changed before the login so that the session starts with them.
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE FIRMAD SET FIR_CHECK_ID_CARD = 1 WHERE FIR_KOOD = 'DEMO'"),
                     QStringLiteral("UPDATE KASUTAJAD SET CHECK_ID_CARD = 1, ISIKUKOOD = "
                                    "' 38001010000 ' WHERE KASUTAJA = 'DEMO'")});
        zq = std::make_unique<zq::ledger::TdmZQMainData>();
        ASSERT_EQ(zq->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
    }
    void TearDown() override {
        // The module goes before the base class takes down what it set up.
        zq.reset();
        MainDataTest::TearDown();
    }
    std::unique_ptr<zq::ledger::TdmZQMainData> zq;
    ScriptedUserDialogs dialogs;
    // Refers to dialogs, so it must be declared after it: members are built in this order and
    // destroyed in the reverse one.
    UserDialogsScope scope{dialogs};
};

TEST_F(IdCardChoiceTest, AnotherPersonsCardIsRefusedWithoutACauseAndCancelEndsTheChoice) {
    REQUIRE_VIRTUAL_READERS();
    VirtualIdCard other(0, card("v35", "49002020000"));
    ASSERT_TRUE(waitForCardState(kFirstReader, true));
    // Queued beforehand, because ChooseFirma() doesn't return until its box is answered.
    dialogs.Answer(DialogAnswer::Cancel);
    TfmValiFirma chooser(*zq);
    EXPECT_FALSE(chooser.ChooseFirma(QStringLiteral("DEMO"), true, true));
    EXPECT_EQ(chooser.FirCheckIdCard, 1);
    EXPECT_EQ(chooser.GetRequiredIdCode(), QStringLiteral("38001010000"));
    ASSERT_EQ(dialogs.Questions().size(), 1);
    // The second reader is empty; its error is not the last one reported.
    EXPECT_EQ(
        dialogs.Questions().first(),
        QStringLiteral("Ei leidnud ID-kaarti (Failed SCardConnect).\r\nSisestage ID-kaart kaardilugejasse ja "
                       "vajutage OK"));
    EXPECT_EQ(dialogs.Recorded().first().caption, QStringLiteral("Orvantis Ladu"));
    EXPECT_EQ(dialogs.Recorded().first().buttons, DialogButtons::OkCancel);
}

// Without permission to ask, given by the last argument of ChooseFirma(), a missing card refuses
// the company silently. With it, the card is checked again after OK.
TEST_F(IdCardChoiceTest, OkAfterInsertingTheCardPassesAndCommandModeNeverAsks) {
    REQUIRE_VIRTUAL_READERS();
    // Declared before the check and the chooser, so the card is removed only after both are gone.
    std::unique_ptr<VirtualIdCard> inserted;
    bool userAtTheBox = false;
    IdCardPresenceCheck cards{[&inserted, &userAtTheBox](const QString& code, QString& error) {
        // The result is taken before the card goes in, so the call that inserts it still answers
        // false. In the second choice the first check thus fails and brings up the box, and the
        // check after OK finds the card in the second reader: one question in all.
        const bool present = IsIdCardPresent(code, error, {});
        if (!present && userAtTheBox && !inserted) {
            inserted = std::make_unique<VirtualIdCard>(1, card("first"));
            waitForCardState(kSecondReader, true);
        }
        return present;
    }};
    TfmValiFirma chooser(*zq, nullptr, &cards);
    EXPECT_FALSE(chooser.ChooseFirma(QStringLiteral("DEMO"), true, false));
    EXPECT_TRUE(dialogs.Questions().isEmpty());
    // The user puts the card in while the box is shown.
    userAtTheBox = true;
    dialogs.Answer(DialogAnswer::Ok);
    EXPECT_TRUE(chooser.ChooseFirma(QStringLiteral("DEMO"), true, true));
    EXPECT_EQ(dialogs.Questions().size(), 1);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

// Needs no readers, since the refusal must come before the card check is called.
TEST_F(IdCardChoiceTest, AUserWithoutAPersonalCodeIsRefusedWithoutReadingCards) {
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE KASUTAJAD SET ISIKUKOOD = NULL WHERE KASUTAJA = 'DEMO'")});
    // SetUp() logged in while the code was still set, so a new module logs in after the change.
    zq = std::make_unique<zq::ledger::TdmZQMainData>();
    ASSERT_EQ(zq->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
    int reads = 0;
    // Answers true from its first call on, so a chooser that did consult it would show up both in
    // the count and by letting the company through.
    IdCardPresenceCheck cards{[&reads](const QString&, QString&) { return ++reads > 0; }};
    TfmValiFirma chooser(*zq, nullptr, &cards);
    EXPECT_FALSE(chooser.ChooseFirma(QStringLiteral("DEMO"), true, true));
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("Kasutaja isikukood on määramata. Probleemi "
                                         "lahendamiseks võtke ühendust Orvantis kasutajatoega.")});
}

// The rule is tested in the database itself: the user attaches directly with the accountant's
// role, past the program's own windows, and the update must be rejected there.
TEST_F(IdCardChoiceTest, OnlyAnAdministratorSwitchesTheCompanysDemand) {
    addUser(QStringLiteral("KALLE"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"));
    zq::db::ConnectionParams params;
    params.database = folder.file(QStringLiteral("central.fdb"));
    params.user = QStringLiteral("KALLE");
    params.role = QStringLiteral("ACCOUNTANT");
    zq::db::Database kalle = zq::db::Database::attach(params);
    zq::db::Transaction tr(kalle);
    EXPECT_THROW(zq::db::inTransaction(tr,
                                       [&] {
                                           zq::db::Query q(
                                               tr, QStringLiteral("UPDATE FIRMAD SET FIR_CHECK_ID_CARD = 0"));
                                           q.execute();
                                       }),
                 zq::util::EZQError);
    // Read back as owner: SetUp() left 1 here, so any part of the refused update that stayed would
    // show as 0.
    EXPECT_EQ(
        selectAsOwner(sysCentral, QStringLiteral("SELECT FIR_CHECK_ID_CARD FROM FIRMAD WHERE FIR_KOOD = "
                                                 "'DEMO'"))
            .toInt(),
        1);
}

} // namespace
