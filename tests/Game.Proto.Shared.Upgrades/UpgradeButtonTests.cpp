// The upgrade buttons of the start screen: what each shows, when it is drawn again, the purchase
// on a click and the effect at the scene's effect anchor.
#include <Engine/Behaviour.h>
#include <Engine/Particles/ParticleSystem.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/Image.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Text.h>
#include <Game.Proto.Shared/UpgradeButton.h>
#include <Game.Proto.Shared/UpgradeButtons.h>

#include <cmath>
#include <functional>
#include <limits>

#include "UpgradesTestSupport.h"

namespace UpgradesTests {

// Stands in for the marker of the place upgrade effects fly to, which the scene's own library
// provides; the buttons know it by its class name.
struct UiFxAnchor final : Engine::Behaviour {};

namespace {

// The parts of one button as the scene sets them.
struct ButtonParts {
    Engine::Ref<UpgradeButton> view;
    Engine::Ref<Engine::Button> button;
    bool indicator() const { return view->availabilityIndicator->activeSelf(); }
    bool adMarker() const { return view->adAvailable->sceneObject().activeSelf(); }
    bool cover() const { return view->inactiveCover->sceneObject().activeSelf(); }
    std::string price() const { return view->upgradePrice->text(); }
    std::string level() const { return view->upgradeLevel->text(); }
};

struct UpgradeButtonTest : ::testing::Test, UpgradesWorld {
    UpgradeButtonTest() {
        runtime.resources().RegisterTemplate("Fx/Upgrade", [](Engine::SceneObject& root) {
            Engine::RectTransform::Of(root);
            root.AddComponent<Engine::Image>();
        });
        runtime.resources().RegisterTemplate("Fx/UpgradeParticles", [](Engine::SceneObject& root) {
            auto& particles = root.AddComponent<Engine::ParticleSystem>();
            particles.main.duration = 1.f;
            particles.main.loop = true;
        });
        stats->AttemptsCount = 1;
    }

    // The start screen: the anchor at the top, one button per upgrade in a group.
    void LoadStartScreen(std::string fx = "Fx/Upgrade") {
        const std::string name = "Start_" + std::to_string(++loads_);
        runtime.scenes().Register(name, [this, fx](Engine::Scene& scene) {
            Engine::SceneObject& canvas = scene.CreateObject("Canvas");
            Engine::RectTransform::Of(canvas);
            Engine::SceneObject& anchor = canvas.CreateChild("Coins Counter");
            anchor.AddComponent<UiFxAnchor>();
            anchor.transform().SetPosition({300.f, 900.f, 0.f});
            Engine::SceneObject& group = canvas.CreateChild("Upgrades");
            group.AddComponent<UpgradeButtons>();
            buttons.clear();
            float x = 100.f;
            for (PlayerUpgrade upgrade : {PlayerUpgrade::Jump, PlayerUpgrade::Speed, PlayerUpgrade::Helmet,
                                          PlayerUpgrade::Multiplier}) {
                Engine::SceneObject& object = group.CreateChild(AdUpgradersProvider::PlacementFor(upgrade));
                Engine::RectTransform::Of(object);
                object.transform().SetPosition({x, 100.f, 0.f});
                x += 100.f;
                object.AddComponent<Engine::Image>();
                auto& button = object.AddComponent<Engine::Button>();
                auto& view = object.AddComponent<UpgradeButton>();
                view.upgradeType = upgrade;
                view.availabilityIndicator = &object.CreateChild("Available");
                view.upgradePrice = &object.CreateChild("Price").AddComponent<Engine::Text>();
                view.upgradeLevel = &object.CreateChild("Level").AddComponent<Engine::Text>();
                view.inactiveCover = &object.CreateChild("Cover").AddComponent<Engine::Image>();
                view.adAvailable = &object.CreateChild("Ad").AddComponent<Engine::Image>();
                view.upgradeFx = fx;
                buttons.push_back({&view, &button});
            }
        });
        auto loading = runtime.scenes().LoadSceneAsync(name);
        for (int i = 0; i < 10 && !loading->isDone(); ++i) Frames();
        scene = runtime.scenes().GetSceneByName(name);
        ASSERT_NE(scene, nullptr);
        Frames();
    }
    void UnloadStartScreen() {
        auto unloading = runtime.scenes().UnloadSceneAsync(*scene);
        for (int i = 0; i < 10 && !unloading->isDone(); ++i) Frames();
        scene = nullptr;
    }
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) runtime.RunFrame(runtime.time().fixedDeltaTime);
    }
    void Seconds(float seconds) {
        Frames(static_cast<int>(std::lround(seconds / runtime.time().fixedDeltaTime)));
    }
    ButtonParts& Of(PlayerUpgrade upgrade) { return buttons.at(static_cast<std::size_t>(upgrade)); }
    Engine::SceneObject& Anchor() { return *UpgradeButton::FindAnchor(); }
    std::size_t EffectsShown() { return Anchor().children().size(); }
    std::vector<int> RefreshCounts() {
        std::vector<int> counts;
        for (const auto& parts : buttons) counts.push_back(parts.view->RefreshCount());
        return counts;
    }
    void SetCoins(double amount) {
        const double now = coins();
        if (amount > now) GiveCoins(amount - now);
        if (amount < now) wallet()->Spend(Money(Coins::Instance(), now - amount), "test");
    }

