// The program's representative at the automation hub: registration, the
// open company, the question about active exchanges and the answers to the
// hub's field requests from the demo company and its user.

#include "finance/banking/zt5com.h"
#include "tests/finance/banking/fake_hub.h"
#include "tests/support/maindata_fixture.h"

#include "core/util/scripted_user_dialogs.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::banking::RegEsindajaEvent;
using zq::banking::TdmZT5Com;
using zq::banking::TZT5ComAken;
using zq::banking::TZT5ComAkenScope;
using zq::util::DialogAnswer;
using zq::util::ScriptedUserDialogs;
using zq::util::UserDialogsScope;

// Day 45292 counted from 30.12.1899, and noon adds half a day. One moment thus gives different
// numbers for DATE (45292), TIME (0.5) and NOW (45292.5), so a mix-up between them would show.
const QDateTime kNewYearNoon(QDate(2024, 1, 1), QTime(12, 0));

// No FakeHub exists here, so the hub's classes aren't registered. The pending name must survive
// the failed attempt, and ending the session must be allowed both with and without asking, since
// there are no exchanges to wait for.
TEST(HubClient, WithoutTheHubEverythingStaysOffAndSilent) {
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    TdmZT5Com hub;
    hub.PendingRegistration = QStringLiteral("ESINDAJA");
    hub.RegisterPending();
    hub.RegisterAs(QStringLiteral("KONTIVA2"));
    hub.SetHubCompany(QStringLiteral("DEMO"));
    EXPECT_FALSE(hub.Registered());
    EXPECT_EQ(hub.PendingRegistration, QStringLiteral("ESINDAJA"));
    EXPECT_TRUE(hub.RegEsindaja1().IsEmpty());
    EXPECT_TRUE(hub.CanEndSession(true));
    EXPECT_TRUE(hub.CanEndSession(false));
    EXPECT_TRUE(dialogs.Recorded().isEmpty());
}

TEST(HubClient, RegistrationAndTheOpenCompany) {
    FakeHub fake;
    TdmZT5Com hub;
    // Not registered: the company is not told.
    hub.SetHubCompany(QStringLiteral("DEMO"));
    // RegisterPending takes its name from here and empties it only once registration has
    // succeeded.
    hub.PendingRegistration = QStringLiteral("ESINDAJA");
    hub.RegisterPending();
    EXPECT_TRUE(hub.Registered());
    EXPECT_TRUE(hub.PendingRegistration.isEmpty());
    hub.SetHubCompany(QStringLiteral("DEMO"));
    hub.RegisterAs(QStringLiteral("KONTIVA2"));
    hub.SetHubCompany(QString());
    // The list begins with Register, which shows that the company given before registration was
    // dropped and not sent later. Registering under a second name uses the same hub object, and
    // closing the company is sent as an empty name.
    EXPECT_EQ(fake.Reg().calls,
              (QStringList{QStringLiteral("Register(ESINDAJA)"), QStringLiteral("SetCompany(DEMO)"),
                           QStringLiteral("Register(KONTIVA2)"), QStringLiteral("SetCompany()")}));
    EXPECT_TRUE(fake.Reg().Advised());

    // A hub that refuses leaves the program unregistered and its name pending.
    FakeHub refusing;
    // Has to be set before `other` registers, because FakeHub copies the flag into the object it
    // makes. This second FakeHub registers the same class names, so `other` gets its objects from
    // here.
    refusing.refuseReg = true;
    TdmZT5Com other;
    other.PendingRegistration = QStringLiteral("ESINDAJA");
    other.RegisterPending();
    EXPECT_FALSE(other.Registered());
    EXPECT_EQ(other.PendingRegistration, QStringLiteral("ESINDAJA"));
}

