#include "ledger/maindata/firlink.h"

#include "core/maindata/maindata_ini.h"
#include "core/maindata/signature.h"
#include "core/util/translation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcFirLink, "zq.firlink")

const QString kSignatureLine = QStringLiteral("signature=");

// The detached signature: a line "signature=" and the Base64 of the raw
// signature bytes over the whole library file. Empty when there is none.
QByteArray ReadDetachedSignature(const QString& libraryPath) {
    QFile file(libraryPath + QStringLiteral(".sig"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(kSignatureLine))
            return QByteArray::fromBase64(line.mid(kSignatureLine.size()).trimmed().toLatin1());
    }
    return {};
}

} // namespace

FirLink::FirLink(TFirLinkFallback* fallback, const QString& libraryPath, const QByteArray& publicKeyPem)
    : m_fallback(fallback)
    , m_libraryPath(libraryPath) {
    if (!m_libraryPath.isEmpty())
        Load(publicKeyPem);
}

FirLink::~FirLink() {
    if (m_started && m_cleanup)
        m_cleanup(&m_context1, &m_context2);
    m_started = false;
    if (m_library) {
        m_library->unload();
        m_library.reset();
    }
}

QString FirLink::LibraryPath(const QString& folder, const QString& firKood) {
    const QString code = firKood.trimmed();
    if (!IsValidFirKood(code) || folder.isEmpty())
        return {};
    return QDir(folder).absoluteFilePath(code + QStringLiteral("_firlink.so"));
}

// The signature is checked on the bytes read here and the library is then
// opened by the same full path; the program folder is writable only by the
// installation's administrator.
void FirLink::Load(const QByteArray& publicKeyPem) {
    const QFileInfo info(m_libraryPath);
    if (!info.isAbsolute()) {
        m_loadError = _("Teegi tee ei ole täielik: ") + m_libraryPath;
        return;
    }
    if (!info.isFile()) {
        m_loadError = _("Teeki ei ole: ") + m_libraryPath;
        return;
    }
    QFile file(m_libraryPath);
    if (!file.open(QIODevice::ReadOnly)) {
        m_loadError = file.errorString();
        return;
    }
    const QByteArray content = file.readAll();
    file.close();
    const SignatureCheck check =
        VerifyFileSignature(content, ReadDetachedSignature(m_libraryPath), publicKeyPem);
    if (check != SignatureCheck::Valid) {
        m_loadError = SignatureCheckMessage(check, info.fileName());
        qCWarning(lcFirLink) << "plug-in refused:" << m_loadError;
        return;
    }
    auto library = std::make_unique<QLibrary>(info.absoluteFilePath());
    if (!library->load()) {
        m_loadError = library->errorString();
        qCWarning(lcFirLink) << "plug-in not loaded:" << m_loadError;
        return;
    }
    m_find = reinterpret_cast<TFirLinkFindFirDataFn>(library->resolve(kFirLinkFindFirDataName));
    m_start = reinterpret_cast<TFirLinkStartupFn>(library->resolve(kFirLinkStartupName));
    m_cleanup = reinterpret_cast<TFirLinkCleanupFn>(library->resolve(kFirLinkCleanupName));
    m_check = reinterpret_cast<TFirLinkKontrolliAruTyypFn>(library->resolve(kFirLinkKontrolliAruTyypName));
    m_library = std::move(library);
}

bool FirLink::Startup(bool flag) {
    m_startAttempted = true;
    if (m_start) {
        m_started = true;
        return m_start(&m_context1, &m_context2, flag ? 1 : 0) != 0;
    }
    m_started = false;
    return true;
}

void FirLink::Cleanup() {
    if (m_cleanup)
        m_cleanup(&m_context1, &m_context2);
    m_started = false;
    m_startAttempted = false;
}

bool FirLink::KontrolliAruTyyp(int kind, bool& accepted, std::int32_t* callerValue) {
    if (m_check) {
        std::int32_t own = 0;
        std::int32_t result = 0;
        const std::int32_t answer =
            m_check(kind, callerValue ? callerValue : &own, &result, m_context1, m_context2);
        accepted = result != 0;
        return (answer & 0xFF) != 0;
    }
    accepted = false;
    return m_fallback != nullptr;
}

bool FirLink::FindFirData(const QString& importCode, int allkontoNr, const QString& allkontoNimi,
                          bool create) {
    if (m_find) {
        const std::u16string code = importCode.toStdU16String();
        const std::u16string name = allkontoNimi.toStdU16String();
        const std::int32_t answer = m_find(code.c_str(), allkontoNr, name.c_str(), m_record.data(),
                                           kSlotLength, create ? 1 : 0, LastKind, m_context1, m_context2);
        return (answer & 0xFF) != 0;
    }
    if (m_fallback)
        return m_fallback->FindFirDataDb(importCode, allkontoNr, LastKind, create, kSlotLength,
                                         m_record.data(), allkontoNimi);
    return false;
}

QString FirLink::SlotText(int slot) const {
    if (slot < 0 || slot >= kSlotCount)
        return {};
    const char16_t* begin = m_record.data() + slot * kSlotLength;
    const char16_t* end = std::find(begin, begin + kSlotLength, u'\0');
    return QString::fromUtf16(begin, end - begin);
}

bool FirLink::CanLinkPartners() const {
    if (HasDll())
        return true;
    return m_fallback && m_fallback->CanLinkPartnersDb();
}
