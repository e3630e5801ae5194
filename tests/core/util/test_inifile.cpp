/*
 * Checks reading and writing ini files by comparing the values returned with the exact bytes on
 * disk. A fixture gives each test its own temporary folder, so a file written by one test never
 * reaches another. Most tests put raw bytes in the file, act through TUTF8IniFile, which writes to
 * disk at each call, and read the bytes back. TUTF8MemIniFile works on a copy in memory and
 * reaches the disk at UpdateFile. Further tests cover the one-time reader, the byte rule that
 * tells UTF-8 from Windows-1257, and the refusals that must leave a file as it was.
 */
#include "core/util/cp1257.h"
#include "core/util/inifile.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <unistd.h>

using namespace zq::util;

namespace {

// GoogleTest builds a new fixture object for each test, so dir is a new empty folder each time and
// goes away with its contents when the test ends. Unless WriteBytes or an ini object creates it,
// the file named by Path() doesn't exist.
class IniFile : public ::testing::Test {
protected:
    QString Path(const char* name = "seaded.ini") const { return dir.filePath(QString::fromLatin1(name)); }
    // ASSERT_TRUE returns from the function it stands in, which must therefore return void. A
    // failed open ends only this helper and the calling test runs on. The QFile closes at the end
    // of the scope, so the bytes are on disk before the caller opens the file again.
    void WriteBytes(const QString& path, const QByteArray& bytes) const {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that can't be opened gives an empty array, the same as an empty file. Where absence
    // itself matters, the tests ask QFile::exists.
    QByteArray ReadBytes(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

TEST_F(IniFile, KeepsEstonianKeysAndValuesAsTheyStand) {
    TUTF8IniFile ini(Path());
    ini.WriteString(QStringLiteral("Üldandmed"), QStringLiteral("Ettevõtte nimi"),
                    QStringLiteral("Õun & Šokolaad OÜ"));
    // The section is already there from the first write, so this key must join it below the first
    // one and not start a second [Üldandmed].
    ini.WriteString(QStringLiteral("Üldandmed"), QStringLiteral("Tänav"), QStringLiteral("Žürii 5; ÄÖÜ"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Üldandmed"), QStringLiteral("Ettevõtte nimi"), QString()),
              QStringLiteral("Õun & Šokolaad OÜ"));
    // Names compare without regard to case, Estonian letters included.
    EXPECT_EQ(ini.ReadString(QStringLiteral("ÜLDANDMED"), QStringLiteral("TÄNAV"), QString()),
              QStringLiteral("Žürii 5; ÄÖÜ"));
    // On disk: plain UTF-8, no escapes, no byte-order mark.
    EXPECT_EQ(ReadBytes(Path()),
              QStringLiteral("[Üldandmed]\nEttevõtte nimi=Õun & Šokolaad OÜ\nTänav=Žürii 5; ÄÖÜ\n").toUtf8());
}

// The expected bytes fix where each write lands. A replaced line is written anew without its
// blanks but keeps the key's spelling from the file, so "a = 2 " becomes "a=3" though the caller
// said "A". A new key goes right after the section's last key, before the blank line and the
// comment that lead to [A]. A new section goes to the end of the file.
TEST_F(IniFile, RewriteKeepsOrderCommentsAndUntouchedLines) {
    WriteBytes(Path(), "; seaded\n"
                       "[B]\n"
                       "z=1\n"
                       "; vahemärkus\n"
                       "a = 2 \n"
                       "\n"
                       "; enne A-d\n"
                       "[A]\n"
                       "k=v\n");
    TUTF8IniFile ini(Path());
    ini.WriteString(QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("3"));
    ini.WriteString(QStringLiteral("B"), QStringLiteral("uus"), QStringLiteral("x"));
    ini.WriteString(QStringLiteral("C"), QStringLiteral("c"), QStringLiteral("1"));
    EXPECT_EQ(ReadBytes(Path()), QByteArray("; seaded\n"
                                            "[B]\n"
                                            "z=1\n"
                                            "; vahemärkus\n"
                                            "a=3\n"
                                            "uus=x\n"
                                            "\n"
                                            "; enne A-d\n"
                                            "[A]\n"
                                            "k=v\n"
                                            "[C]\n"
                                            "c=1\n"));
    EXPECT_EQ(ini.ReadSections(),
              (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("B")),
              (QStringList{QStringLiteral("z"), QStringLiteral("a"), QStringLiteral("uus")}));
}

TEST_F(IniFile, ReadsOldWindows1257FilesAndLeavesTheirLinesAlone) {
    // The bytes are encoded here because a source literal would be UTF-8. Letters such as õ are
    // single bytes above 0x7F in this code page, and the reader has to recognise them without any
    // mark in the file.
    const QByteArray old = encodeCp1257(u"[Üld]\r\nNimi=Jõgeva Õlletehas šž\r\nLinn=Võru\r\n");
    WriteBytes(Path(), old);
    TUTF8IniFile ini(Path());
    EXPECT_EQ(ini.ReadSections(), QStringList{QStringLiteral("Üld")});
    EXPECT_EQ(ini.ReadString(QStringLiteral("Üld"), QStringLiteral("Nimi"), QString()),
              QStringLiteral("Jõgeva Õlletehas šž"));

    // This write leaves a file of mixed encodings, so from here on the encoding has to be judged
    // line by line. A single decision for the whole file would garble either Nimi or Linn.
    ini.WriteString(QStringLiteral("Üld"), QStringLiteral("Linn"), QStringLiteral("Pärnu"));
    // The untouched lines keep their old bytes, the changed one is UTF-8, the
    // line ends stay CRLF, and both kinds read back.
    EXPECT_EQ(ReadBytes(Path()), encodeCp1257(u"[Üld]\r\nNimi=Jõgeva Õlletehas šž\r\n") +
                                     QStringLiteral("Linn=Pärnu\r\n").toUtf8());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Üld"), QStringLiteral("Nimi"), QString()),
              QStringLiteral("Jõgeva Õlletehas šž"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Üld"), QStringLiteral("Linn"), QString()),
              QStringLiteral("Pärnu"));
}

// Read once for many reads, a file reads as TUTF8IniFile reads it: each line
// in its own encoding (a file it changed holds UTF-8 lines beside Windows-1257
// ones); a missing file gives the defaults.
TEST_F(IniFile, ReadOnceReadsEachLineAsTheFileItselfDoes) {
    WriteBytes(Path(), encodeCp1257(u"[Üld]\r\nNimi=Jõgeva Õlletehas šž\r\n") +
                           QStringLiteral("Linn=Pärnu\r\n").toUtf8());
    const TUTF8IniFile itself(Path());
    const auto once = readIniFileOnce(Path());
    // "Puudub" is not in the file, so both readers must fall back to the given "-".
    for (const char* key : {"Nimi", "Linn", "Puudub"})
        EXPECT_EQ(once->ReadString(QStringLiteral("Üld"), QString::fromLatin1(key), QStringLiteral("-")),
                  itself.ReadString(QStringLiteral("Üld"), QString::fromLatin1(key), QStringLiteral("-")))
            << key;
    // The loop only shows that the two readers agree. This fixed value also fails if both read the
    // line wrongly in the same way.
    EXPECT_EQ(once->ReadString(QStringLiteral("Üld"), QStringLiteral("Linn"), QString()),
              QStringLiteral("Pärnu"));
    EXPECT_EQ(
        readIniFileOnce(Path("puudub.ini"))->ReadInteger(QStringLiteral("Main"), QStringLiteral("X"), 7), 7);
}

TEST(IniReadingRule, Utf8TestFollowsTheByteRules) {
    // C3 B5 gives 3 * 64 + 0x35 = 0xF5, which is õ. F4 90 80 80 would give 0x110000, one past the
    // last code point. When adding a case, mind that a hex escape in a literal takes in every hex
    // digit that follows it, so a letter from a to f right after one would become part of the
    // byte.
    const std::pair<QByteArray, bool> cases[] = {
        {QByteArray(), false},       {"plain ascii", false}, // ASCII alone is not "UTF-8" for the rule
        {"J\xC3\xB5gi", true},                               // õ
        {"\xF5un", false},                                   // õ in Windows-1257
        {"\xC3\xA9", true},          // two old-code-page letters that happen to form é
        {"\xC0\x80", false},         // overlong
        {"\xE0\x80\x80", false},     // overlong three bytes
        {"\xE2\x82\xAC", true},      // €
        {"\xF0\x9F\x98\x80", true},  // four bytes
        {"\xF4\x90\x80\x80", false}, // beyond U+10FFFF
        {"ok \xC3", false},          // cut at the end
        {"\xC3\xB5\xFF", false},     // a stray byte after a good sequence
    };
    // Failures print the bytes as hex, since several cases are not valid text in any one encoding.
    for (const auto& [bytes, utf8] : cases)
        EXPECT_EQ(isUtf8WithNonAscii(bytes), utf8) << bytes.toHex().toStdString();
}

// IniFile already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class IniValueRoundTrip : public IniFile, public ::testing::WithParamInterface<QString> {};

TEST_P(IniValueRoundTrip, ReadsBackAsWritten) {
    TUTF8IniFile ini(Path());
    // The default used in the reads, "vaikimisi", is not among the values, so a lost value can't
    // pass for a stored one. This matters most for the empty string: a key with an empty value
    // must read as empty and not as missing.
    ini.WriteString(QStringLiteral("S"), QStringLiteral("v"), GetParam());
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("v"), QStringLiteral("vaikimisi")),
              GetParam());
    // Created after the write, so it loads what TUTF8IniFile stored and shows that both classes
    // read the same quoting.
    TUTF8MemIniFile mem(Path());
    EXPECT_EQ(mem.ReadString(QStringLiteral("S"), QStringLiteral("v"), QStringLiteral("vaikimisi")),
              GetParam());
}

// Reading trims outer blanks and drops a matching pair of quotes, as the next test shows. Values
// that begin or end with either need protection when written, or " eesmine tühik" would come back
// without its blank. The others hold characters that have a meaning elsewhere in a line: =, ; and
// [.
INSTANTIATE_TEST_SUITE_P(Values, IniValueRoundTrip,
                         ::testing::Values(QString(), QStringLiteral(" eesmine tühik"),
                                           QStringLiteral("tagumine "), QStringLiteral("\"jutumärkides\""),
                                           QStringLiteral("'ülakomad'"), QStringLiteral("a=b=c"),
                                           QStringLiteral("; pole kommentaar"), QStringLiteral("\""),
                                           QStringLiteral("[pole sektsioon]")));

TEST_F(IniFile, ReadsHandWrittenQuotesAndBlanks) {
    // Blanks around the key, the equals sign and the quoted text are dropped, so a reads as x y.
    // Single quotes work like double ones, but a quote without its partner is part of the value.
    // The last line has no key name and is left out of the key list.
    WriteBytes(Path(), "[S]\n  a  =  \"x y\"  \nb='z'\nc=\"pool\n=tühi võti\n");
    TUTF8IniFile ini(Path());
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("a"), QString()), QStringLiteral("x y"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("b"), QString()), QStringLiteral("z"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("c"), QString()), QStringLiteral("\"pool"));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("S")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

TEST_F(IniFile, FirstOfEqualSectionsAndKeysWins) {
    WriteBytes(Path(), "[S]\nk=1\nK=2\n[s]\nk=3\n");
    TUTF8IniFile ini(Path());
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()), QStringLiteral("1"));
    // The write must change the same entry that the read finds. If it changed K=2 or the second
    // [s], the next read would still give 1.
    ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("9"));
    EXPECT_EQ(ReadBytes(Path()), QByteArray("[S]\nk=9\nK=2\n[s]\nk=3\n"));
}

