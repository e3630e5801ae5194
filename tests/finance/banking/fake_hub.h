#pragma once

// The outside automation hub as the tests register it: objects that record
// every member call the program makes and raise the events a hub would, into
// the sink the program handed them.

#include "core/util/automation.h"

#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

namespace zq::test {

// One hub object: calls are recorded as "Member(arg, ...)"; properties are
// read from `properties`. With `refuse` set, every call raises as a hub that
// is installed but refuses would.
class FakeHubObject : public zq::util::IAutomationObject {
public:
    QVariant Invoke(const QString& method, const QVariantList& args) override {
        if (refuse)
            throw zq::util::EAutomationError(zq::util::AutomationCode::Failed, QStringLiteral("refused"));
        QStringList texts;
        for (const QVariant& a : args)
            texts << a.toString();
        calls << method + u'(' + texts.join(QStringLiteral(", ")) + u')';
        return {};
    }
    QVariant getProperty(const QString& name) override {
        if (refuse || !properties.contains(name))
            throw zq::util::EAutomationError(zq::util::AutomationCode::UnknownMember, name);
        return properties.value(name);
    }
    void SetProperty(const QString& name, const QVariant& value) override { properties.insert(name, value); }
    void Advise(std::weak_ptr<zq::util::IAutomationEventSink> s) override { sink = std::move(s); }

    // Raises an event as this object and gives the calls it answered with.
    QStringList Raise(int dispatchId, const QVariantList& args = {}) {
        return RaiseAs(*this, dispatchId, args);
    }
    // The same event, raised into this object's sink by another object.
    QStringList RaiseAs(zq::util::IAutomationObject& source, int dispatchId, const QVariantList& args = {}) {
        calls.clear();
        if (auto s = sink.lock())
            s->OnAutomationEvent(source, dispatchId, args);
        return calls;
    }
    bool Advised() const { return !sink.expired(); }

    QStringList calls;
    QVariantMap properties;
    bool refuse = false;
    std::weak_ptr<zq::util::IAutomationEventSink> sink;
};

// Registers the hub's three classes for one test and keeps the objects made.
class FakeHub {
public:
    FakeHub() {
        auto& r = zq::util::TAutomationRegistry::Instance();
        r.registerFactory(QStringLiteral("ZT5Com.RegEsindaja"), [this] { return make(reg); });
        r.registerFactory(QStringLiteral("ZT5Com.DMEsindaja"), [this] { return make(dms); });
        r.registerFactory(QStringLiteral("ZT5Com.DSEsindaja"), [this] { return make(dss); });
    }
    ~FakeHub() {
        auto& r = zq::util::TAutomationRegistry::Instance();
        for (const char* id : {"ZT5Com.RegEsindaja", "ZT5Com.DMEsindaja", "ZT5Com.DSEsindaja"})
            r.Unregister(QString::fromLatin1(id));
    }
    FakeHub(const FakeHub&) = delete;
    FakeHub& operator=(const FakeHub&) = delete;

    FakeHubObject& Reg() { return *reg.at(0); }
    FakeHubObject& Dm(size_t i = 0) { return *dms.at(i); }
    FakeHubObject& Ds(size_t i = 0) { return *dss.at(i); }

    // Settings for the objects still to be made.
    QVariantMap regProperties, dmProperties, dsProperties;
    bool refuseReg = false;

    std::vector<std::shared_ptr<FakeHubObject>> reg, dms, dss;

private:
    zq::util::AutomationObjectPtr make(std::vector<std::shared_ptr<FakeHubObject>>& into) {
        auto o = std::make_shared<FakeHubObject>();
        o->properties = &into == &reg ? regProperties : &into == &dms ? dmProperties : dsProperties;
        o->refuse = &into == &reg && refuseReg;
        into.push_back(o);
        return o;
    }
};

} // namespace zq::test
