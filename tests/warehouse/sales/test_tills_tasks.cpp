// The tills' session, the cash-box and agent searches, the tasks' criteria
// and the birthdays' day ranges, over the demo company.

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "tests/support/maindata_fixture.h"
#include "warehouse/sales/agendid.h"
#include "warehouse/sales/kassaaparaadid.h"
#include "warehouse/sales/synnipaevad.h"
#include "warehouse/sales/todolistladu.h"

#include <gtest/gtest.h>

#include <memory>

namespace zq::test {
namespace {

using zq::sales::TdmKassaAparaadid;
using zq::sales::TfdmTodoListLadu;
using zq::sales::TTodoFilter;

// Logs the demo user in to the company DEMO as the warehouse program and builds the partner and
// warehouse data modules the tested classes are made from. The tests act through these modules and
// check the result through count, which reads the company database as its owner, apart from the
// session under test. A row therefore counts only once it is committed.
class DemoSales : public MainDataTest {
protected:
    // The order follows the dependencies: the scripted dialogs are in place before the login can
    // ask anything, and ladu is built from the main data module and partners, so both must exist
    // first. A failed login ends SetUp here, and the test body is then not run.
    void SetUp() override {
        MainDataTest::SetUp();
        m_dialogsScope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Warehouse);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        partners = std::make_unique<zq::partners::TdmPartnerData>(zq());
        // The new-task test starts from the agent number this call leaves in partners, 20 for the
        // demo user.
        partners->LoadKasutajaAgent(true);
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zq(), *partners);
    }
    // Takes the modules down in the reverse of the order they were built, since ladu was given
    // references to the other two. Without these resets they would live on as members until the
    // fixture itself is destroyed, after MainDataTest::TearDown has run.
    void TearDown() override {
        ladu.reset();
        partners.reset();
        dm.reset();
        m_dialogsScope.reset();
        MainDataTest::TearDown();
    }
    // The cast is right only because SetUp puts a TdmZQMainData into dm; with another type there
    // it would be undefined. The method does not hide the namespace zq, as a name before :: is
    // looked up among namespaces and types only.
    zq::ledger::TdmZQMainData& zq() { return static_cast<zq::ledger::TdmZQMainData&>(*dm); }
    // Also reads single numbers that are no count, such as a partner's TYYP_KOOD. A null value
    // comes out as 0.
    int count(const QString& sql, const QVariantMap& params = {}) {
        return selectAsOwner(sysFirma, sql, params).toInt();
    }
    // Returns column col, counted from 0, of all rows in the order the statement gives them. The
    // values are trimmed, so the blanks that pad fixed-length columns do not disturb a comparison.
    QStringList column(const QString& sql, const QVariantMap& params, int col = 0) {
        zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        zq::db::Query q(tr, sql);
        // Parameters the statement does not name are skipped, so a caller may pass a value that
        // only some forms of a statement use.
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            if (q.hasParam(it.key()))
                q.setParam(it.key(), it.value());
        q.open();
        QStringList out;
        // A null becomes an empty string; the birthday test relies on this to see the row without
        // an agent.
        while (q.next())
            out << q.value(col).toString().trimmed();
        return out;
    }
    // Appends a till and fills it but does not post it. The caller either posts the row or leaves
    // it pending, which is how the tests tell a saved row from one the session's end must deal
    // with. The code is the only value that varies, so two calls with the same code make a
    // duplicate.
    void fillTill(zq::db::QueryDataSet& t, const QString& code) {
        t.append();
        t.setValue(QStringLiteral("KASSA_AP_KOOD"), code);
        t.setValue(QStringLiteral("OMA_LADU_ID"), 20);
        t.setValue(QStringLiteral("KASSA_ID"), 2);
        t.setValue(QStringLiteral("HK_ID"), 1);
        t.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
        t.setValue(QStringLiteral("YMARDUSTAPSUS"), QStringLiteral("0.01"));
        t.setValue(QStringLiteral("YMARDUSTAPSUSSULA"), QStringLiteral("0.05"));
        t.setValue(QStringLiteral("TEHLIIK_MYYK"), QStringLiteral("MYYK24"));
        t.setValue(QStringLiteral("LAEK_TEHLIIK"), QStringLiteral("KSO"));
    }

