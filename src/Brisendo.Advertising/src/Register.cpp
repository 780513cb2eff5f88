#include <Brisendo.Advertising/InterstitialConfig.h>
#include <Brisendo.Advertising/Library.h>
#include <Brisendo.Configs/AutoConfigurable.h>

namespace Brisendo::Advertising {

void RegisterLibrary(Core::Registry& registry) {
    Core::LibraryRegistration library = registry.Library(JETFALL_LIBRARY_NAME);
    Configs::AutoConfigurable<InterstitialConfig>(library);
}

}  // namespace Brisendo::Advertising
