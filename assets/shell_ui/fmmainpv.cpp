/*
 * Builds the fixed-assets main window, swaps its menu between the company and no-company sets, and
 * drops the approval-round window when the company closes or the window is destroyed.
 */
#include "assets/shell_ui/fmmainpv.h"

#include "assets/card_ui/pv_kaardi_manused.h"
#include "assets/shell_ui/fmmainpv_teenused.h"
#include "ui/attachments/fmmenetlusringid.h"

namespace zq::assets {

// The window's services outlive the actions that call them.
struct TfmMainPV::ManusTegevused {
    explicit ManusTegevused(TPvKaardiTeenused* teenused)
        : tegevused(teenused) {}
    TPvKaardiManused tegevused;
};

// m_teenused is declared before m_manusTegevused, so it is built first and destroyed last.
// startWindow() waits for the constructor body, where the members exist and virtual calls reach
// this class's overrides.
TfmMainPV::TfmMainPV(const Services& services, zq::shell::TCompanyModules* companyModules, QWidget* owner)
    : TProgramMainWindow(QStringLiteral("fmMainPV"), {{100, 0}, {200, 1}, {50, 0}},
                         {QStringLiteral("miPohivarad")}, companyModules, owner)
    , m_services(services)
    , m_teenused(std::make_unique<Teenused>(*this))
    , m_manusTegevused(std::make_unique<ManusTegevused>(KaardiTeenused())) {
    startWindow();
}

TfmMainPV::~TfmMainPV() {
    m_fmMenetlusRingid.reset();
}

zq::ui::TPvAttdActions* TfmMainPV::manusTegevused() {
    return &m_manusTegevused->tegevused;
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
