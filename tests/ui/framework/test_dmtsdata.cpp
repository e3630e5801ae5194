// The information-system link lookup against a real central database made
// from the schema scripts: the links of this program and company for an
// action, narrowed by the window's parameters and the primary mark; and the
// link tables' rights (read by all roles, written by administrators only).
#include "ui/framework/dmtsdata.h"

#include "core/db/dberror.h"
#include "core/ipc/linkchannel.h"
#include "tests/support/maindata_fixture.h"
#include "tests/ui/framework/test_mail_recorder.h"

#include <gtest/gtest.h>

using namespace zq::util;
using namespace zq::ipc;
using namespace zq::ui;
using namespace zq::maindata;

using zq::test::execAsOwner;
using zq::ui::TdmTsData;
using zq::ui::TTsLinkResult;

namespace {

// Each test gets its own link rows in the central database and a sender for the company. The
// lookup object itself is made later by makeTs(), since it needs a logged-in dm.
class TsDataTest : public zq::test::MainDataTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the inserts below already use sysCentral.
        MainDataTest::SetUp();
        // Links: 1 and 2 of the finance program's "ARVE" in DEMO, 3 of
        // another company, 4 primary, 5 with both ids 0.
        execAsOwner(
            sysCentral,
            {QStringLiteral(
                 "INSERT INTO INFO_LINGID_INT (LINK_ID, INFO_ID, FOORUM_ID, LINK_TIITEL, PROG_ID, "
                 "FIR_KOOD, ACTION_ID, ON_PRIMAARNE) VALUES (1, 11, 0, 'Arve 5', 'KONTIVA2', 'DEMO', "
                 "'ARVE', 0)"),
             QStringLiteral(
                 "INSERT INTO INFO_LINGID_INT (LINK_ID, INFO_ID, FOORUM_ID, LINK_TIITEL, PROG_ID, "
                 "FIR_KOOD, ACTION_ID, ON_PRIMAARNE) VALUES (2, 21, 22, 'Arve 6', 'KONTIVA2', 'DEMO', "
                 "'ARVE', 0)"),
             QStringLiteral("INSERT INTO INFO_LINGID_INT (LINK_ID, INFO_ID, FOORUM_ID, PROG_ID, FIR_KOOD, "
                            "ACTION_ID) VALUES (3, 31, 0, 'KONTIVA2', 'MUU', 'ARVE')"),
             QStringLiteral("INSERT INTO INFO_LINGID_INT (LINK_ID, INFO_ID, FOORUM_ID, PROG_ID, FIR_KOOD, "
                            "ACTION_ID, ON_PRIMAARNE) VALUES (4, 41, 0, 'KONTIVA2', 'DEMO', 'KANNE', 1)"),
             QStringLiteral("INSERT INTO INFO_LINGID_INT (LINK_ID, INFO_ID, FOORUM_ID, PROG_ID, FIR_KOOD, "
                            "ACTION_ID) VALUES (5, 0, 0, 'KONTIVA2', 'DEMO', 'NULLID')"),
             QStringLiteral("INSERT INTO INT_LINK_PARAMS VALUES (1, 'ID', '5')"),
             QStringLiteral("INSERT INTO INT_LINK_PARAMS VALUES (1, 'TYYP', '')"),
             QStringLiteral("INSERT INTO INT_LINK_PARAMS VALUES (2, 'ID', '6')"),
             QStringLiteral("INSERT INTO INT_LINK_PARAMS VALUES (3, 'ID', '5')")});
        // This flag decides IsInUse(): with 1 the lookup is in use for the demo user, and a test
        // below sets it to 0 and expects false.
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE KASUTAJAD SET OMA_TOOTAJA = 1 WHERE KASUTAJA = 'DEMO'")});
        channel = std::make_unique<TMessageSenderMrlTs>(QStringLiteral("/x/kontiva2"));
        // The code is given in lower case while the rows hold 'DEMO', and the lookups still match.
        // The action gets no such leniency: "arve" finds nothing in the cases below.
        channel->SetFirma(QStringLiteral("demo"));
    }
    void TearDown() override {
        // The lookup goes before the channel because it keeps using it: a SetFirma() on the
        // channel changes the results of an existing TdmTsData.
        ts.reset();
        channel.reset();
        MainDataTest::TearDown();
    }
    // Logs in as the default user and replaces any earlier lookup object, so a reference from a
    // previous call must not be used after the next one. The login has to come first, as the
    // constructor takes *dm.
    TdmTsData& makeTs() {
        login();
        ts = std::make_unique<TdmTsData>(*dm, *channel);
        return *ts;
    }

    zq::mailtest::TmpDirScope tmp;
    std::unique_ptr<TMessageSenderMrlTs> channel;
    std::unique_ptr<TdmTsData> ts;
};

// One lookup and its expected result. Parameters are written as "NAME=value" lines, and a case
// that finds nothing expects both ids to be 0.
struct FindCase {
    const char* action;
    QStringList params;
    // With true only rows marked ON_PRIMAARNE = 1 count: "ARVE" with ID=5 gives link 1 when this
    // is false and nothing when it is true.
    bool primaryOnly;
    bool found;
    int infoId;
    int foorumId;
};

