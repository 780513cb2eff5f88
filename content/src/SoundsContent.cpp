/*
 * Registers the game's clips and the effect template with the runtime's resources, then builds a
 * mixer with separate music and effect groups and a scene object whose looping source plays into
 * the music group.
 */
#include <Brisendo.Sounds/SoundObject.h>
#include <Brisendo.Sounds/SoundsView.h>
#include <Content/SoundClips.h>
#include <Engine/Audio/AudioMixer.h>
#include <Engine/Audio/AudioSource.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>

#include "SoundContent.h"

namespace Content {

void AddSounds(Engine::Scene& scene) {
    Engine::Resources& resources = Engine::Runtime::Current().resources();
    RegisterGameClips(resources);
    resources.RegisterTemplate(kSoundObjectTemplate, [](Engine::SceneObject& root) {
        root.AddComponent<Engine::AudioSource>();
        root.AddComponent<Brisendo::Sounds::SoundObject>();
    });

    auto mixer = Engine::AudioMixer::Create("Main");
    auto music = mixer->AddGroup("Music");
    auto sound = mixer->AddGroup("Sound");
    // Each group's volume gets its own parameter name, so music and effects can be turned down
    // independently through the one mixer.
    mixer->ExposeVolume(Brisendo::Sounds::kMusicParameter, *music);
    mixer->ExposeVolume(Brisendo::Sounds::kSoundParameter, *sound);

    Engine::SceneObject& object = scene.CreateObject("SoundsView");
    auto& source = object.AddComponent<Engine::AudioSource>();
    source.SetLoop(true);
    source.SetVolume(0.8f);
    source.SetOutputAudioMixerGroup(music);
    auto& view = object.AddComponent<Brisendo::Sounds::SoundsView>();
    // This must stay the key the template was registered under above.
    view.SoundPrefab = kSoundObjectTemplate;
    view.Mixer = mixer;
    view.SoundGroup = sound;
}

}  // namespace Content
