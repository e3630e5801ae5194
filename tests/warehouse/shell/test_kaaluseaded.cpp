// The warehouse program's scale settings for F8 in the stock documents, as
// the preferences hold them.

#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "shell/common/fmeelistused.h"
#include "tests/support/maindata_fixture.h"
#include "warehouse/shell/varuna_ldok_windows.h"

#include <gtest/gtest.h>

using namespace zq::test;

namespace {

// Writes raw texts into the preferences of a warehouse login and checks the scale settings
// kaaluSeaded makes of them. SetUp logs in before it builds the preferences, which work over the
// main data module, and TearDown takes the members down in the opposite order.
class KaaluSeadedTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        // In place before the login, so that messages from there on go to the scripted dialogs and
        // no real window waits for an answer.
        m_scope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        zq = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Warehouse);
        ASSERT_EQ(zq->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        prefs = std::make_unique<zq::shell::TfmEelistused>(*zq, zq::ledger::TZQProgram::Warehouse, nullptr,
                                                           QStringLiteral("varuna"));
    }
    void TearDown() override {
        prefs.reset();
        zq.reset();
        m_scope.reset();
        MainDataTest::TearDown();
    }

    zq::util::ScriptedUserDialogs dialogs;
    std::unique_ptr<zq::ledger::TdmZQMainData> zq;
    std::unique_ptr<zq::shell::TfmEelistused> prefs;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_scope;
};

TEST_F(KaaluSeadedTest, OfferedWithTheScaleTickedAndItsTypeSet) {
    struct Case {
        const char* exist;
        const char* type;
        const char* timeout;
        bool kasutusel;
        // The scale is in use only when it is ticked, as "true" or "1", and its type is set. The
        // interval is worked out apart from that: "250" is kept, "50" is raised to 100, and an
        // empty text or "x" gives 500.
        int interval;
    } cases[] = {
        {"true", "Radwag PUE7", "250", true, 250},
        {"false", "Radwag PUE7", "", false, 500},
        {"true", "", "50", false, 100},
        {"1", "Radwag PUE7", "x", true, 500},
    };
    // A reference to the preferences' own store; each case overwrites all four values, so nothing
    // is carried over from the case before.
    zq::shell::TEelistusedSeaded& s = prefs->Seaded();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        s.SetValue(QStringLiteral("ScaleExist"), QLatin1String(c.exist));
        s.SetValue(QStringLiteral("ScaleType"), QLatin1String(c.type));
        s.SetValue(QStringLiteral("ScalePort"), QStringLiteral("/dev/ttyUSB0"));
        s.SetValue(QStringLiteral("ScaleTimeout"), QLatin1String(c.timeout));
        const zq::scale::TAutoScaleSettings k = zq::warehouse::kaaluSeaded(s);
        EXPECT_EQ(k.kasutusel, c.kasutusel);
        // The type and port are passed on as stored even in the cases where the scale is not in
        // use.
        EXPECT_EQ(k.scaleType, QLatin1String(c.type));
        EXPECT_EQ(k.scalePort, QStringLiteral("/dev/ttyUSB0"));
        EXPECT_EQ(k.scaleTimeout, c.interval);
    }
}

} // namespace
