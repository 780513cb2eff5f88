#include <Brisendo.Rewards/OptionalPosition.h>
#include <Engine/Camera.h>
#include <Engine/Plane.h>
#include <Engine/Runtime.h>

#include <stdexcept>

namespace Brisendo::Rewards {
namespace {

Engine::Vector2 Pointer() { return Engine::Runtime::Current().input().pointerPosition(); }

}  // namespace

OptionalPosition OptionalPosition::Empty() { return OptionalPosition{}; }

OptionalPosition OptionalPosition::MouseScreenPosition() {
    return OptionalPosition{true, Engine::Vector3(Pointer(), 0.f)};
}

OptionalPosition OptionalPosition::MouseWorldPosition() {
    OptionalPosition result{true, Engine::Vector3(0.f)};
    // Only a burst effect would appear there, so a scene without a main camera keeps the origin
    // rather than failing every reward given from the pointer.
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) return result;
    const Engine::Ray ray = camera->ScreenPointToRay(Pointer());
    const Engine::Plane ground(Engine::Vector3(0.f, 1.f, 0.f), Engine::Vector3(0.f, 0.5f, 0.f));
    float enter = 0.f;
    if (ground.Raycast(ray, enter)) result.Position = ray.GetPoint(enter);
    return result;
}

OptionalPosition OptionalPosition::AtPosition(Engine::Vector3 worldPosition) {
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr)
        throw std::logic_error("There is no main camera to find the screen position of a reward");
    return OptionalPosition{true, camera->WorldToScreenPoint(worldPosition)};
}

}  // namespace Brisendo::Rewards
