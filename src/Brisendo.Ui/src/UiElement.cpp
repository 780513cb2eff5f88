/*
 * Logs clicks that miss all graphics of an element. The screen position is tested against the
 * rectangle of each Graphic found in the object and its children, and the first hit ends the
 * search; with no graphics, each click is logged.
 */
#include <Brisendo.Ui/UiElement.h>
#include <Engine/Log.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Graphic.h>
#include <Engine/Ui/PointerEventData.h>
#include <Engine/Ui/RectTransformUtility.h>

namespace Brisendo::Ui {

void UiElement::OnPointerClick(Engine::PointerEventData& eventData) {
    for (Engine::Graphic* graphic : sceneObject().GetComponentsInChildren<Engine::Graphic>()) {
        if (Engine::RectTransformUtility::RectangleContainsScreenPoint(graphic->rectTransform(),
                                                                       eventData.position))
            return;
    }
    Engine::Log::Info("Click outside of " + sceneObject().name());
}

}  // namespace Brisendo::Ui
