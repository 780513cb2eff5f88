#include <Game.Proto.Shared/PlayerStats.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace Game::Proto::Shared {
namespace {

std::size_t LevelCount(const std::vector<std::int32_t>& levels) {
    return std::max(levels.size(), static_cast<std::size_t>(PlayerStats::UpgradeCount));
}

std::out_of_range NoSuchLevel(int index) { return std::out_of_range("There is no upgrade level " + std::to_string(index)); }

}  // namespace

void PlayerStats::Upgrade(int paramNumber) {
    if (paramNumber < 0 || static_cast<std::size_t>(paramNumber) >= LevelCount(paramsLevels)) throw NoSuchLevel(paramNumber);
    if (static_cast<std::size_t>(paramNumber) >= paramsLevels.size()) paramsLevels.resize(static_cast<std::size_t>(paramNumber) + 1, 0);
    // A stored level may be anything a file holds: the top level stays where it is.
    auto& level = paramsLevels[static_cast<std::size_t>(paramNumber)];
    if (level < std::numeric_limits<std::int32_t>::max()) ++level;
}

std::int32_t PlayerStats::GetLevelByIndex(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= LevelCount(paramsLevels)) throw NoSuchLevel(index);
    // A save with fewer levels than upgrades has the missing ones at 0.
    return static_cast<std::size_t>(index) < paramsLevels.size() ? paramsLevels[static_cast<std::size_t>(index)] : 0;
}

bool PlayerStats::TrySetNewBestFloor(int floor) {
    if (floor <= BestFloor) return false;
    BestFloor = floor;
    return true;
}

PlayerStatsData PlayerStats::PrepareInitialSave() {
    PlayerStatsData initial;
    initial.ParamsLevels.assign(UpgradeCount, 0);
    return initial;
}

std::shared_ptr<PlayerStatsData> PlayerStats::Serialize() {
    auto save = std::make_shared<PlayerStatsData>();
    save->ParamsLevels = paramsLevels;  // a copy: the record is written out on another thread
    save->BestFloor = BestFloor;
    save->AttemptsCount = AttemptsCount;
    return save;
}

void PlayerStats::Deserialize(const PlayerStatsData& save, Brisendo::Saves::DateTime) {
    paramsLevels = save.ParamsLevels;
    BestFloor = save.BestFloor;
    AttemptsCount = save.AttemptsCount;
}

}  // namespace Game::Proto::Shared
