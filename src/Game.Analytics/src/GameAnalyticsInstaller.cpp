/*
 * Binds the two analytics routers as singletons and supplies the initializer that requests them.
 * ExecuteAfterBind only records the bindings; the routers come into being when the initializer is
 * injected, so the bindings must be in place by then.
 */
#include <Game.Analytics/AdsAnalyticsEventRouter.h>
#include <Game.Analytics/GameAnalyticsEventRouter.h>
#include <Game.Analytics/GameAnalyticsInstaller.h>
#include <Inject/InjectionBinder.h>

namespace Game::Analytics {
namespace {

// Receiving the routers is what makes them: each subscribes once it is injected.
class GameAnalyticsInitializer final : public Brisendo::Core::IModuleInitializer {
public:
    void InjectFrom(Inject::InjectionBinder& binder) override {
        GameRouter = binder.GetInstance<Brisendo::Analytics::AnalyticEventsRouter>();
        AdsRouter = binder.GetInstance<AdsAnalyticsEventRouter>();
    }
    void Prepare() override {}

    // Shared ownership keeps both routers alive for at least as long as the initializer.
    std::shared_ptr<Brisendo::Analytics::AnalyticEventsRouter> GameRouter;
    std::shared_ptr<AdsAnalyticsEventRouter> AdsRouter;
};

}  // namespace

std::shared_ptr<Brisendo::Core::IModuleInitializer> GameAnalyticsInstaller::LogicInitializer() {
    return std::make_shared<GameAnalyticsInitializer>();
}

void GameAnalyticsInstaller::ExecuteAfterBind() {
    // Bound under the base type, so a request for AnalyticEventsRouter yields the game's router.
    InjectionBinder->Bind<Brisendo::Analytics::AnalyticEventsRouter>().To<GameAnalyticsEventRouter>().ToSingleton();
    InjectionBinder->Bind<AdsAnalyticsEventRouter>().ToSingleton();
}

}  // namespace Game::Analytics
