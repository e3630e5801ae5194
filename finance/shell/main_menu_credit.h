#pragma once

namespace zq::subledger {
struct TReskMitukontotContext;
}

namespace zq::finance {

class TfmMain;

// The credit-control side of the multi-account sub-ledger launchers: the
// module the open company's set-up needs (leasing, warehouse or ledger) and
// its credit-control window, with the memo windows and the leasing
// program's contracts reached from it.
void SeaKrediidikontroll(zq::subledger::TReskMitukontotContext& context, TfmMain& main);

} // namespace zq::finance
