#pragma once

namespace zq::finance {

class TfmMain;

// "Probleemkrediidi memod": the one memo list of the open leasing company,
// or its open window brought forward.
void RunProblMemodCommand(TfmMain& main);

} // namespace zq::finance
