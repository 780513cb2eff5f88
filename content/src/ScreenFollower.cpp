#include "ScreenFollower.h"

#include <cmath>

namespace Content {

void ScreenFollower::LateUpdate() {
    const Engine::Camera* eye = camera.Get();
    const Engine::SceneObject* followed = target.Get();
    if (eye == nullptr || followed == nullptr) return;
    const Engine::Vector3 screen = eye->WorldToScreenPoint(followed->transform().position() + offset);
    // Behind the camera the point has no place on the screen: the object stays where it was.
    if (!(screen.z > 0.f) || !std::isfinite(screen.x) || !std::isfinite(screen.y)) return;
    // Under a screen canvas world units are the screen's pixels.
    sceneObject().transform().SetPosition({screen.x, screen.y, 0.f});
}

}  // namespace Content
