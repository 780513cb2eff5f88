/*
 * Keeps one handler per operation name and runs the one an event asks for.
 */
#include <Engine/Animation/AnimationEvent.h>

namespace Engine {

void AnimationEventHandlers::SetHandler(std::string functionName, Handler handler) {
    // A handler set under a name already in use replaces the former one.
    handlers_[std::move(functionName)] = std::make_shared<const Handler>(std::move(handler));
}

void AnimationEventHandlers::UnregisterAnimationEvent(std::string_view functionName) {
    auto it = handlers_.find(functionName);
    if (it != handlers_.end()) handlers_.erase(it);
}

bool AnimationEventHandlers::HasAnimationEvent(std::string_view functionName) const {
    return handlers_.find(functionName) != handlers_.end();
}

// The result tells whether a handler was found, not how it fared, so a caller can report an event
// nobody answers.
bool AnimationEventHandlers::OnAnimationEvent(const AnimationEvent& animationEvent) {
    auto it = handlers_.find(animationEvent.functionName);
    if (it == handlers_.end()) return false;
    // Held: the handler may unregister itself.
    const std::shared_ptr<const Handler> handler = it->second;
    (*handler)(animationEvent);
    return true;
}

}  // namespace Engine
