#pragma once

#include <QDate>
#include <QDateTime>
#include <QIODevice>
#include <QString>

#include "core/util/stream_values.h"

// The screen-form description stream: its version tag and the primitives of
// core/util/stream_values.h it reads and writes with.

namespace zq::ui {

namespace formdesc_io {

// The version tag that opens every element record this program writes.
inline QString Tag() {
    return QStringLiteral("VER$INF_FORMDESC");
}

// The element-record version this program writes, and the newest it reads.
inline constexpr qint32 kItemVersion = 2;

// The shared stream primitives, under the names this format's code uses.
using zq::util::dateTimeToDays;
using zq::util::dateToDays;
using zq::util::daysToDateTime;
using zq::util::ReadBytes;
using zq::util::readDays;
using zq::util::readFlag;
using zq::util::WriteBytes;
using zq::util::writeDays;
using zq::util::writeFlag;

// 01.01.1991, the date the dates of descriptions without their own take.
double defaultDescDays();

[[noreturn]] void throwDamaged(const QString& detail);

} // namespace formdesc_io

} // namespace zq::ui
