/*
 * Finds the account that a sub-account group, or a range of groups, belongs to, with one query on
 * the caller's transaction. When several accounts use the groups, the one with the most
 * sub-accounts wins, and a tie goes to the lowest account number. A miss is thrown or shown in a
 * dialog, as the caller chooses.
 */
#include "core/maindata/maindata.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/optional_value.h"
#include "core/db/query.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

using namespace zq::util;

namespace zq::maindata {

// The account a sub-account group belongs to.

QString TdmMainData::GetKontoAllkontoGrupiJargi(int firstGroup, zq::db::Transaction& tr, QString& kontoNr,
                                                int lastGroup, bool raise) {
    kontoNr.clear();
    tr.ensureStarted();
    zq::db::Query q(
        tr, QStringLiteral("select FIRST 1 KONTOPLAAN.KONTO_NR, COUNT(ALLKONTOD.ALLKONTO_NR) from KONTOPLAAN "
                           "left join ALLKONTOD on ALLKONTOD.KONTO_NR = KONTOPLAAN.KONTO_NR "
                           "where KONTOPLAAN.AKG_ID between :AKG_ALGUS and :AKG_LOPP "
                           "group by KONTOPLAAN.KONTO_NR order by 2 desc, 1"));
    q.setParam(QStringLiteral("AKG_ALGUS"), firstGroup);
    // A lastGroup of 0 means no range: firstGroup 12 with lastGroup 0 searches between 12 and 12.
    q.setParam(QStringLiteral("AKG_LOPP"), lastGroup == 0 ? firstGroup : lastGroup);
    q.open();
    if (q.next())
        kontoNr = q.value(0).toString().trimmed();
    q.close();
    if (kontoNr.isEmpty()) {
        const QString group = m_host ? m_host->AllkontoLiikNimi(firstGroup) : allkontoGrupiNimi(firstGroup);
        const QString text =
            _("Ei leia kontot, millel oleks allkontogrupp '%s'").replace(QStringLiteral("%s"), group);
        if (raise)
            throw EZQError(text);
        // The caller goes on after this dialog and gets an empty string back.
        getUserDialogs().Error(text, _("Viga"));
    }
    return kontoNr;
}

} // namespace zq::maindata
