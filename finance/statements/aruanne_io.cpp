/*
 * Holds the version-dependent sizes of a line record and the errors raised for unreadable
 * descriptions. The sizes let a reader reject an impossible line count before it makes any lines.
 * EAruDamaged is not changed in place: within and naming build a new error and compose its message
 * again.
 */
#include "finance/statements/aruanne_io.h"

#include "core/util/stream_values.h"
#include "core/util/translation.h"

using namespace zq::util;

namespace zq::statements {

double readDouble(QIODevice& stream) {
    return readDays(stream);
}

void writeDouble(QIODevice& stream, double value) {
    writeDays(stream, value);
}

int storedSumCount(qint32 version) {
    return version >= 8 ? 15 : 9;
}

// Must agree with sinceVersion in the filter table: filters 10 to 15 carry 3, so version 3 stores
// 15.
int storedFilterCount(qint32 version) {
    if (version >= 5)
        return 20;
    if (version >= 4)
        return 16;
    if (version >= 3)
        return 15;
    if (version >= 2)
        return 9;
    return 7;
}

bool hasRateDay(qint32 version) {
    return version >= 6;
}

qint64 minLineRecordBytes(qint32 version) {
    // Five int32, six flags, the coefficient, then the texts (each at least
    // its count) and the rate day.
    const qint64 texts = 1 + storedSumCount(version) + storedFilterCount(version);
    // Version 9 has 1 + 15 + 20 = 36 texts, so 20 + 6 + 8 + 144 + 4 = 182 bytes; version 1 has 17
    // texts and no rate day, so 102.
    return 5 * 4 + 6 + 8 + texts * 4 + (hasRateDay(version) ? 4 : 0);
}

EAruFormat::EAruFormat()
    : EZQError(_("Tundmatu failiformaat")) {}

EAruDamaged::EAruDamaged(const QString& cause, const QString& detail)
    : EAruDamaged(cause, detail, {}, {}) {}

EAruDamaged::EAruDamaged(QString cause, QString detail, QStringList places, QString description)
    : EZQError(compose(cause, places, description), std::move(detail))
    , m_cause(std::move(cause))
    , m_places(std::move(places))
    , m_description(std::move(description)) {}

EAruDamaged EAruDamaged::within(const QString& place) const {
    QStringList places = m_places;
    // Inner places are added first, so prepending makes the list run from the outermost to the
    // innermost.
    places.prepend(place);
    return EAruDamaged(m_cause, detail(), places, m_description);
}

EAruDamaged EAruDamaged::naming(const QString& description) const {
    return EAruDamaged(m_cause, detail(), m_places, description);
}

QString EAruDamaged::compose(const QString& cause, const QStringList& places, const QString& description) {
    QString text = description.isEmpty() ? _("Aruandekirjeldus on vigane")
                                         : _("Aruandekirjeldus \"%1\" on vigane").arg(description);
    if (!places.isEmpty())
        text += QStringLiteral(" (") + places.join(QStringLiteral(", ")) + QStringLiteral(")");
    return text + QStringLiteral(": ") + cause;
}

} // namespace zq::statements
