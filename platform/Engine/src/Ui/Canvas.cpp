/*
 * Holds a canvas's scale factor and sorting order and ties it to the event system, which lays out
 * and draws from root canvases. Enabling registers the canvas and disabling removes it, while
 * changed settings are noted as layout changes.
 */
#include <Engine/SceneObject.h>
#include <Engine/Ui/Canvas.h>
#include <Engine/Ui/EventSystem.h>
#include <Engine/Ui/RectTransform.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

void Canvas::SetScaleFactor(float value) {
    if (!(std::isfinite(value) && value > 0.f))
        throw std::invalid_argument("A canvas scale factor must be positive");
    scaleFactor_ = value;
    sceneObject().NoteLayoutChange();
}

void Canvas::SetSortingOrder(int value) {
    sortingOrder_ = value;
    sceneObject().NoteLayoutChange();
}

// Any canvas on an ancestor counts, even a disabled one.
bool Canvas::isRootCanvas() const {
    for (const SceneObject* o = sceneObject().parent(); o != nullptr; o = o->parent()) {
        if (o->GetComponent<Canvas>() != nullptr) return false;
    }
    return true;
}

// The walk doesn't stop at the first canvas found, so the outermost one wins.
Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    for (const SceneObject* o = sceneObject().parent(); o != nullptr; o = o->parent()) {
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    }
    return *root;
}

RectTransform& Canvas::rectTransform() const { return RectTransform::Of(sceneObject()); }

// Reads the order from the last layout without resolving a new one. The result is -1 without an
// event system and for canvases not drawn as roots, such as nested ones.
int Canvas::renderOrder() const {
    EventSystem* system = EventSystem::Find();
    if (system == nullptr) return -1;
    const auto& drawn = system->drawnCanvases();
    const auto it = std::find(drawn.begin(), drawn.end(), this);
    return it == drawn.end() ? -1 : static_cast<int>(it - drawn.begin());
}

// Does nothing if no event system exists yet.
void Canvas::ForceUpdateCanvases() {
    if (EventSystem* system = EventSystem::Find()) system->ResolveLayout();
}

void Canvas::OnEnable() {
    RectTransform::Of(sceneObject());
    EventSystem::Current().RegisterCanvas(*this);
}

void Canvas::OnDisable() {
    // Never attach an event system here: this runs while scenes (and the runtime) shut down.
    if (EventSystem* system = EventSystem::Find()) system->UnregisterCanvas(*this);
}

}  // namespace Engine
