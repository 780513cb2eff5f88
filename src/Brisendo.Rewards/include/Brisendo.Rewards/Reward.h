#pragma once

#include <Brisendo.Currencies/Amount.h>
#include <Brisendo.Rewards/RewardType.h>
#include <Brisendo.Saves/SaveRequested.h>
#include <Inject/Injectable.h>
#include <Inject/InjectionBinder.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Brisendo::Rewards {

// Something the player earns. A reward knows how to give itself; the rewarder injects what it needs
// first. Giving always ends with a save request.
class Reward : public virtual Inject::IInjectable {
public:
    std::shared_ptr<Saves::SaveRequested> SaveRequested;

    void InjectFrom(Inject::InjectionBinder& binder) override {
        SaveRequested = binder.GetInstance<Saves::SaveRequested>();
    }

    // How much (a currency reward: the money's amount).
    Currencies::Amount Amount() const { return amount_; }

    virtual RewardType Type() const = 0;
    // The sign shown before the amount.
    virtual std::string RewardPrefix() const { return "+"; }
    // The reward's picture (a sprite name); empty for none.
    virtual std::string Icon() const = 0;
    // How many items fly when the reward is animated.
    virtual std::int32_t Particles() const = 0;

    // Gives the reward, then asks for a save. A reward that was never injected fails before giving
    // anything.
    void Give();

protected:
    Reward() = default;
    void SetAmount(Currencies::Amount amount) { amount_ = amount; }
    // The actual giving.
    virtual void GiveInternal() = 0;

private:
    Currencies::Amount amount_;
};

}  // namespace Brisendo::Rewards
