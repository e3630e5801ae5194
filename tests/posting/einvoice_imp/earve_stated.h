#pragma once

#include "core/db/decimal.h"
#include "tests/support/maindata_fixture.h"

#include <QRegularExpression>
#include <QString>

namespace zq::test {

// The sum of a received invoice's elements of the tag, read from the XML
// text its register row keeps, apart from the e-invoice reader.
inline zq::Decimal earveStated(zq::db::Database& company, int eArveImpId, const char* tag) {
    const QString xml =
        selectAsOwner(company, QStringLiteral("SELECT E_ARVE_XML FROM E_ARVE_IMP WHERE E_ARVE_IMP_ID = :ID"),
                      {{QStringLiteral("ID"), eArveImpId}})
            .toString();
    zq::Decimal sum;
    const QRegularExpression re(QStringLiteral("<%1>([0-9.]+)</%1>").arg(QLatin1String(tag)));
    for (auto it = re.globalMatch(xml); it.hasNext();)
        sum += zq::Decimal::fromString(it.next().captured(1));
    return sum;
}

} // namespace zq::test
