#pragma once

namespace zq::payroll {

class TfmMainPalk;
class TfmPalgaArvestKaardid;

// The calculation-cards list of the main window: one list, made on first
// use and brought forward after; for confirming, the user is then told to
// choose the cards with the filter.
TfmPalgaArvestKaardid* AvaPalgaArvestusKaardid(TfmMainPalk& main);
void KinnitaPalgaArvestusKaardid(TfmMainPalk& main);

} // namespace zq::payroll
