#pragma once

#include <string>
#include <string_view>

// What a shortcut points at on Linux: a symbolic link's own target, or the
// program or file a desktop entry opens.
namespace zq::instaid {

// The absolute target path of the shortcut at `path`; empty when it is no
// shortcut, cannot be read, or points at something without a file-system
// path.
std::string shellLinkTarget(const char* path);

// The first executable regular file named `program` in the absolute folders
// of `searchPath` (a PATH value); empty when none. Relative and empty PATH
// entries are passed over, so the caller's current folder never decides.
std::string findOnPath(std::string_view program, const char* searchPath);

} // namespace zq::instaid
