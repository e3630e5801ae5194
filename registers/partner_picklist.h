#pragma once

#include "ledger/partners/partnerdata_host.h"

namespace zq::ui {
struct TWindowServices;
}

namespace zq::registers {

// The partner module's pick lists as the program shows them: the one-or-all
// list when a button for every row is asked for, else the simple pick list;
// the chosen key on One.
zq::partners::TPickListAnswer showPartnerPickList(zq::ui::TWindowServices& services,
                                                  const zq::partners::TPickListRequest& request,
                                                  QString& key);

} // namespace zq::registers
