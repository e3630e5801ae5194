/*
 * Lets tests run the e-invoice registry against scripted operator channels in place of real ones.
 * The fixture registers a factory that builds a ScriptedChannel for each request, hands it the
 * answers lined up in nextAnswers and notes the settings it was made with. reg() creates the
 * registry on first use, so a test first writes parameters, receivers and contracts and lines up
 * the answers, then calls the registry. Afterwards it reads what the channels recorded, through
 * channel(), and the waits noted by Program.
 */
#pragma once

#include "posting/echannels/dmearveldajabase.h"
#include "tests/posting/einvoice/xsd_check.h"
#include "tests/support/maindata_fixture.h"

#include <deque>
#include <memory>
#include <vector>

namespace zq::test {

// An operator channel of the tests: it keeps what it was asked and answers
// each send as the test scripted it, setting the failure fields as a real
// channel does.
class ScriptedChannel : public zq::echannels::TdmEArveExchangeBase {
public:
    struct Answer {
        bool ok = true;
        bool needsContract = false;
        bool connectionFailed = false;
        QString code;
        QString text;
    };
    // Keeps the kind next to the base class's settings so that channel() can find it. The
    // certificate stream is optional and goes on as null when there is none.
    explicit ScriptedChannel(const zq::echannels::TEArveChannelSettings& s)
        : TdmEArveExchangeBase(s.certFileName, s.certPassword, s.providerCode, s.url,
                               s.certStream ? &*s.certStream : nullptr, s.userId, s.password)
        , kind(s.kind) {}

    bool SendInvoice(const zq::einvoice::IXMLE_Invoice& invoice, const QByteArray&, const QString&,
                     const QString& provider) override {
        sentIds << invoice->Invoice()->Items(0)->invoiceId();
        sentProviders << provider;
        // Answers are used up in order, one for each send; once they run out, every further send
        // succeeds. A refusal followed by a success is thus scripted with a single entry.
        const Answer a = sendAnswers.empty() ? Answer{} : sendAnswers.front();
        if (!sendAnswers.empty())
            sendAnswers.pop_front();
        NeedsContract = a.needsContract;
        // A missing contract also counts as a failed connection. All four fields are written on
        // each send, so a success clears what an earlier failure left.
        ConnectionFailed = a.connectionFailed || a.needsContract;
        LastErrorCode = a.code;
        LastErrorText = a.text;
        return a.ok;
    }
    bool CreateContract(const QString& code, bool sending, bool receiving, bool& active) override {
        contractsAsked << QStringLiteral("%1 %2 %3").arg(code).arg(int(sending)).arg(int(receiving));
        // Unless a test sets reportActive, the caller's own value of active stays as it was.
        if (reportActive)
            active = *reportActive;
        if (!acceptContract) {
            LastErrorText = QStringLiteral("Leping keelatud");
            LastErrorCode = QStringLiteral("403");
            // Marks the failure as a refusal by the operator and not as a broken connection,
            // whatever the last send left here.
            ConnectionFailed = false;
        }
        return acceptContract;
    }
    bool TerminateContract(const QString& code) override {
        terminated << code;
        // Shares acceptContract with CreateContract(), but a refusal here sets no error text or
        // code.
        return acceptContract;
    }

