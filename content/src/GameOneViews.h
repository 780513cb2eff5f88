#pragma once

namespace Engine {
class Scene;
}

namespace Content {

// The views around the run of "Game_One": the character's effects (speed streaks, the jetpack blast,
// the jump verdict bursts) and the upgrade effect anchor, the settings panel of the start screen,
// the safe-area fit of the windows, the banner request and the distant city with the camera's view
// of it. Build it last: it dresses what the building, the character and the windows put in place.
void BuildGameOneViews(Engine::Scene& scene);

// Parts of it, each in a file of its own.
void AddRunEffects(Engine::Scene& scene);
void AddScreenViews(Engine::Scene& scene);
void AddCity(Engine::Scene& scene);

}  // namespace Content
