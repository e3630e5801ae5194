#include "payroll/shell_ui/palk_menu_tops.h"

#include "payroll/shell_ui/fmmainpalk.h"
#include "payroll/shell_ui/fmmainpalk_kinnipidamised.h"
#include "payroll/shell_ui/fmmainpalk_registrid.h"

namespace zq::payroll {

namespace {
using M = TPalkMenu;
} // namespace

// "Isikud": the persons and their cards.
const QList<TPalkMenuItem> kPalkIsikudItems = {
    // --- person cards ---
    {M::FirManu, QStringLiteral("miIsikud"), QStringLiteral("Isikukaardid"), QStringLiteral("Ava (otsi)"),
     QStringLiteral("mnuAvaOtsiIsikuKaart"), [](TfmMainPalk& m) { m.AvaIsikuKaardidMdi(); }},
    {M::FirManu, QStringLiteral("miIsikud"), QStringLiteral("Isikukaardid"), QStringLiteral("Uus"),
     QStringLiteral("mnuUusIsikuKaart"), [](TfmMainPalk& m) { m.UusIsikuKaart(); }},
    {M::FirManu,
     QStringLiteral("miIsikud"),
     {},
     QStringLiteral("Isikute töögraafiku kirjeldused"),
     QStringLiteral("IsikuteTooGraafikuKirjeld1"),
     [](TfmMainPalk& m) { IsikuteTooGraafikuKirjeld1Click(m); }},
    {M::FirManu,
     QStringLiteral("miIsikud"),
     {},
     QStringLiteral("Isikute kinnipidamiste kirjeldused"),
     QStringLiteral("mnuKinnipidamised"),
     [](TfmMainPalk& m) { mnuKinnipidamisedClick(m); }},
};

} // namespace zq::payroll
