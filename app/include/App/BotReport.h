#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <string>
#include <vector>

namespace App {

// What one run of the bot came to.
struct BotRunResult {
    int run = 0;                  // 1 for the first
    std::int32_t floors = 0;      // floors broken
    double coins = 0;             // coins the wallet gained from the run's start to the next start screen
    std::int32_t bestFloor = 0;   // the player's best floor after the run
    std::string jump = "Failed";  // "Bad", "Nice", "Perfect", or "Failed" for a missed or failed jump
    bool tripled = false;         // the earnings were tripled by a rewarded ad ("EarnX3")
    bool interstitial = false;    // an interstitial was shown after the run
    long frames = 0;              // frames from the start tap to the next start screen
    int upgrades = 0;             // upgrades bought on the start screen before the run
};

// The bot's report: a line per run and a summary on the console, the same as JSON lines in a file
// when one is given ({"run":1,...} per run, then {"summary":{...}}).
class BotReport {
public:
    // Throws std::runtime_error when the file cannot be written.
    BotReport(std::ostream& console, const std::filesystem::path& file);

    void Add(const BotRunResult& run);
    // The closing summary.
    void Finish();

    const std::vector<BotRunResult>& runs() const { return runs_; }
    static std::string Line(const BotRunResult& run);
    static std::string SummaryLine(const std::vector<BotRunResult>& runs);

private:
    void WriteJson(const std::string& line);

    std::ostream& console_;
    std::filesystem::path path_;
    std::ofstream file_;
    std::vector<BotRunResult> runs_;
};

}  // namespace App
