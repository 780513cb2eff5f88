// The advertising module in the booted game: ads answer without an ad source, and a removal of ads
// survives later saves and restarts of the program.
#include <App/GameHost.h>
#include <Brisendo.Advertising/AdInterfaces.h>
#include <Brisendo.Advertising/IAdDisabler.h>
#include <Brisendo.Core/AppRoot.h>
#include <Brisendo.Saves/SaveFileDump.h>
#include <Brisendo.Saves/SaveRequested.h>
#include <Game.Flow/GameStartedAwaiter.h>
#include <TestSupport/BootedGame.h>
#include <TestSupport/TempDir.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

namespace {

using namespace Brisendo::Advertising;

struct AdsInTheGame : testing::Test, TestSupport::BootedGame {
    void Boot() {
        BootedGame::Boot();
        ASSERT_TRUE(RunUntil([&] { return GameStarted(); }));
    }
    void TearDown() override { Shutdown(); }
    // Makes a change that asks for a save, and reads the file once a document made after the change
    // is in it (told by its save date). The packing runs on a worker thread, so it gets real time,
    // frame by frame; each document is stored twice, and the file is replaced whole each time.
    nlohmann::ordered_json SavedAfter(const std::function<void()>& change) {
        const auto file = data.path() / "save.dat";
        const auto savedOn = [&]() -> nlohmann::ordered_json {
            if (!std::filesystem::exists(file)) return nullptr;
            return nlohmann::ordered_json::parse(Brisendo::Saves::DumpSaveFile(file));
        };
        const auto before = savedOn();
        change();
        nlohmann::ordered_json after;
        EXPECT_TRUE(RunUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                after = savedOn();
                return !after.is_null() &&
                       (before.is_null() || after["header"]["saveDate"] != before["header"]["saveDate"]);
            },
            2000));
        return after;
    }
    // A save asked for by anything else.
    nlohmann::ordered_json SaveNow() {
        return SavedAfter([&] { context().GetInstance<Brisendo::Saves::SaveRequested>()->Dispatch(); });
    }
};

TEST_F(AdsInTheGame, WithoutAnAdSourceAdsAreNotAvailable) {
    Boot();
    const auto advertiser = context().GetInstance<IAdvertiser>();
    EXPECT_FALSE(advertiser->HasRewardedVideos());
    const auto rewarded = advertiser->ShowRewardedAd("EarnX3");
    const auto interstitial = advertiser->ShowInterstitialAd("Level_Complete");
    ASSERT_TRUE(rewarded.IsCompleted());
    ASSERT_TRUE(interstitial.IsCompleted());
    EXPECT_EQ(rewarded.GetResult(), AdWatchResult::NotAvailable);
    EXPECT_EQ(interstitial.GetResult(), AdWatchResult::NotAvailable);
}

TEST_F(AdsInTheGame, RemovedAdsStayRemovedThroughLaterSavesAndRestarts) {
    Boot();
    EXPECT_EQ(SaveNow()["Ads"], nlohmann::ordered_json::parse(R"({"ShouldDisable": false})"));
    // The purchase is written by itself, without waiting for an unrelated save.
    EXPECT_EQ(SavedAfter([&] { context().GetInstance<IAdDisabler>()->RemoveAds(); })["Ads"],
              nlohmann::ordered_json::parse(R"({"ShouldDisable": true})"));

    for (int restart = 0; restart < 2; ++restart) {
        Boot();
        EXPECT_TRUE(context().GetInstance<IAdDisabler>()->ShouldDisableAds()) << "restart " << restart;
        EXPECT_EQ(SaveNow()["Ads"], nlohmann::ordered_json::parse(R"({"ShouldDisable": true})"))
            << "restart " << restart;
        const auto interstitial = context().GetInstance<IAdvertiser>()->ShowInterstitialAd("Level_Complete");
        ASSERT_TRUE(interstitial.IsCompleted());
        EXPECT_EQ(interstitial.GetResult(), AdWatchResult::Disabled);
    }
}

}  // namespace
