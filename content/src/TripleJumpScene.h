#pragma once

namespace Engine {
class Resources;
class Scene;
}  // namespace Engine

namespace Content {

// The scene "Game" of the triple-jump variant, on top of what every gameplay scene stands on: the
// played variant's building (floors, debris, HUD, tutorial steps), its windows and verdict popup, the
// street with its springboards, marks and fail objects, the character, and this variant's fuel gauge.
void BuildTripleJumpScene(Engine::Scene& scene);

// The debug component that switches the gameplay variant, under "DebugPanel/".
void RegisterVariantSwitchTemplate(Engine::Resources& resources);

}  // namespace Content
