#pragma once

namespace zq::finance {

class TfmMain;

// The menu commands "Päevaraamat" and "Käibeandmik" of the open company.
void RunPaevaraamatCommand(TfmMain& main);
void RunKaibeandmikCommand(TfmMain& main);

} // namespace zq::finance
