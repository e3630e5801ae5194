#include "payroll/shell_ui/palk_menu_tops.h"

#include "payroll/shell_ui/fmmainpalk.h"
#include "payroll/shell_ui/fmmainpalk_susteem.h"

namespace zq::payroll {

namespace {
using M = TPalkMenu;
} // namespace

// "Teabesüsteem".
const QList<TPalkMenuItem> kPalkTeabesysteemItems = {
    // --- the information system ---
    {M::FirManu,
     QStringLiteral("miTeabesysteem"),
     {},
     QStringLiteral("Uus üldine küsimus"),
     QStringLiteral("Uusldineksimus1"),
     [](TfmMainPalk& m) { Uusldineksimus1Click(m); }},
    {M::FirManu,
     QStringLiteral("miTeabesysteem"),
     {},
     QStringLiteral("Uus üldine instruktsioon"),
     QStringLiteral("Uusinstruktsioon1"),
     [](TfmMainPalk& m) { Uusinstruktsioon1Click(m); }},
};

} // namespace zq::payroll
