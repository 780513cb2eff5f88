#include <Brisendo.Advertising/AdDisableSaveData.h>
#include <Brisendo.Advertising/AdvertisingInstaller.h>
#include <Brisendo.Advertising/ApplovinMaxAdsInstaller.h>
#include <Brisendo.Advertising/FakeAds.h>
#include <Brisendo.Advertising/InterstitialConfig.h>
#include <Brisendo.Advertising/InterstitialSaveData.h>
#include <Brisendo.Advertising/Library.h>
#include <Brisendo.Configs/AutoConfigurable.h>
#include <Brisendo.Saves/SaveRecord.h>

namespace Brisendo::Advertising {

void RegisterLibrary(Core::Registry& registry) {
    Core::LibraryRegistration library = registry.Library(JETFALL_LIBRARY_NAME);
    library.Installer<AdvertisingInstaller>();
    // The provider module has a place of its own in the module order (after the game's module);
    // the program's list of libraries gives it that place.
    library.Installer<ApplovinMaxAdsInstaller>();
    library.Installer<FakeAdInstaller>();
    Configs::AutoConfigurable<InterstitialConfig>(library);
    Saves::SaveRecord<AdDisableSaveData>(library, "Ads");
    Saves::SaveRecord<InterstitialSaveData>(library, "Interstitial");
}

}  // namespace Brisendo::Advertising
