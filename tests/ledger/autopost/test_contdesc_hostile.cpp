/*
 * Feeds damaged, oversized and truncated description streams to the ContDesc reader and checks
 * that each ends in a clear message and not in a wrong load. The bytes are mostly built by hand
 * with DescBytes, so they don't depend on the writer; the truncation and file cases use saved
 * descriptions instead. The order of the stream shapes the expected texts: tag, version, name,
 * dates, groups with their variables and rows, then the header. The further the reader got, the
 * more the message can name: the description, the group, the row, the file.
 */
#include "ledger/autopost/contdesc.h"
#include "ledger/autopost/contdesc_io.h"
#include "tests/ledger/autopost/contdesc_bytes.h"
#include "tests/support/db_fixture.h"
#include "tests/support/error_of.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace zq::autopost;
using zq::test::DescBytes;
using zq::test::loadBytes;
using zq::test::saveBytes;

namespace {

// The opening of a version-3 description named "Müük" up to its group count.
DescBytes opening() {
    // Tag, version, name, two empty texts, two zero dates and one empty text, 53 bytes in all;
    // Müük takes six bytes in UTF-8 after its four-byte length. Callers append the group count
    // next.
    DescBytes b;
    b.text(QStringLiteral("VER$INF")).i32(3).text(QStringLiteral("Müük")).texts(2).days(0).days(0).text({});
    return b;
}

// One damaged stream and the message it must raise. what names the case in a failure.
struct HostileCase {
    const char* what;
    QByteArray bytes;
    const char* message; // the whole message or, when partial, a part of it
    bool partial;
};

// Two kinds of damage are told apart: "Andmevoo lugemise viga" when the stream ends inside a
// field, and "Vigane andmevoog" when a length is negative or larger than what is left. Until the
// name has been read, the message cannot quote it.
std::vector<HostileCase> hostileCases() {
    std::vector<HostileCase> cases;
    cases.push_back(
        {"empty stream", QByteArray(), "Konteeringukirjeldus on vigane: Andmevoo lugemise viga", false});
    // bytes() refers into the temporary builder, which lives to the end of the statement; the case
    // takes its own copy before that.
    cases.push_back({"foreign tag", DescBytes().text(QStringLiteral("VER$INF_FORMDESC")).i32(3).bytes(),
                     "Wrong file format", false});
    cases.push_back({"tag of the wrong case", DescBytes().text(QStringLiteral("ver$inf")).i32(3).bytes(),
                     "Wrong file format", false});
    cases.push_back({"version 4", DescBytes().text(QStringLiteral("VER$INF")).i32(4).bytes(),
                     "Konteeringukirjelduse formaat on uuem kui kasutatav programm", false});
    // The length claims 2147483647 bytes while five follow. It must be checked against the rest of
    // the stream before memory is taken for it.
    cases.push_back({"tag length beyond the stream",
                     DescBytes().i32(0x7fffffff).text(QStringLiteral("x")).bytes(),
                     "Konteeringukirjeldus on vigane: Vigane andmevoog", false});
    cases.push_back({"negative tag length", DescBytes().i32(-5).bytes(),
                     "Konteeringukirjeldus on vigane: Vigane andmevoog", false});
    cases.push_back({"name length beyond the stream",
                     DescBytes().text(QStringLiteral("VER$INF")).i32(3).i32(1 << 30).bytes(),
                     "Konteeringukirjeldus on vigane: Vigane andmevoog", false});
    // Ten bytes less than 53 leaves 43: the last text is gone and the second date has two of its
    // eight bytes. The name was read before that, so the message quotes it.
    cases.push_back({"truncated dates", opening().bytes().left(opening().size() - 10),
                     "Konteeringukirjeldus \"Müük\" on vigane: Andmevoo lugemise viga", false});
    // A count that the rest of the stream cannot hold is refused as impossible, before any group
    // is read.
    cases.push_back({"huge group count", DescBytes(opening()).i32(0x7fffffff).bytes(),
                     "Konteeringukirjeldus \"Müük\" on vigane: võimatu gruppide arv 2147483647", false});
    cases.push_back({"negative group count", DescBytes(opening()).i32(-1).bytes(),
                     "Konteeringukirjeldus \"Müük\" on vigane: võimatu gruppide arv -1", false});
    {
        // Here the stream really holds all 10001 groups, each an empty name and two zero counts,
        // so the count is possible and only the limit of 10000 stops it. The loop runs up to and
        // including the limit to give one group too many.
        DescBytes b = opening();
        b.i32(kMaxContDescGroups + 1);
        for (int i = 0; i <= kMaxContDescGroups; ++i)
            b.text({}).i32(0).i32(0);
        cases.push_back({"too many groups", b.bytes(), "liiga palju gruppe (10001)", true});
    }
    cases.push_back(
        {"huge variable count",
         DescBytes(opening()).i32(1).text(QStringLiteral("HEADER_GROUP")).i32(1000000).bytes(),
         "Konteeringukirjeldus \"Müük\" on vigane (grupp 1 \"HEADER_GROUP\"): võimatu muutujate arv "
         "1000000",
         false});
    // The twenty empty texts give the reader enough bytes to go on, so the refusal must come from
    // the version and not from the end of the stream. Groups, variables and rows are counted from
    // 1 in messages.
    cases.push_back(
        {"variable of a newer version",
         DescBytes(opening())
             .i32(1)
             .text(QStringLiteral("G"))
             .i32(1)
             .text(QStringLiteral("VER$INF"))
             .i32(3)
             .texts(20)
             .bytes(),
         "Konteeringukirjeldus \"Müük\" on vigane (grupp 1 \"G\", muutuja 1): Muutuja formaat 3 on uuem "
         "kui kasutatav programm",
         false});
    cases.push_back({"row of a newer version",
                     DescBytes(opening())
                         .i32(1)
                         .text(QStringLiteral("G"))
                         .i32(0)
                         .i32(1)
                         .text(QStringLiteral("VER$INF"))
                         .i32(10)
                         .texts(20)
                         .bytes(),
                     "(grupp 1 \"G\", rida 1): Rea formaat 10 on uuem kui kasutatav programm", true});
    cases.push_back({"row with a negative version",
                     DescBytes(opening())
                         .i32(1)
                         .text(QStringLiteral("G"))
                         .i32(0)
                         .i32(1)
                         .text(QStringLiteral("VER$INF"))
                         .i32(-3)
                         .texts(20)
                         .bytes(),
                     "Rea versiooninumber -3 on vigane", true});
    {
        // A row of version 9, which is accepted. Its third text, KM_RIDA, is read before the bad
        // length 0x40000000, so the message can name the row by it.
        DescBytes b = opening();
        b.i32(1).text(QStringLiteral("G")).i32(0).i32(1).text(QStringLiteral("VER$INF")).i32(9);
        b.text({}).text({}).text(QStringLiteral("KM_RIDA")).i32(0x40000000).texts(20);
        cases.push_back(
            {"row text length beyond the stream", b.bytes(),
             "Konteeringukirjeldus \"Müük\" on vigane (grupp 1 \"G\", rida 1 \"KM_RIDA\"): Vigane "
             "andmevoog",
             false});
    }
    // No groups, so the header follows at once and ends after five empty texts.
    cases.push_back({"header cut short", DescBytes(opening()).i32(0).texts(5).bytes(),
                     "Konteeringukirjeldus \"Müük\" on vigane (päis): Andmevoo lugemise viga", false});
    return cases;
}

TEST(ContDescHostile, DamagedStreamsRaiseAMessageNamingTheDescription) {
    for (const HostileCase& c : hostileCases()) {
        SCOPED_TRACE(c.what);
        // A new description for each case, since a failed load may leave behind what it had read.
        ContDesc desc;
        const std::string message = zq::test::ErrorOf([&] { loadBytes(desc, c.bytes); });
        if (c.partial)
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        else
            EXPECT_EQ(message, c.message);
    }
}

TEST(ContDescHostile, TooLargeStreamIsRefusedBeforeReading) {
    // Tag and version take 15 bytes: four for the length, seven for the tag, four for the version.
    // With the limit of 8388608 added this makes the 8388623 of the message.
    QByteArray bytes = DescBytes().text(QStringLiteral("VER$INF")).i32(3).bytes();
    bytes.append(QByteArray(kMaxContDescBytes, '\0'));
    ContDesc desc;
    const std::string message = zq::test::ErrorOf([&] { loadBytes(desc, bytes); });
    EXPECT_EQ(message, "Konteeringukirjeldus on vigane: kirjeldus on liiga suur (8388623 baiti)");
    // The stream starts with a valid version 3; that it was not taken over shows the size was
    // checked first.
    EXPECT_EQ(desc.LoadedVersion, 0);
}

// Every shorter prefix of a real description is refused with a message, and
// the description keeps what it had read.
TEST(ContDescHostile, EveryTruncationOfAFullDescriptionIsRefused) {
    // Has a group with a variable and a row, and a filled header, so the cuts fall in every kind
    // of record.
    ContDesc source;
    source.Name = QStringLiteral("Täis");
    ContVarGroup& group = *source.Groups.Get(source.NewGroup());
    group.NewVariable();
    group.NewRow(-1);
    group.Rows.Get(0)->OmaRiik = QStringLiteral("EE");
    source.Header.TehingIdVar = QStringLiteral("T");
    const QByteArray full = saveBytes(source);
    // From zero bytes up to one less than the whole; the whole is loaded after the loop.
    for (int n = 0; n < full.size(); ++n) {
        ContDesc desc;
        try {
            loadBytes(desc, full.left(n));
            // Reached only if the load did not throw. An exception of another type is not caught
            // and fails the test as well.
            ADD_FAILURE() << "a prefix of " << n << " bytes read as a whole description";
        } catch (const EContDescDamaged& e) {
            // Only the start is compared, because the rest depends on where the cut fell.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Konteeringukirjeldus"))) << n;
        }
    }
    ContDesc whole;
    // The uncut bytes must load, which shows that the refusals above come from the cuts alone.
    loadBytes(whole, full);
    EXPECT_TRUE(whole.sameContent(source));
}

TEST(ContDescFile, ZqcFileRoundTripAndErrorsNameTheFile) {
    zq::test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("müük.zqc"));
    ContDesc desc;
    desc.Name = QStringLiteral("Failist");
    desc.Groups.Get(desc.NewGroup())->NewRow(-1);
    SaveContDescToFile(desc, path);

    ContDesc back;
    // Filled with another name and two groups first: loading must replace the content, not add to
    // it.
    back.Name = QStringLiteral("muu");
    back.NewGroup();
    back.NewGroup();
    LoadContDescFromFile(back, path);
    EXPECT_TRUE(back.sameContent(desc));

    const QString missing = folder.file(QStringLiteral("puudub.zqc"));
    EXPECT_EQ(zq::test::ErrorOf([&] { LoadContDescFromFile(back, missing); }),
              QStringLiteral("Konteeringukirjelduse faili \"%1\" ei saa avada").arg(missing).toStdString());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The header comes last in the stream, so losing three bytes damages only that. The name
    // Failist has been read by then, and the message gives the name, the file and the place.
    ASSERT_TRUE(file.resize(file.size() - 3));
    // Closed before the load, so the file is not held open here while it is read.
    file.close();
    EXPECT_EQ(
        zq::test::ErrorOf([&] { LoadContDescFromFile(back, path); }),
        QStringLiteral("Konteeringukirjeldus \"Failist\" on vigane (fail %1, päis): Andmevoo lugemise viga")
            .arg(path)
            .toStdString());
}

} // namespace
