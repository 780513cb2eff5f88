#pragma once

#include <Inject/View.h>

#include <memory>

namespace Brisendo::Advertising {
class IAdProvider;
}

namespace Game::Proto::One {

// Asks for the banner when the gameplay scene starts. It goes to the ad provider directly: the
// advertiser, which knows whether ads were removed, hides the banner again within a second.
class BannerLoader final : public Inject::View {
public:
    // Injected: IAdProvider.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Start() override;

private:
    std::shared_ptr<Brisendo::Advertising::IAdProvider> adProvider_;
};

}  // namespace Game::Proto::One
