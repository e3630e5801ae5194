// Posting staged bank statement rows: the row's columns as the description's
// variables, the payment orders the row pays as the "MAKSED_EXP" group, and
// the entry written back to the row confirming those orders as paid.

#include "core/db/memdataset.h"
#include "ledger/autopost/continpvar.h"
#include "ledger/autopost/contvargroup.h"
#include "posting/desktop/dmkannepvvkont.h"
#include "tests/posting/desktop/desktop_fixture.h"

namespace zq::test {
namespace {

using zq::db::FieldType;

// Runs TdmKannePvvKont over one in-memory statement row and a payment order seeded in the company
// database. A test appends a row to src, and the posting object finds the order through that row's
// END_TO_END_ID and DOK_NR. What it found is read back through var() and groupPasses(), or by SQL
// from MAKSED_EXP. The object works on src through a pointer, so the row is both its input and the
// place where SetSourceKanne writes the entry. The group tests call OpenMaksedExp before the first
// pass, while SetSourceKanne is called without it.
class PvvKont : public DesktopTest {
protected:
    // The seeded values are the baseline of the checks: state 1 has to become 2 on confirmation,
    // and the confirmation time of 2020 is old enough for a new one to compare as later. The
    // breakdown 10 + 20 + 30 adds up to the order's 60, which is also the SUMMA that row() stages.
    void SetUp() override {
        DesktopTest::SetUp();
        // A payment order written into a file: one paid invoice whose
        // payment is broken down onto three accounts.
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO MAKSED_EXP (MAKSED_EXP_ID, MAKSE_SEISUND, PART_ID, SUMMA, "
                            "VAL_KOOD, VM_DOK_NR, END_TO_END_ID, KINNITATUD_AUTO_AEG) VALUES (983001, 1, "
                            "NULL, 60, 'EUR', 700001, 'E2E-983001', TIMESTAMP '2020-01-01 00:00:00')"),
             QStringLiteral("INSERT INTO MAKSED_EXP_DET (MAKSED_EXP_DET_ID, MAKSED_EXP_ID, ARVE_ID, "
                            "DOK_TASUDA, VAL_KOOD) VALUES (983101, 983001, 983201, 60, 'EUR')"),
             QStringLiteral("INSERT INTO MAKSED_EXP_DET_DET (MAKSED_EXP_DET_DET_ID, MAKSED_EXP_DET_ID, "
                            "DOK_TASUDA, KONTO_NR) VALUES (983301, 983101, 10, '4000')"),
             QStringLiteral("INSERT INTO MAKSED_EXP_DET_DET (MAKSED_EXP_DET_DET_ID, MAKSED_EXP_DET_ID, "
                            "DOK_TASUDA, KONTO_NR) VALUES (983302, 983101, 20, '4010')"),
             QStringLiteral("INSERT INTO MAKSED_EXP_DET_DET (MAKSED_EXP_DET_DET_ID, MAKSED_EXP_DET_ID, "
                            "DOK_TASUDA, KONTO_NR) VALUES (983303, 983101, 30, '4020')")});
        // The columns are defined before open(); a test that needs another one closes the set
        // first. Their names matter, since GetContVar looks a variable up by column name.
        for (const char* name : {"TEH_LIIK_KOOD", "END_TO_END_ID", "DOK_NR", "PARTNER"})
            src.addField(QLatin1String(name), FieldType::VarChar, 35);
        src.addField(QStringLiteral("SUMMA"), FieldType::Double);
        src.addField(QStringLiteral("KANDE_NR"), FieldType::Integer);
        src.addField(QStringLiteral("KANDE_HEAD_ID"), FieldType::Integer);
        src.open();
        pvv = std::make_unique<zq::posting::TdmKannePvvKont>(zq(), *otsija);
        pvv->Mass.source = &src;
    }
    void TearDown() override {
        // The posting object was built on the fixture's zq() and *otsija, so it goes before the
        // base class tears down. Left to the member destructor, it would outlive TearDown.
        pvv.reset();
        DesktopTest::TearDown();
    }
    // Leaves KANDE_NR and KANDE_HEAD_ID unset, so a value found there later was written by the
    // posting object.
    void row(const QString& tehLiik, const QString& endToEnd, const QString& dokNr) {
        src.append();
        src.setValue(QStringLiteral("TEH_LIIK_KOOD"), tehLiik);
        src.setValue(QStringLiteral("END_TO_END_ID"), endToEnd);
        src.setValue(QStringLiteral("DOK_NR"), dokNr);
        src.setValue(QStringLiteral("PARTNER"), QStringLiteral("Tarnija AS"));
        src.setValue(QStringLiteral("SUMMA"), 60.0);
        src.post();
    }
    // Starts from a new variable on each call, so IsDefined() tells about this lookup alone and
    // not about an earlier one. For the group's variables the answer depends on the pass that is
    // current at the call.
    zq::autopost::ContInpVar var(const QString& name) {
        zq::autopost::ContInpVar v(name);
        pvv->GetContVar(v);
        return v;
    }
    // The group's passes as "account:amount".
    QStringList groupPasses() {
        zq::autopost::ContVarGroup group(QStringLiteral("MAKSED_EXP"));
        QStringList out;
        // The variables have to be read inside the loop, because each step moves to another
        // breakdown row. The amount goes through a double, so its text has no trailing zeros:
        // 10.00 gives "4000:10". When FirstInGroup finds nothing, the list stays empty.
        for (bool more = pvv->FirstInGroup(group); more; more = pvv->NextInGroup(group))
            out << var(QStringLiteral("MAKSED_EXP_KONTO_NR")).AsString() + u':' +
                       QString::number(var(QStringLiteral("MAKSED_EXP_DOK_TASUDA")).AsString().toDouble());
        return out;
    }
    int orderState() {
        return value(QStringLiteral("SELECT MAKSE_SEISUND FROM MAKSED_EXP WHERE MAKSED_EXP_ID = 983001"))
            .toInt();
    }
    QDateTime confirmedAt() {
        return value(
                   QStringLiteral("SELECT KINNITATUD_AUTO_AEG FROM MAKSED_EXP WHERE MAKSED_EXP_ID = 983001"))
            .toDateTime();
    }

