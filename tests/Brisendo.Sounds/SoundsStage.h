/*
 * Gives each sound test a running engine on a simulated clock, wired the way the sounds need it.
 * The constructor builds the runtime, the mixer and the Loader scene, runs one frame, and only
 * then binds the sounds and vibrations and publishes the binder; the destructor clears the context
 * again. Tests move time on with Frames and compare what the mixer reports with what the key-value
 * store holds.
 */
#pragma once

#include <Brisendo.Sounds/SoundObject.h>
#include <Brisendo.Sounds/Sounds.h>
#include <Brisendo.Sounds/SoundsView.h>
#include <Brisendo.Sounds/Vibrations.h>
#include <Engine/Audio/AudioMixer.h>
#include <Engine/Audio/AudioSource.h>
#include <Engine/Audio/ClipSynth.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Inject/Context.h>
#include <Inject/InjectionBinder.h>
#include <TestSupport/TempDir.h>

#include <filesystem>
#include <memory>
#include <string>

namespace SoundsTests {

// One simulated frame at sixty a second, so Frames(12) advances 0.2 s and Frames(60) one second.
inline constexpr float kFrame = 1.f / 60.f;

// An engine on a data directory of its own with the scene the sounds expect: one SoundsView with
// its music source, the mixer's two exposed volumes and the effect template. A second stage on the
// same directory is the next launch of the game.
class SoundsStage {
public:
    explicit SoundsStage(const std::filesystem::path& dataDirectory) {
        runtime = std::make_unique<Engine::Runtime>(
            Engine::RuntimeOptions{dataDirectory, resources.path(), Engine::ClockMode::Simulated});
        mixer = Engine::AudioMixer::Create("Main");
        music = mixer->AddGroup("Music");
        sound = mixer->AddGroup("Sound");
        mixer->ExposeVolume("music", *music);
        mixer->ExposeVolume("sound", *sound);
        runtime->resources().RegisterTemplate("Test/Sound", [](Engine::SceneObject& root) {
            root.AddComponent<Brisendo::Sounds::SoundObject>();
        });
        // The callback reads mixer, music and sound through this, so they have to be filled in
        // before the scene is loaded.
        runtime->scenes().Register("Loader", [this](Engine::Scene& scene) {
            Engine::SceneObject& object = scene.CreateObject("SoundsView");
            object.AddComponent<Engine::AudioSource>().SetOutputAudioMixerGroup(music);
            auto& made = object.AddComponent<Brisendo::Sounds::SoundsView>();
            made.SoundPrefab = "Test/Sound";
            made.Mixer = mixer;
            made.SoundGroup = sound;
        });
        runtime->scenes().LoadSceneAsync("Loader");
        // The load is asynchronous, so a frame is run before the sounds that look for the
        // SoundsView are bound.
        Frames(1);
        binder.Bind<Brisendo::Sounds::ISounds>().To<Brisendo::Sounds::Sounds>().ToSingleton();
        binder.Bind<Brisendo::Sounds::IVibrations>().To<Brisendo::Sounds::Vibrations>().ToSingleton();
        Inject::Context::Publish(binder);
    }
    ~SoundsStage() { Inject::Context::Clear(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime->RunFrame(kFrame);
    }

    std::shared_ptr<Brisendo::Sounds::ISounds> Sounds() {
        return binder.GetInstance<Brisendo::Sounds::ISounds>();
    }
    std::shared_ptr<Brisendo::Sounds::IVibrations> Vibrations() {
        return binder.GetInstance<Brisendo::Sounds::IVibrations>();
    }

    float Volume(const char* parameter) const {
        // A value no test expects, so a parameter that was never read cannot pass for 0 dB.
        float value = 1234.f;
        mixer->GetFloat(parameter, value);
        return value;
    }
    std::string Stored(const std::string& key) const {
        return runtime->prefs().GetString("local:" + key, "<none>");
    }

    Brisendo::Sounds::SoundsView& view() const {
        return *runtime->FindObjectOfType<Brisendo::Sounds::SoundsView>(true);
    }
    std::vector<Brisendo::Sounds::SoundObject*> effects() const {
        return runtime->FindObjectsOfType<Brisendo::Sounds::SoundObject>(true);
    }

    // Members are destroyed in reverse order: the binder goes first, the runtime later, and the
    // resource directory last, after the runtime that was given its path.
    TestSupport::TempDir resources;
    std::unique_ptr<Engine::Runtime> runtime;
    std::shared_ptr<Engine::AudioMixer> mixer;
    std::shared_ptr<Engine::AudioMixerGroup> music;
    std::shared_ptr<Engine::AudioMixerGroup> sound;
    Inject::InjectionBinder binder;
};

inline Engine::AudioClipPtr Beep(float seconds = 0.1f) {
    return Engine::SynthesizeSine("Beep", 440.f, seconds);
}

}  // namespace SoundsTests
