#include "warehouse/cardterminal/posxmlframes.h"

namespace zq::cardterminal {

QByteArray frameHttp(const QByteArray& body) {
    return QByteArrayLiteral("POST / HTTP/1.0\r\nContent-Type: text/xml\r\nContent-Length: ") +
           QByteArray::number(body.size()) + QByteArrayLiteral("\r\n\r\n") + body;
}

namespace {

// How much of a reply header is kept while its end has not arrived.
constexpr qsizetype kMaxHeaderWait = 8192;

// The content length of a header; 0 when it names none. Only the exact
// "content-length: " with its blank counts, in any letter case.
qint64 contentLength(const QByteArray& header) {
    const QByteArray lower = header.toLower();
    const qsizetype at = lower.indexOf("content-length: ");
    if (at < 0)
        return 0;
    qint64 length = 0;
    for (qsizetype i = at + 16; i < lower.size() && lower[i] >= '0' && lower[i] <= '9'; ++i) {
        // A length beyond any buffer is as good as infinite: the frame never
        // completes, and the number must not overflow.
        if (length > (qint64(1) << 40))
            return length;
        length = length * 10 + (lower[i] - '0');
    }
    return length;
}

} // namespace

TPosXMLCut cutPosXmlFrames(QByteArray& buffer) {
    TPosXMLCut cut;
    QByteArray data = buffer;
    buffer.clear();
    while (!data.isEmpty()) {
        qsizetype end = data.indexOf("\r\n\r\n");
        qsizetype terminator = 4;
        if (end < 0) {
            end = data.indexOf("\n\n");
            terminator = 2;
        }
        if (end < 0) {
            // A reply header cut by the network waits for its rest; anything
            // else without an end of header is no reply of a terminal.
            if (data.startsWith("HTTP/") && data.size() < kMaxHeaderWait) {
                buffer = data;
                return cut;
            }
            cut.unexpected = data;
            cut.hadUnexpected = true;
            return cut;
        }
        const qsizetype bodyStart = end + terminator;
        const qint64 length = contentLength(data.left(bodyStart));
        if (length > kMaxPosXmlFrameBytes) {
            cut.tooLarge = length;
            return cut;
        }
        if (data.size() - bodyStart < length) {
            buffer = data;
            return cut;
        }
        cut.bodies.append(data.mid(bodyStart, length));
        data = data.mid(bodyStart + length);
    }
    return cut;
}

} // namespace zq::cardterminal
