#include "payroll/shell_ui/palk_menu_tops.h"

#include "payroll/shell_ui/fmmainpalk.h"

namespace zq::payroll {

namespace {
using M = TPalkMenu;
} // namespace

// "Aknad": the child windows.
const QList<TPalkMenuItem> kPalkAknadItems = {
    // --- windows ---
    {M::FirManu,
     QStringLiteral("miAknad"),
     {},
     QStringLiteral("Kõrvuti"),
     QStringLiteral("Krvuti1"),
     [](TfmMainPalk& m) { m.Krvuti1Click(); }},
    {M::FirManu,
     QStringLiteral("miAknad"),
     {},
     QStringLiteral("Hunnikusse"),
     QStringLiteral("Hunnikusse1"),
     [](TfmMainPalk& m) { m.Hunnikusse1Click(); }},
    {M::FirManu,
     QStringLiteral("miAknad"),
     {},
     QStringLiteral("Sulge kõik"),
     QStringLiteral("Sulgekik1"),
     [](TfmMainPalk& m) { m.CloseAllChildren(); }},
};

} // namespace zq::payroll
