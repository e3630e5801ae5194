// The library's outside: the three names and no library but the C and C++
// runtime, so an installer can load it alone.

#include "tests/installer-helper/instaid_fixture.h"

#include <cstdio>
#include <regex>
#include <set>

using namespace zq::test;

namespace {

// Gives no lines when the command cannot be started, and does not look at its exit status. Callers
// must therefore treat an empty result as a failure, as both tests here do.
std::vector<std::string> outputLines(const std::string& command) {
    std::vector<std::string> lines;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return lines;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        lines.push_back(text);
    }
    ::pclose(pipe);
    return lines;
}

TEST(InstaidLibraryFile, ExportsExactlyTheThreeNames) {
    std::set<std::string> names;
    for (const std::string& line :
         outputLines(std::string("nm -D --defined-only --format=posix '") + ZQ_INSTAID_LIB + "'")) {
        // The posix format puts the name first, then type and value, so the text before the first
        // space is the symbol.
        const std::string name = line.substr(0, line.find(' '));
        // The version script's node, not a function.
        if (!name.empty() && name.find('@') == std::string::npos && line.find(" A ") == std::string::npos)
            names.insert(name);
    }
    EXPECT_EQ(names,
              (std::set<std::string>{"CountProcessByExeName", "GetShellLinkTarget", "KillProcessByExeName"}));
}

TEST(InstaidLibraryFile, NeedsOnlyTheRuntime) {
    // Matched against the whole name: libc.so.6 passes, while a library with any other base name
    // fails. The asan and ubsan entries let sanitizer builds pass.
    const std::regex runtime(R"(lib(c|m|stdc\+\+|gcc_s|asan|ubsan)\.so\.[0-9.]+|ld-linux.*)");
    std::vector<std::string> needed;
    for (const std::string& line : outputLines(std::string("objdump -p '") + ZQ_INSTAID_LIB + "'")) {
        std::smatch match;
        static const std::regex entry(R"(^\s*NEEDED\s+(\S+)$)");
        if (std::regex_match(line, match, entry))
            needed.push_back(match[1]);
    }
    // Without this, an objdump that could not run would leave the loop below with nothing to check
    // and the test would pass.
    ASSERT_FALSE(needed.empty());
    for (const std::string& library : needed)
        EXPECT_TRUE(std::regex_match(library, runtime)) << library;
}

TEST(InstaidLibraryFile, LoadsAloneAndFindsItsNames) {
    const InstaidLibrary library;
    EXPECT_TRUE(library.loaded()) << library.error();
    // The fixture keeps its handle private, so the library is opened again; dlopen counts
    // references, and each handle is closed on its own.
    void* handle = ::dlopen(ZQ_INSTAID_LIB, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr);
    // Internal functions must stay hidden, looked up here by a plain name and by a mangled C++
    // one.
    EXPECT_EQ(::dlsym(handle, "ForEachProcessByExeName"), nullptr);
    EXPECT_EQ(::dlsym(handle, "_ZN2zq7instaid14ExtractExeNameEPKc"), nullptr);
    ::dlclose(handle);
}

} // namespace
