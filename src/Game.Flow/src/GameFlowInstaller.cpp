#include <Brisendo.Configs/ApplyFetchedConfigsCommand.h>
#include <Brisendo.Configs/InitConfigsFetchingCommand.h>
#include <Brisendo.Core/StartApp.h>
#include <Brisendo.Core/StartModulesCommand.h>
#include <Brisendo.Saves/StartProcessingSavesCommand.h>
#include <Brisendo.Saves/TryUnblockSavesCommand.h>
#include <Brisendo.Saves/WaitAndApplySaveCommand.h>
#include <Game.Flow/FlowCommands.h>
#include <Game.Flow/GameFlowInstaller.h>
#include <Game.Flow/GameStartedAwaiter.h>
#include <Game.Flow/RestartGate.h>
#include <Game.Flow/Signals.h>
#include <Game.Flow/Splash.h>

namespace Game::Flow {

void GameFlowInstaller::ExecuteAfterBind() {
    InjectionBinder->Bind<ISplash>().To<Splash>().ToSingleton();
    InjectionBinder->Bind<GameStartedAwaiter>().ToSingleton();
    InjectionBinder->Bind<GameStarted>().ToSingleton();
    // Made now, so that it hears the first GameStarted even if nothing asks for it before then.
    InjectionBinder->GetInstance<GameStartedAwaiter>();

    // From the splash to the playable gameplay scene; each step waits for the one before.
    CommandBinder->Bind<Brisendo::Core::StartApp>()
        .To<IOSLowDevicesQualityFixCommand>()
        .To<InitSplashCommand>()
        .To<Brisendo::Configs::InitConfigsFetchingCommand>()
        .To<Brisendo::Saves::StartProcessingSavesCommand>()
        .To<Brisendo::Configs::ApplyFetchedConfigsCommand>()
        .To<Brisendo::Core::StartModulesCommand>()
        .To<ChooseProtoAssembly>()
        .To<Brisendo::Saves::WaitAndApplySaveCommand>()
        .To<Brisendo::Saves::TryUnblockSavesCommand>()
        .To<SwitchToGameCommand>()
        .To<RemoveSplashCommand>()
        .InSequence();

    // Not in sequence: all four start in the same dispatch, and the unloading of the old gameplay
    // scene overlaps the loading of the new one. One restart at a time: the switch ends it.
    InjectionBinder->Bind<RestartGate>().ToSingleton();
    auto restarts = InjectionBinder->GetInstance<RestartGate>();
    CommandBinder->Bind<RestartGame>()
        .To<ShowSplashCommand>()
        .To<UnloadGameSceneCommand>()
        .To<SwitchToGameCommand>()
        .To<RemoveSplashCommand>()
        .When([restarts] { return restarts->TryBegin(); });

    // The gameplay scene's checker announces this one whether or not a module listens to it yet.
    if (InjectionBinder->GetBinding<GameSceneLoaded>() == nullptr) InjectionBinder->Bind<GameSceneLoaded>().ToSingleton();
}

}  // namespace Game::Flow
