/*
 * Reads and changes ini text as a flat list of lines, so that whatever a change does not touch,
 * comments and blank lines included, keeps its place and order. Bytes are split and decoded into
 * lines, lookups scan those lines for headers and keys each time, and writing joins them again
 * from either their original bytes or their text. One file class loads, changes and saves on every
 * call, while the other keeps a single document in memory until it is told to write. Both check
 * names and values before a change and write through the same routine, which turns write failures
 * into the ini exception.
 */
#include "core/util/inifile.h"

#include "core/util/cp1257.h"
#include "core/util/file_writer.h"
#include "core/util/translation.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <optional>
#include <utility>

namespace zq::util {

namespace {

// Plain ASCII fails the UTF-8 test and takes the Windows-1257 way, which gives the same text
// because both agree below 128.
QString decodeByRule(const QByteArray& bytes) {
    return isUtf8WithNonAscii(bytes) ? QString::fromUtf8(bytes) : decodeCp1257(bytes);
}

// Text after the first "]" is ignored, so "[ Main ] ; note" names "Main". "[]" is a header with an
// empty name, not a missing one. A "[" line without "]" is no header, and parseKeyLine rejects it
// too, so it stays an inert line of the section above it.
std::optional<QString> sectionName(const QString& line) {
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

QString unquote(const QString& value) {
    // With fewer than two characters a lone quote would count as its own partner. Just the outer
    // pair goes: ""a"" becomes "a" with its inner quotes kept.
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

struct KeyLine {
    QString key;
    QString value;
};

std::optional<KeyLine> parseKeyLine(const QString& line) {
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'['))
        return std::nullopt;
    const qsizetype eq = t.indexOf(u'=');
    // Catches both a line without "=" (-1) and one that starts with it (0). The first "=" splits
    // the line, so "a=b=c" is key "a" with value "b=c".
    if (eq <= 0)
        return std::nullopt;
    // The value is trimmed before it is unquoted; in this order blanks inside the quotes survive.
    KeyLine k{t.left(eq).trimmed(), unquote(t.mid(eq + 1).trimmed())};
    if (k.key.isEmpty())
        return std::nullopt;
    return k;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The inverse of the trim and unquote in parseKeyLine. A value with a leading blank would lose it,
// and one already in quotes would lose those, so each gets an outer pair that reading removes
// again. A value with a quote at one end only is stored as it is, since unquote leaves it alone.
QString encodeValue(const QString& value) {
    const bool loosesBlanks = value != value.trimmed();
    const bool looksQuoted = unquote(value).size() != value.size();
    return loosesBlanks || looksQuoted ? u'"' + value + u'"' : value;
}

bool hasLineBreak(const QString& text) {
    return text.contains(u'\n') || text.contains(u'\r');
}

// A surrogate without its partner (a UTF-16 file can hold one) has no UTF-8
// form: written as UTF-8 it would become another character.
bool hasLoneSurrogate(const QString& text) {
    return !text.isValidUtf16();
}

} // namespace

// ------------------------------------------------------------------ document

struct IniLine {
    // Decoded line without its line ending. When it is changed, fresh must be set as well, or
    // Serialize may write the old raw bytes.
    QString text;
    QByteArray raw; // the bytes as read; used when the line is not fresh
    bool fresh = false;
};

// Holds no index of sections or keys: positions come from a new scan and are valid only until
// lines is next inserted into or removed from.
class IniDocument {
public:
    QList<IniLine> lines;
    // One ending serves the whole document. A file that holds even one CR LF is written back with
    // CR LF on every line.
    QByteArray eol = "\n";
    bool bom = false;

    static IniDocument Parse(const QByteArray& bytes, bool perLine);
    // Raises EIniFileException when a line it would encode anew cannot be
    // written as it reads (see hasLoneSurrogate): the file is then left alone
    // rather than have lines changed that the caller did not write.
    QByteArray Serialize(bool allUtf8, const QString& fileName) const;

