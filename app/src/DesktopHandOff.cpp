#include <App/DesktopHandOff.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace App {

std::string BecomeDesktopProgram(const char* programName, char** argv) {
    std::error_code error;
    // Beside this program's own file, wherever it was started from (a relative or PATH start too).
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "this program's own file cannot be found (" + error.message() + ")";
    const auto desktop = self.parent_path() / programName;
    ::execv(desktop.c_str(), argv);
    return desktop.string() + " cannot be started (" + std::strerror(errno) + ")";
}

}  // namespace App
