#pragma once

#include <Engine/Physics/Physics.h>

#include <memory>

namespace Engine {
class AnimatorGraph;
class Scene;
class SceneObject;
}  // namespace Engine

namespace Content {

// The character runs on a deck this high above the roof: a missed jump drops it that far, onto the roof.
inline constexpr float kRunDeckHeight = 4.f;
// The character's origin stands this far above its feet.
inline constexpr float kCharacterStandHeight = 0.5f;

// The run of "Game_One": the character (a figure of primitives with its jetpack, animation graph and
// ragdoll) on its run-up deck, the springboard with its landing targets, the verdict popup and the
// camera that follows the fall. Build it after the building: it uses the building's jump mark.
void BuildGameOneCharacter(Engine::Scene& scene);

// What the other variant's scene shares with this one: the figure of primitives with its ragdoll
// bodies and joints (built under `model`, the child kept at the character's origin), the layers the
// falling body's floor check sees (all but the figure's own), this character's animation graph (whose
// clips the other variant plays too), the springboard's wobble and the verdict popup.
void BuildCharacterFigure(Engine::SceneObject& model);
Engine::Physics::LayerMask CharacterFloorLayers();
std::shared_ptr<const Engine::AnimatorGraph> GameOneCharacterGraph();
std::shared_ptr<const Engine::AnimatorGraph> GameOneSpringboardGraph();
void BuildVerdictPopup(Engine::Scene& scene);

}  // namespace Content