// Covers the ways CanEndSession can decide when the count is readable: no sessions allow it
// without a question, sessions that may not be asked about refuse it silently, and otherwise the
// user's answer decides.
TEST(HubClient, ActiveExchangesAskBeforeTheCompanyCloses) {
    struct Case {
        const char* name;
        int sessions;
        bool ask;
        // Empty when no question is expected; the test then scripts no answer and requires that
        // nothing was shown.
        std::optional<DialogAnswer> answer;
        bool allowed;
    };
    const Case cases[] = {
        {"no sessions", 0, true, std::nullopt, true},
        {"sessions, not asked", 2, false, std::nullopt, false},
        {"sessions, No", 2, true, DialogAnswer::No, false},
        {"sessions, Yes", 1, true, DialogAnswer::Yes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHub fake;
        // Set before RegisterAs, which makes the Reg object with a copy of these properties.
        fake.regProperties.insert(QStringLiteral("AktiivseidSesioone"), c.sessions);
        ScriptedUserDialogs dialogs;
        UserDialogsScope scope(dialogs);
        if (c.answer)
            dialogs.Answer(*c.answer, QStringLiteral("Kas ikka soovite väljuda ?"));
        TdmZT5Com hub;
        struct Aken : TZT5ComAken {
            QString MainCaption() override { return QStringLiteral("Kontiva2 - DEMO"); }
            void StartAction(const QString&) override {}
        } aken;
        // Declared after the hub and the window, so it ends first, while both still exist.
        TZT5ComAkenScope lend(hub, aken);
        hub.RegisterAs(QStringLiteral("KONTIVA2"));
        EXPECT_EQ(hub.CanEndSession(c.ask), c.allowed);
        EXPECT_EQ(dialogs.Problems(), QStringList());
        if (c.answer) {
            // Stops the test when nothing was recorded, since front() of an empty list is
            // undefined.
            ASSERT_EQ(dialogs.Recorded().size(), 1);
            const auto& q = dialogs.Recorded().front();
            EXPECT_EQ(q.text, QStringLiteral("Andmete vahetus teiste programmidega on käimas !\r\n"
                                             "Kas ikka soovite väljuda ?"));
            // The caption comes from the lent window, which shows that the question is put in the
            // main window's name.
            EXPECT_EQ(q.caption, QStringLiteral("Kontiva2 - DEMO"));
            EXPECT_EQ(q.icon, zq::util::MessageKind::Warning);
        } else {
            EXPECT_TRUE(dialogs.Recorded().isEmpty());
        }
    }
}

// FakeHubObject raises UnknownMember for a property it doesn't have. An unreadable count is not
// taken as zero: the answer is no, with one error message and no question.
TEST(HubClient, AFailingSessionCountIsAnErrorAndKeepsTheCompany) {
    FakeHub fake; // no AktiivseidSesioone: reading it fails
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    TdmZT5Com hub;
    hub.RegisterAs(QStringLiteral("KONTIVA2"));
    EXPECT_FALSE(hub.CanEndSession(true));
    ASSERT_EQ(dialogs.Recorded().size(), 1);
    EXPECT_EQ(dialogs.Recorded().front().icon, zq::util::MessageKind::Error);
}

TEST(HubClient, StartedActionsReachTheMainWindowsLinkProcessing) {
    FakeHub fake;
    TdmZT5Com hub;
    struct Aken : TZT5ComAken {
        QString MainCaption() override { return {}; }
        void StartAction(const QString& link) override { links << link; }
        QStringList links;
    } aken;
    TZT5ComAkenScope lend(hub, aken);
    const QStringList& links = aken.links;
    hub.RegisterAs(QStringLiteral("KONTIVA2"));
    // Raised into the sink the hub object was given at registration, so this follows the whole
    // path from the event to the lent window, with the link text unchanged.
    fake.Reg().Raise(int(RegEsindajaEvent::StartAction), {QStringLiteral("KONTIVA2/DEMO/ARUANNE")});
    EXPECT_EQ(links, QStringList{QStringLiteral("KONTIVA2/DEMO/ARUANNE")});
}

// Field requests answered from the demo company and its user.
class HubFields : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        // Runs before openDemo, so that the user's record already has the personal code and first
        // name when the company is opened.
        execAsOwner(sysCentral, {QStringLiteral("UPDATE KASUTAJAD SET ISIKUKOOD = '38001010008', "
                                                "EESNIMI = 'Mari' WHERE KASUTAJA = 'DEMO'")});
        openDemo();
        // The clock is a function that reads `now` at each call, so a test can change the time
        // after the hub has been made.
        hub = std::make_unique<TdmZT5Com>(dm.get(), nullptr, [this] { return now; });
        hub->RegisterAs(QStringLiteral("KONTIVA2"));
    }
    void TearDown() override {
        // The hub was given a plain pointer to dm, so it is released before the base fixture takes
        // its data down.
        hub.reset();
        MainDataTest::TearDown();
    }
    // Returns only the calls made for this one request, because Raise clears the earlier ones, the
    // registration included.
    QStringList ask(RegEsindajaEvent kind, const QString& field) {
        return fake.Reg().Raise(int(kind), {field});
    }

    FakeHub fake;
    std::unique_ptr<TdmZT5Com> hub;
    QDateTime now = kNewYearNoon;
};

