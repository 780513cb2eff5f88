/*
 * Breaks a floor once and settles everything that follows from it. Start finds the creator of
 * debris, unless one was set before. Break then switches off the collider, requests destruction,
 * announces the loss, leaves the remains, and announces and pays the reward. Injection has to come
 * first, since Break and Hardness throw without it.
 */
#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Currencies/Money.h>
#include <Brisendo.Rewards/CurrencyReward.h>
#include <Brisendo.Rewards/OptionalPosition.h>
#include <Brisendo.Rewards/RewardOptions.h>
#include <Engine/Guard.h>
#include <Engine/Log.h>
#include <Engine/Physics/Collider.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Game.Proto.Shared/BrokenRoofCreator.h>
#include <Game.Proto.Shared/Floor.h>
#include <Inject/InjectionBinder.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Game::Proto::Shared {

void Floor::InjectFrom(Inject::InjectionBinder& binder) {
    View::InjectFrom(binder);
    floorDestroyed_ = binder.GetInstance<FloorDestroyed>();
    damageDealt_ = binder.GetInstance<DamageDealt>();
    hardnessProvider_ = binder.GetInstance<IFloorHardnessProvider>();
    rewardProvider_ = binder.GetInstance<IRewardProvider>();
    rewarder_ = binder.GetInstance<Brisendo::Rewards::IRewarder>();
    // Haptics are a nicety: a program without a vibration service still breaks and pays floors.
    vibrations_ = binder.TryGetInstance<Brisendo::Sounds::IVibrations>();
}

void Floor::SetBrokenRoofCreator(BrokenRoofCreator& creator) { brokenRoofCreator_ = &creator; }

void Floor::Start() {
    if (brokenRoofCreator_) return;
    // The creator of this floor's own scene: while a restart swaps scenes the old one may still exist.
    const auto creators = Engine::Runtime::Current().FindObjectsOfType<BrokenRoofCreator>();
    for (BrokenRoofCreator* creator : creators) {
        if (creator->sceneObject().scene() == sceneObject().scene()) {
            brokenRoofCreator_ = creator;
            return;
        }
    }
    // No creator shares this floor's scene, so one from another scene is used. With none at all
    // the reference stays empty and CreateRemains logs an error.
    if (!creators.empty()) brokenRoofCreator_ = creators.front();
}

float Floor::Position() const { return sceneObject().transform().position().y; }

float Floor::Hardness() const {
    if (!hardnessProvider_)
        throw std::logic_error("Floor has no IFloorHardnessProvider: it was not injected");
    return hardnessProvider_->GetFloorHardness(level);
}

void Floor::Break(Engine::Vector3 impactPosition, std::int32_t impactTier) {
    // Marked first: a listener of the signals below may reach this floor again.
    if (breaking_ || !CanBeBroken()) return;
    // Tested before breaking_ is set, so a failed call leaves the floor untouched and a later call
    // can still break it.
    if (!injected())
        throw std::logic_error("Floor " + sceneObject().name() + " cannot break: it was not injected");
    breaking_ = true;

    // Switched off at once instead of being left to the destruction, as the object is still in use
    // below.
    if (auto* collider = GetComponent<Engine::Collider>()) collider->SetEnabled(false);
    // The steps below still read this object's transform, so they rely on it outliving this call.
    Engine::Destroy(sceneObject());

    floorDestroyed_->Dispatch(level, impactTier);
    CreateRemains(impactPosition, impactTier);

    // One amount serves both the signal and the payment, so the damage listeners count equals the
    // coins paid.
    const Brisendo::Currencies::Amount amount = rewardProvider_->RewardForFloorLevel(level);
    damageDealt_->Dispatch(amount);
    Pay(amount);

    if (vibrations_) Engine::Guarded("Floor", "HeavyImpact", [&] { vibrations_->HeavyImpact(); });
    // Set last: listeners called above still see isBroken_ as false, and only breaking_ stops them
    // from breaking the floor twice.
    isBroken_ = true;
}

void Floor::CreateRemains(Engine::Vector3 impactPosition, std::int32_t impactTier) {
    BrokenRoofCreator* creator = brokenRoofCreator_.Get();
    if (creator == nullptr) {
        Engine::Log::Error("Floor " + sceneObject().name() +
                           " found no BrokenRoofCreator in its scene: it leaves no debris");
        return;
    }
    const Engine::Vector3 floorPosition = sceneObject().transform().position();
    // Particles take the impact's x and z but the floor's height: a hit at (2, 5.3, 4) on a floor
    // at height 5 puts them at (2, 5, 4).
    Engine::Guarded("BrokenRoofCreator", "CreateParticles", [&] {
        creator->CreateParticles({impactPosition.x, floorPosition.y, impactPosition.z}, impactTier);
    });
    // Tiers above kLastDebrisTier leave particles but no debris. Tier -1 passes this test and is
    // raised to 0 below, since CreateBrokenFloor throws on negative tiers.
    if (impactTier <= kLastDebrisTier) {
        // A negative tier (a floor hit while barely moving) still leaves the softest debris.
        const std::int32_t debris = std::max<std::int32_t>(impactTier, 0);
        Engine::Guarded("BrokenRoofCreator", "CreateBrokenFloor",
                        [&] { creator->CreateBrokenFloor(floorPosition, debris); });
    }
}

void Floor::Pay(Brisendo::Currencies::Amount amount) {
    // The level goes into the reward's label, so a floor of level 3 pays as "Floor_3".
    auto reward = std::make_shared<Brisendo::Rewards::CurrencyReward>(
        Brisendo::Currencies::Money(Brisendo::Currencies::Coins::Instance(), amount),
        "Floor_" + std::to_string(level), false);
    auto options = std::make_shared<Brisendo::Rewards::RewardOptions>(reward);
    try {
        options->Particles =
            Brisendo::Rewards::OptionalPosition::AtPosition(sceneObject().transform().position());
    } catch (const std::logic_error&) {
        // No camera to place the items on screen: the coins are credited at once instead of flying.
        options->Particles = Brisendo::Rewards::OptionalPosition::Empty();
    }
    Engine::Guarded("Floor", "GiveReward", [&] { rewarder_->GiveReward(options); });
}

}  // namespace Game::Proto::Shared
