/*
 * Encodes and decodes int32 values, length-prefixed texts and line lists on top of two helpers
 * that move the exact number of bytes or raise EZQError. A text is turned into UTF-8 before its
 * byte count is written; a reader takes the count, checks it against what is left, and then reads
 * and decodes. A string list travels as one such text. No state is kept between calls, so values
 * must be read in the order they were written.
 */
#include "core/util/stream_str.h"

#include "core/util/cp1257.h"
#include "core/util/error.h"
#include "core/util/translation.h"

#include <QStringDecoder>
#include <QtEndian>

#include <limits>

namespace zq::util {

namespace {

[[noreturn]] void throwReadError(const QString& detail) {
    throw EZQError(_("Andmevoo lugemise viga"), detail);
}

[[noreturn]] void throwDamaged(const QString& detail) {
    throw EZQError(_("Vigane andmevoog"), detail);
}

// A short write counts as a failure just like an error result, and size 0 does not touch the
// device.
void writeAll(QIODevice& stream, const char* data, qint64 size) {
    if (size > 0 && stream.write(data, size) != size)
        throw EZQError(_("Andmevoo kirjutamise viga"), stream.errorString());
}

QByteArray readExactly(QIODevice& stream, qint64 size) {
    QByteArray bytes = stream.read(size);
    if (bytes.size() != size)
        throwReadError(QStringLiteral("stream ended after %1 of %2 bytes").arg(bytes.size()).arg(size));
    return bytes;
}

} // namespace

void writeInt32ToStream(QIODevice& stream, qint32 value) {
    char buf[4];
    qToLittleEndian(value, buf);
    writeAll(stream, buf, 4);
}

qint32 readInt32FromStream(QIODevice& stream) {
    const QByteArray bytes = readExactly(stream, 4);
    return qFromLittleEndian<qint32>(bytes.constData());
}

// Call this before reserving room for count items read from the stream.
void checkStreamCount(QIODevice& stream, qint64 count, qint64 minBytesPerItem) {
    if (count < 0)
        throwDamaged(QStringLiteral("negative count %1").arg(count));
    const qint64 left = stream.bytesAvailable();
    // Dividing the bytes left avoids the overflow that count * minBytesPerItem could have: with 10
    // bytes left and 4 per item, 10 / 4 is 2, so a count of 3 raises.
    if (minBytesPerItem > 0 && count > left / minBytesPerItem)
        throwDamaged(QStringLiteral("count %1 does not fit in the %2 bytes left").arg(count).arg(left));
}

void WriteUtf8StrToStream(QIODevice& stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // The prefix counts UTF-8 bytes, not characters, so the limit is tested after the conversion;
    // a larger size would not survive the cast to qint32.
    if (bytes.size() > std::numeric_limits<qint32>::max())
        throw EZQError(_("Andmevoo kirjutamise viga"), QStringLiteral("text longer than 2 GiB"));
    writeInt32ToStream(stream, static_cast<qint32>(bytes.size()));
    writeAll(stream, bytes.constData(), bytes.size());
}

void WriteStrToStream(QIODevice& stream, const QString& text) {
    WriteUtf8StrToStream(stream, text);
}

QString decodeStreamBytes(QByteArrayView bytes) {
    // Stateless: judge these bytes alone. ConvertInitialBom keeps a leading
    // U+FEFF that a writer put into the text, so that the text round-trips.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // The conversion runs when the result is assigned to the QString, so hasError() must be asked
    // after this line. Stateless also makes a multi-byte sequence cut off at the end an error,
    // which sends the bytes to the Windows-1257 fallback.
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decodeCp1257(bytes);
}

bool ReadStrFromStream(QIODevice& stream, QString& text, int maxLen, int expectedLen) {
    text.clear();
    const qint32 count = readInt32FromStream(stream);
    checkStreamCount(stream, count, 1);
    // expectedLen is compared with the byte count, so "õ" has length 2 here. After this return the
    // stream stands at the first text byte.
    if (expectedLen > 0 && expectedLen != count)
        return false;
    if (count == 0)
        return true;
    text = decodeStreamBytes(readExactly(stream, count));
    // The cut is made after decoding and counts QString characters, so it cannot split a UTF-8
    // sequence.
    if (maxLen > 0 && text.size() > maxLen)
        text.truncate(maxLen);
    return true;
}

// The false result is dropped: a length mismatch and a stored empty text both come back as an
// empty string.
QString ReadStreamStr(QIODevice& stream, int maxLen, int expectedLen) {
    QString text;
    ReadStrFromStream(stream, text, maxLen, expectedLen);
    return text;
}

void WriteStringListToStream(QIODevice& stream, const QStringList& lines) {
    QString whole;
    for (const QString& line : lines)
        whole += line + QStringLiteral("\r\n");
    WriteStrToStream(stream, whole);
}

// The list is cleared only after the text was read, so a damaged stream leaves the caller's lines
// as they were.
void ReadStringListFromStream(QIODevice& stream, QStringList& lines) {
    QString whole;
    ReadStrFromStream(stream, whole);
    lines.clear();
    qsizetype start = 0;
    const qsizetype n = whole.size();
    while (start < n) {
        qsizetype end = start;
        // "a\r\n\nb" gives "a", "" and "b": CR LF is taken as one break, and the LF after it ends
        // an empty line.
        while (end < n && whole[end] != u'\r' && whole[end] != u'\n')
            ++end;
        lines.append(whole.mid(start, end - start));
        if (end < n && whole[end] == u'\r')
            ++end;
        if (end < n && whole[end] == u'\n')
            ++end;
        start = end;
    }
}

} // namespace zq::util
