/*
 * Creates automation objects by textual identifier and wraps them so that their failures arrive as
 * EAutomationError. Create first looks for a registered factory, then for a library in the
 * provider folder, which is loaded only if the configured verifier accepts it. TAutomationObject
 * forwards calls to the object it holds, and TAutomationEventSink hands incoming events to
 * handlers bound by number. One mutex guards the registry's state, and it is released before an
 * object is built.
 */
#include "core/util/automation.h"

#include "core/util/translation.h"
#include "core/util/verified_library.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <mutex>
#include <vector>

namespace zq::util {

namespace {

// The message is the same for each cause; only the detail tells a malformed identifier from a
// missing file or folder.
EAutomationError notInstalled(const QString& progId, const QString& detail) {
    return EAutomationError(
        AutomationCode::ClassNotRegistered,
        _("Automaatobjekti \"%1\" ei saa luua: seda pakkuvat moodulit ei ole sellesse arvutisse paigaldatud.")
            .arg(progId),
        detail);
}

// Runs a provider's code; failures other than ours become automation errors.
template <typename F> auto Guarded(const QString& what, F&& f) -> decltype(f()) {
    // Our own errors pass unchanged and keep their code. Other standard exceptions become Failed,
    // with the method or property name as detail; anything not derived from std::exception passes
    // through.
    try {
        return f();
    } catch (const EZQError&) {
        throw;
    } catch (const std::exception& e) {
        throw EAutomationError(AutomationCode::Failed, QString::fromUtf8(e.what()), what);
    }
}

} // namespace

// ------------------------------------------------------------------ object

const AutomationObjectPtr& TAutomationObject::Require() const {
    // An empty wrapper is allowed to exist; using it ends here in an error instead of a call
    // through a null pointer.
    if (!m_object)
        throw EAutomationError(AutomationCode::Failed, _("Automaatobjekti ei ole loodud"));
    return m_object;
}

QVariant TAutomationObject::Call(const QString& method, const QVariantList& args) const {
    const AutomationObjectPtr& o = Require();
    return Guarded(method, [&] { return o->Invoke(method, args); });
}

QVariant TAutomationObject::Get(const QString& property) const {
    const AutomationObjectPtr& o = Require();
    return Guarded(property, [&] { return o->getProperty(property); });
}

void TAutomationObject::Set(const QString& property, const QVariant& value) const {
    const AutomationObjectPtr& o = Require();
    Guarded(property, [&] { o->SetProperty(property, value); });
}

void TAutomationObject::Advise(const AutomationEventSinkPtr& sink) const {
    const AutomationObjectPtr& o = Require();
    Guarded(QStringLiteral("Advise"), [&] { o->Advise(sink); });
}

void TAutomationEventSink::Bind(int dispatchId, Handler handler) {
    // A second handler for the same number replaces the first.
    m_handlers.insert(dispatchId, std::move(handler));
}

void TAutomationEventSink::OnAutomationEvent(IAutomationObject& source, int dispatchId,
                                             const QVariantList& args) {
    // Events nobody has bound, or bound to an empty handler, are ignored.
    const auto it = m_handlers.constFind(dispatchId);
    if (it == m_handlers.constEnd() || !*it)
        return;
    try {
        (*it)(source, args);
    } catch (const EZQError& e) {
        // The event was raised by the object's own code, so a handler's EZQError is logged and not
        // thrown back into it.
        qWarning("automation event %d: %s %s", dispatchId, qUtf8Printable(e.message()),
                 qUtf8Printable(e.detail()));
    }
}

TAutomationObject TAutomationObject::FromVariant(const QVariant& value) {
    // A variant of another type gives an empty wrapper, not an error; the error comes when the
    // wrapper is used.
    if (value.metaType() != QMetaType::fromType<AutomationObjectPtr>())
        return TAutomationObject();
    return TAutomationObject(value.value<AutomationObjectPtr>());
}

TAutomationObject createAutomationObject(const QString& progId) {
    return TAutomationObject(TAutomationRegistry::Instance().Create(progId));
}

// ------------------------------------------------------------------ registry

struct TAutomationRegistry::Private {
    // Guards all fields below. It is not recursive, so code running under it must not call the
    // registry again.
    std::mutex mutex;
    QString folder;
    TAutomationProviderVerifier verifier;
    QHash<QString, Factory> factories; // case-folded identifier
    // The loaded provider libraries: unloaded only with the registry, after
    // the providers they made are forgotten (members go in reverse order).
    std::vector<std::unique_ptr<TVerifiedLibrary>> libraries;
    // These pointers are not owned; each one is valid only while its library stays loaded.
    QHash<QString, IAutomationProvider*> providers; // by library path

