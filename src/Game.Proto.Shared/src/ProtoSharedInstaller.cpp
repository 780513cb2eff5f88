/*
 * Wires the shared gameplay services into the injection binder and ties the run's signals to the
 * commands that react to them. ExecuteAfterBind makes the bindings, mostly single instances, so
 * that signal senders and listeners meet on the same object. The nested Initializer then requests
 * a few of these services in a fixed order, and its Prepare hands over to the sounds.
 */
#include <Brisendo.Sounds/SoundSettings.h>
#include <Brisendo.Sounds/Sounds.h>
#include <Brisendo.Sounds/Vibrations.h>
#include <Game.Flow/Signals.h>
#include <Game.Proto.Shared/AdUpgradersProvider.h>
#include <Game.Proto.Shared/BalanceMath.h>
#include <Game.Proto.Shared/ConstProvider.h>
#include <Game.Proto.Shared/FloorHardnessProvider.h>
#include <Game.Proto.Shared/FloorProvider.h>
#include <Game.Proto.Shared/GameStatistics.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/JetpackBooster.h>
#include <Game.Proto.Shared/PlayerUpgrader.h>
#include <Game.Proto.Shared/ProtoSharedInstaller.h>
#include <Game.Proto.Shared/RewardsProvider.h>
#include <Game.Proto.Shared/RunWindowCommands.h>
#include <Game.Proto.Shared/Tutorial.h>
#include <Game.Proto.Shared/UpgradeCostProvider.h>

namespace Game::Proto::Shared {

void ProtoSharedInstaller::Initializer::InjectFrom(Inject::InjectionBinder& binder) {
    // The statistics collector comes first: it must count a run before any other reader of the run
    // count hears StartGame.
    StatisticsCollector = binder.GetInstance<IGameStatisticsCollector>();
    Tutorial = binder.GetInstance<ITutorial>();
    // Inside this struct the member GameSounds hides the type of the same name, hence the Shared::
    // qualifier; PlayerStats below needs it for the same reason.
    GameSounds = binder.GetInstance<Shared::GameSounds>();
    FloorProvider = binder.GetInstance<IFloorProvider>();
    PlayerStats = binder.GetInstance<Shared::PlayerStats>();
}

// Needs InjectFrom to have run, since that is where GameSounds is filled.
void ProtoSharedInstaller::Initializer::Prepare() { GameSounds->Prepare(); }

void ProtoSharedInstaller::ExecuteAfterBind() {
    auto& binder = *InjectionBinder;
    // Has to be one shared object: PlayerUpgrader raises levels in it, while the start and results
    // windows read the best floor and the attempt count from it.
    binder.Bind<PlayerStats>().ToSingleton();
    binder.Bind<PlayerUpgrader>().ToSingleton();
    binder.Bind<AdUpgradersProvider>().ToSingleton();
    // Signals must be single instances too: a listener subscribed to a second copy would not hear
    // what is dispatched on the first.
    binder.Bind<StatsUpgraded>().ToSingleton();
    binder.Bind<EarningsCollected>().ToSingleton();
    binder.Bind<StartingUsingBooster>().ToSingleton();
    binder.Bind<CharacterJumped>().ToSingleton();
    binder.Bind<TutorialStepCompleted>().ToSingleton();
    binder.Bind<DamageDealt>().ToSingleton();
    // PlayerUpgrader asks for the interface, so another price source can be bound here without
    // touching it.
    binder.Bind<IUpgradesCostProvider>().To<UpgradeCostProvider>().ToSingleton();
    binder.Bind<IRewardProvider>().To<RewardsProvider>().ToSingleton();
    binder.Bind<JetpackBooster>().ToSingleton();
    binder.Bind<GotPerfectionScore>().ToSingleton();
    binder.Bind<FloorDestroyed>().ToSingleton();
    binder.Bind<IConstProvider>().To<ConstProvider>().ToSingleton();
    binder.Bind<IFloorHardnessProvider>().To<FloorHardnessProvider>().ToSingleton();
    binder.Bind<IGameBalance>().To<BalanceMath>().ToSingleton();
    binder.Bind<IGameStatisticsCollector>().To<GameStatisticsCollector>().ToSingleton();
    binder.Bind<Brisendo::Sounds::ISounds>().To<Brisendo::Sounds::Sounds>().ToSingleton();
    binder.Bind<Brisendo::Sounds::IVibrations>().To<Brisendo::Sounds::Vibrations>().ToSingleton();
    binder.Bind<GameSounds>().ToSingleton();
    binder.Bind<Brisendo::Sounds::SoundSettings>().ToSingleton();
    binder.Bind<SessionTemporaryData>().ToSingleton();
    binder.Bind<ITutorial>().To<Shared::Tutorial>().ToSingleton();
    binder.Bind<IFloorProvider>().To<Shared::FloorProvider>().ToSingleton();
    // Binding the run signals to commands also makes them single instances.
    CommandBinder->Bind<StartGame>().To<ShowInGameWindowCommand>();
    CommandBinder->Bind<CompleteGame>().To<ShowResultsWindowCommand>();
    // The order matters: the fader is dealt with first, then the hint is hidden. A scene without a
    // fader only logs a warning in the first command, which then returns normally.
    CommandBinder->Bind<Game::Flow::GameSceneLoaded>().To<RemoveFaderCommand>().To<HideLabelCommand>().InSequence();
}

}  // namespace Game::Proto::Shared
