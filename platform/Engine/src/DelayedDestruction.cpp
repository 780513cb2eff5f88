/*
 * Holds objects and components whose destruction was asked for with a delay, and destroys them
 * once their time has run out. The Runtime::Destroy overloads at the end fill the list with the
 * current frame number, and Step counts each entry down by the clock it was given.
 */
#include <Engine/DelayedDestruction.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>

#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {

// Also catches a NaN passed to the delayed Destroy, since NaN <= 0 is false and the call goes on
// to Add.
void CheckDelay(double delaySeconds) {
    if (!std::isfinite(delaySeconds))
        throw std::invalid_argument("A destruction delay must be a finite number of seconds");
}

}  // namespace

void DelayedDestruction::Add(SceneObject& object, double delaySeconds, DelayIn clock, int frame) {
    CheckDelay(delaySeconds);
    // Just one of the two references is set; Step tells by it which Destroy to call.
    entries_.push_back(Entry{Ref<SceneObject>(object), Ref<Component>(), delaySeconds, clock, frame});
}

void DelayedDestruction::Add(Component& component, double delaySeconds, DelayIn clock, int frame) {
    CheckDelay(delaySeconds);
    entries_.push_back(Entry{Ref<SceneObject>(), Ref<Component>(component), delaySeconds, clock, frame});
}

void DelayedDestruction::Step(const Time& time, Runtime& runtime) {
    // Compacted in place, keeping the order: nothing is allocated on a frame that destroys nothing.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.object && !e.component) continue;  // already gone another way
        // The frame of the request does not count: a delay of 0.5 asked for in frame 10 is still
        // 0.5 after that frame's Step, and 0.3 after a frame 11 lasting 0.2.
        if (e.askedInFrame < time.frameCount)
            e.remaining -= e.clock == DelayIn::GameTime ? time.deltaTime : time.unscaledDeltaTime;
        if (e.remaining <= 0.0) {
            if (e.object) {
                runtime.Destroy(*e.object);
            } else {
                runtime.Destroy(*e.component);
            }
            continue;
        }
        if (kept != i) entries_[kept] = std::move(e);
        ++kept;
    }
    entries_.resize(kept);
}

// The delayed forms of the runtime's Destroy live beside the list they feed.
void Runtime::Destroy(SceneObject& object, double delaySeconds, DelayIn clock) {
    if (delaySeconds <= 0.0) return Destroy(object);
    delayedDestruction_.Add(object, delaySeconds, clock, time_.frameCount);
}

void Runtime::Destroy(Component& component, double delaySeconds, DelayIn clock) {
    if (delaySeconds <= 0.0) return Destroy(component);
    delayedDestruction_.Add(component, delaySeconds, clock, time_.frameCount);
}

}  // namespace Engine
