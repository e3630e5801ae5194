#include "finance/shell/main_menu_credit.h"

#include "core/ipc/linkchannel.h"
#include "finance/creditcontrol/omreskkred.h"
#include "finance/creditcontrol_ui/fmkredprobvorm.h"
#include "finance/creditcontrol_ui/fmproblmemol.h"
#include "finance/shell/fmmain.h"
#include "finance/shell/main_client_area.h"
#include "finance/subledger_ui/reskmitukontot_command.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::finance {

namespace {

// The credit-control module of the kind the company's set-up needs.
class TKrediidiMooduliTegija final : public zq::subledger::ReskMooduliTegija {
public:
    std::shared_ptr<zq::subledger::TdmOMReskMitukontot>
    makeModule(zq::subledger::TReskontraContext& c) override {
        return zq::creditcontrol::TeeKredModul(c.dm.GetFirmaBaas(), &c.dm.GetKeskbaas(), c.dm.KPLAAN_ID(),
                                               c.dm.Flags().KasutaLadu ? 1 : 0, &c.dm);
    }
};

} // namespace

void SeaKrediidikontroll(zq::subledger::TReskMitukontotContext& context, TfmMain& main) {
    zq::subledger::TReskontraContext& base = context.base;
    context.makeModule = std::make_shared<TKrediidiMooduliTegija>();
    // A memo opened from credit control opens its entries as the memo list's do.
    context.probleemiVorm =
        zq::creditcontrol::KredProbVormiTegija(base.services, main.ClientArea(), main.ProblMemoAknad());
}

} // namespace zq::finance
