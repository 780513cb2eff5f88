/*
 * Finds the plotting module, opens it as a shared library at run time and hands out one checked
 * PlotModule for the whole process. The result is cached only on success, so a load that throws is
 * tried again on the next call.
 */
#include <App/PlotLoader.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>

namespace App {
namespace {

// Tries the JETFALL_PLOT_MODULE variable, then a file beside the program, then the path fixed at
// build time if there is one. A variable that is set but empty counts as unset.
std::filesystem::path ModulePath() {
    const char* chosen = std::getenv("JETFALL_PLOT_MODULE");
    if (chosen != nullptr && *chosen != '\0') return chosen;
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path beside = program.parent_path() / Plot::kPlotModuleFile;
        if (std::filesystem::exists(beside, ec)) return beside;
    }
#ifdef JETFALL_BUILT_PLOT_MODULE
    return JETFALL_BUILT_PLOT_MODULE;
#else
    return program.parent_path() / Plot::kPlotModuleFile;
#endif
}

const Plot::PlotModule& Open() {
    const std::filesystem::path path = ModulePath();
    const std::string failure = "the plotting module " + path.string() + " could not be loaded: ";
    // Never closed: the plotting library keeps state for the life of the process.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) throw std::runtime_error(failure + ::dlerror());
    using Entry = const Plot::PlotModule* (*)();
    auto entry = reinterpret_cast<Entry>(::dlsym(handle, Plot::kPlotModuleEntry));
    const Plot::PlotModule* module = entry != nullptr ? entry() : nullptr;
    // Callers may use writePng without a null check because a module that lacks it is refused
    // here.
    if (module == nullptr || module->writePng == nullptr) throw std::runtime_error(failure + "it has no " + Plot::kPlotModuleEntry);
    return *module;
}

}  // namespace

const Plot::PlotModule& LoadPlotModule() {
    static std::mutex opening;
    static const Plot::PlotModule* module = nullptr;
    std::lock_guard lock(opening);
    if (module == nullptr) module = &Open();
    return *module;
}

}  // namespace App
