#include "core/ipc/zt5com.h"

#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

using namespace zq::util;

namespace zq::ipc {

TdmZT5Com::TdmZT5Com(QObject* owner)
    : QObject(owner) {
    setObjectName(QStringLiteral("dmZT5Com"));
}

TdmZT5Com::~TdmZT5Com() = default;

TAutomationObject& TdmZT5Com::Hub() {
    if (!m_hubTried) {
        m_hubTried = true;
        try {
            m_hub = createAutomationObject(QString::fromLatin1(kProgId));
        } catch (const EZQError&) {
            m_hub.Clear();
        }
    }
    return m_hub;
}

void TdmZT5Com::RegisterPending() {
    if (!PendingRegistration.isEmpty())
        RegisterAs(PendingRegistration);
}

void TdmZT5Com::RegisterAs(const QString& name) {
    try {
        TAutomationObject& hub = Hub();
        if (hub.IsEmpty())
            return;
        hub.Call(QStringLiteral("Register"), {name});
        m_registered = true;
        PendingRegistration.clear();
    } catch (const EZQError&) {
        // The hub is optional: a refusal leaves the state as it was.
    }
}

void TdmZT5Com::SetHubCompany(const QString& firKood) {
    if (!m_registered)
        return;
    try {
        Hub().Call(QStringLiteral("SetCompany"), {firKood});
    } catch (const EZQError&) {
    }
}

bool TdmZT5Com::CanEndSession(bool ask) {
    if (!m_registered)
        return true;
    int sessions = 0;
    try {
        sessions = Hub().Get(QStringLiteral("AktiivseidSesioone")).toInt();
    } catch (const EZQError& e) {
        getUserDialogs().ShowMessage(MessageKind::Error, e.message(), _("Viga"));
        return false;
    }
    if (sessions == 0)
        return true;
    if (!ask)
        return false;
    DialogQuestion q;
    q.buttons = DialogButtons::YesNo;
    q.icon = MessageKind::Warning;
    q.text = _("Andmete vahetus teiste programmidega on käimas !") + QStringLiteral("\r\n") +
             _("Kas ikka soovite väljuda ?");
    q.caption = MainCaption ? MainCaption() : QString();
    return getUserDialogs().Ask(q) == DialogAnswer::Yes;
}

void TdmZT5Com::startAction(const QString& linkText) {
    if (OnStartAction)
        OnStartAction(linkText);
}

} // namespace zq::ipc
