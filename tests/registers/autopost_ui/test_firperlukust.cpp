/*
 * Checks that period lock dates, kept per module in FIR_LUKK, obey the same rules through the data
 * object, the dialog and a direct procedure call. Tests prepare rows as the database owner, build
 * a TFirPerLukustData on the open demo company, save through it and read the stored row back. The
 * rules pull both ways: a module lock may not end before the finance lock (module 0), and the
 * finance lock may not pass the earliest module lock. Saved dates reach the database at once,
 * while the period checks in dm work from a cache that is reloaded by Ok() or by opening the
 * company.
 */
#include "core/db/datasetmodel.h"
#include "core/db/dberror.h"
#include "core/db/field.h"
#include "core/maindata/maindata.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/autopost/firperlukust_data.h"
#include "registers/autopost_ui/fmfirperlukust.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"

#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::test;
using zq::ledger::TFirPerLukustData;
using zq::maindata::ModuleId;
using zq::util::EZQError;
using zq::util::ScriptedUserDialogs;
using zq::util::UserDialogsScope;

namespace {

// The demo company uses the warehouse, payroll and fixed-assets modules; its
// finance period is locked up to 31.12.2025 and no module has a lock.
class PeriodLocks : public MainDataTest {
protected:
    // The base fixture comes first because openDemo() works on what it sets up. Tests that revoke
    // a right or change what the company uses call openDemo() again to work with a fresh state.
    void SetUp() override {
        MainDataTest::SetUp();
        openDemo();
    }

    // The stored lock of a module, read past the program.
    QDate stored(int module) {
        // A module without a lock comes back as an invalid date, so tests compare with QDate() to
        // say "not locked".
        return selectAsOwner(sysCentral, QStringLiteral("SELECT LUKUS_KUNI FROM FIR_LUKK WHERE "
                                                        "FIR_KOOD = 'DEMO' AND MOODULI_ID = %1")
                                             .arg(module))
            .toDate();
    }
    // Writes as the owner, so neither the program's rules nor the lock cache take part. The upsert
    // works whether or not the module has a row, and it leaves the SELGITUS of an existing row
    // alone because that column is not listed.
    void storeLock(int module, const QDate& date) {
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE OR INSERT INTO FIR_LUKK (FIR_KOOD, MOODULI_ID, LUKUS_KUNI) "
                                    "VALUES ('DEMO', %1, :D) MATCHING (FIR_KOOD, MOODULI_ID)")
                         .arg(module)},
                    {{QStringLiteral("D"), date}});
    }
    // On success the cursor stays on the found row, and the callers edit that current row. After a
    // miss it stands at the end.
    static bool gotoModule(TFirPerLukustData& data, int module) {
        auto& q = data.quFirLukk();
        for (q.first(); !q.eof(); q.next())
            if (q.fieldByName(QStringLiteral("MOODULI_ID")).asInteger() == module)
                return true;
        return false;
    }
    // Lists the modules in the order of the rows, so comparing the result checks the order as well
    // as the membership. The cursor ends past the last row.
    static QList<int> modules(TFirPerLukustData& data) {
        QList<int> list;
        auto& q = data.quFirLukk();
        for (q.first(); !q.eof(); q.next())
            list << q.fieldByName(QStringLiteral("MOODULI_ID")).asInteger();
        return list;
    }
    // Sets a row's date and saves it; the error text, empty when saved.
    static QString setAndPost(TFirPerLukustData& data, int module, const QDate& date,
                              const QString& selgitus = {}) {
        // This text matches no expected error, so a module that is not among the rows fails the
        // comparison instead of passing as saved.
        if (!gotoModule(data, module))
            return QStringLiteral("no row");
        try {
            data.SetLockDate(date);
            // A null string leaves the field as it is, while any other string is written, even one
            // of blanks only. It goes in after the date because entering a later date can itself
            // clear SELGITUS.
            if (!selgitus.isNull())
                data.quFirLukk().fieldByName(QStringLiteral("SELGITUS")).setValue(selgitus);
            data.quFirLukk().post();
            return {};
        } catch (const EZQError& e) {
            // An empty result means saved, so an error that carries no message needs a text of its
            // own or it would look like success.
            return e.message().isEmpty() ? QStringLiteral("(silently refused)") : e.message();
        }
    }
    // The procedure called as the demo user, past the program's checks.
    QString callProcedure(int module, const QDate& date, const QVariant& selgitus = {}) {
        // Runs in its own transaction, apart from the one the data object holds. The commit is
        // inside the try, so a refusal at commit is also rolled back and returned as text; an
        // empty result means the change was committed.
        zq::db::Transaction tr(dm->dbMainData);
        tr.start();
        zq::db::Query q(tr, QStringLiteral("EXECUTE PROCEDURE FIR_LUKK_INS_UPD('DEMO', :M, :D, :S)"));
        q.setParam(QStringLiteral("M"), module);
        // An invalid date is sent as SQL null, which asks the procedure to remove the lock.
        q.setParam(QStringLiteral("D"), date.isValid() ? QVariant(date) : QVariant());
        q.setParam(QStringLiteral("S"), selgitus);
        try {
            q.execute();
            tr.commit();
            return {};
        } catch (const zq::db::DbError& e) {
            tr.rollback();
            return e.firebirdText();
        }
    }
};

