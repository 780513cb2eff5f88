/*
 * Hands CoreInstaller to the auto-install macro under the library name Brisendo.Core.
 */
#include <Brisendo.Core/AutoInstalledModules.h>
#include <Brisendo.Core/CoreInstaller.h>

namespace Brisendo::Core {
JETFALL_AUTO_INSTALLED_MODULE(CoreInstaller, "Brisendo.Core");
}
