/*
 * Writes and reads the shared pieces of a report description stream. The prefix writer and the
 * first-text reader are a pair: a record of version 2 or below carries no tag, so its first text
 * comes straight back.
 */
#include "warehouse/reports/arustream.h"

#include "core/util/stream_str.h"
#include "core/util/stream_values.h"

namespace zq::reports {

QDate aruNoDate() {
    return QDate(1991, 1, 1);
}

void writeRecordPrefix(QIODevice& stream, qint32 version) {
    if (version <= 2)
        return;
    zq::util::WriteStrToStream(stream, aruTag());
    zq::util::writeInt32ToStream(stream, version);
}

QString readRecordFirstText(QIODevice& stream, qint32& readVersion) {
    const QString first = zq::util::ReadStreamStr(stream);
    if (first != aruTag())
        return first;
    readVersion = zq::util::readInt32FromStream(stream);
    return zq::util::ReadStreamStr(stream);
}

QByteArray readReservedBlock(QIODevice& stream) {
    return zq::util::ReadBytes(stream, kReservedBlockBytes);
}

void writeReservedBlock(QIODevice& stream, const QByteArray& block) {
    QByteArray bytes = block.left(kReservedBlockBytes);
    // After the cut there are 0 to 40 bytes, so the fill count is never negative: 3 bytes get 37
    // zeros.
    bytes.append(QByteArray(kReservedBlockBytes - bytes.size(), '\0'));
    zq::util::WriteBytes(stream, bytes);
}

} // namespace zq::reports
