#include "finance/shell/main_menu_tops.h"

#include "core/ipc/infolinks.h"
#include "finance/shell/fmmain.h"

namespace zq::finance {

namespace {

using S = TMainMenuSet;

} // namespace

// "Teabesüsteem" of the company menu: requests to the staff's information
// program through the link channel, with no title, no addressee and not as
// the primary link (shown when the company uses the information system).
const QList<TMainMenuItem> kTeabesysteemMenuItems = {
    {{S::FirManu},
     QStringLiteral("miTeabesysteem"),
     {},
     QStringLiteral("Uus üldine küsimus"),
     {},
     [](TfmMain& m) {
         if (zq::ipc::TMessageSenderMrlTs* channel = m.channel())
             zq::ipc::NewKysimus(*channel, {}, {}, {}, false, {});
     }},
    {{S::FirManu},
     QStringLiteral("miTeabesysteem"),
     {},
     QStringLiteral("Uus üldine instruktsioon"),
     {},
     [](TfmMain& m) {
         if (zq::ipc::TMessageSenderMrlTs* channel = m.channel())
             zq::ipc::NewInstruktsioon(*channel, {}, {}, false, {});
     }},
};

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
