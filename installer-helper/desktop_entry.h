#pragma once

#include <string>
#include <string_view>
#include <vector>

// The desktop entries that serve as shortcuts on Linux desktops: the reader
// of their main group and of the two keys that name a target. Plain C++ with
// no other library, since the installer helper links nothing else.
namespace zq::instaid {

// What a desktop file's main group says about its target. `valid` only when
// the file's first group is "[Desktop Entry]" and every line of the file is
// one a desktop file may hold.
struct DesktopEntry {
    bool valid = false;
    std::string type;
    std::string exec;
    std::string url;
};

// Desktop files larger than this are not shortcuts; reading stops there.
inline constexpr std::size_t kMaxDesktopEntryBytes = 1 << 20;

DesktopEntry readDesktopEntry(std::string_view text);

// A string value with its escapes (\s \n \t \r \\) replaced; any other
// backslash stays, for the Exec quoting to read.
std::string unescapeDesktopValue(std::string_view value);

// The arguments of an Exec value: double-quoted arguments unquoted, field
// codes (%f, %U, ...) dropped, %% kept as %. False for a broken line (an
// unterminated quote, a lone % at the end, a NUL byte).
bool splitExecLine(std::string_view exec, std::vector<std::string>& args);

// The file-system path of a file: URL (file:/p, file:///p,
// file://localhost/p, percent escapes decoded); empty for any other URL, a
// remote host or a path that is not absolute or holds a NUL.
std::string fileUrlPath(std::string_view url);

} // namespace zq::instaid
