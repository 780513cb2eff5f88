#include <Brisendo.Advertising/AdDisableSaveData.h>
#include <Brisendo.Advertising/AdvertisingInstaller.h>
#include <Brisendo.Advertising/InterstitialConfig.h>
#include <Brisendo.Advertising/Library.h>
#include <Brisendo.Configs/AutoConfigurable.h>
#include <Brisendo.Saves/SaveRecord.h>

namespace Brisendo::Advertising {

void RegisterLibrary(Core::Registry& registry) {
    Core::LibraryRegistration library = registry.Library(JETFALL_LIBRARY_NAME);
    library.Installer<AdvertisingInstaller>();
    Configs::AutoConfigurable<InterstitialConfig>(library);
    Saves::SaveRecord<AdDisableSaveData>(library, "Ads");
}

}  // namespace Brisendo::Advertising
