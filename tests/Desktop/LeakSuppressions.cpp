#include <dlfcn.h>

#include <initializer_list>

// The system's OpenGL driver, X and sound libraries keep a few allocations for the life of the
// process; they are not this program's to free. SDL loads and unloads some of them itself, and an
// unloaded library's leaks cannot be told apart from ours, so they are loaded here for good first.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libX11.so\n"
           "leak:libXcursor.so\n"
           "leak:libXi.so\n"
           "leak:libXrandr.so\n"
           "leak:libxkbcommon.so\n"
           "leak:libasound.so\n"
           "leak:libpulse\n";
}

namespace {

[[maybe_unused]] const bool kept = [] {
    for (const char* library : {"libGLX_mesa.so.0", "libX11.so.6", "libXext.so.6", "libXcursor.so.1", "libXi.so.6", "libXrandr.so.2",
                                "libXss.so.1", "libXfixes.so.3", "libxkbcommon.so.0", "libasound.so.2", "libpulse.so.0",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
        dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
    return true;
}();

}  // namespace
