/*
 * Sets up the payroll main window on top of the shared program window and switches between its two
 * menu sets, keeping the current one for currentMenu().
 */
#include "payroll/shell_ui/fmmainpalk.h"

namespace zq::payroll {

TfmMainPalk::TfmMainPalk(const Services& services, zq::shell::TCompanyModules* companyModules, QWidget* owner,
                         TPalkDokumendiAknad* dokumendiAknad)
    : TProgramMainWindow(QStringLiteral("fmMainPalk"), {{100, 0}, {200, 1}},
                         {QStringLiteral("miIsikud"), QStringLiteral("miTooprotsess")}, companyModules, owner)
    , m_services(services)
    , m_dokumendiAknad(dokumendiAknad) {
    // Set again in companyShown(), so choices made in one company do not carry over.
    PerioodiParams.SetDefaults();
    AruandeParams.SetDefaults();
    startWindow();
}

void TfmMainPalk::showMainMenu(bool company) {
    m_menu = company ? TPalkMenu::FirManu : TPalkMenu::AlgMenu;
    showTableMenu(*this, m_menu, palkMenuTops(), palkMenuItems());
}

} // namespace zq::payroll