    zq::util::ScriptedUserDialogs dialogs;
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;

private:
    // Built from dialogs and reset only after the modules are gone, so a dialog raised while they
    // close still reaches the script.
    std::unique_ptr<zq::util::UserDialogsScope> m_dialogsScope;
};

// --- tills ----------------------------------------------------------------------

TEST_F(DemoSales, TillsSavedRowByRowAreUndoneUnlessTheWindowSaves) {
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM KASSAAPARAADID"));
    ASSERT_EQ(before, 2); // the demo's tills of the main warehouse and the Viru shop
    {
        // The block ends the session object's life before the outside count, so the count sees
        // what is left after the session.
        TdmKassaAparaadid tills(zq());
        tills.Open();
        zq::db::QueryDataSet& t = tills.quKassaAparaadid();
        ASSERT_TRUE(t.locate(QStringLiteral("KASSA_AP_KOOD"), QStringLiteral("VIRU1")));
        EXPECT_EQ(t.value(QStringLiteral("KASSA_AP_KOOD")).toString().trimmed(), QStringLiteral("VIRU1"));
        // The stored minutes are shown through a text of their own; the plural forms are checked
        // in MinutesInEstonian below.
        EXPECT_EQ(t.fieldByName(QStringLiteral("KINNITATUD_DOK_MUUDETAV_MIN")).displayText(),
                  QStringLiteral("15 minutit"));
        // The names of the warehouse, the cash box and the price class are shown beside the till's
        // own columns, which hold only their numbers (OMA_LADU_ID, KASSA_ID and HK_ID in
        // fillTill).
        EXPECT_EQ(t.fieldByName(QStringLiteral("LADU_NIMI")).displayText(), QStringLiteral("Viru pood"));
        EXPECT_EQ(t.fieldByName(QStringLiteral("KASSA_NIMI")).displayText(),
                  QStringLiteral("Kaupluse kassa"));
        EXPECT_TRUE(
            t.fieldByName(QStringLiteral("HK_NIMI")).displayText().startsWith(QLatin1String("Jaehinnad - ")));
        for (const char* code : {"T1", "T2", "T3"}) {
            fillTill(t, QString::fromLatin1(code));
            t.post();
        }
        // Saved rows stay in the session's transaction: nobody else sees them.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KASSAAPARAADID")), before);
        // All three rows were posted, yet refusing the save must undo them together: the count
        // stays at 2, not 5.
        tills.Finish(false);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KASSAAPARAADID")), before);

    {
        TdmKassaAparaadid tills(zq());
        tills.Open();
        fillTill(tills.quKassaAparaadid(), QStringLiteral("T1"));
        tills.quKassaAparaadid().post();
        // A pending row is posted by the save.
        fillTill(tills.quKassaAparaadid(), QStringLiteral("T2"));
        tills.Finish(true);
    }
    // T1 was posted by hand and T2 by Finish, so 2 + 2 = 4 tills are stored.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KASSAAPARAADID")), before + 2);
}

// T1 is already posted in the session's transaction when the pending second row fails. The save is
// all or nothing, so T1 has to go as well.
TEST_F(DemoSales, ASaveThatFailsLeavesNoTillOfTheSession) {
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM KASSAAPARAADID"));
    TdmKassaAparaadid tills(zq());
    tills.Open();
    zq::db::QueryDataSet& t = tills.quKassaAparaadid();
    fillTill(t, QStringLiteral("T1"));
    t.post();
    // The pending row takes the code of the demo's till: the save refuses it.
    fillTill(t, QStringLiteral("VIRU1"));
    EXPECT_THROW(tills.Finish(true), zq::util::EZQError);
    // Finish ends the session even when it throws, so the caller does not have to close it again.
    EXPECT_FALSE(tills.IsOpen());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KASSAAPARAADID")), before);
    // The total alone would not say which rows are there, so T1 is also looked for by its code.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KASSAAPARAADID WHERE KASSA_AP_KOOD = 'T1'")), 0);
}

// Runs three sessions in turn, each relying on the one before: the rename, a delete refused
// because the till has sales, and the delete that succeeds once the sales are gone.
TEST_F(DemoSales, ATillRenamedIsFoundByItsOldCodeAndDeleted) {
    // Counted under the old code before the rename, to be compared with the count under the new
    // one.
    const int sales =
        count(QStringLiteral("SELECT COUNT(*) FROM KASSA_MYYGID WHERE KASSA_AP_KOOD = 'VIRU1'"));
    {
        TdmKassaAparaadid tills(zq());
        tills.Open();
        zq::db::QueryDataSet& t = tills.quKassaAparaadid();
        ASSERT_TRUE(t.locate(QStringLiteral("KASSA_AP_KOOD"), QStringLiteral("VIRU1")));
        // The edit changes the very column the till is identified by. The update must look for the
        // row under the old code VIRU1, since no stored row has VIRU9 yet.
        t.edit();
        t.setValue(QStringLiteral("KASSA_AP_KOOD"), QStringLiteral("VIRU9"));
        t.post();
        tills.Finish(true);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KASSAAPARAADID WHERE KASSA_AP_KOOD = 'VIRU9'")), 1);
    // The till's recorded sales follow its new code; a till keeps them, so
    // one with sales is refused by name and only one without them can go.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KASSA_MYYGID WHERE KASSA_AP_KOOD = 'VIRU9'")),
              sales);
    {
        TdmKassaAparaadid tills(zq());
        tills.Open();
        // The delete acts on the current row, so a failed search has to stop the test before
        // another till is removed.
        ASSERT_TRUE(
            tills.quKassaAparaadid().locate(QStringLiteral("KASSA_AP_KOOD"), QStringLiteral("VIRU9")));
        // The refusal may come from the delete itself or from the save, so both stand in the try.
        // ADD_FAILURE is reached only if neither throws.
        try {
            tills.quKassaAparaadid().deleteRecord();
            tills.Finish(true);
            ADD_FAILURE() << "a till with sales was deleted";
        } catch (const zq::util::EZQError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("Kassal VIRU9 on salvestatud müüke")))
                << e.message().toStdString();
        }
    }
    // The refused session left the till stored, which the next step needs in order to delete it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KASSAAPARAADID WHERE KASSA_AP_KOOD = 'VIRU9'")), 1);
    // Removes the sales directly as the owner, so that nothing holds the till any longer.
    execAsOwner(sysFirma, {QStringLiteral("DELETE FROM KASSA_MYYGID WHERE KASSA_AP_KOOD = 'VIRU9'")});
    {
        TdmKassaAparaadid tills(zq());
        tills.Open();
        ASSERT_TRUE(
            tills.quKassaAparaadid().locate(QStringLiteral("KASSA_AP_KOOD"), QStringLiteral("VIRU9")));
        tills.quKassaAparaadid().deleteRecord();
        tills.Finish(true);
    }
    // The prefix covers both VIRU1 and VIRU9, so a till left behind under its old code would show
    // too.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM KASSAAPARAADID WHERE KASSA_AP_KOOD STARTING WITH 'VIRU'")),
        0);
}

