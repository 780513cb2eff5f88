/*
 * Plays the game headless with a bot at several skills and reports how progress grows from run to
 * run. RunSimulate parses the command words, then Simulate plays each skill through SimulateSkill
 * with a data folder of its own, while a recorder script snapshots the player after each counted
 * run. The rows become a table, verdicts against the shipped targets and, on request, a plot.
 * Skills are played one after another and share process-wide state: the console log switch and the
 * application root flag.
 */
#include <App/Bot.h>
#include <App/GameHost.h>
#include <App/Simulate.h>
#include <App/SimulateTargets.h>

#include <Brisendo.Core/AppContext.h>
#include <Brisendo.Core/AppRoot.h>
#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Wallet/IWallet.h>
#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Game.Proto.Shared/PlayerStats.h>
#include <App/PlotLoader.h>
#include <Plot/LineChart.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <stdexcept>

namespace App {
namespace {

// Runs a simulation may ask for per skill: well past any target, short of a run that never ends.
constexpr long kMostRuns = 10000;
constexpr std::size_t kMostSkills = 16;

// The bot's per-run lines are its own report; the simulation prints its table instead.
class DiscardingBuffer final : public std::streambuf {
protected:
    // Returning anything but end-of-file tells the stream that the character was written, so it
    // stays in a good state; not_eof covers the case where c is end-of-file itself.
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

// Lets the bot play and, each time it has counted a run, notes what the player has at that moment.
class ProgressionRecorder final : public InputScript {
public:
    ProgressionRecorder(const HostOptions& options, std::ostream& quiet) : bot_(options, quiet) {}

    // The bot goes first, so a run it counts on this frame is noted on the same frame. The size of
    // runs_ doubles as the index of the next result to note: with 3 noted and 4 counted, the
    // result at index 3 is noted and the loop ends.
    void BeforeFrame(Engine::Runtime& runtime, long frame) override {
        bot_.BeforeFrame(runtime, frame);
        while (runs_.size() < bot_.runs().size()) Note(runtime, bot_.runs()[runs_.size()]);
    }
    bool Finished() const override { return bot_.Finished(); }

    const Bot& bot() const { return bot_; }
    const std::vector<SimulatedRun>& runs() const { return runs_; }

private:
    // Joins the bot's figures for the run with coins held and upgrade levels read live from the
    // game's container, so those two describe the moment of the call.
    void Note(Engine::Runtime& runtime, const BotRunResult& result) {
        auto* root = runtime.FindObjectOfType<Brisendo::Core::AppRoot>();
        if (root == nullptr || root->context() == nullptr) throw std::runtime_error("the game's context is gone");
        auto& context = root->context()->injectionBinder();
        const auto stats = context.GetInstance<Game::Proto::Shared::PlayerStats>();
        SimulatedRun run;
        run.run = result.run;
        run.floors = result.floors;
        run.bestFloor = result.bestFloor;
        run.coinsEarned = result.coins;
        run.coinsHeld = context.GetInstance<Brisendo::Wallet::IWallet>()->GetAmountOf(Brisendo::Currencies::Coins::Instance()).Value();
        // Index order matters: ProgressionTable prints levels 0 to 3 under jump, speed, helmet and
        // mult.
        for (int i = 0; i < Game::Proto::Shared::PlayerStats::UpgradeCount; ++i) run.levels[static_cast<std::size_t>(i)] = stats->GetLevelByIndex(i);
        run.jump = result.jump;
        runs_.push_back(run);
    }

