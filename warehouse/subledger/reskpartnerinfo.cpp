/*
 * Reads the current partner's code and name by id in the module's own transaction and hands them
 * back through SetPartner, which is called even when no row was found, so that an earlier
 * partner's name does not linger.
 */
#include "warehouse/subledger/reskpartnerinfo.h"

#include "core/db/query.h"
#include "warehouse/subledger/dmreskontrakanne.h"

namespace zq::subledger {

bool LoadPartnerNames(TdmReskontraKanne& dm) {
    const int partId = dm.PartnerId();
    QString kood, nimi;
    bool found = false;
    if (partId != 0) {
        zq::db::Query q(dm.trReskontraKanne(),
                        QStringLiteral("SELECT KOOD, NIMI FROM PARTNER WHERE PART_ID = :ID"));
        q.setParam(QStringLiteral("ID"), partId);
        q.open();
        if (q.next()) {
            kood = q.value(0).toString().trimmed();
            nimi = q.value(1).toString().trimmed();
            found = true;
        }
        q.close();
    }
    dm.SetPartner(partId, kood, nimi, dm.MaksjaPartnerId());
    return found;
}

} // namespace zq::subledger
