// The bot playing the real game headless through the pointer alone, as `jetfall --autoplay` does.
#include "ProgramRun.h"

#include <App/Bot.h>
#include <App/GameHost.h>
#include <Brisendo.Saves/SaveFileDump.h>
#include <Game.Proto.One/CharacterController.h>
#include <Game.Proto.One/TheGuy.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <TestSupport/BootedGame.h>
#include <TestSupport/LogCapture.h>
#include <TestSupport/TempDir.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using namespace Game::Proto::Shared;
using Game::Proto::One::CharacterController;
using Json = nlohmann::ordered_json;

struct AutoplayTest : ::testing::Test, TestSupport::BootedGame {
    TestSupport::LogCapture log;
    std::ostringstream console;
    std::vector<Inject::Subscription> subscriptions;
    void TearDown() override {
        subscriptions.clear();
        Shutdown();
    }
    static int IndexFrom(const std::vector<std::string>& lines, const std::string& prefix, int from) {
        for (int i = from; i < static_cast<int>(lines.size()); ++i)
            if (lines[i].rfind(prefix, 0) == 0) return i;
        return -1;
    }
};

// Three runs by a bot that aims at the mark: every run breaks floors and pays coins, stops on a floor
// that holds, ends with one CompleteGame, and leaves the wallet and the player's stats in save.dat
// changed from the run before; the log tells each run's jump and fall in order.
TEST_F(AutoplayTest, ThreeRunsBreakFloorsPayCoinsAndSaveWhatChanged) {
    App::HostOptions options;
    options.autoplayRuns = 3;
    options.skill = 1.f;
    options.seed = 21;
    auto bot = std::make_shared<App::Bot>(options, console);
    Create().SetInputScript(bot);
    host->Boot();

    int completed = 0;
    std::vector<bool> stoppedOnCompletion;
    std::vector<std::string> savedAfterRun;
    std::size_t runsSeen = 0;
    for (int frame = 0; frame < 60 * 60 * 3 && !bot->Finished(); ++frame) {
        host->RunFrame();
        if (subscriptions.empty() && GameStarted()) {
            subscriptions.push_back(context().GetInstance<CompleteGame>()->Subscribe([&] {
                ++completed;
                auto* character = runtime().FindObjectOfType<CharacterController>();
                stoppedOnCompletion.push_back(character != nullptr &&
                                              !character->GetComponent<Game::Proto::One::TheGuy>()->isMoving());
            }));
        }
        if (bot->runs().size() != runsSeen) {
            runsSeen = bot->runs().size();
            const Json saved = Json::parse(Brisendo::Saves::DumpSaveFile(SaveFile()));
            savedAfterRun.push_back(saved["Wallet"].dump() + saved["PlayerStats"].dump());
        }
    }
    ASSERT_TRUE(bot->Finished());
    ASSERT_EQ(bot->failure(), "");
    ASSERT_EQ(bot->runs().size(), 3u);
    EXPECT_EQ(completed, 3) << "one CompleteGame per run";
    EXPECT_EQ(stoppedOnCompletion, std::vector<bool>(3, true));
    for (const App::BotRunResult& run : bot->runs()) {
        SCOPED_TRACE("run " + std::to_string(run.run));
        EXPECT_GT(run.floors, 0);
        EXPECT_GT(run.coins, 0.0);
        EXPECT_NE(run.jump, "Failed");
    }
    ASSERT_EQ(savedAfterRun.size(), 3u);
    EXPECT_NE(savedAfterRun[0], savedAfterRun[1]);
    EXPECT_NE(savedAfterRun[1], savedAfterRun[2]);

    // Per run: the jump's score and distance, its end, a line of hit points per floor broken, and the
    // stop, whose floor logs its hit points after it.
    const auto lines = log.texts();
    int at = 0;
    for (const App::BotRunResult& run : bot->runs()) {
        SCOPED_TRACE("run " + std::to_string(run.run));
        const int score = IndexFrom(lines, "Perfection score: ", at);
        ASSERT_GE(score, 0);
        EXPECT_EQ(IndexFrom(lines, "Distance: ", score), score + 1);
        const int jumpEnd = IndexFrom(lines, "JumpEnd", score);
        const int stop = IndexFrom(lines, "Fall complete", score);
        ASSERT_GT(jumpEnd, score);
        ASSERT_GT(stop, jumpEnd);
        int hps = 0;
        for (int i = IndexFrom(lines, "Hps: ", jumpEnd); i >= 0 && i < stop; i = IndexFrom(lines, "Hps: ", i + 1)) ++hps;
        EXPECT_EQ(hps, run.floors);
        EXPECT_EQ(IndexFrom(lines, "Hps: ", stop), stop + 1);
        const int summary = IndexFrom(lines, "Bot: Run " + std::to_string(run.run) + ": ", stop);
        ASSERT_GT(summary, stop);
        at = summary;
    }
    EXPECT_EQ(bot->Conclude(), 0);
    EXPECT_THAT(console.str(), ::testing::HasSubstr("Run 1: " + std::to_string(bot->runs()[0].floors) + " floors broken"));
    EXPECT_THAT(console.str(), ::testing::HasSubstr("3 runs: "));
    EXPECT_FALSE(log.ContainsPart("Exception"));
}

