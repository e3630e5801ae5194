#include "finance/statements/aruanne_db.h"

#include "core/db/query.h"
#include "core/db/transaction_scope.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/aruanne.h"

#include <QBuffer>

using zq::util::_;

namespace zq::statements {

bool LoadFromDb(TAruanne& aru, zq::db::Transaction& tr, int aruId, int historyId, bool withKplaan) {
    zq::db::TransactionScope scope(tr);
    const QString columns = QStringLiteral("ARU_BIN, ARU_ID, ARU_NIMI, ARU_TIITEL") +
                            (withKplaan ? QStringLiteral(", KPLAAN_ID") : QString());
    zq::db::Query q(tr, historyId > 0
                            ? QStringLiteral("SELECT ") + columns +
                                  QStringLiteral(" FROM ARU_TIITEL_AJALUGU WHERE ARU_TIITEL_AJALUGU_ID = :ID")
                            : QStringLiteral("SELECT ") + columns +
                                  QStringLiteral(" FROM ARU_TIITEL WHERE ARU_ID = :ID"));
    q.setParam(QStringLiteral("ID"), historyId > 0 ? historyId : aruId);
    q.open();
    if (!q.next()) {
        q.close();
        scope.rollback();
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error,
                                               _("Ei leia sobivat aruannet andmebaasis"), _("Viga"));
        return false;
    }
    try {
        QByteArray bytes = q.value(0).toByteArray();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        aru.LoadFromStream(buffer);
        if (withKplaan)
            aru.KplaanId = q.value(4).toString().trimmed();
    } catch (const zq::util::EZQError&) {
        q.close();
        scope.rollback();
        return false;
    }
    q.close();
    scope.commit();
    return true;
}

bool aruanneExists(zq::db::Transaction& tr, int aruId) {
    zq::db::TransactionScope scope(tr);
    const bool found =
        !zq::db::selectValue(tr, QStringLiteral("SELECT ARU_ID FROM ARU_TIITEL WHERE ARU_ID = :ID"),
                             {{QStringLiteral("ID"), aruId}})
             .isNull();
    scope.commit();
    return found;
}

} // namespace zq::statements
