#pragma once

namespace Engine {
class SceneObject;
}

namespace Content {

// The template of the effect an upgrade button plays when a level is bought.
inline constexpr const char* kUpgradeFxTemplate = "UI/Fx/Upgrade";

// The shop of the start screen: a row of four upgrade buttons (jump, speed, helmet, multiplier)
// along the bottom of `startWindow`, each with its name, next level, price beside the coin picture,
// a green strip when it can be had, a video badge when only a video pays for it and a dim cover
// when it cannot be had at all. The effect, a spray of sparks where the scene's effect anchor is, is
// registered on the first call. Returns the height above the window's bottom edge that the row takes.
float BuildUpgradeButtons(Engine::SceneObject& startWindow);

}  // namespace Content
