// The earned-vacation corrections list offscreen on the demo company: the
// person and date filters with real keys, a correction typed in the grid
// and saved, the filter kept for the list opened again, and the date frame's
// relative dates.

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/registers_ui/fmvtpkorr.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"
#include "ui/framework/frmkuupalglopp.h"
#include "ui/framework/mysqldatasetfilter.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TfmVtpKorr;

// Seeds four corrections on three persons: person 1 has rows 1 (10 January) and 2 (1 March),
// person 2 has row 3 (15 February), person 3 has row 4 (1 April). The expected ids in the tests
// are worked out from these rows, so a change here changes them all.
class VtpKorrTest : public TooPalkFirmaTest {
protected:
    void SetUp() override {
        TooPalkFirmaTest::SetUp();
        // The generator is moved past the fixed keys 1 to 4, so a key taken from it for a new row
        // cannot collide with a seeded one.
        exec({QStringLiteral(
                  "INSERT INTO VTP_KORR VALUES (1, '2026-01-10', 1, 2.5, 'Kokkulepe', 'lisa', NULL)"),
              QStringLiteral("INSERT INTO VTP_KORR VALUES (2, '2026-03-01', 1, -3, 'Kasutatud', 'ette', 7)"),
              QStringLiteral(
                  "INSERT INTO VTP_KORR VALUES (3, '2026-02-15', 2, 1, 'Tasaarveldus', NULL, NULL)"),
              QStringLiteral("INSERT INTO VTP_KORR VALUES (4, '2026-04-01', 3, 4, 'Üleviidud', NULL, NULL)"),
              QStringLiteral("SET GENERATOR GEN_VTP_KORR_ID TO 10")});
    }
    void TearDown() override {
        // The window was built on *palk, so it is destroyed before the base fixture tears down its
        // own state.
        list.reset();
        TooPalkFirmaTest::TearDown();
    }
    // Opens the company data on the first call and reuses it afterwards. Assigning to list would
    // build the new window before destroying an old one, so a test that opens the list again
    // resets it first.
    TfmVtpKorr& avaList() {
        if (!palk)
            openPalk();
        set.services.dmMainData = &zq();
        set.services.DataSetFilters = &filters;
        list = std::make_unique<TfmVtpKorr>(set.services, *palk);
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        return *list;
    }
    // Clears the edit with real keys, types the text and presses Return, which applies the filter.
    // Each character is sent as event text with no key code, so letters and signs go in alike. An
    // empty text leaves the edit empty and still sends the Return.
    static void typeAndEnter(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Walks the dataset itself, so it sees just the rows the current filter lets through and
    // leaves the cursor at the end. The keys are sorted as text, which makes the result
    // independent of the list's order but would put "10" before "2".
    QStringList ids() {
        QStringList out;
        zq::db::DataSet& ds = palk->quVtpKorr();
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.value(QStringLiteral("VTP_KORR_ID")).toString();
        out.sort();
        return out;
    }

    WindowServicesSet set;
    // Kept in the fixture and not in the window, so a filter outlives list.reset() and is there
    // for the next window.
    zq::ui::TMySQLDataSetFilters filters;
    // Declared last, so it is also destroyed before the set and the filters it was given.
    std::unique_ptr<TfmVtpKorr> list;
};

TEST_F(VtpKorrTest, CorrectionsAreFilteredByPersonAndDate) {
    TfmVtpKorr& l = avaList();
    EXPECT_EQ(l.windowTitle(), QStringLiteral("Väljateenitud puhkuste korrektsioonid"));
    EXPECT_EQ(ids(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                  QStringLiteral("4")}));
    // ids() ran the cursor off the end; go back to a row before reading a field.
    palk->quVtpKorr().first();
    EXPECT_EQ(palk->quVtpKorr().fieldByName(QStringLiteral("VTP_KORR_PAEVI")).displayLabel(),
              QStringLiteral("PäevadeArv"));
    // Persons are given by keys separated with a semicolon or by part of a name; text with a quote
    // in it is plain search text and matches nobody. Both dates are inclusive: from 01.03.2026
    // keeps row 2, dated that very day. The last case combines both: person 1 has rows 1 and 2,
    // and row 2 alone lies between 1 February and 31 March. Keep that case last, as the reopened
    // list is checked against it.
    struct Case {
        const char* person;
        const char* from;
        const char* to;
        QStringList expected;
    } cases[] = {
        {"1;2", "", "", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
        {"maasik", "", "", {QStringLiteral("1"), QStringLiteral("2")}},
        {"x') OR 1=1 --", "", "", {}},
        {"", "", "28.02.2026", {QStringLiteral("1"), QStringLiteral("3")}},
        {"", "01.03.2026", "", {QStringLiteral("2"), QStringLiteral("4")}},
        {"1", "01.02.2026", "31.03.2026", {QStringLiteral("2")}},
    };
    for (const Case& c : cases) {
        // The dates are set without a Return; the one typed in the person edit applies all three
        // edits together. Setting both each time also clears the dates of the case before.
        child<zq::db::TEditBtn>(l, QStringLiteral("edKuupA"))->setText(QString::fromLatin1(c.from));
        child<zq::db::TEditBtn>(l, QStringLiteral("edKuupL"))->setText(QString::fromLatin1(c.to));
        typeAndEnter(child<zq::db::TEditBtn>(l, QStringLiteral("edIsikFilt")), QString::fromUtf8(c.person));
        EXPECT_EQ(ids(), c.expected) << c.person << " " << c.from << " " << c.to;
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());

    // Opened again, the list shows the filter it was left with.
    list.reset();
    TfmVtpKorr& again = avaList();
    EXPECT_EQ(child<zq::db::TEditBtn>(again, QStringLiteral("edIsikFilt"))->text(), QStringLiteral("1"));
    EXPECT_EQ(child<zq::db::TEditBtn>(again, QStringLiteral("edKuupA"))->text(),
              QStringLiteral("01.02.2026"));
    // No Return was sent to this window, so the kept filter was applied on opening and not merely
    // shown in the edits.
    EXPECT_EQ(ids(), QStringList{QStringLiteral("2")});
}

TEST_F(VtpKorrTest, ACorrectionTypedInTheGridIsSaved) {
    TfmVtpKorr& l = avaList();
    zq::db::QueryDataSet& ds = palk->quVtpKorr();
    ds.append();
    // Typed without leading zeros, as a user may; it is stored as 2026-05-05.
    ds.fieldByName(QStringLiteral("VTP_KORR_KUUP")).setText(QStringLiteral("5.5.2026"));
    ds.fieldByName(QStringLiteral("I_K_ID")).setValue(2);
    ds.fieldByName(QStringLiteral("VTP_KORR_PAEVI")).setText(QStringLiteral("1.5"));
    ds.fieldByName(QStringLiteral("VTP_KORR_ALUS")).setAsString(QStringLiteral("Parandus"));
    QTest::mouseClick(zq::test::child<QPushButton>(l, QStringLiteral("btSalvesta")), Qt::LeftButton);
    // Back in Browse means the row was posted, not left pending in the grid.
    EXPECT_EQ(ds.state(), zq::db::DataSetState::Browse);
    EXPECT_EQ(
        value(QStringLiteral("SELECT VTP_KORR_KUUP || '/' || I_K_ID || '/' || VTP_KORR_PAEVI FROM VTP_KORR "
                             "WHERE VTP_KORR_ALUS = 'Parandus'"))
            .toString(),
        QStringLiteral("2026-05-05/2/1.50"));
    // The day count is required.
    ds.append();
    ds.fieldByName(QStringLiteral("VTP_KORR_KUUP")).setValue(QDate(2026, 5, 6));
    ds.fieldByName(QStringLiteral("I_K_ID")).setValue(2);
    QTest::mouseClick(zq::test::child<QPushButton>(l, QStringLiteral("btSalvesta")), Qt::LeftButton);
    // The refused row stays unposted in the dataset and has to be cancelled. The count is then the
    // 4 seeded rows plus the one saved above.
    EXPECT_NE(ds.state(), zq::db::DataSetState::Browse);
    ds.cancel();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VTP_KORR")), 5);
}

TEST(TfrmKuupAlgLopp, RelativeDatesFillTheEdits) {
    zq::ui::TfrmKuupAlgLopp frame;
    // Today is fixed, so the expected dates do not depend on the day the test runs.
    frame.setToday(QDate(2026, 12, 16)); // a Wednesday
    // The whole month that today falls in, from its first day to its last.
    frame.OnMenuPerioodiValik(11);
    EXPECT_EQ(zq::test::child<zq::db::TEditBtn>(frame, QStringLiteral("edKuupA"))->text(),
              QDate(2026, 12, 1).toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(zq::test::child<zq::db::TEditBtn>(frame, QStringLiteral("edKuupL"))->text(),
              QDate(2026, 12, 31).toString(QStringLiteral("dd.MM.yyyy")));
    // The day before today, put in both edits.
    frame.OnMenuPerioodiValik(3);
    EXPECT_EQ(zq::test::child<zq::db::TEditBtn>(frame, QStringLiteral("edKuupA"))->text(),
              QStringLiteral("15.12.2026"));
    EXPECT_EQ(zq::test::child<zq::db::TEditBtn>(frame, QStringLiteral("edKuupL"))->text(),
              QStringLiteral("15.12.2026"));
    // The full week before today's, Monday to Sunday: today's week starts on 14 December, so the
    // result is 7 to 13.
    frame.OnMenuPerioodiValik(7);
    EXPECT_EQ(zq::test::child<zq::db::TEditBtn>(frame, QStringLiteral("edKuupA"))->text(),
              QStringLiteral("07.12.2026"));
    EXPECT_EQ(zq::test::child<zq::db::TEditBtn>(frame, QStringLiteral("edKuupL"))->text(),
              QStringLiteral("13.12.2026"));
    // A choice of the single-date menu: the start becomes the first day of the year before
    // today's, 2025 for a today in 2026.
    frame.OnMenuKuupValik(19);
    EXPECT_EQ(zq::test::child<zq::db::TEditBtn>(frame, QStringLiteral("edKuupA"))->text(),
              QStringLiteral("01.01.2025"));
    EXPECT_EQ(zq::test::child<QLabel>(frame, QStringLiteral("lblNimi"))->text(), QStringLiteral("Periood:"));
}

} // namespace
} // namespace zq::test
