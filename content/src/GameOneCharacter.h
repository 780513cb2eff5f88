#pragma once

namespace Engine {
class Scene;
}

namespace Content {

// The character runs on a deck this high above the roof: a missed jump drops it that far, onto the roof.
inline constexpr float kRunDeckHeight = 4.f;

// The run of "Game_One": the character (a figure of primitives with its jetpack, animation graph and
// ragdoll) on its run-up deck, the springboard with its landing targets, the verdict popup and the
// camera that follows the fall. Build it after the building: it uses the building's jump mark.
void BuildGameOneCharacter(Engine::Scene& scene);

}  // namespace Content
