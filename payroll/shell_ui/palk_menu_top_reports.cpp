#include "payroll/shell_ui/palk_menu_tops.h"

#include "payroll/shell_ui/fmmainpalk.h"
#include "payroll/shell_ui/fmmainpalk_palgaorderid.h"
#include "payroll/shell_ui/fmmainpalk_puhkused.h"

namespace zq::payroll {

namespace {
using M = TPalkMenu;
} // namespace

// "Aruanded".
const QList<TPalkMenuItem> kPalkAruandedItems = {
    // --- reports ---
    {M::FirManu,
     QStringLiteral("miAruanded"),
     {},
     QStringLiteral("Isiku puhkuse seis"),
     QStringLiteral("Isikupuhkuseseistest1"),
     [](TfmMainPalk& m) { IsikuPuhkuseSeis(m, false); }},
    {M::FirManu,
     QStringLiteral("miAruanded"),
     {},
     QStringLiteral("Keskmise töötasu aruanne"),
     QStringLiteral("mnuKeskmiseTooTasuAru"),
     [](TfmMainPalk& m) { IsikuPuhkuseSeis(m, true); }},
    {M::FirManu,
     QStringLiteral("miAruanded"),
     {},
     QStringLiteral("Isiku tööaeg kokku"),
     QStringLiteral("Isikutaegkokku1"),
     [](TfmMainPalk& m) { m.Isikutaegkokku1Click(); }},
    {M::FirManu,
     QStringLiteral("miAruanded"),
     {},
     QStringLiteral("Arvestatud tasude koond"),
     QStringLiteral("Arvestatudtasudekoond1"),
     [](TfmMainPalk& m) { ArvestatudTasudeKoond(m); }},
    {M::FirManu,
     QStringLiteral("miAruanded"),
     {},
     QStringLiteral("Väljamakstud tasude koond"),
     QStringLiteral("Vljamakstudtasudekoond1"),
     [](TfmMainPalk& m) { MakstudTasudeKoond(m); }},
    {M::FirManu,
     QStringLiteral("miAruanded"),
     {},
     QStringLiteral("Netost bruto kalkulaator"),
     QStringLiteral("miNetostBrutoEE2018"),
     [](TfmMainPalk& m) { NetostBrutoKalkulaator(m); }},
};

} // namespace zq::payroll
