#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Math.h>
#include <Engine/Object.h>
#include <Engine/Ui/PointerEventData.h>

#include <array>
#include <cstdint>
#include <vector>

namespace Engine {

class Canvas;
class Graphic;
class SceneObject;

// One graphic as the screen canvases show it this frame, in drawing order (back to front).
struct UiGraphicEntry {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;          // the screen canvas that draws it
    Rect rect;                         // the graphic's rectangle in its own space
    Matrix4 localToWorld{1.f};         // its own space to screen pixels
    std::array<Vector3, 4> corners{};  // bottom left, top left, top right, bottom right
    Rect screenRect;                   // screen-aligned bounds of the corners
    float groupAlpha = 1.f;            // opacity of the canvas groups above (times the colour's alpha)
    bool interactable = true;          // the canvas groups above let controls take input
    bool blocksRaycasts = true;        // the canvas groups above let it catch the pointer
};

// Routes the pointer to the UI. There is one per engine runtime, kept on a hidden object of the
// persistent scene; it is attached when the first canvas is enabled (or on first use) and goes with
// the runtime. Every frame, in the update phase, it resolves the layout of the screen canvases and
// then turns the pointer input into events:
// - press: the topmost graphic under the pointer that catches it is hit; the nearest object from it
//   upwards with a press handler gets OnPointerDown and becomes the pressed object (without one,
//   the nearest with a click handler is the pressed object);
// - moves while held: the drag handler found from the element hit at the press gets OnDrag;
// - release: the pressed object gets OnPointerUp; if the nearest click handler from the element
//   under the pointer now is the pressed object, its click handlers get OnPointerClick.
// An exception thrown by a handler is logged and does not stop the routing.
class EventSystem final : public Behaviour {
public:
    static EventSystem& Current();
    static EventSystem* Find();  // without attaching one

    // One frame of pointer routing (what Update does).
    void Process();

    // Whether the pointer (now) is over a graphic that catches it, so that gameplay can ignore taps
    // meant for the UI.
    bool IsPointerOverUi();
    // The topmost graphic that catches the pointer at the screen point, or none.
    Graphic* Raycast(Vector2 screenPoint);

    // Every graphic that the screen canvases show, back to front, with its layout resolved now. The
    // list is built again only once something it was built from has changed (a pose, a rectangle,
    // a group, an object or behaviour switched, a child or component added or removed, a canvas, the
    // screen size); it is valid until the hierarchy changes.
    const std::vector<UiGraphicEntry>& ResolveLayout();
    // The screen canvases that are drawn, back to front (as of the last layout).
    const std::vector<Canvas*>& drawnCanvases() const { return drawn_; }

    SceneObject* pressedObject() const { return pointerPress_.Get(); }

    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);

    void Update() override { Process(); }

private:
    void Press(Vector2 position);
    void Drag(Vector2 position);
    void Release(Vector2 position);
    Graphic* HitInResolved(Vector2 screenPoint) const;

    struct CanvasEntry {
        Ref<Canvas> canvas;
        std::uint64_t sequence;
    };
    std::vector<CanvasEntry> canvases_;  // in enabling order
    std::uint64_t nextSequence_ = 1;
    std::vector<Canvas*> drawn_;
    std::vector<UiGraphicEntry> entries_;
    std::uint64_t builtAt_ = 0;  // SceneObject::layoutChanges when entries_ was built (0: never)
    Vector2 builtFor_{0.f};      // the screen size it was built for

    bool pressing_ = false;
    Vector2 pressPosition_{0.f};
    Vector2 lastPosition_{0.f};
    Ref<SceneObject> pointerPress_;
    Ref<SceneObject> rawPointerPress_;
    Ref<SceneObject> pointerDrag_;
};

// Whether the pointer is over the UI; false while no UI exists.
bool IsPointerOverUi();

}  // namespace Engine
