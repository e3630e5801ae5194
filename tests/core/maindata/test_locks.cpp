/*
 * Runs the period lock checks of dm->periodLocks() against the demo company's real database. Most
 * tests open the company first, then ask whether a date is open for a module, change a lock, or
 * make the lock data unreadable and look at what the caller gets. Refusals come back in two forms,
 * a false result with an optional dialog message or an exception, and both are covered. Setup
 * statements go through execAsOwner, mostly before the company is opened, because opening already
 * reads the locks.
 */
#include "core/db/dberror.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/maindata_fixture.h"

using namespace zq::util;

using namespace zq::test;
using zq::maindata::ModuleId;

namespace {

using LockTest = MainDataTest;

// The demo company's finance period is locked up to 31.12.2025.
TEST_F(LockTest, DatesUpToTheLockAreClosed) {
    openDemo();
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    // The lock date itself still counts as closed: 31.12.2025 is refused and 1.1.2026 is the first
    // open day. The second argument decides whether a refusal is also shown to the user.
    EXPECT_FALSE(dm->periodLocks().IsPeriodOpen(ModuleId::Finance, true, QDate(2025, 12, 31)));
    EXPECT_FALSE(dm->periodLocks().IsPeriodOpen(ModuleId::Finance, false, QDate(2025, 1, 1)));
    EXPECT_TRUE(dm->periodLocks().IsPeriodOpen(ModuleId::Finance, true, QDate(2026, 1, 1)));
    EXPECT_TRUE(
        dm->periodLocks().IsPeriodOpen(ModuleId::Warehouse, true, QDate(2020, 1, 1))); // no warehouse lock
    EXPECT_TRUE(dm->periodLocks().IsPeriodOpen(ModuleId{7}, true, QDate(2020, 1, 1))); // not a module
    // Two calls above were refused, but only the one with true as second argument leaves a
    // message. The list must match exactly, so a message from the silent call would fail here.
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Periood kuni 31.12.2025 on lukustatud!")});
    EXPECT_EQ(dm->periodLocks().GetModuleLockDate(ModuleId::Finance), QDate(2025, 12, 31));
    // A module without a lock answers with a null date instead of raising.
    EXPECT_EQ(dm->periodLocks().GetPeriodLockDate(ModuleId::Payroll), QDate());
}

TEST_F(LockTest, ChecksRaiseTheLockMessage) {
    openDemo();
    try {
        dm->periodLocks().CheckPeriodOpen(ModuleId::Finance, QDate(2025, 6, 30));
        // Reached only when the check returns normally. The try block is used in place of
        // EXPECT_THROW because the message text has to be compared too.
        ADD_FAILURE();
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Periood kuni 31.12.2025 on lukustatud!"));
    }
    EXPECT_NO_THROW(dm->periodLocks().CheckPeriodOpen(ModuleId::Finance, QDate(2026, 2, 1)));
    EXPECT_NO_THROW(dm->periodLocks().CheckPeriodOpen(ModuleId::FixedAssets, QDate(2000, 1, 1)));
    // Either date of the finance check may be empty; every given one counts.
    EXPECT_THROW(dm->periodLocks().CheckFinPeriodOpen(QDate(), QDate(2025, 6, 30)), EZQError);
    // The second date may be left out, and the single given one is checked as usual.
    EXPECT_THROW(dm->periodLocks().CheckFinPeriodOpen(QDate(2025, 6, 30)), EZQError);
    // The first date is open and the second closed. The check must not stop at the first date that
    // passes.
    EXPECT_THROW(dm->periodLocks().CheckFinPeriodOpen(QDate(2026, 6, 30), QDate(2025, 6, 30)), EZQError);
    EXPECT_NO_THROW(dm->periodLocks().CheckFinPeriodOpen(QDate(2026, 6, 30), QDate()));
}

// A lock that cannot be read is never taken for "no lock".
TEST_F(LockTest, FailedReadsFailClosed) {
    // Takes both the procedure and the table away from the role the demo user logs in under. This
    // has to happen before openDemo, which reads the locks itself.
    execAsOwner(sysCentral,
                {QStringLiteral("REVOKE EXECUTE ON PROCEDURE FIR_MOODUL_LUKUS_KUNI FROM ROLE REZUZO"),
                 QStringLiteral("REVOKE SELECT ON FIR_LUKK FROM ROLE REZUZO")});
    openDemo();
    // Loading reports its failure through the result, so opening a company can go on without the
    // locks.
    EXPECT_FALSE(dm->periodLocks().LoadModuleLocks());
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    // The warehouse has no lock in the demo data and 2030 lies past the finance lock, so only the
    // failed read can explain this refusal.
    EXPECT_FALSE(dm->periodLocks().IsPeriodOpen(ModuleId::Warehouse, true, QDate(2030, 1, 1)));
    // Stops the test when the count is wrong, since front() on an empty list is undefined.
    ASSERT_EQ(dialogs.Messages().size(), 1);
    // Only the start is compared, because the cause of the failed read follows the colon.
    EXPECT_TRUE(dialogs.Messages().front().startsWith(
        QStringLiteral("Perioodi lukustuse kuupäeva ei õnnestunud lugeda:")));
    EXPECT_THROW(dm->periodLocks().CheckPeriodOpen(ModuleId::Payroll, QDate(2030, 1, 1)), EZQError);
    // The getter lets the database error through, while the check above turns the same state into
    // an EZQError.
    EXPECT_THROW(dm->periodLocks().GetModuleLockDate(ModuleId::Finance), zq::db::DbError);
    // A number that is not a module stays open even while the lock state is unknown, so an
    // unreadable lock does not close everything.
    EXPECT_TRUE(dm->periodLocks().IsPeriodOpen(ModuleId{9}, true, QDate(2030, 1, 1)));
}

// A lock read that fails ends the transaction it started, so trDefault is
// not left open behind the error; a transaction the caller has open stays
// the caller's.
TEST_F(LockTest, AFailedLockReadLeavesNoTransactionOpen) {
    execAsOwner(sysCentral,
                {QStringLiteral("REVOKE EXECUTE ON PROCEDURE FIR_MOODUL_LUKUS_KUNI FROM ROLE REZUZO"),
                 QStringLiteral("REVOKE SELECT ON FIR_LUKK FROM ROLE REZUZO")});
    openDemo(); // its lock read fails
    EXPECT_FALSE(dm->trDefault().isActive());
    EXPECT_FALSE(dm->periodLocks().LoadModuleLocks());
    EXPECT_FALSE(dm->trDefault().isActive());
    EXPECT_THROW(dm->periodLocks().GetModuleLockDate(ModuleId::Finance), zq::db::DbError);
    EXPECT_FALSE(dm->trDefault().isActive());

    // From here the transaction belongs to the test. Both failing reads below must leave it
    // active, and the test ends it itself with the rollback.
    dm->trDefault().start();
    EXPECT_FALSE(dm->periodLocks().LoadModuleLocks());
    EXPECT_THROW(dm->periodLocks().GetModuleLockDate(ModuleId::Finance), zq::db::DbError);
    EXPECT_TRUE(dm->trDefault().isActive());
    dm->trDefault().rollback();
}

// After login alone there is no company whose locks could be consulted. Both forms then refuse,
// though 2030 would be open for finance in the demo company.
TEST_F(LockTest, ChecksWithoutAnOpenCompanyRefuse) {
    login();
    EXPECT_FALSE(dm->periodLocks().IsPeriodOpen(ModuleId::Finance, false, QDate(2030, 1, 1)));
    EXPECT_THROW(dm->periodLocks().CheckPeriodOpen(ModuleId::Finance, QDate(2030, 1, 1)), EZQError);
}

TEST_F(LockTest, SettingAModuleLockStoresTheReasonAsGiven) {
    openDemo();
    // The text holds quotes and a whole SQL statement. Stored as data it comes back unchanged;
    // pasted into a statement it would end the literal early.
    const QString reason = QStringLiteral("O'Brien'; DELETE FROM FIR_LUKK; --");
    EXPECT_TRUE(dm->periodLocks().SetPeriodLock(ModuleId::Warehouse, reason, QDate(2026, 1, 31)));
    EXPECT_EQ(dm->periodLocks().GetModuleLockDate(ModuleId::Warehouse), QDate(2026, 1, 31));
    // The new lock takes effect at once, without opening the company again, and includes its last
    // day: 31.1.2026 is closed, 1.2.2026 open.
    EXPECT_FALSE(dm->periodLocks().IsPeriodOpen(ModuleId::Warehouse, false, QDate(2026, 1, 31)));
    EXPECT_TRUE(dm->periodLocks().IsPeriodOpen(ModuleId::Warehouse, false, QDate(2026, 2, 1)));
    EXPECT_EQ(selectAsOwner(sysCentral, QStringLiteral("SELECT SELGITUS FROM FIR_LUKK WHERE MOODULI_ID = 1"))
                  .toString(),
              reason);
    EXPECT_EQ(selectAsOwner(sysCentral, QStringLiteral("SELECT MADE_BY FROM FIR_LUKK WHERE MOODULI_ID = 1"))
                  .toString(),
              QStringLiteral("DEMO"));
    // The new warehouse row makes two. Fewer would be left if the DELETE inside the reason had
    // been run.
    EXPECT_EQ(selectAsOwner(sysCentral, QStringLiteral("SELECT COUNT(*) FROM FIR_LUKK")).toInt(), 2);
    // Module 0 is not set here, and another lock may not end inside the finance lock.
    EXPECT_FALSE(dm->periodLocks().SetPeriodLock(ModuleId::Finance, {}, QDate(2026, 3, 31)));
    // 30.6.2025 falls before the end of the finance lock, 31.12.2025. The refusal must also store
    // nothing, which the next line checks.
    EXPECT_FALSE(dm->periodLocks().SetPeriodLock(ModuleId::FixedAssets, {}, QDate(2025, 6, 30)));
    EXPECT_EQ(dm->periodLocks().GetModuleLockDate(ModuleId::FixedAssets), QDate());
}

TEST_F(LockTest, OnlyAdministratorsAndTheManagerMayChangeLocks) {
    addUser(QStringLiteral("PILLE"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"));
    login(QStringLiteral("pille"));
    dm->OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    EXPECT_FALSE(dm->periodLocks().CanChangeModuleLock(ModuleId::Warehouse, true, QDate(2026, 1, 31)));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Kasutajaõigused puuduvad!")});
    // Setting a lock makes the rights check on its own, so a caller that skips CanChangeModuleLock
    // is refused as well.
    EXPECT_FALSE(dm->periodLocks().SetPeriodLock(ModuleId::Warehouse, {}, QDate(2026, 1, 31)));
    // The database refuses the same user even without the program's check.
    zq::db::Transaction tr(dm->dbMainData);
    tr.start();
    // Calls the procedure directly on the user's own connection, so no check of periodLocks()
    // stands in between.
    zq::db::Query q(tr, QStringLiteral("EXECUTE PROCEDURE FIR_LUKK_INS_UPD('DEMO', 1, '2026-01-31', NULL)"));
    try {
        q.execute();
        ADD_FAILURE() << "the procedure let a plain user lock a period";
    } catch (const zq::db::DbError& e) {
        // The error name is compared so that another database error, such as a missing procedure,
        // does not pass for a refusal of rights.
        EXPECT_TRUE(e.firebirdText().contains(QStringLiteral("E_ZQ_OIGUSED")))
            << e.firebirdText().toStdString();
    }
    tr.rollback();
    // Writing the table directly is not granted to anybody.
    zq::db::Transaction tr2(dm->dbMainData);
    tr2.start();
    // The query is built inside the expression, so an error counts whether it comes while
    // preparing or while executing.
    EXPECT_THROW(zq::db::Query(tr2, QStringLiteral("UPDATE FIR_LUKK SET LUKUS_KUNI = NULL")).execute(),
                 zq::db::DbError);
    tr2.rollback();

    // As the company's manager the same user may.
    execAsOwner(sysCentral, {QStringLiteral("UPDATE FIRMAD SET HALDUR = 'PILLE' WHERE FIR_KOOD = 'DEMO'")});
    // The company is opened again after HALDUR has changed, so this is the first opening that can
    // find PILLE as the manager.
    dm->OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    EXPECT_TRUE(dm->periodLocks().SetPeriodLock(ModuleId::Warehouse, {}, QDate(2026, 1, 31)));
    EXPECT_EQ(dm->periodLocks().GetModuleLockDate(ModuleId::Warehouse), QDate(2026, 1, 31));
}

TEST_F(LockTest, ConfiguredAdministratorCodeAllowsTheProgramCheck) {
    addUser(QStringLiteral("PEETER"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"));
    login(QStringLiteral("peeter"));
    dm->OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    EXPECT_FALSE(dm->periodLocks().CanChangeModuleLock(ModuleId::Warehouse, false, {}));
    // Changed after login and with the company open, yet the next call already follows it. Only
    // the program's check is asked here; no lock is written.
    dm->AdminUserCode = QStringLiteral("PEETER");
    EXPECT_TRUE(dm->periodLocks().CanChangeModuleLock(ModuleId::Warehouse, false, {}));
}

TEST_F(LockTest, PayrollLockNeedsConfirmedPeriodsAndFailsClosedWithoutThem) {
    // The payroll periods cannot be read: the state is unknown, so the check raises.
    execAsOwner(sysFirma, {QStringLiteral("REVOKE SELECT ON PALGA_PERIOODID FROM ROLE REZUZO")});
    openDemo();
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    // Raises although a dialog was allowed: a false result would read as "not confirmed", which
    // nobody knows here.
    EXPECT_THROW(dm->periodLocks().CanChangeModuleLock(ModuleId::Payroll, true, QDate(2026, 1, 31)),
                 zq::db::DbError);
    // The failed read must not leave its transaction open.
    EXPECT_FALSE(dm->trBuild().isActive());
    dm->CloseFirma();
    // Clears the demo's own payroll periods, so that the two rows inserted next are the only ones
    // the checks can find.
    execAsOwner(sysFirma,
                {QStringLiteral("EXECUTE PROCEDURE PALGA_PER_KINNITA 1, 0"),
                 // The demo's confirmed year of vacation-base cards too.
                 QStringLiteral("UPDATE PALGA_PERIOODID SET P_PER_LOPETATUD = 0"),
                 QStringLiteral("DELETE FROM PALGAORDERI_HEAD"), QStringLiteral("DELETE FROM PALGA_AK_HEAD"),
                 QStringLiteral("DELETE FROM TOOAEG_KOKKU"), QStringLiteral("DELETE FROM TEHTUD_TOOYHIKUID"),
                 QStringLiteral("DELETE FROM TEHTUD_TOOTEID"),
                 QStringLiteral("DELETE FROM PALGA_PERIOODID")});
    // January 2026 is confirmed (1) and February is not (0). The grant at the end gives back the
    // read right revoked at the start.
    execAsOwner(sysFirma, {QStringLiteral("INSERT INTO PALGA_PERIOODID (P_PER_ID, P_PER_ALGUS, P_PER_LOPP, "
                                          "P_PER_LOPETATUD) VALUES (1, '2026-01-01', '2026-01-31', 1)"),
                           QStringLiteral("INSERT INTO PALGA_PERIOODID (P_PER_ID, P_PER_ALGUS, P_PER_LOPP, "
                                          "P_PER_LOPETATUD) VALUES (2, '2026-02-01', '2026-02-28', 0)"),
                           QStringLiteral("GRANT SELECT ON PALGA_PERIOODID TO ROLE REZUZO")});
    dm->OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    // Up to 31.1.2026 only period 1 counts, and it is confirmed. Up to 28.2.2026 period 2 joins in
    // with 0, and the answer turns false.
    EXPECT_TRUE(dm->periodLocks().ArePayrollPeriodsConfirmed(QDate(2026, 1, 31)));
    EXPECT_FALSE(dm->periodLocks().ArePayrollPeriodsConfirmed(QDate(2026, 2, 28)));
    EXPECT_TRUE(dm->periodLocks().CanChangeModuleLock(ModuleId::Payroll, true, QDate(2026, 1, 31)));
    EXPECT_FALSE(dm->periodLocks().CanChangeModuleLock(ModuleId::Payroll, true, QDate(2026, 2, 28)));
    EXPECT_FALSE(dm->periodLocks().CanChangeModuleLock(ModuleId::Payroll, true,
                                                       QDate(2025, 11, 30))); // inside the finance lock
    // Exactly two messages, in the order of the two refusals. Neither the call that raised nor the
    // accepted one added any.
    EXPECT_EQ(dialogs.Messages(), (QStringList{QStringLiteral("Palgaperioodid on kinnitamata!"),
                                               QStringLiteral("Periood kuni 31.12.2025 on lukustatud!")}));
}

} // namespace
