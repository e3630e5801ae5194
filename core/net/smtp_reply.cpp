#include "core/net/smtp_reply.h"

#include "core/util/error.h"
#include "core/util/translation.h"

#include <QRegularExpression>

namespace zq::net {

using zq::util::_;

QString SmtpReply::text() const {
    return lines.join(u' ').trimmed();
}

void SmtpReplyReader::add(const QByteArray& bytes) {
    m_buffer.append(bytes);
}

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "5.7.8 " at the start of the text of a 2xx, 4xx or 5xx reply.
QString enhancedCodeOf(const QString& text, int code) {
    static const QRegularExpression re(QStringLiteral("^([245])\\.(\\d{1,3})\\.(\\d{1,3})(?=\\s|$)"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch() || m.captured(1).toInt() != code / 100)
        return {};
    return m.captured(0);
}

[[noreturn]] void badReply(const QByteArray& line) {
    throw zq::util::EZQError(
        _("SMTP-serveri vastus on vigane"),
        QStringLiteral("reply line: %1").arg(QString::fromLatin1(line.left(80).toPercentEncoding(" "))));
}

} // namespace

std::optional<SmtpReply> SmtpReplyReader::next() {
    for (;;) {
        const qsizetype eol = m_buffer.indexOf('\n');
        if (eol < 0) {
            if (m_buffer.size() > kMaxLine)
                badReply(m_buffer);
            return std::nullopt;
        }
        QByteArray line = m_buffer.left(eol);
        m_buffer.remove(0, eol + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.size() > kMaxLine)
            badReply(line);
        if (line.size() < 3 || !isDigit(line[0]) || !isDigit(line[1]) || !isDigit(line[2]) || line[0] < '2' ||
            line[0] > '5' || (line.size() > 3 && line[3] != ' ' && line[3] != '-'))
            badReply(line);
        const int code = line.left(3).toInt();
        const bool more = line.size() > 3 && line[3] == '-';
        const QString text = QString::fromUtf8(line.mid(4)).trimmed();
        if (!m_current.lines.isEmpty() && m_current.code != code)
            badReply(line);
        if (m_current.lines.isEmpty()) {
            m_current.code = code;
            m_current.enhancedCode = enhancedCodeOf(text, code);
        }
        if (m_current.lines.size() >= kMaxLines)
            badReply(line);
        QString shown = text;
        if (!m_current.enhancedCode.isEmpty() && shown.startsWith(m_current.enhancedCode))
            shown = shown.mid(m_current.enhancedCode.size()).trimmed();
        m_current.lines << shown;
        if (!more) {
            SmtpReply done = std::move(m_current);
            m_current = {};
            return done;
        }
    }
}

} // namespace zq::net
