#pragma once

#include <Brisendo.Advertising/AdDisableSaveData.h>
#include <Brisendo.Advertising/IAdDisabler.h>
#include <Brisendo.Saves/SaveableComponent.h>

#include <memory>

namespace Brisendo::Advertising {

// The ads-removed switch, saved under "Ads". It must exist before the save is applied (the
// advertising module's initializer makes it): one made later would write "not removed" over a
// purchase with every save. Main thread only.
class AdDisabler : public IAdDisabler, public Saves::SaveableComponent<AdDisableSaveData> {
public:
    AdsDisabledEvent& AdsDisabled() override { return adsDisabled_; }
    bool ShouldDisableAds() const override { return shouldDisableAds_; }
    // Turns the switch on, asks for a save and raises AdsDisabled.
    void RemoveAds() override;

    std::shared_ptr<AdDisableSaveData> Serialize() override;
    void Deserialize(const AdDisableSaveData& save, Saves::DateTime lastSaveTime) override;

private:
    bool shouldDisableAds_ = false;
    AdsDisabledEvent adsDisabled_;
};

}  // namespace Brisendo::Advertising