TEST_F(HubFields, NamesAreMatchedExactlyAndAnsweredByKind) {
    const QString name = dm->Firma().NIMI;
    // With an empty name the expected SetResultAsString() would also match an answer that had lost
    // the value.
    ASSERT_FALSE(name.isEmpty());
    const QString answered = QStringLiteral("SetResultCode(0)");
    const QString unknown = QStringLiteral("SetResultCode(1)");
    struct Case {
        RegEsindajaEvent kind;
        const char* field;
        QStringList calls;
    };
    // Names are case-sensitive here, unlike the field names of a published dataset: fir_nimi and
    // date are unknown. A known name asked for as the wrong kind is unknown as well, such as
    // FIR_NIMI as an integer, and an unknown one gets code 1 without a value.
    const Case cases[] = {
        {RegEsindajaEvent::GetFieldAsString,
         "FIR_NIMI",
         {QStringLiteral("SetResultAsString(") + name + u')', answered}},
        {RegEsindajaEvent::GetFieldAsString, "fir_nimi", {unknown}},
        {RegEsindajaEvent::GetFieldAsString,
         "FIR_KOOD",
         {QStringLiteral("SetResultAsString(DEMO)"), answered}},
        {RegEsindajaEvent::GetFieldAsString,
         "KAS_NIMI",
         {QStringLiteral("SetResultAsString(Mari)"), answered}},
        {RegEsindajaEvent::GetFieldAsString,
         "AEG",
         {QStringLiteral("SetResultAsString(01.01.2024 12:00:00)"), answered}},
        {RegEsindajaEvent::GetFieldAsString, "NIMI", {unknown}},
        {RegEsindajaEvent::GetFieldAsInt, "DATE", {QStringLiteral("SetResultAsInt(45292)"), answered}},
        {RegEsindajaEvent::GetFieldAsInt, "FIR_NIMI", {unknown}},
        {RegEsindajaEvent::GetFieldAsDouble, "DATE", {QStringLiteral("SetResultAsDouble(45292)"), answered}},
        {RegEsindajaEvent::GetFieldAsDouble, "NOW", {QStringLiteral("SetResultAsDouble(45292.5)"), answered}},
        {RegEsindajaEvent::GetFieldAsDate, "TIME", {QStringLiteral("SetResultAsDate(0.5)"), answered}},
        {RegEsindajaEvent::GetFieldAsDate, "date", {unknown}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(ask(c.kind, QString::fromLatin1(c.field)), c.calls);
    }
    // At midnight the time is left out.
    now = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    EXPECT_EQ(ask(RegEsindajaEvent::GetFieldAsString, QStringLiteral("AEG")),
              (QStringList{QStringLiteral("SetResultAsString(01.01.2024)"), answered}));
    // No handler answers "is null": the hub hears nothing.
    EXPECT_EQ(ask(RegEsindajaEvent::GetFieldIsNull, QStringLiteral("FIR_NIMI")), QStringList());
}

TEST_F(HubFields, TheCapitalSharesPaymentTermAndPersonalCodeComeFromTheCompanyRecord) {
    execAsOwner(
        sysCentral,
        {QStringLiteral("UPDATE FIRMAD SET EVREGNR = '37605030299', KAPITALI_LIIK_NIMI = 'Aktsiakapital', "
                        "AKTSIAD_ARV = 25000, AKTSIAD_VAARTUS = 1.5, AKTSIAD_ARV_REGTA = 400, "
                        "AKTSIAD_VAARTUS_REGTA = 0.25, OSAKUD_ARV = 3, OSAKUD_NIMIVAARTUSED = '100; 200', "
                        "OSAKUD_ARV_REGTA = 2, OSAKUD_NIMIVAARTUSED_REGTA = '50', MAKAEG = 21 "
                        "WHERE FIR_KOOD = 'DEMO'")});
    // Opens the company again so that the changed row is read; the requests are answered from the
    // opened company's record.
    dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    const QString answered = QStringLiteral("SetResultCode(0)");
    struct Case {
        RegEsindajaEvent kind;
        const char* field;
        const char* call;
    };
    // The share counts and the share values have different numbers for the plain and the _REGTA
    // fields (25000 and 400, 1.5 and 0.25), so swapped columns would fail.
    const Case cases[] = {
        {RegEsindajaEvent::GetFieldAsString, "EVREGNR", "SetResultAsString(37605030299)"},
        {RegEsindajaEvent::GetFieldAsString, "KAPITALI_LIIK", "SetResultAsString(Aktsiakapital)"},
        {RegEsindajaEvent::GetFieldAsString, "FIR_OSAD_NIMIVAARTUSED", "SetResultAsString(100; 200)"},
        {RegEsindajaEvent::GetFieldAsString, "FIR_OSAD_NIMIVAARTUSED_REGTA", "SetResultAsString(50)"},
        {RegEsindajaEvent::GetFieldAsInt, "MAKSEAEG", "SetResultAsInt(21)"},
        {RegEsindajaEvent::GetFieldAsInt, "FIR_AKTSIAD_ARV", "SetResultAsInt(25000)"},
        {RegEsindajaEvent::GetFieldAsInt, "FIR_AKTSIAD_ARV_REGTA", "SetResultAsInt(400)"},
        {RegEsindajaEvent::GetFieldAsInt, "FIR_OSAD_ARV", "SetResultAsInt(3)"},
        {RegEsindajaEvent::GetFieldAsInt, "FIR_OSAD_ARV_REGTA", "SetResultAsInt(2)"},
        {RegEsindajaEvent::GetFieldAsDouble, "FIR_AKTSIAD_VAARTUS", "SetResultAsDouble(1.5)"},
        {RegEsindajaEvent::GetFieldAsDouble, "FIR_AKTSIAD_VAARTUS_REGTA", "SetResultAsDouble(0.25)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(ask(c.kind, QString::fromLatin1(c.field)),
                  (QStringList{QString::fromUtf8(c.call), answered}));
    }
    // Each name belongs to its own kind of request.
    const QStringList unknown = {QStringLiteral("SetResultCode(1)")};
    EXPECT_EQ(ask(RegEsindajaEvent::GetFieldAsString, QStringLiteral("MAKSEAEG")), unknown);
    EXPECT_EQ(ask(RegEsindajaEvent::GetFieldAsInt, QStringLiteral("FIR_AKTSIAD_VAARTUS")), unknown);
    EXPECT_EQ(ask(RegEsindajaEvent::GetFieldAsDouble, QStringLiteral("FIR_AKTSIAD_ARV")), unknown);

    // A company without them answers them empty and zero, not unknown.
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE FIRMAD SET EVREGNR = NULL, AKTSIAD_ARV = NULL, "
                                "AKTSIAD_VAARTUS = NULL, MAKAEG = NULL WHERE FIR_KOOD = 'DEMO'")});
    dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    // A null column is sent as an empty text or zero with code 0, whereas a published dataset
    // answers a null value with code 6.
    EXPECT_EQ(ask(RegEsindajaEvent::GetFieldAsString, QStringLiteral("EVREGNR")),
              (QStringList{QStringLiteral("SetResultAsString()"), answered}));
    EXPECT_EQ(ask(RegEsindajaEvent::GetFieldAsInt, QStringLiteral("MAKSEAEG")),
              (QStringList{QStringLiteral("SetResultAsInt(0)"), answered}));
    EXPECT_EQ(ask(RegEsindajaEvent::GetFieldAsDouble, QStringLiteral("FIR_AKTSIAD_VAARTUS")),
              (QStringList{QStringLiteral("SetResultAsDouble(0)"), answered}));
}

