#include <Engine/Camera.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Game.Proto.One/CityCreator.h>

#include "GameOneViews.h"

namespace Content {
namespace {

// The city's ground lies below the building's last floor, so that even its tallest boxes (150) stay
// beneath the deepest falls a strong player reaches and the camera never enters one; seen from the
// roof it is a skyline far below, towards the horizon.
constexpr float kCityGround = -300.f;
// The farthest boxes stand 10000 units away.
constexpr float kFarPlane = 11000.f;

}  // namespace

void AddCity(Engine::Scene& scene) {
    Engine::SceneObject& city = scene.CreateObject("CityCreator");
    city.transform().SetPosition({0.f, kCityGround, 0.f});
    city.AddComponent<Game::Proto::One::CityCreator>();
    for (Engine::SceneObject* root : scene.GetRootObjects()) {
        if (auto* camera = root->GetComponent<Engine::Camera>()) camera->SetFarClipPlane(kFarPlane);
    }
}

}  // namespace Content
