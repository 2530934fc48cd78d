// Preloaded into the renderer by a test: fsync waits a while before it does
// its work, so that a signal can be sent while a save's temporary file exists.
#include <dlfcn.h>
#include <unistd.h>

extern "C" int fsync(const int fd)
{
    ::sleep(20); // a signal that ends the program ends this too
    using Fsync = int (*)(int);
    const auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    return real != nullptr ? real(fd) : 0;
}