// Only 1 takes the singular; zero and negative minutes give an empty text rather than "0 minutit".
TEST(KinnitatudMinText, MinutesInEstonian) {
    const std::pair<int, const char*> cases[] = {
        {1, "1 minut"}, {15, "15 minutit"}, {2, "2 minutit"}, {0, ""}, {-3, ""}};
    for (const auto& [minutes, text] : cases)
        EXPECT_EQ(TdmKassaAparaadid::KinnitatudMinText(minutes), QString::fromUtf8(text)) << minutes;
}

// The search comes back as statement lines with the bound values beside them. The first condition
// opens with WHERE and the second goes on with AND. The name is trimmed and wrapped, so " ka " is
// bound as "%ka%", and the code is bound as the number 12.
TEST(OmaKassadOtsing, NameThenCodeAndACodeThatIsNoNumber) {
    auto s = zq::sales::omaKassadOtsing(QStringLiteral(" ka "), QStringLiteral("12"));
    ASSERT_EQ(s.lines.size(), 3);
    EXPECT_TRUE(s.lines[1].startsWith(QLatin1String("WHERE UPPER(KASSA_NIMI) LIKE")));
    EXPECT_EQ(s.lines[2], QStringLiteral("AND KASSA_ID = :KASSA_ID"));
    EXPECT_EQ(s.params.value(QStringLiteral("KASSA_ID")).toInt(), 12);
    EXPECT_EQ(s.params.value(QStringLiteral("NIMI")).toString(), QStringLiteral("%ka%"));
    s = zq::sales::omaKassadOtsing(QString(), QStringLiteral("x12"));
    ASSERT_EQ(s.lines.size(), 2);
    // A code that is no number cannot match, so the search is made to find nothing. Dropping the
    // criterion instead would list all cash boxes.
    EXPECT_EQ(s.lines[1], QStringLiteral("WHERE 1 = 0"));
    EXPECT_TRUE(s.params.isEmpty());
}

