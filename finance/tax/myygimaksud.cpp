#include "finance/tax/myygimaksud.h"

#include <algorithm>

#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "finance/statements/sqlbinding.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::tax {

QString MyygiMaksuKaibeKontod(zq::maindata::TdmMainData& mainData) {
    const QString kontod =
        mainData.settings()
            .GetYldParamStr(QStringLiteral("MYYGIMAKSU_KAIBE_KONTOD"), mainData.KPLAAN_ID())
            .trimmed();
    if (kontod.isEmpty())
        throw zq::util::EZQError(QStringLiteral("Parameeter MYYGIMAKSU_KAIBE_KONTOD väärtustamata"));
    return kontod;
}

TMyygiMaksudSql BuildMyygiMaksudSql(const QString& kontod, const QDate& perAlgus, const QDate& perLopp,
                                    const QString& esitusValuuta) {
    TMyygiMaksudSql sql;
    sql.params.insert(QStringLiteral("PER_ALGUS"), perAlgus);
    sql.params.insert(QStringLiteral("PER_LOPP"), perLopp);
    sql.params.insert(QStringLiteral("ESITUS_VAL"), esitusValuuta.trimmed());
    // The class's rate is stored as MAAR. The accounts' values leave the statement's text as parameters too.
    int counter = 0;
    const QString kontoTingimus = zq::statements::bindSqlLiterals(
        zq::util::FilterExprToSql(kontod, QStringLiteral("KANDE_READ.KONTO_NR"), true, zq::util::fvkText),
        QStringLiteral("KONTO_"), counter, sql.params);
    const QString kaive = zq::ledger::TdmZQMainData::EsitusSaldoSql(
        QStringLiteral("CAST(:PER_LOPP AS DATE)"), QStringLiteral("KANDE_READ.PVAL_KOOD"),
        QStringLiteral("CAST(:ESITUS_VAL AS VARCHAR(3))"), QStringLiteral("KANDE_READ.K_SUM"),
        QStringLiteral("KANDE_READ.D_SUM"));
    // The class and administrator tables have account columns of their own,
    // so every column of the rows is named with its table. The account
    // alternatives are joined with OR, so they are bracketed before the
    // state condition follows, after a blank of its own.
    sql.text =
        QStringLiteral("SELECT MM_HALDURID.MM_HALDUR_ID, MM_HALDURID.MM_HALDUR_NIMI,MYYGIMAKSUD.MM_KOOD, "
                       "MYYGIMAKSUD.MM_NIMI, MYYGIMAKSUD.MAAR AS MM_MAAR,") +
        kaive +
        QStringLiteral(
            " AS KAIVE FROM KANDE_READ LEFT JOIN MYYGIMAKSUD ON MYYGIMAKSUD.MM_KOOD = KANDE_READ.MM_KOOD "
            "LEFT JOIN MM_HALDURID ON MM_HALDURID.MM_HALDUR_ID = MYYGIMAKSUD.MM_HALDUR_ID WHERE "
            "KANDE_READ.KANDE_KUUP BETWEEN CAST(:PER_ALGUS AS DATE) AND CAST(:PER_LOPP AS DATE) AND (") +
        kontoTingimus +
        QStringLiteral(
            ") AND KANDE_READ.STATE = 0 GROUP BY MM_HALDURID.MM_HALDUR_ID, MM_HALDURID.MM_HALDUR_NIMI, "
            "MYYGIMAKSUD.MM_KOOD, MYYGIMAKSUD.MM_NIMI, MYYGIMAKSUD.MAAR");
    return sql;
}

std::optional<zq::Decimal> MyygiMaksuSumma(const zq::Decimal& kaive, const std::optional<zq::Decimal>& maar) {
    if (!maar)
        return std::nullopt;
    const zq::Decimal product = (kaive.rescaled(4) * maar->rescaled(4)).rescaled(4);
    // Places below the fourth are dropped towards zero: the mantissa at
    // scale 4 divided by 100 as an integer.
    return zq::Decimal(product.mantissa() / 100, 4);
}

std::vector<TMyygiMaksuHaldur> MyygiMaksuHaldurid(const std::vector<TMyygiMaksuRida>& read) {
    zq::Decimal kokku(0, 4);
    for (const TMyygiMaksuRida& r : read)
        kokku += r.kaive;
    std::vector<TMyygiMaksuHaldur> haldurid;
    for (const TMyygiMaksuRida& r : read) {
        if (!r.haldurId)
            continue;
        auto it = std::find_if(haldurid.begin(), haldurid.end(),
                               [&r](const TMyygiMaksuHaldur& h) { return h.haldurId == *r.haldurId; });
        if (it == haldurid.end()) {
            TMyygiMaksuHaldur h;
            h.haldurId = *r.haldurId;
            h.haldurNimi = r.haldurNimi;
            h.kaiveKokku = kokku;
            h.maksustKaive = zq::Decimal(0, 4);
            h.maksuSumma = zq::Decimal(0, 4);
            haldurid.push_back(h);
            it = haldurid.end() - 1;
        }
        it->maksustKaive += r.kaive;
        if (const std::optional<zq::Decimal> maks = MyygiMaksuSumma(r.kaive, r.maar))
            it->maksuSumma += *maks;
    }
    for (TMyygiMaksuHaldur& h : haldurid)
        h.mittemaksustKaive = h.kaiveKokku - h.maksustKaive;
    return haldurid;
}

} // namespace zq::tax
