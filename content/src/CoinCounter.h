#pragma once

namespace Engine {
class SceneObject;
}

namespace Content {

// The coin counter at the top right of the screen, inside `safeArea`: the coin (the goal that
// flying coins head for, bouncing as they land) and the balance rolling to each new value. Also
// makes sure the currency pictures and the currency debug component's template are registered.
void AddCoinCounter(Engine::SceneObject& safeArea);

}  // namespace Content
