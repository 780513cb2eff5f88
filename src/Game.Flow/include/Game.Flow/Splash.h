#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Object.h>

#include <functional>

namespace Game::Flow {

using Callback = std::function<void()>;

// The view that covers the screen while scenes change. It lives in a scene that is never unloaded.
class SplashView : public Engine::Behaviour {
public:
    virtual void Init() {}
    virtual void Show(Callback onComplete, float duration) = 0;
    virtual void Remove(Callback onComplete, float duration) = 0;
};

// Switches its object on and off at once; the duration is not used.
class SimpleSplash : public SplashView {
public:
    void Show(Callback onComplete, float duration) override;
    void Remove(Callback onComplete, float duration) override;
};

class ISplash {
public:
    virtual ~ISplash() = default;
    virtual void Init() = 0;
    virtual void Show(Callback onComplete, float duration) = 0;
    virtual void Remove(Callback onComplete, float duration) = 0;
};

class Splash : public ISplash {
public:
    // Finds the splash view in the loaded scenes and keeps it.
    void Init() override;
    void Show(Callback onComplete, float duration) override;
    void Remove(Callback onComplete, float duration) override;

    SplashView* view() const { return view_.Get(); }

private:
    Engine::Ref<SplashView> view_;
};

}  // namespace Game::Flow
