/*
 * Checks the balance report in two ways: on the shipped configuration, where mostly tendencies
 * such as rising prices are asserted, and on small hand-made configurations whose results can be
 * worked out by hand. ComputeBalanceReport plays a perfect and a poor jump for each upgrade path,
 * spends the hit points floor by floor and totals cost and earnings; the report can then be
 * formatted as text. The shipped configuration and its report are built once and shared by the
 * tests of that suite, which must leave them unchanged. The last tests cover the reader that
 * builds a configuration from one JSON text per key.
 */
#include "BalanceTestSupport.h"

#include <Game.Proto.Shared/BalanceTable.h>
#include <Game.Proto.Shared/ReadProtoConfig.h>
#include <Game.Proto.Shared/UpgradeCostProvider.h>

#include <TestSupport/TempDir.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

namespace BalanceTests {
namespace {

using ::testing::HasSubstr;

// Without the environment variable the path is relative, so the tests of the shipped configuration
// then depend on the working directory.
std::filesystem::path ShippedConfigs() {
    const char* assets = std::getenv("JETFALL_ASSETS");
    return std::filesystem::path(assets ? assets : "assets") / "Resources" / "Configs";
}

// Returns a reference into the report, so the report must outlive it; do not pass a temporary. An
// unknown name throws, which makes a renamed path fail the test with that name in the message.
const UpgradePathReport& PathNamed(const BalanceReport& report, const std::string& name) {
    for (const UpgradePathReport& path : report.Paths) {
        if (path.Path.Name == name) return path;
    }
    throw std::out_of_range("no upgrade path " + name);
}

// ---- The shipped configuration ------------------------------------------------------------------

class ShippedBalance : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The configuration has to be read first, since
    // the report is computed from it.
    static void SetUpTestSuite() {
        config = ReadProtoConfigFromDirectory(ShippedConfigs());
        BalanceTableOptions options;
        options.Floors = 200;  // past the last override, into the default hardness
        report = ComputeBalanceReport(*config, options);
    }
    static inline std::shared_ptr<ProtoConfig> config;
    static inline BalanceReport report;
};

TEST_F(ShippedBalance, FloorsGetHarderAndPayMoreTheDeeperTheyAre) {
    ASSERT_EQ(report.Floors.size(), 200u);
    // Neighbours may be equal, because floors past the last override share the default hardness.
    // The strict comparison of the last floor with the first then rules out a table that is flat
    // throughout.
    for (std::size_t i = 1; i < report.Floors.size(); ++i) {
        EXPECT_GE(report.Floors[i].Hardness, report.Floors[i - 1].Hardness) << "floor " << i;
        EXPECT_GE(report.Floors[i].Reward.Value(), report.Floors[i - 1].Reward.Value()) << "floor " << i;
    }
    EXPECT_GT(report.Floors.back().Hardness, report.Floors.front().Hardness);
    // With the first floor above 0 and no later one smaller, hardness and reward are positive on
    // all 200 floors.
    EXPECT_GT(report.Floors.front().Hardness, 0.f);
    EXPECT_GT(report.Floors.front().Reward.Value(), 0.0);
}

TEST_F(ShippedBalance, EachUpgradeHelpsAndAPerfectJumpBeatsAPoorOne) {
    const UpgradePathReport& none = PathNamed(report, "No upgrades");
    // A first run with a perfect jump gets somewhere, and ends somewhere.
    EXPECT_GE(none.Perfect.FloorsBroken, 1);
    EXPECT_TRUE(none.Perfect.Stopped);
    EXPECT_EQ(none.Perfect.Label, PerfectionScoreLabel::Perfect);
    EXPECT_EQ(none.Poor.Label, PerfectionScoreLabel::NoLabel);

    // Hit points must grow strictly, but floors broken may tie: a few more hit points need not be
    // enough for the next floor.
    for (const char* name : {"Jump 5", "Speed 5", "Helmet 5"}) {
        const UpgradePathReport& upgraded = PathNamed(report, name);
        EXPECT_GT(upgraded.Perfect.Hp.Total, none.Perfect.Hp.Total) << name;
        EXPECT_GT(upgraded.Poor.Hp.Total, none.Poor.Hp.Total) << name;
        EXPECT_GE(upgraded.Perfect.FloorsBroken, none.Perfect.FloorsBroken) << name;
        EXPECT_GT(upgraded.Cost.Value(), 0.0) << name;
    }
    EXPECT_GT(PathNamed(report, "Jump 5").JumpHeight, none.JumpHeight);
    // This upgrade must change only the money: the hit points stay exactly equal while the
    // earnings rise.
    const UpgradePathReport& multiplier = PathNamed(report, "Multiplier 5");
    EXPECT_GT(multiplier.EarningsMultiplier, none.EarningsMultiplier);
    EXPECT_EQ(multiplier.Perfect.Hp.Total, none.Perfect.Hp.Total);
    EXPECT_GT(multiplier.Perfect.Earnings.Value(), none.Perfect.Earnings.Value());

    const UpgradePathReport& all5 = PathNamed(report, "All 5");
    const UpgradePathReport& all10 = PathNamed(report, "All 10");
    EXPECT_GT(all10.Perfect.Hp.Total, all5.Perfect.Hp.Total);
    EXPECT_GT(all10.Perfect.FloorsBroken, all5.Perfect.FloorsBroken);
    EXPECT_GT(all5.Perfect.FloorsBroken, none.Perfect.FloorsBroken);
    EXPECT_GT(all10.Cost.Value(), all5.Cost.Value());

    // The rule between a perfect and a poor jump has to hold for every path, not just for those
    // picked by name above.
    for (const UpgradePathReport& path : report.Paths) {
        EXPECT_GT(path.Perfect.Hp.Total, path.Poor.Hp.Total) << path.Path.Name;
        EXPECT_GE(path.Perfect.FloorsBroken, path.Poor.FloorsBroken) << path.Path.Name;
        EXPECT_GE(path.Perfect.ImpactSpeed, path.Poor.ImpactSpeed) << path.Path.Name;
    }
}

TEST_F(ShippedBalance, PricesGrowWithTheLevelAndTheFirstUpgradeIsWithinAFewRuns) {
    PlayerStats stats;
    // The shared_ptr with an empty owner points at the local stats without owning or deleting
    // them. It is valid only while stats lives, so stats must be declared before prices.
    UpgradeCostProvider prices(config, std::shared_ptr<const PlayerStats>(std::shared_ptr<void>(), &stats));
    for (PlayerUpgrade upgrade : {PlayerUpgrade::Jump, PlayerUpgrade::Speed, PlayerUpgrade::Helmet, PlayerUpgrade::Multiplier}) {
        // Starts at 2 because each tier is compared with the one below, which covers levels 1 to
        // 30. The growth must be strict.
        for (int tier = 2; tier <= 30; ++tier) {
            EXPECT_GT(prices.GetUpgradePrice(upgrade, tier).Value(), prices.GetUpgradePrice(upgrade, tier - 1).Value())
                << static_cast<int>(upgrade) << " tier " << tier;
        }
        // The price of level 1 counted in perfect runs without upgrades: a price of 50 with
        // earnings of 10 per run would be 5 runs. Earnings of 0 would give infinity or NaN and
        // fail one of the two checks below.
        const double runs = prices.GetUpgradePrice(upgrade, 1).Value() / PathNamed(report, "No upgrades").Perfect.Earnings.Value();
        EXPECT_GT(runs, 0.0) << static_cast<int>(upgrade);
        EXPECT_LE(runs, 10.0) << static_cast<int>(upgrade);
    }
}

TEST_F(ShippedBalance, PrintsEveryPathAndEveryFloor) {
    BalanceTableOptions options;
    // Floors are numbered from 0, so 12 floors end with row 11. Paths are left alone, so the table
    // prints the default ones.
    options.Floors = 12;
    const std::string text = BalanceTable(*config, options);
    // The " (" after the name makes the whole name count, so a longer name that begins the same
    // way cannot satisfy the check.
    for (const UpgradePath& path : DefaultUpgradePaths()) EXPECT_THAT(text, HasSubstr("== " + path.Name + " (")) << path.Name;
    EXPECT_THAT(text, HasSubstr("floor  hardness    reward\n"));
    // The leading line break ties the number to the start of a row; an 11 elsewhere in the text
    // does not match.
    EXPECT_THAT(text, HasSubstr("\n   11 "));  // the last floor row
    EXPECT_THAT(text, ::testing::Not(HasSubstr("\n   12 ")));
    EXPECT_THAT(text, HasSubstr("  perfect "));
    EXPECT_THAT(text, HasSubstr("holds"));
}

// ---- The table's rules on hand-made configuration ----------------------------------------------

TEST(BalanceTable, SpendsHitPointsFloorByFloorAndStopsAtAFloorAsHardAsWhatIsLeft) {
    ProtoConfig config;
    config.Constants.DefaultMaxHp = 20.f;
    config.Constants.DefaultHelmetHp = 10.f;
    config.Constants.DefaultAcceleration = 10.f;
    config.Constants.MaxSpeed = 10.f;
    config.Constants.DefaultMaxJumpHeight = 20.f;
    config.Constants.BoosterMaxUseTime = 3.f;
    config.Constants.MultiplierIncreasePerLevel = 0.5f;
    // Applies from floor 3 on, which neither run reaches.
    config.FloorHardness.Default = 50.f;
    config.FloorHardness.FloorHardness = {{0, 12.f}, {1, 9.f}, {2, 9.f}};
    config.Rewards.Base = 5.f;
    config.Rewards.PerFloorLevel = 1.f;

    BalanceTableOptions options;
    options.Floors = 10;
    // The fourth number is the Multiplier level; with 0.5 per level, level 2 gives 1 + 0.5 * 2 =
    // 2.
    options.Paths = {{"Multiplier 2", {0, 0, 0, 2}}};
    const BalanceReport report = ComputeBalanceReport(config, options);
    ASSERT_EQ(report.Paths.size(), 1u);
    const UpgradePathReport& path = report.Paths[0];
    EXPECT_EQ(path.Cost.Value(), 0.0);  // no prices configured
    EXPECT_EQ(path.EarningsMultiplier, 2.f);

    // Perfect: 20 + 10 = 30 hit points (speed is worth nothing here): 30 > 12, 18 > 9, then 9 holds.
    const JumpRun& perfect = path.Perfect;
    EXPECT_EQ(perfect.Hp.Total, 30.f);
    // One entry for each floor reached, including the one that holds, so there is one more entry
    // than floors broken.
    EXPECT_EQ(perfect.HpOnReaching, (std::vector<float>{30.f, 18.f, 9.f}));
    EXPECT_EQ(perfect.FloorsBroken, 2);
    EXPECT_TRUE(perfect.Stopped);
    EXPECT_EQ(perfect.FloorRewards.Value(), 5.0 + 6.0);
    // The rewards of floors 0 and 1, 5 + 6 = 11, times the earnings multiplier of 2.
    EXPECT_EQ(perfect.Earnings.Value(), 22.0);

    // Poor (2 units late, half a perfect jump): 10 + 10 = 20, then 8 left for a floor of 9.
    const JumpRun& poor = path.Poor;
    // The score scales the 20 base hit points but not the 10 of the helmet; full scaling would
    // give 15 instead of 20. After floor 0 takes 12, the remaining 8 cannot break floor 1.
    EXPECT_FLOAT_EQ(poor.AbsScore, 0.5f);
    EXPECT_FLOAT_EQ(poor.Hp.Total, 20.f);
    EXPECT_EQ(poor.FloorsBroken, 1);

    // The fall: at most the maximum speed without the booster, faster with it.
    EXPECT_GT(perfect.ImpactSpeed, 0.f);
    options.HoldBooster = false;
    // Goes into a second report because path, perfect and poor still refer into the first one.
    const BalanceReport withoutBooster = ComputeBalanceReport(config, options);
    // Speed grows in steps of one frame, so the bound allows one frame of acceleration above the
    // maximum: with a frame of 0.02 it would be 10.2.
    EXPECT_LE(withoutBooster.Paths[0].Perfect.ImpactSpeed, 10.f + 10.f * options.FrameTime);
    EXPECT_GT(perfect.ImpactSpeed, withoutBooster.Paths[0].Perfect.ImpactSpeed);
}

// 1000 hit points against five floors of hardness 1 run out of floors, not of hit points. Stopped
// is then false and the text shows "5+", since the real depth is unknown.
TEST(BalanceTable, ARunThatBreaksEveryFloorSaysSo) {
    ProtoConfig config;
    config.Constants.DefaultMaxHp = 1000.f;
    config.Constants.DefaultAcceleration = 10.f;
    config.Constants.MaxSpeed = 10.f;
    config.FloorHardness.Default = 1.f;
    BalanceTableOptions options;
    options.Floors = 5;
    options.Paths = {{"No upgrades", {}}};
    const BalanceReport report = ComputeBalanceReport(config, options);
    EXPECT_EQ(report.Paths[0].Perfect.FloorsBroken, 5);
    EXPECT_FALSE(report.Paths[0].Perfect.Stopped);
    EXPECT_THAT(FormatBalanceReport(report), HasSubstr("5+"));
}

// Each options object has one bad value and is otherwise left at its defaults. The empty
// configuration is not the cause of the errors, as the next test computes a report from a nearly
// empty one.
TEST(BalanceTable, RefusesOptionsItCannotPlay) {
    ProtoConfig config;
    BalanceTableOptions noFloors;
    noFloors.Floors = 0;
    EXPECT_THROW(ComputeBalanceReport(config, noFloors), std::invalid_argument);
    BalanceTableOptions noTime;
    noTime.FrameTime = 0.f;
    EXPECT_THROW(ComputeBalanceReport(config, noTime), std::invalid_argument);
    BalanceTableOptions negative;
    negative.Paths = {{"Broken", {0, -1, 0, 0}}};
    EXPECT_THROW(ComputeBalanceReport(config, negative), std::invalid_argument);
}

// Guards against an endless fall: with no acceleration, a loop that waits for the character to
// land would not finish. The run must end with an impact speed of 0, and 0 hit points break
// nothing even at hardness 0.
TEST(BalanceTable, AConfigurationWithoutAccelerationStillEnds) {
    ProtoConfig config;  // all zero: the character would never reach the floor
    config.Constants.DefaultMaxJumpHeight = 5.f;
    BalanceTableOptions options;
    options.Floors = 3;
    const BalanceReport report = ComputeBalanceReport(config, options);
    EXPECT_EQ(report.Paths[0].Perfect.ImpactSpeed, 0.f);
    EXPECT_EQ(report.Paths[0].Perfect.FloorsBroken, 0);
}

// ---- Reading a configuration --------------------------------------------------------------------

std::map<std::string, std::string> CompleteTexts() {
    return {{"constants", R"({"MaxSpeed": 25, "DefaultMaxHp": 20})"},
            {"floor_hardness", R"({"Default": 3, "FloorHardness": [{"level": 1, "hardness": 4.5}]})"},
            {"rewards", R"({"Base": 5})"},
            {"upgrades_price", R"({"Protection": {"BasePrice": 30, "LevelToRisePrice": 7}})"},
            {"debug", R"({"AlwaysPerfect": true})"}};
}

// The lambda holds its own copy of the map, so it may be built from a temporary. Later changes to
// texts do not reach it; call From again after editing. An absent key gives nullopt, which is
// different from an empty text.
ConfigTextSource From(const std::map<std::string, std::string>& texts) {
    return [texts](const std::string& key) -> std::optional<std::string> {
        auto it = texts.find(key);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    };
}

TEST(ReadProtoConfig, FillsEveryKeyAndNeverForcesPerfectJumps) {
    const auto config = ReadProtoConfig(From(CompleteTexts()));
    EXPECT_EQ(config->Constants.MaxSpeed, 25.f);
    EXPECT_EQ(config->Constants.DefaultMaxHp, 20.f);
    EXPECT_EQ(config->Constants.SpeedCoef, 0.f);  // left out: 0
    EXPECT_EQ(config->FloorHardness.Default, 3.f);
    ASSERT_EQ(config->FloorHardness.FloorHardness.size(), 1u);
    EXPECT_EQ(config->FloorHardness.FloorHardness[0].level, 1);
    EXPECT_EQ(config->FloorHardness.FloorHardness[0].hardness, 4.5f);
    EXPECT_EQ(config->Rewards.Base, 5.f);
    EXPECT_EQ(config->UpgradesPrice.Protection.BasePrice, 30.f);
    EXPECT_EQ(config->UpgradesPrice.Protection.LevelToRisePrice, 7);
    // The debug text says true, yet the reader must deliver false.
    EXPECT_FALSE(config->Debug.AlwaysPerfect);
}

TEST(ReadProtoConfig, NamesTheKeyThatIsMissingOrUnreadable) {
    // Removes one key at a time, so the error can only be about that key. All five are required,
    // even "debug", and the message must contain the key in quotes.
    for (const std::string key : {"constants", "floor_hardness", "rewards", "upgrades_price", "debug"}) {
        auto texts = CompleteTexts();
        texts.erase(key);
        try {
            ReadProtoConfig(From(texts));
            ADD_FAILURE() << "no error without " << key;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr("\"" + key + "\"")) << key;
        }
    }
    auto texts = CompleteTexts();
    // Valid JSON with a value of the wrong type; the error must still name the key, not just
    // describe the parsing problem.
    texts["rewards"] = R"({"Base": "five"})";
    try {
        ReadProtoConfig(From(texts));
        ADD_FAILURE() << "no error for a text that does not fit";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("\"rewards\""));
    }
    // Text that is not JSON at all must surface as the same exception type, so callers need only
    // one handler.
    texts["rewards"] = "{ not json";
    EXPECT_THROW(ReadProtoConfig(From(texts)), std::runtime_error);
}

TEST(ReadProtoConfig, ReadsAFolderOfKeyFiles) {
    TestSupport::TempDir dir;
    // The file name is the key plus ".json". Each stream is a temporary that closes at the end of
    // its statement, so the texts are on disk before the folder is read.
    for (const auto& [key, text] : CompleteTexts()) std::ofstream(dir.path() / (key + ".json")) << text;
    EXPECT_EQ(ReadProtoConfigFromDirectory(dir.path())->FloorHardness.Default, 3.f);
    // A missing file counts as a missing key and fails the whole read; it is not replaced by
    // defaults.
    std::filesystem::remove(dir.path() / "debug.json");
    EXPECT_THROW(ReadProtoConfigFromDirectory(dir.path()), std::runtime_error);
}

}  // namespace
}  // namespace BalanceTests
