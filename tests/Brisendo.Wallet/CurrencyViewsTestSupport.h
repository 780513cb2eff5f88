#pragma once

#include <Brisendo.Currencies/Money.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Game.Flow/GameStartedAwaiter.h>
#include <Game.Flow/Signals.h>
#include <Inject/Context.h>

#include "WalletTestSupport.h"

namespace WalletTests {

inline constexpr float kFrame = 1.f / 60.f;

// The wallet module in a published context with the game-start signal, over a runtime whose
// persistent scene holds the views under test.
struct ViewsScene {
    ViewsScene() {
        context.binder.Bind<Game::Flow::GameStarted>().ToSingleton();
        context.binder.Bind<Game::Flow::GameStartedAwaiter>().ToSingleton();
        Inject::Context::Publish(context.binder);
    }
    ~ViewsScene() { Inject::Context::Clear(); }

    Engine::SceneObject& Object(const std::string& name) {
        return runtime.scenes().persistentScene().CreateObject(name);
    }
    void GameStarts() { context.binder.GetInstance<Game::Flow::GameStarted>()->Dispatch(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.RunFrame(kFrame);
    }
    std::shared_ptr<IWallet> wallet() { return context.binder.GetInstance<IWallet>(); }

    Engine::Runtime runtime;
    WalletContext context;
};

}  // namespace WalletTests
