#pragma once

namespace zq::assets {

class TfmMainPV;

// The fixed-assets main window's lists and settings, each one window at a
// time (brought forward when open). The card and act windows are the main
// window's: the lists reach them through the main window's side of them
// (TPvListiTeenused).
void AvaPohiVaradList(TfmMainPV& main);
void AvaPvAktidList(TfmMainPV& main);
// Editable for the company's administrator role only.
void AvaPvSeaded(TfmMainPV& main);
// The two reports, each after its parameter dialog; the dialogs' last
// choices are kept while the main window lives.
void AvaPvKompListAru(TfmMainPV& main);
void AvaPvAmortPerAru(TfmMainPV& main);
// Existing assets from a text file; the errors found are listed after.
void ImpordiPohivarad(TfmMainPV& main);

} // namespace zq::assets
