#pragma once

#include <Game.Proto.Shared/HpAtImpact.h>
#include <Game.Proto.Shared/PerfectionScoreLabel.h>
#include <Game.Proto.Shared/PlayerStats.h>
#include <Game.Proto.Shared/ProtoConfig.h>

#include <Brisendo.Currencies/Amount.h>

#include <array>
#include <string>
#include <vector>

namespace Game::Proto::Shared {

// Levels a player has bought, by PlayerUpgrade number.
struct UpgradePath {
    std::string Name;
    std::array<int, PlayerStats::UpgradeCount> Levels{};
};

// How the balance check plays its runs. Floors are numbered from 0 at the first floor the character
// reaches; the character falls the height of its jump before it reaches it.
struct BalanceTableOptions {
    int Floors = 30;
    // Where the poor jump's tap lands: units past the jump mark (2 gives a score of 0.5).
    float PoorJumpDistance = 2.f;
    // The player holds the screen from the peak until the tank is empty.
    bool HoldBooster = true;
    float FrameTime = 1.f / 60.f;
    // Empty: DefaultUpgradePaths().
    std::vector<UpgradePath> Paths;
};

struct FloorRow {
    int Level = 0;
    float Hardness = 0.f;
    Brisendo::Currencies::Amount Reward;
};

// One run of a jump of a given quality.
struct JumpRun {
    float Distance = 0.f;
    float Score = 0.f;
    float AbsScore = 0.f;
    PerfectionScoreLabel Label = PerfectionScoreLabel::NoLabel;
    float ImpactSpeed = 0.f;
    HpAtImpact Hp;
    // The remaining total hit points on reaching each floor, up to and including the one that holds.
    std::vector<float> HpOnReaching;
    int FloorsBroken = 0;
    // False when the run broke every floor of the table.
    bool Stopped = false;
    // Rewards of the broken floors (the coins paid during the run) and the earnings with the multiplier.
    Brisendo::Currencies::Amount FloorRewards;
    Brisendo::Currencies::Amount Earnings;
};

struct UpgradePathReport {
    UpgradePath Path;
    // Coins to buy the levels one by one before the price rise (best floor 0).
    Brisendo::Currencies::Amount Cost;
    float JumpHeight = 0.f;
    float EarningsMultiplier = 1.f;
    JumpRun Perfect;
    JumpRun Poor;
};

struct BalanceReport {
    BalanceTableOptions Options;
    std::vector<FloorRow> Floors;
    std::vector<UpgradePathReport> Paths;
};

// No upgrades, five levels of each upgrade alone, then five and ten levels of all four.
std::vector<UpgradePath> DefaultUpgradePaths();

// Plays one perfect and one poor jump per upgrade path through the game's own balance services over
// `config`. Throws std::invalid_argument for options that cannot be played (no floors, a frame time
// that is not positive).
BalanceReport ComputeBalanceReport(const ProtoConfig& config, const BalanceTableOptions& options = {});

// The report as text: the floors with their hardness and reward, then per upgrade path the hit points
// each jump carries into every floor until the floor that holds.
std::string FormatBalanceReport(const BalanceReport& report);

// ComputeBalanceReport and FormatBalanceReport in one.
std::string BalanceTable(const ProtoConfig& config, const BalanceTableOptions& options = {});

}  // namespace Game::Proto::Shared
