#include <Brisendo.Advertising/AdDisabler.h>

namespace Brisendo::Advertising {

void AdDisabler::RemoveAds() {
    const bool changed = !shouldDisableAds_;
    shouldDisableAds_ = true;
    // A purchase is saved at once: left to the next unrelated save, it would be lost with a kill.
    if (changed) ScheduleSave();
    adsDisabled_.Dispatch();
}

std::shared_ptr<AdDisableSaveData> AdDisabler::Serialize() {
    auto save = std::make_shared<AdDisableSaveData>();
    save->ShouldDisable = shouldDisableAds_;
    return save;
}

void AdDisabler::Deserialize(const AdDisableSaveData& save, Saves::DateTime) {
    shouldDisableAds_ = save.ShouldDisable;
}

}  // namespace Brisendo::Advertising
