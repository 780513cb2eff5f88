#include <Engine/SceneObject.h>
#include <Engine/Ui/CanvasGroup.h>
#include <Engine/Ui/EventSystem.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Selectable.h>

namespace Engine {

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::EffectOn(sceneObject()).interactable;
}

bool Selectable::isPointerDown() const {
    // The event system owns the press; asking it covers a release this control never heard of
    // (it was switched off meanwhile).
    const EventSystem* system = EventSystem::Find();
    return pointerDown_ && isActiveAndEnabled() && system != nullptr &&
           system->pressedObject() == &sceneObject();
}

RectTransform& Selectable::rectTransform() const { return RectTransform::Of(sceneObject()); }

void Selectable::OnPointerDown(PointerEventData&) { pointerDown_ = IsInteractable(); }

void Selectable::OnPointerUp(PointerEventData&) { pointerDown_ = false; }

}  // namespace Engine
