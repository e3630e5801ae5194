#pragma once

#include "core/util/error.h"
#include "core/util/stream_values.h"

#include <QDateTime>
#include <QIODevice>
#include <QString>
#include <QStringList>

// The primitives of the posting-description stream beside the int32 and the
// length-prefixed text of core/util/stream_str.h: the one-byte flag, the
// date-time as an 8-byte little-endian IEEE double of days since 30.12.1899
// (the fraction is the time of day), and the errors the readers raise.
//
// A description is stored data that anyone with write access to a database
// or a file can shape, so the reader refuses instead of trusting: every count
// and length is checked against the bytes left before anything is made.

namespace zq::autopost {

// The tag that opens a versioned description, variable record or row record.
inline QString versionTag() {
    return QStringLiteral("VER$INF");
}
// The tag of the first description format, which has no version number.
inline QString version1Tag() {
    return QStringLiteral("AUTOMAATKONTEERING VER 1");
}

// The newest formats this program reads, and the ones it writes.
inline constexpr qint32 kContDescVersion = 3;
inline constexpr qint32 kVariableVersion = 2;
inline constexpr qint32 kRowVersion = 9;

// A description stream larger than this is refused before it is read: real
// descriptions are a few hundred kilobytes at most, and the objects a stream
// makes take some twenty times its bytes.
inline constexpr qint64 kMaxContDescBytes = 8 * 1024 * 1024;
// At most this many groups; an empty group record is 12 bytes but its two
// lists reserve room for a hundred elements each.
inline constexpr qint32 kMaxContDescGroups = 10000;

// Smallest record sizes in bytes (untagged, every text empty): a count larger
// than the bytes left divided by these cannot be true.
inline constexpr qint64 kMinGroupBytes = 12;
inline constexpr qint64 kMinVariableBytes = 42;
inline constexpr qint64 kMinRowBytes = 52;

// The one-byte flag (any non-zero byte reads as true) of the shared stream
// primitives.
using zq::util::readFlag;
using zq::util::writeFlag;

// An invalid date-time is written as 0 (30.12.1899 00:00). A day count that
// is not finite or lies beyond about 27,000 years reads as an invalid
// date-time.
void writeDateTime(QIODevice& stream, const QDateTime& value);
QDateTime readDateTime(QIODevice& stream);

// 01.01.1991 00:00, the time of descriptions that carry none.
QDateTime defaultDescDateTime();

// "Wrong file format": the stream is not a posting description at all.
class EContDescWrongFormat : public zq::util::EZQError {
public:
    EContDescWrongFormat();
};

// A description of a newer format than this program reads.
class EContDescNewerFormat : public zq::util::EZQError {
public:
    explicit EContDescNewerFormat(qint32 version);
    qint32 version() const { return m_version; }

private:
    qint32 m_version;
};

// A damaged description: the message names the description, the place in it
// (group, variable or row) and the cause. The records add their place while
// the error passes through them; the description adds its name at the top.
class EContDescDamaged : public zq::util::EZQError {
public:
    EContDescDamaged(const QString& cause, const QString& detail);
    // The same error with one more place in front (outermost first).
    EContDescDamaged within(const QString& place) const;
    // The same error naming the description (by its name or the caller's
    // label, e.g. the database row).
    EContDescDamaged naming(const QString& description) const;

    const QString& cause() const { return m_cause; }
    const QStringList& places() const { return m_places; }
    const QString& description() const { return m_description; }

private:
    EContDescDamaged(QString cause, QString detail, QStringList places, QString description);
    static QString compose(const QString& cause, const QStringList& places, const QString& description);

    QString m_cause;
    QStringList m_places;
    QString m_description;
};

// Runs read(); a damage raised inside (a stream that ends early, an
// impossible count, an EContDescDamaged of an inner record) leaves as an
// EContDescDamaged with place added. The format errors pass unchanged.
template <typename F> void readWithin(const QString& place, F&& read) {
    try {
        read();
    } catch (const EContDescDamaged& e) {
        throw e.within(place);
    } catch (const EContDescWrongFormat&) {
        throw;
    } catch (const EContDescNewerFormat&) {
        throw;
    } catch (const zq::util::EZQError& e) {
        throw EContDescDamaged(e.message(), e.detail()).within(place);
    }
}

// Reads a record's optional version tag: when the next text is "VER$INF" the
// version follows and the text after it is returned as firstField; otherwise
// that text is the first field and the version is -1. A version below 0 or
// above newest is refused (kind names the record in the message).
qint32 readRecordTag(QIODevice& stream, qint32 newest, const QString& kind, QString& firstField);

// The version a record's fields are read by: tags 0 and 1 read like an
// untagged record.
inline qint32 effectiveRecordVersion(qint32 readVersion) {
    return readVersion < 1 ? 1 : readVersion;
}

// checkStreamCount with a damage message that says what was counted.
void checkRecordCount(QIODevice& stream, qint32 count, qint64 minBytes, const QString& what);

} // namespace zq::autopost
