#pragma once

#include "core/util/automation.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace zq::maindata {
class TdmMainData;
}

namespace zq::banking {

// Event numbers of the representative object's event interface.
enum class RegEsindajaEvent : int {
    GetFieldAsString = 1,
    GetFieldAsInt = 2,
    GetFieldAsDouble = 3,
    GetFieldAsDate = 4,
    StartAction = 5,
    GetFieldIsNull = 6,
};

// The main window, lent to the hub client while it lives (TZT5ComAkenScope).
// With none lent the hub's question has no caption and a started action goes
// nowhere.
class TZT5ComAken {
public:
    virtual ~TZT5ComAken() = default;
    // The caption of the hub's question (the main window's caption).
    virtual QString MainCaption() = 0;
    // The main window stores the link and runs its link processing at once.
    virtual void StartAction(const QString& linkText) = 0;
};

// The client of the outside automation hub: the program registers with the
// hub as a representative, tells it the open company, answers its requests
// for company fields and takes the actions it starts. The hub is an
// automation object ("ZT5Com.RegEsindaja") of the automation-object registry,
// made on first use; when no provider is installed every call answers as "not
// present" and the hub behaviour stays off.
class TdmZT5Com : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kProgId = "ZT5Com.RegEsindaja";
    using Clock = std::function<QDateTime()>;

    // The company and user records come from mainData; without one (tests
    // of the main window's other parts) field requests find no field. now is
    // the clock of "DATE", "NOW", "TIME" and "AEG" (empty: the system's;
    // tests give a fixed one).
    explicit TdmZT5Com(zq::maindata::TdmMainData* mainData = nullptr, QObject* owner = nullptr,
                       Clock now = {});
    ~TdmZT5Com() override;

    // The main data module is made after this one at start-up and goes
    // before it at the end.
    void setMainData(zq::maindata::TdmMainData* mainData) { m_mainData = mainData; }

    // Registers with the pending registration name, when there is one.
    void RegisterPending();
    // Registers under the name; any failure is swallowed.
    void RegisterAs(const QString& name);
    void Register(const QString& name) { RegisterAs(name); }
    // When registered: the company now open (empty when none).
    void SetHubCompany(const QString& firKood);
    void SetFirma(const QString& firKood) { SetHubCompany(firKood); }
    // Whether the program may close the company or end: true unless active
    // exchange sessions are reported; then, when asked, the user decides.
    bool CanEndSession(bool ask);
    bool CanExit(bool ask) { return CanEndSession(ask); }
    // An action the hub started (a link text): handed to the lent window.
    void startAction(const QString& linkText);

    // The representative object (empty when the hub is not present): the
    // report modules' wrappers read the hub's current action from it.
    const zq::util::TAutomationObject& RegEsindaja1();

    // Answers to the representative's requests (the events of RegEsindaja1):
    // the field's value by the request's kind and result code 0, or result
    // code 1 alone for a name this program does not know.
    void RegEsindaja1GetFieldAsString(const QString& fieldName);
    void RegEsindaja1GetFieldAsInt(const QString& fieldName);
    void RegEsindaja1GetFieldAsDouble(const QString& fieldName);
    void RegEsindaja1GetFieldAsDate(const QString& fieldName);
    void RegEsindaja1StartAction(const QString& linkText);

    bool Registered() const { return m_registered; }
    QString PendingRegistration;
    const QString HubProgramName = QStringLiteral("ZT5COM");

private:
    friend class TZT5ComAkenScope;
    TZT5ComAken* m_aken = nullptr; // lent; not owned
    Clock m_now;
    QDateTime Now() const { return m_now ? m_now() : QDateTime::currentDateTime(); }

    // The hub object, created (and given the sink) on first use; empty when
    // not present.
    zq::util::TAutomationObject& Hub();
    void onFieldEvent(zq::util::IAutomationObject& source, RegEsindajaEvent kind, const QVariantList& args);
    void answer(const char* resultCall, const QVariant& value);
    void answerUnknown();

    zq::maindata::TdmMainData* m_mainData;
    zq::util::TAutomationObject m_hub;
    std::shared_ptr<zq::util::TAutomationEventSink> m_sink;
    // The object that asks in the request being answered; the user's personal
    // code goes only to the object the program registered with.
    zq::util::IAutomationObject* m_asking = nullptr;
    bool m_hubTried = false;
    bool m_registered = false;
};

// Lends the hub client the main window while the scope lasts, the one lent
// before coming back at its end.
class TZT5ComAkenScope {
public:
    TZT5ComAkenScope(TdmZT5Com& hub, TZT5ComAken& aken)
        : m_hub(hub)
        , m_before(hub.m_aken) {
        hub.m_aken = &aken;
    }
    ~TZT5ComAkenScope() { m_hub.m_aken = m_before; }
    TZT5ComAkenScope(const TZT5ComAkenScope&) = delete;
    TZT5ComAkenScope& operator=(const TZT5ComAkenScope&) = delete;

private:
    TdmZT5Com& m_hub;
    TZT5ComAken* m_before;
};

} // namespace zq::banking
