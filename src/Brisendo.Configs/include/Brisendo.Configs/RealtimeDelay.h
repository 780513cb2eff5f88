#pragma once

#include <AsyncTools/Task.h>

namespace Brisendo::Configs {

// A task that completes once the engine's real time has advanced by `seconds` (checked at each
// frame; simulated in headless runs, so nothing sleeps). Call on the main thread, with a runtime.
AsyncTools::Task<void> RealtimeDelay(double seconds);

}  // namespace Brisendo::Configs
