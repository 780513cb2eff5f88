#pragma once

#include <Engine/Math.h>

#include <deque>

namespace Engine {

// Pointer input (mouse, touch, or a key mapped to a tap). The host queues pointer states; each
// frame's input stage takes at most one, so a press and a release queued together span two frames.
class Input {
public:
    void QueuePointer(bool held, Vector2 position);
    void SetPointerPosition(Vector2 position) { position_ = position; }

    bool GetPointerDown() const { return pressedThisFrame_; }
    bool GetPointer() const { return held_; }
    bool GetPointerUp() const { return releasedThisFrame_; }
    Vector2 pointerPosition() const { return position_; }

    void BeginFrame();  // input stage of the frame

private:
    struct State {
        bool held;
        Vector2 position;
    };
    std::deque<State> queue_;
    bool held_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    Vector2 position_{0.f};
};

}  // namespace Engine
