// The advertising module in the booted game: ads answer before any has loaded, a house ad plays
// through the game's provider, and a removal of ads survives later saves and restarts of the program.
#include <App/GameHost.h>
#include <Brisendo.Advertising/AdInterfaces.h>
#include <Brisendo.Advertising/IAdDisabler.h>
#include <Brisendo.Advertising/Signals.h>
#include <Brisendo.Core/AppRoot.h>
#include <Brisendo.Saves/SaveFileDump.h>
#include <Brisendo.Saves/SaveRequested.h>
#include <Game.Flow/GameStartedAwaiter.h>
#include <TestSupport/BootedGame.h>
#include <TestSupport/TempDir.h>
#include <Sdk/HouseAdMediation.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <Serialization/DateTime.h>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Brisendo::Advertising;

struct AdsInTheGame : testing::Test, TestSupport::BootedGame {
    void Boot() {
        BootedGame::Boot();
        ASSERT_TRUE(RunUntilStarted());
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
        // A document asked for before the change may still be on its way to the file, with a newer
        // date than the one there now: only a document dated after the change is the one wanted. The
        // headless clock holds each frame's time, so the change's own save, made in a later frame, is
        // strictly newer, and one made in the frame before is not.
        const auto changedAt = Serialization::NowUtc();
        change();
        nlohmann::ordered_json after;
        EXPECT_TRUE(RunUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                after = savedOn();
                if (after.is_null() || !after["header"]["saveDate"].is_string()) return false;
                const auto date = Serialization::ParseIsoString(after["header"]["saveDate"].get<std::string>());
                return date && *date > changedAt;
            },
            2000));
        return after;
    }
    // A save asked for by anything else.
    nlohmann::ordered_json SaveNow() {
        return SavedAfter([&] { context().GetInstance<Brisendo::Saves::SaveRequested>()->Dispatch(); });
    }
};

// Right after start-up the first ads are still loading: requests answer NotAvailable at once.
TEST_F(AdsInTheGame, BeforeTheFirstAdsHaveLoadedAdsAreNotAvailable) {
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

// The game's provider over the house-ad SDK: a rewarded ad is on screen, counts as watched once it
// is displayed, closes itself after its countdown (headless), and the next one loads.
TEST_F(AdsInTheGame, ARewardedAdPlaysThroughTheHouseAdsAndIsWatched) {
    Boot();
    const auto advertiser = context().GetInstance<IAdvertiser>();
    auto houseAds = std::dynamic_pointer_cast<Sdk::HouseAdMediation>(context().GetInstance<Sdk::IAdMediationSdk>());
    ASSERT_NE(houseAds, nullptr);
    ASSERT_TRUE(RunUntil([&] { return advertiser->HasRewardedVideos() && advertiser->HasInterstitialVideos(); }, 120));

    std::vector<std::string> watched;
    auto onWatched = context().GetInstance<RewardedAdWatched>()->Subscribe(
        [&](AdWatchResult result, std::string placement) {
            watched.push_back(placement + (result == AdWatchResult::Watched ? " watched" : " not watched"));
        });
    const auto rewarded = advertiser->ShowRewardedAd("EarnX3");
    EXPECT_TRUE(houseAds->IsShowingAd());
    EXPECT_FALSE(rewarded.IsCompleted());
    ASSERT_TRUE(RunUntil([&] { return rewarded.IsCompleted(); }, 30));
    EXPECT_EQ(rewarded.GetResult(), AdWatchResult::Watched);
    EXPECT_EQ(watched, std::vector<std::string>{"EarnX3 watched"});
    EXPECT_TRUE(houseAds->IsShowingAd()) << "its countdown is still running";

    ASSERT_TRUE(RunUntil([&] { return !houseAds->IsShowingAd(); }, 60 * 6));
    EXPECT_TRUE(RunUntil([&] { return advertiser->HasRewardedVideos(); }, 120)) << "the next ad loads";

    const auto interstitial = advertiser->ShowInterstitialAd("Level_Complete");
    ASSERT_TRUE(RunUntil([&] { return interstitial.IsCompleted(); }, 30));
    EXPECT_EQ(interstitial.GetResult(), AdWatchResult::Watched);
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