TEST_F(IniFile, NamesAndValuesThatCannotBeStoredAreRefused) {
    TUTF8IniFile ini(Path());
    ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1"));
    const QByteArray before = ReadBytes(Path());
    // Each of these would be lost or read back as something else. "a=b" with value x would read as
    // key a with value "b=x", the blank before " k" would be trimmed, ";k" would turn into a
    // comment, and a line break would cut the value in two.
    const std::tuple<QString, QString, QString> bad[] = {
        {QStringLiteral("S"), QStringLiteral("a=b"), QStringLiteral("x")},
        {QStringLiteral("S"), QStringLiteral(" k"), QStringLiteral("x")},
        {QStringLiteral("S"), QStringLiteral(";k"), QStringLiteral("x")},
        {QStringLiteral("S"), QString(), QStringLiteral("x")},
        {QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("rida\nteine")},
        {QStringLiteral("S]"), QStringLiteral("k"), QStringLiteral("x")},
        {QString(), QStringLiteral("k"), QStringLiteral("x")},
    };
    for (const auto& [section, ident, value] : bad) {
        EXPECT_THROW(ini.WriteString(section, ident, value), EIniFileException) << ident.toStdString();
    }
    // The refusals come before anything is written, so k=1 is still there after all of them.
    EXPECT_EQ(ReadBytes(Path()), before);
    // Blanks and punctuation inside a name are allowed. The opening bracket is refused because the
    // line would look like a section header.
    EXPECT_TRUE(iniIdentIsWritable(QStringLiteral("Kas salvestada muudatused?")));
    EXPECT_FALSE(iniIdentIsWritable(QStringLiteral("[x")));
}

