#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace zq::net {

// One SMTP reply: the three-digit code, the enhanced status code of its
// first line when the server gave one ("5.7.8"), and the text of every line.
struct SmtpReply {
    int code = 0;
    QString enhancedCode;
    QStringList lines;

    bool isPositive() const { return code >= 200 && code < 400; }
    // The lines joined with blanks, the enhanced code left out.
    QString text() const;
};

// Cuts the bytes a server sends into replies. A reply ends with a line
// whose code is followed by a blank (or nothing); every line of one reply
// must carry the same code. Lines may end with CRLF or LF.
//
// The server is outside the program: a line that is no reply line, a line
// longer than kMaxLine, or more than kMaxLines lines in one reply raise
// EZQError, so a broken or hostile server cannot make the client hold an
// unbounded reply.
class SmtpReplyReader {
public:
    static constexpr int kMaxLine = 4096;
    static constexpr int kMaxLines = 200;

    void add(const QByteArray& bytes);
    // The next complete reply, if the bytes added hold one.
    std::optional<SmtpReply> next();
    // Bytes received after the last complete reply.
    bool hasPending() const { return !m_buffer.isEmpty() || !m_current.lines.isEmpty(); }

private:
    QByteArray m_buffer;
    SmtpReply m_current;
};

} // namespace zq::net
