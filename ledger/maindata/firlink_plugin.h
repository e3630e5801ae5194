#pragma once

// The C interface of a company's own plug-in library, <company>_firlink.so in
// the program folder. A plug-in supplies partner data for the company's
// sub-accounts from another system. It exports these four functions with C
// linkage (each may be missing); texts are zero-terminated UTF-16.
//
// The two context values belong to the plug-in: it sets them through their
// addresses in Startup, gets them back by value in KontrolliAruTyyp and
// FindFirData and by address again in Cleanup.

#include <cstdint>

namespace zq::ledger {

extern "C" {

// Called once before the first look-up; flag is 0 or 1. The answer is handed
// back to the caller (non-zero: started).
using TFirLinkStartupFn = std::int32_t (*)(std::int32_t* context1, std::int32_t* context2, std::int32_t flag);

// Called once per successful start, when the company is closed.
using TFirLinkCleanupFn = void (*)(std::int32_t* context1, std::int32_t* context2);

// Whether the plug-in knows the report kind. The lowest byte of the answer,
// when not 0, accepts the kind; *result, when not 0, asks the caller to use
// its stored mapping of sub-accounts to import codes for this kind.
using TFirLinkKontrolliAruTyypFn = std::int32_t (*)(std::int32_t kind, std::int32_t* callerValue,
                                                    std::int32_t* result, std::int32_t context1,
                                                    std::int32_t context2);

// Looks a partner up by import code (empty when none), sub-account number and
// sub-account name (empty when none) and fills the result record: 12 slots
// of slotLength characters each, slot n at character slotLength * n, each
// zero-terminated unless it is full. The lowest byte of the answer, when not
// 0, means found.
using TFirLinkFindFirDataFn = std::int32_t (*)(const char16_t* importCode, std::int32_t allkontoNr,
                                               const char16_t* allkontoNimi, char16_t* record,
                                               std::int32_t slotLength, std::int32_t create,
                                               std::int32_t lastKind, std::int32_t context1,
                                               std::int32_t context2);
}

inline constexpr const char* kFirLinkStartupName = "Startup";
inline constexpr const char* kFirLinkCleanupName = "Cleanup";
inline constexpr const char* kFirLinkKontrolliAruTyypName = "KontrolliAruTyyp";
inline constexpr const char* kFirLinkFindFirDataName = "FindFirData";

} // namespace zq::ledger