TEST_F(DemoSales, CashBoxesSearchedByNameAndCode) {
    struct Case {
        const char* name;
        const char* code;
        QStringList found;
    };
    // A part of the name matches in either case, and name and code must both fit. The text with a
    // quote finds nothing but still runs, because it is bound and not written into the statement.
    const Case cases[] = {
        {"kassa", "", {QStringLiteral("Põhikassa"), QStringLiteral("Kaupluse kassa")}},
        {"KAUPL", "2", {QStringLiteral("Kaupluse kassa")}},
        {"", "1", {QStringLiteral("Põhikassa")}},
        {"", "x12", {}},
        {"o'", "", {}},
    };
    for (const Case& c : cases) {
        const auto s = zq::sales::omaKassadOtsing(QString::fromUtf8(c.name), QString::fromLatin1(c.code));
        QStringList got = column(s.lines.join(u'\n') + QStringLiteral(" ORDER BY KASSA_ID"), s.params, 1);
        QStringList want = c.found;
        // Both lists are sorted alike, so the comparison is about which names are found, repeats
        // included, and not about their order.
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << c.name << "/" << c.code;
    }
}

// --- agents ---------------------------------------------------------------------

TEST_F(DemoSales, AgentsFoundByNameOrPersonAndThoseWhoLeftOnlyWhenAsked) {
    // An agent who has left, marked by IS_INACTIVE = 1. The person's name differs from the
    // partner's name, so a hit on one cannot pass for a hit on the other. The doubled quote is one
    // quote in the stored name.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, JUHT_NIMI, "
                                "JUHT_PERE, IS_INACTIVE) VALUES (9001, 2, 1, 'Vana Agent', 'Olev', "
                                "'O''Brien', 1)")});
    struct Case {
        const char* name;
        bool inactive;
        QStringList found;
    };
    // "Olev O'Brien" is stored in two columns, first name and surname, so it is found only if the
    // search joins them. The same text gives nothing until those who left are asked for, and an
    // empty name lists the active agents only.
    const Case cases[] = {
        {"Müügiagent", false, {QStringLiteral("Demo Müügiagent")}},
        {"Olev O'Brien", false, {}},
        {"Olev O'Brien", true, {QStringLiteral("Vana Agent")}},
        {"vana", true, {QStringLiteral("Vana Agent")}},
        {"", false, {QStringLiteral("Demo Müügiagent")}},
    };
    for (const Case& c : cases) {
        const auto s = zq::sales::agendidOtsing(QString::fromUtf8(c.name), c.inactive);
        // Column 7 is the place of the agent's name in the search's select list; a column added
        // before it shifts the index.
        const QStringList got = column(s.lines.join(u'\n'), s.params, 7);
        EXPECT_EQ(got, c.found) << c.name << c.inactive;
    }
}

// The test sets only the name, so the kind 2 that makes the partner an agent must come from the
// data set.
TEST_F(DemoSales, ANewAgentIsAPartnerOfKindTwo) {
    zq::db::Transaction tr(sysFirma);
    auto ds = zq::sales::makeAgendidDataSet(tr);
    ds->open();
    ds->append();
    ds->setValue(QStringLiteral("NIMI"), QStringLiteral("Uus Agent"));
    ds->post();
    // Without the commit the count, which reads outside this transaction, would not see the new
    // partner.
    tr.commit();
    EXPECT_EQ(count(QStringLiteral("SELECT TYYP_KOOD FROM PARTNER WHERE NIMI = 'Uus Agent'")), 2);
}

