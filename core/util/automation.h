#pragma once

#include "core/util/error.h"

#include <QHash>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>

namespace zq::util {

// Late-bound automation objects: outside modules (an operator's client module,
// an automation hub) that the programs create by a programmatic identifier and
// call by member name at run time with QVariant arguments.
//
// A programmatic identifier has the form "Library.Class". Providers are
// registered in code (tests, built-in substitutes) or come from shared
// libraries in the configured provider folder: "Library.Class" is served by
// <folder>/Library.so, read by its full path (never through the library
// search path), whose C entry point ZQ_AUTOMATION_ENTRY_NAME gives the
// provider. A library is loaded only when the check configured with the
// folder accepts its bytes, and then exactly those bytes are loaded (see
// core/util/verified_library.h); the programs configure the publisher's
// signature check (signedAutomationProviderVerifier). Provider libraries need
// only this header and QtCore.

// Error codes carried by EAutomationError, in the automation system's numbering
// so that callers can tell "not installed" from other failures.
namespace AutomationCode {
constexpr quint32 ClassNotRegistered = 0x800401F3; // unknown or malformed identifier
constexpr quint32 ModuleNotFound = 0x8007007E;     // library missing or not loadable
constexpr quint32 UnknownMember = 0x80020006;
constexpr quint32 Failed = 0x80004005;
} // namespace AutomationCode

class EAutomationError : public EZQError {
public:
    EAutomationError(quint32 code, QString message, QString detail = {})
        : EZQError(std::move(message), std::move(detail))
        , m_code(code) {}
    quint32 code() const noexcept { return m_code; }

private:
    quint32 m_code;
};

class IAutomationObject;

// Where an object's events go: its client makes a sink and hands it to the
// object (TAutomationObject::Advise). The object raises an event by calling
// the sink with itself as the source, the event's number in its event
// interface and the event's arguments; answers go back through the object's
// own members (its result calls), not through the sink.
class IAutomationEventSink {
public:
    virtual ~IAutomationEventSink() = default;
    virtual void OnAutomationEvent(IAutomationObject& source, int dispatchId, const QVariantList& args) = 0;
};

using AutomationEventSinkPtr = std::shared_ptr<IAutomationEventSink>;

// An object as a provider implements it. Members are looked up by name at
// call time; an unknown name raises EAutomationError(UnknownMember).
class IAutomationObject {
public:
    virtual ~IAutomationObject() = default;
    virtual QVariant Invoke(const QString& method, const QVariantList& args) = 0;
    virtual QVariant getProperty(const QString& name) = 0;
    virtual void SetProperty(const QString& name, const QVariant& value) = 0;
    // Connects the client's sink (an empty one disconnects). The object keeps
    // it weakly: the client owns its sink, and events raised after the client
    // let it go reach nobody. Objects without events keep this default.
    virtual void Advise(std::weak_ptr<IAutomationEventSink> sink) {
        (void)sink;
        throw EAutomationError(AutomationCode::UnknownMember, QStringLiteral("the object raises no events"));
    }
};

using AutomationObjectPtr = std::shared_ptr<IAutomationObject>;

// A sink that hands each event number to its handler. Unbound events are
// ignored. A handler's EZQError is logged and goes no further: the object
// that raised the event is outside code and learns only from result calls.
class TAutomationEventSink : public IAutomationEventSink {
public:
    using Handler = std::function<void(IAutomationObject& source, const QVariantList& args)>;
    void Bind(int dispatchId, Handler handler);
    void OnAutomationEvent(IAutomationObject& source, int dispatchId, const QVariantList& args) override;

private:
    QHash<int, Handler> m_handlers;
};

} // namespace zq::util

Q_DECLARE_METATYPE(zq::util::AutomationObjectPtr)

namespace zq::util {

// A member result or argument that is itself an object rides in a QVariant.
inline QVariant automationObjectToVariant(AutomationObjectPtr object) {
    return QVariant::fromValue(std::move(object));
}

class IAutomationProvider {
public:
    virtual ~IAutomationProvider() = default;
    // nullptr when this provider does not serve the identifier.
    virtual AutomationObjectPtr CreateObject(const QString& progId) = 0;
};

// Entry point of a provider library: returns a provider that lives as long as
// the library (the registry never unloads it).
using ZqAutomationEntry = IAutomationProvider* (*)();
#define ZQ_AUTOMATION_ENTRY_NAME "zq_automation_provider"

// What callers hold: an object or empty. Calls on an empty object raise.
class TAutomationObject {
public:
    TAutomationObject() = default;
    explicit TAutomationObject(AutomationObjectPtr object)
        : m_object(std::move(object)) {}

    bool IsEmpty() const { return !m_object; }
    void Clear() { m_object.reset(); }
    const AutomationObjectPtr& Ptr() const { return m_object; }

    QVariant Call(const QString& method, const QVariantList& args = {}) const;
    QVariant Get(const QString& property) const;
    void Set(const QString& property, const QVariant& value) const;
    // Hands the object the sink its events go to; an empty sink disconnects.
    // Raises EAutomationError when the object raises no events.
    void Advise(const AutomationEventSinkPtr& sink) const;

    // The object inside a member's result; empty for an empty or other value.
    static TAutomationObject FromVariant(const QVariant& value);

private:
    const AutomationObjectPtr& Require() const;
    AutomationObjectPtr m_object;
};

// Creates the object through the registry: code registrations first, then the
// provider folder. Unknown, malformed or uninstalled identifiers raise
// EAutomationError with an Estonian message.
TAutomationObject createAutomationObject(const QString& progId);

// Decides whether a provider library may be loaded, from its full path and
// the bytes read from it: an empty answer accepts them, otherwise it is the
// reason for refusing them.
using TAutomationProviderVerifier =
    std::function<QString(const QString& libraryPath, const QByteArray& content)>;

class TAutomationRegistry {
public:
    using Factory = std::function<AutomationObjectPtr()>;

    static TAutomationRegistry& Instance();

    // An absolute folder, or empty for none (a relative one raises), and the
    // check each of its libraries must pass. Without a check no library of
    // the folder is loaded.
    void setProviderFolder(const QString& folder, TAutomationProviderVerifier verifier = {});
    QString providerFolder() const;

    void registerFactory(const QString& progId, Factory factory);
    void Unregister(const QString& progId);

    AutomationObjectPtr Create(const QString& progId);

private:
    TAutomationRegistry();
    ~TAutomationRegistry();
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace zq::util
