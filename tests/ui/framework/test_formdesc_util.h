#pragma once

#include "ui/framework/formdesc.h"
#include "ui/framework/formdesc_io.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

// Helpers shared by the screen-form description tests.
namespace formdesc_test {

inline QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

inline QByteArray Int32(qint32 v) {
    char buf[4];
    qToLittleEndian(v, buf);
    return QByteArray(buf, 4);
}

inline QByteArray Days(double v) {
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof(bits));
    char buf[8];
    qToLittleEndian(bits, buf);
    return QByteArray(buf, 8);
}

inline QByteArray Str(const QString& text) {
    const QByteArray raw = text.toUtf8();
    return Int32(static_cast<qint32>(raw.size())) + raw;
}

inline QByteArray Flag(bool v) {
    return QByteArray(1, v ? '\1' : '\0');
}

inline QByteArray Save(zq::ui::TDocFormDesc& desc) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    desc.SaveToStream(buf);
    return bytes;
}

// Loads the bytes; the buffer must be read to its end.
inline void Load(zq::ui::TDocFormDesc& desc, const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer buf(&copy);
    buf.open(QIODevice::ReadOnly);
    desc.LoadFromStream(buf);
    EXPECT_EQ(buf.bytesAvailable(), 0) << "the reader left bytes unread";
}

// The golden folder beside this file; ZQ_SOURCE_DIR names the source tree
// when the tests run from somewhere the compiled-in path does not reach.
inline QString GoldenPath(const QString& file) {
    const QString root = qEnvironmentVariable("ZQ_SOURCE_DIR");
    const QString dir = root.isEmpty() ? QFileInfo(QString::fromUtf8(__FILE__)).absolutePath()
                                       : root + QStringLiteral("/tests/ui/framework");
    return dir + QStringLiteral("/golden/") + file;
}

inline QByteArray Golden(const QString& file) {
    QFile f(GoldenPath(file));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "golden file missing: " << GoldenPath(file).toStdString();
        return {};
    }
    return f.readAll();
}

// Offset of the modified date in a version-2 stream: after caption, name,
// version and created.
inline qsizetype modifiedOffset(const QByteArray& stream) {
    qsizetype pos = 0;
    for (int i = 0; i < 2; ++i)
        pos += 4 + qFromLittleEndian<qint32>(stream.constData() + pos);
    return pos + 4 + 8;
}

inline double todayDays() {
    return zq::ui::formdesc_io::dateToDays(QDate::currentDate());
}

// The saved stream with its modified date replaced, for comparing against a
// golden file that holds a placeholder there.
inline QByteArray withModified(QByteArray stream, double days) {
    stream.replace(modifiedOffset(stream), 8, Days(days));
    return stream;
}

} // namespace formdesc_test
