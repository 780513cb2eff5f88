#pragma once

#include <Brisendo.Utils/PrefsStoredValue.h>
#include <Engine/Object.h>
#include <Engine/SceneObject.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Inject/View.h>

#include <memory>
#include <optional>
#include <string>

namespace Engine {
class BoxCollider;
class Collider;
}  // namespace Engine

namespace Game::Proto::Shared {

// The axis along which progress through a tutorial volume is measured.
enum class TutorialDirection { Vertical = 0, Horizontal = 1 };

// One tutorial step: a box-shaped trigger volume. When the player's character enters it the step's
// hint shows and time slows as the character crosses the volume; the next tap (which the character
// takes as its own action too) closes the step, gives time back the pace it had when the step began
// and remembers the step as done on this device, for good.
class TutorialTriggerView final : public Inject::View {
public:
    // Set in the scene.
    std::string id;                               // the step's identity and sort key
    Engine::Ref<Engine::SceneObject> tutorialGO;  // the hint
    TutorialDirection direction = TutorialDirection::Vertical;
    bool reversed = false;  // measure from the far side: full speed on entering

    // Injected: TutorialStepCompleted.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnDestroy() override;

    const std::string& Id() const { return id; }
    bool IsTutorialPlaying() const { return isTutorialPlaying_; }
    // Not yet completed on this device (the stored setting "tutorial_" + id).
    bool ShouldPlayTutorial() const;

    // The time scale for a body at position inside the volume: its relative offset along the axis,
    // 0.5 at the centre, clamped to 0..1.
    float TimeScaleAt(Engine::Vector3 position) const;

private:
    Brisendo::Utils::PrefsStoredValue<bool>& Stored() const;
    void Close();

    std::shared_ptr<TutorialStepCompleted> stepCompleted_;
    Engine::Ref<Engine::BoxCollider> boxCollider_;
    mutable std::optional<Brisendo::Utils::PrefsStoredValue<bool>> shouldPlayTutorial_;
    bool isTutorialPlaying_ = false;
    float paceBeforeStep_ = 1.f;  // the time scale when the step began to play
};

}  // namespace Game::Proto::Shared
