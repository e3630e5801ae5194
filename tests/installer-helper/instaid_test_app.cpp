// The small program the installer helper's tests start under copied names.
//   (no argument)      waits until it is killed
//   exit               ends at once with 0 (its parent leaves it a zombie)
//   selfkill LIB NAME  waits for a byte on standard input, then loads LIB and
//                      stops every program named NAME, itself included;
//                      ends with 3 if that call ever returns
//   count LIB NAME     ends with what LIB counts for NAME (100+ on failure)
//   kill LIB NAME      ends with how many LIB stopped for NAME
//   session            starts a login session of its own, then waits

#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

using ProcessFn = int (*)(const char*);

ProcessFn libraryFunction(const char* library, const char* name) {
    void* handle = ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
    return handle == nullptr ? nullptr : reinterpret_cast<ProcessFn>(::dlsym(handle, name));
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "exit") == 0)
        return 0;
    if (argc > 3 && std::strcmp(argv[1], "selfkill") == 0) {
        char go = 0;
        if (::read(0, &go, 1) != 1)
            return 4;
        void* library = ::dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return 5;
        using KillFn = int (*)(const char*);
        auto kill = reinterpret_cast<KillFn>(::dlsym(library, "KillProcessByExeName"));
        if (kill == nullptr)
            return 6;
        kill(argv[3]);
        return 3;
    }
    if (argc > 3 && (std::strcmp(argv[1], "count") == 0 || std::strcmp(argv[1], "kill") == 0)) {
        const bool count = std::strcmp(argv[1], "count") == 0;
        const ProcessFn fn =
            libraryFunction(argv[2], count ? "CountProcessByExeName" : "KillProcessByExeName");
        return fn == nullptr ? 100 : fn(argv[3]);
    }
    if (argc > 1 && std::strcmp(argv[1], "session") == 0) {
        // Setting the login user starts a new audit session, where the
        // kernel keeps them.
        const int fd = ::open("/proc/self/loginuid", O_WRONLY);
        if (fd >= 0) {
            (void)::write(fd, "0", 1);
            ::close(fd);
        }
    }
    for (;;)
        ::pause();
}
