#pragma once

#include <App/HostOptions.h>

#include <stdexcept>

namespace Desktop {

// The window cannot be had (no display, no OpenGL 3.3): the program says so and plays headless.
class DesktopUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Plays the game in a window until it is closed, the game quits, SIGINT or SIGTERM arrives, or the
// frame count is reached; with a screenshot file, renders that frame offscreen (the window stays
// hidden), writes it and stops. Shuts down the way the headless host does (a save being written is
// finished). Returns the exit code.
int RunDesktop(const App::HostOptions& options);

}  // namespace Desktop
