#pragma once

#include <Brisendo.Saves/SaveableComponent.h>
#include <Game.Proto.Shared/PlayerStatsData.h>
#include <Game.Proto.Shared/PlayerUpgrade.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Game::Proto::Shared {

// The player's progress between runs: the four upgrade levels, the best floor and the runs started.
// Saved under "PlayerStats". It does not ask for saves itself: the changes that matter come with a
// spending or a reward, which do.
class PlayerStats : public Brisendo::Saves::SaveableComponent<PlayerStatsData> {
public:
    static constexpr std::int32_t UpgradeCount = 4;

    std::int32_t BestFloor = 0;      // most floors destroyed in one run
    std::int32_t AttemptsCount = 0;  // runs started

    std::int32_t JumpLevel() const { return GetLevelByIndex(static_cast<int>(PlayerUpgrade::Jump)); }
    std::int32_t SpeedLevel() const { return GetLevelByIndex(static_cast<int>(PlayerUpgrade::Speed)); }
    std::int32_t ProtectionLevel() const { return GetLevelByIndex(static_cast<int>(PlayerUpgrade::Helmet)); }
    std::int32_t MultiplierLevel() const { return GetLevelByIndex(static_cast<int>(PlayerUpgrade::Multiplier)); }

    // Raises the level of upgrade number `paramNumber` by one; the highest 32-bit level stays as it
    // is. Throws std::out_of_range for a number that names no level.
    void Upgrade(int paramNumber);
    // Throws std::out_of_range for an index that names no level.
    std::int32_t GetLevelByIndex(int index) const;
    // Stores `floor` and returns true only when it beats BestFloor.
    bool TrySetNewBestFloor(int floor);

    PlayerStatsData PrepareInitialSave() override;
    std::shared_ptr<PlayerStatsData> Serialize() override;
    void Deserialize(const PlayerStatsData& save, Brisendo::Saves::DateTime lastSaveTime) override;

private:
    std::vector<std::int32_t> paramsLevels = std::vector<std::int32_t>(UpgradeCount, 0);
};

}  // namespace Game::Proto::Shared
