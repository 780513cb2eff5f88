#pragma once

#include <Engine/Object.h>

#include <cstddef>
#include <vector>

namespace Engine {

class Component;
class SceneObject;
class Runtime;
struct Time;

// Which clock a delay is counted on: game time follows the time scale (a paused game never gets
// there), real time does not.
enum class DelayIn { GameTime, RealTime };

// Objects and components to be destroyed once a delay has passed. The runtime steps it once per
// frame, right before the frame's destruction, so a target whose delay ran out goes with the rest
// of that frame. The frame that asked does not count towards the delay: it had already begun.
class DelayedDestruction {
public:
    // A delay of zero or less destroys at the end of this frame; a non-finite one is an
    // std::invalid_argument.
    void Add(SceneObject& object, double delaySeconds, DelayIn clock, int frame);
    void Add(Component& component, double delaySeconds, DelayIn clock, int frame);
    void Step(const Time& time, Runtime& runtime);
    std::size_t pendingCount() const { return entries_.size(); }

private:
    struct Entry {
        Ref<SceneObject> object;
        Ref<Component> component;
        double remaining;
        DelayIn clock;
        int askedInFrame;
    };
    std::vector<Entry> entries_;
};

}  // namespace Engine