    std::vector<ButtonParts> buttons;
    Engine::Scene* scene = nullptr;

private:
    int loads_ = 0;
};

// What a button shows for each way the next level can (or cannot) be had.
TEST_F(UpgradeButtonTest, AButtonShowsTheNextLevelItsPriceAndHowItCanBeHad) {
    LoadStartScreen();
    const struct {
        double coins;
        bool adReady;
        bool indicator, adMarker, cover;
        const char* price;
    } cases[] = {
        {10, true, true, false, false, "10"},   // affordable and ad-ready: coins pay, no "Free"
        {9, true, true, true, false, "Free"},   // a video pays
        {10, false, true, false, false, "10"},  // coins pay
        {9, false, false, false, true, "10"},   // neither way
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + (c.adReady ? " ready" : " not ready"));
        advertiser->rewardedReady = c.adReady;
        SetCoins(c.coins);  // every account change draws the buttons again
        const ButtonParts& jump = Of(PlayerUpgrade::Jump);
        EXPECT_EQ(jump.level(), "LVL 1");
        EXPECT_EQ(jump.price(), std::string(c.price));
        EXPECT_EQ(jump.indicator(), c.indicator);
        EXPECT_EQ(jump.adMarker(), c.adMarker);
        EXPECT_EQ(jump.cover(), c.cover);
    }
    stats->Upgrade(static_cast<int>(PlayerUpgrade::Helmet));
    stats->Upgrade(static_cast<int>(PlayerUpgrade::Helmet));
    Of(PlayerUpgrade::Helmet).view->RefreshView();
    EXPECT_EQ(Of(PlayerUpgrade::Helmet).level(), "LVL 3");
    EXPECT_EQ(Of(PlayerUpgrade::Helmet).price(), "90");
    EXPECT_EQ(Of(PlayerUpgrade::Multiplier).price(), "40");

    // A level as high as a save can hold has no next one: no coins or video can buy it.
    PlayerStatsData topped;
    topped.ParamsLevels = {0, std::numeric_limits<std::int32_t>::max(), 0, 0};
    stats->Deserialize(topped, {});
    advertiser->rewardedReady = true;
    SetCoins(1e9);
    EXPECT_EQ(Of(PlayerUpgrade::Speed).level(), "LVL 2147483648");
    EXPECT_TRUE(Of(PlayerUpgrade::Speed).cover());
    EXPECT_FALSE(Of(PlayerUpgrade::Speed).adMarker());
    EXPECT_EQ(Of(PlayerUpgrade::Speed).price(), "Infinity");
}

// A click with the coins at hand: the button is drawn twice (the account change, then the level
// bought), the others once, and one effect appears at the anchor and goes.
TEST_F(UpgradeButtonTest, BuyingWithCoinsDrawsTheButtonTwiceAndPlaysTheEffectOnce) {
    advertiser->rewardedReady = true;
    GiveCoins(25);
    LoadStartScreen();
    const std::vector<int> before = RefreshCounts();
    Of(PlayerUpgrade::Speed).button->onClick.Invoke();

    EXPECT_EQ(Level(PlayerUpgrade::Speed), 1);
    EXPECT_EQ(coins(), 5.0);
    EXPECT_TRUE(advertiser->shown.empty());
    const std::vector<int> after = RefreshCounts();
    EXPECT_EQ(after[1] - before[1], 2);
    EXPECT_EQ(after[0] - before[0], 1);
    EXPECT_EQ(after[3] - before[3], 1);
    EXPECT_EQ(Of(PlayerUpgrade::Speed).level(), "LVL 2");
    EXPECT_EQ(Of(PlayerUpgrade::Speed).price(), "Free");  // 40 coins now, 5 left, a video is ready

    ASSERT_EQ(EffectsShown(), 1u);
    Engine::Ref<Engine::SceneObject> fx = Anchor().children().front().get();
    EXPECT_NEAR(fx->transform().position().x, 300.f, 1e-3f);  // at the anchor
    EXPECT_NEAR(fx->transform().position().y, 900.f, 1e-3f);
    Seconds(1.9f);
    EXPECT_TRUE(fx);
    Seconds(0.2f);
    EXPECT_FALSE(fx);
}

