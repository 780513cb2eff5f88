/*
 * Shows and removes the splash through the SplashView that Init looks up, so Init has to run
 * before Show or Remove can reach a view.
 */
#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <Game.Flow/Splash.h>

namespace Game::Flow {

// The duration is ignored: the object switches at once and onComplete runs before this returns.
void SimpleSplash::Show(Callback onComplete, float) {
    sceneObject().SetActive(true);
    if (onComplete) onComplete();
}

void SimpleSplash::Remove(Callback onComplete, float) {
    sceneObject().SetActive(false);
    if (onComplete) onComplete();
}

void Splash::Init() {
    view_ = Engine::Ref<SplashView>(Engine::Runtime::Current().FindObjectOfType<SplashView>(true));
    if (view_) view_->Init();
}

// Without a view (a content error) the completion still runs, so the sequence waiting on it goes on.
void Splash::Show(Callback onComplete, float duration) {
    if (view_) {
        // The view now owns the callback and decides when it runs; returning here keeps the
        // fallback from using the moved-from onComplete.
        view_->Show(std::move(onComplete), duration);
        return;
    }
    Engine::Log::Error("No splash view in the loaded scenes");
    if (onComplete) onComplete();
}

void Splash::Remove(Callback onComplete, float duration) {
    if (view_) {
        view_->Remove(std::move(onComplete), duration);
        return;
    }
    Engine::Log::Error("No splash view in the loaded scenes");
    if (onComplete) onComplete();
}

}  // namespace Game::Flow
