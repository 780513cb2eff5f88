/*
 * Simulates jumps and floor breaking with the game's own balance services and prints the outcome
 * as a text table. ComputeBalanceReport lists the floors once, then builds a separate set of
 * services for each upgrade path, prices that path and plays a perfect and a poor jump on it. Each
 * jump runs from its score through the fall to the impact hit points, which are then spent floor
 * by floor. FormatBalanceReport works from the finished report alone, so the numbers can be used
 * without the text.
 */
#include <Game.Proto.Shared/BalanceTable.h>

#include <Game.Proto.Shared/BalanceMath.h>
#include <Game.Proto.Shared/ConstProvider.h>
#include <Game.Proto.Shared/EarningsMultiplier.h>
#include <Game.Proto.Shared/FloorHardnessProvider.h>
#include <Game.Proto.Shared/RewardsProvider.h>
#include <Game.Proto.Shared/UpgradeCostProvider.h>

#include <Serialization/JsonEnum.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace Game::Proto::Shared {
namespace {

using Brisendo::Currencies::Amount;

constexpr PlayerUpgrade AllUpgrades[] = {PlayerUpgrade::Jump, PlayerUpgrade::Speed, PlayerUpgrade::Helmet, PlayerUpgrade::Multiplier};

// A fall that never reaches the floor (no acceleration configured) ends here.
constexpr float LongestFall = 120.f;

// The character's own test for an acceleration that has died away.
constexpr float NoAcceleration = 0.001f;

// Formats into a fixed buffer, so the result holds at most 511 characters. vsnprintf returns the
// length the full text would have had: for 600 the minimum picks 511, which keeps the copy inside
// the buffer. A formatting error gives an empty string.
std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return written < 0 ? std::string() : std::string(buffer, std::min<std::size_t>(static_cast<std::size_t>(written), sizeof buffer - 1));
}

std::string NameOf(PlayerUpgrade upgrade) { return std::string(Serialization::EnumToName(upgrade).value_or("?")); }
std::string NameOf(PerfectionScoreLabel label) { return std::string(Serialization::EnumToName(label).value_or("?")); }

// The balance services of the game, wired by hand over one configuration and one player.
struct Services {
    // The aliasing shared_ptr owns nothing, so `config` must outlive this object and every service
    // built from it. The stats are created here for one path, which keeps the levels of one path
    // out of the next.
    Services(const ProtoConfig& config, const UpgradePath& path)
        : protoConfig(std::shared_ptr<void>(), &config),  // borrowed for the duration of the report
          stats(std::make_shared<PlayerStats>()),
          constants(std::make_shared<ConstProvider>(protoConfig)),
          hardness(std::make_shared<FloorHardnessProvider>(protoConfig)),
          rewards(std::make_shared<RewardsProvider>(protoConfig)),
          prices(std::make_shared<UpgradeCostProvider>(protoConfig, stats)),
          balance(std::make_shared<BalanceMath>(hardness, constants, stats, std::make_shared<Flow::GameSceneConfig>(), protoConfig)) {
        // The index into Levels is the numeric value of PlayerUpgrade. Levels are bought one call
        // at a time, so {5, 0, 0, 0} makes five Upgrade(0) calls.
        for (std::size_t upgrade = 0; upgrade < path.Levels.size(); ++upgrade) {
            if (path.Levels[upgrade] < 0) throw std::invalid_argument("The upgrade path \"" + path.Name + "\" has a negative level");
            for (int level = 0; level < path.Levels[upgrade]; ++level) stats->Upgrade(static_cast<int>(upgrade));
        }
    }

    // Members are initialised in the order of declaration, so the configuration, stats, constants
    // and hardness must stay above the services that are built from them.
    std::shared_ptr<const ProtoConfig> protoConfig;
    std::shared_ptr<PlayerStats> stats;
    std::shared_ptr<ConstProvider> constants;
    std::shared_ptr<FloorHardnessProvider> hardness;
    std::shared_ptr<RewardsProvider> rewards;
    std::shared_ptr<UpgradeCostProvider> prices;
    std::shared_ptr<BalanceMath> balance;
};

