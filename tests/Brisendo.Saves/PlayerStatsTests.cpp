/*
 * Exercises the player's progress: four upgrade levels, the best floor and the number of attempts.
 * The Stats fixture wires the live object to its registry through a binder, and the tests then
 * change it directly or pass it through a save record and the JSON document. Restoring goes the
 * other way, from document to components to TryInjectSaves, and must cope with incomplete records
 * and levels at the integer limit.
 */
#include "SavesTestSupport.h"

#include <Brisendo.Saves/SaveInjector.h>
#include <Brisendo.Saves/SaveModelConverter.h>
#include <Brisendo.Saves/SaveParser.h>
#include <Brisendo.Saves/SaveablesRegistry.h>
#include <Game.Proto.Shared/PlayerStats.h>

namespace SavesTests {
namespace {

using Game::Proto::Shared::PlayerStats;
using Game::Proto::Shared::PlayerStatsData;
using Game::Proto::Shared::PlayerUpgrade;

// Each fixture has its own binder, so two of them in one test share no live state. The record
// type, however, is registered through a static call that runs for every fixture and therefore has
// to accept repeats.
struct Stats {
    Inject::InjectionBinder binder;
    std::shared_ptr<PlayerStats> stats;
    Stats() {
        binder.Bind<SaveRequested>().ToSingleton();
        binder.Bind<ISaveablesRegistry>().To<SaveablesRegistry>().ToSingleton();
        binder.Bind<PlayerStats>().ToSingleton();
        SaveInjector::Register<PlayerStatsData>();
        // Must come after the bindings, which the binder needs in order to build the object.
        stats = binder.GetInstance<PlayerStats>();
    }
    // The order matches the upgrade indexes 0 to 3, so Helmet, which raises protection, appears in
    // third place.
    std::vector<std::int32_t> Levels() const {
        return {stats->JumpLevel(), stats->SpeedLevel(), stats->ProtectionLevel(), stats->MultiplierLevel()};
    }
};

TEST(PlayerStats, AFirstStartHasNoLevelsNoBestFloorAndNoRuns) {
    Stats s;
    // A leftover value shows that PrepareInitial resets the field instead of relying on a new
    // object.
    s.stats->BestFloor = 3;
    s.stats->PrepareInitial();
    EXPECT_EQ(s.Levels(), (std::vector<std::int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(s.stats->BestFloor, 0);
    EXPECT_EQ(s.stats->AttemptsCount, 0);
    // The object entered itself in the registry, and exactly once.
    EXPECT_EQ(s.binder.GetInstance<ISaveablesRegistry>()->Saveables().size(), 1u);
}

TEST(PlayerStats, UpgradesRaiseOneLevelEach) {
    Stats s;
    s.stats->Upgrade(static_cast<int>(PlayerUpgrade::Helmet));
    s.stats->Upgrade(static_cast<int>(PlayerUpgrade::Helmet));
    s.stats->Upgrade(static_cast<int>(PlayerUpgrade::Jump));
    EXPECT_EQ(s.Levels(), (std::vector<std::int32_t>{1, 0, 2, 0}));
    EXPECT_EQ(s.stats->GetLevelByIndex(2), 2);
    EXPECT_THROW(s.stats->Upgrade(4), std::out_of_range);
    EXPECT_THROW(s.stats->GetLevelByIndex(-1), std::out_of_range);
}

TEST(PlayerStats, OnlyABetterFloorBecomesTheBestFloor) {
    Stats s;
    EXPECT_TRUE(s.stats->TrySetNewBestFloor(4));
    // An equal floor is not a record; the value must be strictly higher.
    EXPECT_FALSE(s.stats->TrySetNewBestFloor(4));
    EXPECT_FALSE(s.stats->TrySetNewBestFloor(2));
    EXPECT_EQ(s.stats->BestFloor, 4);
    EXPECT_TRUE(s.stats->TrySetNewBestFloor(5));
    EXPECT_EQ(s.stats->BestFloor, 5);
}

TEST(PlayerStats, ASavedRecordIsRestoredExactlyThroughTheDocument) {
    Stats s;
    s.stats->Upgrade(0);
    s.stats->Upgrade(3);
    s.stats->Upgrade(3);
    s.stats->BestFloor = 41;
    s.stats->AttemptsCount = 17;
    const SaveParser parser;
    const Json json = parser.ToJson(*MakeModel(At(0), {SaveInjector().GetSave(*s.stats)}));
    EXPECT_EQ(json["PlayerStats"], Json::parse(R"({"ParamsLevels": [1, 0, 0, 2], "BestFloor": 41, "AttemptsCount": 17})"));

    // A second fixture starts from zero, so the values checked below can only have come from the
    // document.
    Stats restored;
    ASSERT_TRUE(SaveInjector().TryInjectSaves(parser.FromJson(&json)->Components, *restored.stats, At(0)));
    EXPECT_EQ(restored.Levels(), (std::vector<std::int32_t>{1, 0, 0, 2}));
    EXPECT_EQ(restored.stats->BestFloor, 41);
    EXPECT_EQ(restored.stats->AttemptsCount, 17);
}

TEST(PlayerStats, TheRecordDoesNotShareTheLiveLevels) {
    Stats s;
    const auto record = s.stats->Serialize();
    s.stats->Upgrade(1);
    // The record holds its own copy of the levels. If it shared them, play after the snapshot
    // would alter what gets saved.
    EXPECT_EQ(record->ParamsLevels, (std::vector<std::int32_t>{0, 0, 0, 0}));
}

TEST(PlayerStats, MissingSavedLevelsReadAsZero) {
    Stats s;
    const Json json = Json::parse(R"({"PlayerStats": {"ParamsLevels": [5, 6], "BestFloor": 2}})");
    ASSERT_TRUE(SaveInjector().TryInjectSaves(SaveParser().FromJson(&json)->Components, *s.stats, At(0)));
    EXPECT_EQ(s.Levels(), (std::vector<std::int32_t>{5, 6, 0, 0}));
    // Upgrading a level that was absent from the save shows that the short list was filled up to
    // four entries, not merely read as zero.
    s.stats->Upgrade(3);
    EXPECT_EQ(s.Levels(), (std::vector<std::int32_t>{5, 6, 0, 1}));

    // The same object still has levels 5, 6, 0 and 1; an empty record must replace them all with
    // zeros, not leave them in place.
    const Json none = Json::parse(R"({"PlayerStats": {}})");
    ASSERT_TRUE(SaveInjector().TryInjectSaves(SaveParser().FromJson(&none)->Components, *s.stats, At(0)));
    EXPECT_EQ(s.Levels(), (std::vector<std::int32_t>{0, 0, 0, 0}));
    // The document's name for the record differs from its C++ type name, so the lookup must lead
    // from one to the other.
    EXPECT_EQ(SaveModelConverter::SaveTypes().FindByName("PlayerStats")->Type, std::type_index(typeid(PlayerStatsData)));
}

TEST(PlayerStats, TheHighestStoredLevelStaysWhereItIs) {
    Stats s;
    // The first level is already the largest 32-bit signed value and the second is one below it.
    // One upgrade brings the second to the limit, and the next must leave it there, since going
    // past it would overflow.
    const Json json = Json::parse(R"({"PlayerStats": {"ParamsLevels": [2147483647, 2147483646, 0, 0]}})");
    ASSERT_TRUE(SaveInjector().TryInjectSaves(SaveParser().FromJson(&json)->Components, *s.stats, At(0)));
    s.stats->Upgrade(0);
    s.stats->Upgrade(1);
    s.stats->Upgrade(1);
    EXPECT_EQ(s.Levels(), (std::vector<std::int32_t>{2147483647, 2147483647, 0, 0}));
}

}  // namespace
}  // namespace SavesTests
