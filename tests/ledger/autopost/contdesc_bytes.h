#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <cstring>

namespace zq::test {

// Builds description bytes by hand, field by field, as the stream format
// lays them out: the fixtures of the reader tests do not come from the
// writer under test.
class DescBytes {
public:
    DescBytes& i32(qint32 v) {
        char buf[4];
        qToLittleEndian(v, buf);
        m_bytes.append(buf, 4);
        return *this;
    }
    DescBytes& flag(bool v) {
        m_bytes.append(v ? '\1' : '\0');
        return *this;
    }
    DescBytes& days(double v) {
        quint64 bits = 0;
        std::memcpy(&bits, &v, 8);
        char buf[8];
        qToLittleEndian(bits, buf);
        m_bytes.append(buf, 8);
        return *this;
    }
    DescBytes& text(const QString& s) {
        const QByteArray utf8 = s.toUtf8();
        i32(static_cast<qint32>(utf8.size()));
        m_bytes.append(utf8);
        return *this;
    }
    DescBytes& raw(const QByteArray& b) {
        m_bytes.append(b);
        return *this;
    }
    DescBytes& texts(int n, const QString& s = {}) {
        for (int i = 0; i < n; ++i)
            text(s);
        return *this;
    }
    // A header record of version 1 or 2 (fourteen fields), all empty or 0.
    DescBytes& emptyHeader() {
        texts(5).i32(0).texts(2).i32(0).texts(4).i32(0);
        return *this;
    }
    const QByteArray& bytes() const { return m_bytes; }
    int size() const { return static_cast<int>(m_bytes.size()); }

private:
    QByteArray m_bytes;
};

template <typename Desc> void loadBytes(Desc& desc, QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    desc.LoadFromStream(buffer);
}

template <typename Desc> QByteArray saveBytes(Desc& desc) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    desc.SaveToStream(buffer);
    return bytes;
}

} // namespace zq::test