using EndToEndTests::RunProgram;

// Ten runs with the shipped ads: the bot sometimes takes the offer to triple ("EarnX3"), and every
// run from the configured one on (AttemptNumberToShowAd, 4) that was not tripled is followed by an
// interstitial; the report and the log say so, run by run.
TEST(AutoplayProgram, TenRunsShowTheTripleAndInterstitialsFromTheConfiguredRunOn) {
    TestSupport::TempDir dir;
    const auto report = dir.path() / "report.jsonl";
    const auto [code, output] = RunProgram("--headless --autoplay 10 --skill 0.5 --seed 11 --data-dir " + dir.path().string() +
                                           " --assets " JETFALL_ASSETS_DIR " --report " + report.string());
    ASSERT_EQ(code, 0) << output;
    std::ifstream in(report);
    std::vector<Json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    ASSERT_EQ(lines.size(), 11u);
    int tripled = 0, interstitials = 0;
    for (int i = 0; i < 10; ++i) {
        const Json& run = lines[i];
        SCOPED_TRACE(run.dump());
        EXPECT_EQ(run["run"], i + 1);
        const bool expectInterstitial = i + 1 >= 4 && !run["tripled"].get<bool>();
        EXPECT_EQ(run["interstitial"].get<bool>(), expectInterstitial);
        tripled += run["tripled"].get<bool>() ? 1 : 0;
        interstitials += run["interstitial"].get<bool>() ? 1 : 0;
        // The log's line of the run says the same.
        const std::string prefix = "Bot: Run " + std::to_string(i + 1) + ": ";
        const std::size_t begin = output.find(prefix);
        ASSERT_NE(begin, std::string::npos);
        const std::string logged = output.substr(begin, output.find('\n', begin) - begin);
        EXPECT_EQ(logged.find(", tripled (EarnX3)") != std::string::npos, run["tripled"].get<bool>()) << logged;
        EXPECT_EQ(logged.find(", interstitial") != std::string::npos, run["interstitial"].get<bool>()) << logged;
    }
    EXPECT_GT(tripled, 0);
    EXPECT_GT(interstitials, 0);
    EXPECT_EQ(lines[10]["summary"]["runs"], 10);
    EXPECT_EQ(lines[10]["summary"]["tripled"], tripled);
    EXPECT_EQ(lines[10]["summary"]["interstitials"], interstitials);
    EXPECT_THAT(output, ::testing::HasSubstr("Ad Result: Watched"));
    EXPECT_THAT(output, ::testing::HasSubstr("10 runs: "));
}

// The triple-jump variant, which only the bot's own switch opens: both runs are played in its scene
// with three rated taps each, break floors and pay coins.
TEST(AutoplayProgram, TheTripleJumpVariantPlaysThreeTapsARunInItsOwnScene) {
    TestSupport::TempDir dir;
    const auto report = dir.path() / "report.jsonl";
    const auto [code, output] = RunProgram("--headless --autoplay 2 --variant triple --skill 1 --seed 3 --data-dir " +
                                           dir.path().string() + " --assets " JETFALL_ASSETS_DIR " --report " + report.string());
    ASSERT_EQ(code, 0) << output;
    EXPECT_THAT(output, ::testing::HasSubstr("Active scene: Game\n"));
    EXPECT_THAT(output, ::testing::HasSubstr("Use triple jump? : True"));
    // Three taps a run, each rated: no run ends on a missed jump.
    int scores = 0;
    for (std::size_t at = output.find("Perfection score: "); at != std::string::npos; at = output.find("Perfection score: ", at + 1))
        ++scores;
    EXPECT_EQ(scores, 6) << output;
    std::ifstream in(report);
    std::vector<Json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        const Json& run = lines[i];
        SCOPED_TRACE(run.dump());
        EXPECT_EQ(run["run"], i + 1);
        EXPECT_GT(run["floors"].get<int>(), 0);
        EXPECT_GT(run["coins"].get<double>(), 0.0);
        EXPECT_NE(run["jump"], "Failed");
    }
    EXPECT_FALSE(output.find("Exception") != std::string::npos) << output;
}

}  // namespace
