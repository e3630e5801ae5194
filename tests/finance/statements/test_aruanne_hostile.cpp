/*
 * Feeds cut, forged and oversized byte streams to the description reader and pins down how it
 * refuses them. Two outcomes are kept apart: a foreign format leaves the loaded content alone,
 * while damage after a recognised opening empties the description and names it "Viga". Small
 * builders produce the valid start of a stream, and the case tables append the bad part and state
 * the exact message. The tests load each case into a new object, so no case depends on an earlier
 * one.
 */
#include "finance/statements/aruanne.h"
#include "finance/statements/aruanne_io.h"
#include "tests/finance/statements/aru_bytes.h"
#include "tests/support/error_of.h"

#include <gtest/gtest.h>

using namespace zq::statements;
using zq::test::AruFixture;
using zq::test::DescBytes;
using zq::test::ErrorOf;
using zq::test::loadBytes;

namespace {

const QString kSampleName = QStringLiteral("Bilanss (lühike)");

// A description that a refused stream must leave as it was.
void fill(TAruanne& aru) {
    // These values differ from the sample's and from "Viga", so a check can tell untouched content
    // from replaced content. The single line makes a cleared list visible too.
    aru.AruNimi = QStringLiteral("Enne");
    aru.AruTiitel = QStringLiteral("Enne tiitel");
    aru.Versioon = 3;
    aru.Insert(aru.NewRida());
}

// Magic text and version, the part that decides whether a stream is recognised at all.
DescBytes opening(qint32 version = 9) {
    DescBytes b;
    b.raw(QByteArrayLiteral("ZQ_ARUANDE_KIRJELDUS")).i32(version);
    return b;
}

// The opening and the header of a version-9 description named "N".
DescBytes header() {
    // Stops right before the line count, so the next i32 a caller appends is read as that count.
    return opening().text(QStringLiteral("N")).text({}).i32(1).days(0).days(0).text({});
}

// Every cut of a stream is refused: before the whole opening as a foreign
// format that changes nothing, after it as damage that leaves "Viga" and no
// lines.
TEST(AruanneHostile, TruncatedStreamIsRefusedAtEveryCut) {
    // Stepping through the cuts byte by byte reaches the inside of the fields in each listed
    // version, not just their borders.
    for (int version : {1, 2, 5, 6, 8, 9}) {
        const QByteArray whole = zq::test::sampleAruanne().bytes(version);
        for (int cut = 0; cut < whole.size(); ++cut) {
            SCOPED_TRACE(testing::Message() << "version " << version << ", cut " << cut);
            TAruanne aru;
            fill(aru);
            const std::string message = ErrorOf([&] { loadBytes(aru, whole.left(cut)); });
            // With the opening incomplete, even the version must stay at the 3 set by fill().
            if (cut < kAruOpeningBytes) {
                EXPECT_EQ(message, "Tundmatu failiformaat");
                EXPECT_EQ(aru.AruNimi, QStringLiteral("Enne"));
                EXPECT_EQ(aru.Versioon, 3);
                EXPECT_EQ(aru.Count(), 1);
                continue;
            }
            // rfind with start 0 is a prefix test. The rest of the message depends on the field
            // that was hit; exact texts are checked by the table below.
            EXPECT_EQ(message.rfind("Aruandekirjeldus", 0), 0u) << message;
            EXPECT_EQ(aru.AruNimi, QStringLiteral("Viga"));
            EXPECT_EQ(aru.AruTiitel, QStringLiteral("Viga"));
            EXPECT_EQ(aru.Count(), 0);
            // The version comes from the opening, which was read whole, so it survives the damage.
            EXPECT_EQ(aru.Versioon, version);
        }
    }
}

struct CutCase {
    const char* what;
    QByteArray bytes;
    const char* message;
};

// Where the sample's version-9 stream is cut, and what the refusal says.
std::vector<CutCase> cutCases() {
    const QByteArray whole = zq::test::sampleAruanne().bytes(9);
    // Cuts are found by searching for a known text, so they move along with the sample. Each text
    // has a length of four bytes before it: "Sum1;Sum3" minus 2 falls inside that length, and plus
    // 9 plus 2 falls inside the line count that follows the text. The first match counts, so a
    // search text must not occur earlier in the stream.
    const auto at = [&](const char* text) { return static_cast<int>(whole.indexOf(QByteArray(text))); };
    return {
        {"inside the title", whole.left(at("Bilanss seisuga") + 3),
         "Aruandekirjeldus \"Bilanss (lühike)\" on vigane (päis, väli AruTiitel): Vigane andmevoog"},
        {"inside the export names", whole.left(at("Sum1;Sum3") - 2),
         "Aruandekirjeldus \"Bilanss (lühike)\" on vigane (päis, väli DetRidadeExpSummad): Andmevoo "
         "lugemise viga"},
        {"inside the line count", whole.left(at("Sum1;Sum3") + 9 + 2),
         "Aruandekirjeldus \"Bilanss (lühike)\" on vigane (ridade arv): Andmevoo lugemise viga"},
        // Cut inside line 2, the three lines no longer fit in the bytes left.
        {"inside a formula of line 2", whole.left(at("LoppsaldoBPK*12") + 2),
         "Aruandekirjeldus \"Bilanss (lühike)\" on vigane (ridade arv): võimatu ridade arv 3"},
        {"inside a formula of line 3", whole.left(at("R10:Sum12+") + 2),
         "Aruandekirjeldus \"Bilanss (lühike)\" on vigane (rida 3, väli Sum12): Vigane andmevoog"},
        {"inside a filter of line 3", whole.left(at("01..99") + 1),
         "Aruandekirjeldus \"Bilanss (lühike)\" on vigane (rida 3, väli Filter20): Vigane andmevoog"},
        {"inside the coefficient of line 3", whole.left(at("K\xc3\xa4ibevara kokku") - 4 - 3),
         "Aruandekirjeldus \"Bilanss (lühike)\" on vigane (rida 3, väli Koef): Andmevoo lugemise viga"},
        {"inside the last rate day", whole.left(whole.size() - 1),
         "Aruandekirjeldus \"Bilanss (lühike)\" on vigane (rida 3, väli ReaKursiPaev): Andmevoo lugemise "
         "viga"},
        {"right after the opening", whole.left(kAruOpeningBytes),
         "Aruandekirjeldus on vigane (päis, väli AruNimi): Andmevoo lugemise viga"},
    };
}

TEST(AruanneHostile, RefusalNamesTheDescriptionAndThePlace) {
    for (const CutCase& c : cutCases()) {
        SCOPED_TRACE(c.what);
        TAruanne aru;
        EXPECT_EQ(ErrorOf([&] { loadBytes(aru, c.bytes); }), c.message);
        // A failed load marks the object even when it was empty before.
        EXPECT_EQ(aru.AruNimi, QStringLiteral("Viga"));
    }
}

// The message is a std::string here because one case builds it from the stream's size.
struct HostileCase {
    const char* what;
    QByteArray bytes;
    std::string message;
};

std::vector<HostileCase> hostileCases() {
    std::vector<HostileCase> cases;
    // The count must be refused before it is used to reserve memory or to loop: 0x7fffffff is
    // 2147483647 lines with no byte behind them.
    cases.push_back({"huge line count", header().i32(0x7fffffff).bytes(),
                     "Aruandekirjeldus \"N\" on vigane (ridade arv): võimatu ridade arv 2147483647"});
    cases.push_back({"negative line count", header().i32(-1).bytes(),
                     "Aruandekirjeldus \"N\" on vigane (ridade arv): võimatu ridade arv -1"});
    // Two version-1 lines need at least 204 bytes; 150 are left.
    cases.push_back({"line count beyond the bytes of an old version",
                     opening(1).text(QStringLiteral("N")).text({}).i32(2).raw(QByteArray(150, '\0')).bytes(),
                     "Aruandekirjeldus \"N\" on vigane (ridade arv): võimatu ridade arv 2"});
    {
        // This stream really contains all the lines it announces, so the check against the bytes
        // left passes and the fixed limit has to refuse it.
        DescBytes b = header();
        b.i32(kMaxAruLines + 1);
        AruFixture oneLine;
        oneLine.lines.emplace_back();
        // One empty line's bytes: the description with one line minus the length of the one with
        // none. This works because lines come last and the count has the same width in both.
        const QByteArray line = oneLine.bytes(9).mid(AruFixture().bytes(9).size());
        // The <= is intended: it appends kMaxAruLines + 1 copies, matching the count written
        // above.
        for (int i = 0; i <= kMaxAruLines; ++i)
            b.raw(line);
        cases.push_back({"more lines than any statement has", b.bytes(),
                         "Aruandekirjeldus \"N\" on vigane (ridade arv): liiga palju ridu (20001)"});
    }
    // The name itself is unreadable, so the message can give the place but no description name.
    cases.push_back({"huge name length", opening().i32(0x7fffffff).raw("abc").bytes(),
                     "Aruandekirjeldus on vigane (päis, väli AruNimi): Vigane andmevoog"});
    // Four bytes do follow, so a reader that dropped the sign would find the data it expects.
    cases.push_back({"negative name length", opening().i32(-4).raw("abcd").bytes(),
                     "Aruandekirjeldus on vigane (päis, väli AruNimi): Vigane andmevoog"});
    {
        DescBytes b = header();
        // The first value is the line count; the rest fills the line's fields up to the formula,
        // whose length of 1 << 30 is then set against 200 remaining bytes.
        b.i32(1).i32(10).i32(0).i32(0).i32(0).i32(0);
        b.raw(QByteArray(6, '\1')).days(1.0).text(QStringLiteral("Rida")).i32(1 << 30);
        b.raw(QByteArray(200, 'x'));
        cases.push_back({"formula length beyond the stream", b.bytes(),
                         "Aruandekirjeldus \"N\" on vigane (rida 1, väli Sum1): Vigane andmevoog"});
    }
    {
        // Starts as a valid description without lines and exceeds the limit by the length of that
        // start. The expected message carries no name, although the stream has a readable one.
        QByteArray big = header().i32(0).bytes();
        big.append(QByteArray(kMaxAruBytes, '\0'));
        cases.push_back(
            {"stream larger than any description", big,
             "Aruandekirjeldus on vigane: liiga suur (" + std::to_string(big.size()) + " baiti)"});
    }
    return cases;
}

TEST(AruanneHostile, HostileCountsAndLengthsAreRefused) {
    for (const HostileCase& c : hostileCases()) {
        SCOPED_TRACE(c.what);
        TAruanne aru;
        // Starting from filled content proves that the refusal clears it.
        fill(aru);
        EXPECT_EQ(ErrorOf([&] { loadBytes(aru, c.bytes); }), c.message);
        EXPECT_EQ(aru.AruNimi, QStringLiteral("Viga"));
        EXPECT_EQ(aru.AruTiitel, QStringLiteral("Viga"));
        EXPECT_EQ(aru.Count(), 0);
    }
}

TEST(AruanneHostile, ForeignMagicLeavesTheContentButNotTheVersion) {
    TAruanne aru;
    fill(aru);
    DescBytes b;
    // The magic has the right length and differs in its last character, so the comparison has to
    // cover all of it. The bytes after it would make a valid start.
    b.raw(QByteArrayLiteral("ZQ_ARUANDE_KIRJELDU_")).i32(7).text(QStringLiteral("X")).text({}).i32(0);
    EXPECT_EQ(ErrorOf([&] { loadBytes(aru, b.bytes()); }), "Tundmatu failiformaat");
    EXPECT_EQ(aru.AruNimi, QStringLiteral("Enne"));
    EXPECT_EQ(aru.Count(), 1);
    // Unlike a stream cut inside the opening, this one has a whole opening, and its version is
    // taken over despite the refusal.
    EXPECT_EQ(aru.Versioon, 7);
}

TEST(AruanneHostile, RefusalsAreTypedForTheCallers) {
    TAruanne aru;
    EXPECT_THROW(loadBytes(aru, QByteArray("ZQ")), EAruFormat);
    // Caught by hand because EXPECT_THROW would not give access to the exception's parts.
    try {
        loadBytes(aru, header().i32(-1).bytes());
        FAIL() << "no error";
    } catch (const EAruDamaged& e) {
        EXPECT_EQ(e.cause(), QStringLiteral("võimatu ridade arv -1"));
        // The line count belongs to neither a header field nor a line, so the place has a single
        // part.
        EXPECT_EQ(e.places(), QStringList{QStringLiteral("ridade arv")});
        EXPECT_FALSE(e.detail().isEmpty());
    }
}

} // namespace
