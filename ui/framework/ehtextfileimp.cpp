/*
 * Reads delimited or fixed-width text from a file, stream or clipboard and serves it row by row
 * and column by column. Opening decodes the whole source into m_text, then works out column widths
 * and header names, after guessing the format first if auto-analysis is on. Rows are not copied:
 * readRow moves m_cursor and sets m_rowStart and m_rowEnd, and the column getters cut views out of
 * that range. A null field separator switches from separated to fixed-width columns. FirstRow must
 * follow opening before data is read, because the analyses move the same cursor.
 */
#include "ui/framework/ehtextfileimp.h"

#include "core/util/cp1257.h"
#include "core/util/error.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <limits>

using namespace zq::util;

namespace zq::ui {

namespace {

// Rows sampled by the analyses.
constexpr int kSampleRows = 100;
// Bytes decoded at a time while a file is read.
constexpr qint64 kReadBlock = 256 * 1024;

// Guess means that no byte-order mark was found; LoadFromStream then tries UTF-8 and falls back to
// code page 1257.
enum class SourceEncoding { Utf8, Utf16LE, Utf16BE, Guess };

SourceEncoding encodingOfMark(const QByteArray& head, int& markLength) {
    // Compared as unsigned bytes, since a signed char would never equal 0xEF or 0xFF. The size
    // tests keep inputs shorter than a mark from being read past their end.
    const auto* b = reinterpret_cast<const unsigned char*>(head.constData());
    if (head.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        markLength = 3;
        return SourceEncoding::Utf8;
    }
    if (head.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        markLength = 2;
        return SourceEncoding::Utf16LE;
    }
    if (head.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        markLength = 2;
        return SourceEncoding::Utf16BE;
    }
    markLength = 0;
    return SourceEncoding::Guess;
}

bool hasHighByte(QByteArrayView bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
}

// Whether the bytes end inside a UTF-8 sequence (the decoder keeps such a
// tail silently instead of reporting it).
bool endsInsideUtf8Sequence(QByteArrayView tail) {
    // Walks back to the lead byte and compares the length it announces with the bytes present. A
    // tail of E2 82 finds E2 at back 2, which needs 3, so the text is cut off; E2 82 AC needs 3
    // and has 3.
    for (qsizetype back = 1; back <= std::min<qsizetype>(4, tail.size()); ++back) {
        const auto b = static_cast<unsigned char>(tail[tail.size() - back]);
        if ((b & 0xC0) == 0x80)
            continue; // a continuation byte: look further back
        const int needed = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return needed > back;
    }
    return false;
}

// Reads the device to its end after the bytes already read (first),
// decoding block by block; false when some bytes were not valid in the
// encoding.
bool decodeBlocks(QIODevice& device, QStringConverter::Encoding encoding, const QByteArray& first,
                  QString& out) {
    // One decoder serves all blocks, because it carries a character split between two blocks over
    // to the next call.
    QStringDecoder decoder(encoding);
    out.append(decoder.decode(first));
    QByteArray tail = first.right(4);
    QByteArray block(kReadBlock, Qt::Uninitialized);
    for (;;) {
        const qint64 got = device.read(block.data(), kReadBlock);
        if (got < 0)
            throw EZQError(device.errorString());
        if (got == 0)
            break;
        out.append(decoder.decode(QByteArrayView(block.constData(), got)));
        // Keeps the last four bytes read so far, even when the last block was shorter, since a
        // UTF-8 sequence can be four bytes long and straddle two blocks.
        const qsizetype keep = qsizetype(std::min<qint64>(4, got));
        tail.append(block.constData() + got - keep, keep);
        tail = tail.right(4);
    }
    const bool cutOff = encoding == QStringConverter::Utf8 && endsInsideUtf8Sequence(tail);
    if (cutOff)
        out.append(QChar::ReplacementCharacter);
    return !decoder.hasError() && !cutOff;
}

// Code page 1257 has one byte per character, so blocks can be cut anywhere and no state passes
// between them.
void decodeCp1257Blocks(QIODevice& device, QString& out) {
    QByteArray block(kReadBlock, Qt::Uninitialized);
    for (;;) {
        const qint64 got = device.read(block.data(), kReadBlock);
        if (got < 0)
            throw EZQError(device.errorString());
        if (got == 0)
            break;
        out.append(decodeCp1257(QByteArrayView(block.constData(), got)));
    }
}

} // namespace

TEHTextFileImp::TEHTextFileImp(QObject* owner)
    : QObject(owner) {
    Reset();
}

TEHTextFileImp::TEHTextFileImp(QObject* owner, const QString& fileName)
    : TEHTextFileImp(owner) {
    SetFileName(fileName);
}

// Always throws. GetColIndex relies on this by having no return after its call.
void TEHTextFileImp::fail(const QString& text) const {
    throw EZQError(QStringLiteral("TEHTextFileImp ") + objectName() + QLatin1Char(' ') + text);
}

void TEHTextFileImp::checkOpen() const {
    if (!m_active)
        fail(QStringLiteral("Can't perform this action on closed file!"));
}

// Restores the format defaults and closes the reader. m_text, m_fromClipboard, m_autoAnalyse and
// m_customLineEnd are left as they are.
void TEHTextFileImp::Reset() {
    m_active = false;
    m_fileName.clear();
    m_fieldSeparator = QChar(9);
    m_stringSeparator = QLatin1Char('"');
    DecSep = QLatin1Char(',');
    ThouSep = QLatin1Char(' ');
    DateSep = QLatin1Char('.');
    TimeSep = QLatin1Char(':');
    m_centurySep = 33;
    m_customLineLength = 100;
    m_hasHeaderRow = true;
    m_startFromRow = 1;
    m_dateFormat = TDateFormats::DateFormatDMY;
    LTrue = QStringLiteral("+");
    LFalse.clear();
    CheckForLFalse = false;
    ConvertToAnsi = false;
    SetLFO(TLineEndTypes::LineEndRN);
    m_colWidths.clear();
    m_customColSepars.clear();
    m_header.clear();
    m_rowSplit = false;
}

void TEHTextFileImp::SetFileName(const QString& fileName) {
    if (m_active)
        fail(QStringLiteral("Can't perform this operation on open file!"));
    m_fileName = fileName;
}

void TEHTextFileImp::SetFromClipboard(bool fromClipboard) {
    if (m_active)
        fail(QStringLiteral("Can't perform this operation on open file!"));
    m_fromClipboard = fromClipboard;
}

// Decodes from the stream's current position to its end and replaces m_text only once decoding has
// succeeded. The row position is reset, but widths and header are not computed here; openWith does
// that.
void TEHTextFileImp::LoadFromStream(QIODevice& stream) {
    QString text;
    const qint64 startPos = stream.isSequential() ? 0 : stream.pos();
    const QByteArray head = stream.read(3);
    int markLength = 0;
    const SourceEncoding encoding = encodingOfMark(head, markLength);
    // The text is made once at its final size where the size is known: one
    // UTF-16 unit per byte at most, one per two bytes of UTF-16.
    qsizetype capacity = 0;
    if (!stream.isSequential() && stream.size() > startPos) {
        // For example, 2002 bytes of UTF-16 with its mark leave 2000 bytes and reserve 1001 units.
        const qint64 bytes = stream.size() - startPos - markLength;
        const bool utf16 = encoding == SourceEncoding::Utf16LE || encoding == SourceEncoding::Utf16BE;
        capacity =
            qsizetype(std::min<qint64>(utf16 ? bytes / 2 + 1 : bytes, std::numeric_limits<int>::max()));
    }
    text.reserve(capacity);
    if (encoding == SourceEncoding::Guess && stream.isSequential()) {
        // A stream that cannot go back is read whole once, then decoded.
        const QByteArray bytes = head + stream.readAll();
        QStringDecoder utf8(QStringConverter::Utf8);
        text = utf8.decode(bytes);
        if (utf8.hasError() || endsInsideUtf8Sequence(bytes) || !hasHighByte(bytes))
            text = decodeCp1257(bytes);
    } else if (encoding == SourceEncoding::Guess) {
        // Optimistically UTF-8: ASCII reads the same in both encodings, so
        // only a text that turns out not to be UTF-8 is read a second time.
        if (!decodeBlocks(stream, QStringConverter::Utf8, head, text)) {
            // The failed UTF-8 pass has already appended text, so it is dropped before the stream
            // goes back to startPos, which also covers the bytes read as head.
            text.clear();
            text.reserve(capacity);
            if (!stream.seek(startPos))
                throw EZQError(stream.errorString());
            decodeCp1257Blocks(stream, text);
        }
    } else {
        // After a byte-order mark, bytes invalid in its encoding become
        // replacement characters.
        const auto enc = encoding == SourceEncoding::Utf8      ? QStringConverter::Utf8
                         : encoding == SourceEncoding::Utf16LE ? QStringConverter::Utf16LE
                                                               : QStringConverter::Utf16BE;
        // Three bytes were read but a UTF-16 mark takes two, so the third is handed on as the
        // first byte of the text.
        decodeBlocks(stream, enc, head.mid(markLength), text);
    }
    text.squeeze();
    m_text = std::move(text);
    m_cursor = 0;
    m_rowStart = m_rowEnd = 0;
    m_rowSplit = false;
}

void TEHTextFileImp::loadFromText(const QString& text) {
    m_text = text;
    m_cursor = 0;
    m_rowStart = m_rowEnd = 0;
    m_rowSplit = false;
}

void TEHTextFileImp::loadText() {
    if (m_fromClipboard) {
        // The clipboard needs a QGuiApplication; under a plain QCoreApplication the text stays
        // empty and the same error is raised as for an empty clipboard.
        const QClipboard* clipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                          ? QGuiApplication::clipboard()
                                          : nullptr;
        const QString text = clipboard ? clipboard->text() : QString();
        if (text.isEmpty())
            fail(QStringLiteral("No Text in Clipboard!"));
        loadFromText(text);
        return;
    }
    if (m_fileName.isEmpty())
        fail(QStringLiteral("Missing file name property!"));
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EZQError(file.errorString());
    LoadFromStream(file);
}

// Shared frame of both ways to open. Any exception from loading or analysing leaves the reader
// closed with no text and is passed on.
template <class Load> void TEHTextFileImp::openWith(Load&& load) {
    m_active = false;
    m_text.clear();
    try {
        load();
        m_cursor = 0;
        // Set before the analysis, because Analyse, AnalyseColumns and ReadHeader all call
        // checkOpen.
        m_active = true;
        if (m_autoAnalyse) {
            Analyse();
        } else {
            AnalyseColumns();
            ReadHeader();
        }
    } catch (...) {
        m_active = false;
        m_text = QString();
        throw;
    }
}

// Opening an already open reader loads the source again. Closing only clears the flag; the text
// stays until the next load.
void TEHTextFileImp::SetIsActive(bool active) {
    if (!active) {
        m_active = false;
        return;
    }
    openWith([this] { loadText(); });
}

void TEHTextFileImp::Open(QIODevice& stream) {
    openWith([&] { LoadFromStream(stream); });
}

// Switching it on for an open reader analyses at once and replaces line end, separator, widths and
// header; switching it off keeps what was found.
void TEHTextFileImp::SetAutoAnalyse(bool autoAnalyse) {
    m_autoAnalyse = autoAnalyse;
    if (autoAnalyse && m_active)
        Analyse();
}

void TEHTextFileImp::SetLFO(TLineEndTypes option) {
    switch (option) {
    case TLineEndTypes::LineEndNone:
        m_lineEnd.clear();
        break;
    case TLineEndTypes::LineEndR:
        m_lineEnd = QStringLiteral("\r");
        break;
    case TLineEndTypes::LineEndN:
        m_lineEnd = QStringLiteral("\n");
        break;
    case TLineEndTypes::LineEndNR:
        m_lineEnd = QStringLiteral("\n\r");
        break;
    case TLineEndTypes::LineEndRN:
        m_lineEnd = QStringLiteral("\r\n");
        break;
    case TLineEndTypes::LineEndCustom:
        // Copies m_customLineEnd as it is now, so it has to be set beforehand; Assign keeps that
        // order.
        m_lineEnd = m_customLineEnd;
        break;
    default:
        // Brings option and line end to a matching state before the exception leaves.
        m_lfo = TLineEndTypes::LineEndNone;
        m_lineEnd.clear();
        fail(QStringLiteral("Unknown LinefeedOption property!"));
    }
    m_lfo = option;
}

void TEHTextFileImp::SetCustomLineLength(int length) {
    if (length < 0)
        fail(QStringLiteral("Line length cannot be less than 0!"));
    m_customLineLength = length;
}

void TEHTextFileImp::SetFieldSeparator(QChar separator) {
    m_fieldSeparator = separator;
    // A real separator and fixed positions exclude each other, so the positions go. A null
    // separator keeps them, as they then define the columns.
    if (!separator.isNull())
        m_customColSepars.clear();
}

void TEHTextFileImp::SetStartFromRow(int row) {
    if (row < 1)
        fail(QStringLiteral("'StartFromRow' cannot be less than 1!"));
    m_startFromRow = row;
}

void TEHTextFileImp::SetDateFormat(TDateFormats format) {
    if (int(format) < 0 || int(format) > int(TDateFormats::DateFormatYDM))
        fail(QStringLiteral("Property 'DateFormat' out of allowed range!"));
    m_dateFormat = format;
}

void TEHTextFileImp::SetCenturySep(int value) {
    if (value < 0 || value > 99)
        fail(QStringLiteral("Century separator out of allowed range!"));
    m_centurySep = value;
}

// Keeps the positions ascending, positive and unique, which AnalyseColumns needs for its
// differences. Adding 12, 5 and 12 leaves 5 and 12; zero and negative values are ignored.
void TEHTextFileImp::AddCustomColSeparPos(int position) {
    if (position <= 0)
        return;
    const auto at = std::lower_bound(m_customColSepars.begin(), m_customColSepars.end(), position);
    if (at != m_customColSepars.end() && *at == position)
        return;
    m_customColSepars.insert(at, position);
}

// Layout is a little-endian 32-bit count followed by the positions: 5 and 12 give 12 bytes holding
// 2, 5, 12.
QByteArray TEHTextFileImp::writeCustomColSepars() const {
    QByteArray out(qsizetype(4 * (m_customColSepars.size() + 1)), '\0');
    qToLittleEndian<qint32>(qint32(m_customColSepars.size()), out.data());
    for (size_t i = 0; i < m_customColSepars.size(); ++i)
        qToLittleEndian<qint32>(m_customColSepars[i], out.data() + 4 * (i + 1));
    return out;
}

void TEHTextFileImp::readCustomColSepars(const QByteArray& bytes) {
    if (bytes.size() < 4)
        fail(QStringLiteral("Vigased veergude eraldajate positsioonid"));
    const qint32 count = qFromLittleEndian<qint32>(bytes.constData());
    // Multiplied in 64 bits so that a huge count cannot overflow and match by accident. Bad data
    // is rejected before the present positions are cleared.
    if (count < 0 || qint64(count) * 4 + 4 != bytes.size())
        fail(QStringLiteral("Vigased veergude eraldajate positsioonid"));
    std::vector<int> positions;
    positions.reserve(size_t(count));
    for (qint32 i = 0; i < count; ++i)
        positions.push_back(qFromLittleEndian<qint32>(bytes.constData() + 4 * (i + 1)));
    // Stored as the setter keeps them: ascending, positive, no duplicates.
    m_customColSepars.clear();
    for (int p : positions)
        AddCustomColSeparPos(p);
}

// Moves to the next row and returns false at the end of the text. m_rowEnd excludes the line end
// while m_cursor stands after it: in "ab\r\ncd" the first row is 0 to 2 with the cursor at 4, and
// the second is 4 to 6. A last row needs no line end.
bool TEHTextFileImp::readRow() {
    const qsizetype length = m_text.size();
    // Column starts cached by splitRow belong to the previous row.
    m_rowSplit = false;
    if (m_cursor >= length)
        return false;
    const qsizetype start = m_cursor;
    if (m_lfo == TLineEndTypes::LineEndNone) {
        // With no length the cursor would never advance, and loops over readRow would not end.
        if (m_customLineLength <= 0)
            return false;
        m_rowStart = start;
        m_rowEnd = std::min(length, start + m_customLineLength);
        m_cursor = m_rowEnd;
        return true;
    }
    m_rowStart = start;
    const qsizetype n = m_lineEnd.size();
    // An empty custom line end makes the rest of the text one row; the code below needs at least
    // one character.
    if (n == 0) {
        m_rowEnd = m_cursor = length;
        return true;
    }
    const QChar* text = m_text.constData();
    const QChar first = m_lineEnd.at(0);
    qsizetype i = start;
    qsizetype matched = 0;
    while (i < length) {
        if (matched == 0) {
            // indexOf jumps straight to the next possible line end; only the characters after it
            // are compared one by one.
            const qsizetype at = QStringView(text + i, length - i).indexOf(first);
            if (at < 0)
                break;
            i += at + 1;
            matched = 1;
        } else if (text[i] == m_lineEnd.at(matched)) {
            ++i;
            ++matched;
        } else {
            // A mismatch starts the sequence again after that character.
            ++i;
            matched = 0;
            continue;
        }
        if (matched == n) {
            m_rowEnd = i - n;
            m_cursor = i;
            return true;
        }
    }
    m_rowEnd = m_cursor = length;
    return true;
}

// Returns to the start and reads the first data row. With m_startFromRow 3 and a header, three
// rows are skipped and the fourth is returned; without a header, two are skipped and the third is
// returned.
bool TEHTextFileImp::FirstRow(bool skipHeader) {
    checkOpen();
    m_cursor = 0;
    m_lastProgress = 0;
    if (OnProgress && !m_inSetupDialog) {
        bool proceed = true;
        OnProgress(*this, 0, proceed);
    }
    if (skipHeader) {
        const int skip = m_startFromRow - 1 + (m_hasHeaderRow ? 1 : 0);
        // Uses readRow rather than NextRow, so skipped rows raise no events.
        for (int i = 0; i < skip; ++i)
            if (!readRow())
                return false;
    }
    return NextRow();
}

bool TEHTextFileImp::NextRow() {
    checkOpen();
    const bool got = readRow();
    // An empty text would divide by zero. The product is formed in 64 bits, and progress is
    // reported only when the whole percentage changes.
    if (OnProgress && !m_text.isEmpty()) {
        const int percent = int(qint64(m_cursor) * 100 / m_text.size());
        if (percent != m_lastProgress) {
            m_lastProgress = percent;
            if (!m_inSetupDialog) {
                bool proceed = true;
                OnProgress(*this, percent, proceed);
            }
        }
    }
    if (got && !m_inSetupDialog) {
        bool accept = true;
        // A row turned down by the filter still counts as read: OnNext and OnCalcFields are left
        // out, but the result stays true.
        if (OnFilterRecord)
            OnFilterRecord(*this, accept);
        if (accept) {
            if (OnNext)
                OnNext(*this);
            if (OnCalcFields)
                OnCalcFields(*this);
        }
    }
    return got;
}

QString TEHTextFileImp::GetRowText() const {
    if (m_rowEnd <= m_rowStart)
        return {};
    return m_text.mid(m_rowStart, m_rowEnd - m_rowStart);
}

// The header is row m_startFromRow, the last one read by the loop, so a text with fewer rows
// raises. Column widths must be known already, and the cursor is left behind the header. Without a
// header row the names are Column0, Column1 and so on.
void TEHTextFileImp::ReadHeader() {
    checkOpen();
    m_header.clear();
    if (m_hasHeaderRow) {
        m_cursor = 0;
        for (int i = 0; i < m_startFromRow; ++i)
            if (!readRow())
                fail(QStringLiteral("At the end of file!"));
        for (int i = 0; i < ColCount(); ++i)
            m_header.append(GetColText(i));
    } else {
        for (int i = 0; i < ColCount(); ++i)
            m_header.append(QStringLiteral("Column") + QString::number(i));
    }
}

// The characters of a separated column between from and to (exclusive),
// without the quotes when it begins and ends with one.
int TEHTextFileImp::columnLength(qsizetype from, qsizetype to) const {
    // A quoted "ab" of four characters counts as 2; a single quote character alone counts as 0,
    // just as colView returns it empty.
    int len = int(to - from);
    if (!m_stringSeparator.isNull() && len > 0 && m_text.at(from) == m_stringSeparator &&
        m_text.at(to - 1) == m_stringSeparator)
        len = std::max(0, len - 2);
    return len;
}

// Returns 0 for separated columns, otherwise the width of a row. The caller must have read the
// first row, which is why sampling starts at 1. It moves the cursor.
int TEHTextFileImp::fixedLineWidth() {
    if (!m_fieldSeparator.isNull())
        return 0;
    if (m_lfo == TLineEndTypes::LineEndNone)
        return m_customLineLength > 0 ? m_customLineLength : 0;
    int width = int(m_rowEnd - m_rowStart);
    for (int row = 1; row < kSampleRows && readRow(); ++row)
        width = std::max(width, int(m_rowEnd - m_rowStart));
    return width;
}

void TEHTextFileImp::AnalyseColumns() {
    checkOpen();
    m_colWidths.clear();
    m_cursor = 0;
    if (!readRow())
        return;
    const int width = fixedLineWidth();
    if (width > 0) {
        // Positions become differences: 5 and 12 in a width of 20 give columns of 5, 7 and 8.
        // Positions at or beyond the width are left out.
        int previous = 0;
        for (int p : m_customColSepars) {
            if (p >= width)
                break;
            m_colWidths.push_back(p - previous);
            previous = p;
        }
        if (width - previous > 0)
            m_colWidths.push_back(width - previous);
        return;
    }
    m_cursor = 0;
    // Each width is the largest in the sample: "ab;c" and "a;xyz" give 2 and 3. The row's last
    // character closes a column even when it is not a separator.
    for (int row = 0; row < kSampleRows && readRow(); ++row) {
        size_t col = 0;
        qsizetype from = m_rowStart;
        for (qsizetype i = m_rowStart; i < m_rowEnd; ++i) {
            const bool isSep = m_text.at(i) == m_fieldSeparator;
            if (!isSep && i + 1 < m_rowEnd)
                continue;
            const int len = columnLength(from, isSep ? i : i + 1);
            if (col == m_colWidths.size())
                m_colWidths.push_back(len);
            else
                m_colWidths[col] = std::max(m_colWidths[col], len);
            ++col;
            from = i + 1;
        }
    }
}

// Picks the candidate whose count per row is steady. Earlier candidates win a tie, so tab goes
// before semicolon, comma and colon.
void TEHTextFileImp::guessSeparator() {
    static const QChar kCandidates[] = {QChar(9), QLatin1Char(';'), QLatin1Char(','), QLatin1Char(':')};
    int previous[4] = {0, 0, 0, 0};
    int counts[4] = {0, 0, 0, 0};
    int irregular[4] = {0, 0, 0, 0};
    m_cursor = 0;
    readRow();
    for (int sample = 0; sample < kSampleRows; ++sample) {
        // The first two passes both count the first row, so the comparison starts from equal
        // counts and a one-row text can still yield a separator.
        if (sample >= 2 && !readRow())
            break;
        std::fill(std::begin(counts), std::end(counts), 0);
        for (qsizetype i = m_rowStart; i + 1 < m_rowEnd; ++i)
            for (int c = 0; c < 4; ++c)
                if (m_text.at(i) == kCandidates[c])
                    ++counts[c];
        // A changed count adds an irregularity and a repeated one takes one away. Counts of 3, 4,
        // 4 over three rows end at zero and qualify; 3, 3, 4 end at one and do not.
        for (int c = 0; sample > 0 && c < 4; ++c) {
            if (counts[c] != previous[c])
                ++irregular[c];
            else if (irregular[c] > 0)
                --irregular[c];
        }
        std::copy(std::begin(counts), std::end(counts), std::begin(previous));
    }
    for (int c = 0; c < 4; ++c) {
        if (previous[c] > 0 && irregular[c] == 0) {
            SetFieldSeparator(kCandidates[c]);
            return;
        }
    }
    // No steady candidate: a null separator makes the columns fixed-width.
    m_fieldSeparator = QChar();
}

// The order matters: separators are counted in rows cut by the chosen line end, widths depend on
// the separator, and the header needs the columns. Custom positions are discarded first.
void TEHTextFileImp::Analyse() {
    checkOpen();
    m_customColSepars.clear();
    SetLFO(TLineEndTypes::LineEndRN);
    for (;;) {
        m_cursor = 0;
        if (readRow() || m_lfo == TLineEndTypes::LineEndNone)
            break;
        SetLFO(TLineEndTypes(int(m_lfo) - 1));
    }
    if (m_lfo != TLineEndTypes::LineEndNone)
        guessSeparator();
    AnalyseColumns();
    ReadHeader();
}

// Finds the column starts of the current row once and caches them until readRow clears m_rowSplit.
// It stops at the number of known columns, so extra separators add no starts.
void TEHTextFileImp::splitRow() const {
    m_colStarts.clear();
    m_colStarts.push_back(m_rowStart);
    const size_t wanted = m_colWidths.size();
    const QStringView row(m_text.constData() + m_rowStart, std::max<qsizetype>(0, m_rowEnd - m_rowStart));
    qsizetype from = 0;
    while (m_colStarts.size() < wanted) {
        const qsizetype at = row.indexOf(m_fieldSeparator, from);
        if (at < 0)
            break;
        from = at + 1;
        m_colStarts.push_back(m_rowStart + from);
    }
    m_rowSplit = true;
}

// Returns a view into m_text, valid only until the text is replaced. A bad index or a column
// missing from a short row gives an empty view.
QStringView TEHTextFileImp::colView(int index) const {
    if (index < 0 || index >= ColCount() || m_rowEnd <= m_rowStart)
        return {};
    qsizetype from;
    qsizetype to;
    if (!m_fieldSeparator.isNull()) {
        if (!m_rowSplit)
            splitRow();
        if (size_t(index) >= m_colStarts.size())
            return {};
        from = m_colStarts[size_t(index)];
        if (size_t(index) + 1 < m_colStarts.size()) {
            // The next start lies one past the separator. For "a;b;c" beginning at 10 the starts
            // are 10, 12 and 14, so column 1 runs from 12 to 13.
            to = m_colStarts[size_t(index) + 1] - 1;
        } else {
            // The last known column still ends at a further separator, so surplus columns do not
            // run into it.
            const qsizetype at =
                QStringView(m_text.constData() + from, m_rowEnd - from).indexOf(m_fieldSeparator);
            to = at < 0 ? m_rowEnd : from + at;
        }
    } else {
        from = m_rowStart;
        for (int i = 0; i < index; ++i)
            from += m_colWidths[size_t(i)];
        if (from >= m_rowEnd)
            return {};
        // Rows beyond the sample may be longer than the measured width, so where rows have line
        // ends the last column takes all that is left.
        const bool lastWithLineEnd = index == ColCount() - 1 && m_lfo != TLineEndTypes::LineEndNone;
        to = lastWithLineEnd ? m_rowEnd : std::min(m_rowEnd, from + m_colWidths[size_t(index)]);
    }
    QStringView col(m_text.constData() + from, to - from);
    if (!m_stringSeparator.isNull() && !col.isEmpty() && col.front() == m_stringSeparator &&
        col.back() == m_stringSeparator)
        col = col.size() >= 2 ? col.mid(1, col.size() - 2) : QStringView();
    return col;
}

QString TEHTextFileImp::GetColText(int index) const {
    return colView(index).toString();
}

int TEHTextFileImp::GetColWitdh(int index) const {
    if (index < 0 || index >= ColCount())
        return 0;
    return m_colWidths[size_t(index)];
}

// Sum of the column widths, without separators or quotes.
int TEHTextFileImp::GetLineLen() const {
    int sum = 0;
    for (int w : m_colWidths)
        sum += w;
    return sum;
}

// Ignores case and takes the first of duplicate names. An unknown name raises; GetColExist tests
// without raising.
int TEHTextFileImp::GetColIndex(const QString& name) const {
    for (int i = 0; i < m_header.size(); ++i)
        if (m_header.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    fail(QStringLiteral("Field '") + name + QStringLiteral("' not found"));
}

bool TEHTextFileImp::GetColExist(const QString& name) const {
    for (const QString& h : m_header)
        if (h.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A null source or one of another class only resets this reader.
void TEHTextFileImp::Assign(const QObject* source) {
    const auto* other = qobject_cast<const TEHTextFileImp*>(source);
    // Read before Reset, which clears m_active.
    const bool wasOpen = m_active;
    Reset();
    if (!other)
        return;
    m_fileName = other->m_fileName;
    m_fromClipboard = other->m_fromClipboard;
    m_autoAnalyse = other->m_autoAnalyse;
    m_customLineEnd = other->m_customLineEnd;
    m_customLineLength = other->m_customLineLength;
    SetLFO(other->m_lfo);
    m_startFromRow = other->m_startFromRow;
    m_hasHeaderRow = other->m_hasHeaderRow;
    m_fieldSeparator = other->m_fieldSeparator;
    m_stringSeparator = other->m_stringSeparator;
    m_customColSepars = other->m_customColSepars;
    m_dateFormat = other->m_dateFormat;
    m_centurySep = other->m_centurySep;
    LTrue = other->LTrue;
    LFalse = other->LFalse;
    CheckForLFalse = other->CheckForLFalse;
    ConvertToAnsi = other->ConvertToAnsi;
    DecSep = other->DecSep;
    ThouSep = other->ThouSep;
    DateSep = other->DateSep;
    TimeSep = other->TimeSep;
    // The text is taken over only when both readers were open; otherwise this one stays closed.
    // Widths and header are recomputed from the copied settings, with no new guessing, so this has
    // to come last.
    if (wasOpen && other->m_active) {
        loadFromText(other->m_text);
        m_active = true;
        AnalyseColumns();
        ReadHeader();
    }
}

} // namespace zq::ui
