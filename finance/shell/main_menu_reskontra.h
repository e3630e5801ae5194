#pragma once

namespace zq::finance {

class TfmMain;

// The purchase and sales ledgers of "Teised reskontrod" and the EU sales
// list "VD" of the open company.
void RunOstureskontraCommand(TfmMain& main);
void RunMyygireskontraCommand(TfmMain& main);
void RunVdCommand(TfmMain& main);

} // namespace zq::finance
