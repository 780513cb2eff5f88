/*
 * Answers layout questions for a graphic through its scene object; asking for the rectangle adds a
 * RectTransform if the object has none.
 */
#include <Engine/SceneObject.h>
#include <Engine/Ui/Canvas.h>
#include <Engine/Ui/Graphic.h>
#include <Engine/Ui/RectTransform.h>

namespace Engine {

RectTransform& Graphic::rectTransform() const { return RectTransform::Of(sceneObject()); }

Canvas* Graphic::canvas() const { return sceneObject().GetComponentInParent<Canvas>(); }

Rect Graphic::GetScreenRect() const { return rectTransform().GetScreenRect(); }

}  // namespace Engine
