#pragma once

#include <QByteArray>
#include <QList>

namespace zq::cardterminal {

// The terminal speaks in HTTP/1.0 POST frames: a header ending in an empty
// line, whose Content-Length says how many body bytes follow.

// The request sent for one document: "POST / HTTP/1.0", the content type and
// length, an empty line, the body.
QByteArray frameHttp(const QByteArray& body);

// The most body bytes a terminal's frame may announce. Its messages are a
// few kilobytes of XML; a longer frame is no terminal's and is never kept.
inline constexpr qint64 kMaxPosXmlFrameBytes = 1024 * 1024;

struct TPosXMLCut {
    // The bodies of the complete frames, in order; an empty body stands for
    // a frame without content (or without a readable length).
    QList<QByteArray> bodies;
    // Data that held no end of header; it was dropped.
    QByteArray unexpected;
    bool hadUnexpected = false;
    // The length a frame announced over kMaxPosXmlFrameBytes; 0 when none
    // did. Nothing from that frame on is kept: the connection is to close.
    qint64 tooLarge = 0;
};

// Cuts the complete frames off the front of `buffer`. An incomplete last
// frame (also a reply header not yet ended) stays in `buffer` for the next
// arrival; other data without an end of header is dropped and reported in the
// result, and so is a frame that announces more than the limit.
TPosXMLCut cutPosXmlFrames(QByteArray& buffer);

} // namespace zq::cardterminal