    Bot bot_;
    std::vector<SimulatedRun> runs_;
};

// A folder of its own under the system's temporary folder, removed with its contents at the end.
class ScratchDirectory {
public:
    ScratchDirectory() {
        std::random_device device;
        path_ = std::filesystem::temp_directory_path() / ("jetfall-simulate-" + std::to_string(device()) + std::to_string(device()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time, possibly while the other owner still uses
    // it.
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Accepts text only if the whole of it is one number that fits T: "12" passes, while "12x", " 12",
// "" and, for an unsigned T, "-1" are refused. from_chars ignores the locale, so the decimal
// separator is a point.
template <class T>
T Number(const std::string& option, const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) throw std::invalid_argument(option + " expects a number, got \"" + text + "\"");
    return value;
}

// Splits at commas: "0.2,0.5" finds the comma at 3, takes "0.2" and restarts at 4, where no
// further comma ends the loop. An empty item, as after the comma in "0.2,", reaches Number and is
// refused.
std::vector<float> Skills(const std::string& text) {
    std::vector<float> skills;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const float skill = Number<float>("--skills", item);
        // Written as a negated range test so that NaN, which from_chars can parse, is refused as
        // well.
        if (!(skill >= 0.f && skill <= 1.f)) throw std::invalid_argument("--skills takes skills from 0 to 1, got \"" + item + "\"");
        skills.push_back(skill);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (skills.size() > kMostSkills) throw std::invalid_argument("--skills takes at most " + std::to_string(kMostSkills) + " skills");
    return skills;
}

// Arguments beyond the format's conversions are ignored, and text past 127 characters is cut.
std::string Format(const char* format, double a, double b = 0, double c = 0) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, a, b, c);
    return buffer;
}

}  // namespace

// Starts from the host's seed and assets folder, then applies the words left to right, so a
// repeated option keeps its last value. Mistakes in the words throw std::invalid_argument, which
// RunSimulate reports as a usage error.
SimulateOptions ParseSimulateArguments(const std::vector<std::string>& words, const HostOptions& base) {
    SimulateOptions options;
    options.seed = base.seed;
    options.assetsDirectory = base.assetsDirectory;
    bool runsGiven = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // Steps i onto the option's value, so the loop's own increment then moves past it: for
        // "--runs 20" at index 0, i becomes 1 here and 2 next. word still refers to the option
        // itself.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= words.size()) throw std::invalid_argument(word + " needs a value");
            return words[++i];
        };
        if (word == "--runs") {
            options.runs = Number<long>(word, value());
            if (options.runs < 1 || options.runs > kMostRuns) {
                throw std::invalid_argument("--runs takes 1 to " + std::to_string(kMostRuns) + " runs");
            }
            runsGiven = true;
        } else if (word == "--skills") {
            options.skills = Skills(value());
        } else if (word == "--plot") {
            options.plot = value();
            if (options.plot.empty()) throw std::invalid_argument("--plot needs a file name");
        } else if (word == "--seed") {
            options.seed = Number<std::uint64_t>(word, value());
        } else {
            throw std::invalid_argument("simulate does not take \"" + word + "\"");
        }
    }
    if (!runsGiven) throw std::invalid_argument("simulate needs --runs N");
    return options;
}

// The data folder and the quiet stream are declared ahead of the inner block, so they outlive the
// host and the recorder that use them.
SkillProgression SimulateSkill(float skill, long runs, std::uint64_t seed, const std::filesystem::path& assets) {
    ScratchDirectory data;
    HostOptions options;
    options.headless = true;
    options.dataDirectory = data.path();
    options.assetsDirectory = assets;
    options.seed = seed;
    options.autoplayRuns = runs;
    options.skill = skill;

    DiscardingBuffer discard;
    std::ostream quiet(&discard);
    SkillProgression progression;
    progression.skill = skill;
    std::string failure;
    {
        // The block ends the host before the root flag is cleared and before a failure is thrown,
        // so what is needed from the recorder is copied out inside it.
        GameHost host(options);
        auto recorder = std::make_shared<ProgressionRecorder>(options, quiet);
        host.SetInputScript(recorder);
        host.Boot();
        FramePacer unpaced = FramePacer::RealTime(std::chrono::milliseconds(16));  // not waited on: a script runs the frames flat out
        RunHeadlessLoop(host, [] { return false; }, unpaced);
        progression.runs = recorder->runs();
        failure = recorder->bot().failure();
    }
    // The next host makes the application root again, as a new start of the program would.
    Brisendo::Core::AppRoot::Inited = false;
    if (!failure.empty()) throw std::runtime_error("at skill " + Format("%.2f", skill) + ": " + failure);
    return progression;
}

// Every skill gets the same seed, assets and number of runs. One failing skill ends the whole
// simulation and drops the results of the earlier ones; the catch puts console logging back on
// before passing the error along.
std::vector<SkillProgression> Simulate(const SimulateOptions& options) {
    Engine::Log::SetConsole(false);
    std::vector<SkillProgression> progressions;
    try {
        for (float skill : options.skills) progressions.push_back(SimulateSkill(skill, options.runs, options.seed, options.assetsDirectory));
    } catch (...) {
        Engine::Log::SetConsole(true);
        throw;
    }
    Engine::Log::SetConsole(true);
    return progressions;
}

std::string ProgressionTable(const std::vector<SkillProgression>& progressions) {
    std::ostringstream out;
    for (const SkillProgression& progression : progressions) {
        out << "== skill " << Format("%.2f", progression.skill) << "\n";
        out << "  run  floors  best     earned       held  jump speed helmet mult  bought  jump\n";
        for (const SimulatedRun& run : progression.runs) {
            char line[160];
            std::snprintf(line, sizeof line, "%5d %7d %5d %10.0f %10.0f %5d %5d %6d %4d %7d  %s\n", run.run, run.floors, run.bestFloor,
                          run.coinsEarned, run.coinsHeld, run.levels[0], run.levels[1], run.levels[2], run.levels[3],
                          run.upgradesBought(), run.jump.c_str());
            out << line;
        }
    }
    return out.str();
}

void WriteProgressionPlot(const std::filesystem::path& file, const std::vector<SkillProgression>& progressions) {
    Plot::LineChart floors{"Best floor per run", "run", "best floor", {}};
    Plot::LineChart coins{"Coins held after each run", "run", "coins", {}};
    // Each skill adds one series to both charts under the same label, filled from the same rows,
    // so the nth value in either belongs to the nth recorded run.
    for (const SkillProgression& progression : progressions) {
        const std::string label = "skill " + Format("%.1f", progression.skill);
        Plot::Series best{label, {}}, held{label, {}};
        for (const SimulatedRun& run : progression.runs) {
            best.values.push_back(run.bestFloor);
            held.values.push_back(run.coinsHeld);
        }
        floors.series.push_back(std::move(best));
        coins.series.push_back(std::move(held));
    }
    LoadPlotModule().writePng(file, {floors, coins}, 960, 420);
}

// Returns 0 when the runs were played, 1 when something failed on the way and 2 for arguments it
// can't accept. A missed target still gives 0, as verdicts are only printed. host.command has to
// begin with the command word, which is skipped here.
int RunSimulate(const HostOptions& host) {
    SimulateOptions options;
    try {
        options = ParseSimulateArguments(std::vector<std::string>(host.command.begin() + 1, host.command.end()), host);
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "jetfall: %s\nTry 'jetfall --help'.\n", error.what());
        return 2;
    }
    // A bare name such as "chart.png" has no parent path, so the current folder is checked
    // instead.
    if (!options.plot.empty()) {
        // Said before the runs are played, not after.
        const std::filesystem::path folder = options.plot.has_parent_path() ? options.plot.parent_path() : ".";
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) {
            std::fprintf(stderr, "jetfall: --plot: the folder %s does not exist\nTry 'jetfall --help'.\n", folder.string().c_str());
            return 2;
        }
        try {
            // Loading now also caches the module, so WriteProgressionPlot gets the same one
            // without opening it again.
            LoadPlotModule();
        } catch (const std::runtime_error& error) {
            std::fprintf(stderr, "jetfall: --plot: %s\n", error.what());
            return 1;
        }
    }
    try {
        const auto started = std::chrono::steady_clock::now();
        const std::vector<SkillProgression> progressions = Simulate(options);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::fputs(ProgressionTable(progressions).c_str(), stdout);
        std::fputs(FormatVerdicts(CheckProgressionTargets(ShippedProgressionTargets(), progressions)).c_str(), stdout);
        std::printf("%ld runs x %zu skills played in %.1f s\n", options.runs, options.skills.size(), seconds);
        if (!options.plot.empty()) {
            WriteProgressionPlot(options.plot, progressions);
            std::printf("plot written to %s\n", options.plot.string().c_str());
        }
        std::fflush(stdout);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "jetfall: %s\n", error.what());
        return 1;
    }
}

}  // namespace App
