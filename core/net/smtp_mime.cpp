#include "core/net/smtp.h"

#include "core/util/translation.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace zq::net {

using zq::util::_;

namespace {

bool isPlainAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// An RFC 2047 encoded word when the text needs one.
QByteArray headerText(const QString& text) {
    if (isPlainAscii(text))
        return text.toLatin1();
    return "=?utf-8?B?" + text.toUtf8().toBase64() + "?=";
}

QByteArray mailbox(const QString& name, const QString& address) {
    const QByteArray addr = "<" + address.trimmed().toUtf8() + ">";
    if (name.trimmed().isEmpty())
        return addr;
    QString quoted = name.trimmed();
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return (isPlainAscii(quoted) ? "\"" + quoted.toLatin1() + "\"" : headerText(name.trimmed())) + " " + addr;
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

QByteArray attachmentPart(const SmtpAttachment& a) {
    const QString name = a.name.isEmpty() ? QFileInfo(a.path).fileName() : a.name;
    const QByteArray type = name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                                ? QByteArrayLiteral("application/pdf")
                                : QByteArrayLiteral("application/octet-stream");
    const QByteArray shown = headerText(name).replace('"', "'");
    return "Content-Type: " + type + "; name=\"" + shown + "\"\r\nContent-Transfer-Encoding: base64\r\n" +
           "Content-Disposition: attachment; filename=\"" + shown + "\"\r\n\r\n" +
           base64Lines(attachmentBytes(a));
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

QStringList recipientsOf(const SmtpMessage& m) {
    QStringList out;
    for (const QString& a : m.toAddresses.split(u',', Qt::SkipEmptyParts))
        if (!a.trimmed().isEmpty())
            out << a.trimmed();
    if (m.bccSender && !m.fromAddress.trimmed().isEmpty())
        out << m.fromAddress.trimmed();
    return out;
}

QByteArray buildMimeMessage(const SmtpMessage& m, const QByteArray& boundary, const QDateTime& date) {
    QByteArray out;
    out += "Date: " + QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss t")).toLatin1() +
           "\r\n";
    out += "From: " + mailbox(m.fromName, m.fromAddress) + "\r\n";
    if (m.toAddresses.contains(u',')) {
        QByteArrayList list;
        for (const QString& a : m.toAddresses.split(u',', Qt::SkipEmptyParts))
            list << mailbox({}, a);
        out += "To: " + list.join(", ") + "\r\n";
    } else {
        out += "To: " + mailbox(m.toName, m.toAddresses) + "\r\n";
    }
    out += "Subject: " + headerText(m.subject) + "\r\n";
    out += priorityHeaders(m.priority);
    if (m.readReceipt)
        out += "Disposition-Notification-To: " + mailbox({}, m.fromAddress) + "\r\n";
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