// Falls `height` from rest the way the falling character steps its speed, holding the booster while it
// has fuel if asked to; returns the speed at the floor.
float ImpactSpeed(const Services& s, float height, const BalanceTableOptions& options) {
    const BalanceMath& balance = *s.balance;
    const float dt = options.FrameTime;
    // The tank is filled by the quality of the jump: a score of 1 lasts BoosterMaxUseTime seconds,
    // a score of 0.5 half as long.
    float fuel = balance.AbsPerfectionScore();
    float speed = 0.f, fallen = 0.f, time = 0.f;
    bool wasUsing = false;
    float turnOffTime = 0.f, turnOffSpeed = 0.f;
    while (fallen < height && time < LongestFall) {
        time += dt;
        const bool using_ = options.HoldBooster && fuel > 0.f;
        if (using_) fuel -= dt / s.constants->BoosterMaxUseTime();
        // True in the first frame without the booster; the slowing down below is measured from
        // this time and speed.
        if (wasUsing && !using_) {
            turnOffTime = time;
            turnOffSpeed = std::fabs(speed);
        }
        wasUsing = using_;
        float acceleration = balance.GetCharacterAcceleration(std::fabs(speed), using_);
        // Acceleration is 0 once the unboosted speed is at or above MaxSpeed, and then the speed
        // gained by boosting is given back over DecelerationTime. Turning off at 50 with a maximum
        // of 30 and a time of 2 gives -10 per second. A turnOffSpeed of 0 means the booster has
        // not been turned off yet.
        if (std::fabs(acceleration) < NoAcceleration && turnOffSpeed != 0.f) {
            acceleration = -balance.GetDeceleration(time, turnOffTime, turnOffSpeed);
        }
        // Speed is stepped before distance, so each frame falls at its new speed: from rest with
        // acceleration 10 and a frame of 0.1, the speed becomes 1 and the distance 0.1. Swapping
        // the lines would change every impact speed.
        speed += acceleration * dt;
        fallen += speed * dt;
    }
    return speed;
}

JumpRun PlayJump(Services& s, float distance, const std::vector<FloorRow>& floors, const BalanceTableOptions& options) {
    BalanceMath& balance = *s.balance;
    JumpRun run;
    run.Distance = distance;
    run.Score = balance.JumpPerfectionFromDistance(distance);
    // Must come before the calls below, because the label, the booster's fuel and thrust and the
    // character's hit points all read the stored score. The services are reused for the next jump,
    // so both settings are written every time.
    balance.SetPerfectionScore(run.Score);
    balance.SetFailedJump(false);
    run.AbsScore = balance.AbsPerfectionScore();
    run.Label = balance.GetPerfectionScoreLabel();
    run.ImpactSpeed = ImpactSpeed(s, balance.GetJumpHeight(), options);
    run.Hp = balance.GetHpAtImpact(run.ImpactSpeed);

    float remaining = run.Hp.Total;
    // Each broken floor takes its hardness from the hit points. With 25 points and floors of
    // hardness 10, the floors are reached with 25, 15 and 5: two break and the third holds. The
    // holding floor is recorded too, so HpOnReaching is then one longer than FloorsBroken. Hit
    // points equal to the hardness do not break a floor.
    for (const FloorRow& floor : floors) {
        run.HpOnReaching.push_back(remaining);
        if (!balance.CanBreakFloor(floor.Level, remaining)) {
            run.Stopped = true;
            break;
        }
        remaining -= floor.Hardness;
        ++run.FloorsBroken;
        run.FloorRewards += floor.Reward;
    }
    const float multiplier = EarningsMultiplier(*s.constants, s.stats->MultiplierLevel());
    // The multiplier's share is added on top of the plain rewards: 40 coins at x1.5 give 40 + 20 =
    // 60.
    run.Earnings = run.FloorRewards + run.FloorRewards * (static_cast<double>(multiplier) - 1.0);
    return run;
}

Amount CostOf(const Services& s, const UpgradePath& path) {
    Amount cost;
    for (PlayerUpgrade upgrade : AllUpgrades) {
        // Tiers count from 1 because a price belongs to the level being bought; level 3 costs
        // tiers 1, 2 and 3 together.
        for (int tier = 1; tier <= path.Levels[static_cast<std::size_t>(upgrade)]; ++tier) cost += s.prices->GetUpgradePrice(upgrade, tier);
    }
    return cost;
}

std::string LevelsText(const UpgradePath& path) {
    std::string text;
    for (PlayerUpgrade upgrade : AllUpgrades) {
        if (!text.empty()) text += ", ";
        text += NameOf(upgrade) + " " + std::to_string(path.Levels[static_cast<std::size_t>(upgrade)]);
    }
    return text;
}

std::string HpCell(const JumpRun& run, std::size_t floor) {
    // Blank cell for a floor this jump never reached, as wide as a filled one (9 + 1 + 6
    // characters) so that the columns stay aligned.
    if (floor >= run.HpOnReaching.size()) return Printf("%16s", "");
    const bool holds = run.Stopped && floor + 1 == run.HpOnReaching.size();
    return Printf("%9.2f %-6s", static_cast<double>(run.HpOnReaching[floor]), holds ? "holds" : "breaks");
}