TEST_F(IniFile, WriteIntoAMissingFolderIsRefused) {
    const QString missing = dir.filePath(QStringLiteral("puudub/seaded.ini"));
    TUTF8IniFile ini(missing);
    // A try block is used instead of EXPECT_THROW because the message is checked too. FAIL returns
    // from the test without throwing, so it can't end up in the handler below.
    try {
        ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
        FAIL() << "no error";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unable to write to ") + missing);
    }
    EXPECT_FALSE(QFile::exists(missing));
    // Reads of a missing file give the default, and erasing in it is no error.
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("d")),
              QStringLiteral("d"));
    // There is nothing to remove, so no write is attempted, and the missing folder that made
    // WriteString throw doesn't matter here.
    EXPECT_NO_THROW(ini.EraseSection(QStringLiteral("S")));
    EXPECT_NO_THROW(ini.DeleteKey(QStringLiteral("S"), QStringLiteral("k")));
}

TEST_F(IniFile, ReadOnlyFileIsNotChanged) {
    // Permission bits don't hold back root, so the write would succeed and the test would fail for
    // a reason outside the code.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write read-only files";
    WriteBytes(Path(), "[S]\nk=1\n");
    // Only the file loses its write permission; the folder stays writable. Replacing the file by
    // renaming a new one over it would still work, so the refusal has to come from the file's own
    // permissions.
    QFile::setPermissions(Path(), QFileDevice::ReadOwner);
    TUTF8IniFile readOnly(Path());
    EXPECT_THROW(readOnly.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("2")),
                 EIniFileException);
    EXPECT_EQ(ReadBytes(Path()), QByteArray("[S]\nk=1\n"));
}