    int kind;
    std::deque<Answer> sendAnswers;
    QStringList sentIds;
    QStringList sentProviders;
    QStringList contractsAsked;
    QStringList terminated;
    bool acceptContract = true;
    std::optional<bool> reportActive;
};

// The demo installation with the registry under test over the logged-in
// main data module, its channels made by a factory of scripted channels.
class RegistryTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        for (int kind : {4, 5, 6})
            factory.Register(kind, [this](const zq::echannels::TEArveChannelSettings& s) {
                auto made = std::make_unique<ScriptedChannel>(s);
                // A copy taken when the channel is made: each channel gets the full script, and
                // later changes to nextAnswers do not reach it. Add to the channel's own
                // sendAnswers then.
                made->sendAnswers = nextAnswers;
                // A bare pointer, as ownership passes to the caller of the factory; it is valid
                // only while that channel lives.
                made_.push_back(made.get());
                settingsSeen.push_back(s);
                return made;
            });
        openDemo();
    }
    void TearDown() override {
        // The registry is built over the main data module, so it goes before the base class tears
        // down.
        registry.reset();
        MainDataTest::TearDown();
    }

    zq::echannels::TdmEArveldajaBase& reg() {
        if (!registry) {
            zq::echannels::TEArveRegistryServices services;
            services.factory = &factory;
            services.program = &program;
            registry = std::make_unique<zq::echannels::TdmEArveldajaBase>(dm.get(), services);
        }
        return *registry;
    }

    void setParam(const QString& name, const QString& value) {
        // Matches on the name, so setting a parameter twice leaves one row with the later value.
        execAsOwner(
            sysCentral,
            {QStringLiteral("UPDATE OR INSERT INTO YLD_PARAMS (YLD_PARAM_ID, PARAM_NAME, PARAM_STR_VALUE) "
                            "VALUES (GEN_ID(GEN_YLD_PARAMS_ID, 1), :N, :V) MATCHING (PARAM_NAME)")},
            {{QStringLiteral("N"), name}, {QStringLiteral("V"), value}});
    }
    void configureState() {
        setParam(QStringLiteral("E_ARVELDAJA_PROVIDER_CODE"), QStringLiteral("RIIK"));
        setParam(QStringLiteral("E_ARVELDAJA_URL"), QStringLiteral("https://127.0.0.1:1/riik"));
    }
    void configureBillberry(const QString& suffix, const QString& code) {
        setParam(QStringLiteral("BILLBERRY_PROVIDER_CODE") + suffix, code);
        setParam(QStringLiteral("BILLBERRY_URL"), QStringLiteral("https://127.0.0.1:1/bb"));
        // The suffix goes into the parameter name and the value alike, so two accounts can be told
        // apart in settingsSeen; the URL carries none and is shared. The token is stored with the
        // "sec:" prefix that Program::openSecret() removes.
        setParam(QStringLiteral("BILLBERRY_AUTH_ID") + suffix, QStringLiteral("kasutaja") + suffix);
        setParam(QStringLiteral("BILLBERRY_AUTH_TOKEN") + suffix, QStringLiteral("sec:token") + suffix);
    }
    void addReceiver(const QString& code, const QString& destination, const QString& real) {
        execAsOwner(
            sysCentral,
            {QStringLiteral("INSERT INTO E_ARVE_VASTUVOTJAD (REGISTRY_CODE, DESTINATION_PROVIDER_CODE, "
                            "REAL_PROVIDER_CODE) VALUES (:R, :D, :P)")},
            {{QStringLiteral("R"), code}, {QStringLiteral("D"), destination}, {QStringLiteral("P"), real}});
    }
    // A contract row made hoursAgo hours (and minutesAgo minutes) ago.
    void addContract(const QString& code, int operatorType, const QString& provider, int onlySend,
                     qint64 secondsAgo, bool terminated = false) {
        // The age is given in seconds: 7200 makes a contract two hours old. A terminated one ends
        // 60 seconds after it was made, so an age below 60 puts its end in the future.
        const QDateTime created = QDateTime::currentDateTime().addSecs(-secondsAgo);
        execAsOwner(sysCentral,
                    {QStringLiteral("INSERT INTO E_ARVE_LEPINGUD (REGISTRY_CODE, OPERATOR_TYPE_ID, "
                                    "OUR_PROVIDER_CODE, ONLY_SEND_EINVOICE, CONTRACT_CREATED, "
                                    "CONTRACT_TERMINATED, STAATUS) VALUES (:R, :T, :P, :O, :C, :X, 1)")},
                    {{QStringLiteral("R"), code},
                     {QStringLiteral("T"), operatorType},
                     {QStringLiteral("P"), provider},
                     {QStringLiteral("O"), onlySend},
                     {QStringLiteral("C"), created},
                     {QStringLiteral("X"), terminated ? QVariant(created.addSecs(60)) : QVariant()}});
    }
    static zq::einvoice::IXMLE_Invoice invoice() {
        return zq::einvoice::LoadE_Invoice(einvoiceDataFile("EARVE_1.2_mandatory_fields.xml"));
    }
    // Null until the registry has asked for a channel of that kind; if several were made, the
    // first is returned.
    ScriptedChannel* channel(int kind) const {
        for (ScriptedChannel* c : made_)
            if (c->kind == kind)
                return c;
        return nullptr;
    }

    // The program's side: a secret "sec:x" opens as "x"; a wait is noted.
    struct Program : zq::echannels::TEArveRegistryProgram {
        explicit Program(std::vector<int>& noted)
            : waits(noted) {}
        QString openSecret(const QString& stored) override {
            return stored.startsWith(QLatin1String("sec:")) ? stored.mid(4) : stored;
        }
        // Returns at once, so a test can check the length of the pauses without sitting through
        // them.
        void wait(int ms) override { waits.push_back(ms); }
        std::vector<int>& waits;
    };

    zq::echannels::TEArveChannelFactory factory;
    std::vector<int> waits;
    // Holds a reference to waits, which is therefore declared first.
    Program program{waits};
    std::unique_ptr<zq::echannels::TdmEArveldajaBase> registry;
    std::vector<ScriptedChannel*> made_;
    std::vector<zq::echannels::TEArveChannelSettings> settingsSeen;
    std::deque<ScriptedChannel::Answer> nextAnswers;
};

} // namespace zq::test
