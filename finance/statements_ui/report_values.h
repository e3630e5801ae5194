#pragma once

#include "core/util/format_settings.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace zq::statements {

// The report procedures write the text "NULL" where a row has no VAT code or
// currency: such a cell is shown empty.
inline bool trimmedIsNull(const QVariant& value) {
    return value.toString().trimmed() == QLatin1String("NULL");
}

// A date as the workstation writes it short.
inline QString shortDate(const QDate& d) {
    return d.toString(zq::util::getFormatSettings().shortDateFormat);
}

} // namespace zq::statements
