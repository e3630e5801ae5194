// The rules of schedule descriptions as their rows and pauses are edited
// through the payroll module's datasets on the demo company's database.

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"

#include <QTime>

#include <gtest/gtest.h>

using namespace zq::test;

namespace {

class ScheduleDescriptionsTest : public TooPalkFirmaTest {
protected:
    void SetUp() override {
        TooPalkFirmaTest::SetUp();
        openPalk();
        kirjeldused = &opened("quTgKirjeldused");
        read = &palk->quTgkRead();
        pausid = &palk->dataSet("quTgkReaPaus");
    }
    // The demo description of the name, made current.
    void kirjeldus(const char* nimi) {
        ASSERT_TRUE(kirjeldused->locate(QStringLiteral("TG_KIRJELDUS_NIMI"), QString::fromUtf8(nimi)));
    }
    void uusRida(const QString& paevad, const QString& algus, const QString& lopp, bool vabad) {
        read->append();
        read->fieldByName(QStringLiteral("TG_KIRJELDUSE_READ_PAEVAD")).setText(paevad);
        if (!algus.isEmpty())
            read->fieldByName(QStringLiteral("TOO_ALGUS")).setText(algus);
        if (!lopp.isEmpty())
            read->fieldByName(QStringLiteral("TOO_LOPP")).setText(lopp);
        read->setValue(QStringLiteral("TGKR_VABAD_PAEVAD"), vabad ? 1 : 0);
    }
    int storedRows(const QString& paevad) {
        return count(
            QStringLiteral("SELECT COUNT(*) FROM TG_KIRJELDUSE_READ WHERE TG_KIRJELDUSE_READ_PAEVAD = :P"),
            {{QStringLiteral("P"), paevad}});
    }

    zq::db::QueryDataSet* kirjeldused = nullptr;
    zq::db::QueryDataSet* read = nullptr;
    zq::db::QueryDataSet* pausid = nullptr;
};

TEST_F(ScheduleDescriptionsTest, TheKindShowsItsName) {
    kirjeldus("Päevane tööaeg 8-17");
    EXPECT_EQ(kirjeldused->fieldByName(QStringLiteral("TG_KIRJELDUSE_LIIK")).displayText(),
              QStringLiteral("Nädalapäevad"));
    kirjeldus("Öine vahetus 22-6");
    EXPECT_EQ(kirjeldused->fieldByName(QStringLiteral("TG_KIRJELDUSE_LIIK")).displayText(),
              QStringLiteral("Perioodiline"));
    kirjeldused->edit();
    kirjeldused->setValue(QStringLiteral("TG_KIRJELDUSE_LIIK"), 5);
    EXPECT_EQ(kirjeldused->fieldByName(QStringLiteral("TG_KIRJELDUSE_LIIK")).displayText(),
              QStringLiteral("5"));
    kirjeldused->fieldByName(QStringLiteral("TG_KIRJELDUSE_LIIK")).clear();
    EXPECT_EQ(kirjeldused->fieldByName(QStringLiteral("TG_KIRJELDUSE_LIIK")).displayText(), QString());
    kirjeldused->cancel();
}

// A work-day row without both times is not posted: the message is shown and
// the row stays in editing; with the times it is posted and committed.
TEST_F(ScheduleDescriptionsTest, AWorkDayRowNeedsBothTimes) {
    kirjeldus("Päevane tööaeg 8-17");
    uusRida(QStringLiteral("6"), QStringLiteral("08:00"), QString(), false);
    EXPECT_THROW(read->post(), zq::db::SilentAbort); // abandoned silently
    EXPECT_TRUE(read->isEditing());
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("VIGA: Tööpäevadele vaja määrata tööaeg!")});
    EXPECT_EQ(storedRows(QStringLiteral("6")), 0);
    read->fieldByName(QStringLiteral("TOO_LOPP")).setText(QStringLiteral("13:00"));
    read->post();
    EXPECT_FALSE(read->isEditing());
    EXPECT_EQ(storedRows(QStringLiteral("6")), 1); // seen by another attachment: committed
    EXPECT_EQ(read->fieldByName(QStringLiteral("TG_KIRJELDUS_ID")).asInteger(),
              kirjeldused->fieldByName(QStringLiteral("TG_KIRJELDUS_ID")).asInteger());
}

