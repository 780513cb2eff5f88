#include <App/GameHost.h>
#include <App/HostOptions.h>
#include <App/Tools.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>

int main(int argc, char** argv) {
    App::HostOptions options;
    try {
        options = App::ParseCommandLine(argc, argv);
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "jetfall: %s\nTry 'jetfall --help'.\n", error.what());
        return 2;
    }
    if (options.help) {
        std::fputs(App::UsageText().c_str(), stdout);
        return 0;
    }
    if (!options.command.empty()) {
        if (const int code = App::RunTool(options); code >= 0) return code;
        std::fprintf(stderr, "jetfall: unknown command '%s'\nTry 'jetfall --help'.\n", options.command.front().c_str());
        return 2;
    }
    if (!options.headless) {
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0')) {
            std::fputs("jetfall: no display available, running headless\n", stderr);
        } else {
            std::fputs("jetfall: this build has no desktop window yet, running headless\n", stderr);
        }
        options.headless = true;
    }
    try {
        return App::RunHeadless(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "jetfall: %s\n", error.what());
        return 1;
    } catch (...) {
        std::fputs("jetfall: unknown error\n", stderr);
        return 1;
    }
}
