/*
 * Mirrors the injected booster on screen every frame: a fill image that eases after the amount, an
 * object shown while empty, and a one-time signal for a full round. InjectFrom must run before
 * Update, which uses the booster unchecked.
 */
#include <Game.Proto/JetpackBoosterIndicator.h>
#include <Inject/InjectionBinder.h>

#include <algorithm>

namespace Game::Proto {

void JetpackBoosterIndicator::InjectFrom(Inject::InjectionBinder& binder) {
    View::InjectFrom(binder);
    booster_ = binder.GetInstance<Shared::JetpackBooster>();
    sounds_ = binder.GetInstance<Brisendo::Sounds::ISounds>();
}

void JetpackBoosterIndicator::Start() {
    if (Engine::SceneObject* full = fullIndicator.Get()) full->SetActive(false);
}

void JetpackBoosterIndicator::Update() {
    const float amount = booster_->AmountLeft();
    if (Engine::Image* fill = fillImage.Get()) {
        // The booster may dip just below empty for a frame; the image takes only 0..1.
        const float target = std::clamp(amount, 0.f, 1.f);
        const float now = fill->fillAmount();
        // transitionDuration acts as the share of the gap closed per frame, not as seconds: from
        // 0.2 towards 1 with 0.5, the fill becomes 0.6.
        fill->SetFillAmount(now + (target - now) * transitionDuration);
    }
    if (Engine::SceneObject* empty = emptyIndicator.Get()) {
        const bool isEmpty = amount <= 0.f;
        if (empty->activeSelf() != isEmpty) empty->SetActive(isEmpty);
    }
    // shownFull_ latches, so the sound plays once.
    if (!shownFull_ && booster_->MaxAmountOnThisRound() >= 1.f - kFullTolerance) {
        shownFull_ = true;
        if (Engine::SceneObject* full = fullIndicator.Get()) full->SetActive(true);
        sounds_->PlaySound(fullSound, 1.f, 0.f);
    }
}

}  // namespace Game::Proto
