/*
 * Gives UI tests a small running engine: it fixes the screen size, builds canvases, rectangles and
 * buttons as scene objects, and feeds pointer input. Elements hang below a canvas made first, and
 * input is queued and then consumed by running a frame, so a gesture takes effect before its
 * helper returns. Click counts live in the scene object and are updated by the buttons' listeners.
 */
#pragma once

#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/Canvas.h>
#include <Engine/Ui/Image.h>
#include <Engine/Ui/RectTransform.h>

#include <map>
#include <string>

namespace UiTest {

using Engine::Vector2;

// A runtime with a 1000 x 2000 screen and helpers that build UI in its persistent scene and tap it.
class UiScene {
public:
    UiScene() { runtime.screen().SetSize(1000, 2000); }

    Engine::Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0, float scale = 1.f) {
        auto& object = runtime.scenes().persistentScene().CreateObject(name);
        auto& canvas = object.AddComponent<Engine::Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        canvas.SetScaleFactor(scale);
        return canvas;
    }

    // A child rectangle of fixed size, anchored and pivoted at the parent's centre unless told.
    static Engine::SceneObject& MakeRect(Engine::SceneObject& parent, const std::string& name,
                                         Vector2 position, Vector2 size, Vector2 anchor = Vector2(0.5f),
                                         Vector2 pivot = Vector2(0.5f)) {
        auto& object = parent.CreateChild(name);
        auto& rect = Engine::RectTransform::Of(object);
        // Both anchors are the same point, so there is no span to add and the size delta is the
        // size itself.
        rect.SetAnchors(anchor, anchor);
        rect.SetPivot(pivot);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return object;
    }

    static Engine::SceneObject& MakeStretched(Engine::SceneObject& parent, const std::string& name) {
        auto& object = parent.CreateChild(name);
        auto& rect = Engine::RectTransform::Of(object);
        rect.SetAnchors(Vector2(0.f), Vector2(1.f));
        // With the anchors at the parent's opposite corners, a zero size delta makes the rectangle
        // exactly as large as the parent.
        rect.SetSizeDelta(Vector2(0.f));
        return object;
    }

    // Holds references only, so it must not be used after the UiScene that made it is gone.
    struct ButtonParts {
        Engine::SceneObject& object;
        Engine::Button& button;
        int& clicks;
    };

    // A button (image plus button) whose clicks are counted.
    ButtonParts MakeButton(Engine::SceneObject& parent, const std::string& name, Vector2 position,
                           Vector2 size = Vector2(200.f, 100.f)) {
        auto& object = MakeRect(parent, name, position, size);
        object.AddComponent<Engine::Image>();
        auto& button = object.AddComponent<Engine::Button>();
        // References into a std::map stay valid while other entries are added, so the listener can
        // keep this one. Buttons of the same name share one count.
        int& count = counters_[name];
        button.onClick.AddListener([&count] { ++count; });
        return ButtonParts{object, button, count};
    }

    void Frame() { runtime.RunFrame(1.f / 60); }

    void Press(Vector2 at) {
        runtime.input().QueuePointer(true, at);
        Frame();
    }
    // Queues the same input as Press. It is a drag only because the pointer is already down from
    // an earlier call.
    void Move(Vector2 to) {
        runtime.input().QueuePointer(true, to);
        Frame();
    }
    void Release(Vector2 at) {
        runtime.input().QueuePointer(false, at);
        Frame();
    }
    // Press and release each get their own frame, so the button sees the pointer go down before it
    // comes up.
    void Tap(Vector2 at) {
        Press(at);
        Release(at);
    }

    // The centre of the screen, where a canvas's centre-anchored children sit.
    static constexpr float cx = 500.f;
    // Half of the size set in the constructor. It does not follow a later change of the screen
    // size.
    static constexpr float cy = 1000.f;

    Engine::Runtime runtime;

private:
    std::map<std::string, int> counters_;
};

}  // namespace UiTest
