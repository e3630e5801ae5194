// The planned shifts' list offscreen against the demo company: the filter
// bar (kept between openings), the pauses under their shift and the shifts
// inside a suspension drawn struck out.

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/registers_ui/fmtoograafikud.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"
#include "ui/framework/mysqldatasetfilter.h"

#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TfmTooGraafikud;

// Drives the planned shifts' list with two shifts of card 1: 9451, which runs over midnight, and
// 9452, which is tied to a suspension. The tests set the filter bar through filter() and then look
// up shifts by id in palk's dataset, so further shifts of the demo company do not disturb them.
// The window can be destroyed and opened again within a test, since palk and the filter store
// belong to the fixture. One test also follows a change down to the tables and then meets the
// refusal for a confirmed period.
class TooGraafikudTest : public TooPalkFirmaTest {
protected:
    // The number 9451 is used twice, as the key of the suspension and as the key of the night
    // shift. The two are unrelated: it is 9452 whose TL_PEATUMISE_ID points to the suspension,
    // which is therefore inserted first.
    void SetUp() override {
        TooPalkFirmaTest::SetUp();
        // Mari (card 1): a night shift over the 14th and a day shift inside
        // a suspension on the 16th.
        exec({QStringLiteral("INSERT INTO TL_PEATUMISED (TL_PEATUMINE_ID, I_K_ID, TL_PEAT_LIIK_KOOD, "
                             "TL_PEAT_ALGUS, TL_PEAT_LOPP) VALUES (9451, 1, 'PUHKUS', '2026-12-16', "
                             "'2026-12-16')"),
              QStringLiteral("INSERT INTO TOOGRAAFIK (TOOGRAFFIK_ID, I_K_ID, TG_ALGUS, TG_LOPP) VALUES "
                             "(9451, 1, '2026-12-14 22:00', '2026-12-15 06:00')"),
              QStringLiteral(
                  "INSERT INTO TOOGRAAFIK (TOOGRAFFIK_ID, I_K_ID, TG_ALGUS, TG_LOPP, "
                  "TL_PEATUMISE_ID) VALUES (9452, 1, '2026-12-16 08:00', '2026-12-16 16:00', 9451)")});
    }
    void TearDown() override {
        list.reset();
        TooPalkFirmaTest::TearDown();
    }
    // ASSERT works here because the function returns void, but it leaves only this function; the
    // calling test goes on, with list already set.
    void openList() {
        if (!palk)
            openPalk();
        set.services.dmMainData = &zq();
        set.services.DataSetFilters = &filters;
        list = std::make_unique<TfmTooGraafikud>(set.services, *palk);
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    }
    // Replaces the whole filter, as all three fields are set and an empty string clears one. Enter
    // has to come last, since it applies the dates together with the person.
    void filter(const QString& person, const char* from, const char* to) {
        child<zq::db::TEditBtn>(*list, QStringLiteral("edKuupA"))->setText(QString::fromLatin1(from));
        child<zq::db::TEditBtn>(*list, QStringLiteral("edKuupL"))->setText(QString::fromLatin1(to));
        auto* edit = child<zq::db::TEditBtn>(*list, QStringLiteral("edIsikKlassifFilt"));
        edit->setText(person);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
    }
    WindowServicesSet set;
    zq::ui::TMySQLDataSetFilters filters;
    std::unique_ptr<TfmTooGraafikud> list;
};

