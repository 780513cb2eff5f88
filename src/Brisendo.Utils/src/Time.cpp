/*
 * Implements the engine-backed clock and the slot that holds the current provider. A Time call
 * copies the shared pointer under the mutex and reads the clock after the lock is released, so a
 * provider swapped out meanwhile lives until that call ends.
 */
#include <Brisendo.Utils/Time.h>
#include <Engine/Runtime.h>

#include <mutex>

namespace Brisendo::Utils {
namespace {

struct ProviderSlot {
    std::mutex mutex;
    std::shared_ptr<ITime> provider = std::make_shared<EngineTime>();
};

ProviderSlot& Slot() {
    static ProviderSlot slot;
    return slot;
}

// Looked up on each call, so the values come from whichever runtime is current then.
Engine::Time& Clock() { return Engine::Runtime::Current().time(); }

}  // namespace

float EngineTime::deltaTime() const { return Clock().deltaTime; }
double EngineTime::realtimeSinceStartup() const { return Clock().realtimeSinceStartup; }
int EngineTime::frameCount() const { return Clock().frameCount; }
float EngineTime::timeScale() const { return Clock().timeScale; }
void EngineTime::SetTimeScale(float value) { Clock().timeScale = value; }
float EngineTime::time() const { return Clock().time; }

std::shared_ptr<ITime> Time::Provider() {
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    return slot.provider;
}

void Time::SetProvider(std::shared_ptr<ITime> provider) {
    if (!provider) provider = std::make_shared<EngineTime>();
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    slot.provider = std::move(provider);
}

}  // namespace Brisendo::Utils
