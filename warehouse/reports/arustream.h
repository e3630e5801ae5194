#pragma once

#include <QByteArray>
#include <QDate>
#include <QIODevice>
#include <QString>

// The pieces of the designable-report description stream that every record
// shares: the tag that opens the stream and every record of version 3, the
// version this program writes, the legacy header, the 40-byte reserved blocks
// and the record prefix.

namespace zq::reports {

inline QString aruTag() {
    return QStringLiteral("VER$INF_LAOARU");
}
inline QString aruLegacyHeader() {
    return QStringLiteral("KUJUNDATAV LAOARUANNE VER 1");
}
inline constexpr qint32 kAruStreamVersion = 3;
inline constexpr int kReservedBlockBytes = 40;

// The date that a description without dates (a legacy stream, a new
// description's modification date) carries: 1 January 1991.
QDate aruNoDate();

// Writes the record prefix (the tag and the version) when the version is
// above 2.
void writeRecordPrefix(QIODevice& stream, qint32 version);

// Reads the record's first text. When it is the tag, the record's version is
// read into readVersion and the first proper text follows; otherwise the text
// read is the first proper text and readVersion is left alone.
QString readRecordFirstText(QIODevice& stream, qint32& readVersion);

QByteArray readReservedBlock(QIODevice& stream);
// A block of another size is written padded with zeros or cut to 40 bytes.
void writeReservedBlock(QIODevice& stream, const QByteArray& block);

} // namespace zq::reports
