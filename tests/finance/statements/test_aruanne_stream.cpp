/*
 * Compares the binary stream of a report description with streams built by hand from fixtures. A
 * fixture gives its bytes in a chosen version, loadBytes reads them into a TAruanne, expectContent
 * compares the fields, and saveBytes writes the description back for a comparison of bytes.
 * Reading accepts old layouts and fills the absent fields with defaults, while writing gives
 * version 9 whatever version was read. The remaining tests cover edge values: flag bytes, text
 * encodings, dates before day zero and a stream that does not stand at its start.
 */
#include "finance/statements/aruanne.h"
#include "finance/statements/aruanne_io.h"
#include "tests/finance/statements/aru_bytes.h"
#include "tests/support/error_of.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace zq::statements;
using zq::test::AruFixture;
using zq::test::AruLineFixture;
using zq::test::DescBytes;
using zq::test::ErrorOf;
using zq::test::loadBytes;
using zq::test::saveBytes;

namespace {

// Dates are stored as a number of days from 30 December 1899, and 0 means no date. For example
// 40544 is 1 January 2011 and -1 is 29 December 1899. A fraction of a day is cut off.
QDate dateOf(double days) {
    return days == 0 ? QDate() : QDate(1899, 12, 30).addDays(static_cast<qint64>(days));
}

// A failed ASSERT leaves this helper but not the test that called it. Enumerations are compared as
// the integers of the stream, so the fixtures need not know their names.
void expectContent(TAruanne& aru, const AruFixture& f) {
    EXPECT_EQ(aru.AruNimi, f.nimi);
    EXPECT_EQ(aru.AruTiitel, f.tiitel);
    EXPECT_EQ(static_cast<qint32>(aru.KursiPaev), f.kursiPaev);
    EXPECT_EQ(aru.KehtivAlates, dateOf(f.kehtivAlates));
    EXPECT_EQ(aru.KehtivKuni, dateOf(f.kehtivKuni));
    EXPECT_EQ(aru.DetRidadeExpSummad, f.expSummad);
    // The loop indexes the fixture by the description's count, so the two must agree before it
    // starts.
    ASSERT_EQ(aru.Count(), static_cast<int>(f.lines.size()));
    for (int i = 0; i < aru.Count(); ++i) {
        SCOPED_TRACE(i);
        const TAruMasterRida* r = aru.lineAt(i);
        ASSERT_NE(r, nullptr);
        const AruLineFixture& l = f.lines[static_cast<size_t>(i)];
        // Lines made while reading belong to the description being read, from which they also take
        // their version.
        EXPECT_EQ(r->Owner(), &aru);
        EXPECT_EQ(r->ReaNr, l.reaNr);
        EXPECT_EQ(static_cast<qint32>(r->iEelmiselt), l.eelmiselt);
        EXPECT_EQ(r->VabaArv, l.vabaArv);
        EXPECT_EQ(static_cast<qint32>(r->GrAlus), l.grAlus);
        EXPECT_EQ(static_cast<qint32>(r->TeineDD), l.teineDD);
        EXPECT_EQ(r->MuudaMark, l.muudaMark);
        EXPECT_EQ(r->Naita, l.naita);
        EXPECT_EQ(r->NaitaNullid, l.naitaNullid);
        EXPECT_EQ(r->OnVeerutiitel, l.onVeerutiitel);
        EXPECT_EQ(r->Bold, l.bold);
        EXPECT_EQ(r->Italic, l.italic);
        EXPECT_EQ(r->Koef, l.koef);
        EXPECT_EQ(r->ReaString, l.text);
        for (int k = 0; k < 15; ++k)
            EXPECT_EQ(r->Sum[static_cast<size_t>(k)], l.sums[static_cast<size_t>(k)]) << "Sum" << k + 1;
        for (int k = 0; k < 20; ++k)
            EXPECT_EQ(r->Filter[static_cast<size_t>(k)], l.filters[static_cast<size_t>(k)])
                << "Filter" << k + 1;
        EXPECT_EQ(static_cast<qint32>(r->ReaKursiPaev), l.reaKursiPaev);
        // Sub-lines are not part of the stream, so a line just read has none.
        EXPECT_EQ(r->Count(), 0);
    }
}

class AruanneVersions : public testing::TestWithParam<int> {};

// Each old version reads with the fields it lacks at their defaults and is
// written back as version 9 with every field; the written stream is the
// hand-made version-9 stream of what was read.
TEST_P(AruanneVersions, ReadsAndWritesBackAsTheNewestVersion) {
    const int version = GetParam();
    const AruFixture sample = zq::test::sampleAruanne();
    // The fixture as a reader of that version should see it, with the later fields at their
    // defaults; it is the expectation for both reading and writing.
    const AruFixture seen = sample.readAs(version);

    TAruanne aru;
    loadBytes(aru, sample.bytes(version));
    EXPECT_EQ(aru.Versioon, version);
    EXPECT_EQ(aru.GetVersion(), version);
    // The line holds the version through its owner, so it answers the version that was read.
    EXPECT_EQ(aru.lineAt(1)->GetVersion(), version);
    expectContent(aru, seen);

    const QByteArray written = saveBytes(aru);
    // Comparing with bytes made by the fixture, and not only by reading back, catches an error
    // that the reader and the writer share.
    EXPECT_EQ(written, seen.bytes(9));
    TAruanne again;
    loadBytes(again, written);
    EXPECT_EQ(again.Versioon, 9);
    expectContent(again, seen);
}

// Range leaves out its end, so the versions run from 1 to 9.
INSTANTIATE_TEST_SUITE_P(EveryVersion, AruanneVersions, testing::Range(1, 10));

TEST(AruanneStream, VersionOneReadsWithTheDefaultsOfTheLaterFields) {
    AruFixture f;
    f.nimi = QStringLiteral("Kasumiaruanne");
    AruLineFixture l;
    l.reaNr = 5;
    l.sums[8] = QStringLiteral("Sum9");
    l.filters[6] = QStringLiteral("tekst");
    f.lines.push_back(l);
    TAruanne aru;
    // The old values show that reading sets fields missing from the stream to their defaults
    // instead of leaving them. For the rate day of a version 1 stream that is Bilansipaev, not the
    // Puudub of a new description.
    aru.KursiPaev = RateDay::Tehingupaev;
    aru.DetRidadeExpSummad = QStringLiteral("vana");
    loadBytes(aru, f.bytes(1));
    EXPECT_EQ(aru.KursiPaev, RateDay::Bilansipaev);
    EXPECT_TRUE(aru.KehtivAlates.isNull());
    EXPECT_TRUE(aru.KehtivKuni.isNull());
    EXPECT_TRUE(aru.DetRidadeExpSummad.isEmpty());
    const TAruMasterRida& r = *aru.lineAt(0);
    EXPECT_EQ(r.GetSumFormula(9), QStringLiteral("Sum9"));
    EXPECT_EQ(r.Filter[6], QStringLiteral("tekst"));
    // Index 9 is the tenth filter; from there on a version 1 stream gives nothing.
    for (int k = 9; k < 20; ++k)
        EXPECT_TRUE(r.Filter[static_cast<size_t>(k)].isEmpty());
    EXPECT_EQ(r.ReaKursiPaev, RateDay::Puudub);
}

TEST(AruanneStream, NewerVersionReadsWithTheNewestLayoutAndIsWrittenAsNine) {
    const AruFixture sample = zq::test::sampleAruanne();
    QByteArray bytes = sample.bytes(9);
    // The opening text takes bytes 0 to 19, so the version starts at 20. Changing its low byte
    // turns 9 into 12 and leaves the rest in the layout of version 9.
    bytes[20] = 12; // the version field, little-endian
    TAruanne aru;
    loadBytes(aru, bytes);
    // The version that was read is kept as it is, even above the newest known one.
    EXPECT_EQ(aru.GetVersion(), 12);
    EXPECT_EQ(aru.GetCurrentVersion(), 9);
    expectContent(aru, sample);
    EXPECT_EQ(saveBytes(aru), sample.bytes(9));
}

TEST(AruanneStream, VersionNineStreamWritesBackByteForByte) {
    const AruFixture sample = zq::test::sampleAruanne();
    TAruanne aru;
    // Set before reading, it shows two things: the field does not reach the written bytes, and
    // reading does not clear it.
    aru.KplaanId = QStringLiteral("EE");
    loadBytes(aru, sample.bytes(9));
    EXPECT_EQ(saveBytes(aru), sample.bytes(9));
    EXPECT_EQ(aru.KplaanId, QStringLiteral("EE")); // not in the stream
}

TEST(AruanneStream, ReadingReplacesTheLinesThatWereThere) {
    TAruanne aru;
    // More lines than the sample has, so a leftover would show in the count of 3.
    for (int i = 0; i < 5; ++i)
        aru.Insert(aru.NewRida());
    loadBytes(aru, zq::test::sampleAruanne().bytes(4));
    EXPECT_EQ(aru.Count(), 3);
    EXPECT_EQ(aru.lineAt(0)->ReaNr, 1);
}

TEST(AruanneStream, AnyNonZeroFlagByteReadsAsTrueAndIsWrittenAsOne) {
    AruFixture f;
    f.lines.emplace_back();
    QByteArray bytes = f.bytes(9);
    // The line record starts after the opening, two empty texts, the rate
    // day, two dates, one empty text and the count: 24+4+4+4+16+4+4 = 60.
    const int flags = 60 + 5 * 4;
    // Five four-byte numbers come before the flags in the record, so the flags start at 60 + 20 =
    // 80. They take one byte each: MuudaMark is at 80, Naita at 81 and Italic at 85.
    bytes[flags] = 7;          // MuudaMark
    bytes[flags + 1] = 0;      // Naita
    bytes[flags + 5] = '\xff'; // Italic
    TAruanne aru;
    loadBytes(aru, bytes);
    EXPECT_TRUE(aru.lineAt(0)->MuudaMark);
    EXPECT_FALSE(aru.lineAt(0)->Naita);
    EXPECT_TRUE(aru.lineAt(0)->Italic);
    const QByteArray written = saveBytes(aru);
    // The same offsets hold in the written stream, because the texts before the flags are still
    // empty.
    EXPECT_EQ(written.at(flags), 1);
    EXPECT_EQ(written.at(flags + 5), 1);
}

TEST(AruanneStream, TextsThatAreNotUtf8ReadAsWindows1257) {
    DescBytes b;
    // A version 1 header has no rate day, dates or summing text: after the version come the name,
    // the title and the line count.
    b.raw(QByteArrayLiteral("ZQ_ARUANDE_KIRJELDUS")).i32(1);
    // The name is written as its byte length 4 and the raw bytes. The byte fc cannot occur in
    // UTF-8, which makes the reader fall back to Windows-1257, where it is ü.
    b.i32(4).raw(QByteArray("M\xfc\xfck", 4)).text(QStringLiteral("Tiitel")).i32(0);
    TAruanne aru;
    loadBytes(aru, b.bytes());
    EXPECT_EQ(aru.AruNimi, QStringLiteral("Müük"));
    // Written back as UTF-8.
    TAruanne again;
    // In UTF-8 the four letters take six bytes, so the length written differs from the one read.
    loadBytes(again, saveBytes(aru));
    EXPECT_EQ(again.AruNimi, QStringLiteral("Müük"));
}

TEST(AruanneStream, ReadsFromTheStartWhereverTheStreamStands) {
    QByteArray bytes = zq::test::sampleAruanne().bytes(9);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // At the end of the buffer there is nothing left to read, so loading works only if
    // LoadFromStream goes back to the start itself.
    buffer.seek(bytes.size());
    TAruanne aru;
    aru.LoadFromStream(buffer);
    EXPECT_EQ(aru.Count(), 3);
}

TEST(AruanneStream, NewDescriptionWritesTheEmptyNewestStream) {
    TAruanne aru;
    AruFixture empty;
    // The rate day of a new description is Puudub, which the stream holds as 0.
    empty.kursiPaev = 0;
    EXPECT_EQ(saveBytes(aru), empty.bytes(9));
}

TEST(AruanneStream, ValidityDatesKeepTheirDay) {
    TAruanne aru;
    aru.KehtivAlates = QDate(2011, 1, 1);
    // This is the day before day zero, stored as -1. It must come back as a date, since 0 alone
    // means that there is none.
    aru.KehtivKuni = QDate(1899, 12, 29);
    TAruanne again;
    loadBytes(again, saveBytes(aru));
    EXPECT_EQ(again.KehtivAlates, QDate(2011, 1, 1));
    EXPECT_EQ(again.KehtivKuni, QDate(1899, 12, 29));
}

} // namespace
