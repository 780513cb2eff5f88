#pragma once

// Brisendo.Advertising: rewarded and interstitial ads, and the pacing of interstitials.
//
// Entry points so far: InterstitialConfig ("interstitial"), the pacing tasks (InterstitialTask,
// InterstitialTaskData). Builds on: Brisendo.Core, Brisendo.Configs, Brisendo.Saves, Brisendo.Utils,
// AsyncTools, Serialization, Engine, Inject, Tween.
//
// RegisterLibrary registers the library's parts (its module, configuration classes, records...) in
// the program's registry; the program's list of libraries calls it in the module order.

#include <Brisendo.Core/Registry.h>

namespace Brisendo::Advertising {

void RegisterLibrary(Core::Registry& registry);

}  // namespace Brisendo::Advertising
