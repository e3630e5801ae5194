#pragma once

// The C interface of an import plug-in library: the file named by an import
// library record (central IMP_DLL), written into the program folder and
// loaded from there by its full path after its publisher signature was
// checked. The library reads a source system's data (journal transactions,
// bank statements) and hands it over one transaction at a time as named
// values. It exports the nine functions below with C linkage; all must be
// there. Texts are zero-terminated UTF-16; a boolean answer is false when 0.
//
// The variable list is the program's: the plug-in reads the names of the
// variables it is given and sets the values of those it knows, as text
// (dates "yyyy-MM-dd", date-times "yyyy-MM-ddTHH:mm:ss", times "HH:mm:ss",
// amounts with "." as the decimal point). A variable it leaves alone counts
// as not defined.

#include <cstdint>

namespace zq::posting {

extern "C" {

struct ZqImpVarList;

struct ZqImpVarListApi {
    std::int32_t (*count)(ZqImpVarList* list);
    // The name of variable i (0-based); valid until the list changes.
    const char16_t* (*name)(ZqImpVarList* list, std::int32_t i);
    // Sets the value of variable i from text; null text makes it NULL.
    void (*setValue)(ZqImpVarList* list, std::int32_t i, const char16_t* text);
    // The value of variable i as text (empty when not defined); valid until
    // the next call on the list.
    const char16_t* (*value)(ZqImpVarList* list, std::int32_t i);
    // Forgets every value the plug-in set.
    void (*clearValues)(ZqImpVarList* list);
};

struct ZqImpVarList {
    const ZqImpVarListApi* api;
};

// kind: empty. mode in 2, out non-zero when a file was read; path in the
// company's documents folder, out the file read; explanation out a proposed
// explanation of the import. Null: the plug-in declines.
using TImpAlustaFn = void* (*)(const char16_t* kind, std::int32_t* mode, char16_t* path,
                               std::int32_t pathLength, char16_t* explanation,
                               std::int32_t explanationLength);
// Bit 1: the plug-in supplies transactions of the kind; bit 2: it accepts
// rows of the kind.
using TImpTehinguTyypToetatudFn = std::int32_t (*)(void* handle, const char16_t* kind);
// Makes a transaction current. sysName empty: all transactions, otherwise
// those the plug-in classifies under the code. position 0 the next one,
// n >= 1 the n-th one (1 the first).
using TImpLeiaTehingFn = std::int32_t (*)(void* handle, const char16_t* kind, const char16_t* sysName,
                                          std::int32_t position);
// The first (1) or next (0) item row of the group for the current transaction.
using TImpLeiaGrupiRidaFn = std::int32_t (*)(void* handle, const char16_t* kind, const char16_t* group,
                                             std::int32_t first);
using TImpAnnaMuutujadFn = std::int32_t (*)(void* handle, const char16_t* kind, const char16_t* group,
                                            ZqImpVarList* list);
using TImpPuhastaMuutujateListFn = void (*)(ZqImpVarList* list);
// Confirms the current transaction: the entry number made, or 1.
using TImpKinnitaViimaneTehingFn = void (*)(void* handle, const char16_t* kind, std::int32_t value);
using TImpSalvestaTehinguRidaFn = std::int32_t (*)(void* handle, const char16_t* kind, const char16_t* empty,
                                                   ZqImpVarList* list, std::int32_t flag);
using TImpLopetaFn = void (*)(void* handle);
}

inline constexpr const char* kImpAlustaName = "Alusta";
inline constexpr const char* kImpLeiaTehingName = "LeiaTehing";
inline constexpr const char* kImpLeiaGrupiRidaName = "LeiaGrupiRida";
inline constexpr const char* kImpAnnaMuutujadName = "AnnaMuutujad";
inline constexpr const char* kImpPuhastaMuutujateListName = "PuhastaMuutujateList";
inline constexpr const char* kImpLopetaName = "Lopeta";
inline constexpr const char* kImpKinnitaViimaneTehingName = "KinnitaViimaneTehing";
inline constexpr const char* kImpTehinguTyypToetatudName = "TehinguTyypToetatud";
inline constexpr const char* kImpSalvestaTehinguRidaName = "SalvestaTehinguRida";

} // namespace zq::posting
