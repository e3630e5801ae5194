#pragma once

#include "core/util/error.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

namespace zq::util {

// Ini files whose section names, keys and values may hold any Unicode text
// (Estonian letters included) while files written earlier in the Windows-1257
// code page stay readable. Unlike QSettings they keep keys and values as they
// stand and keep the order of sections and keys and every comment when the
// file is rewritten.
//
// Conventions, the same as the platform's private-profile files: "[name]"
// starts a section; "key=value" lines belong to the section above them; lines
// starting with ";" are comments; section and key names compare without regard
// to case; blanks around names and values are dropped and one pair of quotes
// (" or ') around a value is removed on reading. A value that would lose
// blanks or quotes that way is written inside double quotes, so every value
// reads back as written. The first of two equal sections or keys wins.
//
// Reading rule: bytes are UTF-8 when they are well-formed UTF-8 and hold a
// byte above 127; other bytes are Windows-1257. A UTF-8 or UTF-16 byte-order
// mark decides the encoding of the whole file.

class EIniFileException : public EZQError {
public:
    using EZQError::EZQError;
};

// True when the bytes pass the reading rule's UTF-8 test (ASCII alone does not).
bool isUtf8WithNonAscii(const QByteArray& bytes);
// Whether a text can be stored as a key: not empty, no blanks around it, no
// "=", no line break, and not starting with "[" or ";".
bool iniIdentIsWritable(const QString& ident);

class IniDocument;

// Typed reads and writes over the six primitives of the two file classes.
class TCustomUtf8IniFile {
public:
    explicit TCustomUtf8IniFile(QString fileName)
        : m_fileName(std::move(fileName)) {}
    virtual ~TCustomUtf8IniFile();
    TCustomUtf8IniFile(const TCustomUtf8IniFile&) = delete;
    TCustomUtf8IniFile& operator=(const TCustomUtf8IniFile&) = delete;

    const QString& FileName() const { return m_fileName; }

    virtual QString ReadString(const QString& section, const QString& ident, const QString& def) const = 0;
    // A section, key or value that cannot be stored raises EIniFileException.
    virtual void WriteString(const QString& section, const QString& ident, const QString& value) = 0;
    // Key names of the section in file order.
    virtual QStringList ReadSection(const QString& section) const = 0;
    virtual QStringList ReadSections() const = 0;
    // A missing section is no error.
    virtual void EraseSection(const QString& section) = 0;
    virtual void DeleteKey(const QString& section, const QString& ident) = 0;
    // Every key of the section with its value, in file order, in one pass.
    virtual QList<std::pair<QString, QString>> readSectionPairs(const QString& section) const = 0;

    // Decimal, or hexadecimal after "0x"; the default when the text is no integer.
    int ReadInteger(const QString& section, const QString& ident, int def) const;
    void WriteInteger(const QString& section, const QString& ident, int value);
    // Stored as "1" / "0"; any integer other than 0 reads as true.
    bool readBool(const QString& section, const QString& ident, bool def) const;
    void writeBool(const QString& section, const QString& ident, bool value);
    // True when the section has at least one key.
    bool sectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& ident) const;
    // "key=value" for every key of the section, in file order.
    QStringList readSectionValues(const QString& section) const;

private:
    QString m_fileName;
};

// Works on the file itself: every read loads the file, every change rewrites it
// at once (through a temporary file), so two instances on one file see each
// other's writes. Lines that a change does not touch keep their bytes, also in
// an old Windows-1257 file; changed and new lines are UTF-8. Reads never fail:
// a missing file, section or key gives the default. A refused write raises
// EIniFileException "Unable to write to <file>" (the system's reason in its
// detail) and leaves the file as it was. A file that cannot be written back
// as it reads (a UTF-16 file with a surrogate that has no partner) is not
// changed at all: the write raises EIniFileException saying so.
class TUTF8IniFile : public TCustomUtf8IniFile {
public:
    using TCustomUtf8IniFile::TCustomUtf8IniFile;

    QString ReadString(const QString& section, const QString& ident, const QString& def) const override;
    void WriteString(const QString& section, const QString& ident, const QString& value) override;
    QStringList ReadSection(const QString& section) const override;
    QStringList ReadSections() const override;
    void EraseSection(const QString& section) override;
    void DeleteKey(const QString& section, const QString& ident) override;
    QList<std::pair<QString, QString>> readSectionPairs(const QString& section) const override;

private:
    friend std::unique_ptr<const TCustomUtf8IniFile> readIniFileOnce(const QString& fileName);
    IniDocument Load() const;
    void Save(const IniDocument& doc) const;
};

// Loads the whole file once, at creation (the encoding is detected for the whole
// file), works in memory and writes only on UpdateFile, always as UTF-8 with a
// byte-order mark. A missing file starts empty; an existing file that cannot be
// read raises EIniFileException. UpdateFile refuses, as TUTF8IniFile does, a
// text that would not read back as it was read.
class TUTF8MemIniFile : public TCustomUtf8IniFile {
public:
    explicit TUTF8MemIniFile(QString fileName);
    ~TUTF8MemIniFile() override;

    QString ReadString(const QString& section, const QString& ident, const QString& def) const override;
    void WriteString(const QString& section, const QString& ident, const QString& value) override;
    QStringList ReadSection(const QString& section) const override;
    QStringList ReadSections() const override;
    void EraseSection(const QString& section) override;
    void DeleteKey(const QString& section, const QString& ident) override;
    QList<std::pair<QString, QString>> readSectionPairs(const QString& section) const override;

    void UpdateFile();

private:
    friend std::unique_ptr<const TCustomUtf8IniFile> readIniFileOnce(const QString& fileName);
    TUTF8MemIniFile(QString fileName, std::unique_ptr<IniDocument> doc);

    std::unique_ptr<IniDocument> m_doc;
};

// The file read once for a run of reads, as TUTF8IniFile reads it (each of
// its reads opens and parses the file again: a start read its main ini a
// hundred times so). A file that cannot be read gives the defaults, as
// TUTF8IniFile's reads do.
std::unique_ptr<const TCustomUtf8IniFile> readIniFileOnce(const QString& fileName);

} // namespace zq::util
