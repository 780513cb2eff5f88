// When an interstitial follows a run, and the interstitial record that saves may hold.
#include <Brisendo.Advertising/InterstitialPacing.h>
#include <Brisendo.Advertising/InterstitialSaveData.h>
#include <Brisendo.Saves/SaveParser.h>
#include <Brisendo.Saves/Saver.h>
#include <gmock/gmock.h>

#include "AdvertisingTestSupport.h"

namespace AdvertisingTests {
namespace {

using Brisendo::Advertising::InterstitialPacing;
using Brisendo::Saves::Json;

// The cases sit on both sides of the threshold of 3: run 2 shows nothing, while runs 3 and 7 do. A
// taken reward or a missing ad then overrules runs that had reached it.
TEST(InterstitialPacing, FromTheConfiguredRunOnUnlessTheRewardWasTakenOrNoAdIsLoaded) {
    AdsContext context;
    context.Start();
    Brisendo::Advertising::InterstitialConfig config;
    config.General.AttemptNumberToShowAd = 3;
    struct Case {
        int attempts;
        bool watchedReward;
        bool loaded;
        bool shows;
    };
    const Case cases[] = {
        {1, false, true, false}, {2, false, true, false}, {3, false, true, true},   {7, false, true, true},
        {3, true, true, false},  {4, true, true, false},  {3, false, false, false},
    };
    for (const Case& c : cases) {
        context.provider->interstitialLoaded = c.loaded;
        // The context is shared by the cases, so the query list is emptied to hold just what the
        // current case asks.
        context.provider->queried.clear();
        EXPECT_EQ(InterstitialPacing::ShouldShowInterstitial(config, c.attempts, c.watchedReward,
                                                             *context.advertiser()),
                  c.shows)
            << "run " << c.attempts << (c.watchedReward ? ", reward taken" : "")
            << (c.loaded ? "" : ", none loaded");
        if (c.shows) {
            // The provider must have been asked exactly once, and for this placement. Cases that
            // show nothing leave open whether it is asked, so the order of the checks inside the
            // pacing is not fixed here.
            EXPECT_THAT(context.provider->queried, testing::ElementsAre("interstitial Level_Complete"));
        }
    }
    // The skip belongs to the window where the reward was taken: the next run's window shows again.
    context.provider->interstitialLoaded = true;
    // Runs 5 and 6 are both past the threshold, so the reward flag passed in decides the
    // difference between them.
    EXPECT_FALSE(InterstitialPacing::ShouldShowInterstitial(config, 5, true, *context.advertiser()));
    EXPECT_TRUE(InterstitialPacing::ShouldShowInterstitial(config, 6, false, *context.advertiser()));

    // A configuration without a threshold shows from the first run on.
    EXPECT_TRUE(InterstitialPacing::ShouldShowInterstitial({}, 1, false, *context.advertiser()));
}

TEST(InterstitialSaveData, ASaveHoldingTheRecordIsReadWithoutLoss) {
    AdsContext context;
    context.Start();
    const auto saver = context.binder.GetInstance<Brisendo::Saves::ISaver>();
    // Starting from a save the saver itself creates keeps the other records in the document, so
    // the added ones are read in a realistic whole.
    Json document = Brisendo::Saves::SaveParser().ToJson(*saver->CreateSave()->Result);
    document["Interstitial"] = Json::parse(R"({"IsInterstitialDisable": true,
        "PlacementForItems": {"Level_Complete": [{"ShowTime": "2026-03-01T10:20:30.0000000Z"}]}})");
    // This second record belongs to the ads disabler and serves the last check, that loading goes
    // on past the interstitial record.
    document["Ads"] = Json::parse(R"({"ShouldDisable": true})");

    const auto model = Brisendo::Saves::SaveParser().FromJson(&document);
    const auto record = model->Get<Brisendo::Advertising::InterstitialSaveData>();
    // The assertions on the pointer, the placement and the list size stop the test before a
    // missing value is dereferenced or indexed.
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->IsInterstitialDisable);
    ASSERT_EQ(record->PlacementForItems.count("Level_Complete"), 1u);
    ASSERT_EQ(record->PlacementForItems.at("Level_Complete").size(), 1u);
    // The first 19 characters run up to the seconds, so the comparison does not depend on how the
    // fraction and the time zone are written.
    EXPECT_EQ(
        Serialization::ToIsoString(record->PlacementForItems.at("Level_Complete")[0].ShowTime).substr(0, 19),
        "2026-03-01T10:20:30");

    // The rest of the save still applies.
    saver->LoadFromSave(std::make_shared<Brisendo::Saves::LocalSaveData>(model));
    EXPECT_TRUE(context.disabler()->ShouldDisableAds());
}

}  // namespace
}  // namespace AdvertisingTests
