/*
 * Checks the sound and vibration controls on scene objects inside a test stage. The toggle tests
 * set the switches, let a control start, then compare what it shows with what is stored; the tap
 * test clicks controls and looks at the clips that were played. The character tests play sounds
 * through one shared source and check which sound may replace another and how the random pitch is
 * drawn.
 */
#include <Brisendo.Sounds/CharacterSounds.h>
#include <Brisendo.Sounds/RandomPitchSound.h>
#include <Brisendo.Sounds/SoundSettings.h>
#include <Brisendo.Sounds/TapSound.h>
#include <Brisendo.Sounds/ToggleAction.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/Toggle.h>
#include <gtest/gtest.h>

#include <fstream>

#include "SoundsStage.h"

namespace SoundsTests {
namespace {

Engine::Scene& LoaderScene(SoundsStage& stage) { return *stage.runtime->scenes().GetSceneByName("Loader"); }

template <class TAction>
TAction& AddToggle(SoundsStage& stage, bool inverted) {
    // The action works on the toggle of its own object, so the toggle is added first. The inverted
    // flag has to be set before the frame in which the action starts, because starting already
    // shows the switch and writes it back.
    Engine::SceneObject& object = LoaderScene(stage).CreateObject("Toggle");
    object.AddComponent<Engine::Toggle>();
    auto& action = object.AddComponent<TAction>();
    action.inverted = inverted;
    stage.Frames(1);  // started
    return action;
}

// A "mute" control reads the other way round: on while the switch is off.
TEST(ToggleAction, InvertedShowsTheSwitchOffAndSwitchingItOnStoresOff) {
    TestSupport::TempDir data;
    SoundsStage stage(data.path());
    stage.Vibrations()->ApplyDefaultSettings(true);
    auto& vibro = AddToggle<Brisendo::Sounds::VibroToggle>(stage, true);
    EXPECT_FALSE(vibro.toggle()->isOn());
    EXPECT_EQ(stage.Stored("vibrations"), "True") << "written back unchanged at start";

    vibro.toggle()->SetIsOn(true);
    EXPECT_FALSE(stage.Vibrations()->Enabled());
    EXPECT_EQ(stage.Stored("vibrations"), "False");

    stage.Sounds()->ApplyDefaultSettings(false, true);
    auto& music = AddToggle<Brisendo::Sounds::MusicToggle>(stage, false);
    EXPECT_FALSE(music.toggle()->isOn());
    music.toggle()->SetIsOn(true);
    EXPECT_EQ(stage.Stored("music"), "True");
    EXPECT_EQ(stage.Volume("music"), 0.f);
}

// A settings window opened during an ad shows and writes back the player's switches, not the silence.
TEST(ToggleAction, StartingDuringAnAdWritesBackThePlayersSwitch) {
    TestSupport::TempDir data;
    SoundsStage stage(data.path());
    auto sounds = stage.Sounds();
    sounds->ApplyDefaultSettings(true, true);
    // Muting silences the sound but leaves the player's switch on, so the inverted toggle shows
    // off. Had it started from the silence, it would show on and store False, and the sound would
    // stay off after Unmute.
    sounds->Mute();
    auto& toggle = AddToggle<Brisendo::Sounds::SoundToggle>(stage, true);
    EXPECT_FALSE(toggle.toggle()->isOn());
    EXPECT_EQ(stage.Stored("sound"), "True");
    sounds->Unmute();
    EXPECT_TRUE(sounds->SoundsEnabled());
}

// Buttons and toggles play the settings' tap, or their own clip when the scene gave them one.
TEST(TapSound, ClicksAndTogglesPlayTheTapOrTheirOwnClip) {
    TestSupport::TempDir data;
    SoundsStage stage(data.path());
    std::filesystem::create_directories(stage.resources.path() / "Settings");
    // The folder has to exist first, as ofstream does not create one. The stream is a temporary,
    // so the file is written and closed at the end of this statement, before the settings can be
    // read. The clip is registered under the same path as in the JSON.
    std::ofstream(stage.resources.path() / "Settings/SoundSettingsData.json") << R"({"tap": "T/Tap"})";
    auto tap = Beep(0.05f);
    stage.runtime->resources().RegisterAudioClip("T/Tap", tap);
    stage.binder.Bind<Brisendo::Sounds::SoundSettings>().ToSingleton();
    stage.Sounds()->ApplyDefaultSettings(true, true);

    Engine::SceneObject& buttonObject = LoaderScene(stage).CreateObject("Button");
    auto& button = buttonObject.AddComponent<Engine::Button>();
    buttonObject.AddComponent<Brisendo::Sounds::SoundButton>();
    Engine::SceneObject& toggleObject = LoaderScene(stage).CreateObject("Toggle");
    auto& toggle = toggleObject.AddComponent<Engine::Toggle>();
    auto own = Beep(0.07f);
    toggleObject.AddComponent<Brisendo::Sounds::ToggleSound>().overrideSound = own;

    button.onClick.Invoke();
    toggle.SetIsOn(true);
    std::vector<Engine::AudioClipPtr> played;
    for (auto* effect : stage.effects()) played.push_back(effect->source()->clip());
    EXPECT_EQ(played, (std::vector{tap, own}));
}

class CharacterVoice : public testing::Test {
protected:
    // The stage is built from the path of data, so data has to be declared before it. The seeded
    // random source is handed over before the first frame, in which the component starts.
    CharacterVoice() : stage(data.path()) {
        Engine::SceneObject& object = LoaderScene(stage).CreateObject("Character");
        randomizer = &object.AddComponent<Brisendo::Sounds::RandomPitchSound>();
        random.InitState(7);
        randomizer->random = &random;
        stage.Frames(1);
        jump.clip = Beep(0.5f);
        jump.min = 0.8f;
        jump.max = 1.2f;
        step.clip = Beep(0.05f);
    }

