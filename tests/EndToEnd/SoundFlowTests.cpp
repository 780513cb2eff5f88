#include <Brisendo.Sounds/SoundsView.h>
#include <Engine/Audio/AudioMixer.h>
#include <Engine/Audio/AudioSource.h>
#include <Engine/SceneObject.h>
#include <TestSupport/BootedGame.h>
#include <TestSupport/LogCapture.h>
#include <gtest/gtest.h>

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

}  // namespace
