#include <Engine/Runtime.h>
#include <Game.Proto.Shared/TapToBoost.h>
#include <Inject/InjectionBinder.h>
#include <Tween/Tween.h>

#include <stdexcept>

namespace Game::Proto::Shared {

void TapToBoost::InjectFrom(Inject::InjectionBinder& binder) {
    View::InjectFrom(binder);
    completeGame_ = binder.GetInstance<CompleteGame>();
    tutorial_ = binder.GetInstance<ITutorial>();
}

void TapToBoost::Start() {
    if (auto* group = GetComponent<Engine::CanvasGroup>()) target_ = group->alpha();
    onCompleteGame_ = completeGame_->Subscribe([this] { Hide(); });
}

void TapToBoost::OnDestroy() { onCompleteGame_.Reset(); }

void TapToBoost::Update() {
    // Only a change of heading starts a fade, so holding the screen costs nothing frame after frame.
    if (target_ > 0.f && Engine::Runtime::Current().input().GetPointer()) Hide();
}

void TapToBoost::Show() {
    if (tutorial_->IsAnyTutorialAvailable() || tutorial_->IsAnyTutorialPlaying()) return;
    FadeTo(1.f);
}

void TapToBoost::Hide() { FadeTo(0.f); }

void TapToBoost::HideQuickly() {
    Engine::CanvasGroup& group = Group();
    Tween::Kill(group);
    group.SetAlpha(0.f);
    target_ = 0.f;
}

Engine::CanvasGroup& TapToBoost::Group() {
    if (!group_) group_ = GetComponent<Engine::CanvasGroup>();
    if (!group_) throw std::logic_error("TapToBoost on " + sceneObject().name() + " has no CanvasGroup");
    return *group_;
}

void TapToBoost::FadeTo(float alpha) {
    Engine::CanvasGroup& group = Group();
    target_ = alpha;
    Tween::Kill(group);
    Engine::Ref<Engine::CanvasGroup> handle(group);
    // The hint is part of the screen, not of the slowed-down world: it fades in real time.
    Tween::DoFloat(
        group, [handle] { return handle ? handle->alpha() : 0.f; },
        [handle](float a) {
            if (handle) handle->SetAlpha(a);
        },
        alpha, fadeTime)
        .SetUpdate(true);
}

}  // namespace Game::Proto::Shared
