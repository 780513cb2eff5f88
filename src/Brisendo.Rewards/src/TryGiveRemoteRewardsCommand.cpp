#include <Brisendo.Rewards/RemoteRewardsWindow.h>
#include <Brisendo.Rewards/TryGiveRemoteRewardsCommand.h>
#include <Engine/Guard.h>
#include <Engine/Log.h>
#include <Inject/InjectionBinder.h>

#include <exception>

namespace Brisendo::Rewards {

namespace {

constexpr const char* kWho = "TryGiveRemoteRewardsCommand";

}  // namespace

void TryGiveRemoteRewardsCommand::InjectFrom(Inject::InjectionBinder& binder) {
    RemoteRewardProvider = binder.GetInstance<IRemoteRewardProvider>();
    UiBuilder = binder.GetInstance<Ui::UiBuilder>();
    Rewarder = binder.GetInstance<IRewarder>();
}

void TryGiveRemoteRewardsCommand::Execute() {
    Retain();
    OfferPendingRewards();
}

AsyncTools::Task<void> TryGiveRemoteRewardsCommand::OfferPendingRewards() {
    // Kept alive by the window's callback from here on; the binder lets go of it at Release.
    const auto self = std::static_pointer_cast<TryGiveRemoteRewardsCommand>(shared_from_this());
    std::shared_ptr<RemoteRewards> rewards;
    try {
        rewards = co_await RemoteRewardProvider->FetchPendingRewardsAsync();
    } catch (const std::exception&) {
        Engine::Log::ExceptionIn(kWho, "FetchPendingRewardsAsync", std::current_exception());
        Release();
        co_return;
    }
    if (!rewards) {
        Release();
        co_return;
    }
    auto options = std::make_shared<RemoteRewardsWindowOptions>();
    options->Message = rewards->Message;
    options->Rewards = rewards->Currencies;
    options->ClosingCallback = [self, rewards] { self->GiveAndAccept(*rewards); };
    const bool opened = Engine::Guarded(kWho, "CreateWindow", [&] {
        UiBuilder->CreateWindow<RemoteRewardsWindow>(Ui::UiRootType::Local, options, false);
    });
    if (!opened) Release();
}

void TryGiveRemoteRewardsCommand::GiveAndAccept(const RemoteRewards& rewards) {
    // A gift that fails stops the rest, and none is accepted: the service keeps them pending.
    const bool given = Engine::Guarded(kWho, "GiveReward", [&] {
        for (const auto& reward : rewards.Currencies) Rewarder->GiveReward(std::shared_ptr<Reward>(reward));
    });
    const auto provider = RemoteRewardProvider;
    Release();
    if (!given) return;
    // Not waited for: the gifts are the player's already.
    Engine::Guarded(kWho, "AcceptRemoteRewards", [&] { provider->AcceptRemoteRewards(); });
}

}  // namespace Brisendo::Rewards
