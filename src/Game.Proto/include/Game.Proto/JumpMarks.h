#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Math.h>
#include <Engine/Object.h>
#include <Engine/SceneObject.h>

namespace Game::Proto {

class CharacterController;

// The fixed "perfect" ring of a mark: where the moving ring must be when the player taps.
class PerfectMark final : public Engine::Behaviour {
public:
    float targetScaleRation = 0.5f;  // the perfect ring's scale as a share of the moving ring's
};

// A mark the player taps at. It stays off until the controller opens it for the jump to come
// (InitWith); while on, its rings ride along with the character at the mark's height. A tap is rated
// by the character's horizontal distance to the mark.
class PerfectJumpMarker : public Engine::Behaviour {
public:
    // Set in the scene: the moving ring.
    Engine::Ref<Engine::SceneObject> indicator;

    void Start() override;
    void Update() override;

    // Opens the mark for the next jump; `estimateTarget` is where that jump is expected to land.
    void InitWith(CharacterController& controller, Engine::Vector3 estimateTarget);
    // Hides the moving ring and switches the mark off.
    void Disable();
    // Hides both rings.
    void RemoveIndicators();
    // Puts both rings over the character, at the mark's height.
    void PlaceIndicator();

    // The fixed ring: a PerfectMark below the mark, else the first of the mark's scene.
    PerfectMark* perfectIndicator() const { return perfectIndicator_.Get(); }
    Engine::Vector3 target() const { return target_; }
    Engine::Vector3 initOffset() const { return initOffset_; }
    bool initialised() const { return initialised_; }

protected:
    // The mark's own set-up, once, before it is first shown: from the rings as the scene placed them.
    virtual void SetUp();
    virtual void OnInit() {}
    CharacterController* controller() const { return controller_.Get(); }
    static void Show(const Engine::Ref<Engine::SceneObject>& ring, bool shown);
    void ShowPerfectRing(bool shown);

private:
    void EnsureSetUp();

    Engine::Ref<PerfectMark> perfectIndicator_;
    Engine::Ref<CharacterController> controller_;
    Engine::Vector3 target_{0.f};
    Engine::Vector3 initOffset_{0.f};
    bool setUp_ = false;
    bool initialised_ = false;
};

// A mark whose moving ring shrinks as the character nears the perfect moment: it covers the perfect
// ring exactly when the estimated score is 0, vanishes at 0.4 and grows again beyond. Opening it puts
// it over the spot the jump is expected to land on and grows the ring in.
class PerfectJumpCircleMarker final : public PerfectJumpMarker {
public:
    static constexpr float kGrowTime = 0.2f;  // seconds of game time

    void Update() override;

    // The moving ring's scale, as a share of its scene scale, for the estimated score `s`.
    static float RingScale(float s, float targetScaleRation);

    Engine::Vector3 initScale() const { return initScale_; }
    bool shouldScale() const { return shouldScale_; }

protected:
    void SetUp() override;
    void OnInit() override;

private:
    float CurrentRingScale() const;

    Engine::Vector3 initScale_{1.f};
    bool shouldScale_ = false;
    float grown_ = 0.f;
};

}  // namespace Game::Proto
