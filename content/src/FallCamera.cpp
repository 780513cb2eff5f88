#include "FallCamera.h"

#include <Engine/Runtime.h>

#include <cmath>

namespace Content {

void FallCamera::LateUpdate() {
    Engine::SceneObject* followed = target.Get();
    if (followed == nullptr) return;
    const Engine::Vector3 at = followed->transform().position();
    const Engine::Vector3 wanted{at.x * followX + offset.x, at.y + offset.y, offset.z};
    // Frame-rate independent easing: the same share of the gap closes per second at any frame time.
    const float dt = Engine::Runtime::Current().time().unscaledDeltaTime;
    const float share = 1.f - std::exp(-sharpness * dt);
    Engine::Transform& self = sceneObject().transform();
    const Engine::Vector3 now = self.position();
    self.SetPosition(now + (wanted - now) * share);
}

}  // namespace Content
