#pragma once

namespace Engine {
class Scene;
}

namespace Content {

// The character of "Game": the played variant's figure and clips under the triple-jump controller,
// with its own animation graph (run → hop → hop → hop → jump over → flip → jump end → dive; the fails
// "Fall" and "FallEarly"), the falling body, its voice, and the camera that follows it from the street
// down through the building. Build it after the street: the controller finds the marks, springboards
// and fail objects when it is created.
void BuildTripleJumpCharacter(Engine::Scene& scene);

}  // namespace Content
