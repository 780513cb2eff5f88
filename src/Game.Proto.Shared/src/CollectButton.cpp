/*
 * Keeps a button invisible and unclickable for inactiveTime seconds after Awake, then enables it
 * and fades it in.
 */
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/CanvasGroup.h>
#include <Game.Proto.Shared/CollectButton.h>
#include <Tween/Tween.h>

#include <cmath>

namespace Game::Proto::Shared {
namespace {

// Negative, infinite and NaN times become 0, so a bad value means no wait or no fade.
float UsableSeconds(float seconds) { return std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f; }

}  // namespace

void CollectButton::Awake() {
    button_ = GetComponent<Engine::Button>();
    Engine::CanvasGroup* group = GetComponent<Engine::CanvasGroup>();
    group_ = group != nullptr ? group : &sceneObject().AddComponent<Engine::CanvasGroup>();
    if (button_) button_->SetInteractable(false);
    group_->SetAlpha(0.f);
    // The callback holds a Ref and tests it, so a button destroyed during the wait is left alone.
    Engine::Ref<CollectButton> self(this);
    Tween::DelayedCall(
        UsableSeconds(inactiveTime),
        [self] {
            if (self) self->Activate();
        },
        true)
        .SetTarget(sceneObject());
}

void CollectButton::Activate() {
    // Clicks are accepted from the first frame of the fade, not from its end.
    if (button_) button_->SetInteractable(true);
    if (!group_) return;
    Engine::Ref<Engine::CanvasGroup> group = group_;
    Tween::DoFloat(
        *group_, [group] { return group ? group->alpha() : 1.f; },
        [group](float alpha) {
            if (group) group->SetAlpha(alpha);
        },
        1.f, UsableSeconds(fadeTime))
        .SetUpdate(true);
}

}  // namespace Game::Proto::Shared
