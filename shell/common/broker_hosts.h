#pragma once

#include "ledger/maindata/allkonto_partner_picker.h"
#include "ledger/partners/partnerdata_host.h"
#include "shell/common/program_maindata_host.h"

#include <functional>

namespace zq::lookup {
class TdmOtsija;
}

namespace zq::shell {

// The program's lookup broker as its hosts reach it: the one the program
// has made, nullptr before it is made and after it is freed.
using TBrokerAccess = std::function<zq::lookup::TdmOtsija*()>;

// The main data module's side of a program with a lookup broker: what every
// program gives it (the calendar, web addresses in the browser), and an
// unlinked sub-account's partner is chosen in the broker's picker (none
// while there is no broker).
class TBrokerMainDataHost : public TProgramMainDataHost, public zq::ledger::TAllkontoPartnerPicker {
public:
    explicit TBrokerMainDataHost(TBrokerAccess broker)
        : m_broker(std::move(broker)) {}
    int PickPartnerForAllkonto(int allkontoNr, const QString& nimi, zq::db::Transaction& tr) override;

private:
    TBrokerAccess m_broker;
};

// The partner module's side of a program with a lookup broker: a field's
// typed text is looked up in the broker's picker (nothing is chosen while
// there is no broker; the broker may be made after the partner module).
class TBrokerPartnerHost : public zq::partners::TPartnerDataHost {
public:
    explicit TBrokerPartnerHost(TBrokerAccess broker)
        : m_broker(std::move(broker)) {}
    bool LookupForField(zq::db::Field& field, const QString& text) override;

protected:
    zq::lookup::TdmOtsija* broker() const { return m_broker(); }

private:
    TBrokerAccess m_broker;
};

} // namespace zq::shell
