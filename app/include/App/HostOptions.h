#pragma once

#include <Engine/Application.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct HostOptions {
    bool headless = false;
    std::optional<long> frames;           // stop after this many frames
    std::filesystem::path dataDirectory;  // empty: the user's data directory
    std::filesystem::path assetsDirectory;
    std::filesystem::path logFile;        // empty: jetfall.log in the data directory
    std::uint64_t seed = 0;
    Engine::NetworkReachability network = Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    std::filesystem::path screenshot;     // the desktop host renders frame `frames` (or 1) into this PNG
    int width = 540;                      // the window's size (portrait, a phone's shape)
    int height = 960;
    // A recorded run to play back instead of a person (its seed and clock start replace the options').
    std::filesystem::path replay;
    // Where to record the inputs of this run.
    std::filesystem::path record;
    // The bot plays this many runs, then the program ends; how well it aims, in [0, 1]; where its report
    // goes as JSON lines (empty: nowhere but standard output).
    std::optional<long> autoplayRuns;
    float skill = 0.8f;
    std::filesystem::path report;
    // The bot plays the triple-jump variant instead of the one-jump game.
    bool tripleJump = false;
    // The house-ad SDK's behaviour: "auto", "no-fill", "show-failure", "slow-load", comma-separated.
    std::string houseAds;
    bool help = false;
    std::vector<std::string> command;     // e.g. {"save", "dump"}
};

// Parses the command line; malformed or unknown options raise std::invalid_argument with a message
// meant for the user.
HostOptions ParseCommandLine(int argc, const char* const* argv);
std::string UsageText();

// $XDG_DATA_HOME/jetfall, or ~/.local/share/jetfall.
std::filesystem::path DefaultDataDirectory();
std::filesystem::path DefaultAssetsDirectory();

}  // namespace App
