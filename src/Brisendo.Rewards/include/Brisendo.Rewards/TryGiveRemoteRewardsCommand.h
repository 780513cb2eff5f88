#pragma once

#include <AsyncTools/Task.h>
#include <Brisendo.Rewards/IRewarder.h>
#include <Brisendo.Rewards/RemoteRewards.h>
#include <Brisendo.Ui/UiBuilder.h>
#include <Inject/Command.h>

#include <memory>

namespace Brisendo::Rewards {

// Asks the provider for pending gifts; when there are some, opens the remote-rewards window on the
// Local root, and when the player closes it gives every gift through the rewarder (each from the
// pointer, with default options) and tells the provider they were accepted. The command holds
// itself until then, or only until the answer when nothing is pending.
//
// It also lets go when the fetch, the window or a gift fails (the failure is logged), so that it
// never holds a sequence it is part of; gifts are accepted only once every one was given.
class TryGiveRemoteRewardsCommand : public Inject::Command {
public:
    std::shared_ptr<IRemoteRewardProvider> RemoteRewardProvider;
    std::shared_ptr<Ui::UiBuilder> UiBuilder;
    std::shared_ptr<IRewarder> Rewarder;

    // Injected: IRemoteRewardProvider, UiBuilder, IRewarder.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Execute() override;

private:
    AsyncTools::Task<void> OfferPendingRewards();
    void GiveAndAccept(const RemoteRewards& rewards);
};

}  // namespace Brisendo::Rewards
