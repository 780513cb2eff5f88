// The ads-removed switch and its "Ads" record, through real save files.
#include <Brisendo.Advertising/AdDisableSaveData.h>
#include <Brisendo.Advertising/AdDisabler.h>
#include <Brisendo.Saves/LocalSaveWorker.h>
#include <Brisendo.Saves/SaveData.h>
#include <Brisendo.Saves/SaveEncryptionSettings.h>
#include <Brisendo.Saves/SavePacker.h>
#include <Brisendo.Saves/SaveParser.h>
#include <TestSupport/TempDir.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "AdvertisingTestSupport.h"

namespace AdvertisingTests {
namespace {

using Brisendo::Saves::Json;

TEST(AdDisabler, RemovingAdsIsAnnouncedAndSavedAtOnce) {
    AdsContext context;
    context.Start();
    const auto disabler = context.disabler();
    int announced = 0;
    int saves = 0;
    // Both subscriptions are kept in variables, as dropping one would end it before RemoveAds
    // runs.
    auto onDisabled = disabler->AdsDisabled().Subscribe([&] { ++announced; });
    auto onSave = context.binder.GetInstance<Brisendo::Saves::SaveRequested>()->Subscribe([&] { ++saves; });

    EXPECT_FALSE(disabler->ShouldDisableAds());
    disabler->RemoveAds();
    EXPECT_TRUE(disabler->ShouldDisableAds());
    EXPECT_EQ(announced, 1);
    // No frame has run since RemoveAds, so the announcement and the save request both happen
    // inside that call, once each.
    EXPECT_EQ(saves, 1);
}

// Reads the settings from the folder in JETFALL_ASSETS, or from "assets" under the working
// directory when it is unset. A file that cannot be opened gives an empty text, which goes to
// Parse as it is.
Brisendo::Saves::SavePacker ShippedPacker() {
    const char* assets = std::getenv("JETFALL_ASSETS");
    std::ifstream file(std::filesystem::path(assets != nullptr ? assets : "assets") / "Resources" /
                       "Settings" / "SaveEncryptionSettings.json");
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    return Brisendo::Saves::SavePacker(Brisendo::Saves::SaveEncryptionSettings::Parse(text));
}

// One life of the game's saves: its components apply what the save file holds and write the file
// again, as the save pipeline does (document, encrypted bytes, the file in the data directory).
struct SaveLife {
    explicit SaveLife(const std::filesystem::path& directory) : worker(directory) {
        context.Start();  // the module's initializer makes the switch before the save is applied
        auto saver = context.binder.GetInstance<Brisendo::Saves::ISaver>();
        // GetResult yields the bytes directly, so the constructor finishes with the save applied.
        // No bytes means a first start, and the components get initial data instead.
        const auto bytes = worker.Read(std::nullopt).GetResult();
        if (!bytes) {
            saver->LoadFromSave(std::make_shared<Brisendo::Saves::InitialSaveData>());
            return;
        }
        const auto json = packer.Unpack(bytes);
        saver->LoadFromSave(
            std::make_shared<Brisendo::Saves::LocalSaveData>(Brisendo::Saves::SaveParser().FromJson(&*json)));
    }
    // Returns the document that was packed, so a test can look at a record without decrypting the
    // file. Whether the bytes on disk are readable is shown by the next SaveLife built on the same
    // directory.
    Json Write() {
        const Json json = Brisendo::Saves::SaveParser().ToJson(
            *context.binder.GetInstance<Brisendo::Saves::ISaver>()->CreateSave()->Result);
        EXPECT_TRUE(worker.Write(packer.Pack(json), std::nullopt).GetResult());
        return json;
    }

    // Members are built in this order before the constructor body runs, so the packer is ready
    // when the body unpacks the file.
    AdsContext context;
    Brisendo::Saves::LocalSaveWorker worker;
    Brisendo::Saves::SavePacker packer = ShippedPacker();
};

TEST(AdDisabler, ARemovalSurvivesEveryLaterWriteAndRestart) {
    TestSupport::TempDir data;
    {
        SaveLife first(data.path());
        EXPECT_FALSE(first.context.disabler()->ShouldDisableAds());
        // The record is written even while ads are on, with an explicit false.
        EXPECT_EQ(first.Write()["Ads"], Json::parse(R"({"ShouldDisable": false})"));
        first.context.disabler()->RemoveAds();
        EXPECT_EQ(first.Write()["Ads"], Json::parse(R"({"ShouldDisable": true})"));
    }
    // Life 0 reads the file written after the removal, and life 1 reads the one life 0 wrote. The
    // second pass therefore shows that a component which merely loaded the switch also saves it
    // again.
    for (int life = 0; life < 2; ++life) {
        SaveLife next(data.path());
        EXPECT_TRUE(next.context.disabler()->ShouldDisableAds()) << "life " << life;
        EXPECT_EQ(next.Write()["Ads"], Json::parse(R"({"ShouldDisable": true})")) << "life " << life;
        // The loaded switch must also act: the advertiser of the restarted life refuses the
        // interstitial.
        AskForAd(next.context.advertiser(), AdKind::Interstitial, "Level_Complete", next.context.journal);
        EXPECT_EQ(next.context.journal.back(), "caller got Disabled");
    }
}

// A save written before the switch existed: the player still has ads.
TEST(AdDisabler, ASaveWithoutTheAdsRecordStartsWithAds) {
    AdsContext context;
    context.Start();
    // The document has a header and another component's record but no "Ads" key, so the switch has
    // to fall back to its default rather than fail.
    const Json document =
        Json::parse(R"({"header": {"serializationVersion": 8}, "PlayerStats": {"BestFloor": 3}})");
    context.binder.GetInstance<Brisendo::Saves::ISaver>()->LoadFromSave(
        std::make_shared<Brisendo::Saves::LocalSaveData>(Brisendo::Saves::SaveParser().FromJson(&document)));
    EXPECT_FALSE(context.disabler()->ShouldDisableAds());
}

}  // namespace
}  // namespace AdvertisingTests
