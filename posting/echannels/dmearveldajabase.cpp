/*
 * Keeps the e-invoice channels of the program, at most one per kind, and remembers which one is
 * selected. SelectChannel gets a channel from ensureChannel, which on first use gathers the
 * settings for the kind, lets the factory build the channel and keeps it. Kind 4 is the state
 * service; 5 and 6 are two accounts with one operator, told apart by a suffix on the setting
 * names. Values passed by a caller win over the stored settings. The provider codes are held here
 * as well, and they decide which kinds count as configured.
 */
#include "posting/echannels/dmearveldajabase.h"

#include "core/db/database.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "posting/echannels/earveldajacert.h"

namespace zq::echannels {

using zq::util::EZQError;

// Works without mainData too: there is then no central transaction, and stored settings read as
// empty. The services are stored before SelectChannel runs because it needs the factory. A kind of
// 0 selects nothing, and a selection that fails here is not reported.
TdmEArveldajaBase::TdmEArveldajaBase(zq::maindata::TdmMainData* mainData, TEArveRegistryServices services,
                                     int kind, const QString& providerCode, const QString& url,
                                     const QByteArray* certStream, const QString& userId,
                                     const QString& password)
    : MainData(mainData)
    , m_services(std::move(services)) {
    if (MainData)
        SetDatabases(MainData->dbMainData);
    if (kind > 0)
        SelectChannel(kind, providerCode, url, certStream, userId, password);
}

TdmEArveldajaBase::~TdmEArveldajaBase() = default;

// Replaces the transaction, so a reference taken from trFinMain() before this call must not be
// used after it.
void TdmEArveldajaBase::SetDatabases(zq::db::Database& central) {
    m_trFinMain =
        std::make_unique<zq::db::Transaction>(central, zq::db::TransactionOptions::readCommittedNoWait());
}

zq::db::Transaction& TdmEArveldajaBase::trFinMain() {
    if (!m_trFinMain)
        throw EZQError(QStringLiteral("E-arvete kanalid: keskandmebaas on ühendamata"));
    return *m_trFinMain;
}

// Trimmed, so a setting of blanks alone counts as not set in the isEmpty() tests of the callers.
QString TdmEArveldajaBase::setting(const char* name) const {
    return MainData ? MainData->settings().GetYldParamStr(QLatin1String(name)).trimmed() : QString();
}

// An empty setting is returned without being passed to openSecret. When there is no program
// object, the text comes back as it is stored.
QString TdmEArveldajaBase::secretSetting(const QString& name) const {
    if (!MainData)
        return {};
    const QString stored = MainData->settings().GetYldParamStr(name).trimmed();
    return m_services.program && !stored.isEmpty() ? m_services.program->openSecret(stored) : stored;
}

// The password is handed over in its stored form together with the function that opens it. The
// lambda captures the program pointer rather than this.
StateServiceCertificate TdmEArveldajaBase::storedCertificate() const {
    if (!MainData)
        return {};
    TEArveRegistryProgram* program = m_services.program;
    const SecretUnprotect open = [program](const QString& stored) {
        return program ? program->openSecret(stored) : stored;
    };
    return OpenStateServiceCertificate(
        MainData->settings().GetYldParamBlob(E_ARVELDAJA_CERT),
        MainData->settings().GetYldParamStr(E_ARVELDAJA_CERT_PASSWORD).trimmed(), open);
}

TEArveChannelSettings TdmEArveldajaBase::stateSettings(QString providerCode, QString url,
                                                       const QByteArray* certStream) {
    TEArveChannelSettings s;
    s.kind = 4;
    s.providerCode = providerCode.isEmpty() ? setting("E_ARVELDAJA_PROVIDER_CODE") : providerCode;
    s.url = url.isEmpty() ? setting("E_ARVELDAJA_URL") : url;
    // The key opens only with the stored certificate and its optional
    // protected password; no certificate file of the program folder is
    // offered, so no key lies readable beside the program.
    StateServiceCertificate cert = storedCertificate();
    // A stream from the caller replaces only the container; the password is the one of the stored
    // certificate in both cases.
    s.certStream = certStream ? std::optional<QByteArray>(*certStream) : std::move(cert.container);
    s.certPassword = cert.password;
    return s;
}

// All four values are required, and one missing gives no settings at all. For kind 6 the provider
// code, user id and token come from the settings ending in "_2", while the URL is shared by both
// kinds.
std::optional<TEArveChannelSettings> TdmEArveldajaBase::billberrySettings(int kind, QString providerCode,
                                                                          QString url, QString userId,
                                                                          QString password) {
    const QString suffix = kind == 6 ? QStringLiteral("_2") : QString();
    TEArveChannelSettings s;
    s.kind = kind;
    s.providerCode = providerCode.isEmpty()
                         ? (MainData ? MainData->settings()
                                           .GetYldParamStr(QStringLiteral("BILLBERRY_PROVIDER_CODE") + suffix)
                                           .trimmed()
                                     : QString())
                         : providerCode;
    s.url = url.isEmpty() ? setting("BILLBERRY_URL") : url;
    s.userId = userId.isEmpty()
                   ? (MainData ? MainData->settings()
                                     .GetYldParamStr(QStringLiteral("BILLBERRY_AUTH_ID") + suffix)
                                     .trimmed()
                               : QString())
                   : userId;
    s.password =
        password.isEmpty() ? secretSetting(QStringLiteral("BILLBERRY_AUTH_TOKEN") + suffix) : password;
    if (s.providerCode.isEmpty() || s.url.isEmpty() || s.userId.isEmpty() || s.password.isEmpty())
        return std::nullopt;
    return s;
}

// Gives the channel of the kind, made on first use, or null when the kind is unknown, a required
// setting is empty or the factory makes none. A null result is not remembered, so a later call
// tries again with the settings of that moment.
TdmEArveExchangeBase* TdmEArveldajaBase::ensureChannel(int kind, const QString& providerCode,
                                                       const QString& url, const QByteArray* certStream,
                                                       const QString& userId, const QString& password) {
    // Once a kind has its channel, the other arguments have no effect: a second call for kind 5
    // with another URL returns the channel made with the first one.
    if (const auto it = m_channels.find(kind); it != m_channels.end())
        return it->second.get();
    std::optional<TEArveChannelSettings> settings;
    if (kind == 4) {
        settings = stateSettings(providerCode, url, certStream);
        if (settings->providerCode.isEmpty() || settings->url.isEmpty())
            return nullptr;
        // A state code that is already held stays, whereas kinds 5 and 6 below take over the code
        // just used.
        if (StateProviderCode.isEmpty())
            StateProviderCode = settings->providerCode;
    } else if (kind == 5 || kind == 6) {
        settings = billberrySettings(kind, providerCode, url, userId, password);
        if (!settings)
            return nullptr;
        if (certStream)
            settings->certStream = *certStream;
        (kind == 5 ? BillberryProviderCode : BillberryProviderCode2) = settings->providerCode;
    } else {
        return nullptr;
    }
    std::unique_ptr<TdmEArveExchangeBase> made =
        m_services.factory ? m_services.factory->Create(*settings) : nullptr;
    if (!made)
        return nullptr;
    // The pointer is taken before the move empties made. The map owns the channel, so callers must
    // not delete it.
    TdmEArveExchangeBase* channel = made.get();
    m_channels[kind] = std::move(made);
    return channel;
}

// On failure the earlier selection stays in force. Channel and ActiveKind change together, so the
// kind always belongs to the selected channel.
bool TdmEArveldajaBase::SelectChannel(int kind, const QString& providerCode, const QString& url,
                                      const QByteArray* certStream, const QString& userId,
                                      const QString& password) {
    TdmEArveExchangeBase* channel = ensureChannel(kind, providerCode, url, certStream, userId, password);
    if (!channel)
        return false;
    Channel = channel;
    ActiveKind = kind;
    return true;
}

QString TdmEArveldajaBase::GetOurProviderCode() const {
    if (!Channel)
        throw EZQError(QStringLiteral("Unexpected GetOurProviderCode call"));
    return Channel->OurProviderCode;
}

// Reads the codes once unless reload is set. A reload overwrites codes that ensureChannel has put
// there but does not touch channels already made. Without MainData the codes stay as they are and
// still count as loaded.
void TdmEArveldajaBase::LoadProviderCodes(bool reload) {
    if (ProviderCodesLoaded && !reload)
        return;
    if (MainData) {
        StateProviderCode = setting("E_ARVELDAJA_PROVIDER_CODE");
        BillberryProviderCode = setting("BILLBERRY_PROVIDER_CODE");
        BillberryProviderCode2 = setting("BILLBERRY_PROVIDER_CODE_2");
    }
    ProviderCodesLoaded = true;
}

// Looks only at the codes held in memory and does not load them, so LoadProviderCodes or the
// making of a channel has to come first. A true answer covers the code alone: ensureChannel can
// still give null, for instance when the URL is empty.
bool TdmEArveldajaBase::IsChannelConfigured(int kind) const {
    switch (kind) {
    case 4:
        return !StateProviderCode.isEmpty();
    case 5:
        return !BillberryProviderCode.isEmpty();
    case 6:
        return !BillberryProviderCode2.isEmpty();
    default:
        return false;
    }
}

// A blank code stands for the company's own registration number. Without MainData it stays empty.
QString TdmEArveldajaBase::NormRegCode(const QString& registryCode) const {
    const QString code = registryCode.trimmed();
    if (!code.isEmpty() || !MainData)
        return code;
    return MainData->GetFirRegNr().trimmed();
}

// The first kind with a code wins, in the order 4, 5, 6. With no state code and both operator
// codes set the answer is 5; with none set it is 0, which is no channel.
int TdmEArveldajaBase::GetDefaultChannel() {
    LoadProviderCodes();
    if (!StateProviderCode.isEmpty())
        return 4;
    if (!BillberryProviderCode.isEmpty())
        return 5;
    if (!BillberryProviderCode2.isEmpty())
        return 6;
    return 0;
}

// An empty code means the selected channel's own, so this raises if the code is empty and no
// channel has been selected.
QString TdmEArveldajaBase::providerOf(const QString& providerCode) const {
    return providerCode.isEmpty() ? GetOurProviderCode() : providerCode;
}

int TdmEArveldajaBase::GetLogAction() const {
    return zq::einvoice::GetLogAction(ActiveKind);
}

// Only a negative kind stands for the selected channel; 0 is passed on as a kind of its own.
QString TdmEArveldajaBase::GetChannelName(int kind) const {
    return zq::einvoice::GetChannelName(kind < 0 ? ActiveKind : kind);
}

int TdmEArveldajaBase::ChooseSendChannel() {
    return GetCompanyChannel(QString(), true, true);
}

// The destination alone decides; the real provider is fetched with it but not looked at.
bool TdmEArveldajaBase::HasReceiverMailbox(const QString& regNr) {
    QString real, destination;
    GetReceiverProviders(regNr, real, destination);
    return !destination.isEmpty();
}

zq::einvoice::EInvoiceChannelResult
TdmEArveldajaBase::SendInvoiceByKind(int kind, const zq::einvoice::IXMLE_Invoice& document,
                                     const QByteArray& pdf, const QString& pdfName) {
    zq::einvoice::EInvoiceChannelResult r;
    r.ok = SendInvoiceVia(kind, document, pdf, pdfName, r.errorText, r.retryLater, nullptr, false, QString(),
                          QString(), &r.errorDetail);
    // A successful result carries no error texts, even if SendInvoiceVia wrote some on the way;
    // retryLater is left as it was set.
    if (r.ok) {
        r.errorText.clear();
        r.errorDetail.clear();
    }
    return r;
}

} // namespace zq::echannels
