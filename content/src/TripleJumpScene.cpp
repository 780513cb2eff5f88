/*
 * Builds the whole gameplay scene by running the part builders in a fixed order and adapting what
 * the borrowed building brings along. The helpers work through names: they look up objects the
 * building has just made, move or remove them, and hang a fuel gauge on its HUD. A missing object
 * that the work needs raises a logic error, so a renamed one shows as soon as the scene is built.
 */
#include "TripleJumpScene.h"

#include <Content/SoundClips.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Image.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Text.h>
#include <Game.Proto.Shared/BoosterSwitcher.h>
#include <Game.Proto/JetpackBoosterIndicator.h>

#include <stdexcept>
#include <string>

#include "GameOneBuilding.h"
#include "GameOneCharacter.h"
#include "RunWindows.h"
#include "TripleJumpCharacter.h"
#include "TripleJumpLayout.h"
#include "TripleJumpStreet.h"

namespace Content {
namespace {

using namespace TripleJump;

Engine::SceneObject* FindRoot(Engine::Scene& scene, const std::string& name) {
    for (Engine::SceneObject* root : scene.GetRootObjects()) {
        if (root->name() == name) return root;
    }
    return nullptr;
}

// Depth first: each child is tested before its own subtree, and the whole subtree before the next
// sibling, so the first match in that order wins. The root itself is not tested.
Engine::SceneObject* FindBelow(Engine::SceneObject& root, const std::string& name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (Engine::SceneObject* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

// The played variant's building stands its jump mark and fail line on the roof, which this variant
// does not use, and its first tutorial step just before that mark: the step moves to the street's mark.
void FitBuildingToTheStreet(Engine::Scene& scene) {
    Engine::SceneObject* roofMark = FindRoot(scene, "PerfectJumpMarker");
    Engine::SceneObject* step = FindRoot(scene, "Tutorial 1_jump");
    if (roofMark == nullptr || step == nullptr) throw std::logic_error("The building has no jump mark or first tutorial step");
    Engine::Vector3 at = step->transform().position();
    // Keeps the step's distance from its mark: with the mark at 2 and the step at 0.5, the offset
    // of -1.5 puts the step at -31.5. The mark is read here, so it may be destroyed only
    // afterwards.
    at.x = kFirstMarkX + (at.x - roofMark->transform().position().x);
    step->transform().SetPosition(at);
    Engine::Destroy(*roofMark);
    if (Engine::SceneObject* failLine = FindRoot(scene, "FailPlane")) Engine::Destroy(*failLine);
}

// A round gauge in the corner: it fills with each rated jump, a third at most each; "FULL" shows once
// three jumps have filled it, "EMPTY" while the jetpack has nothing left.
void BuildGauge(Engine::Scene& scene) {
    Engine::SceneObject* hud = FindRoot(scene, "Game HUD");
    // Each lookup passes a null on to the next, so the one test below covers a missing HUD, object
    // or component, and `hud` can be used freely after it.
    Engine::SceneObject* switcherObject = hud != nullptr ? FindBelow(*hud, "Booster Switcher") : nullptr;
    auto* switcher = switcherObject != nullptr ? switcherObject->GetComponent<Game::Proto::Shared::BoosterSwitcher>() : nullptr;
    if (switcher == nullptr) throw std::logic_error("The HUD has no booster switcher");

    Engine::SceneObject& gauge = hud->CreateChild("Triple Jump Booster");
    auto& rect = Engine::RectTransform::Of(gauge);
    rect.SetAnchors({0.88f, 0.3f}, {0.88f, 0.3f});
    rect.SetSizeDelta({160.f, 160.f});
    gauge.AddComponent<Engine::Image>().SetColor({0.1f, 0.1f, 0.12f, 0.6f});

    Engine::SceneObject& fill = gauge.CreateChild("Fuel");
    auto& fillRect = Engine::RectTransform::Of(fill);
    // Stretched over the gauge less 20 units each way, which leaves a rim of 10 around the fill.
    fillRect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    fillRect.SetSizeDelta({-20.f, -20.f});
    auto& image = fill.AddComponent<Engine::Image>();
    image.SetColor({1.f, 0.55f, 0.1f, 1.f});
    image.SetType(Engine::ImageType::Filled);
    image.SetFillMethod(Engine::FillMethod::Radial360);
    image.SetFillAmount(0.f);

    const auto sign = [&](const char* name, const char* text, Engine::Color color) -> Engine::SceneObject& {
        Engine::SceneObject& object = gauge.CreateChild(name);
        auto& signRect = Engine::RectTransform::Of(object);
        signRect.SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
        signRect.SetSizeDelta({260.f, 60.f});
        signRect.SetAnchoredPosition({0.f, -40.f});
        auto& label = object.AddComponent<Engine::Text>();
        label.SetText(text);
        label.SetFontSize(44);
        label.SetColor(color);
        label.SetAlignment(Engine::TextAnchor::MiddleCenter);
        return object;
    };

    auto& indicator = gauge.AddComponent<Game::Proto::JetpackBoosterIndicator>();
    indicator.fillImage = &image;
    indicator.emptyIndicator = &sign("Empty", "EMPTY", {0.8f, 0.8f, 0.85f, 1.f});
    indicator.fullIndicator = &sign("Full", "FULL!", {1.f, 0.8f, 0.25f, 1.f});
    indicator.fullSound = Engine::Runtime::Current().resources().LoadAudioClip(SoundClips::kBlast);
    switcher->tripleJumpBooster = &gauge;
}

}  // namespace

void BuildTripleJumpScene(Engine::Scene& scene) {
    // The building goes first because the next two calls look up its objects by name. The street
    // comes after the building's fail line is gone, since it adds a root of the same name,
    // FailPlane.
    BuildGameOneBuilding(scene);
    FitBuildingToTheStreet(scene);
    BuildGauge(scene);
    BuildTripleJumpStreet(scene);
    BuildTripleJumpCharacter(scene);
    BuildVerdictPopup(scene);
    BuildRunWindows(scene);
}

}  // namespace Content
