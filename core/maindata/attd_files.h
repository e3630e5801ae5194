#pragma once

#include <QString>
#include <QStringList>

#include <memory>
class QTemporaryDir;

namespace zq::maindata {

// Files going into and out of the attachment store.

// Whether a file may be stored as an attachment: false for a name without an
// extension and for the refused kinds (.exe .bat .com .sh .dll .ocx .vba
// .vbs .php .js .sys .tlb .msi .bin .drv .cpl .inf). Only the text after the
// last dot counts, in any case: "x.PDF.exe" is refused, "x.exe.pdf" allowed.
// Shows nothing.
bool IsAllowedAttachmentFile(const QString& fileName);

// Whether the desktop may open a stored file without asking first: the
// document and image kinds whose programs do not run what the file holds.
// Everything else that could be stored (a .cmd, .ps1 or .jar is not refused
// by IsAllowedAttachmentFile) is opened only after the user agreed.
bool isKnownDocumentKind(const QString& fileName);

// A stored name made safe for a file in a folder of ours: only the last path
// element of the name (with "/" and "\" both separators), without leading
// and trailing dots and blanks, through zq::util::MakeValidFileName (control
// characters and <>:"|?* become "_"), device names of the
// other platform (CON, NUL, COM1, LPT1 ...) prefixed with "_", cut to 120
// characters keeping the extension. Never empty: "manus" when nothing is
// left.
QString SafeAttachmentFileName(const QString& storedName);

// The path itself when no file has it, else the name with "(1)", "(2)" ...
// before the extension, up to 100 tries; empty when all are taken.
QString GetFreeFileName(const QString& path);

// The MIME type stored with a file, from its name and first bytes.
QString attachmentMimeType(const QString& filePath);

// Opens a file written from the store with the desktop's handler. The
// program installs the desktop's one; tests record the call.
class TAttdFileOpener {
public:
    virtual ~TAttdFileOpener();
    virtual bool OpenFile(const QString& path) = 0;
};

// The folder where one window writes the files it opens: its own folder
// (mode 0700) inside the user's private temporary folder, so no other user
// reads them and no other window's files are touched. Everything in it goes
// when the object goes (the window closes).
class TAttdTempFolder {
public:
    TAttdTempFolder();
    ~TAttdTempFolder();
    TAttdTempFolder(const TAttdTempFolder&) = delete;
    TAttdTempFolder& operator=(const TAttdTempFolder&) = delete;

    // Made on first use; raises EZQError when it cannot be.
    QString Path();
    // A free path in the folder for a stored name (SafeAttachmentFileName,
    // GetFreeFileName); raises EZQError when none is free.
    QString pathFor(const QString& storedName);
    void Remember(const QString& path) { m_opened.append(path); }
    const QStringList& openedFiles() const { return m_opened; }
    // Deletes what was opened and the folder (also read-only files).
    void Clear();

    // The user's private folder for such folders: $XDG_RUNTIME_DIR when it is
    // set and belongs to the user, else a "zq-<uid>" folder under the
    // system's temporary folder, made 0700 and refused when it belongs to
    // someone else or others may enter it.
    static QString privateRoot();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QStringList m_opened;
};

} // namespace zq::maindata
