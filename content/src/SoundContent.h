#pragma once

#include <Engine/Audio/AudioClip.h>

namespace Engine {
class Resources;
class Scene;
}  // namespace Engine

namespace Content {

// The theme: a loop of a few bars that is pleasant to hear for minutes.
Engine::AudioClipPtr MakeThemeClip();

// Makes the game's clips (once per process: they are immutable) and serves them under the paths of
// Content/SoundClips.h.
void RegisterGameClips(Engine::Resources& resources);

// The sound system's objects of the "Loader" scene: the mixer, the SoundsView with its music source,
// the effect template and the clips.
void AddSounds(Engine::Scene& scene);

}  // namespace Content
