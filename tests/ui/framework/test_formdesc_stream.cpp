/*
 * Checks the binary form of screen-form descriptions by loading hand-built bytes and golden files,
 * then comparing the fields and the bytes written back. Expected streams are put together from the
 * little-endian helpers in formdesc_test, so the layout is spelled out in the tests rather than
 * taken from the writer. Saving stamps today's date, which is why golden comparisons first
 * overwrite the eight modified-date bytes. The later tests feed broken streams to a description
 * and compare its saved bytes before and after, to see that a refused load leaves it unchanged.
 */
#include "test_formdesc_util.h"

#include "ui/framework/formdesc.h"
#include "ui/framework/formdesc_ldok.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace zq::util;

using namespace formdesc_test;
using namespace zq::ui;

namespace {

const QString kNewer = U("Vormikirjelduse formaat on uuem kui kasutatav programm");

// Builds a stream up to the first list count; the caller appends the counts, controls first. The
// default day counts 45000.5 and 45001.25 are 15 March 2023 12:00 and 16 March 2023 06:00. Another
// version changes just the number, so a version-3 head is still laid out like version 2.
QByteArray headV2(const QString& caption, const QString& name, qint32 version = 2, double created = 45000.5,
                  double modified = 45001.25, const QString& comment = {}) {
    return Str(caption) + Str(name) + Int32(version) + Days(created) + Days(modified) + Str(comment);
}

// The one text serves as field name, caption and lookup name, followed by an empty formula and the
// visible, enabled and required flags. The autoCalc flag exists from item version 2 on. With "X" a
// version-2 record takes 47 bytes: 20 for the tag, 4 for the version, 15 for the three strings, 4
// for the empty one and 4 flags.
QByteArray taggedControl(const QString& field, qint32 itemVersion = 2) {
    QByteArray out = Str(U("VER$INF_FORMDESC")) + Int32(itemVersion) + Str(field) + Str(field) + Str(field) +
                     Str({}) + Flag(true) + Flag(true) + Flag(false);
    if (itemVersion >= 2)
        out += Flag(false);
    return out;
}

// A description with a little of everything, to see that a failed load
// leaves it alone.
void fillSample(TDocFormDescGrids& desc) {
    desc.caption = U("Enne");
    desc.name = U("ENNE");
    desc.comment = U("märkus");
    desc.AddControl(U("PART_ID"), U("Partner"), U("PART_ID"), true, true, false);
    desc.AddVariable(U("X"), kVarInteger, U("1"));
    TGridDesc* grid = desc.AddGrid(U("Read"), U("L_DOK_READ"));
    grid->AddColumn(U("KOGUS"), U("Kogus"), U("KOGUS"), true, true, kAlignRight, 90, false);
}

TEST(FormDescGolden, OldVersionOneStreamLoadsWithDefaultDatesAndNoRecalculation) {
    TDocFormDescGrids desc;
    Load(desc, Golden(U("formdesc_v1_grids.bin")));

    EXPECT_EQ(desc.caption, U("Vana müügivorm")); // Windows-1257 bytes
    EXPECT_EQ(desc.name, U("VANA1"));
    EXPECT_EQ(desc.ReadVersion(), 1);
    EXPECT_EQ(desc.Created(), QDateTime(QDate(1991, 1, 1), QTime(0, 0)));
    EXPECT_EQ(desc.Modified(), QDateTime(QDate(1991, 1, 1), QTime(0, 0)));

    ASSERT_EQ(desc.Controls().Count(), 2);
    const TFormControlDesc* kuup = desc.Controls()[0];
    EXPECT_EQ(kuup->fieldName, U("DOK_KUUP"));
    EXPECT_EQ(kuup->caption, U("Kuupäev"));
    EXPECT_EQ(kuup->formula, U("$NOW_DATE()"));
    EXPECT_TRUE(kuup->visible);
    EXPECT_TRUE(kuup->enabled);
    // An untagged record carries no item version and reports -1; it has no autoCalc byte either,
    // so that flag reads false.
    EXPECT_EQ(kuup->ReadVersion(), -1);
    const TFormControlDesc* part = desc.Controls()[1];
    EXPECT_FALSE(part->enabled);
    EXPECT_TRUE(part->required);
    for (int i = 0; i < desc.Controls().Count(); ++i)
        EXPECT_FALSE(desc.Controls()[i]->autoCalc);

    ASSERT_EQ(desc.Variables().Count(), 1);
    EXPECT_EQ(desc.Variables()[0]->name, U("VAL_KURSS"));
    EXPECT_EQ(desc.Variables()[0]->dataType, kVarMoney);
    EXPECT_EQ(desc.Variables()[0]->ReadVersion(), -1);
    EXPECT_FALSE(desc.Variables()[0]->autoCalc);

    ASSERT_EQ(desc.Grids().Count(), 1);
    const TGridDesc* grid = desc.Grids()[0];
    EXPECT_EQ(grid->sysName, U("L_DOK_READ"));
    EXPECT_EQ(grid->sqlText, QStringList({U("SELECT 1"), U("FROM RDB$DATABASE")}));
    EXPECT_FALSE(grid->manual);
    EXPECT_TRUE(grid->visible);
    ASSERT_EQ(grid->Columns().Count(), 2);
    EXPECT_EQ(grid->Columns()[1]->caption, U("Kogus õäöüšž"));
    EXPECT_EQ(grid->Columns()[1]->alignment, kAlignRight);
    EXPECT_EQ(grid->Columns()[1]->width, 90);
    EXPECT_EQ(grid->Columns()[0]->width, 35);
}

TEST(FormDescGolden, OldVersionOneStreamIsSavedAsVersionTwoWithTaggedRecords) {
    TDocFormDescGrids desc;
    Load(desc, Golden(U("formdesc_v1_grids.bin")));
    const QByteArray saved = Save(desc);

    ASSERT_GT(saved.size(), modifiedOffset(saved) + 8);
    EXPECT_EQ(saved.mid(modifiedOffset(saved), 8), Days(todayDays())) << "saving stamps today";
    // The golden file holds 0.0 in place of the modified date, since the real one changes from day
    // to day.
    EXPECT_EQ(withModified(saved, 0.0), Golden(U("formdesc_v1_grids_saved.bin")));

    // The created date of an old stream stays 01.01.1991 for good.
    TDocFormDescGrids again;
    Load(again, saved);
    EXPECT_EQ(again.ReadVersion(), 2);
    EXPECT_EQ(again.Created().date(), QDate(1991, 1, 1));
    EXPECT_EQ(again.Modified(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(again.Controls()[0]->ReadVersion(), 2);
}

TEST(FormDescGolden, VersionOneStreamKeepsTheComment) {
    TDocFormDescGrids desc;
    // Set before loading because a version-1 stream has no comment field: the loader has to leave
    // the old text alone rather than clear it.
    desc.comment = U("oma märkus");
    Load(desc, Golden(U("formdesc_v1_grids.bin")));
    EXPECT_EQ(desc.comment, U("oma märkus"));
}

TEST(FormDescGolden, RecordsOfEveryItemVersionReadSideBySide) {
    TDocFormDescGrids desc;
    Load(desc, Golden(U("formdesc_v2_mixed.bin")));

    EXPECT_EQ(desc.ReadVersion(), 2);
    EXPECT_EQ(desc.Created(), QDateTime(QDate(2023, 3, 15), QTime(12, 0)));
    EXPECT_EQ(desc.Modified(), QDateTime(QDate(2023, 3, 16), QTime(6, 0)));
    EXPECT_EQ(desc.comment, U("Selgitus omale: õäöüšž ÕÄÖÜŠŽ"));

    // The place in the list decides the record's form: the first is tagged version 2, the second
    // version 1, the third is untagged. Controls, variables and columns follow the same pattern,
    // so one table serves all three.
    struct Expect {
        qint32 version;
        bool autoCalc;
    };
    const Expect expected[] = {{2, true}, {1, false}, {-1, false}};
    ASSERT_EQ(desc.Controls().Count(), 3);
    ASSERT_EQ(desc.Variables().Count(), 3);
    ASSERT_EQ(desc.Grids().Count(), 1);
    const TGridColumns& columns = desc.Grids()[0]->Columns();
    ASSERT_EQ(columns.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(desc.Controls()[i]->ReadVersion(), expected[i].version);
        EXPECT_EQ(desc.Controls()[i]->autoCalc, expected[i].autoCalc);
        EXPECT_EQ(desc.Variables()[i]->ReadVersion(), expected[i].version);
        EXPECT_EQ(desc.Variables()[i]->autoCalc, expected[i].autoCalc);
        EXPECT_EQ(columns[i]->ReadVersion(), expected[i].version);
        EXPECT_EQ(columns[i]->autoCalc, expected[i].autoCalc);
    }
    EXPECT_EQ(desc.Variables()[0]->dataType, kVarDateTime);
    EXPECT_EQ(desc.Variables()[2]->name, U("MÄRKUS"));
    EXPECT_EQ(columns[0]->alignment, kAlignCenter);
    EXPECT_EQ(columns[2]->width, 200);
    EXPECT_TRUE(desc.Grids()[0]->sqlText.isEmpty());

    // The expected bytes are a second golden file, not the input, because saving brings the mixed
    // item versions to one.
    EXPECT_EQ(withModified(Save(desc), 0.0), Golden(U("formdesc_v2_mixed_saved.bin")));
}

TEST(FormDescGolden, CashDescriptionRoundTripsByteForByte) {
    const QByteArray golden = Golden(U("rdokform_v2.bin"));
    RDokForm desc;
    Load(desc, golden);
    EXPECT_FALSE(desc.cash);
    EXPECT_EQ(desc.caption, U("Kassa sissetulek"));
    ASSERT_EQ(desc.Controls().Count(), 2);
    EXPECT_TRUE(desc.Controls()[1]->autoCalc);
    EXPECT_TRUE(desc.Controls()[1]->required);
    // This golden file has 45001.25 as its modified date; putting that value back over today's
    // stamp makes the streams equal to the last byte.
    EXPECT_EQ(withModified(Save(desc), 45001.25), golden);
}

TEST(FormDescGolden, StockDescriptionRoundTripsSwitchesAndReservedBytes) {
    const QByteArray golden = Golden(U("ldokform_v2.bin"));
    LDokForm desc;
    Load(desc, golden);
    EXPECT_FALSE(desc.changesStock);
    EXPECT_TRUE(desc.changesReservation);
    EXPECT_FALSE(desc.expectsReceipt);
    EXPECT_TRUE(desc.expectsPayment);
    EXPECT_FALSE(desc.rounding);
    QByteArray reserved;
    // Bytes 1 to 40 all differ, so a shifted, cut or reordered reserve would show.
    for (int i = 1; i <= 40; ++i)
        reserved.append(static_cast<char>(i));
    EXPECT_EQ(desc.Reserved(), reserved);
    ASSERT_EQ(desc.Grids().Count(), 1);
    // The empty middle line must come back as an entry of its own, not be dropped.
    EXPECT_EQ(desc.Grids()[0]->sqlText, QStringList({U("SELECT *"), QString(), U("FROM L_DOK_READ")}));
    EXPECT_EQ(withModified(Save(desc), 45001.25), golden);
}

TEST(FormDescStream, NewStockDescriptionEndsWithDefaultSwitchesAndZeroReserve) {
    LDokForm desc;
    const QByteArray saved = Save(desc);
    // Five switch bytes and forty reserved bytes close the stream, 45 in all.
    const QByteArray tail = QByteArray::fromHex("0100010001") + QByteArray(40, '\0');
    EXPECT_TRUE(saved.endsWith(tail));

    LDokForm changed;
    changed.changesStock = false;
    changed.expectsPayment = true;
    // The reserve has a fixed width of forty bytes, so three given bytes come back followed by 40
    // - 3 = 37 zeros.
    changed.setReserved(QByteArray("abc"));
    LDokForm back;
    Load(back, Save(changed));
    EXPECT_FALSE(back.changesStock);
    EXPECT_TRUE(back.expectsPayment);
    EXPECT_EQ(back.Reserved(), QByteArray("abc") + QByteArray(37, '\0'));
}

TEST(FormDescStream, CashStreamDiffersFromPlainOnlyByTheTrailingByte) {
    TDocFormDesc plain;
    RDokForm cash;
    // Both objects get the same contents and the same fixed created date, so that the streams can
    // differ in nothing but the cash flag, which is true by default.
    for (TDocFormDesc* d : {&plain, static_cast<TDocFormDesc*>(&cash)}) {
        d->caption = U("Kassa");
        d->name = U("K");
        d->setCreated(QDateTime(QDate(2024, 2, 29), QTime(8, 30)));
        d->AddControl(U("SUMMA"), U("Summa"), U("SUMMA"), true, true, false);
        d->AddVariable(U("V"), kVarString, U("<#DOK_NR#>"));
    }
    EXPECT_EQ(Save(cash), Save(plain) + Flag(true));
    cash.cash = false;
    EXPECT_EQ(Save(cash), Save(plain) + Flag(false));
}

TEST(FormDescStream, EveryFieldSurvivesARoundTrip) {
    TDocFormDescGrids desc;
    desc.caption = U("Müügiarve õäöüšž");
    desc.name = U("MYYK");
    desc.comment = U("rida 1\r\nrida 2");
    // The half second checks that a time of day survives the trip through a fractional day count
    // to the millisecond.
    desc.setCreated(QDateTime(QDate(2020, 5, 17), QTime(13, 45, 30, 500)));
    // The two flags after the names are visible and enabled. The required flag comes back true
    // through the last argument, as the sixth is false here.
    auto* c = desc.AddControl(U("F"), U("Välja tiitel"), U("S"), true, false, false, U("A + B"), true);
    c->autoCalc = true;
    auto* v = desc.AddVariable(U("V"), kVarTime, U("$NOW_DATE()"));
    v->autoCalc = true;
    TGridDesc* g = desc.AddGrid(U("Tabel"), U("T"));
    g->caption = U("Pealkiri");
    g->manual = false;
    g->visible = true;
    g->sqlText = QStringList({U("SELECT A"), U("FROM B")});
    g->AddColumn(U("CF"), U("Veerg"), U("CS"), false, true, kAlignCenter, 123, false, U("X*2"), true);

    TDocFormDescGrids back;
    Load(back, Save(desc));
    EXPECT_EQ(back.caption, desc.caption);
    EXPECT_EQ(back.comment, desc.comment);
    EXPECT_EQ(back.Created(), desc.Created());
    // Lookup goes by the third AddControl argument, "S", not by the field name "F". The names
    // differ so that a mix-up shows; the column uses "CS" and "CF" in the same way.
    const TFormControlDesc* bc = back.findControl(U("S"));
    ASSERT_NE(bc, nullptr);
    EXPECT_EQ(bc->fieldName, U("F"));
    EXPECT_EQ(bc->caption, U("Välja tiitel"));
    EXPECT_EQ(bc->formula, U("A + B"));
    EXPECT_TRUE(bc->visible);
    EXPECT_FALSE(bc->enabled);
    EXPECT_TRUE(bc->required);
    EXPECT_TRUE(bc->autoCalc);
    const TVariableDesc* bv = back.findVariable(U("V"));
    ASSERT_NE(bv, nullptr);
    EXPECT_EQ(bv->dataType, kVarTime);
    EXPECT_TRUE(bv->autoCalc);
    const TGridDesc* bg = back.findGrid(U("T"));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->caption, U("Pealkiri"));
    EXPECT_FALSE(bg->manual);
    EXPECT_TRUE(bg->visible);
    EXPECT_EQ(bg->sqlText, g->sqlText);
    const TGridColDesc* bcol = bg->findColumn(U("CS"));
    ASSERT_NE(bcol, nullptr);
    EXPECT_EQ(bcol->alignment, kAlignCenter);
    EXPECT_EQ(bcol->width, 123);
    EXPECT_EQ(bcol->formula, U("X*2"));
    EXPECT_FALSE(bcol->visible);
    EXPECT_TRUE(bcol->required);
}

TEST(FormDescStream, StoredDayCountsTravelUnchanged) {
    // A created date that is not a whole millisecond stays bit for bit.
    const double created = 45000.123456789123;
    const QByteArray stream = headV2(U("A"), U("B"), 2, created) + Int32(0) + Int32(0);
    TDocFormDesc desc;
    Load(desc, stream);
    // In milliseconds the fraction is about 10666666.58, so a detour through QDateTime would
    // change the double. The comparison is exact on purpose.
    EXPECT_EQ(desc.createdDays(), created);
    // Created fills the eight bytes before modified. The offset is measured in the input but holds
    // for the saved stream, as caption and name are equal: with "A" and "B" modified starts at 22
    // and created at 14.
    EXPECT_EQ(Save(desc).mid(modifiedOffset(stream) - 8, 8), Days(created));
}

TEST(FormDescStream, DayCountConversions) {
    using formdesc_io::dateTimeToDays;
    using formdesc_io::daysToDateTime;
    EXPECT_EQ(daysToDateTime(0.0), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    // The sign belongs to the whole days and the fraction counts forward from midnight. So -1.25
    // is one day before the base date and then a quarter day on, 06:00 on the 29th, not 18:00 on
    // the 28th as plain subtraction would give.
    EXPECT_EQ(daysToDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(dateTimeToDays(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    EXPECT_EQ(daysToDateTime(33239.75), QDateTime(QDate(1991, 1, 1), QTime(18, 0)));
    EXPECT_EQ(dateTimeToDays(QDateTime(QDate(1991, 1, 1), QTime(18, 0))), 33239.75);
    EXPECT_FALSE(daysToDateTime(std::nan("")).isValid());
    EXPECT_FALSE(daysToDateTime(std::numeric_limits<double>::infinity()).isValid());
    EXPECT_FALSE(daysToDateTime(1e300).isValid());
    // An invalid date-time is written as 0.0, which reads back as 30 December 1899, so invalidity
    // does not survive a round trip.
    EXPECT_EQ(dateTimeToDays(QDateTime()), 0.0);
}

TEST(FormDescStream, NewerVersionIsRefusedAfterTakingCaptionAndName) {
    TDocFormDescGrids desc;
    fillSample(desc);
    const QByteArray stream = headV2(U("Uus"), U("UUS"), 3) + Int32(0) + Int32(0) + Int32(0);
    QByteArray copy = stream;
    // The buffer is opened here rather than through Load, because its position after the exception
    // is checked below.
    QBuffer buf(&copy);
    buf.open(QIODevice::ReadOnly);
    try {
        desc.LoadFromStream(buf);
        FAIL() << "a version-3 stream was read";
    } catch (const EFormDescNewerFormat& e) {
        EXPECT_EQ(e.message(), kNewer);
    }
    // Caption and name are already replaced when the version is refused, while the comment and the
    // lists keep the sample's values. Damaged streams, by contrast, must change nothing.
    EXPECT_EQ(desc.caption, U("Uus"));
    EXPECT_EQ(desc.name, U("UUS"));
    EXPECT_EQ(desc.ReadVersion(), 3);
    EXPECT_EQ(desc.comment, U("märkus"));
    EXPECT_EQ(desc.Controls().Count(), 1);
    EXPECT_EQ(desc.Variables().Count(), 1);
    EXPECT_EQ(desc.Grids().Count(), 1);
    EXPECT_EQ(buf.pos(), 4 + 3 + 4 + 3 + 4) << "nothing is read after the version";
}

TEST(FormDescStream, VersionZeroCountsAsOld) {
    TDocFormDesc desc;
    // The two counts follow the version directly: version 0 has the layout of version 1, with no
    // dates and no comment.
    Load(desc, Str(U("C")) + Str(U("N")) + Int32(0) + Int32(0) + Int32(0));
    EXPECT_EQ(desc.ReadVersion(), 0);
    EXPECT_EQ(desc.Created().date(), QDate(1991, 1, 1));
}

// ---- element records ----

template <typename T> void loadElement(T& elem, const QByteArray& bytes) {
    // QBuffer takes a pointer to a non-const array, hence the copy. When LoadFromStream throws,
    // the check for leftover bytes is not reached.
    QByteArray copy = bytes;
    QBuffer buf(&copy);
    buf.open(QIODevice::ReadOnly);
    elem.LoadFromStream(buf);
    EXPECT_EQ(buf.bytesAvailable(), 0);
}

TEST(FormDescElement, TagIsRecognisedOnlyWhenExact) {
    // Another letter case is an old record's field name.
    TFormControlDesc c;
    loadElement(c, Str(U("ver$inf_formdesc")) + Str(U("Tiitel")) + Str(U("S")) + Str({}) + Flag(true) +
                       Flag(false) + Flag(true));
    EXPECT_EQ(c.fieldName, U("ver$inf_formdesc"));
    EXPECT_EQ(c.ReadVersion(), -1);
    EXPECT_TRUE(c.required);
    EXPECT_FALSE(c.autoCalc);
}

TEST(FormDescElement, OldFieldNameEqualToTheTagIsTakenAsTag) {
    // An old untagged record whose field name is literally the tag: the next
    // four bytes become the item version, the rest shifts.
    TFormControlDesc c;
    loadElement(c, Str(U("VER$INF_FORMDESC")) + Int32(1) + Str(U("PART_ID")) + Str(U("Partner")) +
                       Str(U("PART_ID")) + Str({}) + Flag(true) + Flag(true) + Flag(false));
    EXPECT_EQ(c.ReadVersion(), 1);
    EXPECT_EQ(c.fieldName, U("PART_ID"));

    TFormControlDesc shifted;
    // After the tag, the empty caption's four zero bytes stand where the item version is due,
    // giving 0. Read on from there, "S" is the field name and the empty formula the caption, which
    // leaves three flag bytes where a four-byte length is needed.
    const QByteArray old =
        Str(U("VER$INF_FORMDESC")) + Str({}) + Str(U("S")) + Str({}) + Flag(true) + Flag(true) + Flag(false);
    EXPECT_THROW(loadElement(shifted, old), EZQError);
}

TEST(FormDescElement, EveryWrittenRecordIsTaggedAndComplete) {
    TGridColDesc col;
    loadElement(col, Str(U("F")) + Str(U("C")) + Str(U("S")) + Str({}) + Flag(true) + Flag(true) +
                         Flag(false) + Int32(1) + Int32(77));
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    col.SaveToStream(buf);
    // The untagged input gains the tag, version 2 and a false autoCalc flag, which goes before
    // alignment and width, not at the end.
    EXPECT_EQ(out, Str(U("VER$INF_FORMDESC")) + Int32(2) + Str(U("F")) + Str(U("C")) + Str(U("S")) + Str({}) +
                       Flag(true) + Flag(true) + Flag(false) + Flag(false) + Int32(1) + Int32(77));
}

TEST(FormDescElement, AnyNonZeroFlagByteReadsTrue) {
    TVariableDesc v;
    // A variable record has no caption and no visible, enabled or required flags: name, formula,
    // data type and autoCalc follow the item version.
    loadElement(v, Str(U("VER$INF_FORMDESC")) + Int32(2) + Str(U("N")) + Str(U("F")) + Int32(3) +
                       QByteArray(1, '\x7f'));
    EXPECT_TRUE(v.autoCalc);
    EXPECT_EQ(v.dataType, kVarDate);
}

// ---- damaged streams ----

struct DamagedCase {
    const char* what;
    // Called inside the test body, so the bytes are built when the case runs.
    std::function<QByteArray()> stream;
};

QByteArray validGridBody(qint32 columnCount, const QByteArray& columnBytes) {
    // Continues after headV2 with no controls, no variables and one grid. The column count is
    // passed apart from the column bytes so that the two can disagree.
    return Int32(0) + Int32(0) + Int32(1) + Str(U("G")) + Str(U("G")) + Str(U("G")) + Str({}) + Flag(true) +
           Flag(true) + Int32(columnCount) + columnBytes;
}

const DamagedCase kDamaged[] = {
    {"negative control count", []() -> QByteArray { return headV2(U("A"), U("B")) + Int32(-1); }},
    {"oversized control count",
     []() -> QByteArray { return headV2(U("A"), U("B")) + Int32(0x7fffffff) + taggedControl(U("X")); }},
    {"count just beyond the bytes left",
     []() -> QByteArray {
         // The record is 47 bytes long, so the count claims 48 records. A record cannot take less
         // than one byte, which makes the count impossible before any record is read.
         const QByteArray rec = taggedControl(U("X"));
         return headV2(U("A"), U("B")) + Int32(rec.size() + 1) + rec;
     }},
    {"negative string length", []() -> QByteArray { return Int32(-5) + QByteArray(20, 'x'); }},
    {"string longer than the stream", []() -> QByteArray { return Int32(1000) + QByteArray(20, 'x'); }},
    {"negative comment length",
     []() -> QByteArray {
         // The head is written out by hand here because headV2 gives the comment its true length.
         return Str(U("A")) + Str(U("B")) + Int32(2) + Days(1) + Days(1) + Int32(-1) + QByteArray(12, 0);
     }},
    {"unknown item version after the tag",
     []() -> QByteArray {
         // An unknown version inside a record counts as damage; the newer-format exception belongs
         // to the version in the head.
         return headV2(U("A"), U("B")) + Int32(1) + taggedControl(U("X"), 3) + Int32(0) + Int32(0);
     }},
    {"negative column count", []() -> QByteArray { return headV2(U("A"), U("B")) + validGridBody(-2, {}); }},
    {"oversized column count",
     []() -> QByteArray { return headV2(U("A"), U("B")) + validGridBody(1 << 30, QByteArray(64, 0)); }},
    {"stream ends inside a date",
     []() -> QByteArray { return Str(U("A")) + Str(U("B")) + Int32(2) + QByteArray(5, 0); }},
    {"empty stream", []() -> QByteArray { return QByteArray(); }},
};

class FormDescDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(FormDescDamaged, IsRefusedAndChangesNothing) {
    SCOPED_TRACE(GetParam().what);
    TDocFormDescGrids desc;
    fillSample(desc);
    // Saved bytes serve as the snapshot, covering texts and lists at once. The modified date is
    // stamped on each save, so it says nothing about the load.
    const QByteArray before = Save(desc);
    QByteArray bytes = GetParam().stream();
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadOnly);
    try {
        desc.LoadFromStream(buf);
        FAIL() << "a damaged stream was read";
    } catch (const EFormDescNewerFormat&) {
        FAIL() << "damage reported as a newer format";
    } catch (const EZQError& e) {
        EXPECT_TRUE(e.message() == U("Vigane andmevoog") || e.message() == U("Andmevoo lugemise viga"))
            << e.message().toStdString();
    }
    EXPECT_EQ(Save(desc), before);
}

INSTANTIATE_TEST_SUITE_P(Streams, FormDescDamaged, ::testing::ValuesIn(kDamaged));

TEST(FormDescDamagedStream, EveryTruncationOfAStockDescriptionIsRefused) {
    const QByteArray golden = Golden(U("ldokform_v2.bin"));
    ASSERT_FALSE(golden.isEmpty());
    LDokForm desc;
    LDokForm::FillDefaultLayout(desc, 1);
    const QByteArray before = Save(desc);
    // Runs from the empty stream to one byte short of the whole, so cuts inside the reserve at the
    // end are tried too. One object takes all attempts, and a change left by any of them would
    // show in the final comparison.
    for (qsizetype len = 0; len < golden.size(); ++len) {
        QByteArray part = golden.left(len);
        QBuffer buf(&part);
        buf.open(QIODevice::ReadOnly);
        EXPECT_THROW(desc.LoadFromStream(buf), EZQError) << "prefix of " << len << " bytes";
    }
    EXPECT_EQ(Save(desc), before);
}

TEST(FormDescDamagedStream, AStreamOfAnotherDescriptionKindIsRefused) {
    // A cash description has no row tables and no switches.
    LDokForm stock;
    // After controls and variables the stock reader needs a four-byte grid count, but the one byte
    // of the cash flag is all that is left.
    QByteArray cashStream = Golden(U("rdokform_v2.bin"));
    QBuffer buf(&cashStream);
    buf.open(QIODevice::ReadOnly);
    EXPECT_THROW(stock.LoadFromStream(buf), EZQError);

    // A plain description lacks the cash flag.
    TDocFormDesc plain;
    plain.AddControl(U("A"), U("A"), U("A"), true, true, false);
    QByteArray plainStream = Save(plain);
    RDokForm cash;
    QBuffer buf2(&plainStream);
    buf2.open(QIODevice::ReadOnly);
    EXPECT_THROW(cash.LoadFromStream(buf2), EZQError);
    // The stream's control is complete and comes before the missing flag, yet it is not in the
    // target: contents are not taken over until the read has succeeded.
    EXPECT_EQ(cash.Controls().Count(), 0);
}

} // namespace
