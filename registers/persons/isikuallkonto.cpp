// The link between person cards and the persons' sub-accounts.

#include "registers/persons/isikuallkonto.h"

#include "core/db/query.h"
#include "core/db/transaction.h"

namespace zq::persons {

TAllkontoIsik FindIsikByAllkonto(int allkontoNr, int akgId, zq::db::Transaction& tr) {
    // The newest version of each linked card; a deleted card only when no
    // card in force holds the sub-account.
    zq::db::Query q(
        tr,
        QStringLiteral("SELECT FIRST 1 K.I_K_ID, K.VERSIOON, K.STATE, K.EESNIMI, K.PERENIMI "
                       "FROM ISIKU_AK_SEOS S JOIN ISIKU_KAARDID K ON K.I_K_ID = S.I_K_ID "
                       "WHERE S.ALLKONTO_NR = :ALLKONTO_NR AND S.AKG_ID = :AKG_ID AND K.STATE IN (0, 4, 2) "
                       "ORDER BY IIF(K.STATE = 2, 1, 0), K.VERSIOON DESC"));
    q.setParam(QStringLiteral("ALLKONTO_NR"), allkontoNr);
    q.setParam(QStringLiteral("AKG_ID"), akgId);
    q.execute();
    TAllkontoIsik isik;
    if (!q.eof()) {
        isik.iKId = q.value(0).toInt();
        isik.versioon = q.value(1).toInt();
        isik.state = q.value(2).toInt();
        isik.nimi = q.value(3).toString().trimmed() + u' ' + q.value(4).toString().trimmed();
    }
    q.close();
    return isik;
}

void SetIsikAllkonto(int iKId, int akgId, zq::db::Transaction& tr, int allkontoNr) {
    zq::db::Query q(tr,
                    QStringLiteral("EXECUTE PROCEDURE MUUDA_ISIKU_AK_SEOS(:I_K_ID, :AKG_ID, :ALLKONTO_NR)"));
    q.setParam(QStringLiteral("I_K_ID"), iKId);
    q.setParam(QStringLiteral("AKG_ID"), akgId);
    q.setParam(QStringLiteral("ALLKONTO_NR"), allkontoNr);
    q.execute();
    q.close();
}

} // namespace zq::persons
