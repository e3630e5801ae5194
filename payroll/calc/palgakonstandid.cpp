// The payroll constants as their register list searches and extends them.

#include "payroll/calc/palgakonstandid.h"

#include "core/db/dataset.h"
#include "payroll/calc/registriotsing.h"
#include "payroll/calc/toopalkfirma.h"

namespace zq::payroll {

QStringList palgaKonstandidSelectLines(const QString& kood, const QString& nimi, const QString& collate) {
    const RegistriOtsing otsing{
        QStringLiteral("select PALGA_KONST_ID, KONST_SYSNIMI, KEHTIV_ALATES, VAARTUS, VAL_KOOD, "
                       "KIRJELDUS from PALGA_KONST"),
        QStringLiteral("KONST_SYSNIMI"), QStringLiteral("KIRJELDUS"), collate};
    return otsing.lines(kood, nimi);
}

void palgaKonstUusRida(TdmTooPalkFirma& palk, zq::db::DataSet& ds) {
    ds.setValue(QStringLiteral("VAL_KOOD"), palk.GetBaasValuuta());
}

bool kehtestaUusPalgaKonst(TdmTooPalkFirma& palk, zq::db::DataSet& ds) {
    // A closed list is turned away like an empty one, before the current row is read.
    if (!ds.isActive() || ds.isEmpty())
        return false;
    // Read before the insert, which makes the new row the current one; afterwards these columns
    // would give the new row's values.
    const QVariant kood = ds.value(QStringLiteral("KONST_SYSNIMI"));
    const QVariant vaartus = ds.value(QStringLiteral("VAARTUS"));
    const QVariant kirjeldus = ds.value(QStringLiteral("KIRJELDUS"));
    ds.insert();
    // VAL_KOOD is set by the same function as for a row added by hand and is not copied from the
    // old row. Nothing is posted here: the row is still being edited when true is returned.
    palgaKonstUusRida(palk, ds);
    ds.setValue(QStringLiteral("KONST_SYSNIMI"), kood);
    ds.setValue(QStringLiteral("VAARTUS"), vaartus);
    ds.setValue(QStringLiteral("KIRJELDUS"), kirjeldus);
    return true;
}

} // namespace zq::payroll
