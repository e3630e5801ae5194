// Stream strings and string lists (core/util/stream_str): the length-prefixed
// texts every stored description is made of.
//
// Input: one mode byte, two bytes of maxLen/expectedLen, then the stream.
// Checks: a read never returns more than maxLen characters, consumes exactly
// its count, and what it returns reads back the same after writing it.

#include "core/util/stream_str.h"
#include "core/util/error.h"
#include "fuzz/fuzz_support.h"

#include <QBuffer>

using namespace zq::util;

namespace {

QBuffer* openRead(QByteArray& bytes, QBuffer& buffer) {
    buffer.setBuffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return &buffer;
}

void checkStringRoundTrip(const QString& text) {
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    WriteStrToStream(out, text);
    out.close();
    QBuffer in;
    openRead(written, in);
    zqfuzz::check(ReadStreamStr(in) == text, "a read text does not read back after writing it", text);
    zqfuzz::check(in.atEnd(), "the written text was not read whole");
}

void readStrings(QIODevice& stream, int maxLen, int expectedLen) {
    while (!stream.atEnd()) {
        const qint64 before = stream.pos();
        QString text;
        const bool matched = ReadStrFromStream(stream, text, maxLen, expectedLen);
        if (!matched) {
            zqfuzz::check(text.isEmpty(), "a refused count left text behind");
            zqfuzz::check(stream.pos() == before + 4, "a refused count read past the count");
            return;
        }
        zqfuzz::check(maxLen <= 0 || text.size() <= maxLen, "the text is longer than maxLen");
        if (maxLen <= 0)
            checkStringRoundTrip(text);
        zqfuzz::check(stream.pos() > before + 4 || text.isEmpty(), "a text came from no bytes");
    }
}

void readLists(QIODevice& stream) {
    while (!stream.atEnd()) {
        QStringList lines;
        ReadStringListFromStream(stream, lines);
        for (const QString& line : lines)
            zqfuzz::check(!line.contains(u'\r') && !line.contains(u'\n'), "a list line holds a line break");
        QByteArray written;
        QBuffer out(&written);
        out.open(QIODevice::WriteOnly);
        WriteStringListToStream(out, lines);
        out.close();
        QBuffer in;
        openRead(written, in);
        QStringList again;
        ReadStringListFromStream(in, again);
        zqfuzz::check(again == lines, "a read list does not read back after writing it", lines.join(u'|'));
    }
}

void readCounts(QIODevice& stream, int minBytesPerItem) {
    while (!stream.atEnd()) {
        const qint32 count = readInt32FromStream(stream);
        const qint64 left = stream.bytesAvailable();
        checkStreamCount(stream, count, minBytesPerItem);
        zqfuzz::check(count >= 0, "a negative count passed");
        zqfuzz::check(minBytesPerItem <= 0 || qint64(count) * minBytesPerItem <= left,
                      "a count larger than the bytes left passed");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    const uint8_t mode = input.takeByte() % 3;
    const int maxLen = input.takeByte() % 8;           // 0 = whole text
    const int expectedLen = int(input.takeByte() % 8); // 0 = any length
    QByteArray bytes = input.rest();
    (void)decodeStreamBytes(bytes);
    QBuffer stream;
    openRead(bytes, stream);
    try {
        if (mode == 0)
            readStrings(stream, maxLen, expectedLen);
        else if (mode == 1)
            readLists(stream);
        else
            readCounts(stream, maxLen);
    } catch (const EZQError&) {
        // A damaged or short stream is refused; that is the expected answer.
    }
    return 0;
}
