#include "posting/echannels_setup/earve_channels.h"

#include "core/maindata/maindata.h"
#include "core/maindata/signature.h"
#include "core/maindata/updater_package.h"
#include "core/util/automation.h"
#include "core/util/edisecret.h"
#include "core/util/error.h"
#include "core/util/inifile.h"
#include "posting/echannels_operators/operatorsecrets.h"
#include "posting/echannels_state/dmearveldaja.h"

namespace zq::echannels {

namespace {

// The e-invoice centre of the sending: each batch gets its own client, made
// from the open company's settings with its key opened by the installation's
// protector, and freed after its one request. The key and address the
// sending passes are the same settings in their stored form; the client
// reads them itself so that the key goes out opened.
class TProgramEInvoiceCentre : public zq::einvoice::EInvoiceCentre {
public:
    TProgramEInvoiceCentre(zq::maindata::TdmMainData& mainData, zq::util::TEdiSecretProtector protector,
                           zq::echannels::TEakErpPendingPdfs& pending, QString caFile)
        : m_mainData(mainData)
        , m_protector(std::move(protector))
        , m_pending(pending)
        , m_caFile(std::move(caFile)) {}

    zq::einvoice::EInvoiceCentreResponse EInvoice(const QString&, const QString&, bool,
                                                  const zq::einvoice::IXMLE_Invoice& document) override {
        const std::unique_ptr<zq::echannels::TdmEAK_ERP> client =
            zq::echannels::CreateEakErpClient(m_mainData, m_protector, &m_pending);
        if (!client) {
            m_pending.ClearPdfAttachments();
            throw zq::util::EZQError(
                QStringLiteral("E-Arvekeskuse ERP liidese võti või aadress on seadistamata"));
        }
        client->CaFile = m_caFile;
        // A refusal (ErrorCode not 0) raises with the service's message.
        client->EInvoice(document);
        return {};
    }

private:
    zq::maindata::TdmMainData& m_mainData;
    zq::util::TEdiSecretProtector m_protector;
    zq::echannels::TEakErpPendingPdfs& m_pending;
    QString m_caFile;
};

zq::echannels::InvoiceServiceSettings stateServiceSettings(zq::maindata::TdmMainData& mainData) {
    zq::echannels::InvoiceServiceSettings s;
    s.producerNamespace =
        mainData.settings().GetYldParamStr(zq::echannels::E_ARVELDAJA_SOAP_NAMESPACE).trimmed();
    s.qualifiedFields =
        mainData.settings().GetYldParamStr(zq::echannels::E_ARVELDAJA_SOAP_QUALIFIED).trimmed() == u'1';
    s.defaultEndpoint = mainData.settings().GetYldParamStr(zq::echannels::E_ARVELDAJA_DEFAULT_URL).trimmed();
    return s;
}

} // namespace

TEArveChannels::~TEArveChannels() {
    dmEArveldajaBase.reset();
    secrets.reset();
    centre.reset();
    pendingPdfs.reset();
}

void registerEArveChannelKinds(zq::echannels::TEArveChannelFactory& factory,
                               zq::maindata::TdmMainData& mainData, const QString& trustedCaFile) {
    zq::echannels::RegisterStateServiceChannel(factory, stateServiceSettings(mainData),
                                               zq::util::HttpTrust{trustedCaFile});
    zq::echannels::RegisterBillberryChannels(factory, trustedCaFile);
}

namespace {

// The registry's secrets opened with the installation's key.
class ProtectedSecrets final : public zq::echannels::TEArveRegistryProgram {
public:
    explicit ProtectedSecrets(const zq::util::TEdiSecretProtector& protector)
        : m_protector(protector) {}
    QString openSecret(const QString& stored) override { return m_protector.Unprotect(stored); }

private:
    const zq::util::TEdiSecretProtector m_protector;
};

} // namespace

std::unique_ptr<TEArveChannels> makeEArveChannels(zq::maindata::TdmMainData& mainData,
                                                  const QString& iniFileName, const QString& trustedCaFile) {
    auto made = std::make_unique<TEArveChannels>();
    registerEArveChannelKinds(made->factory, mainData, trustedCaFile);
    const zq::util::TEdiSecretProtector protector = zq::util::TEdiSecretProtector::forIniFile(iniFileName);
    made->pendingPdfs = std::make_unique<zq::echannels::TEakErpPendingPdfs>();
    made->centre =
        std::make_unique<TProgramEInvoiceCentre>(mainData, protector, *made->pendingPdfs, trustedCaFile);
    zq::echannels::TEArveRegistryServices services;
    services.factory = &made->factory;
    services.centre = made->centre.get();
    made->secrets = std::make_unique<ProtectedSecrets>(protector);
    services.program = made->secrets.get();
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

} // namespace zq::echannels
