#pragma once

#include <stdint.h>

// The installer helper library libinstaid.so: the three functions an
// installer loads by name (dlopen, dlsym) before it replaces the programs'
// files. Texts are zero-terminated UTF-8; the library never keeps or frees
// them. No function raises, prints or logs: failures show in the results.
#ifdef __cplusplus
extern "C" {
#endif

#define ZQ_INSTAID_EXPORT __attribute__((visibility("default")))

// Terminates, by SIGKILL, the running processes of the caller's user and
// login session whose executable's file name is `exeName` (A-Z in any case);
// the calling process itself last when it matches. Returns how many were
// terminated; it does not wait for them to end.
ZQ_INSTAID_EXPORT int32_t KillProcessByExeName(const char* exeName);

// The number of running processes of the whole system whose executable's
// file name is `exeName`. A name with a folder matches nothing.
ZQ_INSTAID_EXPORT int32_t CountProcessByExeName(const char* exeName);

// The absolute target of the shortcut at `linkPath` (a symbolic link or a
// desktop entry), or an empty text. The text lives in the library's one
// buffer, which the next call overwrites.
ZQ_INSTAID_EXPORT const char* GetShellLinkTarget(const char* linkPath);

#ifdef __cplusplus
}
#endif