// The finance program (0) lists itself and the modules the company uses, while another program
// lists at most its own row. With KASUTA_PALK = 0, for example, module 2 drops out and {0, 1, 3}
// remain. Leasing alone is enough to keep the warehouse row.
TEST_F(PeriodLocks, RowsAreTheUsedModulesOfTheProgram) {
    struct Case {
        const char* name;
        int ownModule;
        // A piece of a SET clause applied on top of the common starting flags; null keeps those
        // flags.
        const char* companyUpdate;
        QList<int> rows;
    } cases[] = {
        {"finance, every module used", 0, nullptr, {0, 1, 2, 3}},
        {"finance, no payroll", 0, "KASUTA_PALK = 0", {0, 1, 3}},
        {"finance, warehouse only through the leasing module",
         0,
         "KASUTA_LADU = 0, KASUTA_LIISINGUT = 1, KASUTA_PALK = 0, KASUTA_POHIVARA = 0",
         {0, 1}},
        {"warehouse program", 1, nullptr, {1}},
        {"warehouse program, no warehouse", 1, "KASUTA_LADU = 0", {}},
        {"fixed-assets program", 3, nullptr, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the flags are reset each time. Otherwise
        // KASUTA_LIISINGUT = 1 from the leasing case would still hold in "warehouse program, no
        // warehouse" and bring row 1 back.
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE FIRMAD SET KASUTA_LADU = 1, KASUTA_PALK = 1, "
                                    "KASUTA_POHIVARA = 1, KASUTA_LIISINGUT = 0 WHERE FIR_KOOD = 'DEMO'")});
        if (c.companyUpdate)
            execAsOwner(sysCentral,
                        {QStringLiteral("UPDATE FIRMAD SET ") + QString::fromLatin1(c.companyUpdate) +
                         QStringLiteral(" WHERE FIR_KOOD = 'DEMO'")});
        // The company is not reopened here, so the rows have to follow FIRMAD as it stands when
        // the data object is made.
        TFirPerLukustData data(*dm, c.ownModule);
        EXPECT_EQ(modules(data), c.rows);
        // The finance lock is known also where its row is not shown.
        EXPECT_EQ(data.MainLockDate, QDate(2025, 12, 31));
    }
}

