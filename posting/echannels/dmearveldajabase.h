#pragma once

#include "core/db/transaction.h"
#include "posting/echannels/dmearveexchangebase.h"
#include "posting/echannels/earvechannelfactory.h"
#include "posting/echannels/earveldajacert.h"
#include "posting/einvoice/earvekanalid.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace zq::db {
class Database;
}
namespace zq::maindata {
class TdmMainData;
}

// The one place that knows the e-invoice operators a company can use: it
// decides through which operator channel a company exchanges e-invoices,
// creates the channels from the stored settings (through the factory the
// program's start-up filled), keeps the company's contracts with the
// operators, sends one e-invoice with its checks, contract creation and one
// retry, and reads the company's received e-invoices from the central
// received-invoice table.
//
// Channel kinds: 3 the e-invoice centre (never created here), 4 the state
// e-invoicing service, 5 and 6 the first and second REST operator account.
namespace zq::echannels {

// The program's side of the registry; by default the secrets are taken as
// stored and a wait sleeps on the main thread.
class TEArveRegistryProgram {
public:
    virtual ~TEArveRegistryProgram() = default;
    // Opens a secret kept in the protected form of the installation (a value
    // stored earlier in clear comes back as it is).
    virtual QString openSecret(const QString& stored) { return stored; }
    // The wait before a send is retried.
    virtual void wait(int milliseconds);
};

// What the registry takes from the program beside the main data module.
struct TEArveRegistryServices {
    // The concrete channels; none: no channel can be created.
    const TEArveChannelFactory* factory = nullptr;
    // None: the defaults of TEArveRegistryProgram. It outlives the registry.
    TEArveRegistryProgram* program = nullptr;
    // The e-invoice centre's client the sending uses; none in a program
    // without it.
    zq::einvoice::EInvoiceCentre* centre = nullptr;
};

// The state of a company's contract with one operator account, worked out
// from its row each time.
enum class TEArveContractState {
    OlderReceiving = -3, // receiving contract 168 hours old or more
    Terminated = -2,
    None = -1,
    NewReceiving = 0, // receiving contract younger than 168 hours
    SendingOnly = 1,
};

// The exact time after which received invoices are read, for a bookmark
// of FetchReceivedInvoices: an ISO bookmark (yyyy-MM-ddTHH:mm:ss[.ffff]) as
// it is; one of the former form (a date-time text of the locale, whole
// seconds, read from a second later) as the last 1/10000 s of its second;
// empty for an empty bookmark. Raises EZQError for a text of neither form.
QString ReceivedInvoicesAfter(const QString& bookmark);

class TdmEArveldajaBase : public zq::einvoice::EInvoiceChannels {
public:
    // With a kind above 0 that channel is selected with the given values
    // (empty ones read from the settings). mainData may be null: then no
    // setting and no database is read.
    TdmEArveldajaBase(zq::maindata::TdmMainData* mainData, TEArveRegistryServices services, int kind = 0,
                      const QString& providerCode = {}, const QString& url = {},
                      const QByteArray* certStream = nullptr, const QString& userId = {},
                      const QString& password = {});
    ~TdmEArveldajaBase() override;
    TdmEArveldajaBase(const TdmEArveldajaBase&) = delete;
    TdmEArveldajaBase& operator=(const TdmEArveldajaBase&) = delete;

    // The central database the registry's tables are read from.
    virtual void SetDatabases(zq::db::Database& central);

    // Makes the channel of the kind active, creating it on its first
    // selection; empty values are read from the settings. False (the active
    // channel unchanged) for incomplete settings, an unknown kind or a kind
    // this program has no channel for.
    bool SelectChannel(int kind, const QString& providerCode = {}, const QString& url = {},
                       const QByteArray* certStream = nullptr, const QString& userId = {},
                       const QString& password = {});
    TdmEArveExchangeBase* GetChannel() const { return Channel; }
    // Raises "Unexpected GetOurProviderCode call" without an active channel.
    QString GetOurProviderCode() const;
    void LoadProviderCodes(bool reload = false);
    bool IsChannelConfigured(int kind) const;
    // Trimmed; empty gives the open company's registry code.
    QString NormRegCode(const QString& registryCode) const;
    int GetDefaultChannel();
    // The kind through which the company receives; ourClient tells that it
    // holds its mailbox at our state provider.
    int FindReceiverChannel(const QString& registryCode, bool& ourClient, bool acceptOld);
    // The company's sending channel; with select it is made active, and the
    // answer is 0 when no channel became active, or another kind is active
    // and acceptAnother is false.
    int GetCompanyChannel(const QString& registryCode, bool select, bool acceptAnother);
    // kind negative: the active kind; providerCode empty: the active
    // channel's.
    bool IsBillberryReceiver(const QString& registryCode, bool& receivesHere, int kind,
                             const QString& providerCode);
    // False when the receiver table has no row of the code.
    bool GetReceiverProviders(const QString& registryCode, QString& realProvider,
                              QString& destinationProvider);
    TEArveContractState GetContractState(const QString& registryCode, bool& sendingOnly, QDateTime& createdAt,
                                         QDateTime& terminatedAt, int kind, const QString& providerCode);
    // Through the active channel; the contract row is kept only when the
    // operator accepted.
    bool CreateContract(const QString& registryCode, bool sending, bool receiving, bool& active);
    bool TerminateContract(const QString& registryCode);

