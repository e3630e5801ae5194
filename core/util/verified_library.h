#pragma once

#include "core/util/error.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace zq::util {

// A shared library that runs only after its bytes were checked (a publisher's
// signature, for plug-ins and automation providers). The file is read once;
// the checked bytes are copied into a sealed in-memory file and the library is
// loaded from that copy, so that a file changed or swapped on disk between
// the check and the load can never be the one that runs.

// A refused library; the message says why, for the user.
class ELibraryRefused : public EZQError {
public:
    using EZQError::EZQError;
};

class TVerifiedLibrary {
public:
    // Judges the bytes of the library: an empty answer accepts them,
    // otherwise it is the reason for refusing them.
    using Verifier = std::function<QString(const QByteArray& content)>;

    // path: absolute. Raises ELibraryRefused when verify refuses the bytes,
    // EZQError when the file cannot be read or the library cannot be loaded.
    static std::unique_ptr<TVerifiedLibrary> Load(const QString& path, const Verifier& verify);

    ~TVerifiedLibrary();
    TVerifiedLibrary(const TVerifiedLibrary&) = delete;
    TVerifiedLibrary& operator=(const TVerifiedLibrary&) = delete;

    // The address of an exported symbol, or nullptr.
    void* Resolve(const char* symbol) const;
    // The file the bytes were read from.
    const QString& FileName() const { return m_fileName; }

private:
    TVerifiedLibrary(QString fileName, void* handle, int fd, QByteArray digest);

    QString m_fileName;
    void* m_handle;
    int m_fd;            // the in-memory copy; its /proc name is the library's name
    QByteArray m_digest; // SHA-256 of the bytes
};

} // namespace zq::util