TEST_F(PeriodLocks, AModuleLockMayNotEndBeforeTheFinanceLock) {
    struct Case {
        const char* name;
        int ownModule;
        int module;
        QDate date;
        QString error;
    } cases[] = {
        {"equal to the finance lock", 0, 1, QDate(2025, 12, 31), {}},
        {"a day before it", 0, 1, QDate(2025, 12, 30),
         QStringLiteral("Põhimoodul on juba lukus kuni '31.12.2025'")},
        {"later", 0, 3, QDate(2026, 3, 31), {}},
        {"warehouse program, equal", 1, 1, QDate(2025, 12, 31), {}},
        {"warehouse program, a day before", 1, 1, QDate(2025, 12, 30),
         QStringLiteral("Põhimoodul on juba lukus kuni '31.12.2025'")},
        {"fixed-assets program, a day before", 3, 3, QDate(2025, 12, 30),
         QStringLiteral("Põhimoodul on juba lukus kuni '31.12.2025'")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with unlocked modules. A lock of 31.12.2025 left by the first case
        // would turn 30.12.2025 into a backward move as well, and a second rule would come into
        // play.
        execAsOwner(sysCentral, {QStringLiteral("DELETE FROM FIR_LUKK WHERE MOODULI_ID <> 0")});
        TFirPerLukustData data(*dm, c.ownModule);
        EXPECT_EQ(setAndPost(data, c.module, c.date), c.error);
        EXPECT_EQ(stored(c.module), c.error.isEmpty() ? c.date : QDate());
        // After this refusal the field is empty again, unlike a refusal for a missing explanation,
        // which keeps the entered date in the row.
        if (!c.error.isEmpty()) {
            EXPECT_EQ(data.quFirLukk().fieldByName(QStringLiteral("LUKUS_KUNI")).asDate(), QDate());
        }
        data.Cancel();
    }
    // The database refuses the same date for anyone who calls it directly.
    EXPECT_TRUE(callProcedure(1, QDate(2025, 12, 30)).contains(QStringLiteral("on lukustatud")));
}

// The finance lock may reach the earliest module lock but not pass it, and a used module with no
// lock blocks it altogether.
TEST_F(PeriodLocks, TheFinanceLockWaitsForEveryModuleLock) {
    TFirPerLukustData data(*dm, 0);
    const QString refused = QStringLiteral("Lisamoodulid tuleb lukustada enne põhimoodulit");
    // Modules without a lock stop every finance date.
    EXPECT_EQ(setAndPost(data, 0, QDate(2026, 1, 31)), refused);
    EXPECT_TRUE(callProcedure(0, QDate(2026, 1, 31)).contains(refused));
    EXPECT_EQ(stored(0), QDate(2025, 12, 31));

    // Module 1 gets 30.06 and module 2 gets 31.03, yet finance at 31.03 is still refused until
    // module 3 has a date too.
    EXPECT_EQ(setAndPost(data, 1, QDate(2026, 6, 30)), QString());
    EXPECT_EQ(setAndPost(data, 2, QDate(2026, 3, 31)), QString());
    EXPECT_EQ(setAndPost(data, 0, QDate(2026, 3, 31)), refused); // the fixed assets still have none
    EXPECT_EQ(setAndPost(data, 3, QDate(2026, 4, 30)), QString());
    // Both values must be current after the saves without reopening the data object. The earliest
    // of 30.06, 31.03 and 30.04 is 31.03, which becomes the limit for finance.
    EXPECT_EQ(data.SubModuleCount, 3);
    EXPECT_EQ(data.MinSubLockDate, QDate(2026, 3, 31));
    struct Case {
        QDate date;
        QString error;
    } cases[] = {
        {QDate(2026, 4, 1), refused}, {QDate(2026, 3, 31), {}}, // up to the earliest module lock
    };
    // The refused date is tried first, so the final stored value also shows that the refusal left
    // nothing in the way of the next save.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(setAndPost(data, 0, c.date), c.error);
    }
    EXPECT_EQ(stored(0), QDate(2026, 3, 31));
    // The data object's own copy of the finance lock moves with the save, as later module dates
    // are checked against it.
    EXPECT_EQ(data.MainLockDate, QDate(2026, 3, 31));
    data.Cancel();
    EXPECT_TRUE(callProcedure(0, QDate(2026, 4, 1)).contains(refused));
}

// The window over the rows, counting the times it is sent to SELGITUS.
class CountingView : public zq::ledger::TFirPerLukustView {
public:
    // Counts the call instead of moving any focus, so the test needs no window.
    void FocusSelgitus() override { ++focused; }
    int focused = 0;
};

