#pragma once

#include <QString>

namespace zq::payroll {

class TfmMainPalk;

// The text without its first accelerator mark "&".
QString EemaldaKiirklahv(const QString& text);

// Who may change the settings and the own bank accounts: the administrator
// role (a setting of the program, "REZUZO" unless the ini names another,
// compared as exact text with the role the company was opened under) gets
// both; a user marked as the company's own employee the bank accounts;
// everyone else only looks. The bank accounts' list mode: the reader mode
// when allowed, else 1 (read-only).
struct TPalkSusteemiOigused {
    bool seadedMuudetavad = false;
    int pangaKontodeRezhiim = 1;
};
TPalkSusteemiOigused PalkSusteemiOigused(const QString& roll, const QString& adminRoll, bool omaTootaja,
                                         int lugeja);
// The open company's rights of the signed-in user.
TPalkSusteemiOigused PalkSusteemiOigused(TfmMainPalk& main);

void Pangad1Click(TfmMainPalk& main);
void Pangakontod1Click(TfmMainPalk& main);
void Firmaandmed1Click(TfmMainPalk& main);
void mnuInfoAbout1Click(TfmMainPalk& main);
void mnuTyypMenetlusRingidClick(TfmMainPalk& main);
void Uusldineksimus1Click(TfmMainPalk& main);
void Isikukaartideklassifikaatorid1Click(TfmMainPalk& main);
void Riigiphad1Click(TfmMainPalk& main);
void Uusinstruktsioon1Click(TfmMainPalk& main);

} // namespace zq::payroll
