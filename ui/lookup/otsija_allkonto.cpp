#include "ui/lookup/otsija.h"

#include "core/db/transaction.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::lookup {

QString TdmOtsija::PickAllkonto(const QString& text, zq::db::Transaction& tr, const QString& kontoNr,
                                bool partnerRoute, QString* name) {
    if (name)
        name->clear();
    const int group = m_mainData.GetKontoAkg(kontoNr.trimmed(), tr);
    // A company that keeps persons always picks partner-type sub-accounts
    // through its partners (and then hands back no name).
    const bool useIsik = m_mainData.Flags().UseIsik;
    if ((useIsik || partnerRoute) && group >= 1 && group <= 3) {
        int allkontoNr = 0;
        const QString chosen = PickPartnerAllkonto(text, &tr, kontoNr.trimmed(), allkontoNr).trimmed();
        if (chosen.isEmpty())
            return {};
        if (name && !useIsik)
            *name = chosen;
        return QString::number(allkontoNr);
    }
    zq::ui::LookupRequest request;
    request.kind = 2;
    request.searchText = text;
    request.transaction = &tr;
    const QString chosen = Pick(QStringLiteral("PickAllkonto"), request, kontoNr.trimmed()).trimmed();
    if (!chosen.isEmpty() && name)
        *name = request.name;
    return chosen;
}

} // namespace zq::lookup
