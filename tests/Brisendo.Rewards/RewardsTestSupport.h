#pragma once

#include <Brisendo.Configs/ConfigurableProvider.h>
#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Currencies/Money.h>
#include <Brisendo.Rewards/CurrencyReward.h>
#include <Brisendo.Rewards/IVisualRewarder.h>
#include <Brisendo.Rewards/Rewarder.h>
#include <Brisendo.Rewards/RewardsInstaller.h>
#include <Brisendo.Saves/SaveRequested.h>
#include <Brisendo.Saves/SaveablesRegistry.h>
#include <Brisendo.Saves/Saver.h>
#include <Brisendo.Wallet/AccountValueChanged.h>
#include <Brisendo.Wallet/IWallet.h>
#include <Brisendo.Wallet/WalletInstaller.h>
#include <TestSupport/Libraries.h>
#include <Engine/Runtime.h>
#include <Game.Flow/GameStartedAwaiter.h>
#include <Game.Flow/Signals.h>
#include <Inject/CommandBinder.h>
#include <Inject/InjectionBinder.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace RewardsTests {

using namespace Brisendo::Rewards;
using Brisendo::Currencies::Amount;
using Brisendo::Currencies::Coins;
using Brisendo::Currencies::Money;
using Brisendo::Wallet::AccountChangedArgs;

// Stands in for the view that animates rewards: it keeps every flight until the test lands it.
class FakeVisualRewarder final : public IVisualRewarder {
public:
    struct Flight {
        std::shared_ptr<RewardOptions> options;
        Completed onCompleted;
    };
    struct PopUp {
        Engine::Vector3 position;
        float scale;
        std::vector<std::shared_ptr<Reward>> rewards;
    };

    void GiveRewardWithParticles(std::shared_ptr<RewardOptions> options, Completed onCompleted) override {
        flights.push_back({options, onCompleted});
        for (int i = 0; i < landsAtStart; ++i) onCompleted(options);
        if (failsToFly) throw std::runtime_error("no goal to fly to");
    }
    void ShowRewardsPopup(Engine::Vector3 position, float scale,
                          const std::vector<std::shared_ptr<Reward>>& rewards) override {
        popUps.push_back({position, scale, rewards});
        if (failsPopUp) throw std::runtime_error("no pop-up template");
    }
    void ShowParticlesExplosion(std::shared_ptr<Reward>, Engine::Vector3) override {}
    RewardVisualOptions PrepareVisualOptionsFor(const Reward&) override { return {}; }

    // The first item of flight i arrives.
    void Land(std::size_t i) { flights.at(i).onCompleted(flights.at(i).options); }

    std::vector<Flight> flights;
    std::vector<PopUp> popUps;
    // Misbehaviours of a view: reporting the end of a flight at once (this many times), failing to
    // start a flight after that, failing to show a pop-up.
    int landsAtStart = 0;
    bool failsToFly = false;
    bool failsPopUp = false;
};

// The wallet and rewards modules installed into a context with the real save services and the
// game-start signal, and (unless told otherwise) a visual rewarder bound as the scene's view would be.
class RewardsContext {
public:
    explicit RewardsContext(bool withVisualRewarder = true) {
        binder.Bind<Brisendo::Saves::SaveRequested>().ToSingleton();
        binder.Bind<Brisendo::Saves::ISaveablesRegistry>()
            .To<Brisendo::Saves::SaveablesRegistry>()
            .ToSingleton();
        binder.Bind<Brisendo::Saves::ISaver>().To<Brisendo::Saves::Saver>().ToSingleton();
        binder.Bind<Brisendo::Configs::IConfigurableProvider>()
            .To<Brisendo::Configs::ConfigurableProvider>()
            .ToSingleton();
        binder.Bind<Game::Flow::GameStarted>().ToSingleton();
        binder.Bind<Game::Flow::GameStartedAwaiter>().ToSingleton();
        Brisendo::Wallet::WalletInstaller().ContextInstaller()->ExecuteAfterBind(binder, commands);
        installer.ContextInstaller()->ExecuteAfterBind(binder, commands);
        if (withVisualRewarder) binder.Bind<IVisualRewarder>().ToValue(visual);

        changes = binder.GetInstance<Brisendo::Wallet::AccountValueChanged>()->Subscribe(
            [this](AccountChangedArgs args) { announced.push_back(args); });
        saves = binder.GetInstance<Brisendo::Saves::SaveRequested>()->Subscribe([this] { ++saveRequests; });
    }

    std::shared_ptr<Rewarder> rewarder() {
        return std::dynamic_pointer_cast<Rewarder>(binder.GetInstance<IRewarder>());
    }
    Amount coins() { return binder.GetInstance<Brisendo::Wallet::IWallet>()->GetAmountOf(Coins::Instance()); }
    void GameStarts() { binder.GetInstance<Game::Flow::GameStarted>()->Dispatch(); }

    static std::shared_ptr<CurrencyReward> CoinReward(Amount amount, std::string info = "Floor_3",
                                                      bool forceSave = false) {
        return std::make_shared<CurrencyReward>(Money(Coins::Instance(), amount), std::move(info), forceSave);
    }
    // Options that neither fly nor show a pop-up.
    static std::shared_ptr<RewardOptions> AtOnce(std::shared_ptr<Reward> reward) {
        auto options = std::make_shared<RewardOptions>(std::move(reward));
        options->Particles = OptionalPosition::Empty();
        options->PopUp = OptionalPosition::Empty();
        return options;
    }

    Engine::Runtime runtime;  // the pointer that fresh options start from
    Inject::InjectionBinder binder;
    Inject::CommandBinder commands{binder};
    RewardsInstaller installer{TestSupport::Libraries()};
    std::shared_ptr<FakeVisualRewarder> visual = std::make_shared<FakeVisualRewarder>();
    std::vector<AccountChangedArgs> announced;
    int saveRequests = 0;

private:
    Inject::Subscription changes;
    Inject::Subscription saves;
};

}  // namespace RewardsTests
