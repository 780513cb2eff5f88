#pragma once

namespace Engine {
class Resources;
}

namespace Content {

// The game's sounds, made in code and served by Engine::Resources::LoadAudioClip under these paths
// once the "Loader" scene has been built. The sound settings resource names the theme, the tap and
// the floor sounds by these paths; gameplay views look up the others.
namespace SoundClips {
inline constexpr const char* kTheme = "Audio/Theme";
inline constexpr const char* kTap = "Audio/Tap";
inline constexpr const char* kJump = "Audio/Jump";
inline constexpr const char* kBlast = "Audio/Blast";
inline constexpr const char* kOuch = "Audio/Ouch";
inline constexpr const char* kSpringboard = "Audio/Springboard";
inline constexpr const char* kFloorLight = "Audio/FloorLight";
inline constexpr const char* kFloorMedium = "Audio/FloorMedium";
inline constexpr const char* kFloorLarge = "Audio/FloorLarge";
inline constexpr const char* kFootstep = "Audio/Footstep";
}  // namespace SoundClips

// The template path of the object spawned for each sound effect.
inline constexpr const char* kSoundObjectTemplate = "Audio/SoundObject";

// Makes the clips (once per process: they are immutable) and serves them under the paths above.
void RegisterGameClips(Engine::Resources& resources);

}  // namespace Content
