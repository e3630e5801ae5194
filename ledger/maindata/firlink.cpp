/*
 * Connects the program to a company's plug-in library and hides whether one is present.
 * Construction checks and loads the library and resolves its functions; afterwards each call tests
 * its own function pointer and otherwise takes the fallback or a fixed answer. The two context
 * values filled at Startup are passed on to the later plug-in calls. A look-up writes into the
 * shared record, from which slotText then reads.
 */
#include "ledger/maindata/firlink.h"

#include "core/maindata/maindata_ini.h"
#include "core/maindata/signature.h"
#include "core/util/translation.h"
#include "core/util/verified_library.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>

using namespace zq::util;
using namespace zq::maindata;

namespace zq::ledger {

namespace {

Q_LOGGING_CATEGORY(lcFirLink, "zq.firlink")

} // namespace

// Loading happens here, but the plug-in's own start waits for Startup. A failed load doesn't throw
// for the refusals handled in Load; it leaves the function pointers null and the reason in
// m_loadError.
FirLink::FirLink(TFirLinkFallback* fallback, const QString& firKood, const QString& libraryPath,
                 const QByteArray& publicKeyPem)
    : m_fallback(fallback)
    , m_firKood(firKood.trimmed())
    , m_libraryPath(libraryPath) {
    if (!m_libraryPath.isEmpty())
        Load(publicKeyPem);
}

// The plug-in's Cleanup has to run while its code is still loaded, hence before the library is
// released.
FirLink::~FirLink() {
    if (m_started && m_cleanup)
        m_cleanup(&m_context1, &m_context2);
    m_started = false;
    m_library.reset();
}

QString FirLink::LibraryPath(const QString& folder, const QString& firKood) {
    const QString code = firKood.trimmed();
    if (!isValidFirKood(code) || folder.isEmpty())
        return {};
    return QDir(folder).absoluteFilePath(code + QStringLiteral("_firlink.so"));
}

// The file is read once; its bytes are checked and then loaded from a sealed
// copy, so a file swapped after the check never runs.
void FirLink::Load(const QByteArray& publicKeyPem) {
    const QFileInfo info(m_libraryPath);
    // A relative path would depend on the working directory, so only a full path goes further.
    if (!info.isAbsolute()) {
        m_loadError = _("Teegi tee ei ole täielik: ") + m_libraryPath;
        return;
    }
    if (!info.isFile()) {
        m_loadError = _("Teeki ei ole: ") + m_libraryPath;
        return;
    }
    const QString fileName = info.fileName();
    try {
        // The signed message covers company code, file name and content together, so a library
        // signed for another company or under another name doesn't match.
        m_library = TVerifiedLibrary::Load(info.absoluteFilePath(), [&](const QByteArray& content) {
            return librarySignatureRefusal(companyPluginSignedMessage(m_firKood, fileName, content),
                                           m_libraryPath, publicKeyPem);
        });
    } catch (const ELibraryRefused& e) {
        m_loadError = e.message();
        qCWarning(lcFirLink) << "plug-in refused:" << m_loadError;
        return;
    } catch (const EZQError& e) {
        m_loadError = e.message() + QStringLiteral(": ") + e.detail();
        qCWarning(lcFirLink) << "plug-in not loaded:" << m_loadError;
        return;
    }
    // Each export may be missing on its own. HasDll looks only at FindFirData, so a loaded library
    // without it still leaves look-ups to the fallback.
    m_find = reinterpret_cast<TFirLinkFindFirDataFn>(m_library->Resolve(kFirLinkFindFirDataName));
    m_start = reinterpret_cast<TFirLinkStartupFn>(m_library->Resolve(kFirLinkStartupName));
    m_cleanup = reinterpret_cast<TFirLinkCleanupFn>(m_library->Resolve(kFirLinkCleanupName));
    m_check = reinterpret_cast<TFirLinkKontrolliAruTyypFn>(m_library->Resolve(kFirLinkKontrolliAruTyypName));
}

bool FirLink::Startup(bool flag) {
    m_startAttempted = true;
    if (m_start) {
        m_started = true;
        return m_start(&m_context1, &m_context2, flag ? 1 : 0) != 0;
    }
    // Without a Startup export there is nothing to start, and that counts as success.
    m_started = false;
    return true;
}

void FirLink::Cleanup() {
    if (m_cleanup)
        m_cleanup(&m_context1, &m_context2);
    // Also keeps the destructor from calling the plug-in's Cleanup a second time.
    m_started = false;
    m_startAttempted = false;
}

bool FirLink::KontrolliAruTyyp(int kind, bool& accepted, std::int32_t* callerValue) {
    if (m_check) {
        // Gives the plug-in a valid address when the caller passes none.
        std::int32_t own = 0;
        std::int32_t result = 0;
        const std::int32_t answer =
            m_check(kind, callerValue ? callerValue : &own, &result, m_context1, m_context2);
        accepted = result != 0;
        // Only the lowest byte counts: 0x0100 means no, 0x0101 means yes.
        return (answer & 0xFF) != 0;
    }
    accepted = false;
    return m_fallback != nullptr;
}

bool FirLink::FindFirData(const QString& importCode, int allkontoNr, const QString& allkontoNimi,
                          bool create) {
    if (m_find) {
        // These copies must live until the call returns, because the plug-in receives pointers
        // into them.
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

QString FirLink::slotText(int slot) const {
    if (slot < 0 || slot >= kSlotCount)
        return {};
    // Slot 10 covers characters 500 to 549. A full slot has no zero, so the search stops at its
    // end and all 50 characters are returned.
    const char16_t* begin = m_record.data() + slot * kSlotLength;
    const char16_t* end = std::find(begin, begin + kSlotLength, u'\0');
    return QString::fromUtf16(begin, end - begin);
}

bool FirLink::CanLinkPartners() const {
    if (HasDll())
        return true;
    return m_fallback && m_fallback->canLinkPartnersDb();
}

} // namespace zq::ledger
