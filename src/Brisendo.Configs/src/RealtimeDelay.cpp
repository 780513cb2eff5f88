/*
 * Turns the engine's realtime timer into a task that can be awaited.
 */
#include <Brisendo.Configs/RealtimeDelay.h>

#include <AsyncTools/TaskCompletionSource.h>
#include <Engine/Runtime.h>

namespace Brisendo::Configs {

AsyncTools::Task<void> RealtimeDelay(double seconds) {
    AsyncTools::TaskCompletionSource<void> elapsed;
    // Captured by copy, because the function returns before the callback runs.
    Engine::Runtime::Current().ScheduleRealtime(seconds, [elapsed]() mutable { elapsed.TrySetResult(); });
    return elapsed.GetTask();
}

}  // namespace Brisendo::Configs
