/*
 * Checks strings stored in a stream as a 4-byte little-endian byte count followed by UTF-8 text,
 * string lists stored as one such string, and the Windows-1257 conversion that readers fall back
 * to. Expected bytes are built by hand with Int32, or produced by Written and read back through
 * Stream. Many tests look at the stream position or read a second string as well as the text,
 * because a reader that consumes the wrong number of bytes would spoil whatever follows in the
 * stream.
 */
#include "core/util/cp1257.h"
#include "core/util/error.h"
#include "core/util/stream_str.h"
#include "tests/support/error_of.h"

#include <QBuffer>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <string>

using namespace zq::util;

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Builds the count byte by byte, so the expected order doesn't depend on the host. Shifting the
// unsigned value keeps negative counts well defined: -1 becomes four 0xFF bytes.
QByteArray Int32(qint32 v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>((static_cast<quint32>(v) >> (8 * i)) & 0xFF);
    return b;
}

// A read-only stream over the given bytes.
class Stream {
public:
    explicit Stream(const QByteArray& bytes)
        : m_bytes(bytes)
        , m_buf(&m_bytes) {
        m_buf.open(QIODevice::ReadOnly);
    }
    // The readers take the device itself, as in ReadStreamStr(*s); the arrow gives access to its
    // position.
    QBuffer& operator*() { return m_buf; }
    QBuffer* operator->() { return &m_buf; }

private:
    // Must stay declared before the buffer: members are built in this order, and the buffer keeps
    // a pointer to this array rather than a copy.
    QByteArray m_bytes;
    QBuffer m_buf;
};

using zq::test::ErrorOf;

QByteArray Written(const QString& text) {
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    WriteStrToStream(buf, text);
    return buf.data();
}

TEST(StreamStr, WritesALittleEndianByteCountAndUtf8) {
    EXPECT_EQ(Written(QString()), Int32(0));
    EXPECT_EQ(Written(QStringLiteral("AB")), Int32(2) + "AB");
    EXPECT_EQ(Written(U("õ")), Int32(2) + QByteArray("\xC3\xB5"));
    const QString long300(300, u'x');
    // 300 is 0x012C, so the low byte 2C comes first. The length is given because the literal
    // contains zero bytes, where the constructor would otherwise stop.
    EXPECT_EQ(Written(long300).left(4), QByteArray("\x2C\x01\x00\x00", 4));

    QBuffer a, b;
    a.open(QIODevice::WriteOnly);
    b.open(QIODevice::WriteOnly);
    // The two other writers must produce the same format for the same text.
    WriteUtf8StrToStream(a, U("žürii"));
    WriteStreamStr(b, U("žürii"));
    EXPECT_EQ(a.data(), b.data());
}

class RoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(RoundTrip, ReadGivesBackWhatWasWritten) {
    const QString text = U(GetParam());
    QBuffer buf;
    buf.open(QIODevice::ReadWrite);
    WriteStrToStream(buf, text);
    WriteStrToStream(buf, QStringLiteral("next"));
    buf.seek(0);
    QString back;
    EXPECT_TRUE(ReadStrFromStream(buf, back));
    EXPECT_EQ(back, text);
    EXPECT_EQ(ReadStreamStr(buf), QStringLiteral("next")); // exactly the count and its bytes were consumed
    EXPECT_TRUE(buf.atEnd());
}

// The last literal is split because a hex escape swallows all hex digits that follow, and the B of
// BOM is one.
INSTANTIATE_TEST_SUITE_P(Texts, RoundTrip,
                         ::testing::Values("", "Lihtne tekst", "õäöüšž ÕÄÖÜŠŽ", "line\r\nbreak", "€ 😀",
                                           "\xEF\xBB\xBF"
                                           "BOM first"));

TEST(StreamStr, BytesThatAreNotUtf8AreReadAsWindows1257) {
    // 0xF5 can't occur in UTF-8, so the whole string is decoded again with the code page.
    const QByteArray ansi("\xF5\xE4\xF6\xFC\xF0\xFE \xD5\xC4\xD6\xDC\xD0\xDE", 13);
    Stream s(Int32(ansi.size()) + ansi);
    EXPECT_EQ(ReadStreamStr(*s), U("õäöüšž ÕÄÖÜŠŽ"));
    // A UTF-8 sequence cut in the middle is not UTF-8 either.
    Stream cut(Int32(2) + QByteArray("a\xC3", 2));
    // The lone lead byte 0xC3 is Ć in Windows-1257, and the a before it reads the same in both
    // encodings.
    EXPECT_EQ(ReadStreamStr(*cut), U("aĆ"));
}

