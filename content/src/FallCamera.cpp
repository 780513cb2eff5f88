#include "FallCamera.h"

#include <Engine/Camera.h>
#include <Engine/Runtime.h>
#include <Game.Proto.One/CharacterController.h>

#include <algorithm>
#include <cmath>

namespace Content {

using Game::Proto::One::CharacterController;

bool FallCamera::OverviewPosition(Engine::Vector3& position) const {
    const CharacterController* run = controller.Get();
    if (run == nullptr) return false;
    const auto state = run->state();
    if (state != CharacterController::CharState::Idle && state != CharacterController::CharState::WaitForJump)
        return false;
    const Engine::Camera* camera = GetComponent<Engine::Camera>();
    const Engine::Screen& screen = Engine::Runtime::Current().screen();
    if (camera == nullptr || screen.width <= 0 || screen.height <= 0) return false;
    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    const float halfHeight = std::tan(glm::radians(camera->fieldOfView()) / 2.f);
    const float halfSpan = std::max(0.f, overviewMaxX - overviewMinX) / 2.f;
    // The span fills the screen's width at the depth of the run, never closer than the follow offset.
    const float distance = std::max(std::fabs(offset.z), halfSpan / (halfHeight * aspect));
    const Engine::Vector3 centre{(overviewMinX + overviewMaxX) / 2.f, overviewY, 0.f};
    position = centre - sceneObject().transform().forward() * distance;
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z);
}

Engine::Vector3 FallCamera::FollowPosition(Engine::Vector3 at) const {
    return {at.x * followX + offset.x, at.y + offset.y, offset.z};
}

void FallCamera::Start() {
    // The scene opens on the overview, not on a swoop towards it.
    Engine::Vector3 overview;
    if (OverviewPosition(overview)) sceneObject().transform().SetPosition(overview);
}

void FallCamera::LateUpdate() {
    Engine::SceneObject* followed = target.Get();
    if (followed == nullptr) return;
    Engine::Vector3 wanted;
    if (!OverviewPosition(wanted)) wanted = FollowPosition(followed->transform().position());
    // Frame-rate independent easing: the same share of the gap closes per second at any frame time.
    const float dt = Engine::Runtime::Current().time().unscaledDeltaTime;
    const float share = 1.f - std::exp(-sharpness * dt);
    Engine::Transform& self = sceneObject().transform();
    const Engine::Vector3 now = self.position();
    self.SetPosition(now + (wanted - now) * share);
}

}  // namespace Content
