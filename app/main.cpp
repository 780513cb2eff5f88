/*
 * Turns the command line into one of three outcomes: an answer printed at once (help, a tool's
 * result or a usage error), a run in a window, or a headless run. The checks go from cheap to
 * costly, so no game starts before the arguments have been accepted. A window that cannot be had
 * falls back to headless play. Exit code 2 means bad usage, 1 a failure while running.
 */
#include <App/DesktopHandOff.h>
#include <App/GameHost.h>
#include <App/HostOptions.h>
#include <App/Tools.h>

#ifdef JETFALL_HAS_DESKTOP
#include <Desktop/DesktopHost.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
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
        // Zero is a tool's success, so only a negative code means the command was not recognised:
        // 0 or 1 ends here, -1 goes on to the message.
        if (const int code = App::RunTool(options); code >= 0) return code;
        std::fprintf(stderr, "jetfall: unknown command '%s'\nTry 'jetfall --help'.\n", options.command.front().c_str());
        return 2;
    }
    if (options.headless && !options.screenshot.empty()) {
        std::fputs("jetfall: --screenshot draws in the window; it cannot be taken with --headless\nTry 'jetfall --help'.\n", stderr);
        return 2;
    }
    try {
        if (!options.headless) {
            const char* display = std::getenv("DISPLAY");
            const char* wayland = std::getenv("WAYLAND_DISPLAY");
            // A variable set to an empty string counts as unset: DISPLAY="" without
            // WAYLAND_DISPLAY gives no display.
            const bool hasDisplay = (display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0');
            if (!hasDisplay) {
                if (!options.screenshot.empty()) {
                    std::fputs("jetfall: a screenshot needs a display (try xvfb-run)\n", stderr);
                    return 1;
                }
                std::fputs("jetfall: no display available, running headless\n", stderr);
            } else {
#if defined(JETFALL_HAS_DESKTOP)
                try {
                    return Desktop::RunDesktop(options);
                } catch (const Desktop::DesktopUnavailable& error) {
                    // Headless play cannot draw the picture, so the rethrow leaves for the outer
                    // handlers and exit code 1.
                    if (!options.screenshot.empty()) throw;
                    std::fprintf(stderr, "jetfall: no window (%s), running headless\n", error.what());
                }
#elif defined(JETFALL_DESKTOP_PROGRAM)
                const std::string failure = App::BecomeDesktopProgram(JETFALL_DESKTOP_PROGRAM, argv);
                // Reached only when this process was not replaced, so `failure` holds the reason.
                if (!options.screenshot.empty()) throw std::runtime_error("no window (" + failure + ")");
                std::fprintf(stderr, "jetfall: no window (%s), running headless\n", failure.c_str());
#else
                std::fputs("jetfall: this build has no desktop window, running headless\n", stderr);
#endif
            }
            // Every fallback above meets here, so the options agree with the way the game now
            // runs.
            options.headless = true;
        }
        return App::RunHeadless(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "jetfall: %s\n", error.what());
        return 1;
    } catch (...) {
        std::fputs("jetfall: unknown error\n", stderr);
        return 1;
    }
}
