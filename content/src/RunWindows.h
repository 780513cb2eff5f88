#pragma once

namespace Engine {
class Scene;
}

namespace Content {

// What frames a run on screen in a gameplay scene: the Local UI root with its containers (inside
// the screen's safe area) and the background behind windows, the start window with the best floor
// and the tap-to-start prompt, the level fader over everything, and the window templates under "UI/"
// that the builder opens (in-game, results, info pop-up).
void BuildRunWindows(Engine::Scene& scene);

}  // namespace Content
