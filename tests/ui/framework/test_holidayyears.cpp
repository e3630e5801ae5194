// The calendar's date steps and the holiday years it loads, without widgets.

#include "ui/framework/edittext_rules.h"
#include "ui/framework/holidayyears.h"

#include "core/db/memdataset.h"

#include <gtest/gtest.h>

using zq::ui::calendarMoveDate;
using zq::ui::TCalendarMove;

using namespace zq::util;

namespace {

// One step of the calendar: the date it starts from, the move, and the date it must land on.
struct MoveCase {
    QDate from;
    TCalendarMove move;
    QDate to;
};

class CalendarMove : public ::testing::TestWithParam<MoveCase> {};

// A month or year step keeps the day number and falls back to the month's last day where that
// number does not exist: 31 May one month back is 30 April.
TEST_P(CalendarMove, StepsKeepTheDayWhereTheMonthHasIt) {
    EXPECT_EQ(calendarMoveDate(GetParam().from, GetParam().move), GetParam().to);
}

// The leap year 2024 gives the edge cases: 31 March goes back to 29 February, and 29 February
// becomes the 28th a year either way. Other rows cross the turn of the year, such as 30 December
// plus 7 days, which is 6 January. An invalid date stays invalid instead of turning into some real
// day.
INSTANTIATE_TEST_SUITE_P(
    Keys, CalendarMove,
    ::testing::Values(MoveCase{QDate(2024, 5, 31), TCalendarMove::MonthBack, QDate(2024, 4, 30)},
                      MoveCase{QDate(2024, 3, 31), TCalendarMove::MonthBack, QDate(2024, 2, 29)},
                      MoveCase{QDate(2024, 1, 15), TCalendarMove::MonthBack, QDate(2023, 12, 15)},
                      MoveCase{QDate(2024, 12, 31), TCalendarMove::MonthForward, QDate(2025, 1, 31)},
                      MoveCase{QDate(2024, 2, 29), TCalendarMove::YearForward, QDate(2025, 2, 28)},
                      MoveCase{QDate(2024, 2, 29), TCalendarMove::YearBack, QDate(2023, 2, 28)},
                      MoveCase{QDate(2024, 12, 30), TCalendarMove::WeekForward, QDate(2025, 1, 6)},
                      MoveCase{QDate(2024, 3, 1), TCalendarMove::DayBack, QDate(2024, 2, 29)},
                      MoveCase{QDate(), TCalendarMove::DayForward, QDate()}));

TEST(HolidayYears, AYearIsLoadedOnceAndTheSpanGrowsBothWays) {
    QList<std::pair<QDate, QDate>> asked;
    // Stands in for the holiday source: it notes the span it was asked for and answers with 24 and
    // 25 December of the year that span starts in.
    zq::ui::THolidayYears years([&](const QDate& from, const QDate& to) {
        asked.append({from, to});
        return QList<QDate>{QDate(from.year(), 12, 24), QDate(from.year(), 12, 25)};
    });
    // Zero marks that no year has been loaded yet.
    EXPECT_EQ(years.MinYear, 0);
    // Day d sits in bit d - 1, so the 24th and 25th set bits 23 and 24. Asking for a mask loads
    // the missing year by itself, as a whole from 1 January to 31 December.
    EXPECT_EQ(years.monthBoldMask(2021, 12), (1u << 23) | (1u << 24));
    // November comes from the year already loaded: its mask is empty and the count of requests
    // stays at 1.
    EXPECT_EQ(years.monthBoldMask(2021, 11), 0u);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.at(0), std::make_pair(QDate(2021, 1, 1), QDate(2021, 12, 31)));
    // 2019 and 2023 lie two years off the loaded 2021, one on either side, yet cost one request
    // apiece. With the first that makes three, and 2022 then adds none.
    years.loadYear(2019);
    years.loadYear(2023);
    EXPECT_EQ(years.MinYear, 2019);
    EXPECT_EQ(years.MaxYear, 2023);
    years.loadYear(2022); // inside the span: not asked
    EXPECT_EQ(asked.size(), 3);
}

// --- the text rules of the text and memo dialogs --------------------------

TEST(EditTextRules, LinesAndTabsBecomeBlanksUnlessWanted) {
    // Holds both kinds of line break and a tab. The pair \r\n must give one blank, not two.
    const QString typed = QStringLiteral("üks\r\nkaks\nkolm\tneli");
    EXPECT_EQ(zq::ui::editedTextResult(typed, false, false), QStringLiteral("üks kaks kolm neli"));
    // The first flag keeps line breaks exactly as typed, without making \r\n and \n alike; the
    // second does the same for tabs.
    EXPECT_EQ(zq::ui::editedTextResult(typed, true, false), QStringLiteral("üks\r\nkaks\nkolm neli"));
    EXPECT_EQ(zq::ui::editedTextResult(typed, false, true), QStringLiteral("üks kaks kolm\tneli"));
}

class MemoRules : public ::testing::Test {
protected:
    // The field is added before the dataset opens. Posting the row leaves the dataset in Browse,
    // so a later Edit state can only come from applyMemoText.
    void SetUp() override {
        ds.addField(QStringLiteral("MARKUS"), zq::db::FieldType::TextBlob);
        ds.open();
        ds.append();
        ds.setValue(QStringLiteral("MARKUS"), QStringLiteral("rida"));
        ds.post();
    }
    zq::db::Field& field() { return ds.fieldByName(QStringLiteral("MARKUS")); }
    zq::db::MemDataSet ds;
};

TEST_F(MemoRules, AnUnchangedTextLeavesTheDatasetBrowsing) {
    // False means that the text equals the stored one; the row is then not put into Edit, so there
    // is nothing to post or cancel.
    EXPECT_FALSE(zq::ui::applyMemoText(field(), QStringLiteral("rida")));
    EXPECT_EQ(ds.state(), zq::db::DataSetState::Browse);
}

TEST_F(MemoRules, AnEmptiedMemoStoresNullAndANewTextEditsTheRow) {
    // applyMemoText starts the edit itself but does not post, so the caller has to. The emptied
    // text is stored as null.
    EXPECT_TRUE(zq::ui::applyMemoText(field(), QString()));
    EXPECT_EQ(ds.state(), zq::db::DataSetState::Edit);
    EXPECT_TRUE(field().isNull());
    // Posting ends the edit, so the next call compares with the stored null.
    ds.post();
    EXPECT_FALSE(zq::ui::applyMemoText(field(), QString())) << "null and empty are the same";
    EXPECT_TRUE(zq::ui::applyMemoText(field(), QStringLiteral("uus\nrida")));
    // The line break survives here, unlike in editedTextResult when breaks are not wanted.
    EXPECT_EQ(field().asString(), QStringLiteral("uus\nrida"));
}

} // namespace