TEST(StreamStr, HostileCountsAreRefusedBeforeReading) {
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* message;
    };
    // A complete count that is negative or exceeds the bytes left gives one message; a count of
    // fewer than 4 bytes gives another. The third row claims the largest 32-bit length with
    // nothing behind it, so the check has to come before any allocation of that size.
    const Case cases[] = {
        {"negative", Int32(-1) + "abc", "Vigane andmevoog"},
        {"larger than the rest", Int32(4) + "abc", "Vigane andmevoog"},
        {"huge", Int32(0x7FFFFFFF), "Vigane andmevoog"},
        {"count cut short", QByteArray("\x03\x00", 2), "Andmevoo lugemise viga"},
        {"empty stream", QByteArray(), "Andmevoo lugemise viga"},
    };
    for (const Case& c : cases) {
        Stream s(c.bytes);
        QString text = QStringLiteral("old");
        EXPECT_EQ(ErrorOf([&] { ReadStrFromStream(*s, text); }), c.message) << c.what;
        // At most the 4 count bytes may be gone; the cut-short count can leave the position lower.
        EXPECT_LE(s->pos(), 4) << c.what << ": no string bytes may be consumed";
    }
}

TEST(StreamStr, MaxLengthShortensTheTextButConsumesTheWholeString) {
    Stream s(Written(QStringLiteral("abcdef")) + Written(QStringLiteral("z")));
    QString text;
    // Only three characters are kept, but all six bytes are consumed, so the next read starts at
    // the count of "z".
    EXPECT_TRUE(ReadStrFromStream(*s, text, 3));
    EXPECT_EQ(text, QStringLiteral("abc"));
    EXPECT_EQ(ReadStreamStr(*s), QStringLiteral("z"));
}

TEST(StreamStr, AnUnexpectedLengthReadsNothingAfterTheCount) {
    Stream s(Written(QStringLiteral("abcd")));
    QString text = QStringLiteral("old");
    // The last argument is the expected length. The stored 4 differs from 5, so the call returns
    // false, empties the text and stops right after the count. The 0 before it sets no limit: the
    // matching read below gets all four characters.
    EXPECT_FALSE(ReadStrFromStream(*s, text, 0, 5));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(s->pos(), 4);

    Stream ok(Written(QStringLiteral("abcd")));
    EXPECT_TRUE(ReadStrFromStream(*ok, text, 0, 4));
    EXPECT_EQ(text, QStringLiteral("abcd"));
}

TEST(StreamStr, StringListIsItsTextWithCrLfLines) {
    QBuffer buf;
    buf.open(QIODevice::ReadWrite);
    WriteStringListToStream(buf, {QStringLiteral("a"), QString(), U("ö")});
    // The lines take 3, 2 and 4 bytes with their CR LF, 9 in all; ö is two bytes in UTF-8.
    EXPECT_EQ(buf.data(), Int32(9) + QByteArray("a\r\n\r\n\xC3\xB6\r\n"));
    buf.seek(0);
    // The reader must replace the list, not append to it.
    QStringList back{QStringLiteral("stale")};
    ReadStringListFromStream(buf, back);
    EXPECT_EQ(back, (QStringList{QStringLiteral("a"), QString(), U("ö")}));
}

TEST(StreamStr, StringListSplitsAtAnyLineBreak) {
    struct Case {
        const char* text;
        QStringList lines;
    };
    // CR LF counts as one break, and a break ends a line instead of opening another: "a\n\n" is
    // "a" and one empty line, and an empty text has no lines.
    const Case cases[] = {
        {"", {}},         {"one", {"one"}},     {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
        {"a\r\n", {"a"}}, {"a\n\n", {"a", ""}}, {"\r\n", {""}},
    };
    for (const Case& c : cases) {
        Stream s(Written(U(c.text)));
        QStringList lines;
        ReadStringListFromStream(*s, lines);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST(Cp1257, EstonianLettersBothWays) {
    const QString letters = U("õäöüšžÕÄÖÜŠŽ");
    const QByteArray bytes("\xF5\xE4\xF6\xFC\xF0\xFE\xD5\xC4\xD6\xDC\xD0\xDE", 12);
    EXPECT_EQ(decodeCp1257(bytes), letters);
    EXPECT_EQ(encodeCp1257(letters), bytes);
    // Characters outside the code page become one question mark each, six for the Cyrillic word,
    // while € has its own byte 0x80.
    EXPECT_EQ(encodeCp1257(U("Привет €")), QByteArray("?????? \x80"));
}

TEST(Cp1257, EveryByteRoundTrips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        if (b != 0xA1 && b != 0xA5) // the two bytes the code page leaves empty above 0xA0
            all.append(static_cast<char>(b));
    EXPECT_EQ(encodeCp1257(decodeCp1257(all)), all);
    // Both empty positions decode to the replacement character, so they could not survive a round
    // trip and are left out above.
    EXPECT_EQ(decodeCp1257(QByteArray("\xA1\xA5", 2)), QString(2, QChar(0xFFFD)));
}

TEST(Cp1257, AgreesWithTheSystemCodecWhereItHasOne) {
    // Stateless, so that one decoded byte can't influence the next.
    QStringDecoder system("windows-1257", QStringDecoder::Flag::Stateless);
    if (!system.isValid())
        GTEST_SKIP() << "Qt was built without a windows-1257 codec";
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, static_cast<char>(b));
        EXPECT_EQ(decodeCp1257(one), system.decode(one)) << "byte " << b;
    }
}

} // namespace