// The lock starts at 30.06.2026. Two tries at 31.03 are refused, the third is saved with an
// explanation, and 30.09 is then a forward move from the saved 31.03. The dates all lie after the
// finance lock, so only the explanation rule decides.
TEST_F(PeriodLocks, MovingALockBackNeedsAnExplanation) {
    storeLock(1, QDate(2026, 6, 30));
    // Declared before the data object, which keeps a pointer to it, so that the view is destroyed
    // last.
    CountingView view;
    TFirPerLukustData data(*dm, 0, &view);
    const QString refused = QStringLiteral("Lukukuupäeva tagasisuunas nihutamisel on vajalik selgitus");
    struct Case {
        const char* name;
        QDate date;
        QString selgitus;
        QString error;
    } cases[] = {
        {"back without an explanation", QDate(2026, 3, 31), {}, refused},
        {"back with blanks only", QDate(2026, 3, 31), QStringLiteral("   "), refused},
        {"back with an explanation", QDate(2026, 3, 31), QStringLiteral("Arve parandus"), {}},
        {"forward needs none", QDate(2026, 9, 30), QString(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(setAndPost(data, 1, c.date, c.selgitus), c.error);
        if (!c.error.isEmpty()) {
            // The row stays in edit mode with the user's date.
            EXPECT_TRUE(data.quFirLukk().isEditing());
            // Drops the refused edit before the next case moves the cursor to look for its row.
            data.quFirLukk().cancel();
        }
    }
    // One call for each of the two refused cases and none for the two that were saved.
    EXPECT_EQ(view.focused, 2);
    EXPECT_EQ(stored(1), QDate(2026, 9, 30));
    data.Cancel();
    // The database asks the same of a direct call, and of removing a lock.
    EXPECT_TRUE(callProcedure(1, QDate(2026, 1, 31)).contains(refused));
    // Removing a lock counts as moving it back, so a null date needs an explanation too.
    EXPECT_TRUE(callProcedure(1, QDate()).contains(refused));
    EXPECT_EQ(callProcedure(1, QDate(2026, 1, 31), QStringLiteral("Inventuur")), QString());
    EXPECT_EQ(stored(1), QDate(2026, 1, 31));
}

TEST_F(PeriodLocks, TypedDatesAreCompletedAndATypedLaterDateClearsTheExplanation) {
    // The row starts with an explanation so that its clearing can be seen.
    execAsOwner(sysCentral,
                {QStringLiteral("INSERT INTO FIR_LUKK (FIR_KOOD, MOODULI_ID, LUKUS_KUNI, SELGITUS) "
                                "VALUES ('DEMO', 3, '2026-03-31', 'vana selgitus')")});
    TFirPerLukustData data(*dm, 0);
    ASSERT_TRUE(gotoModule(data, 3));
    // These refer to the fields of the current row, so the cursor must stay on module 3 until the
    // post.
    auto& lukus = data.quFirLukk().fieldByName(QStringLiteral("LUKUS_KUNI"));
    auto& selgitus = data.quFirLukk().fieldByName(QStringLiteral("SELGITUS"));
    data.quFirLukk().edit();
    // Not a date, and no text at all: nothing is taken (a lock is never removed here).
    for (const QString& text : {QStringLiteral("31.02.2026"), QString()}) {
        // 31 February is no real day. The refused text must leave the earlier date in the field,
        // not an empty one.
        EXPECT_THROW(lukus.setText(text), EZQError) << text.toStdString();
        EXPECT_EQ(lukus.asDate(), QDate(2026, 3, 31));
    }
    // Slashes and a one-digit month are accepted: this reads as 30.04.2026, which is later than
    // 31.03.2026 and therefore clears the old explanation.
    lukus.setText(QStringLiteral("30/4/2026"));
    EXPECT_EQ(lukus.asDate(), QDate(2026, 4, 30));
    EXPECT_TRUE(selgitus.isNull() || selgitus.asString().isEmpty());
    data.quFirLukk().post();
    EXPECT_EQ(stored(3), QDate(2026, 4, 30));
    data.Cancel();
}

// A post is committed at once, so Cancel() can drop just the edit still open. Ok() saves the open
// edit first and then reloads the lock cache.
TEST_F(PeriodLocks, CancelAfterASaveKeepsTheSavedRowAndOkReloadsTheChecks) {
    {
        TFirPerLukustData data(*dm, 0);
        EXPECT_EQ(setAndPost(data, 1, QDate(2026, 1, 31)), QString());
        // Saved and committed at once: another connection sees it.
        EXPECT_EQ(stored(1), QDate(2026, 1, 31));
        ASSERT_TRUE(gotoModule(data, 3));
        data.SetLockDate(QDate(2026, 2, 28)); // left unsaved
        data.Cancel();
        // Cancel() also ends the transaction of the rows, so nothing is held open afterwards.
        EXPECT_FALSE(data.trFirLukk().isActive());
    }
    EXPECT_EQ(stored(1), QDate(2026, 1, 31));
    EXPECT_EQ(stored(3), QDate());
    // The checks go by the cache, which only OK reloads.
    EXPECT_TRUE(dm->periodLocks().IsPeriodOpen(ModuleId::Warehouse, false, QDate(2026, 1, 15)));
    {
        TFirPerLukustData data(*dm, 0);
        ASSERT_TRUE(gotoModule(data, 3));
        // Starts the edit by itself and leaves it unposted; saving it is left to Ok().
        data.SetLockDate(QDate(2026, 2, 28));
        data.Ok();
    }
    EXPECT_EQ(stored(3), QDate(2026, 2, 28));
    // The lock date itself is closed and the following day is open: with a lock at 31.01.2026,
    // 31.01 is refused and 01.02 allowed. This warehouse lock was saved in the first block and
    // takes effect only now.
    EXPECT_FALSE(dm->periodLocks().IsPeriodOpen(ModuleId::Warehouse, false, QDate(2026, 1, 31)));
    EXPECT_TRUE(dm->periodLocks().IsPeriodOpen(ModuleId::Warehouse, false, QDate(2026, 2, 1)));
    EXPECT_FALSE(dm->periodLocks().IsPeriodOpen(ModuleId::FixedAssets, false, QDate(2026, 2, 28)));
}

// A reload that fails after OK leaves every check refusing, and says so.
TEST_F(PeriodLocks, AFailedReloadAfterOkFailsClosed) {
    // The lock cache cannot be read (a new connection sees the revoke);
    // the dialog's own rows still can.
    execAsOwner(sysCentral,
                {QStringLiteral("REVOKE EXECUTE ON PROCEDURE FIR_MOODUL_LUKUS_KUNI FROM ROLE REZUZO")});
    openDemo();
    // All three modules are locked until 30.06.2026, so that the finance date 31.01.2026 used
    // below stays within the earliest module lock. They are written as the owner because the
    // program would refuse them in this state.
    for (int module = 1; module <= 3; ++module)
        storeLock(module, QDate(2026, 6, 30));
    TFirPerLukustData data(*dm, 0);
    // With no cache a module's lock is refused (its check needs the finance lock) ...
    EXPECT_EQ(setAndPost(data, 1, QDate(2026, 9, 30)), QStringLiteral("(silently refused)"));
    // The refused row is still being edited, so it is given up before moving to the finance row.
    data.quFirLukk().cancel();
    // ... the finance lock is saved, and OK reports that the checks stay closed.
    EXPECT_EQ(setAndPost(data, 0, QDate(2026, 1, 31)), QString());
    // Caught by hand so that the message can be checked too; the failure line covers an Ok() that
    // returns normally.
    try {
        data.Ok();
        ADD_FAILURE() << "a failed reload was taken for success";
    } catch (const EZQError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Perioodide lukustuse kuupäevi ei õnnestunud")));
    }
    // The error concerns just the reload: the finance date saved before it stays in the database.
    EXPECT_EQ(stored(0), QDate(2026, 1, 31));
    EXPECT_EQ(stored(1), QDate(2026, 6, 30));
    // 01.01.2030 lies after both stored locks, so a loaded cache would call it open. The refusal
    // shows that a missing cache counts as closed.
    EXPECT_FALSE(dm->periodLocks().IsPeriodOpen(ModuleId::Finance, false, QDate(2030, 1, 1)));
    EXPECT_FALSE(dm->periodLocks().IsPeriodOpen(ModuleId::Warehouse, false, QDate(2030, 1, 1)));
}

// A web-shop company (the demo is one) recalculates its stock balances
// after a warehouse lock, at the lock's date; when that fails the lock is
// undone and the rows read again.
TEST_F(PeriodLocks, AWarehouseLockRecalculatesTheStockBalances) {
    openDemo();
    // Without this flag no recalculation is due, and the checks below would prove nothing about
    // it.
    ASSERT_TRUE(dm->Flags().UsesWebShop);
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    TFirPerLukustData data(*dm, 0);
    EXPECT_EQ(setAndPost(data, 1, QDate(2026, 12, 31)), QString());
    EXPECT_EQ(stored(1), QDate(2026, 12, 31));
    // The balances are in the company's own database, not the central one, and carry the lock date
    // as their KUUPAEV.
    EXPECT_GT(selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM STOCK_BALANCE "
                                                     "WHERE KUUPAEV = '2026-12-31'"))
                  .toInt(),
              0);
    EXPECT_TRUE(dialogs.Messages().empty());
    data.Cancel();
}

