#pragma once

#include <Content/SoundClips.h>
#include <Engine/Audio/AudioClip.h>

namespace Engine {
class Resources;
class Scene;
}  // namespace Engine

namespace Content {

// The theme: a loop of a few bars that is pleasant to hear for minutes.
Engine::AudioClipPtr MakeThemeClip();

// The sound system's objects of the "Loader" scene: the mixer, the SoundsView with its music source,
// the effect template and the clips.
void AddSounds(Engine::Scene& scene);

}  // namespace Content
