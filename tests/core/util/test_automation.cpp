#include "core/util/automation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zq::util;

namespace {

// An object registered in code, the way tests stand in for an outside module.
class Channel : public IAutomationObject {
public:
    QVariant Invoke(const QString& method, const QVariantList& args) override {
        if (method == QStringLiteral("SendDocumentT")) {
            last = args;
            return automationObjectToVariant(std::make_shared<Channel>());
        }
        throw EAutomationError(AutomationCode::UnknownMember, method);
    }
    QVariant getProperty(const QString& name) override {
        if (name == QStringLiteral("ResultStatus"))
            return 1;
        throw EAutomationError(AutomationCode::UnknownMember, name);
    }
    void SetProperty(const QString& name, const QVariant&) override {
        throw EAutomationError(AutomationCode::UnknownMember, name);
    }
    QVariantList last;
};

// The check the tests configure where the signature is not the subject: it
// accepts every library.
QString AcceptAll(const QString&, const QByteArray&) {
    return {};
}

QString builtProvider() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ZqTest.so"));
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

class Automation : public ::testing::Test {
protected:
    void TearDown() override {
        TAutomationRegistry::Instance().Unregister(QStringLiteral("ZqTest.Channel"));
        TAutomationRegistry::Instance().setProviderFolder(QString());
    }
    static quint32 codeOf(const QString& progId) { return ErrorOf(progId).first; }
    static std::pair<quint32, QString> ErrorOf(const QString& progId) {
        try {
            createAutomationObject(progId);
        } catch (const EAutomationError& e) {
            return {e.code(), e.message() + u'|' + e.detail()};
        }
        return {0, {}};
    }
};

TEST_F(Automation, CodeRegisteredObjectsAreCalledByName) {
    auto channel = std::make_shared<Channel>();
    TAutomationRegistry::Instance().registerFactory(QStringLiteral("ZqTest.Channel"),
                                                    [channel] { return channel; });
    const TAutomationObject o = createAutomationObject(QStringLiteral("zqtest.channel"));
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

// An object with events keeps the client's sink weakly and raises its
// events into it; the sink hands each event number to its handler, and a
// handler's failure goes no further than the sink.
class Ticker : public Channel {
public:
    void Advise(std::weak_ptr<IAutomationEventSink> s) override { sink = std::move(s); }
    void Tick(int id, const QVariantList& args) {
        if (auto s = sink.lock())
            s->OnAutomationEvent(*this, id, args);
    }
    std::weak_ptr<IAutomationEventSink> sink;
};

TEST_F(Automation, EventsReachTheSinkTheClientHandedTheObject) {
    auto ticker = std::make_shared<Ticker>();
    const TAutomationObject o(ticker);
    QStringList seen;
    auto sink = std::make_shared<TAutomationEventSink>();
    sink->Bind(1, [&](IAutomationObject& source, const QVariantList& args) {
        EXPECT_EQ(&source, ticker.get());
        seen << args.value(0).toString();
    });
    sink->Bind(
        2, [](IAutomationObject&, const QVariantList&) { throw zq::util::EZQError(QStringLiteral("x")); });
    o.Advise(sink);
    ticker->Tick(1, {QStringLiteral("a")});
    EXPECT_NO_THROW(ticker->Tick(2, {}));
    ticker->Tick(3, {}); // not bound
    EXPECT_EQ(seen, QStringList{QStringLiteral("a")});
    // The client lets its sink go: later events reach nobody.
    sink.reset();
    ticker->Tick(1, {QStringLiteral("b")});
    EXPECT_EQ(seen, QStringList{QStringLiteral("a")});

    // An object without events refuses a sink.
    const TAutomationObject plain(std::make_shared<Channel>());
    try {
        plain.Advise(std::make_shared<TAutomationEventSink>());
        FAIL() << "no error";
    } catch (const EAutomationError& e) {
        EXPECT_EQ(e.code(), AutomationCode::UnknownMember);
    }
}

TEST_F(Automation, NothingInstalledGivesAClearEstonianError) {
    try {
        createAutomationObject(QStringLiteral("TelemaClient.ITelemaChannel"));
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
    registry.setProviderFolder(QCoreApplication::applicationDirPath(), AcceptAll);
    const TAutomationObject counter = createAutomationObject(QStringLiteral("ZqTest.Counter"));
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
    EXPECT_EQ(codeOf(QStringLiteral("ZqTest.Other")), AutomationCode::ClassNotRegistered);
    EXPECT_EQ(codeOf(QStringLiteral("Puudub.Klass")), AutomationCode::ClassNotRegistered);
}

TEST_F(Automation, IdentifiersCannotReachOutsideTheFolder) {
    QTemporaryDir dir;
    QFile broken(dir.filePath(QStringLiteral("Broken.so")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    broken.close();
    auto& registry = TAutomationRegistry::Instance();
    registry.setProviderFolder(dir.path(), AcceptAll);
    EXPECT_EQ(codeOf(QStringLiteral("Broken.Thing")), AutomationCode::ModuleNotFound);
    for (const char* bad : {"", "NoDot", "../x.y", "a/b.c", ".hidden.x", "x..y", "x.y;z", "/abs.path"}) {
        EXPECT_EQ(codeOf(QString::fromLatin1(bad)), AutomationCode::ClassNotRegistered) << bad;
    }
    EXPECT_THROW(registry.setProviderFolder(QStringLiteral("suhteline/kaust")), EZQError);
    EXPECT_EQ(registry.providerFolder(), dir.path());
}

// A folder is configured together with the check its libraries must pass;
// without one, nothing of the folder is loaded.
TEST_F(Automation, FolderWithoutACheckLoadsNothing) {
    QTemporaryDir dir;
    writeAll(dir.filePath(QStringLiteral("ZqTest.so")), ReadAll(builtProvider()));
    TAutomationRegistry::Instance().setProviderFolder(dir.path());
    const auto [code, text] = ErrorOf(QStringLiteral("ZqTest.Counter"));
    EXPECT_EQ(code, AutomationCode::ModuleNotFound);
    EXPECT_TRUE(text.contains(QStringLiteral("no check"))) << text.toStdString();
}

TEST_F(Automation, RefusedProviderIsNotLoaded) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ZqTest.so"));
    const QByteArray bytes = ReadAll(builtProvider());
    writeAll(path, bytes);
    QStringList asked;
    TAutomationRegistry::Instance().setProviderFolder(
        dir.path(), [&](const QString& libraryPath, const QByteArray& content) {
            asked << libraryPath;
            EXPECT_EQ(content, bytes);
            return QStringLiteral("allkiri puudub");
        });
    const auto [code, text] = ErrorOf(QStringLiteral("ZqTest.Counter"));
    EXPECT_EQ(code, AutomationCode::ModuleNotFound);
    EXPECT_TRUE(text.contains(QStringLiteral("ei laadita: allkiri puudub"))) << text.toStdString();
    EXPECT_EQ(asked, QStringList{path});
    EXPECT_FALSE(ReadAll(QStringLiteral("/proc/self/maps")).contains(path.toUtf8()));
}

// The bytes the check accepted are the ones that run: a file swapped right
// after the check (here by the check itself) is not read again.
TEST_F(Automation, TheCheckedBytesAreTheOnesLoaded) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ZqTest.so"));
    writeAll(path, ReadAll(builtProvider()));
    TAutomationRegistry::Instance().setProviderFolder(dir.path(),
                                                      [](const QString& libraryPath, const QByteArray&) {
                                                          writeAll(libraryPath, "not a library");
                                                          return QString();
                                                      });
    const TAutomationObject counter = createAutomationObject(QStringLiteral("ZqTest.Counter"));
    EXPECT_EQ(counter.Call(QStringLiteral("Add"), {20, 22}).toInt(), 42);
    const QByteArray maps = ReadAll(QStringLiteral("/proc/self/maps"));
    EXPECT_FALSE(maps.contains(path.toUtf8()));
    EXPECT_TRUE(maps.contains("memfd:zq-library:ZqTest.so")) << maps.toStdString();
}

} // namespace
