#pragma once

#include <Brisendo.Advertising/AdInterfaces.h>
#include <Brisendo.Advertising/IAdDisabler.h>
#include <Brisendo.Core/ModuleContracts.h>

#include <memory>

namespace Brisendo::Advertising {

// The advertising module's start: being injected makes the ad switch exist (and enrol for saving)
// before the save is applied, and the advertiser once every module has bound its services;
// Prepare starts the advertiser.
class AdvertisingInitializer final : public Core::IModuleInitializer {
public:
    std::shared_ptr<IAdvertiser> Advertiser;
    std::shared_ptr<IAdDisabler> AdDisabler;

    void InjectFrom(Inject::InjectionBinder& binder) override {
        Advertiser = binder.GetInstance<IAdvertiser>();
        AdDisabler = binder.GetInstance<IAdDisabler>();
    }
    void Prepare() override { Advertiser->Initialize(); }
};

}  // namespace Brisendo::Advertising
