#include <Brisendo.Sounds/SoundsView.h>
#include <Engine/Audio/AudioSource.h>
#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>

namespace Brisendo::Sounds {

void SoundsView::Awake() {
    // The music must go on across scene changes, and the effects it spawns live under it.
    if (sceneObject().parent() != nullptr) {
        Engine::Log::Warning("SoundsView on '" + sceneObject().name() +
                             "' is not on a root object: it goes with its scene");
        return;
    }
    Engine::Runtime::Current().scenes().DontDestroyOnLoad(sceneObject());
}

void SoundsView::RouteEffect(Engine::AudioSource& source) const {
    if (!source.outputAudioMixerGroup() && SoundGroup) source.SetOutputAudioMixerGroup(SoundGroup);
}

}  // namespace Brisendo::Sounds
