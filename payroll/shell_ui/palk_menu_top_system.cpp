#include "payroll/shell_ui/palk_menu_tops.h"

#include "payroll/shell_ui/fmmainpalk.h"
#include "payroll/shell_ui/fmmainpalk_haigushyvitis.h"
#include "payroll/shell_ui/fmmainpalk_seaded.h"
#include "payroll/shell_ui/fmmainpalk_susteem.h"

namespace zq::payroll {

namespace {
using M = TPalkMenu;
} // namespace

// "Süsteem" of the start menu, before a company is open.
const QList<TPalkMenuItem> kPalkAlgSysteemItems = {
    // --- company choice and preferences ---
    {M::AlgMenu,
     QStringLiteral("miAlgSysteem"),
     {},
     QStringLiteral("Vali firma"),
     QStringLiteral("Valifirma2"),
     [](TfmMainPalk& m) { m.Valifirma1Click(); }},
    {M::AlgMenu,
     QStringLiteral("miAlgSysteem"),
     {},
     QStringLiteral("Info"),
     QStringLiteral("mnuInfoAbout2"),
     [](TfmMainPalk& m) { mnuInfoAbout1Click(m); }},
};

// "Süsteem" of the company menu.
const QList<TPalkMenuItem> kPalkSysteemItems = {
    // --- company choice and preferences ---
    {M::FirManu,
     QStringLiteral("miSysteem"),
     {},
     QStringLiteral("Vali &firma"),
     QStringLiteral("Valifirma1"),
     [](TfmMainPalk& m) { m.Valifirma1Click(); }},
    {M::FirManu,
     QStringLiteral("miSysteem"),
     {},
     QStringLiteral("Eelistused"),
     QStringLiteral("Eelistused1"),
     [](TfmMainPalk& m) { m.Eelistused1Click(); },
     true},
    {M::FirManu,
     QStringLiteral("miSysteem"),
     {},
     QStringLiteral("Seaded"),
     QStringLiteral("Seaded1"),
     [](TfmMainPalk& m) { PalkSetupParams1Click(m); }},
    // --- sick benefit: the voluntary coefficients ---
    {M::FirManu,
     QStringLiteral("miSysteem"),
     {},
     QStringLiteral("Haigushüvitise vabatahtliku osa seaded"),
     QStringLiteral("mnuHHyvitKoefitsiendid"),
     [](TfmMainPalk& m) { HHyvitKoefitsiendid(m); }},
    // --- the own company, banks and the program ---
    {M::FirManu,
     QStringLiteral("miSysteem"),
     {},
     QStringLiteral("Oma firma andmed"),
     QStringLiteral("Firmaandmed1"),
     [](TfmMainPalk& m) { Firmaandmed1Click(m); },
     true},
    {M::FirManu,
     QStringLiteral("miSysteem"),
     {},
     QStringLiteral("Pangad"),
     QStringLiteral("Pangad1"),
     [](TfmMainPalk& m) { Pangad1Click(m); }},
    {M::FirManu,
     QStringLiteral("miSysteem"),
     {},
     QStringLiteral("Oma pangakontod"),
     QStringLiteral("Pangakontod1"),
     [](TfmMainPalk& m) { Pangakontod1Click(m); }},
    {M::FirManu,
     QStringLiteral("miSysteem"),
     {},
     QStringLiteral("Info"),
     QStringLiteral("mnuInfoAbout1"),
     [](TfmMainPalk& m) { mnuInfoAbout1Click(m); },
     true},
};

} // namespace zq::payroll