class TsFind : public TsDataTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(TsFind, FindsTheLinkOfTheActionAndParameters) {
    const FindCase& c = GetParam();
    TdmTsData& data = makeTs();
    const TTsLinkResult r = data.FindLink(QString::fromLatin1(c.action), &c.params, c.primaryOnly);
    EXPECT_EQ(r.found, c.found);
    EXPECT_EQ(r.infoId, c.infoId);
    EXPECT_EQ(r.foorumId, c.foorumId);
    // The transaction is active after a lookup with an action even if no link was found. An empty
    // action returns before a transaction is started.
    if (*c.action)
        EXPECT_TRUE(data.trOtsiTSInfo().isActive()) << "the transaction stays open between lookups";
    else
        EXPECT_FALSE(data.trOtsiTSInfo().isActive()) << "no action: no query";
}

// Every parameter must match a stored one. Link 1 has ID '5' and TYYP '', so "ID=5" with "TYYP="
// gives 11, while "TYYP=X" rules it out. "NULLID" has a row, but with both ids 0 it counts as not
// found.
INSTANTIATE_TEST_SUITE_P(
    Cases, TsFind,
    ::testing::Values(
        FindCase{"ARVE", {QStringLiteral("ID=5")}, false, true, 11, 0},
        FindCase{"ARVE", {QStringLiteral("ID=6")}, false, true, 21, 22},
        // An empty value still adds its condition; an empty line adds none.
        FindCase{"ARVE", {QStringLiteral("ID=5"), QString(), QStringLiteral("TYYP=")}, false, true, 11, 0},
        FindCase{"ARVE", {QStringLiteral("ID=5"), QStringLiteral("TYYP=X")}, false, false, 0, 0},
        FindCase{"ARVE", {QStringLiteral("ID=7")}, false, false, 0, 0},
        FindCase{"ARVE", {QStringLiteral("ID=5")}, true, false, 0, 0},
        FindCase{"KANNE", {}, true, true, 41, 0},
        FindCase{"arve", {QStringLiteral("ID=5")}, false, false, 0, 0},
        FindCase{"NULLID", {}, false, false, 0, 0},
        FindCase{"", {QStringLiteral("ID=5")}, false, false, 0, 0},
        // Hostile values are bound, never spliced.
        FindCase{"ARVE", {QStringLiteral("ID=5' OR '1'='1")}, false, false, 0, 0},
        FindCase{"ARVE' OR ''='", {}, false, false, 0, 0}));

// A null list is not the same as an empty one: null finds nothing although "ARVE" has links, while
// "KANNE" with an empty list finds link 4 in the cases above.
TEST_F(TsDataTest, NoListFindsNothingAndTheUserFlagSwitchesItOn) {
    TdmTsData& data = makeTs();
    EXPECT_TRUE(data.IsInUse());
    EXPECT_FALSE(data.FindLink(QStringLiteral("ARVE"), nullptr, false).found);
    // Another company of the channel sees only its links.
    channel->SetFirma(QStringLiteral("MUU"));
    // The same action and parameter gave 11 for DEMO. For MUU they lead to link 3, so only the
    // company tells the two rows apart.
    const QStringList params{QStringLiteral("ID=5")};
    EXPECT_EQ(data.FindLink(QStringLiteral("ARVE"), &params, false).infoId, 31);
    execAsOwner(sysCentral, {QStringLiteral("UPDATE KASUTAJAD SET OMA_TOOTAJA = 0 WHERE KASUTAJA = 'DEMO'")});
    // The old object is dropped before the new login, and the flag is checked on one built after
    // the update.
    ts.reset();
    EXPECT_FALSE(makeTs().IsInUse());
}

TEST_F(TsDataTest, OnlyAdministratorsWriteTheLinks) {
    addUser(QStringLiteral("PILLE"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"));
    login(QStringLiteral("pille"));
    // Built here and not by makeTs(), which would log in again as the default user.
    TdmTsData data(*dm, *channel);
    const QStringList params{QStringLiteral("ID=5")};
    EXPECT_EQ(data.FindLink(QStringLiteral("ARVE"), &params, false).infoId, 11) << "every role reads";
    for (const QString& sql :
         {QStringLiteral("INSERT INTO INFO_LINGID_INT (LINK_ID, PROG_ID, ACTION_ID) VALUES (9, 'X', 'Y')"),
          QStringLiteral("UPDATE INFO_LINGID_INT SET INFO_ID = 99"),
          QStringLiteral("DELETE FROM INT_LINK_PARAMS"),
          QStringLiteral("UPDATE INT_LINK_PARAMS SET PARAM_VALUE = 'X'")}) {
        // Each statement has its own transaction, rolled back after the refusal, so one failure
        // cannot affect the next statement.
        zq::db::Transaction tr(dm->dbMainData);
        tr.start();
        EXPECT_THROW(zq::db::Query(tr, sql).execute(), zq::db::DbError) << sql.toStdString();
        tr.rollback();
    }
    // An administrator (the demo user) may.
    login();
    // The same table that refused the accountant takes this update. The value is checked after the
    // commit with a separate owner's select, so it is the stored row that counts.
    zq::db::Transaction tr(dm->dbMainData);
    tr.start();
    zq::db::Query(tr, QStringLiteral("UPDATE INFO_LINGID_INT SET INFO_ID = 12 WHERE LINK_ID = 1")).execute();
    tr.commit();
    EXPECT_EQ(zq::test::selectAsOwner(sysCentral, QStringLiteral("SELECT INFO_ID FROM INFO_LINGID_INT "
                                                                 "WHERE LINK_ID = 1"))
                  .toInt(),
              12);
}

} // namespace
