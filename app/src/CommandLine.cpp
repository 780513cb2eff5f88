/*
 * Turns the program's arguments into a HostOptions, or throws std::invalid_argument with a message
 * for the user. ParseCommandLine walks argv once and passes number, network and size values to
 * small parsers that accept the whole text or nothing. Once all arguments are read it refuses
 * combinations that contradict each other, then fills in the directories still empty. Those
 * defaults come from the environment first and a fallback after, and UsageText prints the same
 * paths.
 */
#include <App/HostOptions.h>
#include <Sdk/HouseAdMediation.h>

#include <charconv>
#include <cstdlib>
#include <stdexcept>

namespace App {
namespace {

// The whole text must be the number. std::from_chars stops at the first character it cannot use,
// so "12x" leaves ptr before end and is refused. Empty text, a leading space or plus sign, and a
// value too large for T are refused as well. For an unsigned T a minus sign does not parse either.
template <class T>
T ParseNumber(const std::string& option, const std::string& text) {
    T value{};
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) throw std::invalid_argument(option + " expects a number, got \"" + text + "\"");
    return value;
}

// The words match exactly, in lower case. An empty or unknown word throws rather than falling back
// to a default.
Engine::NetworkReachability ParseNetwork(const std::string& option, const std::string& text) {
    if (text == "none") return Engine::NetworkReachability::NotReachable;
    if (text == "carrier") return Engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    if (text == "local") return Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    throw std::invalid_argument(option + " expects none, carrier or local, got \"" + text + "\"");
}

// "WxH": each side 16..8192 pixels.
void ParseSize(const std::string& option, const std::string& text, HostOptions& options) {
    // The split is at the first 'x': "540x960" gives "540" and "960". A second 'x' stays in the
    // height, so "540x960x2" fails in ParseNumber on "960x2", and a missing side fails there as
    // empty text.
    const std::size_t cross = text.find('x');
    if (cross == std::string::npos) throw std::invalid_argument(option + " expects WIDTHxHEIGHT, got \"" + text + "\"");
    const int width = ParseNumber<int>(option, text.substr(0, cross));
    const int height = ParseNumber<int>(option, text.substr(cross + 1));
    if (width < 16 || height < 16 || width > 8192 || height > 8192) {
        throw std::invalid_argument(option + " takes sides of 16 to 8192 pixels, got \"" + text + "\"");
    }
    // Written only after both sides have passed, so a refused size leaves the options as they
    // were.
    options.width = width;
    options.height = height;
}

}  // namespace