    TestSupport::TempDir data;
    SoundsStage stage;
    Engine::RandomSource random;
    Brisendo::Sounds::RandomPitchSound* randomizer = nullptr;
    Brisendo::Sounds::RandomSound jump;
    Brisendo::Sounds::RandomSound step;
};

TEST_F(CharacterVoice, AFootstepNeverCutsASoundThatMustPlayToItsEnd) {
    EXPECT_EQ(randomizer->source()->outputAudioMixerGroup(), stage.sound)
        << "routed through the sound switch";
    randomizer->Play(jump, false);
    EXPECT_EQ(randomizer->source()->clip(), jump.clip);
    EXPECT_GE(randomizer->source()->pitch(), 0.8f);
    EXPECT_LE(randomizer->source()->pitch(), 1.2f);
    // The pitch changes how long the half-second jump lasts: about 0.42 seconds at 1.2 and 0.625
    // at 0.8. These six frames must stay below the shorter time, and the sixty that follow must
    // carry past the longer one, whatever pitch was drawn.
    stage.Frames(6);
    randomizer->Play(step, true);
    EXPECT_EQ(randomizer->source()->clip(), jump.clip) << "the footstep is ignored while the jump sounds";

    stage.Frames(60);  // the jump has ended
    randomizer->Play(step, true);
    EXPECT_EQ(randomizer->source()->clip(), step.clip);
    randomizer->Play(jump, false);
    EXPECT_EQ(randomizer->source()->clip(), jump.clip) << "a footstep is cut by any later sound";
}

TEST_F(CharacterVoice, PitchesStayInTheirRangeAndRepeatWithTheSeed) {
    Brisendo::Sounds::RandomSound wide{step.clip, -0.5f, 2.f};
    random.InitState(7);
    std::vector<float> again;
    for (int i = 0; i < 20; ++i) {
        // Passing true lets the next call replace the sound although no frame passes in between.
        // With false, the later interruptible calls would be ignored and the pitch would not be
        // drawn anew.
        randomizer->Play(wide, true);
        again.push_back(randomizer->source()->pitch());
        EXPECT_GE(again.back(), -0.5f);
        EXPECT_LE(again.back(), 2.f);
    }
    random.InitState(7);
    for (int i = 0; i < 20; ++i) {
        randomizer->Play(wide, true);
        EXPECT_EQ(randomizer->source()->pitch(), again[static_cast<std::size_t>(i)]);
    }
    EXPECT_THROW(randomizer->Play({step.clip, 1.f, std::numeric_limits<float>::quiet_NaN()}, true),
                 std::invalid_argument);
}

}  // namespace
}  // namespace SoundsTests
