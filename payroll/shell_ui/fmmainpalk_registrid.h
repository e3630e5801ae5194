#pragma once

// The commands of the payroll main window that open the period registers
// with the person and date filter bar.

namespace zq::payroll {

class TfmMainPalk;

// "Isikute töögraafiku kirjeldused": the one list in the main window, made
// when there is none, else brought forward.
void IsikuteTooGraafikuKirjeld1Click(TfmMainPalk& main);
// "Töögraafiku kirjeldused": the schedule descriptions' list.
void TooGraafikuKirjeldused1Click(TfmMainPalk& main);
// "Tegelikud puhkused": the one actual vacations' list.
void Tegelikudpuhkused1Click(TfmMainPalk& main);
// "Puhkuse liigid": the vacation kinds' list.
void Puhkuseliigid1Click(TfmMainPalk& main);

// "Töögraafikud": the one planned shifts' list.
void TooGraafikud1Click(TfmMainPalk& main);

// "Töölepingu peatumised": the one contract suspensions' list.
void Tlepingupeatumised1Click(TfmMainPalk& main);

// "Puhkusegraafikud": the one vacation plan's list.
void pUHKUSEGRAAFIKUD1Click(TfmMainPalk& main);

// "Tehtud tooted" and "Tehtud tööühikud": the one list of each.
void Tehtudtooted1Click(TfmMainPalk& main);
void mnuTehtudTooYhikudClick(TfmMainPalk& main);

// "Palgapaketid": the pay packages with their formulas.
void Palgapaketid1Click(TfmMainPalk& main);

} // namespace zq::payroll
