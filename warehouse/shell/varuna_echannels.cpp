#include "warehouse/shell/varuna_echannels.h"

#include "core/maindata/maindata.h"
#include "core/maindata/signature.h"
#include "core/maindata/updater_package.h"
#include "core/util/automation.h"
#include "core/util/inifile.h"
#include "warehouse/edoc/edisecret.h"

namespace zq::warehouse {

void registerEArveChannelKinds(zq::echannels::TEArveChannelFactory& factory) {
    // Each operator library adds its kinds here when it joins the program;
    // a kind without a creator is reported as not set up when a company
    // would send through it.
    (void)factory;
}

std::unique_ptr<TVarunaEChannels> makeVarunaEChannels(zq::maindata::TdmMainData& mainData,
                                                      const QString& iniFileName) {
    auto made = std::make_unique<TVarunaEChannels>();
    registerEArveChannelKinds(made->factory);
    zq::echannels::TEArveRegistryServices services;
    services.factory = &made->factory;
    services.centre = made->centre.get();
    const zq::edoc::TEdiSecretProtector protector = zq::edoc::TEdiSecretProtector::forIniFile(iniFileName);
    services.openSecret = [protector](const QString& stored) { return protector.Unprotect(stored); };
    made->dmEArveldajaBase =
        std::make_unique<zq::echannels::TdmEArveldajaBase>(&mainData, std::move(services));
    return made;
}

void installProviderFolder(const QString& programDir, const QString& iniFileName) {
    const zq::util::TUTF8IniFile ini(iniFileName);
    const QByteArray key = zq::maindata::readUpdateSettings(ini, programDir).publicKeyPem;
    zq::util::TAutomationRegistry::Instance().setProviderFolder(
        programDir, zq::maindata::signedAutomationProviderVerifier(key));
}

} // namespace zq::warehouse