TEST_F(IniFile, EraseAndDelete) {
    WriteBytes(Path(), "[A]\na=1\n; A lõpp\n[B]\nb=2\nc=3\n");
    TUTF8IniFile ini(Path());
    // A section reaches up to the next header, so the comment after its last key is erased with
    // it.
    ini.EraseSection(QStringLiteral("a"));
    EXPECT_EQ(ReadBytes(Path()), QByteArray("[B]\nb=2\nc=3\n"));
    // The names match without regard to case, so this removes b=2. The two calls after it name
    // things that don't exist and must change nothing.
    ini.DeleteKey(QStringLiteral("B"), QStringLiteral("B"));
    ini.DeleteKey(QStringLiteral("B"), QStringLiteral("puudub"));
    ini.EraseSection(QStringLiteral("puudub"));
    EXPECT_EQ(ReadBytes(Path()), QByteArray("[B]\nc=3\n"));
}

TEST_F(IniFile, TypedValues) {
    // hex reads as 1 * 16 + 15 = 31. A number must fill the whole value: 12a gives the default 7,
    // not 12. For a bool, a number other than 0 counts as true, so 5 is true, and writeBool stores
    // true as 1.
    WriteBytes(Path(), "[T]\nhex=0x1F\ndec=-12\nbad=12a\nyes=5\nno=0\n[Tühi]\n");
    TUTF8IniFile ini(Path());
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("T"), QStringLiteral("hex"), 0), 31);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("T"), QStringLiteral("dec"), 0), -12);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("T"), QStringLiteral("bad"), 7), 7);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("T"), QStringLiteral("puudub"), 7), 7);
    EXPECT_TRUE(ini.readBool(QStringLiteral("T"), QStringLiteral("yes"), false));
    EXPECT_FALSE(ini.readBool(QStringLiteral("T"), QStringLiteral("no"), true));
    EXPECT_TRUE(ini.readBool(QStringLiteral("T"), QStringLiteral("puudub"), true));
    ini.WriteInteger(QStringLiteral("T"), QStringLiteral("n"), -5);
    ini.writeBool(QStringLiteral("T"), QStringLiteral("b"), true);
    EXPECT_EQ(ini.ReadString(QStringLiteral("T"), QStringLiteral("n"), QString()), QStringLiteral("-5"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("T"), QStringLiteral("b"), QString()), QStringLiteral("1"));
    EXPECT_TRUE(ini.sectionExists(QStringLiteral("t")));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("Tühi"))); // a section without keys
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("T"), QStringLiteral("HEX")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("T"), QStringLiteral("puudub")));
    // The entries come back in file order as whole key=value texts, with the number still as
    // written and not converted.
    EXPECT_EQ(ini.readSectionValues(QStringLiteral("T")).first(), QStringLiteral("hex=0x1F"));
}

