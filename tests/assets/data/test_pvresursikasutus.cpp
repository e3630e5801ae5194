/*
 * Tests how an asset's resource readings are split into periods, turned into quantities, listed by
 * a generated statement and edited. The first three tests call the free functions directly; the
 * rest use a fixture that loads the statement from pvResursiKasutusSql into the module's query and
 * works on its rows. Results are checked as compact row strings and by counting in the table
 * itself. The expected numbers rest on three demo readings, which end at 40420, 42980 and 45310,
 * so the first row a test inserts gets id 4.
 */
#include "assets/data/pvresursikasutus.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "tests/assets/data/pohivarad_fixture.h"

#include <gtest/gtest.h>

using namespace zq::assets;
using namespace zq::test;

namespace {

// Flattens a split into one string of "dd.MM-dd.MM" pairs, so that a case compares all its periods
// at once. An empty list gives an empty string, which is what the reversed range expects.
QString periods(const QList<TPvResursiPeriood>& list) {
    QStringList out;
    for (const TPvResursiPeriood& p : list)
        out << p.algus.toString(QStringLiteral("dd.MM")) + u'-' + p.lopp.toString(QStringLiteral("dd.MM"));
    return out.join(u' ');
}

} // namespace

TEST(PvResursiPerioodid, MonthlyAndDailyCuts) {
    struct Case {
        QDate algus, lopp;
        bool paevad;
        const char* expected;
    };
    // With paevad set, each day is its own period: 27.02 to 01.03 in 2025 gives three. Otherwise
    // the cuts fall at month ends, and a range inside a single month still runs to that month's
    // end, so 10.01 to 20.01 gives 10.01-31.01. A start after the end gives no period.
    const Case cases[] = {
        // The first month is not cut; the end date's month ends on it.
        {QDate(2025, 1, 15), QDate(2025, 3, 31), false, "15.01-31.01 01.02-28.02 01.03-31.03"},
        {QDate(2025, 1, 15), QDate(2025, 3, 10), false, "15.01-31.01 01.02-28.02 01.03-10.03"},
        {QDate(2025, 1, 10), QDate(2025, 1, 20), false, "10.01-31.01"},
        {QDate(2025, 2, 27), QDate(2025, 3, 1), true, "27.02-27.02 28.02-28.02 01.03-01.03"},
        {QDate(2025, 3, 1), QDate(2025, 2, 1), false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(periods(pvResursiPerioodid(c.algus, c.lopp, c.paevad)), QString::fromLatin1(c.expected))
            << c.expected;
}

TEST(PvResursiKogus, EndMinusStartOrPreviousEnd) {
    const auto d = [](const char* text) {
        return zq::Decimal::fromString(QString::fromLatin1(text)).toVariant();
    };
    struct Case {
        QVariant lopp, algus, eel;
        QVariant expected;
    };
    // The row's own start wins over the previous end: 120.5 - 100 = 20.5, though 90 is there too.
    // Without a start the previous end is used: 120.5 - 90 = 30.5. Without an end there is no
    // quantity, whatever the other two hold.
    const Case cases[] = {
        {d("120.5"), d("100"), d("90"), d("20.5")},
        {d("120.5"), QVariant(), d("90"), d("30.5")},
        // The first reading without a start has nothing to count from.
        {d("120.5"), QVariant(), QVariant(), QVariant()},
        {QVariant(), d("100"), d("90"), QVariant()},
    };
    for (const Case& c : cases) {
        const QVariant got = pvResursiKogus(c.lopp, c.algus, c.eel);
        // Must be an ASSERT: a null on one side only has to stop here, before the decimals below
        // are dereferenced.
        ASSERT_EQ(got.isNull(), c.expected.isNull());
        if (!got.isNull()) {
            EXPECT_EQ(*zq::Decimal::fromVariant(got), *zq::Decimal::fromVariant(c.expected));
        }
    }
}

// The two criteria take different ways: the asset text travels as the parameter PV_NIMI and never
// appears in the statement, while the unit is written into it as a literal and depends on quoting.
TEST(PvResursiKasutusSql, TypedTextsStayOutOfTheStatement) {
    TPvResursiFilter f;
    f.pohivara = QStringLiteral("Auto' OR 1=1 --");
    const TPvResursiSql s = pvResursiKasutusSql(f, false, QString());
    EXPECT_FALSE(s.sql.contains(QStringLiteral("OR 1=1")));
    EXPECT_EQ(s.params.value(QStringLiteral("PV_NIMI")).toString(), f.pohivara.trimmed());
    // Not a numeric criterion: a part of the name, as a parameter.
    f.pohivara = QStringLiteral("1)OR(1=1");
    EXPECT_FALSE(pvResursiKasutusSql(f, false, QString()).sql.contains(f.pohivara));
    // A unit criterion is a quoted literal.
    f.pohivara.clear();
    f.resursiYhik = QStringLiteral("KM')OR('1'='1");
    // Each of the four apostrophes typed is doubled, so the whole text stays inside one literal.
    EXPECT_TRUE(pvResursiKasutusSql(f, false, QString()).sql.contains(QStringLiteral("'KM'')OR(''1''=''1'")));
}

namespace {

class PvResursiKasutusTest : public PohiVaradTest {
protected:
    // openPv() has to come first, because reopen() reaches the query through pv.
    zq::db::QueryDataSet& openList(const TPvResursiFilter& f = {}) {
        auto& q = openPv().quPvResursiKasutus();
        reopen(f);
        return q;
    }
    // Runs the list again with another filter on the same query object, so references returned by
    // openList() stay usable. The parameters are cleared after the new statement is set, so that
    // none bound for the earlier filter is left over.
    void reopen(const TPvResursiFilter& f) {
        auto& q = pv->quPvResursiKasutus();
        q.close();
        const TPvResursiSql s = pvResursiKasutusSql(f, false, QString());
        q.setSql(s.sql);
        q.clearParams();
        for (auto it = s.params.cbegin(); it != s.params.cend(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
    }
    static QString decimalText(const zq::db::DataSet& ds, const char* field) {
        const QVariant v = ds.value(QString::fromLatin1(field));
        if (v.isNull())
            return QStringLiteral("-");
        QString text = zq::Decimal::fromVariant(v)->toString();
        // Trailing zeros go only when there is a decimal point: "190.00" becomes "190", but "100"
        // must not shrink to "1".
        if (text.contains(u'.')) {
            while (text.endsWith(u'0'))
                text.chop(1);
            if (text.endsWith(u'.'))
                text.chop(1);
        }
        return text;
    }
    // PV_RK_KUUP|ALGSEIS_EEL|KOGUS of each row.
    static QStringList rows(zq::db::DataSet& ds) {
        // This moves the dataset's cursor and leaves it past the last row, so a test has to
        // position it again before reading or editing a field.
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.value(QStringLiteral("PV_RK_KUUP")).toDate().toString(QStringLiteral("dd.MM.yyyy")) +
                       u'|' + decimalText(ds, "PV_RK_ALGSEIS_EEL") + u'|' + decimalText(ds, "PV_RK_KOGUS");
        return out;
    }
};

} // namespace

// Each later quantity is the end less the previous end: 42980 - 40420 = 2560 and 45310 - 42980 =
// 2330. The first reading has no previous end, so its 2270 comes from its own start, 40420 -
// 38150.
TEST_F(PvResursiKasutusTest, TheDemoReadingsCountFromThePreviousEnd) {
    auto& q = openList();
    EXPECT_EQ(rows(q),
              (QStringList{QStringLiteral("30.09.2025|-|2270"), QStringLiteral("31.10.2025|40420|2560"),
                           QStringLiteral("30.11.2025|42980|2330")}));
    q.first();
    EXPECT_EQ(q.value(QStringLiteral("RESURSI_YHIK")).toString().trimmed(), QStringLiteral("KM"));
    EXPECT_EQ(q.value(QStringLiteral("PV_NIMI")).toString(), QStringLiteral("Pakiauto"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("PV_RK_KOGUS")).displayLabel(), QStringLiteral("Kogus"));
    EXPECT_FALSE(q.fieldByName(QStringLiteral("PV_RK_ID")).isVisible());
}

TEST_F(PvResursiKasutusTest, ANewReadingIsWrittenByTheProcedureWithItsProjectAndStamped) {
    auto& q = openList();
    q.append();
    q.setValue(QStringLiteral("PV_ID"), 2);
    q.setValue(QStringLiteral("PV_RK_KUUP"), QDate(2025, 11, 30));
    q.setValue(QStringLiteral("PV_RK_LOPPSEIS"), zq::Decimal::fromString(u"45500").toVariant());
    q.setValue(QStringLiteral("PROJEKT_ID"), 7);
    q.post();
    // The id is read from the current row without reopening the list, so post() must bring it back
    // into the dataset.
    const int id = q.value(QStringLiteral("PV_RK_ID")).toInt();
    EXPECT_EQ(id, 4);
    // Read back after the write: the same date's earlier reading comes first.
    EXPECT_EQ(decimalText(q, "PV_RK_ALGSEIS_EEL"), QStringLiteral("45310"));
    // 45500 - 45310 = 190; no start was set, so the previous end is used.
    EXPECT_EQ(decimalText(q, "PV_RK_KOGUS"), QStringLiteral("190"));
    EXPECT_EQ(q.value(QStringLiteral("MADE_BY")).toString().trimmed(), QStringLiteral("DEMO"));
    // Committed at once: another connection sees it.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM PV_RESURSI_KASUTUS WHERE PV_RK_ID = 4 AND PROJEKT_ID = 7")),
              1);

    q.edit();
    q.setValue(QStringLiteral("PV_RK_KOMMENT"), QStringLiteral("parandatud"));
    q.post();
    EXPECT_EQ(
        value(QStringLiteral("SELECT PV_RK_KOMMENT FROM PV_RESURSI_KASUTUS WHERE PV_RK_ID = 4")).toString(),
        QStringLiteral("parandatud"));
    // Four and not five: the second post changed the row just inserted instead of adding another.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PV_RESURSI_KASUTUS")), 4);
}

TEST_F(PvResursiKasutusTest, AReadingWithoutEndOrDateIsRefused) {
    auto& q = openList();
    q.append();
    q.setValue(QStringLiteral("PV_ID"), 2);
    q.setValue(QStringLiteral("PV_RK_KUUP"), QDate(2025, 12, 31));
    EXPECT_THROW(q.post(), zq::util::EZQError);
    // The refused row is still pending after the exception; cancel() drops it, and the count shows
    // that nothing reached the table.
    q.cancel();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PV_RESURSI_KASUTUS")), 3);
}

// Deletion only fills DELETED and DELETED_BY; the row stays in the table. With October gone,
// November counts from September's end: 45310 - 40420 = 4890 instead of 2330.
TEST_F(PvResursiKasutusTest, DeletingMarksTheRowAndItLeavesTheListAndThePreviousReading) {
    auto& q = openList();
    q.first();
    q.next(); // 31.10.2025
    q.deleteRecord();
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM PV_RESURSI_KASUTUS WHERE PV_RK_ID = 2 AND DELETED IS NOT "
                             "NULL AND DELETED_BY = 'DEMO'")),
        1);
    reopen({});
    EXPECT_EQ(rows(q),
              (QStringList{QStringLiteral("30.09.2025|-|2270"), QStringLiteral("30.11.2025|40420|4890")}));
}