    // One send through the channel of the kind (-1, or 0 without an active
    // channel: the company's channel); never raises. messageWithCode and
    // receiverFound may be null.
    bool SendInvoiceVia(int kind, const zq::einvoice::IXMLE_Invoice& invoice, const QByteArray& pdf,
                        const QString& pdfFileName, QString& message, bool& connectionFailed,
                        bool* receiverFound, bool checkSender, const QString& expectedSender,
                        const QString& receiverProvider, QString* messageWithCode);
    // The same through the active channel.
    bool SendInvoice(const zq::einvoice::IXMLE_Invoice& invoice, const QByteArray& pdf,
                     const QString& pdfFileName, QString& message, bool& connectionFailed,
                     bool* receiverFound, bool checkSender, const QString& expectedSender,
                     const QString& receiverProvider, QString* messageWithCode);

    int GetLogAction() const;
    // kind negative: the active kind.
    QString GetChannelName(int kind = -1) const;
    static int GetOperatorTypeId(int kind) { return kind == 6 ? 5 : kind; }

    // The company's received e-invoices of the central table after the
    // bookmark since (empty: all). The bookmark is the exact time of the
    // newest row read (ISO 8601 to 1/10000 s) and moves only when rows were
    // read; a bookmark of the former form (a date-time text of the locale)
    // is read once and replaced. True when the list holds any item.
    bool FetchReceivedInvoices(const QString& registryCode, QString& since, TMyInvoiceList& invoices);

    // --- the sending's view (zq::einvoice::EInvoiceChannels) ---------------
    int ChooseSendChannel() override;
    bool HasReceiverMailbox(const QString& regNr) override;
    zq::einvoice::EInvoiceChannelResult SendInvoiceByKind(int kind,
                                                          const zq::einvoice::IXMLE_Invoice& document,
                                                          const QByteArray& pdf,
                                                          const QString& pdfName) override;
    int ActiveChannel() const override { return ActiveKind; }
    zq::einvoice::EInvoiceCentre* InvoiceCentre() override { return m_services.centre; }

    zq::maindata::TdmMainData* MainData = nullptr;
    int ActiveKind = 0;
    TdmEArveExchangeBase* Channel = nullptr;
    bool ProviderCodesLoaded = false;
    QString StateProviderCode;
    QString BillberryProviderCode;
    QString BillberryProviderCode2;

private:
    TdmEArveExchangeBase* ensureChannel(int kind, const QString& providerCode, const QString& url,
                                        const QByteArray* certStream, const QString& userId,
                                        const QString& password);
    TEArveChannelSettings stateSettings(QString providerCode, QString url, const QByteArray* certStream);
    std::optional<TEArveChannelSettings> billberrySettings(int kind, QString providerCode, QString url,
                                                           QString userId, QString password);
    QString setting(const char* name) const;
    QString secretSetting(const QString& name) const;
    // The certificate and its password as the settings hold them, opened.
    StateServiceCertificate storedCertificate() const;
    QString providerOf(const QString& providerCode) const;
    bool sendAttempts(const zq::einvoice::IXMLE_Invoice& invoice, const QByteArray& pdf,
                      const QString& pdfFileName, const QString& sender, const QString& provider,
                      QString& message, bool& connectionFailed, QString* messageWithCode);
    bool channelFailure(QString& message, bool& connectionFailed, QString* messageWithCode);
    void keepContract(const QString& registryCode, bool receiving, bool active);
    zq::db::Transaction& trFinMain();

    TEArveRegistryServices m_services;
    std::unique_ptr<zq::db::Transaction> m_trFinMain;
    // The channels made so far, one per kind, for the registry's life.
    std::map<int, std::unique_ptr<TdmEArveExchangeBase>> m_channels;
};

} // namespace zq::echannels