// A click without the coins plays a video; the level, its single drawing and its effect come only
// when the video was watched.
TEST_F(UpgradeButtonTest, BuyingForAVideoGivesTheLevelAndTheEffectOnlyWhenWatched) {
    advertiser->rewardedReady = true;
    GiveCoins(5);
    LoadStartScreen();
    ButtonParts& jump = Of(PlayerUpgrade::Jump);
    EXPECT_EQ(jump.price(), "Free");

    jump.button->onClick.Invoke();
    advertiser->End(AdWatchResult::Closed);
    EXPECT_EQ(Level(PlayerUpgrade::Jump), 0);
    EXPECT_EQ(EffectsShown(), 0u);

    const int before = jump.view->RefreshCount();
    jump.button->onClick.Invoke();
    EXPECT_EQ(advertiser->shown, (std::vector<std::string>{"Jump", "Jump"}));
    advertiser->End(AdWatchResult::Watched);
    EXPECT_EQ(Level(PlayerUpgrade::Jump), 1);
    EXPECT_EQ(jump.view->RefreshCount() - before, 1);
    EXPECT_EQ(jump.level(), "LVL 2");
    EXPECT_EQ(EffectsShown(), 1u);
    EXPECT_EQ(coins(), 5.0);
}

// The advertiser repeats its news: a button is drawn again only when the news contradicts it.
TEST_F(UpgradeButtonTest, AnAvailabilityChangeRedrawsOnlyAButtonThatShowsTheOpposite) {
    LoadStartScreen();
    ButtonParts& jump = Of(PlayerUpgrade::Jump);
    ASSERT_TRUE(jump.cover());
    int count = jump.view->RefreshCount();

    advertiser->rewardedReady = true;
    advertiser->rewarded.Dispatch(true);
    EXPECT_EQ(jump.view->RefreshCount(), ++count);
    EXPECT_TRUE(jump.adMarker());
    EXPECT_EQ(jump.price(), "Free");
    advertiser->rewarded.Dispatch(true);
    EXPECT_EQ(jump.view->RefreshCount(), count);

    advertiser->rewardedReady = false;
    advertiser->rewarded.Dispatch(false);
    EXPECT_EQ(jump.view->RefreshCount(), ++count);
    EXPECT_TRUE(jump.cover());
    advertiser->rewarded.Dispatch(false);
    EXPECT_EQ(jump.view->RefreshCount(), count);

    GiveCoins(100);  // affordable: neither marker nor cover, so no news contradicts it
    count = jump.view->RefreshCount();
    advertiser->rewarded.Dispatch(true);
    advertiser->rewarded.Dispatch(false);
    EXPECT_EQ(jump.view->RefreshCount(), count);
}

// A level bought elsewhere (of another upgrade) is not this button's news.
TEST_F(UpgradeButtonTest, ALevelOfAnotherUpgradeLeavesTheButtonAlone) {
    LoadStartScreen();
    const std::vector<int> before = RefreshCounts();
    upgrader()->UpgradeStats(PlayerUpgrade::Multiplier, Amount(0));
    const std::vector<int> after = RefreshCounts();
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[3], before[3] + 1);
    EXPECT_EQ(EffectsShown(), 1u);
}

// The signals outlive the start screen: a screen that goes leaves no listener behind, and the
// news that comes after it reaches no destroyed button.
TEST_F(UpgradeButtonTest, AStartScreenThatGoesLeavesNoListenerBehind) {
    auto& upgraded = *binder.GetInstance<StatsUpgraded>();
    auto& accounts = *binder.GetInstance<Brisendo::Wallet::AccountValueChanged>();
    const std::size_t upgradedBefore = upgraded.listenerCount();
    const std::size_t accountsBefore = accounts.listenerCount();
    for (int i = 0; i < 3; ++i) {
        LoadStartScreen();
        EXPECT_EQ(upgraded.listenerCount(), upgradedBefore + 4);
        UnloadStartScreen();
    }
    EXPECT_EQ(upgraded.listenerCount(), upgradedBefore);
    EXPECT_EQ(accounts.listenerCount(), accountsBefore);
    advertiser->rewarded.Dispatch(true);
    GiveCoins(100);
    upgrader()->UpgradeStats(PlayerUpgrade::Jump, Amount(0));
}

TEST_F(UpgradeButtonTest, TheButtonsStayHiddenUntilTheFirstRunHasStarted) {
    stats->AttemptsCount = 0;
    LoadStartScreen();
    EXPECT_FALSE(Of(PlayerUpgrade::Jump).view->sceneObject().activeInHierarchy());
    UnloadStartScreen();
    stats->AttemptsCount = 1;
    LoadStartScreen();
    EXPECT_TRUE(Of(PlayerUpgrade::Jump).view->sceneObject().activeInHierarchy());
}

// An effect with particles emits for its duration and half a second more, and goes two seconds
// after that.
TEST_F(UpgradeButtonTest, AnEffectWithParticlesStopsEmittingAndThenGoes) {
    LoadStartScreen("Fx/UpgradeParticles");
    Of(PlayerUpgrade::Jump).view->PlayUpgradeEffect();
    ASSERT_EQ(EffectsShown(), 1u);
    Engine::Ref<Engine::ParticleSystem> particles =
        Anchor().children().front()->GetComponent<Engine::ParticleSystem>();
    Seconds(1.4f);
    EXPECT_TRUE(particles->isEmitting());
    Seconds(0.2f);
    EXPECT_FALSE(particles->isEmitting());
    Seconds(1.8f);
    EXPECT_TRUE(particles);
    Seconds(0.3f);
    EXPECT_FALSE(particles);
}

}  // namespace
}  // namespace UpgradesTests
