#pragma once

#include <Brisendo.Core/ICoroutineProvider.h>
#include <Game.Flow/RestartGate.h>
#include <Game.Flow/Signals.h>
#include <Game.Flow/Splash.h>
#include <Inject/Command.h>
#include <Inject/InjectionBinder.h>

#include <functional>
#include <memory>
#include <string>

namespace Game::Flow {

class GameSceneConfig;

// A quality adjustment that only another platform needs; nothing to do here.
class IOSLowDevicesQualityFixCommand : public Inject::Command {
public:
    void Execute() override {}
};

class InitSplashCommand : public Inject::Command {
public:
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Execute() override;
    std::shared_ptr<ISplash> Splash;
};

// Would pick the code of the chosen variant; both variants are always present in this program.
class ChooseProtoAssembly : public Inject::Command {
public:
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Execute() override {}
    std::shared_ptr<Inject::InjectionBinder> Binder;
};

// Replaces every scene but "Loader" and "Splash" with Scene(), and makes it the active scene once its
// load has completed (waited for frame by frame, so a time scale of 0 does not stop it).
class SwitchSceneCommand : public Inject::Command {
public:
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Execute() override;
    std::shared_ptr<Brisendo::Core::ICoroutineProvider> CoroutineProvider;

protected:
    virtual std::string Scene() const = 0;
    virtual bool BlockExecution() const { return true; }
    // Called once when the switch ends: the new scene is active, or the switch failed or was stopped.
    // It must not use the command, which may be gone by then when it does not block.
    virtual std::function<void()> OnSwitchEnded() const { return {}; }
};

// The switch of the start-up and of every restart; its end ends the restart.
class SwitchToGameCommand : public SwitchSceneCommand {
public:
    void InjectFrom(Inject::InjectionBinder& binder) override;
    std::shared_ptr<Flow::GameSceneConfig> GameSceneConfig;
    std::shared_ptr<RestartGate> Restarts;

protected:
    std::string Scene() const override;
    std::function<void()> OnSwitchEnded() const override;
};

// Holds itself, announces GameStarted, then removes the splash and releases. Listeners of GameStarted
// cannot stop the splash from going: the signal isolates them.
class RemoveSplashCommand : public Inject::Command {
public:
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Execute() override;
    std::shared_ptr<ISplash> Splash;
    std::shared_ptr<Flow::GameStarted> GameStarted;
};

class ShowSplashCommand : public Inject::Command {
public:
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Execute() override;
    std::shared_ptr<ISplash> Splash;
};

// Unloads the active scene when it is a gameplay scene and finishes when it is gone; any other active
// scene ("Loader" while no gameplay scene is active) is left alone.
class UnloadGameSceneCommand : public Inject::Command {
public:
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Execute() override;
    std::shared_ptr<Brisendo::Core::ICoroutineProvider> CoroutineProvider;
    std::shared_ptr<Flow::GameSceneConfig> GameSceneConfig;
};

// The gameplay scene chosen by the configuration.
std::string GameSceneName(const GameSceneConfig& config);
// "Game" or "Game_One": the scenes a restart replaces.
bool IsGameplayScene(const std::string& sceneName);

}  // namespace Game::Flow
