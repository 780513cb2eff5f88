#pragma once

#include <Engine/Object.h>
#include <Engine/Ui/CanvasGroup.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/ITutorial.h>
#include <Inject/Subscription.h>
#include <Inject/View.h>

#include <memory>

namespace Game::Proto::Shared {

// The hint that invites the player to hold the screen once the character falls. It stays hidden
// while a tutorial step is still to come or showing, and fades out as soon as the screen is held or
// the run ends.
class TapToBoost final : public Inject::View {
public:
    // Set in the scene.
    float delayBeforeShow = 2.f;
    float fadeTime = 0.5f;

    // Injected: CompleteGame, ITutorial.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    float Delay() const { return delayBeforeShow; }
    void Show();
    void Hide();
    void HideQuickly();
    // The opacity the hint is heading to (or is at).
    float TargetOpacity() const { return target_; }

private:
    Engine::CanvasGroup& Group();
    void FadeTo(float alpha);

    std::shared_ptr<CompleteGame> completeGame_;
    std::shared_ptr<ITutorial> tutorial_;
    Inject::Subscription onCompleteGame_;
    Engine::Ref<Engine::CanvasGroup> group_;
    float target_ = 1.f;
};

}  // namespace Game::Proto::Shared
