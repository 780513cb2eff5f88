/*
 * Commands that open the windows of a run and uncover a freshly loaded scene. Each takes what it
 * needs in InjectFrom and does its work in Execute. The results command gathers its numbers at
 * once but opens the window after a delay, so the delayed step owns everything it uses. The scene
 * commands cope with a missing fader or hint.
 */
#include <Engine/Guard.h>
#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Game.Proto.Shared/InGameWindow.h>
#include <Game.Proto.Shared/LevelFader.h>
#include <Game.Proto.Shared/ResultsWindow.h>
#include <Game.Proto.Shared/RunWindowCommands.h>
#include <Game.Proto.Shared/TapToBoost.h>
#include <Inject/InjectionBinder.h>
#include <Tween/Tween.h>

namespace Game::Proto::Shared {

using Brisendo::Ui::UiRootType;

void ShowInGameWindowCommand::InjectFrom(Inject::InjectionBinder& binder) {
    uiBuilder_ = binder.GetInstance<Brisendo::Ui::UiBuilder>();
}

void ShowInGameWindowCommand::Execute() { uiBuilder_->CreateWindow<InGameWindow>(UiRootType::Local, nullptr, false); }

void ShowResultsWindowCommand::InjectFrom(Inject::InjectionBinder& binder) {
    statistics_ = binder.GetInstance<IGameStatisticsCollector>();
    playerStats_ = binder.GetInstance<PlayerStats>();
    uiBuilder_ = binder.GetInstance<Brisendo::Ui::UiBuilder>();
}

void ShowResultsWindowCommand::Execute() {
    // Read now and not when the window opens, so whatever happens to the statistics during the
    // delay cannot change what is shown.
    const GameResults results = statistics_->GetGameStatistics();
    auto options = std::make_shared<ResultWindowOptions>();
    options->floorsDestroyed = results.floorsDestroyed;
    options->damageDealt = results.damageDealt;
    options->multiplier = results.multiplier;
    options->isNewBest = playerStats_->TrySetNewBestFloor(results.floorsDestroyed);
    // The builder is the application's: it outlives this command.
    std::shared_ptr<Brisendo::Ui::UiBuilder> builder = uiBuilder_;
    Tween::DelayedCall(
        kDelaySeconds,
        [builder, options] {
            // This runs from the tween's callback, long after Execute has returned, so a failure
            // to create the window is contained here.
            Engine::Guarded("ShowResultsWindowCommand", "CreateWindow", [&] {
                builder->CreateWindow<ResultsWindow>(UiRootType::Local, options, false);
            });
        },
        true);
}

// A scene without a fader has nothing to uncover.
void RemoveFaderCommand::InjectFrom(Inject::InjectionBinder& binder) { fader_ = binder.TryGetInstance<LevelFader>(); }

void RemoveFaderCommand::Execute() {
    // Moved out so that the command does not keep the scene's fader alive after Execute; another
    // run needs a new injection first.
    std::shared_ptr<LevelFader> fader = std::move(fader_);
    if (!fader) {
        Engine::Log::Warning("RemoveFaderCommand: the scene has no LevelFader");
        return;
    }
    // The screen is covered in full first, so the fade-out starts from a known state whatever the
    // fader showed before.
    fader->QuickShow();
    fader->FadeOut();
}

void HideLabelCommand::Execute() {
    // A scene without the hint is fine: there is nothing to hide.
    if (TapToBoost* hint = Engine::Runtime::Current().FindObjectOfType<TapToBoost>()) hint->HideQuickly();
}

}  // namespace Game::Proto::Shared
