/*
 * Exercises references between financial statements and the cache that answers them. A reference
 * string is parsed into kind, number and variable; the host looks the statement up in the running
 * period and, on a miss, calls its launcher to calculate it. A calculated statement may hold
 * references of its own, so launches nest within one period. The later tests run this path against
 * statements stored in test databases, with scripted dialogs collecting the messages that a failed
 * run or load shows.
 */
#include "core/util/scripted_user_dialogs.h"
#include "finance/statements/aruanne_db.h"
#include "finance/statements/kujuaru.h"
#include "finance/statements/kujuarucache.h"
#include "tests/finance/statements/calc_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::statements;

// The text splits at its first colon, and all that follows is the variable: "Yld:12:R5" gives
// number 0 and variable "12:R5". Text without a colon, or with an unknown prefix such as "Muu12",
// is refused.
TEST(KujuAruRef, ParsesAsTheDesignerWritesThem) {
    struct Case {
        const char* text;
        bool ok;
        const char* kind;
        int id;
        const char* variable;
        int oma;
    };
    const Case cases[] = {
        {"Yld12:R5:Sum1", true, "KUJUARU", 12, "R5:Sum1", 0},
        {"Oma3:R1:Sum2", true, "KUJUARU", 3, "R1:Sum2", 1},
        {"Yld:12:R5", true, "KUJUARU", 0, "12:R5", 0},
        {"XBRL_LISA_43", false, "", 0, "", 0},
        {"Muu12:R5:Sum1", false, "", 0, "", 0},
        {"XBRL_LISA_8:A1", true, "XBRL_LISA_8", 0, "A1", 0},
    };
    for (const Case& c : cases) {
        QString kind, variable;
        // Starting from -1 shows that an expected 0 was written by the parser and not left over
        // from the initial value.
        int id = -1, oma = -1;
        EXPECT_EQ(ParseKujuAruRef(QLatin1String(c.text), kind, id, variable, oma), c.ok) << c.text;
        if (!c.ok)
            continue;
        EXPECT_EQ(kind, QLatin1String(c.kind));
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(variable, QLatin1String(c.variable));
        EXPECT_EQ(oma, c.oma);
    }
}

TEST(KujuAruCacheHost, PeriodsOwnersAndRegistrations) {
    KujuAruCacheHost host;
    bool found = true;
    int runs = 0;
    host.setLauncher([&](const QString&, const QStringList&) { ++runs; });
    // With no period started, a lookup yields 0.0 and not found, and does not reach the launcher.
    EXPECT_EQ(host.GetKujuAruCacheValue(QStringLiteral("Oma1:R1:Sum1"), &found), 0.0);
    EXPECT_FALSE(found);
    EXPECT_EQ(runs, 0);

    host.AlustaKujuAruCache({QStringLiteral("edPerAlg=01.01.2026")});
    TdmCachedAruBaas* anchor = host.anchor();
    // Starting again while a period runs adds a cache owned by the anchor; the anchor keeps the
    // parameters of the first start, hence 2026 below.
    host.AlustaKujuAruCache({QStringLiteral("edPerAlg=01.01.2025")});
    EXPECT_EQ(host.running()->owner(), anchor);
    EXPECT_EQ(paramValue(anchor->params, QStringLiteral("edPerAlg")), QStringLiteral("01.01.2026"));

    // A miss runs the launcher once; the key stays empty afterwards.
    host.GetKujuAruCacheValue(QStringLiteral("Oma1:R1:Sum1"), &found);
    host.GetKujuAruCacheValue(QStringLiteral("Oma1:R1:Sum1"), &found);
    EXPECT_EQ(runs, 2); // nothing registered: each lookup is a miss

    // Answers the same value for every variable, so the number returned by a lookup tells which
    // registered object served it.
    struct Fixed : TdmCachedAruBaas {
        Fixed(KujuAruCacheHost& h, double v)
            : TdmCachedAruBaas(h)
            , value(v) {}
        double GetValue(const QString&, bool& f) override {
            f = true;
            return value;
        }
        double value;
    };
    auto* first = new Fixed(host, 1.0);
    first->Register(7, 1);
    EXPECT_EQ(host.GetKujuAruCacheValue(QStringLiteral("Oma7:R1:Sum1"), &found), 1.0);
    auto* second = new Fixed(host, 2.0);
    // Registering under a number already taken replaces the earlier entry: "Oma7" now answers 2.0
    // instead of 1.0. The displaced object falls to the test to delete, while the second stays
    // with the cache.
    second->Register(7, 1);
    EXPECT_EQ(host.GetKujuAruCacheValue(QStringLiteral("Oma7:R1:Sum1"), &found), 2.0);
    delete first; // displaced: no longer the cache's

    // One call ends the period even though it was started twice. The anchor outlives it and is
    // replaced only by the next start.
    host.LopetaKujuAruCache();
    EXPECT_EQ(host.running(), nullptr);
    EXPECT_EQ(host.anchor(), anchor);
    host.AlustaKujuAruCache({});
    EXPECT_NE(host.anchor(), anchor);
    host.LopetaKujuAruCache();
}

