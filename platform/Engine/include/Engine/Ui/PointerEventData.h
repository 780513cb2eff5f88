#pragma once

#include <Engine/Math.h>

namespace Engine {

class SceneObject;

// What a pointer handler learns about the pointer. Positions are screen pixels with the origin at
// the bottom left (the space the pointer input reports). The objects stay valid for the call (scene
// objects are destroyed at the end of the frame at the earliest).
struct PointerEventData {
    Vector2 position{0.f};       // where the pointer is now
    Vector2 pressPosition{0.f};  // where it went down
    Vector2 delta{0.f};          // movement since the previous pointer event
    // The object that took the press: the nearest one, from the element hit upwards, with a press
    // handler, or else with a click handler. A click goes to it when the release lands on it too.
    SceneObject* pointerPress = nullptr;
    SceneObject* rawPointerPress = nullptr;        // the element the press hit
    SceneObject* pointerCurrentRaycast = nullptr;  // the element under the pointer now, if any
    bool dragging = false;
};

}  // namespace Engine