// Built anew on each call, because the default directories depend on the environment: the text
// shows the paths this user would get.
std::string UsageText() {
    return "Usage: jetfall [options] [command]\n"
           "\n"
           "Commands:\n"
           "  (none)             play the game\n"
           "  save dump [FILE]   print a save file as JSON (default: the data directory's save.dat)\n"
           "  balance            print the balance table of the shipped configuration\n"
           "  analytics summary  count each event each analytics service received (data directory)\n"
           "  simulate --runs N [--skills 0.2,0.5,0.9] [--plot FILE.png] [--seed S]\n"
           "                     the bot plays N runs at each skill from a fresh install, headless; prints\n"
           "                     the progression per run and whether it meets the progression targets;\n"
           "                     --plot draws best floor and coins per run, a line per skill\n"
           "\n"
           "Options:\n"
           "  --headless         run without a window (the default when no display is available)\n"
           "  --frames N         play N frames, then stop (headless: as fast as possible; without it the game\n"
           "                     runs in real time until it is closed, or until SIGINT or SIGTERM)\n"
           "  --data-dir DIR     where the save, settings and log live (default: " +
           DefaultDataDirectory().string() +
           ")\n"
           "  --assets DIR       the game's assets folder (default: " +
           DefaultAssetsDirectory().string() +
           ")\n"
           "  --seed N           seed of the random numbers, for repeatable runs\n"
           "  --log FILE         write the log to FILE instead of jetfall.log in the data directory\n"
           "  --network KIND     the network the game sees: none, carrier or local (default: local)\n"
           "  --size WxH         the window's size in pixels (default: 540x960)\n"
           "  --screenshot FILE  render frame N of --frames N (default 1) to FILE as PNG, then stop;\n"
           "                     the window stays hidden and frames take the fixed step\n"
           "  --autoplay RUNS    the bot plays RUNS runs as a person would (taps near the mark, holds the\n"
           "                     jetpack, collects, sometimes triples with an ad), prints a line per run and\n"
           "                     a summary, then stops\n"
           "  --skill S          how well the bot aims its jump, 0 (at random, often late) to 1 (at the mark);\n"
           "                     default 0.8\n"
           "  --report FILE      the bot's runs and summary as JSON lines in FILE\n"
           "  --variant V        the game the bot plays: one (one jump at the mark, the default) or triple\n"
           "                     (three taps over the street's springboards, in the \"Game\" scene)\n"
           "  --record FILE      record this run's inputs (frame, press/hold/release, position) with the seed\n"
           "  --replay FILE      play a recorded run back: same seed, same inputs, the same run frame for frame\n"
           "                     (starting from the same data directory contents as the recording did)\n"
           "  --house-ads LIST   how the house ads behave, comma-separated: auto (each ad closes after its\n"
           "                     countdown; always so headless), no-fill, show-failure, slow-load\n"
           "  --help             show this text\n"
           "\n"
           "In the window: the mouse or a touch is the finger, Space or a gamepad's A button taps,\n"
           "F11 switches full screen, Escape pauses (Escape or a click resumes).\n";
}

