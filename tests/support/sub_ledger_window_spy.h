#pragma once

// The program's side of a sub-ledger filing that shows its result: which
// partner's one-partner window was asked for, and how often; installed as
// the main data module's writer factory for the company database.

#include "ledger/maindata/zqmaindata.h"
#include "warehouse/subledger/dmreskontrakanne.h"
#include "warehouse/subledger/reskwriterhandle.h"

namespace zq::test {

struct SubLedgerWindowSpy : zq::subledger::TReskontraKanneAken {
    explicit SubLedgerWindowSpy(zq::ledger::TdmZQMainData& zq) {
        zq.SetReskWriterFactory(zq::subledger::ReskontraKanneWriterFactory(
            [&zq]() -> zq::db::Database& { return zq.GetFirmaBaas(); }, this));
    }
    void ShowReskontraKanneYhele(zq::subledger::TdmReskontraKanne& resk) override {
        ++shown;
        shownPartner = resk.PartnerId();
    }
    int shown = 0;
    int shownPartner = 0;
};

} // namespace zq::test
