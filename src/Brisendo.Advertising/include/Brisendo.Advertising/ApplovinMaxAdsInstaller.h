#pragma once

#include <Brisendo.Core/ModuleInstaller.h>

#include <string>

namespace Brisendo::Advertising {

// The module "Brisendo.Advertisement.ApplovinMax": IAdProvider is an ApplovinMaxAdProvider (a new
// one per injection; the advertiser, its one user, is a single instance). The SDK it drives is the
// context's Sdk::IAdMediationSdk; without one bound, the house-ad SDK of this build serves.
class ApplovinMaxAdsInstaller : public Core::ModuleInstaller {
public:
    std::string Name() const override { return "Brisendo.Advertisement.ApplovinMax"; }

protected:
    void ExecuteAfterBind() override;
};

}  // namespace Brisendo::Advertising