// Statements stored in the company database: statement 2 reads statement 1
// twice; within one cache period statement 1 is calculated once.
class StatementCache : public ::testing::Test {
protected:
    void SetUp() override {
        journal.storeOwn(1, descriptionBytes(QStringLiteral("Nõuded"),
                                             {{1, "Nõuded", {{1, "LoppsaldoBPK"}}, {{1, "1200"}}}}));
        journal.storeOwn(
            2, descriptionBytes(QStringLiteral("Koond"), {{1, "Kaks korda", {{1, "Oma1:R1:Sum1*2"}}, {}},
                                                          {2, "Uuesti", {{1, "Oma1:R1:Sum1"}}, {}}}));
        journal.storeOwn(
            3, descriptionBytes(QStringLiteral("Lisa"), {{1, "Lisast", {{1, "XBRL_LISA_32:R1"}}, {}}}));
        const auto launch = makeKujuAruLauncher(host, *journal.tr, nullptr);
        // The number is noted before the real launch, so an outer statement is listed ahead of
        // those it pulls in. The launcher is captured by value because the local one ends with
        // SetUp.
        host.setLauncher([this, launch](const QString& kind, const QStringList& params) {
            runs << paramValue(params, kAruId);
            launch(kind, params);
        });
    }

    QStringList yearParams() const {
        return {QStringLiteral("edPerAlg=01.01.2026"), QStringLiteral("edPerLopp=31.12.2026"),
                QStringLiteral("ESITUS_VAL=EUR")};
    }

    // Declared before the host, so it is destroyed after the host and the launcher built on its
    // transaction.
    StatementJournal journal{QStringLiteral("cache.fdb")};
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope dialogsScope{dialogs};
    KujuAruCacheHost host;
    QStringList runs;
};

