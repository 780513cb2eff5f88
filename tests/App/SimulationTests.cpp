#include <App/Simulate.h>
#include <App/SimulateTargets.h>
#include <TestSupport/TempDir.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using App::ProgressionTarget;
using App::SimulatedRun;
using App::SkillProgression;
using ::testing::HasSubstr;

// A progression from (best floor, levels bought so far) per run.
SkillProgression Progression(float skill, const std::vector<std::pair<int, int>>& runs) {
    SkillProgression progression;
    progression.skill = skill;
    for (const auto& [best, bought] : runs) {
        SimulatedRun run;
        run.run = static_cast<int>(progression.runs.size()) + 1;
        run.bestFloor = best;
        run.levels = {bought, 0, 0, 0};
        progression.runs.push_back(run);
    }
    return progression;
}

TEST(SimulateArguments, TakesItsOptionsAndRefusesWhatItCannotPlay) {
    App::HostOptions base;
    base.seed = 7;
    base.assetsDirectory = "assets";
    const App::SimulateOptions options =
        App::ParseSimulateArguments({"--runs", "12", "--skills", "0.3,1", "--plot", "p.png", "--seed", "99"}, base);
    EXPECT_EQ(options.runs, 12);
    EXPECT_EQ(options.skills, (std::vector<float>{0.3f, 1.f}));
    EXPECT_EQ(options.plot, "p.png");
    EXPECT_EQ(options.seed, 99u);
    EXPECT_EQ(options.assetsDirectory, "assets");
    const App::SimulateOptions defaults = App::ParseSimulateArguments({"--runs", "3"}, base);
    EXPECT_EQ(defaults.seed, 7u);  // the global --seed
    EXPECT_EQ(defaults.skills, (std::vector<float>{0.2f, 0.5f, 0.9f}));
    EXPECT_TRUE(defaults.plot.empty());

    const std::vector<std::vector<std::string>> refused{
        {},                                 // no --runs
        {"--runs"},                         // no value
        {"--runs", "0"},                    // nothing to play
        {"--runs", "-4"},
        {"--runs", "10001"},
        {"--runs", "5x"},
        {"--runs", "5", "--skills", "0.2,,0.9"},
        {"--runs", "5", "--skills", "1.5"},
        {"--runs", "5", "--skills", "nan"},
        {"--runs", "5", "--skills", ""},
        {"--runs", "5", "--plot", ""},
        {"--runs", "5", "--seed", "-1"},
        {"--runs", "5", "--fast"},
    };
    for (const auto& words : refused) {
        EXPECT_THROW(App::ParseSimulateArguments(words, base), std::invalid_argument) << testing::PrintToString(words);
    }
}

TEST(ProgressionTargets, AWallIsCountedInRunsWithNeitherANewBestNorALevel) {
    // Runs 3-5 bring nothing; run 6 buys a level; runs 7-8 nothing; run 9 a new best.
    const auto progression = Progression(0.5f, {{4, 0}, {6, 1}, {6, 1}, {6, 1}, {5, 1}, {6, 2}, {6, 2}, {6, 2}, {7, 2}});
    EXPECT_EQ(App::LongestWall(progression), 3);
    EXPECT_EQ(App::LongestWall(Progression(0.5f, {{0, 0}, {0, 0}})), 2);  // nothing at all from the start
    EXPECT_EQ(App::LongestWall(Progression(0.5f, {})), 0);
}

TEST(ProgressionTargets, AreJudgedOnlyOnTheRunsAndSkillsTheyAreAbout) {
    using Kind = ProgressionTarget::Kind;
    const std::vector<ProgressionTarget> targets{
        {Kind::Reaches, 0.2f, 10, 3, "reach 10 in 3"},
        {Kind::StaysBelow, 0.2f, 12, 4, "below 12 for 4"},
        {Kind::NoLongerWallThan, -1.f, 0, 1, "wall of at most 1"},
        {Kind::Reaches, 0.9f, 1, 1, "skill not simulated"},
    };
    auto verdicts = [&](const SkillProgression& progression) { return App::CheckProgressionTargets(targets, {progression}); };

    // Floor 10 at run 3: met; still below 12 at run 4; walls of one run.
    auto v = verdicts(Progression(0.2f, {{5, 0}, {5, 1}, {10, 1}, {11, 1}}));
    ASSERT_EQ(v.size(), 4u);
    EXPECT_TRUE(v[0].checked && v[0].met) << v[0].detail;
    EXPECT_TRUE(v[1].checked && v[1].met) << v[1].detail;
    EXPECT_TRUE(v[2].checked && v[2].met) << v[2].detail;
    EXPECT_FALSE(v[3].checked);

    // Floor 10 only at run 4 is late; 12 by run 4 breaks the ceiling; two runs without progress.
    v = verdicts(Progression(0.2f, {{5, 0}, {5, 0}, {5, 0}, {12, 0}}));
    EXPECT_TRUE(v[0].checked);
    EXPECT_FALSE(v[0].met);
    EXPECT_TRUE(v[1].checked);
    EXPECT_FALSE(v[1].met);
    EXPECT_FALSE(v[2].met);

    // Too few runs to tell: neither met nor missed.
    v = verdicts(Progression(0.2f, {{5, 0}, {6, 0}}));
    EXPECT_FALSE(v[0].checked);
    EXPECT_FALSE(v[1].checked);
    EXPECT_THAT(App::FormatVerdicts(v), HasSubstr("not checked"));
    // A ceiling already broken is missed, however few the runs.
    v = verdicts(Progression(0.2f, {{20, 0}}));
    EXPECT_TRUE(v[0].checked && v[0].met);
    EXPECT_TRUE(v[1].checked);
    EXPECT_FALSE(v[1].met);
    EXPECT_THAT(App::FormatVerdicts(v), HasSubstr("MISSED"));
}

TEST(ProgressionPlot, WritesAPngWithALinePerSkill) {
    TestSupport::TempDir dir;
    const auto file = dir.path() / "progression.png";
    auto low = Progression(0.2f, {{3, 0}, {5, 1}, {8, 2}});
    auto high = Progression(0.9f, {{6, 0}, {11, 1}, {15, 3}});
    App::WriteProgressionPlot(file, {low, high});
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    EXPECT_THAT(App::ProgressionTable({low, high}), HasSubstr("== skill 0.90"));
}

// The shipped balance, played by the bot from a first start: a new player's first runs. The seed is
// fixed so that a failure is the balance's, not the dice's.
TEST(ShippedProgression, ANewPlayerMeetsTheTargetsOfTheFirstRuns) {
    App::SimulateOptions options;
    options.runs = 5;
    options.skills = {0.2f};
    options.seed = 2024;
    options.assetsDirectory = JETFALL_ASSETS_DIR;
    const std::vector<SkillProgression> progressions = App::Simulate(options);
    ASSERT_EQ(progressions.size(), 1u);
    ASSERT_EQ(progressions[0].runs.size(), 5u);
    int checked = 0;
    for (const App::TargetVerdict& verdict : App::CheckProgressionTargets(App::ShippedProgressionTargets(), progressions)) {
        if (!verdict.checked) continue;
        ++checked;
        EXPECT_TRUE(verdict.met) << verdict.target << ": " << verdict.detail;
    }
    EXPECT_GE(checked, 2) << "the first runs decide the new player's floor and the walls";
    // Each run is recorded as played: the best floor never falls and is the most broken so far.
    int best = 0;
    for (const SimulatedRun& run : progressions[0].runs) {
        best = std::max(best, run.floors);
        EXPECT_EQ(run.bestFloor, best) << "run " << run.run;
    }
}

}  // namespace
