#include "GameOneViews.h"

#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Game.Proto.One/CharacterController.h>

#include <string>

#include "FallCamera.h"

namespace Content {
namespace {

// Room left and right of the run-up: the character's whole figure behind it, the landing beyond the
// springboard ahead.
constexpr float kRunUpMargin = 1.5f;
// The run-up is seen from a little below the character's waist: the roof and the deck in the lower
// half of the view, the sky it will jump into above.
constexpr float kBelowCharacter = 1.5f;

Engine::SceneObject* FindRoot(Engine::Scene& scene, const std::string& name) {
    for (Engine::SceneObject* root : scene.GetRootObjects()) {
        if (root->name() == name) return root;
    }
    return nullptr;
}

// Before the jump the camera shows the character and the roof with the springboard at once.
void FrameTheRunUp(Engine::Scene& scene) {
    Engine::SceneObject* camera = FindRoot(scene, "Main Camera");
    Engine::SceneObject* character = FindRoot(scene, "Character");
    Engine::SceneObject* board = FindRoot(scene, "Springboard");
    FallCamera* view = camera != nullptr ? camera->GetComponent<FallCamera>() : nullptr;
    if (view == nullptr || character == nullptr || board == nullptr) return;
    const Engine::Vector3 start = character->transform().position();
    view->controller = character->GetComponent<Game::Proto::One::CharacterController>();
    view->overviewMinX = start.x - kRunUpMargin;
    view->overviewMaxX = board->transform().position().x + kRunUpMargin;
    view->overviewY = start.y - kBelowCharacter;
}

}  // namespace

void BuildGameOneViews(Engine::Scene& scene) {
    AddRunEffects(scene);
    AddScreenViews(scene);
    AddCity(scene);
    FrameTheRunUp(scene);
}

}  // namespace Content
