#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringList>

namespace zq::util {

// The primitives of every description stream: little-endian int32 values and
// the length-prefixed string (an int32 byte count, then the text's UTF-8
// bytes, no terminator; the empty text is a count of 0).
//
// Reading never trusts a count: a negative count, or one larger than the
// bytes left in the stream, marks the stream as damaged and raises EZQError
// before anything is allocated. A stream that ends early raises EZQError too.
// For a sequential device "the bytes left" are the bytes that have arrived.

void writeInt32ToStream(QIODevice& stream, qint32 value);
qint32 readInt32FromStream(QIODevice& stream);

// Raises when count is negative or when count items of at least
// minBytesPerItem bytes each cannot fit in what is left of the stream.
void checkStreamCount(QIODevice& stream, qint64 count, qint64 minBytesPerItem);

void WriteUtf8StrToStream(QIODevice& stream, const QString& text);
// Same format; the description records call either.
void WriteStrToStream(QIODevice& stream, const QString& text);
inline void WriteStreamStr(QIODevice& stream, const QString& text) {
    WriteStrToStream(stream, text);
}

// Reads one length-prefixed string. The bytes are decoded as UTF-8 when they
// are valid UTF-8 and as Windows-1257 otherwise (texts written by older ANSI
// programs). The count and all its bytes are always consumed; maxLen > 0
// shortens only the returned text to that many characters. When
// expectedLen > 0 and differs from the count, nothing after the count is read,
// text becomes empty and the result is false.
bool ReadStrFromStream(QIODevice& stream, QString& text, int maxLen = 0, int expectedLen = 0);
QString ReadStreamStr(QIODevice& stream, int maxLen = 0, int expectedLen = 0);

// UTF-8 when the bytes are valid UTF-8, else Windows-1257.
QString decodeStreamBytes(QByteArrayView bytes);

// A string list as one length-prefixed string of its whole text, every line
// ended by CR LF. Reading splits at CR LF, CR or LF; a final line break does
// not make an empty last line.
void WriteStringListToStream(QIODevice& stream, const QStringList& lines);
void ReadStringListFromStream(QIODevice& stream, QStringList& lines);

} // namespace zq::util