TEST_F(PvResursiKasutusTest, ALockedPeriodStopsEditDeleteAndPost) {
    execAsOwner(sysCentral,
                {QStringLiteral("INSERT INTO FIR_LUKK (FIR_KOOD, MOODULI_ID, LUKUS_KUNI, MADE_BY, MADE) "
                                "VALUES ('DEMO', 3, '2025-10-31', 'DEMO', CURRENT_TIMESTAMP)")});
    auto& q = openList();
    q.first();
    // Caught by hand because the message, with the lock's last day in it, is checked too.
    try {
        q.edit();
        ADD_FAILURE() << "edited in a locked period";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Periood kuni 31.10.2025 on lukustatud!"));
    }
    // The cursor is still on the reading of 30.09.2025, which lies within the lock.
    EXPECT_THROW(q.deleteRecord(), zq::util::EZQError);
    q.last(); // 30.11.2025 is open, but not moved into the locked period
    q.edit();
    q.setValue(QStringLiteral("PV_RK_KUUP"), QDate(2025, 10, 15));
    // edit() was allowed because the stored date is after the lock; post() has to check the new
    // date as well, or a reading could be moved into the locked period.
    EXPECT_THROW(q.post(), zq::util::EZQError);
    q.cancel();
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM PV_RESURSI_KASUTUS WHERE DELETED IS NULL AND PV_RK_KUUP = "
                             "'2025-11-30'")),
        1);
}

