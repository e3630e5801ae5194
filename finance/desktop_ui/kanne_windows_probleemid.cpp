#include "finance/desktop_ui/kanne_windows.h"

#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

namespace zq::finance {

// A faulty entry is found by its number; which of its versions opens is the
// user's choice in the entry's history when the program has installed it,
// else its newest version.
void TKanneWindows::OpenHaigeKanne(int kind) {
    auto* otsija = dynamic_cast<zq::lookup::TdmOtsija*>(m_services.dmOtsija);
    if (!otsija)
        return;
    const int kandeNr = otsija->FindHaigedKanded(m_mainData.trBaasAndmed(), kind);
    if (kandeNr <= 0)
        return;
    int headId = 0, version = 0;
    if (otsija->hasKandeAjaluguWindow()) {
        headId = otsija->ShowKandeAjalugu(kandeNr, m_mainData.trBaasAndmed(), &version);
        if (headId <= 0)
            return;
    } else {
        headId = otsija->FindKandeHeadByNr(kandeNr, {.versioon = &version});
        if (headId <= 0)
            return;
    }
    ShowKanne(headId, version);
}

} // namespace zq::finance
