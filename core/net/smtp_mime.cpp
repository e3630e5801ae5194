#include "core/net/smtp.h"

#include "core/util/file_names.h"
#include "core/util/translation.h"

#include <QFile>
#include <QLocale>

#include <optional>

namespace zq::net {

using zq::util::_;

namespace {

// A header line is kept within this many characters where the tokens allow.
constexpr qsizetype kHeaderLine = 76;
// UTF-8 bytes of one encoded word: 56 base64 characters, 68 with the frame,
// so that "Subject: " and one word fit a line.
constexpr qsizetype kWordBytes = 42;
// A plain word longer than this is sent encoded, where it can be split.
constexpr qsizetype kLongestPlainWord = 66;

bool isControl(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control;
}

bool isPlainAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// A line break in a subject or a name would end the header and start
// another: every control character becomes a blank.
QString headerSafe(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (isControl(c))
            c = u' ';
    return out;
}

// The text as UTF-8 encoded words, each of whole characters (a surrogate
// pair stays in one word), so that every word decodes on its own. A reader
// drops the blanks between encoded words, so nothing is added to the text.
QByteArrayList encodedWords(const QString& text) {
    QByteArrayList words;
    QByteArray chunk;
    auto flush = [&] {
        words << "=?utf-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QByteArray character = text.mid(i, n).toUtf8();
        i += n;
        if (chunk.size() + character.size() > kWordBytes)
            flush();
        chunk += character;
    }
    if (!chunk.isEmpty() || words.isEmpty())
        flush();
    return words;
}

// Plain ASCII words a reader takes as they stand: nothing that could read as
// an encoded word and no word too long to fold.
bool isPlainHeaderText(const QString& text) {
    if (!isPlainAscii(text) || text.contains(QLatin1String("=?")))
        return false;
    for (const QStringView word : QStringView(text).split(u' '))
        if (word.size() > kLongestPlainWord)
            return false;
    return true;
}

// An unstructured text (the subject) as tokens to be joined by blanks.
QByteArrayList textTokens(const QString& text) {
    const QString safe = headerSafe(text);
    if (!isPlainHeaderText(safe))
        return encodedWords(safe);
    QByteArrayList tokens;
    for (const QString& word : safe.split(u' '))
        tokens << word.toLatin1();
    return tokens;
}

// A name's text for a quoted string when it is short plain ASCII: with its
// backslashes and quotes escaped, without the quotes.
std::optional<QByteArray> quotableText(const QString& safe) {
    if (!isPlainHeaderText(safe) || safe.size() > kLongestPlainWord)
        return std::nullopt;
    QString quoted = safe;
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return quoted.toLatin1();
}

// A display name: a quoted string, else encoded words (which a reader does
// not decode inside quotes).
QByteArrayList nameTokens(const QString& name) {
    const QString safe = headerSafe(name).trimmed();
    if (const std::optional<QByteArray> plain = quotableText(safe))
        return {'"' + *plain + '"'};
    return encodedWords(safe);
}

// A parameter (an attachment's name): its value always quoted, encoded
// words inside the quotes when it is not plain ASCII, as mail readers take
// it.
QByteArrayList paramTokens(const QByteArray& param, const QString& value) {
    const QString safe = headerSafe(value).trimmed();
    QByteArrayList tokens;
    if (const std::optional<QByteArray> plain = quotableText(safe))
        tokens << *plain;
    else
        tokens = encodedWords(safe);
    tokens.first().prepend(param + "=\"");
    tokens.last().append('"');
    return tokens;
}

// "Name:" and the tokens joined by blanks. Where the line would pass
// kHeaderLine the blank is preceded by CRLF (folding); a reader unfolds it
// back into the blank. A line never holds blanks alone.
QByteArray headerLine(const QByteArray& name, const QByteArrayList& tokens) {
    QByteArray out = name + ':';
    qsizetype lineLength = out.size();
    bool first = true;
    for (const QByteArray& token : tokens) {
        if (!first && !token.isEmpty() && lineLength + 1 + token.size() > kHeaderLine) {
            out += "\r\n";
            lineLength = 0;
        }
        out += ' ' + token;
        lineLength += 1 + token.size();
        first = false;
    }
    return out + "\r\n";
}

QByteArrayList mailbox(const QString& name, const QString& address, const QByteArray& after = {}) {
    const QByteArray addr = "<" + address.trimmed().toUtf8() + ">" + after;
    if (name.trimmed().isEmpty())
        return {addr};
    return nameTokens(name) << addr;
}

// Base64 in lines of 76 characters.
QByteArray base64Lines(const QByteArray& data) {
    const QByteArray all = data.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < all.size(); i += 76)
        out += all.mid(i, 76) + "\r\n";
    return out;
}

QByteArray attachmentBytes(const SmtpAttachment& a) {
    if (!a.data.isEmpty() || a.path.isEmpty())
        return a.data;
    QFile f(a.path);
    if (!f.open(QIODevice::ReadOnly))
        throw zq::util::EZQError(_("Manust '%1' ei saa lugeda").arg(a.path), f.errorString());
    return f.readAll();
}

// The last part of the name after any "/" or "\\", control characters as
// blanks (as in every header text), a drive's ":" and the other characters
// a file name cannot hold as "_".
QString safeAttachmentName(const SmtpAttachment& a) {
    QString name = headerSafe(a.name.trimmed().isEmpty() ? a.path : a.name).trimmed();
    const qsizetype cut = qMax(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (cut >= 0)
        name = name.mid(cut + 1);
    name = zq::util::validFileName(name.trimmed());
    return name.isEmpty() ? QStringLiteral("manus") : name;
}

QByteArray attachmentPart(const SmtpAttachment& a) {
    const QString name = safeAttachmentName(a);
    const QByteArray type = name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                                ? QByteArrayLiteral("application/pdf")
                                : QByteArrayLiteral("application/octet-stream");
    return headerLine("Content-Type", QByteArrayList{type + ';'} + paramTokens("name", name)) +
           "Content-Transfer-Encoding: base64\r\n" +
           headerLine("Content-Disposition", QByteArrayList{"attachment;"} + paramTokens("filename", name)) +
           "\r\n" + base64Lines(attachmentBytes(a));
}

QByteArray textPart(const SmtpMessage& m) {
    const QByteArray type = m.html ? QByteArrayLiteral("text/html") : QByteArrayLiteral("text/plain");
    QString body = m.body;
    body.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\n', QLatin1String("\r\n"));
    return "Content-Type: " + type + "; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
           base64Lines(body.toUtf8());
}

QByteArray priorityHeaders(int priority) {
    if (priority == 1)
        return "X-Priority: 1\r\nImportance: high\r\n";
    if (priority == 2)
        return "X-Priority: 2\r\nImportance: high\r\n";
    return {};
}

} // namespace

SmtpCancelled::SmtpCancelled()
    : EZQError(_("E-kirja saatmine katkestati")) {}

QList<SmtpAttachment> attachmentsFromList(const QStringList& lines) {
    QList<SmtpAttachment> out;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype eq = line.indexOf(u'=');
        SmtpAttachment a;
        a.path = (eq < 0 ? line : line.left(eq)).trimmed();
        if (eq >= 0)
            a.name = line.mid(eq + 1).trimmed();
        out << a;
    }
    return out;
}

