/*
 * Turns the text of a desktop entry into a target in separate steps that a caller chains.
 * readDesktopEntry walks the text line by line and gives back Type, Exec and URL with their string
 * escapes already replaced. The Exec text then suits splitExecLine, which undoes the second layer,
 * quoting and field codes, and the URL text suits fileUrlPath. The functions share no state, and
 * bad input shows as an entry that is not valid, false or an empty string.
 */
#include "installer-helper/desktop_entry.h"

#include <algorithm>

namespace zq::instaid {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Key names are A-Z, a-z, 0-9 and '-'; a localised key carries "[locale]".
bool isKeyName(std::string_view key) {
    if (key.empty())
        return false;
    const std::size_t bracket = key.find('[');
    const std::string_view name = key.substr(0, bracket);
    if (name.empty())
        return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    // A bracket must close at the very end with something inside: "Name[et]" has size 8 against
    // bracket 4 + 2 and passes, while "Name[]" has size 6 and fails.
    return bracket == std::string_view::npos || (key.back() == ']' && key.size() > bracket + 2);
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Only `text` is folded to lower case, so `prefix` has to be passed in lower case or its capitals
// match nothing.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

} // namespace

// Any malformed line returns a fresh entry, so values gathered before it are dropped too. When a
// key is repeated in the main group, the last one wins.
DesktopEntry readDesktopEntry(std::string_view text) {
    DesktopEntry entry;
    if (text.find('\0') != std::string_view::npos)
        return entry;
    // Editors on other systems put a byte-order mark in front.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    bool inMain = false;
    bool seenGroup = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::string_view bare = trimmed(line);
        if (bare.empty() || bare.front() == '#')
            continue;
        if (bare.front() == '[') {
            if (bare.back() != ']' || bare.size() < 3)
                return {};
            const std::string_view group = bare.substr(1, bare.size() - 2);
            if (!seenGroup && group != "Desktop Entry")
                return {};
            // True only for the first group, so a second "[Desktop Entry]" further down cannot
            // replace the values read from the first.
            inMain = !seenGroup;
            seenGroup = true;
            continue;
        }
        const std::size_t eq = line.find('=');
        if (!seenGroup || eq == std::string_view::npos)
            return {};
        const std::string_view key = trimmed(line.substr(0, eq));
        if (!isKeyName(key))
            return {};
        // Lines of later groups have passed the form checks by now; only their values are ignored.
        if (!inMain)
            continue;
        const std::string_view value = trimmed(line.substr(eq + 1));
        if (key == "Type")
            entry.type = unescapeDesktopValue(value);
        else if (key == "Exec")
            entry.exec = unescapeDesktopValue(value);
        else if (key == "URL")
            entry.url = unescapeDesktopValue(value);
    }
    // Empty text, or text of blank lines and comments alone, gets here without a group and stays
    // invalid.
    entry.valid = seenGroup;
    return entry;
}

std::string unescapeDesktopValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != '\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const char next = value[i + 1];
        switch (next) {
        case 's':
            out += ' ';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            out += '\\';
            out += next;
            break;
        }
        ++i;
    }
    return out;
}

// On false, `args` may already hold the words finished before the broken spot, so use it only
// after true.
bool splitExecLine(std::string_view exec, std::vector<std::string>& args) {
    args.clear();
    std::string current;
    bool inWord = false;
    bool onlyFieldCodes = true; // a word made of field codes alone vanishes
    bool quoted = false;
    const auto endWord = [&] {
        // Runs of blanks add nothing because `inWord` is false. For `app %U ""` the result is
        // "app" and an empty argument: %U alone vanishes, but the quotes clear `onlyFieldCodes`.
        if (inWord && !(onlyFieldCodes && current.empty()))
            args.push_back(current);
        current.clear();
        inWord = false;
        onlyFieldCodes = true;
    };
    if (exec.find('\0') != std::string_view::npos)
        return false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < exec.size() &&
                       std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos) {
                // Inside quotes a backslash escapes only these four characters; before any other
                // it stays in the argument, unlike outside quotes, where it is dropped and the
                // next character taken literally.
                current += exec[++i];
            } else if (c == '%') {
                if (i + 1 == exec.size())
                    return false;
                if (exec[++i] == '%')
                    current += '%';
            } else {
                current += c;
            }
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n') {
            endWord();
            continue;
        }
        inWord = true;
        if (c == '"') {
            quoted = true;
            onlyFieldCodes = false;
        } else if (c == '\\' && i + 1 < exec.size()) {
            current += exec[++i];
            onlyFieldCodes = false;
        } else if (c == '%') {
            if (i + 1 == exec.size())
                return false;
            if (exec[++i] == '%') {
                current += '%';
                onlyFieldCodes = false;
            }
        } else {
            current += c;
            onlyFieldCodes = false;
        }
    }
    if (quoted)
        return false;
    endWord();
    return true;
}

std::string fileUrlPath(std::string_view url) {
    if (!startsWithNoCase(url, "file:") || url.find('\0') != std::string_view::npos)
        return {};
    std::string_view rest = url.substr(5);
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos)
            return {};
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && !startsWithNoCase(host, "localhost"))
            return {};
        // The check above compares only a prefix, so the length of "localhost", 9, is what turns
        // away a host such as "localhost.example".
        if (!host.empty() && host.size() != 9)
            return {};
        rest.remove_prefix(slash);
    }
    // A query or fragment is no part of the file's name.
    rest = rest.substr(0, std::min(rest.find('?'), rest.find('#')));
    if (rest.empty() || rest.front() != '/')
        return {};
    std::string path;
    path.reserve(rest.size());
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        // Both digits must lie inside the text, so "%4" at the end is refused. A bad first digit
        // leaves `low` at -1 as well, and one test covers both. "%2D" gives 2 * 16 + 13 = 45, a
        // "-".
        const int high = i + 2 < rest.size() ? hexValue(rest[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(rest[i + 2]) : -1;
        if (low < 0)
            return {};
        const char decoded = char(high * 16 + low);
        if (decoded == '\0')
            return {};
        path += decoded;
        i += 2;
    }
    return path;
}

} // namespace zq::instaid