TEST_F(PeriodLocks, AFailedRecalculationAfterAWarehouseLockUndoesIt) {
    // The recalculation is refused by the database.
    execAsOwner(sysFirma,
                {QStringLiteral("REVOKE EXECUTE ON PROCEDURE CALC_STOCK_BALANCE FROM ROLE REZUZO")});
    openDemo();
    ASSERT_TRUE(dm->Flags().UsesWebShop);
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    TFirPerLukustData data(*dm, 0);
    // The save itself reports no error. The failed recalculation follows it and is told to the
    // user in a message, which is why the result is empty although the lock is gone.
    EXPECT_EQ(setAndPost(data, 1, QDate(2026, 1, 31)), QString());
    EXPECT_EQ(stored(1), QDate());
    // The rows were read again, so the cursor has to be placed anew before the field is looked at.
    ASSERT_TRUE(gotoModule(data, 1));
    EXPECT_EQ(data.quFirLukk().fieldByName(QStringLiteral("LUKUS_KUNI")).asDate(), QDate());
    // Stops the test here if there is no message, since front() needs at least one.
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages().front().startsWith(QStringLiteral("VIGA:")));
    // Other modules have no such hook.
    EXPECT_EQ(setAndPost(data, 3, QDate(2026, 1, 31)), QString());
    // The right is still revoked, so this save shows that a fixed-assets lock does not depend on
    // the recalculation.
    EXPECT_EQ(stored(3), QDate(2026, 1, 31));
    data.Cancel();
}

