/*
 * Enters the hub's and the four platforms' installers in the program's registry, and separately
 * gives the platform ones their place in the module order.
 */
#include <Brisendo.Analytics/AnalyticsInstaller.h>
#include <Brisendo.Analytics/Library.h>
#include <Brisendo.Analytics/PlatformInstallers.h>

namespace Brisendo::Analytics {

void RegisterLibrary(Core::Registry& registry) {
    Core::LibraryRegistration library = registry.Library(JETFALL_LIBRARY_NAME);
    library.Installer<AnalyticsInstaller>();
    library.Installer<YandexMetricaAnalyticsInstaller>();
    library.Installer<AnalyticsAppsFlyerPlatformInstaller>();
    library.Installer<AnalyticsFacebookPlatformInstaller>();
    library.Installer<AnalyticsFirebasePlatformInstaller>();
}

void PlacePlatformInstallers(Core::Registry& registry) {
    // These texts repeat the class names registered above. The compiler does not compare them, so
    // renaming an installer means changing its text here as well.
    for (const char* installer :
         {"YandexMetricaAnalyticsInstaller", "AnalyticsAppsFlyerPlatformInstaller",
          "AnalyticsFacebookPlatformInstaller", "AnalyticsFirebasePlatformInstaller"}) {
        registry.PlaceInstaller(JETFALL_LIBRARY_NAME, installer);
    }
}

}  // namespace Brisendo::Analytics
