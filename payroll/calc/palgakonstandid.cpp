// The payroll constants as their register list searches and extends them.

#include "payroll/calc/palgakonstandid.h"

#include "core/db/dataset.h"
#include "core/util/filter_sql.h"
#include "payroll/calc/toopalkfirma.h"

namespace zq::payroll {

namespace {

QString withCollate(const QString& column, const QString& collate) {
    return collate.trimmed().isEmpty() ? column : column + u' ' + collate.trimmed();
}

} // namespace

QStringList palgaKonstandidSelectLines(const QString& kood, const QString& nimi, const QString& collate) {
    QStringList lines{
        QStringLiteral("select PALGA_KONST_ID, KONST_SYSNIMI, KEHTIV_ALATES, VAARTUS, VAL_KOOD, "
                       "KIRJELDUS from PALGA_KONST")};
    QStringList conditions;
    if (const QString k = kood.trimmed(); !k.isEmpty())
        conditions << QStringLiteral("UPPER(") + withCollate(QStringLiteral("KONST_SYSNIMI"), collate) +
                          QStringLiteral(") STARTING WITH ") + zq::util::sqlQuoteText(k.toUpper());
    if (const QString n = nimi.trimmed(); !n.isEmpty())
        conditions << withCollate(QStringLiteral("KIRJELDUS"), collate) + QStringLiteral(" CONTAINING ") +
                          zq::util::sqlQuoteText(n);
    for (int i = 0; i < conditions.size(); ++i)
        lines << (i == 0 ? QStringLiteral("WHERE ") : QStringLiteral("AND ")) + conditions[i];
    lines << QStringLiteral("order by KONST_SYSNIMI");
    return lines;
}

void palgaKonstUusRida(TdmTooPalkFirma& palk, zq::db::DataSet& ds) {
    ds.setValue(QStringLiteral("VAL_KOOD"), palk.GetBaasValuuta());
}

bool kehtestaUusPalgaKonst(TdmTooPalkFirma& palk, zq::db::DataSet& ds) {
    if (!ds.isActive() || ds.isEmpty())
        return false;
    const QVariant kood = ds.value(QStringLiteral("KONST_SYSNIMI"));
    const QVariant vaartus = ds.value(QStringLiteral("VAARTUS"));
    const QVariant kirjeldus = ds.value(QStringLiteral("KIRJELDUS"));
    ds.insert();
    palgaKonstUusRida(palk, ds);
    ds.setValue(QStringLiteral("KONST_SYSNIMI"), kood);
    ds.setValue(QStringLiteral("VAARTUS"), vaartus);
    ds.setValue(QStringLiteral("KIRJELDUS"), kirjeldus);
    return true;
}

} // namespace zq::payroll
