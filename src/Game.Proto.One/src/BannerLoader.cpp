#include <Brisendo.Advertising/AdInterfaces.h>
#include <Game.Proto.One/BannerLoader.h>
#include <Inject/InjectionBinder.h>

#include <stdexcept>

namespace Game::Proto::One {

void BannerLoader::InjectFrom(Inject::InjectionBinder& binder) {
    View::InjectFrom(binder);
    adProvider_ = binder.GetInstance<Brisendo::Advertising::IAdProvider>();
}

void BannerLoader::Start() {
    // A scene started without a context has no provider to ask.
    if (!adProvider_) throw std::logic_error("BannerLoader has no ad provider: the scene started without a context");
    adProvider_->ShowBanner();
}

}  // namespace Game::Proto::One