// The van needs a reading for every month of the range without one; its
// reading of November is its previous end for December.
TEST_F(PvResursiKasutusTest, NeedsEntryListsTheMissingMonthsAndSavingOneInsertsIt) {
    // The range touches three months. November already has its reading of 30.11, so only December
    // and January are listed, each dated on its month's last day and without a quantity.
    TPvResursiFilter f;
    f.algus = QDate(2025, 11, 15);
    f.lopp = QDate(2026, 1, 31);
    f.sisestamata = true;
    auto& q = openList(f);
    EXPECT_EQ(rows(q),
              (QStringList{QStringLiteral("31.12.2025|45310|-"), QStringLiteral("31.01.2026|45310|-")}));
    q.first();
    EXPECT_TRUE(q.value(QStringLiteral("PV_RK_ID")).isNull());
    // The listed row has no id, as nothing is stored for it yet. It is therefore opened with
    // edit(), not append(), and post() has to insert it.
    q.edit();
    q.setValue(QStringLiteral("PV_RK_LOPPSEIS"), zq::Decimal::fromString(u"47000").toVariant());
    q.post();
    EXPECT_EQ(q.value(QStringLiteral("PV_RK_ID")).toInt(), 4);
    EXPECT_EQ(decimalText(q, "PV_RK_KOGUS"), QStringLiteral("1690"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PV_RESURSI_KASUTUS WHERE PV_ID = 2 AND PV_RK_KUUP = "
                                   "'2025-12-31' AND PV_RK_LOPPSEIS = 47000")),
              1);
    // December now has a reading and leaves the list, and January's previous end moves from 45310
    // to 47000.
    reopen(f);
    EXPECT_EQ(rows(q), QStringList{QStringLiteral("31.01.2026|47000|-")});
    // A straight-line asset never needs a reading.
    f.pohivara = QStringLiteral("1");
    reopen(f);
    EXPECT_TRUE(q.isEmpty());
}

