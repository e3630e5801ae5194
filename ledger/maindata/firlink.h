#pragma once

#include "ledger/maindata/firlink_plugin.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace zq::util {
class TVerifiedLibrary;
}

namespace zq::ledger {

// What the binding falls back on when the company has no usable plug-in:
// the main data module's own partner data in the company database.
class TFirLinkFallback {
public:
    virtual ~TFirLinkFallback() = default;
    // Fills the result record (slotLength characters per slot) like the
    // plug-in's FindFirData; true when a partner was found.
    virtual bool FindFirDataDb(const QString& importCode, int allkontoNr, int lastKind, bool create,
                               int slotLength, char16_t* record, const QString& allkontoNimi) = 0;
    // Whether partners can be linked without a plug-in (the company switches
    // of the duplicate-entry search).
    virtual bool canLinkPartnersDb() = 0;
};

// The binding of one company's plug-in library, alive while the company is
// open. The library is taken only from the full path given (the program
// folder, never a library search) and only when its detached signature
// "<library>.sig" was made with the pinned publisher key for this company
// and this file name (companyPluginSignedMessage); the bytes that passed the
// check are the ones loaded (TVerifiedLibrary). A missing or refused library
// is no error: the binding then answers through the fallback, or answers
// "not found" without one.
class FirLink {
public:
    static constexpr int kSlotLength = 50;
    static constexpr int kSlotCount = 12;
    static constexpr int kRecordLength = kSlotLength * kSlotCount;

    // fallback may be null. An empty libraryPath binds no library. firKood:
    // the open company's code, which the signature must name.
    FirLink(TFirLinkFallback* fallback, const QString& firKood, const QString& libraryPath,
            const QByteArray& publicKeyPem);
    ~FirLink();
    FirLink(const FirLink&) = delete;
    FirLink& operator=(const FirLink&) = delete;

    // <folder>/<code>_firlink.so for a company code of letters, digits, "_"
    // and "-" (trimmed); empty for any other code, so that a code can never
    // name a file outside the folder.
    static QString LibraryPath(const QString& folder, const QString& firKood);

    bool Startup(bool flag = false);
    void Cleanup();
    // accepted: whether the stored mapping is to be used for this kind.
    // callerValue is handed to the plug-in as the address it expects.
    bool KontrolliAruTyyp(int kind, bool& accepted, std::int32_t* callerValue = nullptr);
    bool FindFirData(const QString& importCode, int allkontoNr, const QString& allkontoNimi, bool create);

    QString GetKood() const { return slotText(0); }
    QString GetNimi() const { return slotText(1); }
    QString GetAadress() const { return slotText(2); }
    QString GetAadressiLisa() const { return slotText(3); }
    QString GetNimeLisa() const { return slotText(4); }
    QString GetKontaktid() const { return slotText(10); }
    // The characters of the slot up to its first zero, at most 50.
    QString slotText(int slot) const;

    bool HasDll() const { return m_find != nullptr; }
    bool CanFind() const { return HasDll() || m_fallback != nullptr; }
    bool CanLinkPartners() const;

    bool IsLoaded() const { return m_library != nullptr; }
    bool Started() const { return m_started; }
    bool startAttempted() const { return m_startAttempted; }
    const QString& libraryFile() const { return m_libraryPath; }
    // Why the library is not bound (missing, refused signature, load error);
    // empty when it is bound or none was asked for.
    const QString& loadError() const { return m_loadError; }

    // The report kind last accepted by KontrolliAruTyyp; kept by the caller.
    std::int32_t LastKind = 0;

private:
    void Load(const QByteArray& publicKeyPem);

    TFirLinkFallback* m_fallback;
    QString m_firKood;
    QString m_libraryPath;
    QString m_loadError;
    std::unique_ptr<zq::util::TVerifiedLibrary> m_library;
    TFirLinkFindFirDataFn m_find = nullptr;
    TFirLinkStartupFn m_start = nullptr;
    TFirLinkCleanupFn m_cleanup = nullptr;
    TFirLinkKontrolliAruTyypFn m_check = nullptr;
    std::array<char16_t, kRecordLength> m_record{};
    std::int32_t m_context1 = 0, m_context2 = 0;
    bool m_started = false;
    bool m_startAttempted = false;
};

} // namespace zq::ledger
