#include "finance/shell/main_menu_tops.h"

#include "finance/shell/fmmain.h"
#include "finance/shell/main_menu_accounting.h"
#include "finance/shell/main_menu_debtjobs.h"
#include "finance/shell/main_menu_fi.h"
#include "finance/shell/main_menu_firma.h"
#include "finance/shell/main_menu_ledger.h"
#include "finance/shell/main_menu_problems.h"
#include "finance/shell/main_menu_valkorr.h"
#include "finance/shell/partnerimport_command.h"
#include "registers/fmkmmaaradlist.h"

namespace zq::finance {

namespace {

using S = TMainMenuSet;

} // namespace

// "Süsteem" of the start menu, before a company is open.
const QList<TMainMenuItem> kAlgSysteemMenuItems = {
    // --- the company card, its parameters and the program's information ---
    {{S::AlgMenu}, QStringLiteral("miAlgSysteem"), {}, QStringLiteral("Info"), {}, &RunInfo, true},
    {{S::AlgMenu},
     QStringLiteral("miAlgSysteem"),
     {},
     QStringLiteral("Vali firma"),
     {},
     [](TfmMain& m) { m.Valifirma1Click(); }},
};

// "Süsteem" of both company menus.
const QList<TMainMenuItem> kSysteemMenuItems = {
    // --- general ledger, entry statistics, countries by sub-account ---
    {{S::FirManu}, QStringLiteral("miSysteem"), {}, QStringLiteral("Statistika"), {}, &Statistika1Click},
    {{S::FirManu},
     QStringLiteral("miSysteem"),
     {},
     QStringLiteral("Loenda perioodi kanded / read"),
     {},
     &ShowTehtudKandeidRidu},
    // --- imports through import plug-ins ---
    {{S::FirManu},
     QStringLiteral("miSysteem"),
     QStringLiteral("Eritoimingud/EEK->EUR üleminek"),
     QStringLiteral("Saldode konversioon"),
     {},
     &mnuTeeEekEurYleminekuKandedClick},
    {{S::FirManu},
     QStringLiteral("miSysteem"),
     QStringLiteral("Eritoimingud/EEK->EUR üleminek"),
     QStringLiteral("Tulevikukannete konversioon"),
     {},
     &mnuTulevikuKandedEekToEurClick},
    {{S::FirManu},
     QStringLiteral("miSysteem"),
     QStringLiteral("Eritoimingud/EEK->EUR üleminek"),
     QStringLiteral("Täielik konversioon"),
     {},
     &RunEekEurTaielikKonversioon},
    {{S::FirManu},
     QStringLiteral("miSysteem"),
     QStringLiteral("Eritoimingud"),
     QStringLiteral("Partnerite import"),
     {},
     &RunPartneriteImport},
    {{S::FirManu},
     QStringLiteral("miSysteem"),
     {},
     QStringLiteral("Loenda dokumendiread"),
     {},
     &RunLoendaDokumendiread},
    // --- the company card, its parameters and the program's information ---
    {{S::FirManu, S::LugejaMenyy},
     QStringLiteral("miSysteem"),
     {},
     QStringLiteral("Oma firma andmed"),
     {},
     &RunOmaFirmaAndmed},
    {{S::FirManu, S::LugejaMenyy}, QStringLiteral("miSysteem"), {}, QStringLiteral("Seaded"), {}, &RunSeaded},
    {{S::FirManu, S::LugejaMenyy},
     QStringLiteral("miSysteem"),
     {},
     QStringLiteral("Info"),
     {},
     &RunInfo,
     true},
    {{S::FirManu, S::LugejaMenyy},
     QStringLiteral("miSysteem"),
     {},
     QStringLiteral("Vali &firma"),
     {},
     [](TfmMain& m) { m.Valifirma1Click(); }},
    {{S::FirManu, S::LugejaMenyy},
     QStringLiteral("miSysteem"),
     {},
     QStringLiteral("Eelistused"),
     {},
     [](TfmMain& m) { m.Eelistused1Click(); }},
    // --- VAT rates, document types, object classifiers ---
    {{S::FirManu},
     QStringLiteral("miSysteem"),
     {},
     QStringLiteral("Tehinguliigid ja konteeringud"),
     {},
     [](TfmMain& m) { m.Tehinguliigidjakonteeringud1Click(); }},
    {{S::FirManu, S::LugejaMenyy},
     QStringLiteral("miSysteem"),
     {},
     QStringLiteral("Käibemaksu määrad"),
     {},
     [](TfmMain& m) {
         if (m.mainData() && m.windowServices())
             zq::registers::showKMMaarad(*m.windowServices(), *m.mainData());
     }},
    // --- statement descriptions ---
    {{S::FirManu},
     QStringLiteral("miSysteem"),
     QStringLiteral("Aruandekirjeldused"),
     QStringLiteral("Ava keskbaasist"),
     {},
     [](TfmMain& m) { m.Avakeskbaasist1Click(); }},
    {{S::FirManu},
     QStringLiteral("miSysteem"),
     QStringLiteral("Aruandekirjeldused"),
     QStringLiteral("Ava firmabaasist"),
     {},
     [](TfmMain& m) { m.Avafirmabaasist1Click(); }},
    {{S::FirManu},
     QStringLiteral("miSysteem"),
     QStringLiteral("Aruandekirjeldused"),
     QStringLiteral("Ava failist"),
     {},
     [](TfmMain& m) { m.Avafailist1Click(); }},
    {{S::FirManu},
     QStringLiteral("miSysteem"),
     QStringLiteral("Aruandekirjeldused"),
     QStringLiteral("Uus"),
     {},
     [](TfmMain& m) { m.mnuUusAruandeKirjeldusClick(); }},
    {{S::FirManu},
     QStringLiteral("miSysteem"),
     {},
     QStringLiteral("FI aruandesummade mappingud"),
     {},
     &mnuFI_AruFirEditClick},
    {{S::FirManu},
     QStringLiteral("miSysteem"),
     {},
     QStringLiteral("Kontode võlagrupid"),
     {},
     &RunVolaGrupidCommand},
    {{S::FirManu},
     QStringLiteral("miSysteem"),
     {},
     QStringLiteral("Võla seisundid"),
     {},
     &RunVolaSeisundidCommand},
    {{S::FirManu},
     QStringLiteral("miSysteem"),
     {},
     QStringLiteral("Perioodide lukustamine"),
     {},
     [](TfmMain& m) { m.mnuPerioodideLukustamineClick(); }},
    {{S::FirManu, S::LugejaMenyy},
     QStringLiteral("miSysteem"),
     {},
     QStringLiteral("Kasutajajuhendid"),
     {},
     [](TfmMain& m) { m.mnuKasutajaJuhendidClick(); },
     true},
};

} // namespace zq::finance
