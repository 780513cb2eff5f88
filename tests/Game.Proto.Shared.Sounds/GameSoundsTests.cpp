/*
 * Drives GameSounds through its signals and checks what is stored, what the mixer is set to and
 * which clips play. Launch puts a settings resource and its clips in place, binds the signals and
 * prepares GameSounds; a test then dispatches a signal, runs frames and compares the playing clips
 * by pointer. Game time moves only when a test runs frames, at 1/60 s each, so the timings are
 * exact.
 */
#include <Brisendo.Sounds/SoundSettings.h>
#include <Game.Flow/Signals.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/GameSounds.h>
#include <TestSupport/LogCapture.h>
#include <gtest/gtest.h>

#include <fstream>

#include "../Brisendo.Sounds/SoundsStage.h"

namespace {

using Game::Proto::Shared::GameSounds;
using SoundsTests::SoundsStage;

// The gameplay module's sound bindings over a stage whose resources hold a sound settings resource
// and the clips it names.
class GameSoundsTest : public testing::Test {
protected:
    // The settings file and the clips are in place before GameSounds is resolved and prepared, so
    // both are there whenever it reads them.
    void Launch(const std::string& settings) {
        stage = std::make_unique<SoundsStage>(data.path());
        std::filesystem::create_directories(stage->resources.path() / "Settings");
        std::ofstream(stage->resources.path() / "Settings/SoundSettingsData.json") << settings;
        for (const char* name : {"Theme", "Light", "Medium", "Large"}) {
            stage->runtime->resources().RegisterAudioClip(std::string("T/") + name,
                                                          Engine::SynthesizeSine(name, 300.f, 0.3f));
        }
        auto& binder = stage->binder;
        binder.Bind<Brisendo::Sounds::SoundSettings>().ToSingleton();
        // Singletons, so that the signal a test fetches from the binder and dispatches is the very
        // object GameSounds was given.
        binder.Bind<Game::Flow::GameSceneLoaded>().ToSingleton();
        binder.Bind<Game::Proto::Shared::FloorDestroyed>().ToSingleton();
        binder.Bind<GameSounds>().ToSingleton();
        sounds = binder.GetInstance<GameSounds>();
        sounds->Prepare();
    }
    Engine::AudioClipPtr Clip(const std::string& name) {
        return stage->runtime->resources().LoadAudioClip("T/" + name);
    }
    void BreakFloor(int tier) {
        stage->binder.GetInstance<Game::Proto::Shared::FloorDestroyed>()->Dispatch(3, tier);
    }
    std::vector<Engine::AudioClipPtr> Playing() {
        std::vector<Engine::AudioClipPtr> clips;
        for (auto* effect : stage->effects()) clips.push_back(effect->source()->clip());
        return clips;
    }

    static constexpr const char* kShipped = R"({
        "musicEnabled": true, "soundEnabled": true, "vibrationsEnabled": true,
        "theme": "T/Theme", "tap": "T/Light",
        "floorDestroySounds": [ {"impact": "Light", "sound": "T/Light"}, {"impact": "Medium", "sound": "T/Medium"},
                                {"impact": "Large", "sound": "T/Large"} ] })";

    // Members are destroyed in reverse order, so the directory object outlives the stage that was
    // built on its path.
    TestSupport::TempDir data;
    std::unique_ptr<SoundsStage> stage;
    std::shared_ptr<GameSounds> sounds;
};

