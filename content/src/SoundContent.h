#pragma once

#include <Content/SoundClips.h>
#include <Engine/Audio/AudioClip.h>

namespace Engine {
class Resources;
class Scene;
}  // namespace Engine

namespace Content {

// The theme: a loop of a few bars that is pleasant to hear for minutes. A deferred clip: making it
// takes far longer than the whole start-up, so it is made off the main thread when first heard.
Engine::AudioClipPtr MakeThemeClip();

// The sound system's objects of the "Loader" scene: the mixer, the SoundsView with its music source,
// the effect template and the clips.
void AddSounds(Engine::Scene& scene);

}  // namespace Content
