/*
 * Holds a group's alpha and input flags and combines the groups that affect an object. Each setter
 * notes a layout change.
 */
#include <Engine/SceneObject.h>
#include <Engine/Ui/CanvasGroup.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

void CanvasGroup::SetAlpha(float value) {
    // Infinities are clamped below, but NaN would pass through the clamp.
    if (std::isnan(value)) throw std::invalid_argument("A canvas group alpha must be a number");
    alpha_ = std::clamp(value, 0.f, 1.f);
    sceneObject().NoteLayoutChange();
}

void CanvasGroup::SetInteractable(bool value) {
    interactable_ = value;
    sceneObject().NoteLayoutChange();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    blocksRaycasts_ = value;
    sceneObject().NoteLayoutChange();
}

CanvasGroup::Effect CanvasGroup::EffectOn(const SceneObject& object) {
    Effect effect;
    for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
        for (const auto& component : o->components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (group == nullptr || !group->isActiveAndEnabled()) continue;
            effect.alpha *= group->alpha_;
            effect.interactable = effect.interactable && group->interactable_;
            effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts_;
        }
    }
    return effect;
}

}  // namespace Engine
