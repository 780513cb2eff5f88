#pragma once

#include <Brisendo.Core/ModuleInstaller.h>

#include <memory>
#include <string>

namespace Brisendo::Advertising {

// The advertising module ("Core.Advertising"): the advertiser, its six signals, the time provider
// and the ads-removed switch. The ad provider comes from a provider module (ApplovinMaxAdsInstaller,
// or FakeAdInstaller in a debug build without it); without one the advertiser binds a provider that
// never has an ad (NeverAvailableAdProvider.h).
class AdvertisingInstaller : public Core::ModuleInstaller {
public:
    std::string Name() const override { return "Core.Advertising"; }
    std::shared_ptr<Core::IModuleInitializer> LogicInitializer() override;

protected:
    void ExecuteAfterBind() override;
};

}  // namespace Brisendo::Advertising
