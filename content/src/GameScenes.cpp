#include "DebugTools.h"
#include "GameOneBuilding.h"
#include "GameOneCharacter.h"
#include "GameOneViews.h"
#include "RunWindows.h"
#include "SceneParts.h"
#include "TripleJumpScene.h"
#include "VisualRewards.h"

#include <Content/Scenes.h>
#include <Engine/Camera.h>
#include <Engine/Physics/BoxCollider.h>
#include <Engine/Rendering/Lighting.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Game.Flow/GameSceneChecker.h>

namespace Content {
namespace {

// What both gameplay variants stand on; the gameplay issues fill in the rest.
void BuildGameplayScene(Engine::Scene& scene) {
    scene.CreateObject("GameSceneChecker").AddComponent<Game::Flow::GameSceneChecker>();

    Engine::SceneObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetLocalPosition({0.f, 6.f, -12.f});
    camera.transform().SetLocalEulerAngles({15.f, 0.f, 0.f});
    camera.AddComponent<Engine::Camera>();
    // The sun shines from above and behind the camera, so that the faces the player sees are lit.
    Engine::SceneObject& sun = scene.CreateObject("Sun");
    sun.transform().SetLocalEulerAngles({50.f, 30.f, 0.f});
    sun.AddComponent<Engine::Light>();
    sun.AddComponent<Engine::RenderSettings>().SetAmbientLight({0.42f, 0.45f, 0.52f, 1.f});

    // The window root of this scene.
    AddScreenCanvas(scene, "UiRoot (Local)", 0);
    AddVisualRewarder(scene);
    BuildDebugTools(scene);

    Engine::SceneObject& roof = scene.CreateObject("Roof");
    roof.transform().SetLocalPosition({0.f, -0.5f, 0.f});
    roof.AddComponent<Engine::BoxCollider>().SetSize({12.f, 1.f, 12.f});
}

}  // namespace

void RegisterGameScenes(Engine::Runtime& runtime) {
    RegisterBuildingTemplates(runtime);
    runtime.scenes().Register("Game_One", [](Engine::Scene& scene) {
        BuildGameplayScene(scene);
        BuildGameOneBuilding(scene);
        BuildGameOneCharacter(scene);
        BuildRunWindows(scene);
        BuildGameOneViews(scene);
    });
    runtime.scenes().Register("Game", [](Engine::Scene& scene) {
        BuildGameplayScene(scene);
        BuildTripleJumpScene(scene);
    });
    RegisterVariantSwitchTemplate(runtime.resources());
}

}  // namespace Content
