#pragma once

#include <Engine/SceneObject.h>

#include <string>

namespace Content {

// Building blocks the scenes share.

// A screen-space canvas stretched over the whole screen.
Engine::SceneObject& AddScreenCanvas(Engine::Scene& scene, const std::string& name, int sortingOrder);
// A child that fills its parent's rectangle.
Engine::SceneObject& AddStretchedChild(Engine::SceneObject& parent, const std::string& name);

}  // namespace Content
