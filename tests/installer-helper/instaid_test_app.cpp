// The small program the installer helper's tests start under copied names.
//   (no argument)      waits until it is killed
//   exit               ends at once with 0 (its parent leaves it a zombie)
//   selfkill LIB NAME  waits for a byte on standard input, then loads LIB and
//                      stops every program named NAME, itself included;
//                      ends with 3 if that call ever returns

#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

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
    for (;;)
        ::pause();
}
