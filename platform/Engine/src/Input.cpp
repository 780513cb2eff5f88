/*
 * Plays back queued pointer states one per BeginFrame, so a press and a release queued together
 * still show up in two successive frames.
 */
#include <Engine/Input.h>

namespace Engine {

void Input::QueuePointer(bool held, Vector2 position) { queue_.push_back(State{held, position}); }

void Input::BeginFrame() {
    pressedThisFrame_ = false;
    releasedThisFrame_ = false;
    if (queue_.empty()) return;
    const State next = queue_.front();
    queue_.pop_front();
    position_ = next.position;
    pressedThisFrame_ = next.held && !held_;
    releasedThisFrame_ = !next.held && held_;
    held_ = next.held;
}

}  // namespace Engine
