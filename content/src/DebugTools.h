#pragma once

namespace Engine {
class Scene;
}

namespace Content {

// The debug button of a gameplay scene (on a canvas of its own, over the windows and under the level
// fader) and the templates it opens: the panel "Debug Panel", its header, options section and option
// view, and the debug components the panel stacks (the coins cheats, the save reset, the perfect-jump
// toggle). Laid out
// for a portrait screen 540 pixels wide; sizes and fonts follow the screen's width.
void BuildDebugTools(Engine::Scene& scene);

}  // namespace Content
