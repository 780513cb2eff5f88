#pragma once

#include <string>

namespace App {

// The program that headless runs start links no window libraries: SDL2 and the display and sound
// server libraries behind it take longer to load than the whole headless start-up. A start that
// wants the window becomes the desktop program installed beside it (same arguments, same process,
// same environment). Returns only when that could not happen, with the reason.
std::string BecomeDesktopProgram(const char* programName, char** argv);

}  // namespace App
