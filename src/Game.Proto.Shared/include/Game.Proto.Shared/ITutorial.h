#pragma once

#include <Engine/Object.h>

namespace Game::Proto::Shared {

class TutorialTriggerView;

// Whether tutorial steps of the current scene are still to come or being shown. Read during a run,
// once the run start has listed the scene's steps.
class ITutorial {
public:
    virtual ~ITutorial() = default;
    // Some step of the current scene is not completed on this device.
    virtual bool IsAnyTutorialAvailable() const = 0;
    // Some step is being shown.
    virtual bool IsAnyTutorialPlaying() const = 0;
    // The first step, in id order, that is not completed; empty when there is none.
    virtual Engine::Ref<TutorialTriggerView> NextTutorial() const = 0;
};

}  // namespace Game::Proto::Shared
