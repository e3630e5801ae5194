/*
 * Converts date-times, record tags and record counts between a description stream and memory, and
 * builds the errors for streams that fail. A damage starts as a bare cause; within adds places
 * from the inside out and naming adds the description. Each step makes a new error, because the
 * message is composed in the constructor. Reads consume the stream, so calls must follow the order
 * of writing.
 */
#include "ledger/autopost/contdesc_io.h"

#include "core/util/stream_str.h"
#include "core/util/stream_values.h"
#include "core/util/translation.h"

using namespace zq::util;

namespace zq::autopost {

void writeDateTime(QIODevice& stream, const QDateTime& value) {
    writeDays(stream, dateTimeToDays(value));
}

// A stored 1.5 reads as 31.12.1899 12:00.
QDateTime readDateTime(QIODevice& stream) {
    return daysToDateTime(readDays(stream));
}

QDateTime defaultDescDateTime() {
    return QDateTime(QDate(1991, 1, 1), QTime(0, 0));
}

// Neither format message passes through the translation: the texts are the
// ones every program of the suite shows for a description stream.
EContDescWrongFormat::EContDescWrongFormat()
    : EZQError(QStringLiteral("Wrong file format")) {}

EContDescNewerFormat::EContDescNewerFormat(qint32 version)
    : EZQError(QStringLiteral("Konteeringukirjelduse formaat on uuem kui kasutatav programm"),
               QStringLiteral("description format %1, newest readable %2").arg(version).arg(kContDescVersion))
    , m_version(version) {}

EContDescDamaged::EContDescDamaged(const QString& cause, const QString& detail)
    : EContDescDamaged(cause, detail, {}, {}) {}

// The base class is initialised first, so compose reads cause, places and description before the
// members take them over by move.
EContDescDamaged::EContDescDamaged(QString cause, QString detail, QStringList places, QString description)
    : EZQError(compose(cause, places, description), std::move(detail))
    , m_cause(std::move(cause))
    , m_places(std::move(places))
    , m_description(std::move(description)) {}

// Prepending keeps the outermost place first: an inner "row 2" passed on through "group A" shows
// as "(group A, row 2)".
EContDescDamaged EContDescDamaged::within(const QString& place) const {
    QStringList places = m_places;
    places.prepend(place);
    return EContDescDamaged(m_cause, detail(), places, m_description);
}

EContDescDamaged EContDescDamaged::naming(const QString& description) const {
    return EContDescDamaged(m_cause, detail(), m_places, description);
}

QString EContDescDamaged::compose(const QString& cause, const QStringList& places,
                                  const QString& description) {
    QString text = description.isEmpty() ? _("Konteeringukirjeldus on vigane")
                                         : _("Konteeringukirjeldus \"%1\" on vigane").arg(description);
    if (!places.isEmpty())
        text += QStringLiteral(" (") + places.join(QStringLiteral(", ")) + QStringLiteral(")");
    return text + QStringLiteral(": ") + cause;
}

// The first text is consumed to look for the tag, so for an untagged record it is handed back as
// firstField; the caller must not read that field again.
qint32 readRecordTag(QIODevice& stream, qint32 newest, const QString& kind, QString& firstField) {
    QString text = ReadStreamStr(stream);
    if (text != versionTag()) {
        firstField = text;
        return -1;
    }
    const qint32 version = readInt32FromStream(stream);
    // Version 0 passes here. With newest 9, version 9 is read and 10 is refused before any field
    // is consumed.
    if (version < 0)
        throw EContDescDamaged(_("%1 versiooninumber %2 on vigane").arg(kind).arg(version), QString());
    if (version > newest)
        throw EContDescDamaged(_("%1 formaat %2 on uuem kui kasutatav programm").arg(kind).arg(version),
                               QStringLiteral("newest readable %1").arg(newest));
    firstField = ReadStreamStr(stream);
    return version;
}

// Turns the plain stream error into a damage, so that the enclosing readers can add their places;
// the original detail is kept.
void checkRecordCount(QIODevice& stream, qint32 count, qint64 minBytes, const QString& what) {
    try {
        checkStreamCount(stream, count, minBytes);
    } catch (const EZQError& e) {
        throw EContDescDamaged(_("võimatu %1 arv %2").arg(what).arg(count), e.detail());
    }
}

} // namespace zq::autopost