// First launch with the designer's music default off: stored off, silent from the start, and the
// theme still runs (silently) once a gameplay scene has loaded.
TEST_F(GameSoundsTest, TheFirstLaunchStoresTheDesignersDefaultsAndTheMixerFollowsThem) {
    Launch(
        R"({"musicEnabled": false, "soundEnabled": true, "vibrationsEnabled": false, "theme": "T/Theme"})");
    EXPECT_EQ(stage->Stored("music"), "False");
    EXPECT_EQ(stage->Stored("sound"), "True");
    EXPECT_EQ(stage->Stored("vibrations"), "False");
    EXPECT_EQ(stage->Volume("music"), Engine::kSilenceDecibels);
    EXPECT_EQ(stage->Volume("sound"), 0.f);

    auto* music = stage->view().GetComponent<Engine::AudioSource>();
    EXPECT_FALSE(music->isPlaying());
    // No frame runs between this dispatch and the checks, so the theme has to start within the
    // signal's handler.
    stage->binder.GetInstance<Game::Flow::GameSceneLoaded>()->Dispatch();
    EXPECT_EQ(music->clip(), Clip("Theme"));
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(GameSoundsTest, AMissingOrBrokenResourceLeavesEverythingOnWithoutClips) {
    for (const char* text : {"", "{ not json"}) {
        SCOPED_TRACE(text);
        // Capturing starts before the launch because the errors are logged while GameSounds is
        // being set up.
        TestSupport::LogCapture log;
        // This pass repeats Launch's bindings without writing the file, so the resource is absent
        // rather than unreadable.
        if (*text == '\0') {
            stage = std::make_unique<SoundsStage>(data.path());
            stage->binder.Bind<Brisendo::Sounds::SoundSettings>().ToSingleton();
            stage->binder.Bind<Game::Flow::GameSceneLoaded>().ToSingleton();
            stage->binder.Bind<Game::Proto::Shared::FloorDestroyed>().ToSingleton();
            stage->binder.Bind<GameSounds>().ToSingleton();
            stage->binder.GetInstance<GameSounds>()->Prepare();
            EXPECT_TRUE(log.Contains("Error while loading settings from path Settings/SoundSettingsData"));
        } else {
            Launch(text);
            EXPECT_TRUE(
                log.ContainsPart("Error while reading settings from path Settings/SoundSettingsData"));
        }
        EXPECT_EQ(stage->Stored("music"), "True");
        EXPECT_EQ(stage->Stored("vibrations"), "True");
        BreakFloor(1);
        EXPECT_TRUE(stage->effects().empty());
        // The old stage goes first: a plain assignment in the next pass would build the new stage
        // while this one still lived.
        stage.reset();
        sounds.reset();
    }
}

// One floor sound per 0.1 s of game time at most, its weight following the tier.
TEST_F(GameSoundsTest, FloorsSoundByTheirTierAtMostOncePerTenthOfASecond) {
    Launch(kShipped);
    BreakFloor(2);
    BreakFloor(0);
    EXPECT_EQ(Playing(), std::vector{Clip("Large")}) << "the second floor came too soon";
    stage->Frames(3);
    BreakFloor(0);
    EXPECT_EQ(Playing().size(), 1u) << "0.05 s later: still too soon";
    stage->Frames(4);  // 0.117 s after the first
    // The timer rests at exactly 0 once the interval is over; it does not run on below it.
    EXPECT_EQ(sounds->timer(), 0.f);

    struct Case {
        int tier;
        const char* clip;
    };
    // Tiers outside 0 to 2 take the nearest weight: -3 sounds as Light and 7 as Large.
    for (const Case c :
         {Case{-3, "Light"}, Case{0, "Light"}, Case{1, "Medium"}, Case{2, "Large"}, Case{7, "Large"}}) {
        SCOPED_TRACE(c.tier);
        // These 0.5 s also outlast the 0.1 s interval, so the previous case cannot mute this one.
        stage->Frames(30);  // every earlier effect has ended
        ASSERT_TRUE(stage->effects().empty());
        BreakFloor(c.tier);
        EXPECT_EQ(Playing(), std::vector{Clip(c.clip)});
    }
}

TEST_F(GameSoundsTest, TheIntervalFollowsGameTimeAndAMissingWeightBorrowsAnother) {
    Launch(R"({"floorDestroySounds": [ {"impact": "Medium", "sound": "T/Medium"} ]})");
    stage->runtime->time().timeScale = 0.25f;
    BreakFloor(2);
    stage->Frames(12);  // 0.2 s of real time is 0.05 s of game time
    BreakFloor(2);
    // A single clip shows the second floor was refused; an interval kept in real time would have
    // let it sound after 0.2 s.
    EXPECT_EQ(Playing(), std::vector{Clip("Medium")});
    // At quarter speed 20 frames add 0.083 s, 0.133 s in all, which ends the interval; the 30 at
    // full speed let the first effect finish.
    stage->Frames(20);
    stage->runtime->time().timeScale = 1.f;
    stage->Frames(30);
    // Tier 0 asks for Light as tier 2 asked for Large; neither is listed, so Medium serves from
    // both sides.
    BreakFloor(0);
    EXPECT_EQ(Playing(), std::vector{Clip("Medium")});
}

}  // namespace
