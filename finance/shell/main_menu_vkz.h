#pragma once

namespace zq::finance {

class TfmMain;

// "Lisad" → "Aruandlus Saksa" of a company with the group-export tables:
// "Genereeri väljundfailid" runs the export, "Seadista" opens its settings.
void RunVUDAruSaksa(TfmMain& main);
void ShowVUDAruSaksaSetup(TfmMain& main);

} // namespace zq::finance