    zq::db::MemDataSet src;
    std::unique_ptr<zq::posting::TdmKannePvvKont> pvv;
};

// Only a row that names a written payment order by its end-to-end id and
// pay-out number gets the order's breakdown rows.
TEST_F(PvvKont, TheGroupPassesOncePerBreakdownRowOfTheRowsPaymentOrder) {
    // The first case also has spaces around the pay-out number, which must not prevent the match.
    // The other cases each spoil one of the two keys, and either is enough to lose the order.
    const struct {
        const char* name;
        const char* endToEnd;
        const char* dokNr;
        QStringList passes;
        qint64 onAndmeid;
    } cases[] = {
        {"matching order",
         "E2E-983001",
         " 700001 ",
         {QStringLiteral("4000:10"), QStringLiteral("4010:20"), QStringLiteral("4020:30")},
         1},
        {"number not numeric", "E2E-983001", "MK-700001", {}, 0},
        {"number zero", "E2E-983001", "0", {}, 0},
        {"no end-to-end id", "", "700001", {}, 0},
        {"unknown order", "E2E-OTHER", "700001", {}, 0},
    };
    // All cases share one posting object, and the matching one comes first. The cases after it
    // therefore also check that OpenMaksedExp drops the three breakdown rows found before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        src.close();
        src.open();
        row(QStringLiteral("PVV"), QString::fromLatin1(c.endToEnd), QString::fromLatin1(c.dokNr));
        pvv->OpenMaksedExp();
        EXPECT_EQ(groupPasses(), c.passes);
        EXPECT_EQ(var(QStringLiteral("MAKSED_EXP_ON_ANDMEID")).AsInt(), c.onAndmeid);
        // Without an order the flag is a defined 0 rather than an undefined variable, so a
        // description can test it for any row.
        EXPECT_EQ(var(QStringLiteral("MAKSED_EXP_ON_ANDMEID")).IsDefined(), true);
        // Any other group is evaluated exactly once.
        zq::autopost::ContVarGroup other(QStringLiteral("READ"));
        EXPECT_TRUE(pvv->FirstInGroup(other));
        EXPECT_FALSE(pvv->NextInGroup(other));
    }
}

