#pragma once

#include <App/HostOptions.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace App {

// `jetfall simulate`: the bot plays a number of runs at each of a few skill levels with the real game
// headless, each skill from a fresh install of its own, and the progression of every run is printed
// (and drawn). It is how the shipped balance is judged against the progression it is meant to give.
struct SimulateOptions {
    long runs = 30;
    std::vector<float> skills{0.2f, 0.5f, 0.9f};
    std::filesystem::path plot;  // empty: no plot
    std::uint64_t seed = 0;
    std::filesystem::path assetsDirectory;
};

// What the player had after one run: taken once the next start screen is there, before anything is
// bought for the run after.
struct SimulatedRun {
    int run = 0;               // 1 for the first
    int floors = 0;            // floors broken in this run
    int bestFloor = 0;         // the player's best floor after it
    double coinsEarned = 0;    // what the wallet gained from the run
    double coinsHeld = 0;      // the wallet after it
    std::array<int, 4> levels{};  // Jump, Speed, Helmet, Multiplier: the levels this run was played with
    std::string jump;          // "Bad", "Nice", "Perfect" or "Failed"

    int upgradesBought() const { return levels[0] + levels[1] + levels[2] + levels[3]; }
};

struct SkillProgression {
    float skill = 0.f;
    std::vector<SimulatedRun> runs;
};

// The words after "simulate" on the command line; `base` gives the seed and the assets a global
// option may have set. Raises std::invalid_argument, with a message for the user, for anything it
// cannot take.
SimulateOptions ParseSimulateArguments(const std::vector<std::string>& words, const HostOptions& base);

// Plays `runs` runs at `skill` from a first start in a data directory of its own (removed after).
// Throws std::runtime_error when the bot cannot go on (the game stalled or could not be read).
SkillProgression SimulateSkill(float skill, long runs, std::uint64_t seed, const std::filesystem::path& assets);

// Every skill of the options, in their order; the game's console log is silenced meanwhile.
std::vector<SkillProgression> Simulate(const SimulateOptions& options);

// One block per skill, a line per run.
std::string ProgressionTable(const std::vector<SkillProgression>& progressions);

// Best floor and coins held per run, one line per skill.
void WriteProgressionPlot(const std::filesystem::path& file, const std::vector<SkillProgression>& progressions);

// The command: the table, the verdict on each progression target, the plot when asked for. Exit code
// 0 when it ran (whatever the verdicts), 1 when the simulation failed, 2 for bad arguments.
int RunSimulate(const HostOptions& options);

}  // namespace App
