#pragma once

#include <string_view>
#include <sys/types.h>

// Finding and stopping running programs by their executable's file name,
// over one walk of /proc.
namespace zq::instaid {

// The part of `text` after its last "\", "/" or ":"; the whole text when it
// has none; empty for a null pointer.
std::string_view ExtractExeName(const char* text);

// Sends SIGKILL: the process ends at once, without cleanup. Through `pidFd`
// (a process handle, so a reused process id is never hit) when it is not
// negative, else by id. False when refused or the process is already gone.
bool TerminateProcessById(pid_t pid, int pidFd);

// The number of processes whose executable's file name equals `name`
// (A-Z in any case). With `countOnly` false each match of the caller's own
// user and login session is terminated instead and only those are counted;
// the calling process itself goes last, after all the others.
int ForEachProcessByExeName(const char* name, bool countOnly);

} // namespace zq::instaid
