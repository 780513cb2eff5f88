#pragma once

// Brisendo.Analytics: one hub that fans the game's analytics events out to the connected analytics
// services, and the four adapters that put them in each service's shape.
//
// Entry points: IAnalytics (TrackGameEvent, TrackBusinessEvent, TrackGameEventWithTag) and
// IAnalyticsPlatformRegistry, both served by Analytics (AnalyticsInstaller, the module
// "Brisendo.Analytics"); EventParameters and SpendingInfo; AnalyticEventsRouter, the base of the
// game's event routers; the adapters YandexMetricaAnalyticsPlatform, AppsFlyerPlatform,
// FacebookAnalyticsPlatform and FirebaseAnalyticsPlatform, each with the installer of its own module;
// AppsFlyerSettings ("Settings/AppsFlyerSettings"); the FacebookIdReceived signal. Builds on:
// Brisendo.Core, Brisendo.Utils (the test-lab detector), Brisendo.Currencies (Amount), Sdk (the
// services' SDK stand-ins), Serialization, Engine, Inject.
//
// RegisterLibrary registers the library's modules in the program's registry; the program's list of
// libraries calls it at the hub module's place and places the platform modules on lines of their own.

#include <Brisendo.Core/Registry.h>

namespace Brisendo::Analytics {

void RegisterLibrary(Core::Registry& registry);

// Gives the four platform modules, which follow the game's modules in the module order, their places:
// the program's list calls it where they belong.
void PlacePlatformInstallers(Core::Registry& registry);

}  // namespace Brisendo::Analytics
