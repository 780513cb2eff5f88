#pragma once
// Runs the real program as a player's shell would, for the tests that check what it prints and leaves.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace EndToEndTests {

struct ProgramResult {
    int exitCode;
    std::string output;  // standard output and errors together
};

// The arguments hold no shell words. The display is taken away so that the program runs headless
// whatever the machine the tests run on has.
inline ProgramResult RunProgram(const std::string& arguments) {
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + JETFALL_PROGRAM + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {-1, "cannot start: " + command};
    std::string output;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace EndToEndTests
