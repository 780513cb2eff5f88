// The debug tools in the booted game: the button in the gameplay scene, the panel with the game's
// debug components, and a stored "Time Scale" across start-up.
#include <Brisendo.Currencies/MoneyFactory.h>
#include <Brisendo.DebugPanel/DebugButton.h>
#include <Brisendo.DebugPanel/DebugComponentHeader.h>
#include <Brisendo.DebugPanel/DebugPanel.h>
#include <Brisendo.DebugPanel/DebugTools.h>
#include <Brisendo.DebugPanel/OptionView.h>
#include <Brisendo.Wallet/CurrencyDebugPanel.h>
#include <Brisendo.Wallet/IWallet.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/Toggle.h>
#include <Game.Flow/Splash.h>
#include <Game.Proto.One/PerfectDebug.h>
#include <Game.Proto.Shared/ProtoConfig.h>
#include <TestSupport/BootedGame.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Brisendo::DebugPanel;

// Boots the whole game for a test. A test creates its ScopedDebugTools before booting, because the
// setting has to be in force when the debug button is created and the options are added.
struct DebugToolsInTheGame : ::testing::Test, TestSupport::BootedGame {
    void TearDown() override { Shutdown(); }

    // Boots with `timeScale` stored as the option's value, as a developer's earlier run left it.
    void BootWithStoredTimeScale(float timeScale) {
        // The value goes in after Create() has made the runtime and before Boot(), since the
        // option reads the store during start-up.
        Create();
        runtime().prefs().SetFloat("Time Scale", timeScale);
        host->Boot();
        ASSERT_TRUE(RunUntilStarted());
        Frames(5);
    }
    // Compares the scaled game clock across 30 frames; at time scale 0 the frames still run but
    // the clock stands still.
    bool GameTimeRuns() {
        const double before = runtime().time().timeAsDouble;
        Frames(30);
        return runtime().time().timeAsDouble > before;
    }
};

TEST_F(DebugToolsInTheGame, AStoredTimeScaleOfZeroFreezesGameTimeButTheGameStartsAndThePanelBringsTimeBack) {
    ScopedDebugTools on(true);
    BootWithStoredTimeScale(0.f);
    EXPECT_EQ(runtime().scenes().GetActiveScene()->name(), "Game_One");
    // The true argument includes inactive objects, which is needed because the splash is expected
    // to be switched off by now.
    EXPECT_FALSE(runtime().FindObjectOfType<Game::Flow::SplashView>(true)->sceneObject().activeSelf());
    EXPECT_EQ(runtime().time().timeScale.value(), 0.f);
    EXPECT_FALSE(GameTimeRuns());

    auto* button = runtime().FindObjectOfType<DebugButton>();
    ASSERT_NE(button, nullptr) << "the gameplay scene has a debug button";
    // Raising the click event directly skips pointer handling, so the test does not depend on
    // where the button is on screen.
    button->GetComponent<Engine::Button>()->onClick.Invoke();
    auto* panel = runtime().FindObjectOfType<DebugPanel>();
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> headers;
    for (auto* header : panel->sceneObject().GetComponentsInChildren<DebugComponentHeader>())
        headers.push_back(header->HeaderText());
    // A superset match leaves room for further debug components; the options section still has to
    // come last.
    EXPECT_THAT(headers,
                ::testing::IsSupersetOf({"Currency", "Perfect Jumps", "Save Reset", "Runtime options"}));
    EXPECT_EQ(headers.back(), "Runtime options");

    auto views = panel->sceneObject().GetComponentsInChildren<OptionView>();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->option()->Name, "Time Scale");
    EXPECT_EQ(views[0]->slider->value(), 0.f);
    // Only the slider is moved: the view passes 1 to its option, which sets the time scale and
    // stores the value checked below.
    views[0]->slider->SetValue(1.f);
    EXPECT_EQ(runtime().time().timeScale.value(), 1.f);
    EXPECT_TRUE(GameTimeRuns());
    EXPECT_EQ(runtime().prefs().GetFloat("Time Scale"), 1.f) << "the next start runs at the speed chosen now";

    // The game's own debug component works from the panel: the perfect-jump toggle.
    auto* perfect = panel->sceneObject().GetComponentInChildren<Game::Proto::One::PerfectDebug>();
    ASSERT_NE(perfect, nullptr);
    // Switching the toggle has to reach the same ProtoConfig that the context hands out.
    perfect->GetComponent<Engine::Toggle>()->SetIsOn(true);
    EXPECT_TRUE(context().GetInstance<Game::Proto::Shared::ProtoConfig>()->Debug.AlwaysPerfect);

    // And the coins cheats: their ADD button puts the amount shown into the wallet.
    auto* coins = panel->sceneObject().GetComponentInChildren<Brisendo::Wallet::CurrencyDebugPanel>();
    ASSERT_NE(coins, nullptr);
    Frames(1);  // it shows its amount once it has started
    const auto wallet = context().GetInstance<Brisendo::Wallet::IWallet>();
    const auto& type = context().GetInstance<Brisendo::Currencies::MoneyFactory>()->TypeOf("Coins");
    // The wallet is compared with its own earlier balance, so coins held at the start do not
    // matter.
    const double before = wallet->GetAmountOf(type).Value();
    Engine::Button* add = nullptr;
    // The section may hold several buttons, so ADD is picked by its object's name.
    for (auto* candidate : coins->sceneObject().GetComponentsInChildren<Engine::Button>()) {
        if (candidate->sceneObject().name() == "ADD") add = candidate;
    }
    ASSERT_NE(add, nullptr);
    add->onClick.Invoke();
    EXPECT_EQ(wallet->GetAmountOf(type).Value(), before + coins->currentAmount().Value());
}

TEST_F(DebugToolsInTheGame, AStoredTimeScaleAboveTheRangeStartsTheGameAtTheTopOfTheRange) {
    ScopedDebugTools on(true);
    BootWithStoredTimeScale(5.f);
    // 5 lies above the option's maximum of 2, so 2 is applied and also written over the stored 5.
    EXPECT_EQ(runtime().time().timeScale.value(), 2.f);
    EXPECT_EQ(runtime().prefs().GetFloat("Time Scale"), 2.f);
}

TEST_F(DebugToolsInTheGame, TheShippedGameHasNoDebugButtonAndIgnoresAStoredTimeScale) {
    ScopedDebugTools off(false);
    BootWithStoredTimeScale(0.f);
    // Searching inactive objects too shows that the button is gone, not merely hidden.
    EXPECT_EQ(runtime().FindObjectOfType<DebugButton>(true), nullptr);
    // The stored 0 would freeze the game if the option were still read.
    EXPECT_EQ(runtime().time().timeScale.value(), 1.f);
    EXPECT_TRUE(GameTimeRuns());
}

}  // namespace
