#pragma once

#include <Brisendo.Utils/ITime.h>

#include <memory>

namespace Brisendo::Utils {

// Static access to the clock, so that code can be run against a clock of its own (tests, tools).
// It reads the engine's clock unless another provider is set.
class Time {
public:
    static float deltaTime() { return Provider()->deltaTime(); }
    static double realtimeSinceStartup() { return Provider()->realtimeSinceStartup(); }
    static int frameCount() { return Provider()->frameCount(); }
    static float timeScale() { return Provider()->timeScale(); }
    static void SetTimeScale(float value) { Provider()->SetTimeScale(value); }
    static float time() { return Provider()->time(); }

    static std::shared_ptr<ITime> Provider();
    // Replaces the provider; null puts the engine's clock back.
    static void SetProvider(std::shared_ptr<ITime> provider);
};

}  // namespace Brisendo::Utils