TEST_F(IniFile, TwoInstancesSeeEachOthersWrites) {
    TUTF8IniFile first(Path());
    // Both objects exist before the file does. Neither may hold on to what it saw earlier, or the
    // reads below would miss the other's write.
    TUTF8IniFile second(Path());
    first.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("üks"));
    EXPECT_EQ(second.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()), QStringLiteral("üks"));
    second.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("kaks"));
    EXPECT_EQ(first.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()), QStringLiteral("kaks"));
}

TEST_F(IniFile, MemoryFileDetectsTheEncodingAndSavesUtf8WithMark) {
    const QString text = QStringLiteral("[Keel]\nÕun=Apple\n");
    // QStringEncoder adds no byte-order mark unless asked, so the marks are put in front by hand.
    // The result of encode is only a recipe that refers to the temporary encoder, so it is turned
    // into a QByteArray within the same expression.
    const std::pair<const char*, QByteArray> inputs[] = {
        {"utf16le",
         QByteArray("\xFF\xFE") + QByteArray(QStringEncoder(QStringConverter::Utf16LE).encode(text))},
        {"utf16be",
         QByteArray("\xFE\xFF") + QByteArray(QStringEncoder(QStringConverter::Utf16BE).encode(text))},
        {"utf8bom", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"utf8", text.toUtf8()},
        {"cp1257", encodeCp1257(text)},
    };
    for (const auto& [name, bytes] : inputs) {
        WriteBytes(Path(), bytes);
        TUTF8MemIniFile mem(Path());
        EXPECT_EQ(mem.ReadString(QStringLiteral("keel"), QStringLiteral("õun"), QString()),
                  QStringLiteral("Apple"))
            << name;
        // The key is new, so it goes after Õun at the end of the section, which is why the
        // expected text is simply the old text plus one line.
        mem.WriteString(QStringLiteral("Keel"), QStringLiteral("Pirn"), QStringLiteral("Pear"));
        // Memory only, until UpdateFile.
        EXPECT_EQ(ReadBytes(Path()), bytes) << name;
        // Whatever the input was, the saved file is UTF-8 with a mark. TUTF8IniFile differs here:
        // it adds no mark to a file it creates.
        mem.UpdateFile();
        EXPECT_EQ(ReadBytes(Path()),
                  QByteArray("\xEF\xBB\xBF") + (text + QStringLiteral("Pirn=Pear\n")).toUtf8())
            << name;
    }
}

