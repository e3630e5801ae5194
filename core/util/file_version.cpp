#include "core/util/file_version.h"

#include <QFile>
#include <QRegularExpression>

namespace zq::util {

namespace {

// The marker is spelled here without its version digits, so the scanner
// skips its own copy of it when it reads the program it is linked into.
const QByteArray& versionMarker() {
    static const QByteArray marker = QByteArrayLiteral("ZQ$FILEVERSION$");
    return marker;
}

// "a.b.c.d" of up to five digits each, ended by the terminating zero.
QString versionAt(const QByteArray& buf, qsizetype pos) {
    static const QRegularExpression re(QRegularExpression::anchoredPattern(
        QStringLiteral("(\\d{1,5})\\.(\\d{1,5})\\.(\\d{1,5})\\.(\\d{1,5})")));
    const qsizetype end = buf.indexOf('\0', pos);
    if (end < 0 || end - pos > 23)
        return {};
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(buf.mid(pos, end - pos)));
    if (!m.hasMatch())
        return {};
    QStringList parts;
    for (int i = 1; i <= 4; ++i)
        parts.append(QString::number(m.captured(i).toInt()));
    return parts.join(u'.');
}

} // namespace

QString GetFileVersionText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray& marker = versionMarker();
    constexpr qint64 kChunk = 1 << 20;
    constexpr qint64 kTail = 64; // marker plus the longest version, kept across chunks
    QByteArray buf;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(kChunk);
        if (chunk.isEmpty())
            break;
        buf += chunk;
        qsizetype at = 0;
        while ((at = buf.indexOf(marker, at)) >= 0) {
            const QString version = versionAt(buf, at + marker.size());
            if (!version.isEmpty())
                return version;
            if (buf.indexOf('\0', at + marker.size()) < 0)
                break; // the text may go on in the next chunk
            at += marker.size();
        }
        if (at < 0 || buf.size() - at > kTail)
            buf = buf.right(kTail);
        else
            buf = buf.mid(at);
    }
    return {};
}

} // namespace zq::util
