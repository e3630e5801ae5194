#pragma once

#include "core/util/automation.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace zq::edoc {

class TEdiKontoData;

// The programmatic identifier of the EDI operator's client module.
inline const QString kTelemaProgId = QStringLiteral("TelemaClient.ITelemaChannel");

// The EDI operator's client module, created through the automation-object
// registry and called by member name. It holds the account's values in clear
// (memory only) and hands them only to the module. Every operation on a
// client that is not initialised answers false (0, or the texts below)
// without calling the module.
class TdmTelemaClient {
public:
    // certStream: the stored certificate's bytes, used when certPath is empty.
    TdmTelemaClient(QString certPath, QString certPw, QString ediUrl, QString userId, QString password,
                    const QByteArray* certStream);
    ~TdmTelemaClient();
    TdmTelemaClient(const TdmTelemaClient&) = delete;
    TdmTelemaClient& operator=(const TdmTelemaClient&) = delete;

    bool Init();
    bool IsInitialized() const;
    QString GetInitializationErrors() const;
    void ReleaseChannel();
    int GetResultStatus() const;
    int GetErrorCode() const;
    QString GetErrorMessage() const;
    bool IsDocumentRejected() const;

    bool GetDocuments(const QString& filter, int* count = nullptr);
    bool GetDocument(int index, QString& transferId, QString& docType, QString& xmlText, QString& fileName);
    bool MarkDocumentReceived(const QString& transferId);
    bool RejectDocument(const QString& transferId, const QString& reason, const QString& notifyAddress,
                        const QString& senderAddress, const QString& host, const QString& port);
    bool SendDocument(const QString& xmlText, const QString& second);

    // Whether the certificate bytes were read (from the stream or the file).
    bool HasCertificateBytes() const { return m_certBytes.isValid(); }
    const QString& CertificatePath() const { return m_certPath; }

private:
    QString m_certPath, m_certPw, m_ediUrl, m_userId, m_password;
    QVariant m_certBytes; // null, or the whole certificate as QByteArray
    zq::util::TAutomationObject m_channel, m_lastResult, m_currentDocument;
};

// The window that edits the operator's account: true when the user saved.
class TEdiKontoAken {
public:
    virtual ~TEdiKontoAken() = default;
    virtual bool editWindow(TEdiKontoData& konto) = 0;
};

// The program-wide EDI client of the open company (`dmTelemaClient`), made
// from its account (channel 10) when the account is complete, and the
// account's editing. One per program, owned by its start-up.
class TTelemaClientBinding {
public:
    // programDir: where a certificate file name is looked up. The account
    // window is the windows layer's (null: the account is not edited).
    TTelemaClientBinding(TEdiKontoData& konto, std::function<QString()> firKood, QString programDir,
                         TEdiKontoAken* kontoAken = nullptr);
    ~TTelemaClientBinding();

    bool InitTelemaClient();
    // True when the module is ready; otherwise the message goes to error,
    // or is raised when no output is given.
    bool PrepareTelemaClient(QString* error = nullptr);
    bool EditTelemaKonto();

    TdmTelemaClient* dmTelemaClient() const { return m_client.get(); }

private:
    TEdiKontoData& m_konto;
    TEdiKontoAken* m_kontoAken;
    std::function<QString()> m_firKood;
    QString m_programDir;
    std::unique_ptr<TdmTelemaClient> m_client;
    QString m_cachedKood;
    bool m_cacheValid = false;
};

} // namespace zq::edoc