// --- tasks ----------------------------------------------------------------------

TEST(BuildTodoQuery, FiltersAreBoundOrQuoted) {
    struct Case {
        TTodoFilter filter;
        const char* sql;
    };
    // Fields left out of a filter keep their defaults and add no condition. Done and not done
    // together cancel out, as the two cover all tasks. An agent that is no number turns into 1 =
    // 0. A column name cannot be bound, so the order is taken only from known columns: "teema"
    // becomes TEEMA, and an unknown text falls back to KUUPAEV.
    const Case cases[] = {
        {{}, "select * from PART_TODO ORDER BY KUUPAEV"},
        {{.partner = QStringLiteral(" 21 ")},
         "select * from PART_TODO WHERE PART_ID = :PARTNER ORDER BY KUUPAEV"},
        {{.partner = QStringLiteral("21"), .agent = QStringLiteral("20")},
         "select * from PART_TODO WHERE PART_ID = :PARTNER AND (AGENT_ID = :AGENT) ORDER BY KUUPAEV"},
        {{.agent = QStringLiteral("x' OR 1=1")}, "select * from PART_TODO WHERE (1 = 0) ORDER BY KUUPAEV"},
        {{.tehtud = true}, "select * from PART_TODO WHERE TEHTUD=1 ORDER BY KUUPAEV"},
        {{.tegemata = true}, "select * from PART_TODO WHERE TEHTUD=0 ORDER BY KUUPAEV"},
        {{.tehtud = true, .tegemata = true}, "select * from PART_TODO ORDER BY KUUPAEV"},
        {{.orderBy = QStringLiteral("teema")}, "select * from PART_TODO ORDER BY TEEMA"},
        {{.orderBy = QStringLiteral("KUUPAEV; DROP TABLE X")}, "select * from PART_TODO ORDER BY KUUPAEV"},
        {{.kuupaev = QStringLiteral("01.12.2026..31.12.2026")},
         "select * from PART_TODO WHERE (KUUPAEV BETWEEN '01.12.2026' AND '31.12.2026') ORDER BY KUUPAEV"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zq::sales::BuildTodoQuery(c.filter).sql, QString::fromLatin1(c.sql));
}

TEST_F(DemoSales, TasksByCriteriaFromTheDatabase) {
    TfdmTodoListLadu todo(*ladu);
    struct Case {
        TTodoFilter filter;
        QStringList topics;
    };
    // The cases are applied one after another to the same list, so each one also shows that
    // nothing of the previous filter stays behind.
    const Case cases[] = {
        {{}, {QStringLiteral("Jõulukaart"), QStringLiteral("Uue aasta hinnakiri")}},
        {{.tehtud = true}, {QStringLiteral("Jõulukaart")}},
        {{.tegemata = true}, {QStringLiteral("Uue aasta hinnakiri")}},
        {{.kuupaev = QStringLiteral(">=01.01.2027")}, {QStringLiteral("Uue aasta hinnakiri")}},
        {{.kuupaev = QStringLiteral("O'Brien")}, {}},
        {{.agent = QStringLiteral("20"), .orderBy = QStringLiteral("TEEMA")},
         {QStringLiteral("Jõulukaart"), QStringLiteral("Uue aasta hinnakiri")}},
        {{.partner = QStringLiteral("21")}, {QStringLiteral("Jõulukaart")}},
    };
    for (const Case& c : cases) {
        QStringList got;
        try {
            todo.ApplyFilter(c.filter);
            zq::db::QueryDataSet& q = todo.quTodoList();
            for (q.first(); !q.eof(); q.next())
                got << q.value(QStringLiteral("TEEMA")).toString();
        } catch (const zq::util::EZQError&) {
            // A text that is no date is refused before any statement runs.
            EXPECT_TRUE(c.topics.isEmpty()) << c.filter.kuupaev.toStdString();
            // After a refusal the list was not read, so there is nothing to compare. The check
            // above allows this only for a case that expects no topics.
            continue;
        }
        EXPECT_EQ(got, c.topics) << c.filter.kuupaev.toStdString();
    }
    // The same filter again does not run the statement again.
    EXPECT_FALSE(todo.ApplyFilter(cases[6].filter));
    // The loop ended with case 6, so applying it again changed nothing, while case 0 has no
    // partner and runs anew. A case added at the end of the table moves the index used above.
    EXPECT_TRUE(todo.ApplyFilter(cases[0].filter));
}

TEST_F(DemoSales, ANewTaskIsTheUsersAgentsAndIsStoredAtOnce) {
    // The numbers expected below rest on this agent, so the test stops here if the demo user has
    // another.
    ASSERT_EQ(partners->KasutajaAgentId, 20);
    TfdmTodoListLadu todo(*ladu);
    // Opens the list with no criteria; a row can be appended only to an open data set.
    todo.ApplyFilter({});
    zq::db::QueryDataSet& q = todo.quTodoList();
    q.append();
    // These values are there right after the append, before anything is entered or posted.
    EXPECT_EQ(q.value(QStringLiteral("AGENT_ID")).toInt(), 20);
    EXPECT_EQ(q.value(QStringLiteral("KOOSTAJA_AGENT_ID")).toInt(), 20);
    EXPECT_EQ(q.value(QStringLiteral("TEHTUD")).toInt(), 0);
    q.setValue(QStringLiteral("KUUPAEV"), QDate(2027, 1, 10));
    q.setValue(QStringLiteral("TEEMA"), QStringLiteral("Helistada"));
    // The partner is set before the contact person, because a change of partner clears the
    // contact.
    q.setValue(QStringLiteral("PART_ID"), 1);
    q.setValue(QStringLiteral("ISIK_ID"), 1);
    // Another partner: the contact person of the first is dropped.
    q.setValue(QStringLiteral("PART_ID"), 3);
    EXPECT_TRUE(q.value(QStringLiteral("ISIK_ID")).isNull());
    q.post();
    // Committed at once: another connection sees it.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM PART_TODO WHERE TEEMA = 'Helistada' AND AGENT_ID = 20 "
                             "AND MADE_BY IS NOT NULL")),
        1);

    // A user without an agent makes tasks without one; the maker shown is
    // the user who saved.
    partners->KasutajaAgentId = 0;
    // The list was made before the agent was taken away, so the append below shows that the agent
    // is looked up when a task is added and not kept from the start.
    partners->KasutajaAgentNimi.clear();
    q.append();
    EXPECT_TRUE(q.value(QStringLiteral("AGENT_ID")).isNull());
    q.setValue(QStringLiteral("KUUPAEV"), QDate(2027, 1, 11));
    q.setValue(QStringLiteral("TEEMA"), QStringLiteral("Ilma agendita"));
    q.post();
    // Reads the stored row again, so the maker shown comes from the database and not from what was
    // entered.
    q.refreshRecord();
    // Two empty texts would be equal too, so the name is first checked to be there at all.
    EXPECT_FALSE(q.fieldByName(QStringLiteral("KOOSTAJA_AGENT_NIMI")).displayText().isEmpty());
    EXPECT_EQ(q.fieldByName(QStringLiteral("KOOSTAJA_AGENT_NIMI")).displayText(),
              q.value(QStringLiteral("MADE_BY")).toString().trimmed());
}

