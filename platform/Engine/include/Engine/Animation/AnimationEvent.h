#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

// A timed event of an animation state: when the state's playback passes `time` (normalised: 0 is the
// start of a pass, 1 its end), the animator calls the operation named `functionName` on the
// components of its own object.
struct AnimationEvent {
    std::string functionName;
    float time = 0.f;
    float floatParameter = 0.f;
    int intParameter = 0;
    std::string stringParameter;
};

// Implemented by components that answer animation events. Returns whether the event was one of
// this component's operations. Every receiver on the animator's object is asked, enabled or not;
// an event nobody handles is logged as a warning.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(const AnimationEvent& animationEvent) = 0;
};

// A receiver that keeps a table of named operations; a component mixes it in and registers its
// operations once, usually in its constructor:
//
//   class TheGuy : public Engine::Behaviour, public Engine::AnimationEventHandlers {
//       TheGuy() { RegisterAnimationEvent("StartFalling", [this] { StartFalling(); }); }
//   };
class AnimationEventHandlers : public IAnimationEventReceiver {
public:
    using Handler = std::function<void(const AnimationEvent&)>;

    // The handler takes no argument or the event. A name registered again replaces its handler.
    template <class F>
    void RegisterAnimationEvent(std::string functionName, F handler) {
        if constexpr (std::is_invocable_v<F&, const AnimationEvent&>) {
            SetHandler(std::move(functionName), Handler(std::move(handler)));
        } else {
            static_assert(std::is_invocable_v<F&>, "an animation event handler takes nothing or the event");
            SetHandler(std::move(functionName), [h = std::move(handler)](const AnimationEvent&) mutable { h(); });
        }
    }
    void UnregisterAnimationEvent(std::string_view functionName);
    bool HasAnimationEvent(std::string_view functionName) const;

    bool OnAnimationEvent(const AnimationEvent& animationEvent) override;

private:
    void SetHandler(std::string functionName, Handler handler);
    // Shared, so that a call can keep its handler alive (it may unregister itself) without copying it.
    std::map<std::string, std::shared_ptr<const Handler>, std::less<>> handlers_;
};

}  // namespace Engine