TEST_F(TooGraafikudTest, TheFilterFindsShiftsByTheDaysTheyTouchAndIsKeptOnReopening) {
    openList();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Töögraafikud"));
    zq::db::QueryDataSet& ds = palk->quTooGraafik();
    struct Case {
        // Digits, ranges and lists are read as card ids, other text as a fragment of the name in
        // any letter case.
        const char* person;
        const char* from;
        const char* to;
        // Whether 9451 must be among the rows found; suspended says the same of 9452. Other rows
        // are not looked at.
        bool night;
        bool suspended;
    } cases[] = {
        // The night shift touches both days.
        {"1", "14.12.2026", "14.12.2026", true, false},
        {"1", "15.12.2026", "15.12.2026", true, false},
        // A start date only is open to the end.
        {"", "16.12.2026", "", false, true},
        {"1..3", "01.12.2026", "31.12.2026", true, true},
        {"12..15", "01.12.2026", "31.12.2026", false, false},
        {"maasik", "", "", true, true},
        // A quote in a name is a text like any other.
        {"O'Brien", "", "", false, false},
    };
    // The night shift ends on the 15th at 06:00, so it is found for that day alone but not from
    // 16.12.2026 on. The range 12..15 finds neither shift, as both are on card 1.
    for (const Case& c : cases) {
        filter(QString::fromUtf8(c.person), c.from, c.to);
        EXPECT_EQ(ds.locate(QStringLiteral("TOOGRAFFIK_ID"), 9451), c.night) << c.person << " " << c.from;
        EXPECT_EQ(ds.locate(QStringLiteral("TOOGRAFFIK_ID"), 9452), c.suspended) << c.person << " " << c.from;
    }
    // Opened again, the list shows the last filter.
    filter(QStringLiteral("1"), "15.12.2026", "");
    // Only the window goes. The reference ds stays valid, because openList does not open palk a
    // second time.
    list.reset();
    openList();
    EXPECT_EQ(child<zq::db::TEditBtn>(*list, QStringLiteral("edIsikKlassifFilt"))->text(),
              QStringLiteral("1"));
    EXPECT_EQ(child<zq::db::TEditBtn>(*list, QStringLiteral("edKuupA"))->text(),
              QStringLiteral("15.12.2026"));
    EXPECT_TRUE(ds.locate(QStringLiteral("TOOGRAFFIK_ID"), 9452));
    EXPECT_FALSE(ds.locate(QStringLiteral("TOOGRAFFIK_ID"), 9450));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(TooGraafikudTest, AShiftInsideASuspensionIsStruckOut) {
    openList();
    // The range has to cover both shifts, as struck can only judge a row that the filter lets
    // through.
    filter(QStringLiteral("1"), "14.12.2026", "16.12.2026");
    zq::db::QueryDataSet& ds = palk->quTooGraafik();
    auto* grid = child<QTableView>(*list, QStringLiteral("DBGrid1"));
    // Tells whether the window strikes out the row of the given shift. The cursor is moved there
    // first, and recNo counts from 1 while model rows count from 0, so the first record is model
    // row 0.
    const auto struck = [&](int id) {
        EXPECT_TRUE(ds.locate(QStringLiteral("TOOGRAFFIK_ID"), id));
        const QModelIndex at = grid->model()->index(ds.recNo() - 1, 0);
        // A new option with the grid's own font for each call, so a strike-out set for one row
        // cannot carry over to the next.
        QStyleOptionViewItem option;
        option.font = grid->font();
        list->styleGridCell(option, at);
        return option.font.strikeOut();
    };
    EXPECT_FALSE(struck(9451));
    EXPECT_TRUE(struck(9452));
    // The cursor still stands on 9452, where the last call of struck left it.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("TL_PEAT_LIIK_KOOD")).asString().trimmed(),
              QStringLiteral("PUHKUS"));
}

// A pause typed under a shift being changed saves the shift first; a shift
// of a confirmed period is refused with the locked-period message.
TEST_F(TooGraafikudTest, APauseSavesItsShiftAndALockedPeriodRefuses) {
    openList();
    filter(QStringLiteral("1"), "14.12.2026", "14.12.2026");
    zq::db::QueryDataSet& ds = palk->quTooGraafik();
    ASSERT_TRUE(ds.locate(QStringLiteral("TOOGRAFFIK_ID"), 9451));
    // The new end time is left unsaved on purpose: the insert of the pause below has to post it.
    ds.edit();
    ds.setValue(QStringLiteral("TG_LOPP"), QDateTime(QDate(2026, 12, 15), QTime(7, 0)));
    zq::db::QueryDataSet& pausid = palk->quTooGrPausid();
    pausid.insert();
    EXPECT_EQ(ds.state(), zq::db::DataSetState::Browse);
    pausid.setValue(QStringLiteral("TG_P_ALGUS"), QDateTime(QDate(2026, 12, 15), QTime(2, 0)));
    pausid.setValue(QStringLiteral("TG_P_LOPP"), QDateTime(QDate(2026, 12, 15), QTime(2, 30)));
    // The shift is already back in Browse, so it is the pause still being typed that keeps the
    // button enabled.
    EXPECT_TRUE(child<QPushButton>(*list, QStringLiteral("btSalvesta"))->isEnabled());
    pausid.post();
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM TOOGRAAFIKU_PAUSID WHERE TOOGRAFFIK_ID = 9451")).toInt(),
        1);
    // SetUp gave the shift an end of 06:00; hour 7 shows that the change reached the table and did
    // not only leave the edit state.
    EXPECT_EQ(
        value(QStringLiteral("SELECT EXTRACT(HOUR FROM TG_LOPP) FROM TOOGRAAFIK WHERE TOOGRAFFIK_ID = 9451"))
            .toInt(),
        7);

    kinnita(2, true);
    ds.edit();
    ds.setValue(QStringLiteral("TG_LOPP"), QDateTime(QDate(2026, 12, 15), QTime(8, 0)));
    QTest::mouseClick(child<QPushButton>(*list, QStringLiteral("btSalvesta")), Qt::LeftButton);
    // The refused shift stays in Edit, so what was typed is not lost and can still be corrected or
    // cancelled.
    EXPECT_EQ(ds.state(), zq::db::DataSetState::Edit);
    // The whole list is compared: the message must come once, and no step before it may have shown
    // another.
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("Viga: seotud palgaperiood(id) on kinnitatud!")});
    // Drops the refused end time, so the teardown does not meet a change still pending.
    ds.cancel();
}

} // namespace
} // namespace zq::test