// A surrogate without its partner has no UTF-8 form: rewriting such a UTF-16
// file would change a line nobody wrote (a section would be renamed). The
// write is refused with the file's name and the file keeps its bytes; the
// file still reads, and a proper pair is written as UTF-8.
TEST_F(IniFile, AUtf16FileWithALoneSurrogateIsNotRewritten) {
    // "[Main" + inserted units + "]", a key, and a second section.
    const auto file = [](bool bigEndian, std::vector<char16_t> inserted) {
        const QString text =
            QStringLiteral("[Main") +
            QString(reinterpret_cast<const QChar*>(inserted.data()), qsizetype(inserted.size())) +
            QStringLiteral("]\r\nMainServer=host\r\n[Teine]\r\nx=1\r\n");
        // The units are split into bytes by hand because an encoder would replace a lone
        // surrogate, and the case would vanish. Little-endian 0xD800 becomes 00 D8, big-endian D8
        // 00.
        QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
        for (const QChar c : text) {
            const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
            bytes.append(bigEndian ? hi : lo).append(bigEndian ? lo : hi);
        }
        return bytes;
    };
    // A high surrogate (D800 to DBFF) counts only with a low one (DC00 to DFFF) right after it. In
    // the third file the low one comes first, so both stand alone.
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {{"little-endian, lone high", file(false, {0xD800})},
                 {"big-endian, lone low", file(true, {0xDC37})},
                 {"pair turned round", file(false, {0xDE00, 0xD83D})}};
    // The two ways to the disk: a direct write, and a change in memory followed by UpdateFile.
    // Both edit [Teine], which is sound, so the refusal has to come from the other section's name.
    const std::function<void(const QString&)> writers[] = {
        [](const QString& path) {
            TUTF8IniFile(path).WriteString(QStringLiteral("Teine"), QStringLiteral("y"), QStringLiteral("2"));
        },
        [](const QString& path) {
            TUTF8MemIniFile mem(path);
            mem.WriteString(QStringLiteral("Teine"), QStringLiteral("y"), QStringLiteral("2"));
            mem.UpdateFile();
        },
    };
    for (const auto& f : files) {
        for (const auto& write : writers) {
            SCOPED_TRACE(f.name);
            // The file is written anew for each writer, so a failure with one doesn't spoil the
            // input of the next.
            WriteBytes(Path(), f.bytes);
            try {
                write(Path());
                // ADD_FAILURE doesn't leave the test as FAIL would, so the remaining pairs of file
                // and writer still run.
                ADD_FAILURE() << "no refusal";
            } catch (const EIniFileException& e) {
                EXPECT_TRUE(e.message().contains(Path())) << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(QStringLiteral("paaritu asendusmärk")))
                    << e.message().toStdString();
            }
            EXPECT_EQ(ReadBytes(Path()), f.bytes);
            EXPECT_EQ(TUTF8IniFile(Path()).ReadString(QStringLiteral("Teine"), QStringLiteral("x"), {}),
                      QStringLiteral("1"));
        }
    }
    // A value of the caller's with a lone surrogate is refused as well.
    WriteBytes(Path(), "[A]\nk=1\n");
    // This file is plain ASCII, so the value alone causes the refusal.
    EXPECT_THROW(
        TUTF8IniFile(Path()).WriteString(QStringLiteral("A"), QStringLiteral("k"), QString(QChar(0xD801))),
        EIniFileException);
    EXPECT_EQ(ReadBytes(Path()), QByteArray("[A]\nk=1\n"));
    // A whole pair is a character like any other.
    WriteBytes(Path(), file(false, {u'=', 0xD83D, 0xDE00}));
    // D83D DE00 stands for 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, the character expected in the
    // section name below. The equals sign before it is no obstacle, as it separates a key from its
    // value only outside a header.
    TUTF8IniFile(Path()).WriteString(QStringLiteral("Teine"), QStringLiteral("y"), QStringLiteral("2"));
    EXPECT_EQ(TUTF8IniFile(Path()).ReadSections(),
              (QStringList{QStringLiteral("Main=\U0001F600"), QStringLiteral("Teine")}));
}

TEST_F(IniFile, MemoryFileOfAMissingFileStartsEmpty) {
    TUTF8MemIniFile mem(Path("uus.lng"));
    EXPECT_TRUE(mem.ReadSections().isEmpty());
    // Neither opening a missing file nor changing it in memory creates it; UpdateFile does.
    mem.WriteString(QStringLiteral("Messages"), QStringLiteral("Tere"), QStringLiteral("Hello"));
    EXPECT_FALSE(QFile::exists(Path("uus.lng")));
    mem.UpdateFile();
    EXPECT_EQ(
        TUTF8IniFile(Path("uus.lng")).ReadString(QStringLiteral("Messages"), QStringLiteral("Tere"), {}),
        QStringLiteral("Hello"));
}

} // namespace
