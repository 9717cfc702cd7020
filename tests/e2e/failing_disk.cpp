// A disk that fails as the program writes a file, loaded under the program with LD_PRELOAD:
// SKELVANE_FAILING_CALL=fsync makes every fsync fail with EIO, =fchmod every fchmod with
// EPERM; anything else leaves both alone.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool failing(const char* call) {
    const char* chosen = std::getenv("SKELVANE_FAILING_CALL");
    return chosen != nullptr && std::strcmp(chosen, call) == 0;
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
    if (failing("fsync")) {
        errno = EIO;
        return -1;
    }
    static const auto real = next<int (*)(int)>("fsync");
    return real(fd);
}

extern "C" int fchmod(int fd, mode_t mode) {
    if (failing("fchmod")) {
        errno = EPERM;
        return -1;
    }
    static const auto real = next<int (*)(int, mode_t)>("fchmod");
    return real(fd, mode);
}