// Options may come in any order, and a repeated option overwrites its earlier value. The first bad
// argument throws, so a caller gets complete options or none.
HostOptions ParseCommandLine(int argc, const char* const* argv) {
    HostOptions options;
    // tripleJump is false both for "--variant one" and when the option is absent. This flag tells
    // them apart, so that "--variant one" without a bot is refused too.
    bool variantGiven = false;
    // Moves the caller's i on to the value, and the loop's own ++i then steps past it. The next
    // argument is taken whatever it looks like, so in "--frames -1" the -1 reaches the check for
    // negative numbers instead of being read as an option.
    auto value = [&](int& i, const std::string& option) -> std::string {
        if (i + 1 >= argc) throw std::invalid_argument(option + " needs a value");
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // What follows "simulate" are its own options.
        if (!options.command.empty() && options.command.front() == "simulate") {
            // Kept unparsed, so the host's own options must stand before the command: "--seed 5
            // simulate --runs 3" sets options.seed to 5 and leaves "simulate", "--runs", "3" in
            // command.
            options.command.push_back(arg);
            continue;
        }
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            const long frames = ParseNumber<long>(arg, value(i, arg));
            // Zero is allowed and differs from leaving the option out: RunHeadlessLoop then plays
            // no frame, while without a limit it runs until it is stopped.
            if (frames < 0) throw std::invalid_argument("--frames must not be negative");
            options.frames = frames;
        } else if (arg == "--data-dir") {
            options.dataDirectory = value(i, arg);
        } else if (arg == "--assets") {
            options.assetsDirectory = value(i, arg);
        } else if (arg == "--seed") {
            options.seed = ParseNumber<std::uint64_t>(arg, value(i, arg));
        } else if (arg == "--log") {
            options.logFile = value(i, arg);
        } else if (arg == "--network") {
            options.network = ParseNetwork(arg, value(i, arg));
        } else if (arg == "--size") {
            ParseSize(arg, value(i, arg), options);
        } else if (arg == "--screenshot") {
            options.screenshot = value(i, arg);
            // An empty name means "not given" wherever these file options are tested, so an
            // explicit empty one would be silently ignored. The same holds for --replay, --record
            // and --report below.
            if (options.screenshot.empty()) throw std::invalid_argument("--screenshot needs a file name");
        } else if (arg == "--replay") {
            options.replay = value(i, arg);
            if (options.replay.empty()) throw std::invalid_argument("--replay needs a file name");
        } else if (arg == "--record") {
            options.record = value(i, arg);
            if (options.record.empty()) throw std::invalid_argument("--record needs a file name");
        } else if (arg == "--autoplay") {
            const long runs = ParseNumber<long>(arg, value(i, arg));
            if (runs < 1) throw std::invalid_argument("--autoplay needs at least one run");
            options.autoplayRuns = runs;
        } else if (arg == "--skill") {
            const float skill = ParseNumber<float>(arg, value(i, arg));
            // Written as a negated range so that NaN is refused: std::from_chars reads "nan" as a
            // float, and a test for below 0 or above 1 would be false for it.
            if (!(skill >= 0.f && skill <= 1.f)) throw std::invalid_argument("--skill expects a number from 0 to 1");
            options.skill = skill;
        } else if (arg == "--report") {
            options.report = value(i, arg);
            if (options.report.empty()) throw std::invalid_argument("--report needs a file name");
        } else if (arg == "--variant") {
            const std::string variant = value(i, arg);
            if (variant != "one" && variant != "triple")
                throw std::invalid_argument("--variant expects one or triple, got \"" + variant + "\"");
            options.tripleJump = variant == "triple";
            variantGiven = true;
        } else if (arg == "--house-ads") {
            options.houseAds = value(i, arg);
            // Apply runs on a temporary just for its check. The text itself is kept, and GameHost
            // applies it again to the real settings.
            Sdk::HouseAdOptions().Apply(options.houseAds);  // an unknown word is refused here
        } else if (arg == "--help" || arg == "-h") {
            // Only sets a flag: the arguments after it are still read and checked.
            options.help = true;
        } else if (arg.rfind("-", 0) == 0) {
            // rfind with position 0 tests for a leading dash. This branch must stay behind all the
            // known options, or it would refuse them.
            throw std::invalid_argument("unknown option " + arg);
        } else {
            // Command words gather in order: "save dump my.dat" gives three entries.
            options.command.push_back(arg);
        }
    }
    // These checks wait until the loop is over, because either option of a pair may come first.
    if (!options.replay.empty() && options.autoplayRuns) {
        throw std::invalid_argument("--replay and --autoplay both say who plays: give one of them");
    }
    if (!options.report.empty() && !options.autoplayRuns) throw std::invalid_argument("--report is the bot's: it needs --autoplay");
    if (variantGiven && !options.autoplayRuns) throw std::invalid_argument("--variant is the bot's: it needs --autoplay");
    // A replay has no bot to turn the variant on again: it would play the recorded taps in the other game.
    if (options.tripleJump && !options.record.empty())
        throw std::invalid_argument("--record cannot keep a --variant triple run: its replay would open the one-jump game");
    // The first test matters: with neither option given both names are empty and equal, which is
    // no clash.
    if (!options.replay.empty() && options.replay == options.record) {
        throw std::invalid_argument("--record would overwrite the recording that --replay plays");
    }
    // Filled in last, so a directory given on the command line wins. An empty value counts as not
    // given.
    if (options.dataDirectory.empty()) options.dataDirectory = DefaultDataDirectory();
    if (options.assetsDirectory.empty()) options.assetsDirectory = DefaultAssetsDirectory();
    return options;
}

// Only works out the path; GameHost creates the directory. A variable that is set but empty counts
// as unset. XDG_DATA_HOME=/data gives /data/jetfall; with only HOME=/home/user the result is
// /home/user/.local/share/jetfall.
std::filesystem::path DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "jetfall";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "jetfall";
    }
    // With neither variable set, the result depends on where the program was started.
    return std::filesystem::current_path() / "jetfall-data";
}

// JETFALL_ASSETS is used as it stands, with nothing appended, unlike the data directory's
// variables. Without it the path fixed at compile time applies.
std::filesystem::path DefaultAssetsDirectory() {
    if (const char* assets = std::getenv("JETFALL_ASSETS"); assets != nullptr && *assets != '\0') return assets;
    return JETFALL_DEFAULT_ASSETS;
}

}  // namespace App