QStringList recipientsOf(const SmtpMessage& m) {
    QStringList out;
    for (const QString& a : m.toAddresses.split(u',', Qt::SkipEmptyParts))
        if (!a.trimmed().isEmpty())
            out << a.trimmed();
    if (m.bccSender && !m.fromAddress.trimmed().isEmpty())
        out << m.fromAddress.trimmed();
    return out;
}

void checkMailAddress(const QString& field, const QString& address) {
    for (const QChar c : address)
        if (isControl(c) || c == u'<' || c == u'>')
            throw SmtpError(_("%1 '%2' ei sobi: e-posti aadressis ei tohi olla reavahetust, märke '<' ja '>' "
                              "ega juhtmärke")
                                .arg(field, headerSafe(address).trimmed()),
                            0, {});
}

namespace {

// Every address of the message, each under the field it came from.
void checkAddresses(const SmtpMessage& m) {
    checkMailAddress(m.fromField.isEmpty() ? _("Saatja aadress") : m.fromField, m.fromAddress);
    checkMailAddress(m.toField.isEmpty() ? _("Saaja aadress") : m.toField, m.toAddresses);
}

} // namespace

QByteArray buildMimeMessage(const SmtpMessage& m, const QByteArray& boundary, const QDateTime& date) {
    checkAddresses(m);
    QByteArray out;
    out += "Date: " + QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss t")).toLatin1() +
           "\r\n";
    out += headerLine("From", mailbox(m.fromName, m.fromAddress));
    if (m.toAddresses.contains(u',')) {
        QByteArrayList list;
        for (const QString& a : m.toAddresses.split(u',', Qt::SkipEmptyParts))
            if (!a.trimmed().isEmpty())
                list << mailbox({}, a, ",");
        if (!list.isEmpty()) {
            list.last().chop(1);
            out += headerLine("To", list);
        }
    } else {
        out += headerLine("To", mailbox(m.toName, m.toAddresses));
    }
    out += headerLine("Subject", textTokens(m.subject));
    out += priorityHeaders(m.priority);
    if (m.readReceipt)
        out += headerLine("Disposition-Notification-To", mailbox({}, m.fromAddress));
    out += "MIME-Version: 1.0\r\n";
    if (m.attachments.isEmpty())
        return out + textPart(m);
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "--" + boundary + "\r\n" + textPart(m);
    for (const SmtpAttachment& a : m.attachments)
        out += "--" + boundary + "\r\n" + attachmentPart(a);
    return out + "--" + boundary + "--\r\n";
}

} // namespace zq::net
