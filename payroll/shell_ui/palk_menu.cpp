/*
 * Supplies the payroll window's menus as two constant tables, the top menus and the commands below
 * them. A command refers to its top by menu and name, such as FirManu with "miIsikud", so renaming
 * a top means changing its commands too.
 */
#include "payroll/shell_ui/palk_menu.h"
#include "payroll/shell_ui/palk_menu_tops.h"

namespace zq::payroll {

namespace {
using M = TPalkMenu;
} // namespace

const QList<TPalkMenuTop>& palkMenuTops() {
    static const QList<TPalkMenuTop> tops = {
        {M::AlgMenu, QStringLiteral("miAlgSysteem"), QStringLiteral("Süsteem")},
        {M::FirManu, QStringLiteral("miSysteem"), QStringLiteral("&Süsteem")},
        {M::FirManu, QStringLiteral("miDokument"), QStringLiteral("&Dokument"), true},
        {M::FirManu, QStringLiteral("miBaasandmed"), QStringLiteral("Baasa&ndmed")},
        {M::FirManu, QStringLiteral("miIsikud"), QStringLiteral("&Isikud")},
        {M::FirManu, QStringLiteral("miTooprotsess"), QStringLiteral("Tööprotsess")},
        {M::FirManu, QStringLiteral("miAruanded"), QStringLiteral("Aruanded")},
        {M::FirManu, QStringLiteral("miTeabesysteem"), QStringLiteral("Teabesüsteem")},
        {M::FirManu, QStringLiteral("miAknad"), QStringLiteral("Aknad")},
    };
    return tops;
}

const QList<TPalkMenuItem>& palkMenuItems() {
    // Joined at the first call and then kept. The joined tables are globals of other source files
    // with no fixed order of initialisation, so this must not be called while globals are still
    // being set up.
    static const QList<TPalkMenuItem> items = [] {
        QList<TPalkMenuItem> all;
        for (const QList<TPalkMenuItem>* top :
             {&kPalkAlgSysteemItems, &kPalkSysteemItems, &kPalkBaasandmedItems, &kPalkIsikudItems,
              &kPalkTooprotsessItems, &kPalkAruandedItems, &kPalkTeabesysteemItems, &kPalkAknadItems})
            all += *top;
        return all;
    }();
    return items;
}

} // namespace zq::payroll