// --- birthdays ------------------------------------------------------------------

TEST(BirthdayCondition, RangesAcrossTheYear) {
    struct Case {
        QDate from, to;
        // The expected ends of the period as month * 100 + day, so 20 December is 1220 and 10
        // January is 110.
        int f, t;
        const char* condition;
    };
    // The year is dropped, so 3 May 2020 to 3 May 2024 shrinks to the one day 503. A start greater
    // than the end, 1220 against 110, means the period crosses the new year, and the condition
    // becomes two open ranges joined by OR. An end on 28 February is moved to 229 to take in those
    // born on 29 February, while 27 February stays 227. Empty dates give the whole year, 101 to
    // 1231.
    const Case cases[] = {
        {{}, {}, 101, 1231, "(A.SYNNI_KUU*100+A.SYNNI_PAEV) BETWEEN 101 AND 1231"},
        {{2026, 12, 20},
         {2027, 1, 10},
         1220,
         110,
         "((A.SYNNI_KUU*100+A.SYNNI_PAEV) <= 110 OR (A.SYNNI_KUU*100+A.SYNNI_PAEV) >= 1220)"},
        {{2026, 2, 1}, {2026, 2, 28}, 201, 229, "(A.SYNNI_KUU*100+A.SYNNI_PAEV) BETWEEN 201 AND 229"},
        {{2026, 2, 1}, {2026, 2, 27}, 201, 227, "(A.SYNNI_KUU*100+A.SYNNI_PAEV) BETWEEN 201 AND 227"},
        {{2020, 5, 3}, {2024, 5, 3}, 503, 503, "(A.SYNNI_KUU*100+A.SYNNI_PAEV) = 503"},
    };
    for (const Case& c : cases) {
        const auto p = zq::sales::synnipaevadPeriood(c.from, c.to);
        EXPECT_EQ(p.from, c.f);
        EXPECT_EQ(p.to, c.t);
        EXPECT_EQ(zq::sales::BirthdayCondition(QStringLiteral("A"), p.from, p.to),
                  QString::fromLatin1(c.condition));
    }
}

