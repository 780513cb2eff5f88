// Remote rewards: pending gifts fetched from a provider, shown in a window, given when it closes
// and then accepted.
#include <AsyncTools/TaskCompletionSource.h>
#include <Brisendo.Rewards/RemoteRewards.h>
#include <Brisendo.Rewards/RemoteRewardsWindow.h>
#include <Brisendo.Rewards/TryGiveRemoteRewardsCommand.h>
#include <Brisendo.Ui/UiBuilder.h>
#include <Brisendo.Ui/UiRoot.h>
#include <Brisendo.Ui/WindowSignals.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Text.h>
#include <Inject/Context.h>
#include <TestSupport/LogCapture.h>
#include <gmock/gmock.h>

#include "RewardsTestSupport.h"

namespace RewardsTests {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// A provider whose answer the test sets; it counts the acceptances.
struct ScriptedRemoteProvider final : IRemoteRewardProvider {
    std::shared_ptr<RemoteRewards> pending;
    bool fetchFails = false;
    int accepted = 0;
    AsyncTools::Task<std::shared_ptr<RemoteRewards>> FetchPendingRewardsAsync() override {
        if (fetchFails)
            return AsyncTools::FromException<std::shared_ptr<RemoteRewards>>(
                std::make_exception_ptr(std::runtime_error("the support service is down")));
        return AsyncTools::FromResult(pending);
    }
    AsyncTools::Task<void> AcceptRemoteRewards() override {
        ++accepted;
        return AsyncTools::CompletedTask();
    }
};

class AskForGifts : public Inject::Signal<> {};

// The rewards and wallet modules (rewards given at once, with no visual rewarder), the window
// builder over a scene with a Local root and the window's template, and the command bound to a
// signal of the test's.
struct RemoteRewardsTest : ::testing::Test, RewardsContext {
    RemoteRewardsTest() : RewardsContext(false) {
        binder.Bind<Brisendo::Ui::WindowOpening>().ToSingleton();
        binder.Bind<Brisendo::Ui::WindowOpened>().ToSingleton();
        binder.Bind<Brisendo::Ui::WindowClosing>().ToSingleton();
        binder.Bind<Brisendo::Ui::WindowClosed>().ToSingleton();
        binder.Bind<Brisendo::Ui::UiBuilder>().ToSingleton();
        binder.Bind<IRemoteRewardProvider>().ToValue(provider);
        commands.Bind<AskForGifts>().To<TryGiveRemoteRewardsCommand>();
        Inject::Context::Publish(binder);
        GameStarts();

        runtime.resources().RegisterTemplate("UI/RemoteRewardsWindow", [](Engine::SceneObject& root) {
            Engine::RectTransform::Of(root);
            auto& window = root.AddComponent<RemoteRewardsWindow>();
            window.messageText = &root.CreateChild("Message").AddComponent<Engine::Text>();
            window.currenciesText = &root.CreateChild("Gifts").AddComponent<Engine::Text>();
        });
        runtime.scenes().Register("Gifts", [](Engine::Scene& scene) {
            Engine::SceneObject& canvas = scene.CreateObject("UiRoot (Local)");
            Engine::RectTransform::Of(canvas);
            auto& root = canvas.AddComponent<Brisendo::Ui::UiRoot>();
            root.type = Brisendo::Ui::UiRootType::Local;
            root.windowsParent = &canvas.CreateChild("Windows");
            root.popUpsParent = &canvas.CreateChild("PopUps");
        });
        auto loading = runtime.scenes().LoadSceneAsync("Gifts");
        for (int i = 0; i < 10 && !loading->isDone(); ++i) Frame();
    }
    ~RemoteRewardsTest() override { Inject::Context::Clear(); }

