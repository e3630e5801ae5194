// "Dokumendid" / "Laodokument" / "Ava" of the warehouse program: the one
// stock-document search list as a child window or a window of its own by
// the preferences, shown again while its kind matches and made anew when
// the preference changed; and the deletion of a stock document by its id,
// which a locked period stops unless the caller leaves the check out.
#include "core/util/inifile.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "shell/common/main_client_area.h"
#include "tests/support/child_widget.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"
#include "warehouse/sales_ui/fmotsildoklist.h"
#include "warehouse/shell/laodokument_commands.h"

#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

namespace zq::test {
namespace {

// Gives the program a preferences file of its own in a temporary folder, so a test can switch a
// preference between two clicks without touching the user's settings.
class LDokSearchMenu : public LDokProgramTest {
protected:
    // Must come before the first preference(), since the path of the ini file is set here.
    TfmMainLadu& opened() {
        TfmMainLadu& w = companyOpen();
        w.setWindowServices(&set.services);
        ini = prefs.filePath(QStringLiteral("zqini.ini"));
        zq->setPreferences(std::make_shared<zq::ledger::TZQIniPreferences>(ini));
        return w;
    }
    // The preferences are taken away before the base class ends the program, so nothing goes on
    // using a file whose folder disappears with this fixture.
    void TearDown() override {
        if (zq)
            zq->setPreferences(nullptr);
        LDokProgramTest::TearDown();
    }
    // Writes to the file directly, past the preferences object. The next click on Ava must see the
    // change without being told of it.
    void preference(const char* key, bool on) {
        zq::util::TUTF8IniFile(ini).WriteString(QStringLiteral("PREFERENCES"), QLatin1String(key),
                                                on ? QStringLiteral("true") : QStringLiteral("false"));
    }
    int headState(int id) {
        return selectAsOwner(sysFirma,
                             QStringLiteral("SELECT STATE FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
                             {{QStringLiteral("ID"), id}})
            .toInt();
    }
    QTemporaryDir prefs;
    QString ini;
};

TEST_F(LDokSearchMenu, AvaKeepsTheListOfTheWantedKind) {
    TfmMainLadu& w = opened();
    // Each round wants another kind than the one before, so its first click has to make a new list
    // and its second has to keep it.
    const struct {
        bool mdi, onTop;
        bool inClientArea;
    } kinds[] = {{true, false, true}, {false, false, false}, {false, true, false}};
    for (const auto& k : kinds) {
        preference("cbAvaLDokAsMDI", k.mdi);
        preference("cbAvaLDokOnTop", k.onTop);
        w.LaodokumentCommands().Ava3Click();
        QPointer<zq::sales::TfmOtsiLDokList> first = w.LaodokumentCommands().LDokSearchWindow();
        ASSERT_TRUE(first);
        EXPECT_EQ(qobject_cast<QMdiSubWindow*>(first->parentWidget()) != nullptr, k.inClientArea);
        EXPECT_EQ(first->StaysOnTop(), k.onTop);
        // The title is the same for each kind of window.
        EXPECT_EQ(first->windowTitle(), QStringLiteral("Otsi laodokument"));
        w.LaodokumentCommands().Ava3Click();
        EXPECT_EQ(w.LaodokumentCommands().LDokSearchWindow(), first.data())
            << "a second Ava shows the same list";
    }
    // The preference changed: the list of the other kind goes first.
    QPointer<zq::sales::TfmOtsiLDokList> last = w.LaodokumentCommands().LDokSearchWindow();
    preference("cbAvaLDokOnTop", false);
    preference("cbAvaLDokAsMDI", true);
    w.LaodokumentCommands().Ava3Click();
    // A window given to deleteLater() goes only when its deferred deletion is delivered. No event
    // loop runs here, so the test delivers it, and the QPointer then turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(last);
    ASSERT_NE(w.LaodokumentCommands().LDokSearchWindow(), nullptr);
    // Closed by the user, the main window forgets it.
    w.LaodokumentCommands().LDokSearchWindow()->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.LaodokumentCommands().LDokSearchWindow(), nullptr);
}

// The document's date, 15 January, lies inside the period locked up to 31 January. Its STATE
// starts as 5, so an untouched head can be told from a deleted one.
TEST_F(LDokSearchMenu, ALockedPeriodStopsTheDeletionUnlessLeftUnchecked) {
    TfmMainLadu& w = opened();
    execAsOwner(sysFirma, {QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, "
                                          "TEH_LIIK_KOOD, VERSIOON, STATE, DOK_KUUP, VAL_KOOD, SIHT_LADU) "
                                          "VALUES (950, 77, 'SL', 'SL', 1, 5, '2026-01-15', 'EUR', 1)")});
    execAsOwner(sysCentral, {QStringLiteral("INSERT INTO FIR_LUKK (FIR_KOOD, MOODULI_ID, LUKUS_KUNI) "
                                            "VALUES ('DEMO', 1, DATE '2026-01-31')")});
    // The lock was written to the database after the program had started, so the locks have to be
    // read again before it counts.
    ASSERT_TRUE(zq->periodLocks().LoadModuleLocks());
    EXPECT_THROW(w.LaodokumentCommands().DeleteLDok(950, true), zq::util::EZQError);
    EXPECT_EQ(headState(950), 5) << "nothing deleted";
    // The id 0 and an unknown id are answered with false and no exception, even with the period
    // check on.
    EXPECT_FALSE(w.LaodokumentCommands().DeleteLDok(0, true));
    EXPECT_FALSE(w.LaodokumentCommands().DeleteLDok(987654, true)) << "an unknown document";
    // The same document and the same lock as in the refused call: only the second argument
    // differs.
    EXPECT_TRUE(w.LaodokumentCommands().DeleteLDok(950, false));
    // Counts the rows that are not in STATE 2, so the deletion may either mark the head with 2 or
    // remove it.
    EXPECT_TRUE(selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE "
                                                       "L_DOK_HEAD_ID = 950 AND STATE <> 2"))
                    .toInt() == 0);
}

} // namespace
} // namespace zq::test