TEST_F(PvvKont, StagedColumnsAreTheVariablesAndWinOverThePaymentOrderRule) {
    src.close();
    src.addField(QStringLiteral("MAKSED_EXP_KONTO_NR"), FieldType::VarChar, 10);
    src.open();
    row(QStringLiteral("PVV"), QStringLiteral("E2E-983001"), QStringLiteral("700001"));
    // row() has already posted the record, so the extra column is filled in a second edit.
    src.edit();
    src.setValue(QStringLiteral("MAKSED_EXP_KONTO_NR"), QStringLiteral("9999"));
    src.post();
    pvv->OpenMaksedExp();
    zq::autopost::ContVarGroup group(QStringLiteral("MAKSED_EXP"));
    ASSERT_TRUE(pvv->FirstInGroup(group));
    // The first breakdown row would give account 4000; the staged 9999 hides it.
    // MAKSED_EXP_ARVE_ID has no staged column and still comes from the order, here 983201. A name
    // that neither source knows stays undefined, even with the group's prefix.
    EXPECT_EQ(var(QStringLiteral("MAKSED_EXP_KONTO_NR")).AsString(), QStringLiteral("9999"));
    EXPECT_EQ(var(QStringLiteral("PARTNER")).AsString(), QStringLiteral("Tarnija AS"));
    EXPECT_EQ(var(QStringLiteral("MAKSED_EXP_ARVE_ID")).AsString(), QStringLiteral("983201"));
    EXPECT_FALSE(var(QStringLiteral("MAKSED_EXP_POLE_SELLIST")).IsDefined());
    EXPECT_FALSE(var(QStringLiteral("TUNDMATU")).IsDefined());
}

// The posted entry goes to the row and the paid order becomes "Makse
// teostatud"; posting the row again confirms it again with a new time.
TEST_F(PvvKont, ThePostedEntryConfirmsThePaymentOrderAgainOnReposting) {
    row(QStringLiteral("PVV"), QStringLiteral("E2E-983001"), QStringLiteral("700001"));
    const QDateTime before = confirmedAt();
    // The head id comes first and the entry number second.
    pvv->SetSourceKanne(555, 77);
    EXPECT_EQ(src.value(QStringLiteral("KANDE_NR")).toInt(), 77);
    EXPECT_EQ(src.value(QStringLiteral("KANDE_HEAD_ID")).toInt(), 555);
    EXPECT_EQ(orderState(), 2);
    const QDateTime first = confirmedAt();
    EXPECT_GT(first, before);

    // The state is already 2, so a second confirmation shows only in its time. Setting that time
    // back to 2021 keeps the check independent of how quickly the two calls follow each other.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE MAKSED_EXP SET KINNITATUD_AUTO_AEG = TIMESTAMP "
                                          "'2021-01-01 00:00:00' WHERE MAKSED_EXP_ID = 983001")});
    pvv->SetSourceKanne(556, 77);
    EXPECT_EQ(src.value(QStringLiteral("KANDE_HEAD_ID")).toInt(), 556);
    EXPECT_GT(confirmedAt(), QDateTime(QDate(2021, 1, 1), QTime(0, 0)));
}

TEST_F(PvvKont, ARowWithoutAPaymentOrderConfirmsNothing) {
    // One bad key is enough to leave the order in state 1, yet the entry number is still written
    // to the row.
    for (const auto& [endToEnd, dokNr] : {std::pair{"", "700001"}, std::pair{"E2E-983001", "x"}}) {
        src.close();
        src.open();
        row(QStringLiteral("PVV"), QString::fromLatin1(endToEnd), QString::fromLatin1(dokNr));
        pvv->SetSourceKanne(555, 78);
        EXPECT_EQ(src.value(QStringLiteral("KANDE_NR")).toInt(), 78);
        EXPECT_EQ(orderState(), 1);
    }
}

// A staged row without a transaction type is not posted: the run tells so,
// and no payment order is touched.
TEST_F(PvvKont, ARowWithoutATransactionTypeIsNotPosted) {
    // Both order keys are valid here, so the missing transaction type is the one reason for
    // leaving the order alone.
    row(QString(), QStringLiteral("E2E-983001"), QStringLiteral("700001"));
    pvv->Mass.showEntries = false;
    // The run returns true although its single row was skipped, so the result does not prove that
    // anything was posted; the message and the empty KANDE_NR do.
    EXPECT_TRUE(pvv->MassKonteeri(&src, true, false));
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Masskonteerimine: tehinguliik puudu !")));
    EXPECT_TRUE(src.value(QStringLiteral("KANDE_NR")).isNull());
    EXPECT_EQ(orderState(), 1);
    // The breakdown query was not even opened: the type is checked before the order is looked up.
    EXPECT_FALSE(pvv->quMaksedExpDet().isActive());
}

} // namespace
} // namespace zq::test
