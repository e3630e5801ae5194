#pragma once

#include "core/util/automation.h"

#include <QObject>
#include <QString>

#include <functional>

namespace zq::ipc {

// The client of the outside automation hub: the program registers with the
// hub as a representative, tells it the open company and takes the actions it
// starts. The hub is an automation object ("ZT5Com.RegEsindaja") of the
// automation-object registry; when no provider is installed every call
// answers as "not present" and the hub behaviour stays off.
class TdmZT5Com : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kProgId = "ZT5Com.RegEsindaja";

    explicit TdmZT5Com(QObject* owner = nullptr);
    ~TdmZT5Com() override;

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
    // An action the hub started (a link text): handed to OnStartAction.
    void startAction(const QString& linkText);

    bool Registered() const { return m_registered; }
    QString PendingRegistration;
    const QString HubProgramName = QStringLiteral("ZT5COM");
    // The caption of the hub's question (the main window's caption).
    std::function<QString()> MainCaption;
    // The main window stores the link and runs its link processing at once.
    std::function<void(const QString& linkText)> OnStartAction;

private:
    // The hub object, created on first use; empty when not present.
    zq::util::TAutomationObject& Hub();
    zq::util::TAutomationObject m_hub;
    bool m_hubTried = false;
    bool m_registered = false;
};

} // namespace zq::ipc
