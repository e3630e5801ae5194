// What an order's posting description reads beyond the head's own fields,
// so that the entry can carry what the income and social tax declaration
// reads from the person's sub-accounts: the sub-account itself, each tax
// of the order, and the raise of the social-tax base to the monthly
// minimum. Asked only while posting, never by the computation's formulas.

#include "core/db/decimal.h"
#include "core/db/query.h"
#include "payroll/orders/palgaorder.h"

#include <algorithm>

namespace zq::payroll {

namespace {

const QString kMaks = QStringLiteral("MAKS_");

} // namespace

std::optional<QVariant> TdmPalgaOrder::konteeringuMuutuja(const QString& name) {
    if (name == QLatin1String("ISIKU_ALLKONTO_NR")) {
        const int nr = isikuAllkonto();
        return nr > 0 ? QVariant(nr) : QVariant(QMetaType(QMetaType::Int));
    }
    // MAKS_<code>: the order's tax of that code, 0 when it has none.
    if (name.startsWith(kMaks) && name.size() > kMaks.size()) {
        zq::db::Query& q = lause(QStringLiteral("SELECT SUM(SUM_VAL) FROM PALGAORDERI_MAKSUD WHERE "
                                                "PALGAORDERI_HEAD_ID = :H AND TRIM(ML_KOOD) = :K"));
        q.setParam(QStringLiteral("H"), m_head.palgaorderiHeadId);
        q.setParam(QStringLiteral("K"), name.mid(kMaks.size()));
        q.open();
        const zq::Decimal summa =
            q.next() ? zq::Decimal::fromVariant(q.value(0)).value_or(zq::Decimal()) : zq::Decimal();
        q.close();
        return summa.toVariant();
    }
    // The social tax is paid at least on the monthly base at the pay date,
    // except for the persons the law frees from it (old-age and
    // work-incapacity pensioners): what the base is raised by above the
    // order's gross.
    if (name == QLatin1String("SOTSMAKSU_KUUMAARA_SUURENDUS")) {
        bool found = false;
        const bool vaba =
            TdmPalgaDokBaas::GetVariable(QStringLiteral("ISIK_ON_PENSIONAR"), found) != 0 ||
            TdmPalgaDokBaas::GetVariable(QStringLiteral("ISIK_ON_TOOVOIMETUSPENSIONAR"), found) != 0;
        double suurendus = 0;
        if (!vaba) {
            const double kuumaar =
                GetMaksumaarVar(QStringLiteral("MAKSU_MAAR_SOTSM_KUUMAAR"), m_head.makseKuup, found);
            suurendus = std::max(0.0, kuumaar - m_head.tasudKokku.toDouble());
        }
        return zq::Decimal::fromDouble(suurendus, 2).toVariant();
    }
    return std::nullopt;
}

} // namespace zq::payroll
