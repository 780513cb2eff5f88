/*
 * Records the bot's finished runs and reports them in three places: the console, the game's log
 * and an optional file with one JSON object per line. Add handles a run as it ends, and Finish
 * closes with totals over the stored runs. The text lines and the JSON summary take their totals
 * from the same Sum, so they agree apart from the rounding of coins.
 */
#include <App/BotReport.h>

#include <Engine/Log.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <stdexcept>

namespace App {

namespace {

// Coins are shown whole, as the game shows them.
long long WholeCoins(double coins) { return static_cast<long long>(std::trunc(coins)); }

struct Totals {
    std::int64_t floors = 0;
    double coins = 0;
    std::int32_t bestFloor = 0;
    int tripled = 0;
    int interstitials = 0;
    int upgrades = 0;
    std::map<std::string, int> jumps;  // by label, in label order
};

// With no runs the totals stay at 0 and the jump map is empty. A label seen for the first time
// starts at 0 in the map before it is raised.
Totals Sum(const std::vector<BotRunResult>& runs) {
    Totals totals;
    for (const BotRunResult& run : runs) {
        totals.floors += run.floors;
        totals.coins += run.coins;
        totals.bestFloor = std::max(totals.bestFloor, run.bestFloor);
        totals.tripled += run.tripled ? 1 : 0;
        totals.interstitials += run.interstitial ? 1 : 0;
        totals.upgrades += run.upgrades;
        ++totals.jumps[run.jump];
    }
    return totals;
}

}  // namespace

// An empty path means no file is wanted, and WriteJson then does nothing. Otherwise an earlier
// report is emptied, and a path that cannot be opened throws here, before the first run.
BotReport::BotReport(std::ostream& console, const std::filesystem::path& file) : console_(console), path_(file) {
    if (!file.empty()) {
        file_.open(file, std::ios::binary | std::ios::trunc);
        if (!file_) throw std::runtime_error("cannot write the report " + file.string());
    }
}

std::string BotReport::Line(const BotRunResult& run) {
    std::string line = "Run " + std::to_string(run.run) + ": " + std::to_string(run.floors) + " floors broken, " +
                       std::to_string(WholeCoins(run.coins)) + " coins earned, best floor " + std::to_string(run.bestFloor) +
                       ", jump " + run.jump;
    if (run.upgrades > 0) line += ", " + std::to_string(run.upgrades) + (run.upgrades == 1 ? " upgrade" : " upgrades") + " bought before";
    if (run.tripled) line += ", tripled (EarnX3)";
    if (run.interstitial) line += ", interstitial";
    return line;
}

// Coins are cut to whole numbers after adding: two runs of 1.6 each show 1 in their own lines but
// 3 here. The jump counts follow label order, as in "jumps: 2 Failed, 1 Perfect".
std::string BotReport::SummaryLine(const std::vector<BotRunResult>& runs) {
    const Totals totals = Sum(runs);
    std::string line = std::to_string(runs.size()) + " runs: " + std::to_string(totals.floors) + " floors broken, " +
                       std::to_string(WholeCoins(totals.coins)) + " coins earned, best floor " +
                       std::to_string(totals.bestFloor) + "; jumps:";
    bool first = true;
    for (const auto& [label, count] : totals.jumps) {
        line += (first ? " " : ", ") + std::to_string(count) + " " + label;
        first = false;
    }
    if (totals.jumps.empty()) line += " none";
    line += "; " + std::to_string(totals.tripled) + " tripled, " + std::to_string(totals.interstitials) +
            " interstitials, " + std::to_string(totals.upgrades) + " upgrades bought";
    return line;
}

// Flushing after each line leaves finished runs in the file if the program stops early. It also
// makes a write error, such as a full disk, show up in the check that follows instead of staying
// in the buffer.
void BotReport::WriteJson(const std::string& line) {
    if (!file_.is_open()) return;
    file_ << line << '\n';
    file_.flush();
    if (!file_) throw std::runtime_error("cannot write the report " + path_.string());
}

// The run is stored and shown before the file is written, so if that write throws, the run still
// counts in the summary.
void BotReport::Add(const BotRunResult& run) {
    runs_.push_back(run);
    console_ << Line(run) << std::endl;
    // In the game's log too, among the lines of the run it sums up.
    Engine::Log::Info("Bot: " + Line(run));
    // The ordered type keeps the keys in the sequence given here. Coins keep their fraction,
    // unlike in the text line.
    nlohmann::ordered_json json = {{"run", run.run},
                                   {"floors", run.floors},
                                   {"coins", run.coins},
                                   {"bestFloor", run.bestFloor},
                                   {"jump", run.jump},
                                   {"tripled", run.tripled},
                                   {"interstitial", run.interstitial},
                                   {"upgrades", run.upgrades},
                                   {"frames", run.frames}};
    WriteJson(json.dump());
}

void BotReport::Finish() {
    console_ << SummaryLine(runs_) << std::endl;
    Engine::Log::Info("Bot: " + SummaryLine(runs_));
    const Totals totals = Sum(runs_);
    // Made an object from the start, so a report without runs holds {} for the jumps and not null.
    nlohmann::ordered_json jumps = nlohmann::ordered_json::object();
    for (const auto& [label, count] : totals.jumps) jumps[label] = count;
    const nlohmann::ordered_json summary = {{"runs", runs_.size()},          {"floors", totals.floors},
                                            {"coins", totals.coins},         {"bestFloor", totals.bestFloor},
                                            {"jumps", jumps},                {"tripled", totals.tripled},
                                            {"interstitials", totals.interstitials}, {"upgrades", totals.upgrades}};
    // The totals sit under a "summary" key, which lets a reader of the file tell this line from
    // those of the runs.
    WriteJson(nlohmann::ordered_json{{"summary", summary}}.dump());
}

}  // namespace App
