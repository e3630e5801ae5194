// Finishing a second-kind act as a whole and putting a finished act back to
// work, which only the installation's administrator user may do.

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "warehouse/stocktaking/dminvaktdata.h"

using zq::util::_;
using zq::util::EZQError;

namespace zq::stocktaking {

bool TdmInvAktData::OnAdministraator() const {
    const QString admin = m_dm.AdminUserCode.trimmed();
    // With no administrator code set, nobody is the administrator; without the empty check, an
    // empty user code would match an empty setting. Spaces around the codes and letter case do not
    // matter.
    return !admin.isEmpty() && m_dm.GetKasKood().trimmed().compare(admin, Qt::CaseInsensitive) == 0;
}

bool TdmInvAktData::MargiValmis() {
    zq::db::QueryDataSet& head = quInvPais();
    // A null state reads as 0 and so counts as open; a finished or cancelled act returns false
    // unchanged.
    if (head.value(QStringLiteral("KINNITATUD")).toInt() != int(InvAktSeis::Pooleli))
        return false;
    // A head already being edited goes on with its pending changes, which are posted together with
    // the new state.
    if (!head.isEditing())
        head.edit();
    head.setValue(QStringLiteral("KINNITATUD"), int(InvAktSeis::Kinnitatud));
    head.post();
    // Comes after the post, so a head that fails to post leaves the counting as it was.
    LopetaLugemine(false);
    return true;
}

bool TdmInvAktData::AktUuestiMuutmisele() {
    zq::db::QueryDataSet& head = quInvPais();
    if (head.value(QStringLiteral("KINNITATUD")).toInt() != int(InvAktSeis::Kinnitatud))
        return false;
    // The state is tested first: an act that is not finished gives false to every user, and only a
    // finished one raises the error for others than the administrator.
    if (!OnAdministraator())
        throw EZQError(_("Lõpetatud inventuuriakti saab uuesti muutmisele panna ainult administraator"));
    head.edit();
    head.setValue(QStringLiteral("KINNITATUD"), int(InvAktSeis::Pooleli));
    head.post();
    return true;
}

} // namespace zq::stocktaking
