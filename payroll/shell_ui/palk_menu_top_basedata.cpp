#include "payroll/shell_ui/palk_menu_tops.h"

#include "payroll/shell_ui/fmmainpalk.h"
#include "payroll/shell_ui/fmmainpalk_registrid.h"
#include "payroll/shell_ui/fmmainpalk_susteem.h"

namespace zq::payroll {

namespace {
using M = TPalkMenu;
} // namespace

// "Baasandmed": the registers and classifiers.
const QList<TPalkMenuItem> kPalkBaasandmedItems = {
    // --- the own company, banks and the program ---
    {M::FirManu,
     QStringLiteral("miBaasandmed"),
     {},
     QStringLiteral("Isikukaartide klassifikaatorid"),
     QStringLiteral("Isikukaartideklassifikaatorid1"),
     [](TfmMainPalk& m) { Isikukaartideklassifikaatorid1Click(m); }},
    // --- payroll registers: work units, product units, constants ---
    {M::FirManu,
     QStringLiteral("miBaasandmed"),
     {},
     QStringLiteral("Tööühikute liigid"),
     QStringLiteral("Thikud1"),
     [](TfmMainPalk& m) { m.Thikud1Click(); }},
    {M::FirManu,
     QStringLiteral("miBaasandmed"),
     {},
     QStringLiteral("Tooteühikud"),
     QStringLiteral("Tootehikud1"),
     [](TfmMainPalk& m) { m.Tootehikud1Click(); }},
    {M::FirManu,
     QStringLiteral("miBaasandmed"),
     {},
     QStringLiteral("Palgamäärad"),
     QStringLiteral("palgakonstandid1"),
     [](TfmMainPalk& m) { m.palgakonstandid1Click(); }},
    // --- payroll classifiers: suspension and termination kinds, pay types ---
    {M::FirManu,
     QStringLiteral("miBaasandmed"),
     {},
     QStringLiteral("Töölepingu peatumise liigid"),
     QStringLiteral("Tlepingupeatumiseliigid1"),
     [](TfmMainPalk& m) { m.Tlepingupeatumiseliigid1Click(); }},
    {M::FirManu,
     QStringLiteral("miBaasandmed"),
     {},
     QStringLiteral("Töölepingu lõpetamise liigid"),
     QStringLiteral("T1"),
     [](TfmMainPalk& m) { m.T1Click(); }},
    {M::FirManu,
     QStringLiteral("miBaasandmed"),
     {},
     QStringLiteral("Töötasu liigid"),
     QStringLiteral("Ttasuliigid1"),
     [](TfmMainPalk& m) { m.Ttasuliigid1Click(); }},
    {M::FirManu,
     QStringLiteral("miBaasandmed"),
     {},
     QStringLiteral("Puhkuse liigid"),
     QStringLiteral("Puhkuseliigid1"),
     [](TfmMainPalk& m) { Puhkuseliigid1Click(m); }},
    {M::FirManu,
     QStringLiteral("miBaasandmed"),
     {},
     QStringLiteral("Töögraafiku kirjeldused"),
     QStringLiteral("TooGraafikuKirjeldused1"),
     [](TfmMainPalk& m) { TooGraafikuKirjeldused1Click(m); }},
    {M::FirManu,
     QStringLiteral("miBaasandmed"),
     {},
     QStringLiteral("Riigipühad"),
     QStringLiteral("Riigiphad1"),
     [](TfmMainPalk& m) { Riigiphad1Click(m); }},
    {M::FirManu,
     QStringLiteral("miBaasandmed"),
     {},
     QStringLiteral("Tüüp menetlusringid"),
     QStringLiteral("mnuTyypMenetlusRingid"),
     [](TfmMainPalk& m) { mnuTyypMenetlusRingidClick(m); },
     true},
    // --- person cards ---
    {M::FirManu,
     QStringLiteral("miBaasandmed"),
     {},
     QStringLiteral("Palgapaketid"),
     QStringLiteral("Palgapaketid1"),
     [](TfmMainPalk& m) { Palgapaketid1Click(m); }},
};

} // namespace zq::payroll
