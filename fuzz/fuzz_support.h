#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Small helpers the fuzz targets share.
namespace zqfuzz {

// Splits the fuzzer's bytes: leading option bytes, then the rest as the
// input proper. Taking a byte from an empty input gives 0, so every input is
// usable.
class Input {
public:
    Input(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size) {}

    uint8_t takeByte() {
        if (m_pos >= m_size)
            return 0;
        return m_data[m_pos++];
    }
    bool takeFlag() { return (takeByte() & 1) != 0; }
    // The bytes up to the first separator byte (exclusive; the separator is
    // consumed), or all the rest when there is none.
    QByteArray takeUntil(char separator) {
        const size_t start = m_pos;
        while (m_pos < m_size && char(m_data[m_pos]) != separator)
            ++m_pos;
        QByteArray part(reinterpret_cast<const char*>(m_data + start), qsizetype(m_pos - start));
        if (m_pos < m_size)
            ++m_pos;
        return part;
    }
    // The rest split at every separator byte; no empty last piece after a
    // final separator.
    QList<QByteArray> takePieces(char separator) {
        QList<QByteArray> pieces;
        while (m_pos < m_size)
            pieces << takeUntil(separator);
        return pieces;
    }
    QByteArray rest() {
        QByteArray part(reinterpret_cast<const char*>(m_data + m_pos), qsizetype(m_size - m_pos));
        m_pos = m_size;
        return part;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// The application object of the whole run, for targets whose code needs
// one (sockets, timers, events); made in LLVMFuzzerInitialize.
inline void startCoreApplication(int* argc, char*** argv) {
    static int appArgc = 1;
    static char* appArgv[] = {(*argv)[0], nullptr};
    (void)argc;
    new QCoreApplication(appArgc, appArgv);
}

// A broken property of the code under test: reported like a crash, so the
// fuzzer keeps the input and the replay test fails.
[[noreturn]] inline void fail(const char* what, const QString& detail = {}) {
    std::fprintf(stderr, "fuzz check failed: %s\n%s\n", what, detail.toUtf8().constData());
    std::abort();
}

inline void check(bool condition, const char* what, const QString& detail = {}) {
    if (!condition)
        fail(what, detail);
}

} // namespace zqfuzz