    void Frame() { runtime.RunFrame(runtime.time().fixedDeltaTime); }
    void Ask() { binder.GetInstance<AskForGifts>()->Dispatch(); }
    RemoteRewardsWindow* Window() { return runtime.FindObjectOfType<RemoteRewardsWindow>(); }
    std::size_t OpenWindows() {
        return binder.GetInstance<Brisendo::Ui::UiBuilder>()->CurrentWindows().size();
    }
    std::vector<std::pair<std::string, double>> Transactions() const {
        std::vector<std::pair<std::string, double>> seen;
        for (const auto& change : announced)
            if (change.TransactionInfo)
                seen.emplace_back(change.TransactionInfo->Info(), change.Delta.Value());
        return seen;
    }
    static std::shared_ptr<RemoteRewards> TwoCoinGifts(std::string message) {
        auto gifts = std::make_shared<RemoteRewards>();
        gifts->Currencies = {CoinReward(1500, "Support_1"), CoinReward(20, "Support_2")};
        gifts->Message = std::move(message);
        return gifts;
    }

    std::shared_ptr<ScriptedRemoteProvider> provider = std::make_shared<ScriptedRemoteProvider>();
};

TEST_F(RemoteRewardsTest, WithTheStubProviderTheCommandLetsGoAtOnceAndOpensNothing) {
    binder.Bind<IRemoteRewardProvider>().ToValue(std::make_shared<StubRewardProvider>());
    Ask();
    EXPECT_EQ(commands.runningCount(), 0u);
    EXPECT_EQ(OpenWindows(), 0u);
    EXPECT_EQ(coins(), 0);
}

// Two coin gifts and a message: the window lists both with the coin icon, and closing it gives
// both (each with its own transaction text), accepts them once and lets the command go.
TEST_F(RemoteRewardsTest, ClosingTheWindowGivesEveryGiftThenAcceptsThemOnce) {
    provider->pending = TwoCoinGifts("Sorry for the outage!");
    Ask();
    RemoteRewardsWindow* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Message.Get(), "Sorry for the outage!");
    EXPECT_EQ(window->messageText->text(), "Sorry for the outage!");
    ASSERT_EQ(window->Currencies.size(), 2u);
    EXPECT_EQ(window->Currencies[0]->FullString.Get(), "<sprite=1>1.50k");
    EXPECT_EQ(window->currenciesText->text(), "<sprite=1>1.50k\n<sprite=1>20");
    EXPECT_EQ(coins(), 0);  // nothing is given before the player closes the window
    EXPECT_EQ(commands.runningCount(), 1u);
    EXPECT_EQ(provider->accepted, 0);

    window->Close();
    EXPECT_THAT(Transactions(), ElementsAre(Pair("Support_1", 1500.0), Pair("Support_2", 20.0)));
    EXPECT_EQ(provider->accepted, 1);
    EXPECT_EQ(commands.runningCount(), 0u);
    Frame();
    Frame();
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(provider->accepted, 1);
}

TEST_F(RemoteRewardsTest, AnEmptyMessageKeepsTheWindowsOwnEmptyMessage) {
    provider->pending = TwoCoinGifts("");
    Ask();
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->Message.Get(), "");
    EXPECT_EQ(Window()->messageText->text(), "");
}

// A fetch that fails, or a gift that cannot be given, is logged; the command still lets go, and
// gifts not all given are not accepted (the service keeps them pending).
TEST_F(RemoteRewardsTest, FailuresAreLoggedTheCommandLetsGoAndNothingHalfGivenIsAccepted) {
    TestSupport::LogCapture log;
    provider->fetchFails = true;
    Ask();
    EXPECT_EQ(commands.runningCount(), 0u);
    EXPECT_EQ(OpenWindows(), 0u);
    EXPECT_TRUE(log.ContainsPart("the support service is down"));

    provider->fetchFails = false;
    provider->pending = TwoCoinGifts("Two gifts");
    // The second gift's money has no currency: the wallet refuses it.
    provider->pending->Currencies[1] = std::make_shared<CurrencyReward>(Money(), "Support_2");
    Ask();
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->Currencies.size(), 1u);  // the broken gift is not listed
    Window()->Close();
    EXPECT_THAT(Transactions(), ElementsAre(Pair("Support_1", 1500.0)));
    EXPECT_EQ(provider->accepted, 0);
    EXPECT_EQ(commands.runningCount(), 0u);
}

}  // namespace
}  // namespace RewardsTests
