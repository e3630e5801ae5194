/*
 * Both hosts ask m_broker for the broker at each call and store no pointer, so one made or freed
 * later is noticed; without it they answer 0 or false.
 */
#include "shell/common/broker_hosts.h"

#include "ui/lookup/otsija.h"

namespace zq::shell {

int TBrokerMainDataHost::PickPartnerForAllkonto(int allkontoNr, const QString& nimi,
                                                zq::db::Transaction& tr) {
    zq::lookup::TdmOtsija* otsija = m_broker();
    return otsija ? otsija->PickPartnerForAllkonto(allkontoNr, nimi, tr) : 0;
}

bool TBrokerPartnerHost::LookupForField(zq::db::Field& field, const QString& text) {
    zq::lookup::TdmOtsija* otsija = m_broker();
    return otsija && otsija->LookupForField(&field, text, true, nullptr);
}

} // namespace zq::shell
