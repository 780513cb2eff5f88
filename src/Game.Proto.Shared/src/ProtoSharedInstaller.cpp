#include <Game.Proto.Shared/BalanceMath.h>
#include <Game.Proto.Shared/ConstProvider.h>
#include <Game.Proto.Shared/FloorHardnessProvider.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/JetpackBooster.h>
#include <Game.Proto.Shared/ProtoSharedInstaller.h>
#include <Game.Proto.Shared/RewardsProvider.h>
#include <Game.Proto.Shared/UpgradeCostProvider.h>

namespace Game::Proto::Shared {

void ProtoSharedInstaller::Initializer::InjectFrom(Inject::InjectionBinder& binder) {
    PlayerStats = binder.GetInstance<Shared::PlayerStats>();
}

void ProtoSharedInstaller::ExecuteAfterBind() {
    auto& binder = *InjectionBinder;
    binder.Bind<PlayerStats>().ToSingleton();
    binder.Bind<StatsUpgraded>().ToSingleton();
    binder.Bind<EarningsCollected>().ToSingleton();
    binder.Bind<StartingUsingBooster>().ToSingleton();
    binder.Bind<CharacterJumped>().ToSingleton();
    binder.Bind<TutorialStepCompleted>().ToSingleton();
    binder.Bind<DamageDealt>().ToSingleton();
    binder.Bind<IUpgradesCostProvider>().To<UpgradeCostProvider>().ToSingleton();
    binder.Bind<IRewardProvider>().To<RewardsProvider>().ToSingleton();
    binder.Bind<JetpackBooster>().ToSingleton();
    binder.Bind<GotPerfectionScore>().ToSingleton();
    binder.Bind<FloorDestroyed>().ToSingleton();
    binder.Bind<IConstProvider>().To<ConstProvider>().ToSingleton();
    binder.Bind<IFloorHardnessProvider>().To<FloorHardnessProvider>().ToSingleton();
    binder.Bind<IGameBalance>().To<BalanceMath>().ToSingleton();
    binder.Bind<SessionTemporaryData>().ToSingleton();
    binder.Bind<StartGame>().ToSingleton();
    binder.Bind<CompleteGame>().ToSingleton();
}

}  // namespace Game::Proto::Shared