// The personal code is held to two conditions: the request must come from the program's own hub
// object, and the program must be registered with it. A refusal looks just like an unknown field,
// code 1 and no value.
TEST_F(HubFields, ThePersonalCodeGoesOnlyToTheRegisteredHub) {
    const QStringList given = {QStringLiteral("SetResultAsString(38001010008)"),
                               QStringLiteral("SetResultCode(0)")};
    const QStringList refused = {QStringLiteral("SetResultCode(1)")};
    EXPECT_EQ(ask(RegEsindajaEvent::GetFieldAsString, QStringLiteral("KAS_ISIKUKOOD")), given);

    // Another object that got hold of the program's sink asks in the hub's name.
    FakeHubObject stranger;
    // The event names the stranger as its source but goes into the real hub's sink. The list
    // compared is the real object's, which receives the refusal.
    EXPECT_EQ(fake.Reg().RaiseAs(stranger, int(RegEsindajaEvent::GetFieldAsString),
                                 {QStringLiteral("KAS_ISIKUKOOD")}),
              refused);

    // A hub the program could not register with.
    FakeHub refusing;
    refusing.refuseReg = true;
    TdmZT5Com unregistered(dm.get());
    unregistered.RegisterAs(QStringLiteral("KONTIVA2"));
    ASSERT_FALSE(unregistered.Registered());
    // While `refuse` is set, Invoke throws before it records, so it is lifted to let the answers
    // be seen. The program still counts as unregistered, since its registration has already
    // failed.
    refusing.Reg().refuse = false;
    EXPECT_EQ(
        refusing.Reg().Raise(int(RegEsindajaEvent::GetFieldAsString), {QStringLiteral("KAS_ISIKUKOOD")}),
        refused);
    // An ordinary field is answered over the same connection, so the refusal above concerns the
    // personal code and not the hub as a whole.
    EXPECT_EQ(refusing.Reg().Raise(int(RegEsindajaEvent::GetFieldAsString), {QStringLiteral("FIR_KOOD")}),
              (QStringList{QStringLiteral("SetResultAsString(DEMO)"), QStringLiteral("SetResultCode(0)")}));
}

} // namespace
} // namespace zq::test
