#include "core/util/automation.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An object registered in code, the way tests stand in for an outside module.
class Channel : public IAutomationObject {
public:
    QVariant Invoke(const QString& method, const QVariantList& args) override {
        if (method == QStringLiteral("SendDocumentT")) {
            last = args;
            return AutomationObjectToVariant(std::make_shared<Channel>());
        }
        throw EAutomationError(AutomationCode::UnknownMember, method);
    }
    QVariant GetProperty(const QString& name) override {
        if (name == QStringLiteral("ResultStatus"))
            return 1;
        throw EAutomationError(AutomationCode::UnknownMember, name);
    }
    void SetProperty(const QString& name, const QVariant&) override {
        throw EAutomationError(AutomationCode::UnknownMember, name);
    }
    QVariantList last;
};

class Automation : public ::testing::Test {
protected:
    void TearDown() override {
        TAutomationRegistry::Instance().Unregister(QStringLiteral("ZqTest.Channel"));
        TAutomationRegistry::Instance().SetProviderFolder(QString());
    }
    static quint32 CodeOf(const QString& progId) {
        try {
            CreateAutomationObject(progId);
        } catch (const EAutomationError& e) {
            return e.code();
        }
        return 0;
    }
};

TEST_F(Automation, CodeRegisteredObjectsAreCalledByName) {
    auto channel = std::make_shared<Channel>();
    TAutomationRegistry::Instance().RegisterFactory(QStringLiteral("ZqTest.Channel"),
                                                    [channel] { return channel; });
    const TAutomationObject o = CreateAutomationObject(QStringLiteral("zqtest.channel"));
    ASSERT_FALSE(o.IsEmpty());
    const QVariant result = o.Call(QStringLiteral("SendDocumentT"), {QStringLiteral("<Arve/>"), QString()});
    EXPECT_EQ(channel->last, (QVariantList{QStringLiteral("<Arve/>"), QString()}));
    const TAutomationObject r = TAutomationObject::FromVariant(result);
    ASSERT_FALSE(r.IsEmpty());
    EXPECT_EQ(r.Get(QStringLiteral("ResultStatus")).toInt(), 1);
    EXPECT_TRUE(TAutomationObject::FromVariant(QVariant(5)).IsEmpty());
    try {
        o.Call(QStringLiteral("Puudub"));
        FAIL() << "no error";
    } catch (const EAutomationError& e) {
        EXPECT_EQ(e.code(), AutomationCode::UnknownMember);
    }
}

TEST_F(Automation, NothingInstalledGivesAClearEstonianError) {
    try {
        CreateAutomationObject(QStringLiteral("TelemaClient.ITelemaChannel"));
        FAIL() << "no error";
    } catch (const EAutomationError& e) {
        EXPECT_EQ(e.code(), AutomationCode::ClassNotRegistered);
        EXPECT_EQ(e.message(),
                  QStringLiteral("Automaatobjekti \"TelemaClient.ITelemaChannel\" ei saa luua: seda "
                                 "pakkuvat moodulit ei ole sellesse arvutisse paigaldatud."));
    }
    TAutomationObject empty;
    EXPECT_THROW(empty.Call(QStringLiteral("IsInitialized")), EAutomationError);
}

TEST_F(Automation, ProvidersLoadFromTheConfiguredFolderByFullPath) {
    auto& registry = TAutomationRegistry::Instance();
    registry.SetProviderFolder(QCoreApplication::applicationDirPath());
    const TAutomationObject counter = CreateAutomationObject(QStringLiteral("ZqTest.Counter"));
    EXPECT_EQ(counter.Call(QStringLiteral("Add"), {2, 3}).toInt(), 5);
    EXPECT_EQ(counter.Call(QStringLiteral("add"), {4}).toInt(), 9);
    counter.Set(QStringLiteral("Label"), QStringLiteral("Õunad"));
    EXPECT_EQ(counter.Get(QStringLiteral("Label")).toString(), QStringLiteral("Õunad"));
    EXPECT_EQ(counter.Get(QStringLiteral("Total")).toInt(), 9);
    // An object made inside the library comes back as an object.
    const TAutomationObject child = TAutomationObject::FromVariant(counter.Call(QStringLiteral("Child")));
    ASSERT_FALSE(child.IsEmpty());
    EXPECT_EQ(child.Get(QStringLiteral("Total")).toInt(), 0);
    // A failure inside the module arrives as an automation error with its text.
    try {
        counter.Call(QStringLiteral("Fail"));
        FAIL() << "no error";
    } catch (const EAutomationError& e) {
        EXPECT_EQ(e.code(), AutomationCode::Failed);
        EXPECT_EQ(e.message(), QStringLiteral("module failure"));
    }
    EXPECT_EQ(CodeOf(QStringLiteral("ZqTest.Other")), AutomationCode::ClassNotRegistered);
    EXPECT_EQ(CodeOf(QStringLiteral("Puudub.Klass")), AutomationCode::ClassNotRegistered);
}

TEST_F(Automation, IdentifiersCannotReachOutsideTheFolder) {
    QTemporaryDir dir;
    QFile broken(dir.filePath(QStringLiteral("Broken.so")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    broken.close();
    auto& registry = TAutomationRegistry::Instance();
    registry.SetProviderFolder(dir.path());
    EXPECT_EQ(CodeOf(QStringLiteral("Broken.Thing")), AutomationCode::ModuleNotFound);
    for (const char* bad : {"", "NoDot", "../x.y", "a/b.c", ".hidden.x", "x..y", "x.y;z", "/abs.path"}) {
        EXPECT_EQ(CodeOf(QString::fromLatin1(bad)), AutomationCode::ClassNotRegistered) << bad;
    }
    EXPECT_THROW(registry.SetProviderFolder(QStringLiteral("suhteline/kaust")), EZQError);
    EXPECT_EQ(registry.ProviderFolder(), dir.path());
}

} // namespace
