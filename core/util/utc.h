#pragma once

#include <QDateTime>
#include <QString>

namespace zq::util {

// The same instant in UTC by the system's time-zone rules. An invalid value
// comes back unchanged.
QDateTime LocalToUtc(const QDateTime& local);

// Reads an XML Schema dateTime ("2024-03-31T01:30:00", optional fraction,
// optional "Z" or "+hh:mm"). A text without a zone is a UTC instant. The result
// is in local time by the system's rules. A text that is not such a dateTime
// raises EZQError.
QDateTime XSDateTimeToLocal(const QString& text);

} // namespace zq::util
