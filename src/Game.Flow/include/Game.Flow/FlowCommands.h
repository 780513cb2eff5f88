#pragma once

#include <Brisendo.Core/ICoroutineProvider.h>
#include <Game.Flow/Signals.h>
#include <Game.Flow/Splash.h>
#include <Inject/Command.h>
#include <Inject/InjectionBinder.h>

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

// Replaces every scene but "Loader" and "Splash" with Scene(), and makes it the active scene.
class SwitchSceneCommand : public Inject::Command {
public:
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Execute() override;
    std::shared_ptr<Brisendo::Core::ICoroutineProvider> CoroutineProvider;

protected:
    virtual std::string Scene() const = 0;
    virtual bool BlockExecution() const { return true; }
};

class SwitchToGameCommand : public SwitchSceneCommand {
public:
    void InjectFrom(Inject::InjectionBinder& binder) override;
    std::shared_ptr<Flow::GameSceneConfig> GameSceneConfig;

protected:
    std::string Scene() const override;
};

// Holds itself, announces GameStarted, then removes the splash and releases.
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

// Unloads the active (gameplay) scene and finishes when it is gone.
class UnloadGameSceneCommand : public Inject::Command {
public:
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Execute() override;
    std::shared_ptr<Brisendo::Core::ICoroutineProvider> CoroutineProvider;
    std::shared_ptr<Flow::GameSceneConfig> GameSceneConfig;
};

// The gameplay scene chosen by the configuration.
std::string GameSceneName(const GameSceneConfig& config);

}  // namespace Game::Flow
