// Where the start and results windows put what a player taps or reads, on screens of different
// shapes: inside the screen and clear of the ad banner along its bottom.
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/Image.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Text.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/ResultsWindow.h>
#include <Game.Proto.Shared/UpgradeButton.h>
#include <TestSupport/BootedGame.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Game::Proto::Shared;

struct WindowLayoutTest : ::testing::TestWithParam<std::pair<int, int>>, TestSupport::BootedGame {
    void TearDown() override { Shutdown(); }

    Engine::Image* Banner() {
        for (Engine::Image* image : runtime().FindObjectsOfType<Engine::Image>()) {
            const Engine::SceneObject* parent = image->sceneObject().parent();
            if (image->sceneObject().name() == "Banner" && parent != nullptr && parent->name() == "HouseBanner")
                return image;
        }
        return nullptr;
    }
    // Inside the screen and wholly above the banner's top edge.
    void ExpectClear(const std::string& what, const Engine::RectTransform& rect, float bannerTop) {
        const Engine::Rect r = rect.GetScreenRect();
        const auto [width, height] = GetParam();
        EXPECT_GE(r.y, bannerTop) << what << " reaches under the banner";
        EXPECT_GE(r.x, 0.f) << what;
        EXPECT_LE(r.xMax(), static_cast<float>(width)) << what;
        EXPECT_LE(r.yMax(), static_cast<float>(height)) << what;
        EXPECT_GT(r.width * r.height, 0.f) << what;
    }
};

TEST_P(WindowLayoutTest, WhatAPlayerTapsOrReadsStandsAboveTheBanner) {
    const auto [width, height] = GetParam();
    Create();
    runtime().screen().SetSize(width, height);
    host->Boot();
    ASSERT_TRUE(RunUntilStarted());
    ASSERT_TRUE(RunUntilWithin([&] { return Banner() != nullptr; })) << "the banner is shown with the start window";
    const Engine::Rect banner = Banner()->rectTransform().GetScreenRect();
    ASSERT_GT(banner.height, 0.f);
    ASSERT_LE(banner.y, 0.f) << "along the bottom";
    const float bannerTop = banner.yMax();

    // The start window: the prompt and the four upgrade cards (shown from the second run on), apart.
    const auto cards = runtime().FindObjectsOfType<UpgradeButton>(true);
    ASSERT_EQ(cards.size(), 4u);
    float cardsTop = 0.f;
    for (UpgradeButton* card : cards) {
        auto& rect = Engine::RectTransform::Of(card->sceneObject());
        ExpectClear("the " + card->sceneObject().name() + " card", rect, bannerTop);
        cardsTop = std::max(cardsTop, rect.GetScreenRect().yMax());
    }
    Engine::Text* prompt = nullptr;
    for (Engine::Text* text : runtime().FindObjectsOfType<Engine::Text>())
        if (text->sceneObject().name() == "Tap To Start") prompt = text;
    ASSERT_NE(prompt, nullptr);
    ExpectClear("the tap-to-start prompt", prompt->rectTransform(), bannerTop);
    EXPECT_GE(prompt->rectTransform().GetScreenRect().y, cardsTop) << "the prompt stands over the cards";

    // The results window with its buttons (the triple one waits for an ad, but has its place).
    context().GetInstance<StartGame>()->Dispatch();
    context().GetInstance<CompleteGame>()->Dispatch();
    ASSERT_TRUE(RunUntilWithin([&] { return runtime().FindObjectOfType<ResultsWindow>() != nullptr; }));
    ResultsWindow& results = *runtime().FindObjectOfType<ResultsWindow>();
    ExpectClear("the collect button", results.collectButton->rectTransform(), bannerTop);
    ExpectClear("the triple button", results.tripleEarningsButton->rectTransform(), bannerTop);
    ExpectClear("the total", results.totalEarnings->rectTransform(), bannerTop);
    ExpectClear("the floor count", results.floorsDestroyed->rectTransform(), bannerTop);
}

// A 9:16 phone as the desktop window opens, a 3:4 tablet, a tall 9:20 phone.
INSTANTIATE_TEST_SUITE_P(Screens, WindowLayoutTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{540, 720}, std::pair{1080, 2400}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
