/*
 * Describes the program's menus as two constant tables, one of the top menus and one of the
 * commands under them. A command is tied to its top by the pair of menu and top name, so both must
 * be spelled the same in the two tables. Choosing a command calls its function with the main
 * window, which goes on to a method of the window or to one of the list and settings functions of
 * pv_nimekirjad. The tables check neither for an open company nor for a reader; that is left to
 * the called code.
 */
#include "assets/shell_ui/pv_menu.h"

#include "assets/shell_ui/fmmainpv.h"
#include "assets/shell_ui/pv_nimekirjad.h"

namespace zq::assets {

namespace {
using M = TPvMenu;
} // namespace

// The name in the second place is the key the commands refer to, while the caption is only what
// the user sees and can be changed freely. An ampersand in a caption marks the letter that opens
// the menu with Alt: "Baasa&ndmed" answers to N, because the letter after the sign counts. A new
// caption in the company menu should take a letter other than S, D, N and P, which are in use.
const QList<TPvMenuTop>& pvMenuTops() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const QList<TPvMenuTop> tops = {
        {M::AlgMenu, QStringLiteral("miAlgSysteem"), QStringLiteral("Süsteem")},
        {M::FirManu, QStringLiteral("miSysteem"), QStringLiteral("&Süsteem")},
        {M::FirManu, QStringLiteral("miDokument"), QStringLiteral("&Dokument"), true},
        {M::FirManu, QStringLiteral("miBaasandmed"), QStringLiteral("Baasa&ndmed")},
        {M::FirManu, QStringLiteral("miPohivarad"), QStringLiteral("&Põhivarad")},
        {M::FirManu, QStringLiteral("miAruanded"), QStringLiteral("Aruanded")},
        {M::FirManu, QStringLiteral("miTeabesysteem"), QStringLiteral("Teabesüsteem")},
        {M::FirManu, QStringLiteral("miAknad"), QStringLiteral("Aknad")},
    };
    return tops;
}

// The third place names a submenu; where it is empty the command sits directly under its top. So
// "Tüüp menetlusringid" comes under "Dokumendihaldus" within miPohivarad, while "Arvuta
// amortisatsioon" stands in miPohivarad itself.
const QList<TPvMenuItem>& pvMenuItems() {
    // The functions capture nothing and get the window when they are called, so the table can
    // outlive any window. Action names are used elsewhere too: companyShown looks up
    // mnuPerioodideLukustamine to disable it for a reader and passes over a name it does not find,
    // so a rename here has to be made there as well.
    static const QList<TPvMenuItem> items = {
        // --- company choice and preferences ---
        {M::AlgMenu,
         QStringLiteral("miAlgSysteem"),
         {},
         QStringLiteral("Vali firma"),
         QStringLiteral("Valifirma2"),
         [](TfmMainPV& m) { m.Valifirma1Click(); }},
        {M::FirManu,
         QStringLiteral("miSysteem"),
         {},
         QStringLiteral("Vali &firma"),
         QStringLiteral("Valifirma1"),
         [](TfmMainPV& m) { m.Valifirma1Click(); }},
        {M::FirManu,
         QStringLiteral("miSysteem"),
         {},
         QStringLiteral("Eelistused"),
         QStringLiteral("Eelistused1"),
         [](TfmMainPV& m) { m.Eelistused1Click(); },
         true},
        {M::FirManu,
         QStringLiteral("miSysteem"),
         {},
         QStringLiteral("Perioodide lukustamine"),
         QStringLiteral("mnuPerioodideLukustamine"),
         [](TfmMainPV& m) { m.mnuPerioodideLukustamineClick(); }},
        // --- base data ---
        {M::FirManu,
         QStringLiteral("miBaasandmed"),
         {},
         QStringLiteral("Amordi põhimõtted"),
         QStringLiteral("Amordiphimtted1"),
         [](TfmMainPV& m) { m.AmordiPohimotted1Click(); }},
        {M::FirManu,
         QStringLiteral("miBaasandmed"),
         {},
         QStringLiteral("Põhivara grupid"),
         QStringLiteral("Phivaragrupid1"),
         [](TfmMainPV& m) { m.PohivaraGrupid1Click(); }},
        {M::FirManu,
         QStringLiteral("miBaasandmed"),
         {},
         QStringLiteral("Põhivara ressursi ühikud"),
         QStringLiteral("mnuPvResursiYhikud"),
         [](TfmMainPV& m) { m.PvResursiYhikud1Click(); }},
        // --- assets ---
        {M::FirManu,
         QStringLiteral("miPohivarad"),
         {},
         QStringLiteral("Põhivara ressursi kulu"),
         QStringLiteral("mnuPvResursiKasutus"),
         [](TfmMainPV& m) { m.PvResursiKasutus1Click(); }},
        {M::FirManu, QStringLiteral("miPohivarad"), QStringLiteral("Dokumendihaldus"),
         QStringLiteral("Tüüp menetlusringid"), QStringLiteral("mnuMenetlusRingid"),
         [](TfmMainPV& m) { m.MenetlusRingid1Click(); }, true},
        {M::FirManu,
         QStringLiteral("miPohivarad"),
         {},
         QStringLiteral("Arvuta amortisatsioon"),
         QStringLiteral("mnuArvutaAmortisatsioon"),
         [](TfmMainPV& m) { m.ArvutaAmortisatsioon(); },
         true},
        // --- the lists and the settings (pv_nimekirjad) ---
        {M::FirManu,
         QStringLiteral("miSysteem"),
         {},
         QStringLiteral("Seaded"),
         QStringLiteral("mnuPvSeaded"),
         [](TfmMainPV& m) { AvaPvSeaded(m); }},
        {M::FirManu,
         QStringLiteral("miPohivarad"),
         {},
         QStringLiteral("Otsi / ava põhivara kaart"),
         QStringLiteral("mnuOtsiPohivara"),
         [](TfmMainPV& m) { AvaPohiVaradList(m); }},
        {M::FirManu,
         QStringLiteral("miPohivarad"),
         {},
         QStringLiteral("Otsi / ava akt"),
         QStringLiteral("mnuOtsiPvAkt"),
         [](TfmMainPV& m) { AvaPvAktidList(m); }},
        {M::FirManu,
         QStringLiteral("miSysteem"),
         {},
         QStringLiteral("Põhivarade import TXT-failist "),
         QStringLiteral("mnuPvImport"),
         [](TfmMainPV& m) { ImpordiPohivarad(m); }},
        // --- windows ---
        {M::FirManu,
         QStringLiteral("miAknad"),
         {},
         QStringLiteral("Kõrvuti"),
         QStringLiteral("Krvuti1"),
         [](TfmMainPV& m) { m.Krvuti1Click(); }},
        {M::FirManu,
         QStringLiteral("miAknad"),
         {},
         QStringLiteral("Hunnikusse"),
         QStringLiteral("Hunnikusse1"),
         [](TfmMainPV& m) { m.Hunnikusse1Click(); }},
        {M::FirManu,
         QStringLiteral("miAknad"),
         {},
         QStringLiteral("Sulge kõik"),
         QStringLiteral("Sulgekik1"),
         [](TfmMainPV& m) { m.CloseAllChildren(); }},
    };
    return items;
}

} // namespace zq::assets
