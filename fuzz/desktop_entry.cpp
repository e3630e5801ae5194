// Desktop entries (installer-helper/desktop_entry): shortcut files the
// installer helper reads from the user's desktop and menus.
//
// Input: the file's bytes.
// Checks: a file with a NUL byte is never an entry; the values hold no NUL;
// the Exec arguments quoted again split back to the same arguments; a file:
// URL's path is absolute and, escaped again, reads back the same.

#include "installer-helper/desktop_entry.h"
#include "fuzz/fuzz_support.h"

#include <string>
#include <string_view>
#include <vector>

using namespace zq::instaid;

namespace {

QString shown(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::string quotedExec(const std::vector<std::string>& args) {
    std::string exec;
    for (const std::string& arg : args) {
        if (!exec.empty())
            exec += ' ';
        exec += '"';
        for (char c : arg) {
            if (c == '"' || c == '`' || c == '$' || c == '\\')
                exec += '\\';
            if (c == '%')
                exec += '%';
            exec += c;
        }
        exec += '"';
    }
    return exec;
}

std::string fileUrl(const std::string& path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c > 0x7E) {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        } else {
            url += char(c);
        }
    }
    return url;
}

void checkExec(const std::string& exec) {
    std::vector<std::string> args;
    if (!splitExecLine(exec, args))
        return;
    for (const std::string& arg : args)
        zqfuzz::check(arg.find('\0') == std::string::npos, "an Exec argument holds a NUL", shown(exec));
    std::vector<std::string> again;
    zqfuzz::check(splitExecLine(quotedExec(args), again) && again == args,
                  "quoted Exec arguments do not split back to the same", shown(exec));
}

void checkUrl(const std::string& url) {
    const std::string path = fileUrlPath(url);
    if (path.empty())
        return;
    zqfuzz::check(path.front() == '/' && path.find('\0') == std::string::npos,
                  "a file: URL gives a path that is not absolute", shown(url));
    zqfuzz::check(fileUrlPath(fileUrl(path)) == path, "an escaped path does not read back the same",
                  shown(url));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DesktopEntry entry = readDesktopEntry(text);
    if (text.find('\0') != std::string_view::npos)
        zqfuzz::check(!entry.valid, "a file with a NUL byte reads as an entry", shown(text));
    for (const std::string* value : {&entry.type, &entry.exec, &entry.url})
        zqfuzz::check(value->find('\0') == std::string::npos, "a value holds a NUL", shown(text));
    zqfuzz::check(unescapeDesktopValue(text).size() <= text.size(), "unescaping made a value longer",
                  shown(text));

    // The value readers also see what the file's lines would give them.
    checkExec(entry.exec);
    checkUrl(entry.url);
    checkExec(std::string(text));
    checkUrl(std::string(text));
    return 0;
}