std::string JumpLine(const char* name, const JumpRun& run) {
    return Printf("  %-8s %8.2f %7.3f  %-8s %8.2f %9.2f %7.2f %7.2f %7.2f %7d%s %9g %9g\n", name, static_cast<double>(run.Distance),
                  static_cast<double>(run.Score), NameOf(run.Label).c_str(), static_cast<double>(run.ImpactSpeed),
                  static_cast<double>(run.Hp.Character), static_cast<double>(run.Hp.Helmet), static_cast<double>(run.Hp.Speed),
                  static_cast<double>(run.Hp.Total), run.FloorsBroken, run.Stopped ? " " : "+", run.FloorRewards.Value(), run.Earnings.Value());
}

}  // namespace

std::vector<UpgradePath> DefaultUpgradePaths() {
    return {
        {"No upgrades", {0, 0, 0, 0}}, {"Jump 5", {5, 0, 0, 0}},       {"Speed 5", {0, 5, 0, 0}},        {"Helmet 5", {0, 0, 5, 0}},
        {"Multiplier 5", {0, 0, 0, 5}}, {"All 5", {5, 5, 5, 5}},       {"All 10", {10, 10, 10, 10}},
    };
}

BalanceReport ComputeBalanceReport(const ProtoConfig& config, const BalanceTableOptions& options) {
    if (options.Floors <= 0) throw std::invalid_argument("A balance table needs at least one floor");
    // Written as a negation so that NaN is rejected too. A frame time of 0 would never advance the
    // fall, and ImpactSpeed would loop forever.
    if (!(options.FrameTime > 0.f)) throw std::invalid_argument("A balance table needs a positive frame time");

    BalanceReport report;
    report.Options = options;
    if (report.Options.Paths.empty()) report.Options.Paths = DefaultUpgradePaths();

    // Floor hardness and reward are asked for by level alone, so one set of services without
    // upgrades serves all paths.
    const Services plain(config, UpgradePath{});
    for (int level = 0; level < options.Floors; ++level) {
        report.Floors.push_back(FloorRow{level, plain.hardness->GetFloorHardness(level), plain.rewards->RewardForFloorLevel(level)});
    }

    for (const UpgradePath& path : report.Options.Paths) {
        Services s(config, path);
        UpgradePathReport entry;
        entry.Path = path;
        entry.Cost = CostOf(s, path);
        entry.JumpHeight = s.balance->GetJumpHeight();
        entry.EarningsMultiplier = EarningsMultiplier(*s.constants, s.stats->MultiplierLevel());
        entry.Perfect = PlayJump(s, 0.f, report.Floors, report.Options);
        entry.Poor = PlayJump(s, options.PoorJumpDistance, report.Floors, report.Options);
        report.Paths.push_back(std::move(entry));
    }
    return report;
}

std::string FormatBalanceReport(const BalanceReport& report) {
    const BalanceTableOptions& options = report.Options;
    std::string text = Printf("Balance over %d floors: the first floor lies one jump height below the peak, %s.\n",
                              static_cast<int>(report.Floors.size()),
                              options.HoldBooster ? "the booster is held until its tank is empty" : "the booster is not used");
    text += "floor  hardness    reward\n";
    for (const FloorRow& floor : report.Floors) {
        text += Printf("%5d %9.2f %9g\n", floor.Level, static_cast<double>(floor.Hardness), floor.Reward.Value());
    }

    for (const UpgradePathReport& entry : report.Paths) {
        text += Printf("\n== %s (%s): cost %g, jump height %.2f, earnings x%.2f\n", entry.Path.Name.c_str(), LevelsText(entry.Path).c_str(),
                       entry.Cost.Value(), static_cast<double>(entry.JumpHeight), static_cast<double>(entry.EarningsMultiplier));
        text += "  jump     distance   score  label       speed char hp helmet speed hp   total  floors     coins  earnings\n";
        text += JumpLine("perfect", entry.Perfect);
        text += JumpLine("poor", entry.Poor);
        text += "  floor  hardness    perfect hp          poor hp\n";
        // The two jumps may end on different floors, so the longer one sets the row count.
        // PlayJump records at most one entry per floor, which keeps the index into Floors in
        // range.
        const std::size_t rows = std::max(entry.Perfect.HpOnReaching.size(), entry.Poor.HpOnReaching.size());
        for (std::size_t floor = 0; floor < rows; ++floor) {
            std::string row = Printf("  %5d %9.2f   ", report.Floors[floor].Level, static_cast<double>(report.Floors[floor].Hardness)) +
                              HpCell(entry.Perfect, floor) + "   " + HpCell(entry.Poor, floor);
            row.erase(row.find_last_not_of(' ') + 1);
            text += row + "\n";
        }
    }
    text += "\nA '+' after the floor count: every floor of the table broke.\n";
    return text;
}

std::string BalanceTable(const ProtoConfig& config, const BalanceTableOptions& options) {
    return FormatBalanceReport(ComputeBalanceReport(config, options));
}

}  // namespace Game::Proto::Shared
