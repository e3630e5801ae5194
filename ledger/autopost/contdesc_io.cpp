#include "ledger/autopost/contdesc_io.h"

#include "core/util/stream_str.h"
#include "core/util/translation.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

using namespace zq::util;

namespace zq::autopost {

namespace {

constexpr double kMsPerDay = 86400000.0;
// Beyond this many days from 1899 a stored time is damage, not a time.
constexpr double kMaxDays = 1.0e7;

QDate dayZero() {
    return QDate(1899, 12, 30);
}

QByteArray readBytes(QIODevice& stream, qint64 size) {
    QByteArray bytes = stream.read(size);
    if (bytes.size() != size)
        throw EZQError(_("Andmevoo lugemise viga"),
                       QStringLiteral("stream ended after %1 of %2 bytes").arg(bytes.size()).arg(size));
    return bytes;
}

void writeBytes(QIODevice& stream, const char* data, qint64 size) {
    if (stream.write(data, size) != size)
        throw EZQError(_("Andmevoo kirjutamise viga"), stream.errorString());
}

} // namespace

void writeFlag(QIODevice& stream, bool value) {
    const char byte = value ? '\1' : '\0';
    writeBytes(stream, &byte, 1);
}

bool readFlag(QIODevice& stream) {
    return readBytes(stream, 1).at(0) != '\0';
}

void writeDateTime(QIODevice& stream, const QDateTime& value) {
    double days = 0.0;
    if (value.isValid()) {
        const double whole = static_cast<double>(dayZero().daysTo(value.date()));
        const double frac = value.time().msecsSinceStartOfDay() / kMsPerDay;
        // Before 1899 the whole part is negative and the time still counts
        // forward from midnight: -1.25 is 29.12.1899 06:00.
        days = whole < 0 ? whole - frac : whole + frac;
    }
    quint64 bits = 0;
    std::memcpy(&bits, &days, sizeof(bits));
    char buf[8];
    qToLittleEndian(bits, buf);
    writeBytes(stream, buf, 8);
}

QDateTime readDateTime(QIODevice& stream) {
    const QByteArray bytes = readBytes(stream, 8);
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData());
    double days = 0.0;
    std::memcpy(&days, &bits, sizeof(days));
    if (!std::isfinite(days) || std::fabs(days) > kMaxDays)
        return {};
    const double whole = std::trunc(days);
    qint64 ms = std::llround(std::fabs(days - whole) * kMsPerDay);
    if (ms >= static_cast<qint64>(kMsPerDay))
        ms = static_cast<qint64>(kMsPerDay) - 1;
    return QDateTime(dayZero().addDays(static_cast<qint64>(whole)),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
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

EContDescDamaged::EContDescDamaged(QString cause, QString detail, QStringList places, QString description)
    : EZQError(compose(cause, places, description), std::move(detail))
    , m_cause(std::move(cause))
    , m_places(std::move(places))
    , m_description(std::move(description)) {}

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

qint32 readRecordTag(QIODevice& stream, qint32 newest, const QString& kind, QString& firstField) {
    QString text = ReadStreamStr(stream);
    if (text != versionTag()) {
        firstField = text;
        return -1;
    }
    const qint32 version = readInt32FromStream(stream);
    if (version < 0)
        throw EContDescDamaged(_("%1 versiooninumber %2 on vigane").arg(kind).arg(version), QString());
    if (version > newest)
        throw EContDescDamaged(_("%1 formaat %2 on uuem kui kasutatav programm").arg(kind).arg(version),
                               QStringLiteral("newest readable %1").arg(newest));
    firstField = ReadStreamStr(stream);
    return version;
}

void checkRecordCount(QIODevice& stream, qint32 count, qint64 minBytes, const QString& what) {
    try {
        checkStreamCount(stream, count, minBytes);
    } catch (const EZQError& e) {
        throw EContDescDamaged(_("võimatu %1 arv %2").arg(what).arg(count), e.detail());
    }
}

} // namespace zq::autopost
