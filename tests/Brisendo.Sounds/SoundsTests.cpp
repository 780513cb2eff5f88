/*
 * Checks the sounds and vibrations through their interfaces on a SoundsStage, mostly by comparing
 * three views of one switch: what the getter answers, what the mixer's volume is and what the
 * store holds. A switch exists only after ApplyDefaultSettings, so nearly every test calls that
 * first. Muting for an ad may change the first two views but not the stored one. Restarts are
 * played out by building a second stage on the same data directory, in one case after killing a
 * child process.
 */
#include <Engine/KeyValueStore.h>
#include <Sdk/Haptics.h>
#include <TestSupport/LogCapture.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "SoundsStage.h"

namespace SoundsTests {
namespace {

using Brisendo::Sounds::ISounds;

// The switches live in the key-value store: the next launch reads the player's values, not the
// defaults it is given, and the mixer follows them from the moment they exist.
TEST(SoundSettings, PersistAcrossLaunchesAndDriveTheMixer) {
    // Declared outside the inner block so that it outlives the first stage; the directory is all
    // that the two launches share.
    TestSupport::TempDir data;
    {
        SoundsStage first(data.path());
        auto sounds = first.Sounds();
        EXPECT_EQ(first.Volume("music"), 0.f) << "the mixer is left alone until the switches exist";
        sounds->ApplyDefaultSettings(false, true);
        EXPECT_EQ(first.Stored("music"), "False");
        EXPECT_EQ(first.Stored("sound"), "True");
        EXPECT_EQ(first.Volume("music"), Engine::kSilenceDecibels);
        EXPECT_EQ(first.Volume("sound"), 0.f);

        sounds->SetMusicEnabled(true);
        sounds->SetSoundsEnabled(false);
        EXPECT_EQ(first.Volume("music"), 0.f);
        EXPECT_EQ(first.Volume("sound"), Engine::kSilenceDecibels);
        // The store is written at the end of a frame, so one is run before the first launch goes
        // away.
        first.Frames(1);
    }
    SoundsStage next(data.path());
    auto sounds = next.Sounds();
    // These defaults are the exact opposite of what the first launch stored last, so a default
    // that won over the store would show in both switches.
    sounds->ApplyDefaultSettings(false, true);
    EXPECT_TRUE(sounds->MusicEnabled());
    EXPECT_FALSE(sounds->SoundsEnabled());
    EXPECT_EQ(next.Volume("music"), 0.f);
    EXPECT_EQ(next.Volume("sound"), Engine::kSilenceDecibels);
}

TEST(SoundSettings, AreAnErrorBeforeTheDefaultsExistAndEffectsStaySilent) {
    TestSupport::TempDir data;
    SoundsStage stage(data.path());
    auto sounds = stage.Sounds();
    // Reading or changing a switch that does not exist yet throws, while PlaySound in the same
    // state drops the effect quietly and stores nothing.
    EXPECT_THROW(sounds->SoundsEnabled(), std::logic_error);
    EXPECT_THROW(sounds->SetMusicEnabled(true), std::logic_error);
    sounds->PlaySound(Beep(), 1.f, 0.f);
    EXPECT_TRUE(stage.effects().empty());
    EXPECT_EQ(stage.Stored("sound"), "<none>");
}

// An ad silences everything while the store keeps the player's own switches, however the ads nest.
TEST(SoundsMute, GivesBackWhatThePlayerSetAndNeverStoresTheSilence) {
    struct Case {
        bool sound;
        bool music;
        int nesting;
    };
    // The cases turn each switch off alone with a single ad, then keep both on with two and three
    // nested ads.
    for (const Case c :
         {Case{true, false, 1}, Case{false, true, 1}, Case{true, true, 2}, Case{true, true, 3}}) {
        SCOPED_TRACE(testing::Message()
                     << "sound " << c.sound << ", music " << c.music << ", " << c.nesting << " ads");
        TestSupport::TempDir data;
        SoundsStage stage(data.path());
        auto sounds = stage.Sounds();
        // ApplyDefaultSettings takes music first and sound second, the other way round from the
        // fields of Case.
        sounds->ApplyDefaultSettings(c.music, c.sound);
        const std::string storedSound = stage.Stored("sound");
        const std::string storedMusic = stage.Stored("music");

        for (int i = 0; i < c.nesting; ++i) sounds->Mute();
        // Each pass checks first and then takes one mute away. With nesting 3 the silence is
        // therefore checked with three, two and one mutes outstanding, and the switches come back
        // only after the third Unmute.
        for (int i = 0; i < c.nesting; ++i) {
            EXPECT_TRUE(sounds->Muted());
            EXPECT_FALSE(sounds->SoundsEnabled());
            EXPECT_FALSE(sounds->MusicEnabled());
            // The Setting getters answer with the player's own choice and the Enabled getters with
            // what can be heard now; under a mute the two part.
            EXPECT_EQ(sounds->SoundsSetting(), c.sound);
            EXPECT_EQ(sounds->MusicSetting(), c.music);
            EXPECT_EQ(stage.Volume("sound"), Engine::kSilenceDecibels);
            EXPECT_EQ(stage.Volume("music"), Engine::kSilenceDecibels);
            EXPECT_EQ(stage.Stored("sound"), storedSound);
            EXPECT_EQ(stage.Stored("music"), storedMusic);
            sounds->PlaySound(Beep(), 1.f, 0.f);
            EXPECT_TRUE(stage.effects().empty()) << "no effect spawns during an ad";
            sounds->Unmute();
        }
        EXPECT_FALSE(sounds->Muted());
        EXPECT_EQ(sounds->SoundsEnabled(), c.sound);
        EXPECT_EQ(sounds->MusicEnabled(), c.music);
        EXPECT_EQ(stage.Volume("sound"), c.sound ? 0.f : Engine::kSilenceDecibels);
        EXPECT_EQ(stage.Volume("music"), c.music ? 0.f : Engine::kSilenceDecibels);
        EXPECT_EQ(stage.Stored("sound"), storedSound);
        EXPECT_EQ(stage.Stored("music"), storedMusic);

        sounds->Unmute();  // one too many: nothing to give back
        EXPECT_EQ(sounds->SoundsEnabled(), c.sound);
    }
}

TEST(SoundsMute, APlayersChangeDuringAnAdIsKeptAndHeardAfterIt) {
    TestSupport::TempDir data;
    SoundsStage stage(data.path());
    auto sounds = stage.Sounds();
    sounds->ApplyDefaultSettings(false, true);
    sounds->Mute();
    // The change is stored as "True" at once, but the getter and the mixer stay silent until
    // Unmute brings the new value out. Restoring a copy taken at Mute would lose it.
    sounds->SetMusicEnabled(true);
    EXPECT_FALSE(sounds->MusicEnabled());
    EXPECT_EQ(stage.Volume("music"), Engine::kSilenceDecibels);
    EXPECT_EQ(stage.Stored("music"), "True");
    sounds->Unmute();
    EXPECT_TRUE(sounds->MusicEnabled());
    EXPECT_EQ(stage.Volume("music"), 0.f);
}

// The game is killed while an ad plays: the next process finds the player's switches in the store.
TEST(SoundsMute, AKillDuringAnAdLeavesThePlayersValuesStored) {
    TestSupport::TempDir data;
    // The fork comes before this test makes a stage, so the child builds an engine of its own and
    // the parent starts one only after the child has gone.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SoundsStage stage(data.path());
        auto sounds = stage.Sounds();
        sounds->ApplyDefaultSettings(true, true);
        sounds->Mute();
        sounds->Mute();
        stage.Frames(2);  // the store is written at the end of a frame
        // SIGKILL cannot be caught, so no destructor runs and only what the frames have already
        // written survives. The _exit below is reached only if the signal fails, and then
        // WIFSIGNALED is false and the parent's check reports it.
        raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    // Waiting for the child also keeps the two processes from using the same directory at once.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child must die during the ad";

    SoundsStage next(data.path());
    EXPECT_EQ(next.Stored("music"), "True");
    EXPECT_EQ(next.Stored("sound"), "True");
    auto sounds = next.Sounds();
    // Both defaults are false here, so the true answers below can come only from the store.
    sounds->ApplyDefaultSettings(false, false);
    EXPECT_TRUE(sounds->MusicEnabled());
    EXPECT_TRUE(sounds->SoundsEnabled());
    EXPECT_EQ(next.Volume("music"), 0.f);
}

TEST(SoundsPlay, AnEffectIsAnObjectOfItsOwnThatGoesWhenItHasSounded) {
    TestSupport::TempDir data;
    SoundsStage stage(data.path());
    auto sounds = stage.Sounds();
    sounds->ApplyDefaultSettings(true, true);

    sounds->PlaySound(Beep(0.1f), 0.5f, 0.f);
    auto effects = stage.effects();
    ASSERT_EQ(effects.size(), 1u);
    // The effect is inspected before any frame runs: it already plays, at the requested volume and
    // on the stage's sound group.
    Engine::AudioSource* source = effects[0]->source();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_EQ(source->outputAudioMixerGroup(), stage.sound) << "heard through the sound switch";
    EXPECT_EQ(effects[0]->sceneObject().parent(), &stage.view().sceneObject()) << "survives scene changes";

    stage.Frames(12);  // 0.2 s: the clip has ended
    EXPECT_TRUE(stage.effects().empty());

    // A missing clip and a switched-off sound are both passed over without an error, and neither
    // leaves an object behind.
    sounds->PlaySound(nullptr, 1.f, 0.f);
    sounds->SetSoundsEnabled(false);
    sounds->PlaySound(Beep(), 1.f, 0.f);
    EXPECT_TRUE(stage.effects().empty());

    // Sound is switched on again so that the calls below are refused for their arguments alone: a
    // volume that is not a number, then an infinite last argument. Neither may leave a half-made
    // effect.
    sounds->SetSoundsEnabled(true);
    EXPECT_THROW(sounds->PlaySound(Beep(), std::numeric_limits<float>::quiet_NaN(), 0.f),
                 std::invalid_argument);
    EXPECT_THROW(sounds->PlaySound(Beep(), 1.f, std::numeric_limits<float>::infinity()),
                 std::invalid_argument);
    EXPECT_TRUE(stage.effects().empty());
}

TEST(SoundsPlay, TheThemePlaysOnTheViewsSourceAlsoWithMusicOff) {
    TestSupport::TempDir data;
    SoundsStage stage(data.path());
    auto sounds = stage.Sounds();
    sounds->ApplyDefaultSettings(false, true);
    // Five seconds, so that the theme is still playing after the sixty frames below and has a
    // position worth comparing.
    auto theme = Beep(5.f);
    sounds->PlayTheme(theme);
    auto* source = stage.view().GetComponent<Engine::AudioSource>();
    EXPECT_EQ(source->clip(), theme);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(stage.Volume("music"), Engine::kSilenceDecibels) << "the mixer decides what is heard";

    stage.Frames(60);
    const float into = source->time();
    // Sixty frames make about one second; the bound of 0.9 leaves some slack for the start of
    // playback.
    EXPECT_GT(into, 0.9f);
    sounds->PlayTheme(theme);  // the next run asks again
    EXPECT_EQ(source->time(), into) << "the theme goes on rather than starting over";
    auto other = Beep(3.f);
    // Only a different clip starts from the beginning; asking for the running one again left its
    // time untouched.
    sounds->PlayTheme(other);
    EXPECT_EQ(source->clip(), other);
    EXPECT_EQ(source->time(), 0.f);
}

TEST(SoundsView, WithoutOneTheSoundsAreSilentAndSaySo) {
    TestSupport::TempDir data;
    TestSupport::TempDir resources;
    // A bare runtime with no scene registered, in place of a stage, so that there is no SoundsView
    // to find.
    Engine::Runtime runtime(
        Engine::RuntimeOptions{data.path(), resources.path(), Engine::ClockMode::Simulated});
    TestSupport::LogCapture log;
    Brisendo::Sounds::Sounds sounds;
    // No binder makes this object, so PostConstruct has to be called by hand before it is used.
    sounds.PostConstruct();
    sounds.ApplyDefaultSettings(true, true);
    sounds.PlayTheme(Beep());
    sounds.PlaySound(Beep(), 1.f, 0.f);
    // Two requests to play but a single error: the lack of a view is reported once and not per
    // call.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("There is no SoundsView in the loaded scenes: music and sounds stay silent"));
    // The switches do not depend on the view, so the setting is stored even though nothing can be
    // heard.
    EXPECT_EQ(runtime.prefs().GetString("local:sound"), "True");
}

TEST(Vibrations, ImpactsObeyTheStoredSwitch) {
    TestSupport::TempDir data;
    SoundsStage stage(data.path());
    auto vibrations = stage.Vibrations();
    // The recording is reached through static calls and not through the stage, so it is emptied
    // before this test counts anything.
    Sdk::Haptics::ResetRecording();
    vibrations->HeavyImpact();  // before the defaults: the switch does not exist yet
    EXPECT_THROW(vibrations->Enabled(), std::logic_error);

    vibrations->ApplyDefaultSettings(true);
    EXPECT_EQ(stage.Stored("vibrations"), "True");
    vibrations->LightImpact();
    vibrations->HeavyImpact();
    // Exactly these two, in order: the HeavyImpact made before the defaults existed left no trace,
    // although Enabled threw in that same state.
    EXPECT_EQ(Sdk::Haptics::History(), (std::vector{Sdk::HapticImpact::Light, Sdk::HapticImpact::Heavy}));

    vibrations->SetEnabled(false);
    EXPECT_EQ(stage.Stored("vibrations"), "False");
    vibrations->HeavyImpact();
    vibrations->LightImpact();
    // Still one of each, so the two impacts after SetEnabled(false) were not passed on.
    EXPECT_EQ(Sdk::Haptics::Count(Sdk::HapticImpact::Heavy), 1u);
    EXPECT_EQ(Sdk::Haptics::Count(Sdk::HapticImpact::Light), 1u);
}

}  // namespace
}  // namespace SoundsTests
