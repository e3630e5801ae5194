#include "installer-helper/instaid.h"

#include "installer-helper/process_walk.h"
#include "installer-helper/shell_link.h"

#include <climits>
#include <cstring>

using namespace zq::instaid;

namespace {

// The library's only state: constant-initialised, so loading the library
// runs no code.
char g_linkTarget[PATH_MAX];

} // namespace

extern "C" {

int32_t KillProcessByExeName(const char* exeName) {
    try {
        return ForEachProcessByExeName(exeName, false);
    } catch (...) {
        return 0;
    }
}

int32_t CountProcessByExeName(const char* exeName) {
    try {
        return ForEachProcessByExeName(exeName, true);
    } catch (...) {
        return 0;
    }
}

const char* GetShellLinkTarget(const char* linkPath) {
    g_linkTarget[0] = '\0';
    try {
        const std::string target = shellLinkTarget(linkPath);
        // A path that does not fit is given as none, never cut.
        if (target.size() < sizeof g_linkTarget)
            std::memcpy(g_linkTarget, target.c_str(), target.size() + 1);
    } catch (...) {
        g_linkTarget[0] = '\0';
    }
    return g_linkTarget;
}

} // extern "C"