    IAutomationProvider* loadProvider(const QString& progId, const QString& path);
};

// The caller must hold the mutex. Providers are kept by path, so "Lib.A" and "Lib.B" share one
// library and one provider.
IAutomationProvider* TAutomationRegistry::Private::loadProvider(const QString& progId, const QString& path) {
    if (IAutomationProvider* p = providers.value(path))
        return p;
    auto fail = [&](const QString& why) {
        return EAutomationError(AutomationCode::ModuleNotFound,
                                _("Automaatobjekti \"%1\" moodulit ei saa laadida: %2").arg(progId, path),
                                why);
    };
    // Without a verifier no library is loaded at all.
    if (!verifier)
        throw fail(QStringLiteral("no check of provider libraries configured"));
    std::unique_ptr<TVerifiedLibrary> library;
    try {
        library =
            TVerifiedLibrary::Load(path, [&](const QByteArray& content) { return verifier(path, content); });
    } catch (const ELibraryRefused& e) {
        // A refusal shows its reason in the message itself, while other load failures put theirs
        // into the detail.
        throw EAutomationError(
            AutomationCode::ModuleNotFound,
            _("Automaatobjekti \"%1\" moodulit %2 ei laadita: %3").arg(progId, path, e.message()));
    } catch (const EZQError& e) {
        throw fail(e.message() + QStringLiteral(": ") + e.detail());
    }
    auto entry = reinterpret_cast<ZqAutomationEntry>(library->Resolve(ZQ_AUTOMATION_ENTRY_NAME));
    if (!entry)
        throw fail(QStringLiteral("no entry point %1").arg(QLatin1String(ZQ_AUTOMATION_ENTRY_NAME)));
    // The entry point runs with the mutex held, so a provider must not use the registry here; it
    // may do so later, in CreateObject.
    IAutomationProvider* provider = Guarded(path, [&] { return entry(); });
    if (!provider)
        throw fail(QStringLiteral("the entry point gave no provider"));
    // Recorded only after every check has passed, so a failed load is tried afresh at the next
    // Create.
    providers.insert(path, provider);
    // The provider lives as long as its library.
    libraries.push_back(std::move(library));
    return provider;
}

TAutomationRegistry::TAutomationRegistry()
    : d(std::make_unique<Private>()) {}
TAutomationRegistry::~TAutomationRegistry() = default;

TAutomationRegistry& TAutomationRegistry::Instance() {
    static TAutomationRegistry registry;
    return registry;
}

void TAutomationRegistry::setProviderFolder(const QString& folder, TAutomationProviderVerifier verifier) {
    // An empty folder is accepted and turns the search for provider libraries off; registered
    // factories still work.
    if (!folder.isEmpty() && !QDir::isAbsolutePath(folder))
        throw EZQError(_("Automaatobjektide kaust peab olema antud täieliku teena: %1").arg(folder));
    std::lock_guard lock(d->mutex);
    d->folder = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
    d->verifier = std::move(verifier);
}

QString TAutomationRegistry::providerFolder() const {
    std::lock_guard lock(d->mutex);
    return d->folder;
}

void TAutomationRegistry::registerFactory(const QString& progId, Factory factory) {
    std::lock_guard lock(d->mutex);
    // Trimmed and case-folded, so " lib.Class" and "LIB.CLASS" are one key; registering again
    // replaces the factory.
    d->factories.insert(progId.trimmed().toCaseFolded(), std::move(factory));
}

void TAutomationRegistry::Unregister(const QString& progId) {
    std::lock_guard lock(d->mutex);
    d->factories.remove(progId.trimmed().toCaseFolded());
}

AutomationObjectPtr TAutomationRegistry::Create(const QString& progIdIn) {
    const QString progId = progIdIn.trimmed();
    Factory factory;
    IAutomationProvider* provider = nullptr;
    {
        std::lock_guard lock(d->mutex);
        // The factory is copied under the lock, so it stays usable even if another thread
        // unregisters it before the object is built.
        factory = d->factories.value(progId.toCaseFolded());
        if (!factory) {
            // Only "Library.Class" of plain name characters: the library part
            // becomes a file name and must not reach outside the folder.
            static const QRegularExpression valid(QRegularExpression::anchoredPattern(
                QStringLiteral("[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z0-9_]+)+")));
            // "Lib.Class.1" passes; "Lib" fails for want of a dot, and "../Lib.Class" for its
            // first character.
            if (!valid.match(progId).hasMatch())
                throw notInstalled(progId, QStringLiteral("malformed identifier"));
            if (d->folder.isEmpty())
                throw notInstalled(progId, QStringLiteral("no provider folder configured"));
            // With folder "/opt/p", "Lib.Class.1" leads to "/opt/p/Lib.so". The letter case is
            // kept as given, unlike in the factory lookup.
            const QString path = d->folder + u'/' + progId.section(u'.', 0, 0) + QStringLiteral(".so");
            if (!QFileInfo(path).isFile())
                throw notInstalled(progId, QStringLiteral("no file %1").arg(path));
            provider = d->loadProvider(progId, path);
        }
    }
    // Outside the lock: a provider may create further objects while it builds one.
    AutomationObjectPtr object =
        Guarded(progId, [&] { return factory ? factory() : provider->CreateObject(progId); });
    // Covers a null result from a factory as well as from a provider, so callers of Create never
    // receive a null object.
    if (!object)
        throw notInstalled(progId, QStringLiteral("the provider does not serve this identifier"));
    return object;
}

} // namespace zq::util
