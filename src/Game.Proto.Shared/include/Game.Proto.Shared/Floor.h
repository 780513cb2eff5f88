#pragma once

#include <Brisendo.Currencies/Amount.h>
#include <Brisendo.Rewards/IRewarder.h>
#include <Brisendo.Sounds/IVibrations.h>
#include <Engine/Math.h>
#include <Engine/Object.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/IFloorHardnessProvider.h>
#include <Game.Proto.Shared/IRewardProvider.h>
#include <Inject/View.h>

#include <cstdint>
#include <memory>

namespace Game::Proto::Shared {

class BrokenRoofCreator;

// One floor of the building. The falling character breaks it (Break) when its hit points beat the
// floor's hardness: the floor vanishes, leaves debris and an effect, pays its coins and is counted.
// A floor breaks at most once.
class Floor : public Inject::View {
public:
    // Set in the scene: the floor's number, which selects its hardness and its reward.
    std::int32_t level = 0;

    // Injected: FloorDestroyed, DamageDealt, IFloorHardnessProvider, IRewardProvider, IRewarder and,
    // when the program has one, IVibrations.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    // Finds the scene's debris creator, unless the scene has named it already.
    void Start() override;
    // The debris creator, named by the scene that builds the floor: a building of many floors then
    // spares each of them the search of every loaded scene at its start.
    void SetBrokenRoofCreator(BrokenRoofCreator& creator);

    bool IsBroken() const { return isBroken_; }
    // The height of the floor's object.
    float Position() const;
    float Hardness() const;
    virtual bool CanBeBroken() const { return true; }

    // impactPosition: where the character is; impactTier: how hard it hit (0 the softest). Debris is
    // left only for tiers up to 2; a negative tier leaves the softest debris. Does nothing for a
    // floor that cannot be broken or is already broken.
    void Break(Engine::Vector3 impactPosition, std::int32_t impactTier);

    // The highest impact tier that still leaves debris.
    static constexpr std::int32_t kLastDebrisTier = 2;

private:
    void CreateRemains(Engine::Vector3 impactPosition, std::int32_t impactTier);
    void Pay(Brisendo::Currencies::Amount amount);

    std::shared_ptr<FloorDestroyed> floorDestroyed_;
    std::shared_ptr<DamageDealt> damageDealt_;
    std::shared_ptr<IFloorHardnessProvider> hardnessProvider_;
    std::shared_ptr<IRewardProvider> rewardProvider_;
    std::shared_ptr<Brisendo::Rewards::IRewarder> rewarder_;
    std::shared_ptr<Brisendo::Sounds::IVibrations> vibrations_;
    Engine::Ref<BrokenRoofCreator> brokenRoofCreator_;
    bool breaking_ = false;
    bool isBroken_ = false;
};

// The bottom of the building: it holds whatever hits it, so every run ends on it at the latest.
class UnbreakableFloor final : public Floor {
public:
    bool CanBeBroken() const override { return false; }
};

}  // namespace Game::Proto::Shared
