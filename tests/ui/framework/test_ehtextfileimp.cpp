/*
 * Drives TEHTextFileImp through its public calls: a test sets the options, gives the reader bytes
 * in a temporary file or text on the clipboard, opens it, then walks the rows and reads columns.
 * The fixture holds the shared steps of writing, opening and collecting rows. Options that shape
 * the parsing are mostly set before SetIsActive(true), since opening already settles the encoding,
 * header names and column count. Failures are compared as full message texts through ErrorOf,
 * which gives "<no error>" when nothing was raised.
 */
#include "ui/framework/ehtextfileimp.h"

#include "tests/support/error_of.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zq::util;

namespace {

using zq::test::ErrorOf;
using zq::ui::TDateFormats;
using zq::ui::TEHTextFileImp;
using zq::ui::TLineEndTypes;

// Writes the bytes to a file in dir and opens a reader over it.
class TextFile : public ::testing::Test {
protected:
    // The default name is the same for each call, so a second write in one test truncates and
    // replaces the first file. The local QFile closes on return, which flushes the bytes before a
    // reader opens the path.
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("import.txt")) {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // The reader must be closed on entry, because SetFileName raises an error on an open one.
    // Reusing a reader therefore takes SetIsActive(false) first.
    void open(TEHTextFileImp& r, const QByteArray& bytes) {
        r.SetFileName(write(bytes));
        r.SetIsActive(true);
    }
    // FirstRow rewinds, so this works on a reader that has already been walked. It ends when
    // NextRow returns false, so a test that reads columns afterwards calls FirstRow again.
    static QStringList rows(TEHTextFileImp& r, bool skipHeader = false) {
        QStringList out;
        for (bool more = r.FirstRow(skipHeader); more; more = r.NextRow())
            out << r.GetRowText();
        return out;
    }
    // GoogleTest builds a new fixture for each test, so every test gets its own directory, removed
    // after the readers in the test body are gone.
    QTemporaryDir m_dir;
};

TEST_F(TextFile, ByteOrderMarksAndCodePageDecideTheEncoding) {
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const QString expected = QStringLiteral("Õun;Šokolaad");
    QByteArray utf16le("\xFF\xFE", 2);
    QByteArray utf16be("\xFE\xFF", 2);
    // Both byte orders are built by hand from the same code units: Š is U+0160, so it becomes 60
    // 01 in little-endian and 01 60 in big-endian.
    for (const QChar c : expected) {
        utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    const Case cases[] = {
        {"UTF-8 with mark", QByteArray("\xEF\xBB\xBF") + expected.toUtf8()},
        {"UTF-8 without mark", expected.toUtf8()},
        {"UTF-16 LE", utf16le},
        {"UTF-16 BE", utf16be},
        // Õ is 0xD5 and Š 0xD0 in Windows-1257: not valid UTF-8.
        {"Windows-1257", QByteArray("\xD5un;\xD0okolaad")},
    };
    for (const Case& c : cases) {
        TEHTextFileImp r;
        r.SetHasHeaderRow(false);
        r.SetFieldSeparator(QLatin1Char(';'));
        open(r, c.bytes);
        ASSERT_TRUE(r.FirstRow(false)) << c.what;
        EXPECT_EQ(r.GetRowText(), expected) << c.what;
        // Columns count from zero, so 1 is the text after the semicolon. This shows that the
        // separator is found after decoding, whatever the encoding.
        EXPECT_EQ(r.GetColText(1), QStringLiteral("Šokolaad")) << c.what;
    }
}

TEST_F(TextFile, UnsplitUtf8AtBlockEdgeAndLateInvalidByteFallBackWhole) {
    // A multi-byte letter across the 256 KiB read block, and a file whose
    // only non-UTF-8 byte comes after many valid blocks.
    QByteArray big(256 * 1024 - 1, 'a');
    // ü is C3 BC in UTF-8. After 262143 letters, C3 is the last byte of the first block and BC the
    // first of the second, so a check that treats each block alone would call valid text invalid.
    big.append("ü\r\nx");
    TEHTextFileImp r;
    r.SetHasHeaderRow(false);
    open(r, big);
    ASSERT_TRUE(r.FirstRow(false));
    EXPECT_TRUE(r.GetRowText().endsWith(QStringLiteral("aü")));
    r.SetIsActive(false);

    // 600 KiB puts the bad byte in the third 256 KiB block, after two blocks that pass as UTF-8.
    // The choice of encoding must still cover the text from its start.
    QByteArray mixed(600 * 1024, 'b');
    mixed.append("ü\xF5"); // valid UTF-8, then 1257's õ
    TEHTextFileImp r2;
    r2.SetHasHeaderRow(false);
    open(r2, mixed);
    // Read one byte at a time, C3 BC F5 gives Ć, ¼ and õ; a ü here would mean that the earlier
    // part had been kept as UTF-8.
    EXPECT_TRUE(r2.Text().endsWith(QStringLiteral("Ć¼õ"))); // the whole file as 1257
    // Windows-1257 has one character per byte, so the text is as long as the file: 614400 + 3.
    EXPECT_EQ(r2.Text().size(), mixed.size());

    // A lead byte at the very end is no UTF-8 either.
    TEHTextFileImp r3;
    r3.SetHasHeaderRow(false);
    open(r3, "ab\xC3");
    EXPECT_EQ(r3.Text(), QStringLiteral("abĆ"));
}

// The chosen line end is matched literally, and characters of other conventions stay in the row
// text. With LineEndR, "a\rb\r\nc" breaks at both CRs and the LF becomes the first character of
// the third row.
TEST_F(TextFile, LineEndOptionsSplitRowsTheirWay) {
    struct Case {
        TLineEndTypes lfo;
        QByteArray bytes;
        QStringList rows;
    };
    const Case cases[] = {
        {TLineEndTypes::LineEndRN, "a\r\nb\r\n", {"a", "b"}},
        {TLineEndTypes::LineEndRN, "a\nb\n", {"a\nb\n"}}, // LF only is one row
        {TLineEndTypes::LineEndN, "a\nb\r\nc", {"a", "b\r", "c"}},
        {TLineEndTypes::LineEndR, "a\rb\r\nc", {"a", "b", "\nc"}},
        {TLineEndTypes::LineEndNR, "a\n\rb", {"a", "b"}},
        // The mismatched CR is not compared again: CR CR LF is no line end.
        {TLineEndTypes::LineEndRN, "a\r\r\nb", {"a\r\r\nb"}},
        {TLineEndTypes::LineEndRN, "a\r\n\r\nb", {"a", "", "b"}},
        {TLineEndTypes::LineEndRN, "a\r", {"a\r"}},
    };
    for (const Case& c : cases) {
        TEHTextFileImp r;
        r.SetHasHeaderRow(false);
        r.SetLFO(c.lfo);
        open(r, c.bytes);
        EXPECT_EQ(rows(r), c.rows) << c.bytes.toStdString();
    }
}

TEST_F(TextFile, CustomLineEndAndFixedLengthRecords) {
    TEHTextFileImp r;
    r.SetHasHeaderRow(false);
    r.SetCustomLineEnd(QStringLiteral("||"));
    r.SetLFO(TLineEndTypes::LineEndCustom);
    // The single | does not match the two-character line end, so it stays inside the first row.
    open(r, "a|b||c");
    EXPECT_EQ(rows(r), (QStringList{"a|b", "c"}));
    r.SetIsActive(false);

    TEHTextFileImp fixed;
    fixed.SetHasHeaderRow(false);
    fixed.SetLFO(TLineEndTypes::LineEndNone);
    // A null QChar turns the field separator off.
    fixed.SetFieldSeparator(QChar());
    fixed.SetCustomLineLength(4);
    open(fixed, "1234abcdXY");
    // Ten characters at length 4 make records of 4, 4 and 2; the short remainder is kept as a row
    // of its own.
    EXPECT_EQ(rows(fixed), (QStringList{"1234", "abcd", "XY"}));
    // Messages start with the class name and the object name. This reader has no object name,
    // hence the two spaces in a row.
    EXPECT_EQ(ErrorOf([&] { fixed.SetCustomLineLength(-1); }),
              "TEHTextFileImp  Line length cannot be less than 0!");
}

TEST_F(TextFile, HeaderRowNamesTheColumnsAndFinalLineEndMakesNoRow) {
    TEHTextFileImp r;
    r.SetFieldSeparator(QLatin1Char(';'));
    open(r, "a;b;c\r\n1;2;3\r\n");
    EXPECT_EQ(r.headerNames(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(rows(r, true), QStringList{"1;2;3"});
    ASSERT_TRUE(r.FirstRow(true));
    // Names match regardless of case, and the result is the value in the column, not its position:
    // b has index 1 but holds 2.
    EXPECT_EQ(r.GetColIntByName(QStringLiteral("B")), 2);
    EXPECT_TRUE(r.GetColExist(QStringLiteral("C")));
    EXPECT_EQ(ErrorOf([&] { r.GetColIndex(QStringLiteral("d")); }), "TEHTextFileImp  Field 'd' not found");
}

TEST_F(TextFile, StartRowAndShortRowsAndNamesWithoutHeader) {
    TEHTextFileImp r;
    r.setObjectName(QStringLiteral("imp"));
    r.SetFieldSeparator(QLatin1Char(';'));
    // Rows count from 1, so 3 skips "junk" and "more" and makes "x;y;z" the header.
    r.SetStartFromRow(3);
    open(r, "junk\r\nmore\r\nx;y;z\r\n1;2\r\n");
    EXPECT_EQ(r.headerNames(), (QStringList{"x", "y", "z"}));
    ASSERT_TRUE(r.FirstRow(true));
    EXPECT_EQ(r.GetRowText(), QStringLiteral("1;2"));
    // The header has three columns but this row only two fields. A missing field reads as empty,
    // and so does an index past the last column or below zero.
    EXPECT_EQ(r.GetColText(2), QString());
    EXPECT_EQ(r.GetColText(3), QString());
    EXPECT_EQ(r.GetColText(-1), QString());
    EXPECT_EQ(ErrorOf([&] { r.SetStartFromRow(0); }),
              "TEHTextFileImp imp 'StartFromRow' cannot be less than 1!");

    TEHTextFileImp plain;
    plain.SetHasHeaderRow(false);
    plain.SetFieldSeparator(QLatin1Char(';'));
    open(plain, "1;2\r\n");
    // Without a header row the names are made up from the column index, starting at zero.
    EXPECT_EQ(plain.headerNames(), (QStringList{"Column0", "Column1"}));
}

TEST_F(TextFile, QuotesAreStrippedOnlyAtBothEndsAndDoNotProtectSeparators) {
    TEHTextFileImp r;
    r.SetHasHeaderRow(false);
    r.SetFieldSeparator(QLatin1Char(';'));
    // The first row splits at each semicolon into "x and y" and "plain" and a single quote
    // character; the second holds an empty quoted field and a quote in mid-text.
    open(r, "\"x;y\";\"plain\";\"\r\n\"\";a\"b\r\n");
    ASSERT_TRUE(r.FirstRow(false));
    EXPECT_EQ(r.GetColText(0), QStringLiteral("\"x"));
    EXPECT_EQ(r.GetColText(1), QStringLiteral("y\""));
    EXPECT_EQ(r.GetColText(2), QStringLiteral("plain"));
    EXPECT_EQ(r.GetColText(3), QString()); // a lone quote character
    ASSERT_TRUE(r.NextRow());
    EXPECT_EQ(r.GetColText(0), QString());
    EXPECT_EQ(r.GetColText(1), QStringLiteral("a\"b"));
    // Widths do not count the quotes.
    EXPECT_EQ(r.GetColWitdh(2), 5);
}

TEST_F(TextFile, FixedWidthColumnsFromCustomPositions) {
    TEHTextFileImp r;
    r.SetHasHeaderRow(false);
    r.SetFieldSeparator(QChar());
    for (int p : {12, 5, 25, 5, 0})
        r.AddCustomColSeparPos(p);
    open(r, "AAAAABBBBBBBCCCCCCCC\r\nAAAAAB\r\n");
    // The positions were added out of order, with 5 twice and a 0, and end up as 5, 12, 25. The
    // longest line has 20 characters, so the columns are 0–5, 5–12 and 12–20; position 25 lies
    // past the end and adds no fourth column.
    EXPECT_EQ(r.ColCount(), 3);
    EXPECT_EQ(r.GetColWitdh(0), 5);
    EXPECT_EQ(r.GetColWitdh(1), 7);
    EXPECT_EQ(r.GetColWitdh(2), 8);
    EXPECT_EQ(r.GetLineLen(), 20);
    ASSERT_TRUE(r.FirstRow(false));
    EXPECT_EQ(r.GetColText(1), QStringLiteral("BBBBBBB"));
    EXPECT_EQ(r.GetColText(2), QStringLiteral("CCCCCCCC"));
    ASSERT_TRUE(r.NextRow());
    // The second row has six characters, so column 1 gets just the one after position 5 and column
    // 2 starts beyond the text.
    EXPECT_EQ(r.GetColText(1), QStringLiteral("B"));
    EXPECT_EQ(r.GetColText(2), QString());

    // The stored form of the positions reads back; a broken block is refused.
    const QByteArray stored = r.writeCustomColSepars();
    // The form is a count followed by the positions, each a four-byte little-endian integer: 3,
    // then 5, 12, 25. The explicit length is needed because the literal contains zero bytes.
    EXPECT_EQ(stored, QByteArray("\x03\0\0\0\x05\0\0\0\x0C\0\0\0\x19\0\0\0", 16));
    TEHTextFileImp other;
    other.readCustomColSepars(stored);
    EXPECT_EQ(other.CustomColSepars(), (std::vector<int>{5, 12, 25}));
    // The block announces five positions and holds none. It must be refused before the current
    // list is touched, which the next check confirms.
    EXPECT_NE(ErrorOf([&] { other.readCustomColSepars(QByteArray("\x05\0\0\0", 4)); }), "<no error>");
    EXPECT_EQ(other.CustomColSepars(), (std::vector<int>{5, 12, 25}));
    EXPECT_EQ(TEHTextFileImp().writeCustomColSepars(), QByteArray(4, '\0'));
}

TEST_F(TextFile, TypedValues) {
    TEHTextFileImp r;
    r.SetHasHeaderRow(false);
    r.SetFieldSeparator(QLatin1Char(';'));
    open(r, "-1 234,56;12-;1 234,5;+;-;26:30;8;1.2.2020;1:\xc3\xa4;:30;1:60;1:+5\r\n");
    ASSERT_TRUE(r.FirstRow(false));
    // The space is dropped as digit grouping and the decimals are cut, not rounded: -1234.56 gives
    // -1234.
    EXPECT_EQ(r.GetColInt(0), -1234);
    // A minus after the digits also makes the number negative.
    EXPECT_EQ(r.GetColInt(1), -12);
    EXPECT_DOUBLE_EQ(r.GetColFloat(2), 1234.5);
    EXPECT_DOUBLE_EQ(r.GetColFloat(0), -1234.56);
    EXPECT_TRUE(r.GetColBool(3));
    EXPECT_FALSE(r.GetColBool(4));
    EXPECT_FALSE(r.GetColBool(99));
    // Times are fractions of a day, and hours above 23 run over into whole days: 26:30 is one day
    // and 2.5 hours. A bare number, as in the next check, counts as hours.
    EXPECT_DOUBLE_EQ(r.GetColTime(5), 1 + 2.5 / 24);
    EXPECT_DOUBLE_EQ(r.GetColTime(6), 8.0 / 24);
    EXPECT_DOUBLE_EQ(r.GetColTime(11), (3600 + 5 * 60) / 86400.0);
    // A part that is no number, a missing hour and minutes out of range.
    EXPECT_EQ(ErrorOf([&] { r.GetColTime(8); }),
              "TEHTextFileImp  Invalid time '1:\u00e4'\r\nSobimatu väärtus täisarvule: \u00e4");
    EXPECT_EQ(ErrorOf([&] { r.GetColTime(9); }),
              "TEHTextFileImp  Invalid time ':30'\r\nSobimatu väärtus täisarvule: ");
    // 60 is a valid integer, so this fails only when the time is put together, with a different
    // inner message from the two cases before.
    EXPECT_EQ(ErrorOf([&] { r.GetColTime(10); }),
              "TEHTextFileImp  Invalid time '1:60'\r\nInvalid argument to time encode");
    EXPECT_EQ(r.GetColDate(7), QDate(2020, 2, 1));
    // With this flag set, text that matches neither symbol raises an error. Both fields are plain
    // members and take effect on a reader that is already open.
    r.CheckForLFalse = true;
    r.LFalse = QStringLiteral("-");
    EXPECT_FALSE(r.GetColBool(4));
    EXPECT_EQ(ErrorOf([&] { r.GetColBool(0); }), "TEHTextFileImp  Unrecognized boolean symbol!");
    EXPECT_EQ(ErrorOf([&] { r.GetColInt(7); }), "Sobimatu väärtus täisarvule: 1.2.2020");
}

TEST_F(TextFile, DatesFillInFromToday) {
    const QDate today = QDate::currentDate();
    // A two-digit year lands in this century or the one before: in 2024 the century is 2000, so 30
    // gives 2030 and 45 gives 1945. The default separator thus lies between those two values.
    const int century = today.year() / 100 * 100;
    struct Case {
        const char* text;
        TDateFormats format;
        QDate expected;
        const char* error;
    };
    const Case cases[] = {
        {"1.2.2020", TDateFormats::DateFormatDMY, QDate(2020, 2, 1), nullptr},
        {"5.3", TDateFormats::DateFormatDMY, QDate(today.year(), 3, 5), nullptr},
        {"15", TDateFormats::DateFormatDMY, QDate(today.year(), today.month(), 15), nullptr},
        {"1.2.30", TDateFormats::DateFormatDMY, QDate(century + 30, 2, 1), nullptr},
        {"1.2.45", TDateFormats::DateFormatDMY, QDate(century - 100 + 45, 2, 1), nullptr},
        {"2020.12.31", TDateFormats::DateFormatYMD, QDate(2020, 12, 31), nullptr},
        {"12.31.2020", TDateFormats::DateFormatMDY, QDate(2020, 12, 31), nullptr},
        {"2020.31.12", TDateFormats::DateFormatYDM, QDate(2020, 12, 31), nullptr},
        {"1.2.2020 10:00",
         TDateFormats::DateFormatDMY,
         {},
         "'1.2.2020 10:00' is not a valid date: Unrecognized Character in date field!"},
        {"", TDateFormats::DateFormatDMY, {}, "'' is not a valid date: Sobimatu väärtus täisarvule: "},
        {"12345678901",
         TDateFormats::DateFormatDMY,
         {},
         "'12345678901' is not a valid date: Out of length limits!"},
        {"31.2.2020",
         TDateFormats::DateFormatDMY,
         {},
         "'31.2.2020' is not a valid date: Invalid argument to date encode"},
    };
    for (const Case& c : cases) {
        TEHTextFileImp r;
        r.SetHasHeaderRow(false);
        r.SetDateFormat(c.format);
        r.SetFieldSeparator(QLatin1Char(';'));
        // The extra field keeps the row from being empty, so the case with empty text still has a
        // column 0 to convert.
        open(r, QByteArray(c.text) + ";x");
        ASSERT_TRUE(r.FirstRow(false));
        if (c.error)
            EXPECT_EQ(ErrorOf([&] { r.GetColDate(0); }), c.error) << c.text;
        else
            EXPECT_EQ(r.GetColDate(0), c.expected) << c.text;
    }
}

TEST_F(TextFile, AnalyseGuessesSeparatorAndKeepsCrLf) {
    TEHTextFileImp r;
    r.SetAutoAnalyse(true);
    r.SetFieldSeparator(QLatin1Char('|'));
    // The semicolon occurs once in each row while the comma occurs 1, 2 and 0 times, so the
    // regular one wins and replaces the | set above.
    open(r, "a;b,c\r\n1;2,3,4\r\n5;6\r\n");
    EXPECT_EQ(r.FieldSeparator(), QLatin1Char(';'));
    EXPECT_EQ(r.LinefeedOption(), TLineEndTypes::LineEndRN);
    EXPECT_EQ(r.headerNames(), (QStringList{"a", "b,c"}));
    r.SetIsActive(false);

    TEHTextFileImp lf;
    lf.SetAutoAnalyse(true);
    lf.SetHasHeaderRow(false);
    open(lf, "a\tb\nc\td\n");
    EXPECT_EQ(lf.LinefeedOption(), TLineEndTypes::LineEndRN);
    // Analysis leaves the line end at CR LF, so a text with bare LFs comes out as a single row.
    EXPECT_EQ(rows(lf).size(), 1);
    // Irregular counts for every candidate: fixed-width columns.
    lf.SetIsActive(false);
    // The semicolon counts are 1, 2 and 0, so no candidate is regular and the separator becomes
    // null.
    open(lf, "a;b\r\nc;;d\r\ne\r\n");
    EXPECT_EQ(lf.FieldSeparator(), QChar());
}

TEST_F(TextFile, BadStatesAndSourcesFailWithTheirTexts) {
    TEHTextFileImp r;
    r.setObjectName(QStringLiteral("imp"));
    EXPECT_EQ(ErrorOf([&] { r.SetIsActive(true); }), "TEHTextFileImp imp Missing file name property!");
    EXPECT_EQ(ErrorOf([&] { r.NextRow(); }), "TEHTextFileImp imp Can't perform this action on closed file!");
    EXPECT_EQ(ErrorOf([&] { r.SetCenturySep(100); }),
              "TEHTextFileImp imp Century separator out of allowed range!");
    EXPECT_EQ(ErrorOf([&] { r.SetDateFormat(TDateFormats(7)); }),
              "TEHTextFileImp imp Property 'DateFormat' out of allowed range!");
    EXPECT_EQ(ErrorOf([&] { r.SetLFO(TLineEndTypes(9)); }),
              "TEHTextFileImp imp Unknown LinefeedOption property!");
    // The refused value does not leave the old setting in place: a fresh reader splits at CR LF,
    // but after the error the option is LineEndNone.
    EXPECT_EQ(r.LinefeedOption(), TLineEndTypes::LineEndNone);

    // An empty text with a header row: the opening fails and leaves nothing.
    r.SetFileName(write(QByteArray()));
    EXPECT_EQ(ErrorOf([&] { r.SetIsActive(true); }), "TEHTextFileImp imp At the end of file!");
    EXPECT_FALSE(r.GetIsActive());
    EXPECT_TRUE(r.Text().isEmpty());
    // The failure above came from the header, which needs a row to read. Without one, an empty
    // text opens with no columns and no rows.
    r.SetHasHeaderRow(false);
    r.SetIsActive(true);
    EXPECT_EQ(r.ColCount(), 0);
    EXPECT_FALSE(r.FirstRow(true));
    EXPECT_EQ(ErrorOf([&] { r.SetFileName(QStringLiteral("x")); }),
              "TEHTextFileImp imp Can't perform this operation on open file!");
    r.SetIsActive(false);

    r.SetFileName(m_dir.filePath(QStringLiteral("missing.txt")));
    EXPECT_NE(ErrorOf([&] { r.SetIsActive(true); }), "<no error>");
    EXPECT_FALSE(r.GetIsActive());
}

TEST_F(TextFile, ClipboardTextAndEventsAndAssign) {
    TEHTextFileImp r;
    r.SetHasHeaderRow(false);
    r.SetFromClipboard(true);
    // Cleared first so that text left on the clipboard by something else cannot make the opening
    // succeed.
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(ErrorOf([&] { r.SetIsActive(true); }), "TEHTextFileImp  No Text in Clipboard!");
    QGuiApplication::clipboard()->setText(QStringLiteral("k1\tv1\r\nk2\tv2\r\nk3\tv3"));
    r.SetIsActive(true);

    QStringList seen;
    QList<double> progress;
    r.OnFilterRecord = [](TEHTextFileImp& s, bool& accept) {
        accept = s.GetColText(0) != QStringLiteral("k2");
    };
    r.OnNext = [&](TEHTextFileImp& s) { seen << s.GetColText(1); };
    r.OnCalcFields = [&](TEHTextFileImp&) { seen << QStringLiteral("calc"); };
    r.OnProgress = [&](TEHTextFileImp&, double p, bool&) { progress << p; };
    // Rejecting k2 does not remove its row from the walk: three rows come back, and the filter
    // only holds back OnNext and OnCalcFields for that one.
    EXPECT_EQ(rows(r).size(), 3);
    EXPECT_EQ(seen, (QStringList{"v1", "calc", "v3", "calc"}));
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress.back(), 100);

    TEHTextFileImp copy;
    // Set to the opposite of the source so that the copied value can be told from the receiver's
    // own.
    copy.SetHasHeaderRow(true);
    copy.SetIsActive(false);
    copy.Assign(&r);
    // Assign copies settings, not the open state or the event handlers: a closed receiver stays
    // closed even though the source is open.
    EXPECT_FALSE(copy.GetIsActive());
    EXPECT_TRUE(copy.FromClipboard());
    EXPECT_FALSE(copy.HasHeaderRow());
    EXPECT_FALSE(copy.OnNext);

    // An open receiver of an open source takes its text and analyses it.
    TEHTextFileImp open2;
    open2.SetHasHeaderRow(false);
    open(open2, "x;y\r\n");
    open2.Assign(&r);
    EXPECT_TRUE(open2.GetIsActive());
    EXPECT_EQ(open2.Text(), r.Text());
    // The two columns now come from the tab in the clipboard text, not from the semicolon in the
    // file opened before.
    EXPECT_EQ(open2.ColCount(), 2);
    ASSERT_TRUE(open2.FirstRow(false));
    EXPECT_EQ(open2.GetColText(1), QStringLiteral("v1"));
}

} // namespace
