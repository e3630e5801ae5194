#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <sys/types.h>

namespace zq::util {

// The one way the suite writes a file for a person, a bank, the tax board, an
// operator or itself: the file is replaced whole or not at all.
//
// The bytes go to a temporary file in the target's folder: one without a name
// where the file system makes them (it goes with its process, a kill too),
// else a hidden ".zqtmp-" file whose name carries the writer's process id and
// host, so that the next writer in that folder removes those whose process is
// gone (and the nameless ones of earlier versions once a day has passed since
// their last write). Every write is
// checked as it reaches the system (a failed one is kept and fails commit()
// even when the caller does not look at write()'s result); commit() flushes,
// fsyncs, compares the size on disk with what was written and only then
// renames the temporary file over the target. On any failure the temporary
// file is removed, the old file stays exactly as it was and EZQError names
// the file and the system's reason in Estonian. A writer destroyed without
// commit() leaves the old file too.
//
// The device writes only; seek() moves within what was written (the text
// export appends after the old content).
class AtomicFileWriter : public QIODevice {
public:
    enum class Start {
        Empty,          // the new file starts empty
        WithOldContent, // starts as a copy of the old file (when there is one), positioned at its end
    };
    enum class Access {
        LikeOldFile, // a new file gets the umask's permissions, a replacement the old file's
        OwnerOnly,   // readable and writable by its owner only (keys, secrets)
    };

    enum class Temporary {
        Unnamed, // without a name where the file system allows it, else Named
        Named,   // always the named file (what a file system without unnamed files gets)
    };

    // Creates the temporary file; raises EZQError when it cannot.
    explicit AtomicFileWriter(QString fileName, Start start = Start::Empty,
                              Access access = Access::LikeOldFile, Temporary temporary = Temporary::Unnamed);
    ~AtomicFileWriter() override;
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    const QString& fileName() const { return m_fileName; }
    // A write was refused (commit() will raise the system's reason).
    bool writeFailed() const { return m_error != 0; }

    // Puts the file in place of the old one; raises EZQError (the old file
    // kept) when any write failed or the file is not whole on disk.
    void commit();
    // Puts the file in place only when no file of the name exists, as one
    // step: false (nothing changed, the temporary file gone) when another
    // process made it first. Raises EZQError as commit() does.
    bool commitIfAbsent();
    // Drops what was written; the old file stays.
    void discard();

    bool isSequential() const override { return false; }
    bool seek(qint64 pos) override;
    qint64 size() const override { return m_size; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    enum class Placing { Replace, OnlyIfAbsent };
    bool finish(Placing placing);
    void openTemporary(const QByteArray& folder, mode_t mode, Temporary temporary);
    int linkUnnamedFile(const QByteArray& path);
    void copyOldContent();
    bool flushBuffer();
    [[noreturn]] void fail(int error);
    [[noreturn]] void failBecause(const QString& reason, int error);

    QString m_fileName;    // as the caller gave it, for the messages
    QByteArray m_target;   // the file replaced (a symbolic link's target)
    QByteArray m_tempPath; // empty while the file has no name
    int m_fd = -1;
    int m_error = 0; // the first failed write's errno
    QByteArray m_buffer;
    qint64 m_diskPos = 0; // where the buffer goes in the file
    qint64 m_size = 0;
};

// Removes the writers' temporary files in folder that nobody writes any more:
// a named one whose process is gone (of this host), and one of the nameless
// form of earlier versions not written for a day. Every writer does it for its
// folder; best effort.
void removeStaleTemporaryFiles(const QByteArray& folder);

// The whole file in one call through AtomicFileWriter.
void writeFileAtomically(const QString& fileName, const QByteArray& bytes,
                         AtomicFileWriter::Access access = AtomicFileWriter::Access::LikeOldFile);

// The reason of a system call's failure (an errno value) in Estonian.
QString systemErrorText(int error);

} // namespace zq::util