    std::optional<QString> Value(const QString& section, const QString& ident) const;
    QList<KeyLine> Keys(const QString& section) const;
    QStringList Sections() const;
    void Set(const QString& section, const QString& ident, const QString& value);
    bool EraseSection(const QString& section);
    bool DeleteKey(const QString& section, const QString& ident);

private:
    struct Range {
        qsizetype header; // index of the "[name]" line
        qsizetype end;    // one past the section's last line
    };
    std::optional<Range> findSection(const QString& section) const;
    std::optional<qsizetype> findKey(const Range& range, const QString& ident) const;
    // Stores the UTF-8 form as raw, so lines of a file with a byte-order mark go out as UTF-8 even
    // when they are not fresh.
    void AddText(const QString& text, bool fresh) { lines.append(IniLine{text, text.toUtf8(), fresh}); }
};

IniDocument IniDocument::Parse(const QByteArray& bytes, bool perLine) {
    IniDocument doc;
    if (bytes.contains("\r\n"))
        doc.eol = "\r\n";
    auto addTextLines = [&doc](const QString& text, bool fresh) {
        // A text ending in a line feed splits into one empty part too many: "a\nb\n" gives "a",
        // "b" and "". That part is dropped because Serialize ends every line itself; kept, it
        // would add a blank line at each rewrite.
        QStringList parts = text.split(u'\n');
        if (!parts.isEmpty() && parts.back().isEmpty())
            parts.removeLast();
        for (QString& p : parts) {
            if (p.endsWith(u'\r'))
                p.chop(1);
            doc.AddText(p, fresh);
        }
    };
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        doc.bom = true;
        addTextLines(QString::fromUtf8(bytes.mid(3)), false);
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // A UTF-16 file is written back as UTF-8 with its mark.
        QStringDecoder dec(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                        : QStringConverter::Utf16BE);
        doc.bom = true;
        // Marked fresh so that Serialize puts these lines through the lone surrogate check, which
        // it skips for lines written from raw.
        addTextLines(dec.decode(bytes.mid(2)), true);
    } else if (!perLine) {
        // The encoding is judged by the bytes before the first zero byte, but the choice then
        // applies to the whole file. If only ASCII stands before the zero, the file is decoded as
        // Windows-1257 whatever follows it.
        const qsizetype zero = bytes.indexOf('\0');
        const bool utf8 = isUtf8WithNonAscii(zero < 0 ? bytes : bytes.left(zero));
        addTextLines(utf8 ? QString::fromUtf8(bytes) : decodeCp1257(bytes), !utf8);
    } else {
        // Splitting the bytes before decoding works because a line feed byte is never part of a
        // longer UTF-8 sequence. Each line can then be judged alone and keeps its exact bytes for
        // writing back.
        QList<QByteArray> raws = bytes.split('\n');
        if (!raws.isEmpty() && raws.back().isEmpty())
            raws.removeLast();
        for (QByteArray& raw : raws) {
            if (raw.endsWith('\r'))
                raw.chop(1);
            doc.lines.append(IniLine{decodeByRule(raw), raw, false});
        }
    }
    return doc;
}

QByteArray IniDocument::Serialize(bool allUtf8, const QString& fileName) const {
    QByteArray out;
    if (bom || allUtf8)
        out += "\xEF\xBB\xBF";
    for (const IniLine& line : lines) {
        // A line that is not fresh goes out byte for byte unless the whole file is to become
        // UTF-8. The exception below leaves before any bytes are returned, so a caller has nothing
        // to write.
        const bool encoded = line.fresh || allUtf8;
        if (encoded && hasLoneSurrogate(line.text))
            throw EIniFileException(_("Ini-faili %1 ei saa muuta: selles on vigane UTF-16 märk (paaritu "
                                      "asendusmärk), mis kirjutamisel muudaks ka teisi ridu. Parandage fail.")
                                        .arg(fileName),
                                    line.text);
        out += encoded ? line.text.toUtf8() : line.raw;
        // The last line gets an ending too, even if the file read had none.
        out += eol;
    }
    return out;
}

// Only the first header with the name is found; a later one with the same name is not reached by
// lookups or changes. Keys above the first header belong to no range and are never found.
std::optional<IniDocument::Range> IniDocument::findSection(const QString& section) const {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QString> name = sectionName(lines[i].text);
        if (!name || !sameName(*name, section))
            continue;
        qsizetype end = i + 1;
        // Any header ends the section, "[]" included. For the last section end equals
        // lines.size().
        while (end < lines.size() && !sectionName(lines[end].text))
            ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<qsizetype> IniDocument::findKey(const Range& range, const QString& ident) const {
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        const std::optional<KeyLine> k = parseKeyLine(lines[i].text);
        if (k && sameName(k->key, ident))
            return i;
    }
    return std::nullopt;
}

std::optional<QString> IniDocument::Value(const QString& section, const QString& ident) const {
    const std::optional<Range> r = findSection(section);
    if (!r)
        return std::nullopt;
    const std::optional<qsizetype> k = findKey(*r, ident);
    if (!k)
        return std::nullopt;
    // findKey returns only lines that parse, so the optional holds a value here. "key=" gives an
    // empty string, not nullopt, and so does not fall back to the caller's default.
    return parseKeyLine(lines[*k].text)->value;
}

QList<KeyLine> IniDocument::Keys(const QString& section) const {
    // Equal keys are all listed, although Value answers with the first alone.
    QList<KeyLine> keys;
    if (const std::optional<Range> r = findSection(section)) {
        for (qsizetype i = r->header + 1; i < r->end; ++i) {
            if (std::optional<KeyLine> k = parseKeyLine(lines[i].text))
                keys.append(std::move(*k));
        }
    }
    return keys;
}

QStringList IniDocument::Sections() const {
    QStringList names;
    for (const IniLine& line : lines) {
        const std::optional<QString> name = sectionName(line.text);
        if (name && !names.contains(*name, Qt::CaseInsensitive))
            names.append(*name);
    }
    return names;
}

// Expects names and a value that checkWritable has passed; nothing is checked here, and a "]" or a
// line break would make the lines read back differently.
void IniDocument::Set(const QString& section, const QString& ident, const QString& value) {
    const std::optional<Range> r = findSection(section);
    if (!r) {
        AddText(u'[' + section + u']', true);
        AddText(ident + u'=' + encodeValue(value), true);
        return;
    }
    if (const std::optional<qsizetype> k = findKey(*r, ident)) {
        // Keep the key as the file spells it.
        const QString key = parseKeyLine(lines[*k].text)->key;
        // The line is rebuilt, so indentation and blanks around "=" are lost. The raw bytes can be
        // empty because a fresh line is written from its text.
        lines[*k] = IniLine{key + u'=' + encodeValue(value), {}, true};
        return;
    }
    // A new key goes after the section's last key, so that comments and blank
    // lines in front of the next section stay there.
    qsizetype at = r->header + 1;
    // With the header at 4, keys at 5 and 6 and a blank line at 7, at ends as 7 and the new key
    // pushes the blank line down. In a section without keys it stays directly below the header.
    for (qsizetype i = r->header + 1; i < r->end; ++i) {
        if (parseKeyLine(lines[i].text))
            at = i + 1;
    }
    lines.insert(at, IniLine{ident + u'=' + encodeValue(value), {}, true});
}

bool IniDocument::EraseSection(const QString& section) {
    const std::optional<Range> r = findSection(section);
    if (!r)
        return false;
    // The range runs up to the next header, so comments and blank lines in front of that header go
    // as well. If a second section has the same name, it is the one found from now on.
    lines.remove(r->header, r->end - r->header);
    return true;
}

bool IniDocument::DeleteKey(const QString& section, const QString& ident) {
    const std::optional<Range> r = findSection(section);
    if (!r)
        return false;
    const std::optional<qsizetype> k = findKey(*r, ident);
    if (!k)
        return false;
    // Removes the first match only; a later equal key in the section then becomes the one that is
    // read.
    lines.remove(*k);
    return true;
}

// ------------------------------------------------------------------ helpers

bool isUtf8WithNonAscii(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n && p[i] < 0x80)
        ++i;
    if (i == n)
        return false;
    // The bounds test comes first, so a sequence cut off by the end of the data counts as
    // malformed instead of being read past.
    auto cont = [&](qsizetype at, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return at < n && p[at] >= lo && p[at] <= hi;
    };
    while (i < n) {
        const unsigned char b = p[i];
        // Stays 0 for a malformed sequence. The narrower second-byte ranges after 0xE0 and 0xF0
        // reject overlong forms, and the one after 0xF4 rejects code points above U+10FFFF.
        // Example: 0xC3 0xA4 passes with length 2, while 0xE4 0x20, a Windows-1257 letter and a
        // blank, fails because 0x20 continues nothing.
        qsizetype len = 0;
        if (b < 0x80)
            len = 1;
        else if (b >= 0xC2 && b <= 0xDF)
            len = cont(i + 1) ? 2 : 0;
        else if (b == 0xE0)
            len = cont(i + 1, 0xA0) && cont(i + 2) ? 3 : 0;
        else if (b >= 0xE1 && b <= 0xEF)
            len = cont(i + 1) && cont(i + 2) ? 3 : 0;
        else if (b == 0xF0)
            len = cont(i + 1, 0x90) && cont(i + 2) && cont(i + 3) ? 4 : 0;
        else if (b >= 0xF1 && b <= 0xF3)
            len = cont(i + 1) && cont(i + 2) && cont(i + 3) ? 4 : 0;
        else if (b == 0xF4)
            len = cont(i + 1, 0x80, 0x8F) && cont(i + 2) && cont(i + 3) ? 4 : 0;
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

bool iniIdentIsWritable(const QString& ident) {
    // Each condition mirrors parseKeyLine: a key "a=b" would read back as "a", and one starting
    // with ";" or "[" would not be read as a key at all.
    return !ident.isEmpty() && ident == ident.trimmed() && !ident.contains(u'=') && !hasLineBreak(ident) &&
           !ident.startsWith(u'[') && !ident.startsWith(u';');
}

namespace {

void checkWritable(const QString& fileName, const QString& section, const QString& ident,
                   const QString& value) {
    // A "]" would end the name early on reading: "a]b" would come back as "a". Values need no such
    // limits beyond line breaks and surrogates, since encodeValue protects their blanks and
    // quotes.
    const bool sectionOk = !section.isEmpty() && section == section.trimmed() && !section.contains(u']') &&
                           !hasLineBreak(section);
    if (!sectionOk || !iniIdentIsWritable(ident) || hasLineBreak(value) || hasLoneSurrogate(section) ||
        hasLoneSurrogate(ident) || hasLoneSurrogate(value))
        throw EIniFileException(_("Ini-faili %1 ei saa kirjutada: lubamatu nimi või väärtus").arg(fileName),
                                QStringLiteral("[%1] %2").arg(section, ident));
}

void writeWhole(const QString& fileName, const QByteArray& bytes) {
    const QString refused = QStringLiteral("Unable to write to %1").arg(fileName);
    const QFileInfo info(fileName);
    // A file that does not exist passes, so that it can be created.
    if (info.exists() && !info.isWritable())
        throw EIniFileException(refused, QStringLiteral("the file is read-only"));
    // Rethrown as EIniFileException, with the cause as its detail, so that callers have one type
    // to catch, as DeleteKey does.
    try {
        writeFileAtomically(fileName, bytes);
    } catch (const EZQError& e) {
        throw EIniFileException(refused, e.message());
    }
}

} // namespace

// ------------------------------------------------------------------ typed access

TCustomUtf8IniFile::~TCustomUtf8IniFile() = default;

int TCustomUtf8IniFile::ReadInteger(const QString& section, const QString& ident, int def) const {
    // The empty default fails the conversion below, so a missing key, an empty value and a text
    // that is no number all end in def.
    const QString text = ReadString(section, ident, QString());
    bool ok = false;
    int value = 0;
    // "0x" alone is too short for this branch and fails as decimal. The result must fit a signed
    // int: "0x1F" gives 31, but "0xFFFFFFFF" overflows and gives def.
    if (text.size() > 2 && text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
        value = text.mid(2).toInt(&ok, 16);
    else
        value = text.toInt(&ok, 10);
    return ok ? value : def;
}

void TCustomUtf8IniFile::WriteInteger(const QString& section, const QString& ident, int value) {
    WriteString(section, ident, QString::number(value));
}

bool TCustomUtf8IniFile::readBool(const QString& section, const QString& ident, bool def) const {
    // A word such as "true" is no integer and therefore gives def, not true.
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TCustomUtf8IniFile::writeBool(const QString& section, const QString& ident, bool value) {
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TCustomUtf8IniFile::sectionExists(const QString& section) const {
    return !ReadSection(section).isEmpty();
}

bool TCustomUtf8IniFile::ValueExists(const QString& section, const QString& ident) const {
    return ReadSection(section).contains(ident, Qt::CaseInsensitive);
}

QStringList TCustomUtf8IniFile::readSectionValues(const QString& section) const {
    QStringList out;
    // The value is the unquoted one, so a line stored as key=" a" is returned as key= a, not as it
    // stands in the file.
    for (const auto& [key, value] : readSectionPairs(section))
        out << key + u'=' + value;
    return out;
}

// ------------------------------------------------------------------ TUTF8IniFile

IniDocument TUTF8IniFile::Load() const {
    // For a missing file the empty document also serves WriteString, which then creates the file
    // with "\n" endings and no byte-order mark.
    QFile file(FileName());
    if (!file.open(QIODevice::ReadOnly))
        return IniDocument{};
    return IniDocument::Parse(file.readAll(), true);
}

void TUTF8IniFile::Save(const IniDocument& doc) const {
    writeWhole(FileName(), doc.Serialize(false, FileName()));
}

QString TUTF8IniFile::ReadString(const QString& section, const QString& ident, const QString& def) const {
    return Load().Value(section, ident).value_or(def);
}

void TUTF8IniFile::WriteString(const QString& section, const QString& ident, const QString& value) {
    // Checked before the file is read, so a refused name or value costs no file access. The load
    // that follows picks up what other instances have written since.
    checkWritable(FileName(), section, ident, value);
    IniDocument doc = Load();
    doc.Set(section, ident, value);
    Save(doc);
}

QStringList TUTF8IniFile::ReadSection(const QString& section) const {
    QStringList names;
    // Keys returns its list by value, so the loop does not depend on the temporary document that
    // Load returned.
    for (const KeyLine& k : Load().Keys(section))
        names << k.key;
    return names;
}

QList<std::pair<QString, QString>> TUTF8IniFile::readSectionPairs(const QString& section) const {
    QList<std::pair<QString, QString>> pairs;
    for (const KeyLine& k : Load().Keys(section))
        pairs.append({k.key, k.value});
    return pairs;
}

QStringList TUTF8IniFile::ReadSections() const {
    return Load().Sections();
}

void TUTF8IniFile::EraseSection(const QString& section) {
    IniDocument doc = Load();
    // Without the section there is no rewrite at all. A failed save is passed on to the caller,
    // unlike in DeleteKey.
    if (doc.EraseSection(section))
        Save(doc);
}

void TUTF8IniFile::DeleteKey(const QString& section, const QString& ident) {
    IniDocument doc = Load();
    if (!doc.DeleteKey(section, ident))
        return;
    // A save that fails leaves the key in the file, and the caller is not told.
    try {
        Save(doc);
    } catch (const EIniFileException&) {
        // Removing a key is best effort.
    }
}

// ------------------------------------------------------------------ TUTF8MemIniFile

TUTF8MemIniFile::TUTF8MemIniFile(QString fileName)
    : TCustomUtf8IniFile(std::move(fileName))
    , m_doc(std::make_unique<IniDocument>()) {
    // The document already exists at this point, so returning early leaves an empty but usable
    // object.
    if (FileName().isEmpty() || !QFileInfo::exists(FileName()))
        return;
    QFile file(FileName());
    if (!file.open(QIODevice::ReadOnly))
        throw EIniFileException(
            QStringLiteral("Cannot open file \"%1\". %2").arg(FileName(), file.errorString()));
    *m_doc = IniDocument::Parse(file.readAll(), false);
}

// Defined here, where IniDocument is complete; the header only declares it, and unique_ptr needs
// the full type to delete it.
TUTF8MemIniFile::~TUTF8MemIniFile() = default;

// Takes over a document that is already parsed and opens no file, so it does not raise for an
// unreadable one as the public constructor does.
TUTF8MemIniFile::TUTF8MemIniFile(QString fileName, std::unique_ptr<IniDocument> doc)
    : TCustomUtf8IniFile(std::move(fileName))
    , m_doc(std::move(doc)) {}

std::unique_ptr<const TCustomUtf8IniFile> readIniFileOnce(const QString& fileName) {
    // Read as TUTF8IniFile reads it, each line in its own encoding: a file it
    // wrote holds its changed lines in UTF-8 beside older Windows-1257 ones.
    auto doc = std::make_unique<IniDocument>(TUTF8IniFile(fileName).Load());
    // The constructor is private and open to this friend function only, which make_unique could
    // not use. The result is const, so callers can read but not change it.
    return std::unique_ptr<const TCustomUtf8IniFile>(new TUTF8MemIniFile(fileName, std::move(doc)));
}

QString TUTF8MemIniFile::ReadString(const QString& section, const QString& ident, const QString& def) const {
    return m_doc->Value(section, ident).value_or(def);
}

void TUTF8MemIniFile::WriteString(const QString& section, const QString& ident, const QString& value) {
    checkWritable(FileName(), section, ident, value);
    // Changes memory only; without a later UpdateFile the change is lost with the object.
    m_doc->Set(section, ident, value);
}

QStringList TUTF8MemIniFile::ReadSection(const QString& section) const {
    QStringList names;
    for (const KeyLine& k : m_doc->Keys(section))
        names << k.key;
    return names;
}

QList<std::pair<QString, QString>> TUTF8MemIniFile::readSectionPairs(const QString& section) const {
    QList<std::pair<QString, QString>> pairs;
    for (const KeyLine& k : m_doc->Keys(section))
        pairs.append({k.key, k.value});
    return pairs;
}

QStringList TUTF8MemIniFile::ReadSections() const {
    return m_doc->Sections();
}

void TUTF8MemIniFile::EraseSection(const QString& section) {
    // The result is dropped because a missing section is no error.
    m_doc->EraseSection(section);
}

void TUTF8MemIniFile::DeleteKey(const QString& section, const QString& ident) {
    m_doc->DeleteKey(section, ident);
}

void TUTF8MemIniFile::UpdateFile() {
    // Every line is encoded anew, so one lone surrogate anywhere stops the write before the file
    // is touched. The file is not read again first: its content is replaced by what was loaded at
    // creation plus the changes made here.
    writeWhole(FileName(), m_doc->Serialize(true, FileName()));
}

} // namespace zq::util