namespace {

// A quantity typed into a reading moves its end reading from the start it
// counts from: the row's start, else the previous end reading, else (a new
// row) the asset's latest reading before it, else a start derived from an
// end already typed, else zero. The demo van's first reading runs from
// 38 150 to 40 420 (30 September 2025), the later ones end at 42 980 and
// 45 310 (30 November).
TEST_F(PvResursiKasutusTest, ATypedQuantityMovesTheEndReadingFromItsStart) {
    struct Case {
        const char* name;
        int row;              // a demo row (1-based) to edit, or 0 for a new one
        QVariant pvId;        // of a new row
        const char* endFirst; // an end reading typed before the quantity
        const char* start;    // expected start afterwards ("-" none)
        const char* end;      // expected end afterwards
    };
    // The quantity is always 100: 38150 + 100 = 38250, 40420 + 100 = 40520, 45310 + 100 = 45410,
    // and 1000 - 100 = 900 where the end was typed first. New rows get the start written into
    // them; the edited second row keeps its start empty and goes on counting from the previous
    // end.
    const Case cases[] = {
        {"own start", 1, {}, nullptr, "38150", "38250"},
        {"previous end", 2, {}, nullptr, "-", "40520"},
        {"asset's latest reading", 0, 2, nullptr, "45310", "45410"},
        {"derived from the end", 0, {}, "1000", "900", "1000"},
        {"from zero", 0, {}, nullptr, "0", "100"},
    };
    for (const Case& c : cases) {
        auto& q = openList();
        if (c.row > 0) {
            q.setRecNo(c.row);
            q.edit();
        } else {
            q.append();
            // With no asset there is no latest reading to look up, which lets the last two cases
            // reach the derived start and zero.
            if (!c.pvId.isNull())
                q.setValue(QStringLiteral("PV_ID"), c.pvId);
            q.setValue(QStringLiteral("PV_RK_KUUP"), QDate(2025, 12, 31));
            if (c.endFirst)
                q.fieldByName(QStringLiteral("PV_RK_LOPPSEIS")).setText(QString::fromLatin1(c.endFirst));
        }
        // The quantity has to be typed last, since the start is worked out from what the row holds
        // at that moment.
        q.fieldByName(QStringLiteral("PV_RK_KOGUS")).setText(QStringLiteral("100"));
        EXPECT_EQ(decimalText(q, "PV_RK_ALGSEIS"), QString::fromLatin1(c.start)) << c.name;
        EXPECT_EQ(decimalText(q, "PV_RK_LOPPSEIS"), QString::fromLatin1(c.end)) << c.name;
        EXPECT_EQ(decimalText(q, "PV_RK_KOGUS"), QStringLiteral("100")) << c.name;
        // Nothing is posted, so the next case finds the same three demo readings.
        q.cancel();
    }
}

} // namespace
