#include <Brisendo.Sounds/SoundsView.h>
#include <Engine/Audio/AudioMixer.h>
#include <Engine/Audio/AudioSource.h>
#include <Engine/SceneObject.h>
#include <TestSupport/BootedGame.h>
#include <TestSupport/LogCapture.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The shipped game: the settings resource, the synthesized clips and the Loader's SoundsView meet,
// and the player's stored switch decides what the mixer lets through on the next launch.
TEST(SoundFlow, TheThemeLoopsOnceTheGameplaySceneIsUpAndTheMixerFollowsTheStoredSwitches) {
    TestSupport::BootedGame game;
    for (const bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn ? "first launch" : "music switched off before this launch");
        TestSupport::LogCapture log;
        game.Boot();
        ASSERT_TRUE(game.RunUntilStarted());
        game.Frames(120);
        auto& host = *game.host;
        auto* view = host.runtime().FindObjectOfType<Brisendo::Sounds::SoundsView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->sceneObject().scene(), &host.runtime().scenes().persistentScene());
        auto* music = view->GetComponent<Engine::AudioSource>();
        ASSERT_NE(music, nullptr);
        ASSERT_NE(music->clip(), nullptr);
        EXPECT_EQ(music->clip()->name(), "Theme");
        EXPECT_TRUE(music->isPlaying());
        EXPECT_TRUE(music->loop());
        float volume = 1.f;
        ASSERT_TRUE(view->Mixer->GetFloat("music", volume));
        EXPECT_EQ(volume, musicOn ? 0.f : Engine::kSilenceDecibels);
        ASSERT_TRUE(view->Mixer->GetFloat("sound", volume));
        EXPECT_EQ(volume, 0.f);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
        EXPECT_FALSE(log.ContainsPart("floor sound"));
        // What a player's toggle would write, kept for the next launch.
        host.runtime().prefs().SetString("local:music", "False");
        host.RunFrames(1);
    }
}

// The theme is made off the main thread the first time the mixer reads it: a host that mixes hears
// silence until then and the theme from its first bar once it is ready, while it plays and loops by
// real time from the first frame whatever the mixer hears.
TEST(SoundFlow, TheThemeIsHeardOnceItHasBeenMadeWhileItPlaysFromTheStart) {
    TestSupport::BootedGame game;
    game.Boot();
    ASSERT_TRUE(game.RunUntil([&] { return game.GameStarted(); }, 900));
    game.Frames(120);  // the gameplay scene starts the theme
    auto* view = game.host->runtime().FindObjectOfType<Brisendo::Sounds::SoundsView>();
    ASSERT_NE(view, nullptr);
    auto* music = view->GetComponent<Engine::AudioSource>();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->clip(), nullptr);
    ASSERT_TRUE(music->isPlaying());

    constexpr int kRate = 44100;
    std::vector<float> out(kRate / 10 * 2);
    view->Mixer->Mix(out.data(), out.size() / 2, 2, kRate);  // asks for the theme
    ASSERT_FALSE(music->clip()->data().empty()) << "made on its own thread";
    float loudest = 0.f;
    for (int block = 0; block < 10; ++block) {
        view->Mixer->Mix(out.data(), out.size() / 2, 2, kRate);
        for (float s : out) loudest = std::max(loudest, std::abs(s));
        game.Frames(6);
    }
    EXPECT_GT(loudest, 0.05f) << "heard once ready";
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop());
}

}  // namespace