TEST_F(DemoSales, BirthdaysOverTheYearsEndAndTheLeapDay) {
    struct Case {
        QDate from, to;
        int agent;
        QStringList names;
    };
    // Agent -1 asks for the birthdays whose partner has no agent: it finds Paula in February but
    // none of agent 20's people at the year's end. Moving the end from 28 to 27 February loses her
    // again.
    const Case cases[] = {
        // January first, then December, by month and day.
        {{2026, 12, 20},
         {2027, 1, 10},
         20,
         {QStringLiteral("Liis Lume"), QStringLiteral("Mari Maasikas"), QStringLiteral("Juku Jõulu")}},
        {{2026, 12, 25}, {2027, 1, 2}, 20, {QStringLiteral("Juku Jõulu")}},
        {{2026, 12, 20}, {2027, 1, 10}, -1, {}},
        {{2026, 2, 1}, {2026, 2, 28}, -1, {QStringLiteral("Paula Liigpäev")}},
        {{2026, 2, 1}, {2026, 2, 27}, -1, {}},
    };
    for (const Case& c : cases) {
        const auto p = zq::sales::synnipaevadPeriood(c.from, c.to);
        // The names are compared unsorted, because the order by month and day is part of what the
        // statement promises.
        QStringList got =
            column(zq::sales::SynnipaevadReadSql(p), {{QStringLiteral("AGENT_ID"), c.agent}}, 1);
        EXPECT_EQ(got, c.names) << c.from.toString().toStdString() << " " << c.agent;
    }
    const auto yearEnd = zq::sales::synnipaevadPeriood({2026, 12, 20}, {2027, 1, 10});
    const QStringList agents = column(zq::sales::SynnipaevadAgendidSql(0, yearEnd), {}, 0);
    // Three birthdays of agent 20 fall in the period, yet the agent is listed once. The 0 asks for
    // the agents of all birthdays in it.
    EXPECT_EQ(agents, QStringList{QStringLiteral("20")});
    // Paula's partner has no agent: the row without one is listed.
    const auto leap = zq::sales::synnipaevadPeriood({2026, 2, 28}, {2026, 2, 28});
    // The single day 28 February runs from 228 to 229 and so takes in the leap day; the null agent
    // arrives here as an empty string.
    EXPECT_EQ(column(zq::sales::SynnipaevadAgendidSql(0, leap), {}, 0), QStringList{QString()});
    // Given an agent's number instead of 0, the list is narrowed to that agent.
    EXPECT_EQ(column(zq::sales::SynnipaevadAgendidSql(20, yearEnd), {}, 0),
              QStringList{QStringLiteral("20")});
}

} // namespace
} // namespace zq::test
