#include "finance/shell/main_menu_tops.h"

#include "finance/shell/fmmain.h"

namespace zq::finance {

namespace {

using S = TMainMenuSet;

} // namespace

// "Aknad" of both company menus.
const QList<TMainMenuItem> kAknadMenuItems = {
    // --- the company card, its parameters and the program's information ---
    {{S::FirManu, S::LugejaMenyy},
     QStringLiteral("miAknad"),
     {},
     QStringLiteral("Kõrvuti"),
     {},
     [](TfmMain& m) { m.Krvuti1Click(); }},
    {{S::FirManu, S::LugejaMenyy},
     QStringLiteral("miAknad"),
     {},
     QStringLiteral("Kohakuti"),
     {},
     [](TfmMain& m) { m.mnuAknadKohakutiClick(); }},
    {{S::FirManu, S::LugejaMenyy},
     QStringLiteral("miAknad"),
     {},
     QStringLiteral("Hunnikusse"),
     {},
     [](TfmMain& m) { m.Hunnikusse1Click(); }},
    {{S::FirManu, S::LugejaMenyy},
     QStringLiteral("miAknad"),
     {},
     QStringLiteral("Sulge kõik"),
     {},
     [](TfmMain& m) { m.Sulgekik1Click(); }},
};

} // namespace zq::finance
