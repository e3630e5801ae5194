#include "warehouse/shell/varuna_ldok_windows.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ui/framework/window_services.h"
#include "warehouse/shell/fmmainladu.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs/dokdescsets.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

namespace zq::warehouse {

using zq::stockdocs::TfmLDokMDI;

TVarunaLDokWindows::TVarunaLDokWindows(zq::ui::TWindowServices& services,
                                       zq::ledger::TdmZQMainData& dmZQMainData,
                                       zq::lookup::TdmOtsija& dmOtsija, TfmMainLadu& mainWindow)
    : m_services(services)
    , m_dmZQMainData(dmZQMainData)
    , m_dmOtsija(dmOtsija)
    , m_main(mainWindow) {}

TVarunaLDokWindows::~TVarunaLDokWindows() = default;

zq::stockdocs::TLDokWindowServices& TVarunaLDokWindows::servicesForCompany() {
    zq::stockdocs::TDokDescSets* sets = m_main.DokTypes();
    if (!sets)
        throw zq::util::EZQError(zq::util::_("Firma pole avatud: laodokumenti ei saa avada"));
    if (!m_windowServices || m_madeFor != sets) {
        m_windowServices.reset(
            new zq::stockdocs::TLDokWindowServices{m_services, m_dmZQMainData, m_dmOtsija, *sets});
        m_windowServices->dmLaduMainData = m_services.dmLaduMainData;
        TfmMainLadu* main = &m_main;
        m_windowServices->OpenLDok = [main](int headId) {
            return qobject_cast<TfmLDokMDI*>(main->OpenLDok(headId));
        };
        m_madeFor = sets;
    }
    return *m_windowServices;
}

QWidget* TVarunaLDokWindows::CreateLDokWindow(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine,
                                              zq::stockdocs::LDokFullDesc& desc) {
    return new TfmLDokMDI(servicesForCompany(), nullptr,
                          std::shared_ptr<zq::stockdocs::TdmLDokDesktop>(std::move(engine)), desc);
}

zq::stockdocs::TdmLDokDesktop* TVarunaLDokWindows::DesktopOf(QWidget* window) const {
    auto* w = qobject_cast<TfmLDokMDI*>(window);
    return w ? w->Desktop() : nullptr;
}

void TVarunaLDokWindows::UpdateControls(QWidget* window) {
    if (auto* w = qobject_cast<TfmLDokMDI*>(window))
        w->UpdateControls();
}

} // namespace zq::warehouse
