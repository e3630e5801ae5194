/*
 * Drives the operator's client module by member name and keeps one client for the open company.
 * TTelemaClientBinding reads the account and builds a TdmTelemaClient when it is complete;
 * PrepareTelemaClient then has it initialise the module. Operations go through m_channel and leave
 * their answer in m_lastResult, which the status and error getters read, so these describe the
 * latest operation. ReleaseChannel drops the channel but not the account values, so the client
 * must be prepared again before its next use.
 */
#include "warehouse/edoc/dmtelemaclient.h"

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/file_names.h"
#include "core/util/translation.h"
#include "warehouse/edoc/edikontodata.h"

#include <QDir>
#include <QFile>

namespace zq::edoc {

using zq::util::_;

using zq::util::EAutomationError;
using zq::util::TAutomationObject;
using zq::util::AutomationCode::ClassNotRegistered;
using zq::util::AutomationCode::ModuleNotFound;

TdmTelemaClient::TdmTelemaClient(QString certPath, QString certPw, QString ediUrl, QString userId,
                                 QString password, const QByteArray* certStream)
    : m_certPath(std::move(certPath))
    , m_certPw(std::move(certPw))
    , m_ediUrl(std::move(ediUrl))
    , m_userId(std::move(userId))
    , m_password(std::move(password)) {
    // The member is tested because certPath has been moved from. The bytes are copied, so the
    // caller's buffer need not outlive the constructor; InitTelemaClient passes the address of a
    // local.
    if (m_certPath.isEmpty() && certStream)
        m_certBytes = *certStream;
}

TdmTelemaClient::~TdmTelemaClient() {
    ReleaseChannel();
}

bool TdmTelemaClient::IsInitialized() const {
    return !m_channel.IsEmpty() && m_channel.Get(QStringLiteral("IsInitialized")).toBool();
}

QString TdmTelemaClient::GetInitializationErrors() const {
    return m_channel.IsEmpty() ? QString() : m_channel.Get(QStringLiteral("InitializationErrors")).toString();
}

// A module that loads but does not initialise gives false and keeps its channel, so
// GetInitializationErrors can still read the reasons. A module that cannot be created raises
// instead.
bool TdmTelemaClient::Init() {
    if (IsInitialized())
        return true;
    try {
        m_channel = zq::util::createAutomationObject(kTelemaProgId);
    } catch (const EAutomationError& e) {
        QString text =
            e.message() + QStringLiteral(" (Error code 0x") + QString::number(e.code(), 16).toUpper() + u')';
        if (e.code() == ClassNotRegistered || e.code() == ModuleNotFound)
            text += QStringLiteral("\n\n") + _("Kas Telema klientmoodul on paigaldatud antud arvutisse?");
        throw EAutomationError(e.code(), text, e.detail());
    }
    // The file is read once: m_certBytes survives ReleaseChannel, so a later Init uses the bytes
    // already held. A changed file is picked up only by a new client.
    if (!m_certBytes.isValid() && !m_certPath.isEmpty()) {
        QFile f(m_certPath);
        if (!f.open(QIODevice::ReadOnly))
            throw zq::util::EZQError(_("Faili '%1' ei saa avada: %2").arg(m_certPath, f.errorString()));
        m_certBytes = f.readAll();
    }
    m_channel.Call(QStringLiteral("InitializeCB"), {m_certBytes, m_certPw, m_ediUrl, m_userId, m_password});
    return IsInitialized();
}

// From here on the status getters give 0 and GetErrorMessage gives "Not initialized", so the
// details of a failed call must be fetched before this.
void TdmTelemaClient::ReleaseChannel() {
    m_currentDocument.Clear();
    m_lastResult.Clear();
    m_channel.Clear();
}

int TdmTelemaClient::GetResultStatus() const {
    return m_lastResult.IsEmpty() ? 0 : m_lastResult.Get(QStringLiteral("ResultStatus")).toInt();
}

int TdmTelemaClient::GetErrorCode() const {
    return m_lastResult.IsEmpty() ? 0 : m_lastResult.Get(QStringLiteral("ErrorCode")).toInt();
}

QString TdmTelemaClient::GetErrorMessage() const {
    if (!m_lastResult.IsEmpty())
        return m_lastResult.Get(QStringLiteral("ErrorMessage")).toString();
    return IsInitialized() ? QString() : QStringLiteral("Not initialized");
}

bool TdmTelemaClient::IsDocumentRejected() const {
    return !m_lastResult.IsEmpty() && m_lastResult.Get(QStringLiteral("DocumentRejected")).toBool();
}

// The result becomes m_lastResult, from which GetDocument fetches entries by index. A status below
// 0 is a failure and leaves count untouched, 0 is success with count 0, and above 0 the count
// comes from the result.
bool TdmTelemaClient::GetDocuments(const QString& filter, int* count) {
    if (!IsInitialized())
        return false;
    m_currentDocument.Clear();
    m_lastResult = TAutomationObject::FromVariant(m_channel.Call(QStringLiteral("GetDocuments"), {filter}));
    const int status = GetResultStatus();
    if (status == 0) {
        if (count)
            *count = 0;
        return true;
    }
    if (status < 0)
        return false;
    if (count)
        *count = m_lastResult.Get(QStringLiteral("DocumentCount")).toInt();
    return true;
}

// Needs the result of GetDocuments to be the last one: a mark, reject or send in between replaces
// it, and the index would be asked of the wrong object. On false the outputs are left untouched.
bool TdmTelemaClient::GetDocument(int index, QString& transferId, QString& docType, QString& xmlText,
                                  QString& fileName) {
    if (!IsInitialized() || m_lastResult.IsEmpty())
        return false;
    m_currentDocument =
        TAutomationObject::FromVariant(m_lastResult.Call(QStringLiteral("GetDocument"), {index}));
    if (m_currentDocument.IsEmpty())
        return false;
    transferId = m_currentDocument.Get(QStringLiteral("DocTID")).toString();
    docType = m_currentDocument.Get(QStringLiteral("DocTType")).toString();
    xmlText = m_currentDocument.Get(QStringLiteral("DocFileContentText")).toString();
    fileName = m_currentDocument.Get(QStringLiteral("DocFileName")).toString();
    return true;
}

bool TdmTelemaClient::MarkDocumentReceived(const QString& transferId) {
    if (!IsInitialized())
        return false;
    m_lastResult =
        TAutomationObject::FromVariant(m_channel.Call(QStringLiteral("MarkDocumentReceived"), {transferId}));
    return GetResultStatus() > 0;
}

bool TdmTelemaClient::RejectDocument(const QString& transferId, const QString& reason,
                                     const QString& notifyAddress, const QString& senderAddress,
                                     const QString& host, const QString& port) {
    if (!IsInitialized())
        return false;
    // The mail settings are properties of the channel, so they are set before the call. An empty
    // port leaves SmtpPort as the module has it.
    m_channel.Set(QStringLiteral("SmtpHost"), host);
    if (!port.isEmpty())
        m_channel.Set(QStringLiteral("SmtpPort"), port);
    m_channel.Set(QStringLiteral("SmtpFromAddress"), senderAddress);
    m_channel.Set(QStringLiteral("SmtpDocRejectAddress"), notifyAddress);
    m_lastResult = TAutomationObject::FromVariant(
        m_channel.Call(QStringLiteral("RejectDocument"), {transferId, reason, QString()}));
    return GetResultStatus() > 0;
}

bool TdmTelemaClient::SendDocument(const QString& xmlText, const QString& second) {
    if (!IsInitialized())
        return false;
    m_lastResult =
        TAutomationObject::FromVariant(m_channel.Call(QStringLiteral("SendDocumentT"), {xmlText, second}));
    return GetResultStatus() > 0;
}

// ------------------------------------------------------------------ binding

TTelemaClientBinding::TTelemaClientBinding(TEdiKontoData& konto, std::function<QString()> firKood,
                                           QString programDir, TEdiKontoAken* kontoAken)
    : m_konto(konto)
    , m_kontoAken(kontoAken)
    , m_firKood(std::move(firKood))
    , m_programDir(std::move(programDir)) {}

TTelemaClientBinding::~TTelemaClientBinding() = default;

// Makes the client for the current company code, or answers from the cache when the code is the
// same. A new code or a saved account destroys the old client, so a pointer from dmTelemaClient()
// must not be kept across this call.
bool TTelemaClientBinding::InitTelemaClient() {
    const QString kood = m_firKood().trimmed();
    if (m_cacheValid && kood == m_cachedKood)
        return m_client != nullptr;
    m_client.reset();
    TEdiKontoValues v;
    bool certificate = false;
    QString certPath;
    {
        m_konto.OpenChannel(kTelemaEdiChannel);
        const bool found = m_konto.ReadPlain(v);
        m_konto.quEDIKonto().close();
        m_cachedKood = kood;
        // Set even when no account was found, so a company without one is not looked up on each
        // call; saving in EditTelemaKonto clears it.
        m_cacheValid = true;
        if (!found)
            return false;
    }
    // A stored certificate wins over a file name; certPath then stays empty, which makes the
    // client take the bytes.
    if (v.hasCertBin) {
        certificate = true;
    } else if (!v.certFileName.isEmpty()) {
        // The name may hold sub-folders written either way; it must stay
        // inside the program folder.
        certPath = QDir::cleanPath(zq::util::JoinPath(m_programDir, v.certFileName).replace(u'\\', u'/'));
        // The closing slash keeps a sibling folder from matching: for /opt/app the prefix is
        // /opt/app/, so /opt/app2/key.p12 is refused. A name such as ..\key.p12 cleans to
        // /opt/key.p12 and is refused too.
        const QString root = QDir::cleanPath(m_programDir) + u'/';
        certificate = certPath.startsWith(root);
        if (!certificate)
            certPath.clear();
    }
    if (certificate && !v.certPw.isEmpty() && !v.url.isEmpty() && !v.userAuth.isEmpty() && !v.pw.isEmpty())
        m_client = std::make_unique<TdmTelemaClient>(certPath, v.certPw, v.url, v.userAuth, v.pw,
                                                     v.hasCertBin ? &v.certBin : nullptr);
    return m_client != nullptr;
}

bool TTelemaClientBinding::PrepareTelemaClient(QString* error) {
    QString message;
    if (!InitTelemaClient()) {
        message = QStringLiteral("No Telema account");
    } else {
        try {
            if (!m_client->Init())
                message =
                    QStringLiteral("Telema initialization errors:\n") + m_client->GetInitializationErrors();
        } catch (const zq::util::EZQError& e) {
            message = QStringLiteral("Telema initialization error:\n") + e.message();
        }
    }
    if (message.isEmpty())
        return true;
    // MargiVastuvoetuks and LykkaTagasi give no output and rely on this throw: they dereference
    // the client straight afterwards.
    if (!error)
        throw zq::util::EZQError(message);
    *error = message;
    return false;
}

bool TTelemaClientBinding::EditTelemaKonto() {
    m_konto.OpenChannel(kTelemaEdiChannel);
    const bool saved = m_kontoAken && m_kontoAken->editWindow(m_konto);
    if (saved) {
        if (m_konto.trEDIKonto().isActive())
            m_konto.trEDIKonto().commit();
        // Makes the next InitTelemaClient read the account again although the company code is the
        // same; until then the old client stays in place.
        m_cacheValid = false;
        return true;
    }
    // Reached on cancel and also when there is no account window.
    m_konto.quEDIKonto().close();
    if (m_konto.trEDIKonto().isActive())
        m_konto.trEDIKonto().rollback();
    return false;
}

} // namespace zq::edoc
