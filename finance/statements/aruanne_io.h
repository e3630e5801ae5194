#pragma once

#include "core/util/error.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

// The statement-description stream beside the shared primitives of
// core/util (int32, length-prefixed text, flag, 8-byte double): its magic,
// versions, limits and the errors its reader raises.
//
// A description is stored data that anyone with write access to a database
// or a .zqa file can shape, so every count is checked against the bytes left
// before anything is made, and the whole stream has an upper size.

namespace zq::statements {

// The 20 bytes that open every description stream, no terminator.
inline QByteArray aruMagic() {
    return QByteArrayLiteral("ZQ_ARUANDE_KIRJELDUS");
}
inline constexpr int kAruMagicBytes = 20;
// Magic and version: a stream shorter than this is not a description.
inline constexpr int kAruOpeningBytes = kAruMagicBytes + 4;

// The format version the writer writes; the reader reads any version, a
// higher one with this layout.
inline constexpr qint32 kAruVersion = 9;

// Real descriptions are a few hundred lines of some hundred bytes each; a
// stream beyond this size, or with more lines, is damage, not a statement.
inline constexpr qint64 kMaxAruBytes = 16 * 1024 * 1024;
inline constexpr qint32 kMaxAruLines = 20000;

inline constexpr int kSumCount = 15;
inline constexpr int kFilterCount = 20;
// The hide condition's place among the filter texts (1-based).
inline constexpr int kHideFilter = 9;

// The 8-byte double of the shared stream primitives, used here for the
// coefficient (the same bytes as a day count).
double readDouble(QIODevice& stream);
void writeDouble(QIODevice& stream, double value);

// The fields of a line record that a stream of this version holds.
int storedSumCount(qint32 version);
int storedFilterCount(qint32 version);
bool hasRateDay(qint32 version);
// The smallest line record of the version (every text empty): a line count
// larger than the bytes left divided by this cannot be true.
qint64 minLineRecordBytes(qint32 version);

// "Tundmatu failiformaat": the stream is not a statement description (too
// short for the opening, or another magic).
class EAruFormat : public zq::util::EZQError {
public:
    EAruFormat();
};

// A damaged description: the message names the description when its name
// was read, the place (header field, line and field) and the cause. Places
// are added while the error passes outwards through the records.
class EAruDamaged : public zq::util::EZQError {
public:
    EAruDamaged(const QString& cause, const QString& detail);
    EAruDamaged within(const QString& place) const;
    EAruDamaged naming(const QString& description) const;

    const QString& cause() const { return m_cause; }
    const QStringList& places() const { return m_places; }

private:
    EAruDamaged(QString cause, QString detail, QStringList places, QString description);
    static QString compose(const QString& cause, const QStringList& places, const QString& description);

    QString m_cause;
    QStringList m_places;
    QString m_description;
};

// Runs read(); any EZQError raised inside leaves as an EAruDamaged with the
// place added in front of the places it already names.
template <typename F> void readAt(const QString& place, F&& read) {
    try {
        read();
    } catch (const EAruDamaged& e) {
        throw e.within(place);
    } catch (const zq::util::EZQError& e) {
        throw EAruDamaged(e.message(), e.detail()).within(place);
    }
}

} // namespace zq::statements
