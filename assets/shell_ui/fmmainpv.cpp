#include "assets/shell_ui/fmmainpv.h"

#include "ui/attachments/fmmenetlusringid.h"

namespace zq::assets {

TfmMainPV::TfmMainPV(const Services& services, zq::shell::TCompanyModules* companyModules, QWidget* owner)
    : TProgramMainWindow(QStringLiteral("fmMainPV"), {{100, 0}, {200, 1}, {50, 0}},
                         {QStringLiteral("miPohivarad")}, companyModules, owner)
    , m_services(services) {
    startWindow();
}

TfmMainPV::~TfmMainPV() {
    m_fmMenetlusRingid.reset();
}

void TfmMainPV::showMainMenu(bool company) {
    m_menu = company ? TPvMenu::FirManu : TPvMenu::AlgMenu;
    showTableMenu(*this, m_menu, pvMenuTops(), pvMenuItems());
}

void TfmMainPV::companyClosing() {
    // Its store lives on the company that closes.
    m_fmMenetlusRingid.reset();
}

} // namespace zq::assets