// The refusal comes when the edit starts, not at the save. SilentAbort goes with a message already
// shown, so the two attempts, edit() and SetLockDate(), leave two messages.
TEST_F(PeriodLocks, AUserWithoutTheRightCannotStartAnEdit) {
    addUser(QStringLiteral("PILLE"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"));
    login(QStringLiteral("pille"));
    // The new login has to open the company itself before the data object can work on it.
    dm->OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    TFirPerLukustData data(*dm, 0);
    ASSERT_TRUE(gotoModule(data, 1));
    EXPECT_THROW(data.quFirLukk().edit(), zq::db::SilentAbort);
    EXPECT_FALSE(data.quFirLukk().isEditing());
    EXPECT_THROW(data.SetLockDate(QDate(2026, 1, 31)), zq::db::SilentAbort);
    EXPECT_EQ(dialogs.Messages(), (QStringList{QStringLiteral("Kasutajaõigused puuduvad!"),
                                               QStringLiteral("Kasutajaõigused puuduvad!")}));
    EXPECT_EQ(stored(1), QDate());
}

TEST_F(PeriodLocks, ModuleNamesFollowTheCompanysModules) {
    // Both flags are set before the company is reopened, so the names are asked for with the new
    // modules in use.
    execAsOwner(sysCentral, {QStringLiteral("UPDATE FIRMAD SET KASUTA_JUHT = 1, KASUTA_LIISINGUT = 1 "
                                            "WHERE FIR_KOOD = 'DEMO'")});
    openDemo();
    TFirPerLukustData data(*dm, 0);
    EXPECT_EQ(data.ModuleName(0), QStringLiteral("ZIVOZEV"));
    // Modules that share the warehouse lock are joined into one name: the two flags set above add
    // Juht and Liising to Ladu.
    EXPECT_EQ(data.ModuleName(1), QStringLiteral("Ladu, Juht, Liising"));
    EXPECT_EQ(data.ModuleName(2), QStringLiteral("Palk"));
    EXPECT_EQ(data.ModuleName(3), QStringLiteral("Põhivara"));
    // An unknown number falls back to its digits, and a null value gives an empty name.
    EXPECT_EQ(data.ModuleName(7), QStringLiteral("7"));
    EXPECT_EQ(data.ModuleName(QVariant()), QString());
    // New rows cannot be made.
    EXPECT_THROW(data.quFirLukk().append(), zq::db::SilentAbort);
    data.Cancel();
}

// The dialog: a date typed into the grid and one picked from the calendar,
// then OK.
TEST_F(PeriodLocks, TheDialogEditsLocksInItsGrid) {
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    QDate calendarStart;
    // The date works both ways: it comes in as the day the calendar opens on and goes out as the
    // picked day, and true means a day was picked. The captured variable must outlive the hook's
    // use by the dialog.
    mainDataHost.showCalendar = [&calendarStart](QDate& date) {
        calendarStart = date;
        date = QDate(2026, 5, 31);
        return true;
    };
    // The dialog deletes itself when it closes, so the test must not delete it. QPointer turns
    // null at that moment, which is how the end of the dialog is checked.
    QPointer<zq::autopost::TfmFirPerLukust> dialog = new zq::autopost::TfmFirPerLukust(*dm, 0);
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Perioodide lukustamine"));
    auto* grid = child<QTableView>(*dialog, QStringLiteral("DBGrid1"));
    auto* model = qobject_cast<zq::db::DataSetModel*>(grid->model());
    ASSERT_NE(model, nullptr);
    // The four rows are modules 0 to 3 in order, so in this test a row index equals the module
    // number.
    ASSERT_EQ(model->rowCount(), 4);
    QStringList headers;
    for (int c = 0; c < model->columnCount(); ++c)
        headers << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers,
              (QStringList{QStringLiteral("Moodul"), QStringLiteral("LukusKuni"), QStringLiteral("Selgitus"),
                           QStringLiteral("Lukustaja"), QStringLiteral("LukustamAeg")}));
    EXPECT_EQ(model->index(1, 0).data().toString(), QStringLiteral("Ladu"));
    // Typed into the warehouse row, saved by moving to the next row.
    ASSERT_TRUE(model->setData(model->index(1, 1), QStringLiteral("31.01.2026")));
    // Leaving the row posts it, and the new current row is the fixed-assets one that the calendar
    // button then edits.
    grid->setCurrentIndex(model->index(3, 1));
    EXPECT_EQ(stored(1), QDate(2026, 1, 31));
    // Column 3, Lukustaja, is filled in by the save and can be read without reopening the dialog.
    EXPECT_EQ(model->index(1, 3).data().toString(), QStringLiteral("DEMO"));
    // The fixed-assets row has no lock: the calendar starts at the end of last month.
    dialog->DBGrid1EditButtonClick();
    const QDate today = QDate::currentDate();
    // One day before the first of this month: on 15.03.2026 that is 01.03 less a day, 28.02.2026.
    // In January it falls in the previous year.
    EXPECT_EQ(calendarStart, QDate(today.year(), today.month(), 1).addDays(-1));
    // The picked date has not been posted by a row change, so OK has to save it as well as close
    // the dialog.
    QTest::mouseClick(child<QPushButton>(*dialog, QStringLiteral("btOk")), Qt::LeftButton);
    // Deferred deletes normally wait for the event loop, which is not running here, so they are
    // delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull()); // it freed itself
    EXPECT_EQ(stored(3), QDate(2026, 5, 31));
    EXPECT_FALSE(dm->periodLocks().IsPeriodOpen(ModuleId::FixedAssets, false, QDate(2026, 5, 31)));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'|').toStdString();
}

} // namespace
