#include <Brisendo.Advertising/AdInterfaces.h>
#include <Game.Proto.One/BannerLoader.h>
#include <Inject/InjectionBinder.h>

namespace Game::Proto::One {

void BannerLoader::InjectFrom(Inject::InjectionBinder& binder) {
    View::InjectFrom(binder);
    adProvider_ = binder.GetInstance<Brisendo::Advertising::IAdProvider>();
}

void BannerLoader::Start() { adProvider_->ShowBanner(); }

}  // namespace Game::Proto::One