// A free-days row is posted without the times it was given, and a row that
// becomes one loses its pauses.
TEST_F(ScheduleDescriptionsTest, AFreeDaysRowKeepsNoTimesAndNoPauses) {
    kirjeldus("Päevane tööaeg 8-17");
    uusRida(QStringLiteral("8"), QStringLiteral("09:00"), QStringLiteral("10:00"), true);
    read->post();
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("NB! Vabade päevade real ei saa olla pause!")});
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM TG_KIRJELDUSE_READ WHERE TG_KIRJELDUSE_READ_PAEVAD = '8' "
                             "AND TOO_ALGUS IS NULL AND TOO_LOPP IS NULL")),
        1);

    // The office row with its lunch break turned into free days.
    ASSERT_TRUE(read->locate(QStringLiteral("TG_KIRJELDUSE_READ_PAEVAD"), QStringLiteral("1;2;3;4;5")));
    ASSERT_EQ(pausid->recordCount(), 1);
    read->edit();
    read->setValue(QStringLiteral("TGKR_VABAD_PAEVAD"), 1);
    read->post();
    EXPECT_EQ(dialogs.Messages().size(), 3); // the times, then the pauses
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TG_KIRJELDUSE_PAUSID WHERE TGK_REA_ID = 1")), 0);
    EXPECT_EQ(pausid->recordCount(), 0);
}

// A pause posts its row first and is refused on a free-days row.
TEST_F(ScheduleDescriptionsTest, APauseBelongsToAPostedWorkDayRow) {
    kirjeldus("Päevane tööaeg 8-17");
    uusRida(QStringLiteral("6"), QStringLiteral("10:00"), QStringLiteral("14:00"), false);
    pausid->append(); // posts the row
    EXPECT_FALSE(read->isEditing());
    EXPECT_EQ(storedRows(QStringLiteral("6")), 1);
    pausid->setValue(QStringLiteral("PAUSI_NIMI"), QStringLiteral("Kohv"));
    pausid->fieldByName(QStringLiteral("PAUSI_ALGUS")).setText(QStringLiteral("11:00"));
    pausid->fieldByName(QStringLiteral("PAUSI_LOPP")).setText(QStringLiteral("11:15"));
    pausid->post();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TG_KIRJELDUSE_PAUSID WHERE PAUSI_NIMI = 'Kohv' AND "
                                   "TGK_REA_ID = :R"),
                    {{QStringLiteral("R"), read->value(QStringLiteral("TGK_REA_ID"))}}),
              1);

    ASSERT_TRUE(read->locate(QStringLiteral("TG_KIRJELDUSE_READ_PAEVAD"), QStringLiteral("6;7")));
    EXPECT_THROW(pausid->append(), zq::db::SilentAbort);
    EXPECT_FALSE(pausid->isEditing());
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("NB! Vabade päevade real ei saa olla pause!")});
}

// Deleting a row commits; the description's rows follow the current
// description.
TEST_F(ScheduleDescriptionsTest, RowsFollowTheirDescriptionAndDeletesAreCommitted) {
    kirjeldus("Öine vahetus 22-6");
    EXPECT_EQ(read->recordCount(), 2);
    ASSERT_TRUE(read->locate(QStringLiteral("TG_KIRJELDUSE_READ_PAEVAD"), QStringLiteral("2;3")));
    read->deleteRecord();
    EXPECT_EQ(storedRows(QStringLiteral("2;3")), 0);
    kirjeldus("Päevane tööaeg 8-17");
    EXPECT_EQ(read->recordCount(), 2);
}

} // namespace
