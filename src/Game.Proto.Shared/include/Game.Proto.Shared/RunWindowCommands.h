#pragma once

#include <Brisendo.Ui/UiBuilder.h>
#include <Game.Proto.Shared/GameStatistics.h>
#include <Game.Proto.Shared/LevelFader.h>
#include <Game.Proto.Shared/PlayerStats.h>
#include <Inject/Command.h>

#include <memory>

namespace Game::Proto::Shared {

// The commands that frame a run on screen.

// On StartGame: the in-game window, on the Local root, without options or background.
class ShowInGameWindowCommand final : public Inject::Command {
public:
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Execute() override;

private:
    std::shared_ptr<Brisendo::Ui::UiBuilder> uiBuilder_;
};

// On CompleteGame: records a strictly better floor as the best, then opens the results window one
// second of real time later (a slowed game does not delay it).
class ShowResultsWindowCommand final : public Inject::Command {
public:
    static constexpr float kDelaySeconds = 1.f;

    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Execute() override;

private:
    std::shared_ptr<IGameStatisticsCollector> statistics_;
    std::shared_ptr<PlayerStats> playerStats_;
    std::shared_ptr<Brisendo::Ui::UiBuilder> uiBuilder_;
};

// On GameSceneLoaded, first: the level fader, opaque since the scene was made, fades out.
class RemoveFaderCommand final : public Inject::Command {
public:
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Execute() override;

private:
    std::shared_ptr<LevelFader> fader_;
};

// On GameSceneLoaded, after the fader: the tap-to-boost hint of the new scene, if any, is hidden at once.
class HideLabelCommand final : public Inject::Command {
public:
    void Execute() override;
};

}  // namespace Game::Proto::Shared