TEST_F(StatementCache, ReferencedStatementRunsOncePerPeriod) {
    host.AlustaKujuAruCache(yearParams());
    bool found = false;
    // Two misses in one lookup: statement 2 is launched, and its reference to "Oma1" launches
    // statement 1. The two lookups that follow are answered from the cache, leaving the launches
    // at "2", "1".
    EXPECT_EQ(host.GetKujuAruCacheValue(QStringLiteral("Oma2:R1:Sum1"), &found), 2180.0);
    EXPECT_TRUE(found);
    EXPECT_EQ(host.GetKujuAruCacheValue(QStringLiteral("Oma2:R2:Sum1"), &found), 1090.0);
    EXPECT_EQ(host.GetKujuAruCacheValue(QStringLiteral("Oma1:R1:Sum1"), &found), 1090.0);
    EXPECT_EQ(runs, (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(dialogs.Messages(), QStringList());
    host.LopetaKujuAruCache();

    // A new period calculates again.
    host.AlustaKujuAruCache(yearParams());
    EXPECT_EQ(host.GetKujuAruCacheValue(QStringLiteral("Oma1:R1:Sum1"), &found), 1090.0);
    EXPECT_EQ(runs.size(), 3);
    host.LopetaKujuAruCache();
}

TEST_F(StatementCache, InteractiveRunOwnsItsPeriod) {
    TdmKujuAru dm(host, *journal.tr, nullptr);
    // Statements the run misses are calculated with its own parameter list.
    dm.params = yearParams();
    // No period is started by the test; the run opens one and has closed it on return. Statement 2
    // is calculated directly, not through the launcher, so only "1" is recorded.
    ASSERT_TRUE(dm.Run(2, 1, calcParamsFromList(dm.params)));
    EXPECT_EQ(host.running(), nullptr);
    EXPECT_EQ(dm.calc().calcLine(0)->values.sum(1), 2180.0);
    EXPECT_EQ(runs, QStringList{QStringLiteral("1")});
}

TEST_F(StatementCache, MissingStatementAndAnnexFailTheRunWithAMessage) {
    journal.storeOwn(4,
                     descriptionBytes(QStringLiteral("Vigane"), {{1, "Puudub", {{1, "Oma99:R1:Sum1"}}, {}}}));
    TdmKujuAru missing(host, *journal.tr, nullptr);
    EXPECT_FALSE(missing.Run(4, 1, calcParamsFromList(yearParams())));
    // Messages accumulate over both runs, so the second failure is found at index 1. The size is
    // asserted first because indexing a shorter list would be invalid.
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages()[0].endsWith(QStringLiteral("Viga: ei leia aruannet 'Oma99'")));

    TdmKujuAru annex(host, *journal.tr, nullptr);
    EXPECT_FALSE(annex.Run(3, 1, calcParamsFromList(yearParams())));
    ASSERT_EQ(dialogs.Messages().size(), 2);
    EXPECT_TRUE(dialogs.Messages()[1].contains(QStringLiteral("ei saa lugeda: lisa ei ole arvutatud")));
}

TEST_F(StatementCache, MissingDescriptionRowIsReported) {
    TAruanne aru;
    EXPECT_FALSE(LoadFromDb(aru, *journal.tr, 55, 0, false));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Ei leia sobivat aruannet andmebaasis")});
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// A general statement of the central database, with its chart kind and
// validity dates, read by a company statement through "Yld".
TEST(GeneralStatements, ReadFromTheCentralDatabase) {
    StatementJournal journal(QStringLiteral("company.fdb"));
    TempFolder centralFolder;
    zq::db::Database centralDb =
        databaseFromSchema(centralFolder, {QStringLiteral("central")}, QStringLiteral("c.fdb"));
    execAsOwner(
        centralDb,
        {QStringLiteral("INSERT INTO ARU_TIITEL (ARU_ID, ARU_NIMI, ARU_TIITEL, ARU_BIN, KPLAAN_ID, "
                        "KEHTIV_ALATES, KEHTIV_KUNI) VALUES (5, 'Üldbilanss', 'Üldbilanss', :B, ' EE ', "
                        "'2025-01-01', NULL)")},
        {{QStringLiteral("B"), descriptionBytes(QStringLiteral("Üldbilanss"),
                                                {{1, "Nõuded", {{1, "LoppsaldoVal"}}, {{1, "1200"}}}})}});
    zq::db::Transaction central(centralDb);
    // Takes half of the general statement's line: 1100 / 2 gives the 550 expected at the end.
    journal.storeOwn(1,
                     descriptionBytes(QStringLiteral("Oma"), {{1, "Üldiselt", {{1, "Yld5:R1:Sum1/2"}}, {}}}));

    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope dialogsScope(dialogs);
    TAruanne general;
    ASSERT_TRUE(LoadFromDb(general, central, 5, 0, true));
    // The chart kind is stored as ' EE ' and comes back without its surrounding blanks.
    EXPECT_EQ(general.KplaanId, QStringLiteral("EE"));
    EXPECT_EQ(general.AruNimi, QStringLiteral("Üldbilanss"));

    KujuAruCacheHost host;
    // "Yld" statements are read through the central transaction, so it is passed here; the tests
    // above use only "Oma" references and pass null.
    host.setLauncher(makeKujuAruLauncher(host, *journal.tr, &central));
    TdmKujuAru dm(host, *journal.tr, &central);
    dm.params = {QStringLiteral("edPerAlg=01.01.2026"), QStringLiteral("edPerLopp=31.12.2026")};
    ASSERT_TRUE(dm.Run(1, 1, calcParamsFromList(dm.params))) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(dm.calc().calcLine(0)->values.sum(1), 550.0);
}

} // namespace
} // namespace zq::test
